/*
 * Loads the public configuration from the API and caches each part in a member that pages read
 * without starting a request. loadPublicConfig runs the loads one after another, and returning to
 * the foreground starts that chain again. Each configuration load takes a generation number before
 * its request and drops the answer if a later call of the same load has begun. Results go through
 * assign, which emits a change signal only when the value differs. ApiErrors are mostly absorbed
 * with a log line, while other failures travel on to the caller.
 */
#include "publicconfigcontroller.h"

#include "apiprovider.h"
#include "applifecycle.h"
#include "applogger.h"
#include "appstatecontroller.h"
#include "liveawait.h"
#include "servicelocator.h"
#include "sessionservices.h"
#include "silentrequest.h"
#include "storekeys.h"
#include "userstore.h"

namespace quorvi {

namespace {

AppStateController *appState()
{
    // Looked up afresh on each call and possibly null, so callers test the pointer before use.
    return locator().find<AppStateController>();
}

// The flags after a failed or empty load: every kind closed but crypto.
MarketKindMap<bool> closedButCrypto()
{
    // The seven values follow the member order of MarketKindMap. Crypto is then opened by name,
    // which does not depend on its position.
    MarketKindMap<bool> flags{false, false, false, false, false, false, false};
    flags.crypto = true;
    return flags;
}

// True when a load failed with an ApiError (logged quietly); any other
// failure is thrown again.
bool failedQuietly(const AwaitedFailure &outcome, const char *what)
{
    // There are three outcomes: an ApiError gives true, another failure leaves by exception, and
    // success gives false. After false a caller can therefore read the reply.
    if (const ApiError *e = outcome.errorAs<ApiError>()) {
        qCDebug(lcNet).noquote() << what << "not loaded:" << e->msg;
        return true;
    }
    outcome.rethrow();
    return false;
}

} // namespace

PublicConfigController::PublicConfigController(QObject *parent) : QObject(parent)
{
    // Only a resume triggers a load from here. Construction itself requests nothing, so the first
    // load has to be started by the owner.
    connect(&appLifecycle(), &AppLifecycle::resumed, this, &PublicConfigController::onAppResumed);
}

PublicConfigController::~PublicConfigController() = default;

void PublicConfigController::setWebConfig(std::optional<WebConfig> config)
{
    assign(m_webConfig, std::move(config), &PublicConfigController::webConfigChanged);
}

const QStringList &PublicConfigController::marketKindOrder()
{
    static const QStringList order{QStringLiteral("stock"), QStringLiteral("forex"), QStringLiteral("spot"),
                                   QStringLiteral("crypto"), QStringLiteral("indices"), QStringLiteral("fund"),
                                   QStringLiteral("etf")};
    return order;
}

// Sorts by place in marketKindOrder, with 999 for an unknown kind. For example etf, abc, stock
// have positions 6, 999, 0 and come out as stock, etf, abc. The sort is stable, so several unknown
// kinds keep their arrival order.
QStringList PublicConfigController::sortedByMarketKindOrder(QStringList kinds)
{
    const auto position = [](const QString &k) {
        const qsizetype i = marketKindOrder().indexOf(k);
        return i < 0 ? qsizetype(999) : i;
    };
    std::stable_sort(kinds.begin(), kinds.end(),
                     [&](const QString &a, const QString &b) { return position(a) < position(b); });
    return kinds;
}

QString PublicConfigController::coinTypeLabel(CoinTypeEnum coin) const
{
    // A nickname that is present wins even if it is an empty text. The fixed label is used only
    // when the coins are not loaded or the nickname is missing.
    if (coin == CoinTypeEnum::usdt) {
        if (m_supportCoins && m_supportCoins->usdt.nickname)
            return *m_supportCoins->usdt.nickname;
        return QStringLiteral("USDT");
    }
    if (m_supportCoins && m_supportCoins->usd.nickname)
        return *m_supportCoins->usd.nickname;
    return QStringLiteral("USD");
}

QString PublicConfigController::coinTypeLabel(int coinTypeEnumIndex) const
{
    // An index other than that of usdt, including one outside the enum, is treated as usd.
    return coinTypeLabel(coinTypeEnumIndex == int(CoinTypeEnum::usdt) ? CoinTypeEnum::usdt : CoinTypeEnum::usd);
}

std::optional<bool> PublicConfigController::marketKindOpenState(QStringView kindText) const
{
    if (!m_marketOpenStates)
        return std::nullopt;
    // Two kinds of absence meet here: a null pointer means the text names no kind, and an empty
    // optional behind it means the kind came without a status. Both are returned as none.
    const std::optional<bool> *state = m_marketOpenStates->pick(kindText);
    return state ? *state : std::nullopt;
}

bool PublicConfigController::isMarketKindTextOpen(const QString &kindText) const
{
    if (!m_marketOpenFlags)
        return false;
    const bool *flag = m_marketOpenFlags->pick(kindText);
    return flag && *flag;
}

void PublicConfigController::setTransferPageType(TransferPageType type)
{
    assign(m_transferPageType, type, &PublicConfigController::transferPageTypeChanged);
}

void PublicConfigController::setTransferPageTypeCode(int code)
{
    // A code that matches no page type is ignored, leaving the current type in place without a
    // signal.
    if (auto t = enumFromCode<TransferPageType>(code))
        setTransferPageType(*t);
}

void PublicConfigController::setTransferSelectedIndex(int index)
{
    // The index is stored without a range check, since the lists may be set later.
    // currentTransferItem checks it against the list in use.
    assign(m_transferSelectedIndex, index, &PublicConfigController::transferSelectedIndexChanged);
}

void PublicConfigController::setTransferUsdSelection(const QVariant &item)
{
    assign(m_transferUsdSelection, item, &PublicConfigController::transferUsdSelectionChanged);
}

void PublicConfigController::setTransferUsdItems(const QVariantList &items)
{
    assign(m_transferUsdItems, items, &PublicConfigController::transferUsdItemsChanged);
}

void PublicConfigController::setTransferUsdtDepositItems(const QVariantList &items)
{
    assign(m_transferUsdtDepositItems, items, &PublicConfigController::transferUsdtDepositItemsChanged);
}

QVariant PublicConfigController::currentTransferItem() const
{
    // Page types other than usdtDeposit read the USD list. With two items and index 2 the result
    // is an invalid QVariant.
    const QVariantList &list =
        m_transferPageType == TransferPageType::usdtDeposit ? m_transferUsdtDepositItems : m_transferUsdItems;
    return m_transferSelectedIndex >= 0 && m_transferSelectedIndex < list.size() ? list.at(m_transferSelectedIndex)
                                                                                 : QVariant();
}

void PublicConfigController::setDeviceInfoUploading(bool on)
{
    assign(m_deviceInfoUploading, on, &PublicConfigController::deviceInfoUploadingChanged);
}

QCoro::Task<> PublicConfigController::loadPublicConfig()
{
    QUORVI_AWAIT_ALIVE(const auto web, loadWebConfig());
    // loadWebConfig has already absorbed an ApiError, so the chain goes on without web links in
    // that case. Only other failures stop it here.
    web.rethrow();
    // The sign-in state is read after the web config request, so a sign-in or sign-out during that
    // wait is taken into account.
    auto *app = appState();
    if (!app || !app->isSignedIn())
        co_return;
    QUORVI_AWAIT_ALIVE(const auto maker, loadMakerInfo());
    // A failed maker-info load ends the whole load, quietly.
    if (failedQuietly(maker, "maker info"))
        co_return;
    QUORVI_AWAIT_ALIVE(const auto status, loadMarketStatus());
    status.rethrow();
    QUORVI_AWAIT_ALIVE(const auto coins, loadSupportedCoins());
    coins.rethrow();
    // Started without waiting, so the outcome of the registration does not affect this load.
    startInBackground(uploadDeviceInfoOncePerDay(), QStringLiteral("device registration"));
}

QCoro::Task<> PublicConfigController::loadWebConfig()
{
    // If a second call starts while the first waits, the counter goes from 1 to 2. The first
    // answer then finds 1 against 2 and is dropped, whichever arrives first.
    const quint64 gen = ++m_webGen;
    QUORVI_AWAIT_ALIVE(const auto reply, runSilently([] { return apiProvider().fetchWebConfig(); }));
    if (failedQuietly(reply, "web config"))
        co_return;
    if (gen == m_webGen)
        assign(m_webConfig, reply->data, &PublicConfigController::webConfigChanged);
}

QCoro::Task<> PublicConfigController::loadMakerInfo()
{
    const quint64 gen = ++m_makerGen;
    QUORVI_AWAIT_ALIVE(const auto replied, runSilently([] { return apiProvider().fetchMakerInfo(); }));
    // A failure is the caller's to judge.
    const auto &reply = replied.value();
    if (gen != m_makerGen)
        co_return;
    // This signal fires before the enabled kinds are updated, so a directly connected slot still
    // sees the previous kinds.
    assign(m_makerInfo, reply.data, &PublicConfigController::makerInfoChanged);
    // A reply without a market list becomes an empty list, not none. That keeps "loaded, nothing
    // enabled" apart from "not loaded yet".
    const QStringList kinds = reply.data && reply.data->market ? *reply.data->market : QStringList();
    assign(m_enabledMarketKinds, std::optional<QStringList>(sortedByMarketKindOrder(kinds)),
           &PublicConfigController::enabledMarketKindsChanged);
}

QCoro::Task<> PublicConfigController::loadMarketStatus()
{
    const quint64 gen = ++m_statusGen;
    QUORVI_AWAIT_ALIVE(const auto reply, runSilently([] { return apiProvider().fetchMarketStatus(); }));
    if (failedQuietly(reply, "market status")) {
        if (gen == m_statusGen) {
            // The three-state answers are cleared before the flags signal, so a slot reacting to
            // it already gets "unknown". m_marketStatus is left alone and keeps the last loaded
            // hours.
            m_marketOpenStates.reset();
            assign(m_marketOpenFlags, std::optional<MarketKindMap<bool>>(closedButCrypto()),
                   &PublicConfigController::marketOpenFlagsChanged);
        }
        co_return;
    }
    if (gen != m_statusGen)
        co_return;
    assign(m_marketStatus, reply->data, &PublicConfigController::marketStatusChanged);
    std::optional<MarketKindMap<std::optional<bool>>> states;
    MarketKindMap<bool> flags = closedButCrypto();
    if (reply->data) {
        const auto &s = *reply->data;
        states = MarketKindMap<std::optional<bool>>{s.forex.status, s.spot.status, s.crypto.status,
                                                    s.stock.status, s.etf.status,  s.fund.status,
                                                    s.indices.status};
        // Crypto is the one kind that defaults to open. If stock and crypto both lack a status,
        // their flags are false and true, while both three-state answers stay none. An explicit
        // false still closes crypto.
        flags = MarketKindMap<bool>{s.forex.status.value_or(false), s.spot.status.value_or(false),
                                    s.crypto.status.value_or(true), s.stock.status.value_or(false),
                                    s.etf.status.value_or(false),   s.fund.status.value_or(false),
                                    s.indices.status.value_or(false)};
    }
    // Stored before the flags, whose signal tells pages to look again, so both answers agree by
    // then.
    m_marketOpenStates = states;
    assign(m_marketOpenFlags, std::optional<MarketKindMap<bool>>(flags), &PublicConfigController::marketOpenFlagsChanged);
}

QCoro::Task<> PublicConfigController::loadSupportedCoins()
{
    const quint64 gen = ++m_coinGen;
    // Both currencies count as disabled unless the reply says otherwise. A failed load therefore
    // turns both flags off but keeps the earlier supported coins, and with them the nicknames.
    std::optional<CoinPair<bool>> flags = CoinPair<bool>{false, false};
    QUORVI_AWAIT_ALIVE(const auto reply, runSilently([] { return apiProvider().fetchSupportCoins(); }));
    const bool failed = failedQuietly(reply, "supported coins");
    if (gen != m_coinGen)
        co_return;
    if (!failed) {
        assign(m_supportCoins, reply->data, &PublicConfigController::supportCoinsChanged);
        if (reply->data)
            flags = CoinPair<bool>{reply->data->usd.status.value_or(false), reply->data->usdt.status.value_or(false)};
    }
    assign(m_coinFlags, flags, &PublicConfigController::coinFlagsChanged);
}

QCoro::Task<> PublicConfigController::uploadDeviceInfoOncePerDay()
{
    auto *app = appState();
    auto *users = locator().find<UserStore>();
    // The uploading flag doubles as a lock. Nothing is awaited between this test and setting the
    // flag below, so a second run cannot slip in between.
    if (!app || !users || !app->isSignedIn() || m_deviceInfoUploading || app->userId().isEmpty())
        co_return;
    // Copied before the request, so the markers written afterwards belong to the user who started
    // it, even if the account changes meanwhile.
    const QString userId = app->userId();
    KeyValueStore &store = *users->store();
    const QString today = todayMarkerText();
    // Written before the device marker is tested, so the launch is recorded even on a day whose
    // registration is already done.
    writeLoginLaunchMarker(store, userId, today);
    if (isDeviceInfoMarkerSet(store, userId, today))
        co_return;

    setDeviceInfoUploading(true);
    const QString token = pushTokenForDevice();
    // Without a token no device marker is written, so a later run on the same day tries again.
    if (token.isEmpty()) {
        setDeviceInfoUploading(false);
        co_return;
    }
    // The lambda refers to token, which lives in this coroutine's frame and so outlasts the
    // awaited request.
    QUORVI_AWAIT_ALIVE(const auto reply, runSilently([&] { return apiProvider().setDeviceInfo(DeviceInfoRequest{token}); }));
    if (const ApiError *e = reply.errorAs<ApiError>())
        qCDebug(lcNet).noquote() << "device registration failed:" << e->msg;
    else
        reply.rethrow();
    // The user store is looked up again because the one found before the wait may be gone by now.
    auto *usersNow = locator().find<UserStore>();
    // Only codes 0 and 200 mark the day as done. Another code or an ApiError leaves it open for
    // the next run.
    if (reply && usersNow && (reply->code == 0 || reply->code == 200)) {
        // The day comes from the server's time when the reply has a usable one, otherwise from the
        // local day taken at the start.
        const QString day = serverDateMarkerText(reply->data ? reply->data->gmtStat : std::nullopt).value_or(today);
        writeLoginLaunchMarker(*usersNow->store(), userId, day);
        writeDeviceInfoMarker(*usersNow->store(), userId, day);
    }
    setDeviceInfoUploading(false);
}

void PublicConfigController::onAppResumed()
{
    startInBackground(loadPublicConfig(), QStringLiteral("public config load"));
}

} // namespace quorvi
