/*
 * Merges two sources into one account state: pushes from the event bus and silent fetches, both
 * feeding setters that signal only on a real change. Status, wallet and pilot fetches take a
 * generation number before they suspend and apply their answer only if it is still the latest. The
 * figures are not cached: they are computed on each read from the last wallet, the floating record
 * and the selected currency. Floating profit has its own record because pushes replace it between
 * wallet fetches. Status codes and the currency are also written to the user store, and the
 * currency is read back at start.
 */
#include "userstatuscontroller.h"

#include "apiprovider.h"
#include "applifecycle.h"
#include "applogger.h"
#include "liveawait.h"
#include "servicelocator.h"
#include "sessionservices.h"
#include "silentrequest.h"
#include "timing.h"
#include "userstore.h"

#include <QCoreApplication>

namespace quorvi {

namespace {

Decimal orZero(const std::optional<Decimal> &d)
{
    return d.value_or(Decimal());
}

// The fields follow the member order of StageResult. errorData stays empty, so a push that
// replaces a fetched result also drops the error text that came with it.
StageResult stageOf(const StageStatusPush &push)
{
    return StageResult{push.currentStageStatus, push.currentStage, push.remark, std::nullopt};
}

} // namespace

UserStatusController::UserStatusController(QObject *parent) : QObject(parent) {}

UserStatusController::~UserStatusController() = default;

void UserStatusController::onInit()
{
    EventBus &bus = appEventBus();
    // The subscriptions come before the first fetches, so an event fired while those are waiting
    // is already handled.
    m_subscriptions << bus.subscribe<AccountRefreshEvent>(this, [this](const AccountRefreshEvent &) {
        startInBackground(refreshOpenedAccountData(), QStringLiteral("account refresh"));
    });
    m_subscriptions << bus.subscribe<StageProgressEvent>(this, [this](const StageProgressEvent &e) { onStageProgress(e.push); });
    m_subscriptions << bus.subscribe<StageStatusEvent>(this, [this](const StageStatusEvent &e) { onStageStatus(e.push); });
    m_subscriptions << bus.subscribe<WalletFloatProfitEvent>(this, [this](const WalletFloatProfitEvent &e) {
        setFloatRecord(e.item);
    });

    if (auto *users = locator().find<UserStore>()) {
        // Only a stored 0 selects USD. An absent value reads as 100 and gives USDT, as does any
        // other code. The member is set directly, so no signal or CoinTypeChangedEvent goes out at
        // start.
        const qint64 code = users->readUserValue<qint64>(UserStoreKey::coinType).value_or(100);
        m_selectedCoin = code == 0 ? CoinType::usd : CoinType::usdt;
    }
    startInBackground(refreshUserStatus(), QStringLiteral("user status refresh"));
    startInBackground(refreshPilotApplyStatus(), QStringLiteral("pilot application status"));
    startInBackground(refreshOpenedAccountData(), QStringLiteral("account data refresh"));
    connect(&appLifecycle(), &AppLifecycle::resumed, this, &UserStatusController::onAppResumed);
}

void UserStatusController::onClose()
{
    m_subscriptions.cancelAll();
}

// Without a registered UserStore the write is skipped, and the value then lives only in this
// object.
void UserStatusController::storeCode(UserStoreKey key, int code)
{
    if (auto *users = locator().find<UserStore>())
        users->writeUserValue(key, code);
}

// Changes memory and signals, but does not store the code; a caller that wants it kept calls
// storeCode as well.
void UserStatusController::setOpenStatus(OpenStatusEnum status)
{
    if (m_openStatus == status)
        return;
    m_openStatus = status;
    Q_EMIT openStatusChanged();
}

void UserStatusController::setKycStatus(OpenStatusEnum status)
{
    if (m_kycStatus == status)
        return;
    m_kycStatus = status;
    Q_EMIT kycStatusChanged();
    // accountReviewStage depends on the KYC status through isKycStepPassed, so its notify signal
    // must fire here too.
    Q_EMIT stagesChanged();
}

void UserStatusController::setOpenPilotStatus(OpenPilotStatusEnum status)
{
    if (m_openPilotStatus == status)
        return;
    m_openPilotStatus = status;
    Q_EMIT openPilotStatusChanged();
}

void UserStatusController::setHasBindBank(bool bound)
{
    if (m_hasBindBank == bound)
        return;
    m_hasBindBank = bound;
    Q_EMIT hasBindBankChanged();
}

// One setter serves the KYC, account and pilot slots. The whole result is compared, so a changed
// remark alone signals, and an empty value clears the slot.
void UserStatusController::setStage(std::optional<StageResult> &slot, std::optional<StageResult> value)
{
    if (slot == value)
        return;
    slot = std::move(value);
    Q_EMIT stagesChanged();
}

void UserStatusController::setFloatRecord(std::optional<FloatProfitItem> item)
{
    if (m_floatRecord == item)
        return;
    m_floatRecord = std::move(item);
    Q_EMIT figuresChanged();
}

bool UserStatusController::applyUserStatus(const UserStatus &record)
{
    if (!record.openStatus)
        return true;
    // Both codes are decoded before any member is touched, so an unknown one drops the whole
    // record instead of leaving half of it applied. An absent pilot code is fine: the rest still
    // applies and the pilot status stays.
    const auto open = enumFromCode<OpenStatusEnum>(*record.openStatus);
    const auto pilot = record.openPilotStatus ? enumFromCode<OpenPilotStatusEnum>(*record.openPilotStatus)
                                              : std::optional<OpenPilotStatusEnum>();
    if (!open || (record.openPilotStatus && !pilot)) {
        qCWarning(lcNet) << "user status dropped: unknown status code" << *record.openStatus
                         << record.openPilotStatus.value_or(-1);
        return false;
    }
    if (m_userStatus != record) {
        m_userStatus = record;
        Q_EMIT userStatusChanged();
    }
    if (*open != m_openStatus) {
        setOpenStatus(*open);
        storeCode(UserStoreKey::openStatus, enumCode(*open));
    }
    // KYC only moves forward here: a passed step (status 1) opens it, and a record with another
    // status does not take it back.
    if (m_kycStatus != OpenStatusEnum::opened && record.kyc && record.kyc->status == 1) {
        setKycStatus(OpenStatusEnum::opened);
        storeCode(UserStoreKey::kycStatus, 1);
    }
    if (pilot && *pilot != m_openPilotStatus) {
        setOpenPilotStatus(*pilot);
        storeCode(UserStoreKey::openPilotStatus, enumCode(*pilot));
    }
    if (!m_hasBindBank && record.hasBindBank.value_or(false))
        setHasBindBank(true); // never goes back to false here
    // These run even when the record lacks the parts, in which case the stored results are
    // cleared.
    setStage(m_accountStageResult, record.account);
    setStage(m_kycStageResult, record.kyc);
    return true;
}

// A reply with a missing or unknown pilot code is ignored whole, including its stage result.
void UserStatusController::applyPilotApplyStatus(const PilotApplyStatus &reply)
{
    if (!reply.openPilotStatus)
        return;
    const auto pilot = enumFromCode<OpenPilotStatusEnum>(*reply.openPilotStatus);
    if (!pilot)
        return;
    if (*pilot != m_openPilotStatus) {
        storeCode(UserStoreKey::openPilotStatus, enumCode(*pilot));
        setOpenPilotStatus(*pilot);
    }
    setStage(m_pilotStageResult, reply.pilot);
}

QCoro::Task<> UserStatusController::refreshUserStatus(bool force)
{
    if (m_openStatus == OpenStatusEnum::opened && !force) {
        QUORVI_AWAIT_ALIVE(const auto refreshed, refreshOpenedAccountData());
        refreshed.rethrow();
        co_return;
    }
    // If two calls take numbers 1 and 2 and answer 2 arrives first, answer 1 then finds
    // m_statusGen at 2 and is ignored.
    const quint64 gen = ++m_statusGen;
    // A failure goes on to the caller, after the liveness check.
    QUORVI_AWAIT_ALIVE(const auto replied, runSilently([] { return apiProvider().fetchUserStatus(); }));
    const auto &reply = replied.value();
    if (gen == m_statusGen && reply.data)
        applyUserStatus(*reply.data);
}

QCoro::Task<> UserStatusController::refreshOpenedAccountData()
{
    // The bank check runs on its own beside the wallet request, so neither waits for the other.
    startInBackground(refreshBankBinding(), QStringLiteral("bank binding refresh"));
    const quint64 gen = ++m_walletGen;
    QUORVI_AWAIT_ALIVE(const auto replied, runSilently([] { return apiProvider().fetchSpotWallet(); }));
    const auto &reply = replied.value();
    if (gen != m_walletGen)
        co_return;
    // An answer without data clears the wallet, which makes margin ratio and level unknown. A
    // failed request does not get this far and keeps the old wallet.
    if (m_spotWallet != reply.data) {
        m_spotWallet = reply.data;
        Q_EMIT figuresChanged();
    }
    // The fetched figures replace the record that pushes have built up; a missing figure becomes
    // zero.
    FloatProfitItem item;
    if (reply.data) {
        item.usdtFloat = orZero(reply.data->floatingPnl);
        item.usdFloat = orZero(reply.data->usdFloatingPnl);
    }
    setFloatRecord(item);
}

// Asks only for an opened account with no card bound yet. It uses the same request as
// refreshUserStatus but takes just the bank flag, and it leaves m_statusGen alone so that a
// running status fetch stays valid.
QCoro::Task<> UserStatusController::refreshBankBinding()
{
    if (m_openStatus != OpenStatusEnum::opened || m_hasBindBank)
        co_return;
    QUORVI_AWAIT_ALIVE(const auto replied, runSilently([] { return apiProvider().fetchUserStatus(); }));
    const auto &reply = replied.value();
    if (reply.data && reply.data->hasBindBank)
        setHasBindBank(*reply.data->hasBindBank);
}

QCoro::Task<> UserStatusController::refreshPilotApplyStatus(bool force)
{
    // Both statuses start as unopened, so the unforced call in onInit fetches only if they were
    // set before it.
    const bool inReview = m_openStatus == OpenStatusEnum::opened && m_openPilotStatus == OpenPilotStatusEnum::inReview;
    if (!force && !inReview)
        co_return;
    const quint64 gen = ++m_pilotGen;
    QUORVI_AWAIT_ALIVE(const auto replied, runSilently([] { return apiProvider().fetchPilotApplyStatus(); }));
    const auto &reply = replied.value();
    if (gen == m_pilotGen && reply.data)
        applyPilotApplyStatus(*reply.data);
}

void UserStatusController::onStageStatus(const StageStatusPush &push)
{
    // A push without a known application status is ignored, even if its stage is readable.
    const auto application = push.status ? enumFromCode<ApplicationStatusEnum>(*push.status) : std::nullopt;
    if (!application)
        return;
    const auto stage = push.currentStage ? enumFromCode<StageCodeEnum>(*push.currentStage) : std::nullopt;
    if (stage == StageCodeEnum::kyc) {
        setStage(m_kycStageResult, stageOf(push));
        if (push.currentStageStatus == 1)
            setKycStatus(OpenStatusEnum::opened);
    } else if (stage == StageCodeEnum::firstReview || stage == StageCodeEnum::secondReview) {
        // Both reviews share one slot, so the second review's result replaces the first's.
        setStage(m_accountStageResult, stageOf(push));
    }
    // Completion counts whatever the stage was. The status must be set before the refresh starts,
    // because refreshBankBinding returns at once for an account that is not opened.
    if (*application == ApplicationStatusEnum::completed) {
        setOpenStatus(OpenStatusEnum::opened);
        startInBackground(refreshOpenedAccountData(), QStringLiteral("account data refresh"));
    }
}

void UserStatusController::onStageProgress(const StageStatusPush &push)
{
    const auto application = push.status ? enumFromCode<ApplicationStatusEnum>(*push.status) : std::nullopt;
    if (!application)
        return;
    // The stage code is not examined here: progress pushes go to the pilot slot whatever stage
    // they name.
    setStage(m_pilotStageResult, stageOf(push));
    if (*application == ApplicationStatusEnum::completed)
        setOpenPilotStatus(OpenPilotStatusEnum::opened);
}

void UserStatusController::selectCoinType(CoinType coin)
{
    if (coin == m_selectedCoin)
        return;
    // The new currency is in place before the signals and the event, so listeners that read the
    // figures back get those of the new currency.
    m_selectedCoin = coin;
    storeCode(UserStoreKey::coinType, enumCode(coinTypeEnumOf(coin)));
    Q_EMIT selectedCoinChanged();
    Q_EMIT figuresChanged();
    fireEvent(CoinTypeChangedEvent{coin});
}

void UserStatusController::selectCoinType(int coinTypeIndex)
{
    // Any index other than the USD one, including an out-of-range one, selects USDT.
    selectCoinType(coinTypeIndex == int(CoinType::usd) ? CoinType::usd : CoinType::usdt);
}

void UserStatusController::scheduleFloatProfitReset()
{
    // The timer is tied to the application object, not to a controller, and the reset travels over
    // the event bus to the same handler as a real push.
    timing::singleShot(timing::Ms(1000), QCoreApplication::instance(), [] { fireEvent(WalletFloatProfitEvent{}); });
}

Decimal UserStatusController::spotAmountForCoin() const
{
    if (!m_spotWallet)
        return {};
    return orZero(isUsdSelected() ? m_spotWallet->usdAmount : m_spotWallet->amount);
}

Decimal UserStatusController::floatingPnlForCoin() const
{
    if (!m_floatRecord)
        return {};
    return isUsdSelected() ? m_floatRecord->usdFloat : m_floatRecord->usdtFloat;
}

// A balance of 1000 with a floating loss of 50 gives 950. If a push arrives before any wallet is
// loaded, the result is the floating part alone.
Decimal UserStatusController::netWorthForCoin() const
{
    return spotAmountForCoin() + floatingPnlForCoin();
}

Decimal UserStatusController::pnlPercentForCoin() const
{
    const Decimal spot = spotAmountForCoin();
    const Decimal pnl = floatingPnlForCoin();
    // A zero or negative balance gives 0, which also keeps the division below from a zero divisor.
    // A profit of 25 on 200 gives 12.5; 1 on 3 gives 33.33.
    if (spot.sign() <= 0 || pnl.isZero())
        return {};
    return (pnl * Decimal(100)).divide(spot, 2); // exact when it terminates, else cut to 2 places
}

// Computed from the parts, not read from availableBalance, so floating pushes count at once.
// Amount 1000, margin 200, frozen 50 and floating -30 give 720. The result is not clamped and can
// be negative.
Decimal UserStatusController::availableUsdtFunds() const
{
    if (!m_spotWallet)
        return {};
    const Decimal floating = m_floatRecord ? m_floatRecord->usdtFloat : Decimal();
    return orZero(m_spotWallet->amount) - orZero(m_spotWallet->marginAmount) - orZero(m_spotWallet->freezeAmount)
        + floating;
}

Decimal UserStatusController::availableUsdFunds() const
{
    if (!m_spotWallet)
        return {};
    const Decimal floating = m_floatRecord ? m_floatRecord->usdFloat : Decimal();
    return orZero(m_spotWallet->usdAmount) - orZero(m_spotWallet->usdMarginAmount)
        - orZero(m_spotWallet->usdFreezeAmount) + floating;
}

Decimal UserStatusController::availableForCoin() const
{
    return isUsdSelected() ? availableUsdFunds() : availableUsdtFunds();
}

Decimal UserStatusController::usedMarginAmount() const
{
    if (!m_spotWallet)
        return {};
    return orZero(isUsdSelected() ? m_spotWallet->usdMarginAmount : m_spotWallet->marginAmount);
}

Decimal UserStatusController::frozenFundsAmount() const
{
    if (!m_spotWallet)
        return {};
    return orZero(isUsdSelected() ? m_spotWallet->usdFreezeAmount : m_spotWallet->freezeAmount);
}

std::optional<Decimal> UserStatusController::marginRatioPercent() const
{
    if (!m_spotWallet)
        return std::nullopt;
    const Decimal margin = usedMarginAmount();
    if (margin.isZero())
        return Decimal(100); // nothing at risk
    // A net worth of 0 against margin in use is a ratio of 0, not a safe 100.
    return (netWorthForCoin() * Decimal(100)).divide(margin, 20);
}

// Net worth 120 on margin 200 is a ratio of 60: 12000 is above 50 × 200 = 10000 but within 70 ×
// 200 = 14000, so the level is 1. Multiplying avoids the quotient's cut at 20 places, which could
// pull a ratio just above a limit down onto it.
std::optional<int> UserStatusController::marginLevel() const
{
    if (!m_spotWallet)
        return std::nullopt;
    const Decimal margin = usedMarginAmount();
    if (margin.isZero())
        return 0;
    // With margin > 0: ratio ≤ x  ⟺  net worth × 100 ≤ x × margin, exactly.
    const auto atMost = [&](int x) {
        if (margin.sign() > 0)
            return netWorthForCoin() * Decimal(100) <= Decimal(x) * margin;
        // Multiplying by a negative margin would turn the inequality round, so this case compares
        // the divided ratio. It has a value here, since the wallet was checked above.
        return *marginRatioPercent() <= Decimal(x);
    };
    // The lower limit must be tested first, because a ratio of 50 or less also passes the test for
    // 70.
    if (atMost(50))
        return 2;
    if (atMost(70))
        return 1;
    return 0;
}

QString UserStatusController::marginRatioText() const
{
    const auto r = marginRatioPercent();
    return r ? r->toString() : QString();
}

// Needs both the status and a stage result. A KYC status set at sign-in alone does not pass until
// a record or push brings a result with status 1.
bool UserStatusController::isKycStepPassed() const
{
    return m_kycStatus == OpenStatusEnum::opened && m_kycStageResult && m_kycStageResult->status == 1;
}

bool UserStatusController::isAccountOpenedOrPassed() const
{
    return m_openStatus == OpenStatusEnum::opened || (m_accountStageResult && m_accountStageResult->status == 1);
}

int UserStatusController::accountReviewStage() const
{
    if (!isKycStepPassed() || !m_accountStageResult)
        return 0;
    const QString code = m_accountStageResult->code.value_or(QString());
    // A first review counts only while its status is 0, so one with status 1 gives 0. A second
    // review counts whatever its status.
    if (m_accountStageResult->status == 0 && code == QLatin1String("FIRST_REVIEW"))
        return 1;
    if (code == QLatin1String("SECOND_REVIEW"))
        return 2;
    return 0;
}

void UserStatusController::onAppResumed()
{
    // The unforced call chooses by itself: the wallet for an opened account, otherwise the user
    // status.
    startInBackground(refreshUserStatus(), QStringLiteral("user status refresh"));
}

} // namespace quorvi
