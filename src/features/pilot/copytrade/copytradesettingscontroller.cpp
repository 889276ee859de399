/*
 * Drives the form with which a user sets up the copying of one pilot. The choices on offer are
 * computed on demand from the public configuration, and the revalidate steps bring the stored
 * choices back in line when that configuration changes. Typed amounts and percentages are filtered
 * on entry, flagged when out of range and checked again on submission. Submission and the follow
 * toggle run as background coroutines, each behind a busy flag. The form follows configuration and
 * fund changes only once onInit has run.
 */
#include "copytradesettingscontroller.h"

#include "applogger.h"
#include "appstatecontroller.h"
#include "appnavigator.h"
#include "copytradeapi.h"
#include "liveawait.h"
#include "pilotapi.h"
#include "pilotlinks.h"
#include "pilotnavigation.h"
#include "pilotpagecontroller.h"
#include "publicconfig.h"
#include "publicconfigcontroller.h"
#include "qmlmodule.h"
#include "servicelocator.h"
#include "sessionservices.h"
#include "silentrequest.h"
#include "storekeys.h"
#include "translationtable.h"
#include "uiformatters.h"
#include "userstatuscontroller.h"
#include "userstore.h"
#include "webaddress.h"

#include <QUrl>

#include <algorithm>

namespace quorvi {

namespace {

// Holds the source of the current day in a function-local static shared by all controllers, so
// replacing it affects both the default period and the check in setPeriod.
std::function<QDate()> &todayFunction()
{
    static std::function<QDate()> today = [] { return QDate::currentDate(); };
    return today;
}

// Indexes by the enum's value, so the labels must stay in the order of MarketTypeEnum. The keys in
// marginRatioOptions depend on the same order.
QString marketLabelKey(MarketTypeEnum kind)
{
    static const char *const kLabels[] = {"Forex", "Spot", "Crypto", "Stock", "ETF", "Fund", "Indices"};
    return QString::fromLatin1(kLabels[int(kind)]);
}

// A fixed amount's text as a decimal: "1." and ".5" are 1 and 0.5.
std::optional<Decimal> amountOf(QString text)
{
    text = text.trimmed();
    // Without this test the padding below would turn "." into "0.0" and accept it as zero.
    if (text == QLatin1String("."))
        return std::nullopt;
    if (text.endsWith(QLatin1Char('.')))
        text += QLatin1Char('0');
    if (text.startsWith(QLatin1Char('.')))
        text.prepend(QLatin1Char('0'));
    return Decimal::tryParse(QStringView(text));
}

} // namespace

void CopyTradeSettingsController::setTodayForTests(std::function<QDate()> today)
{
    // An empty function brings back the real date, so a test can undo its own setting.
    todayFunction() = today ? std::move(today) : [] { return QDate::currentDate(); };
}

// Only reads the arguments and looks up the shared controllers, either of which may be absent.
// Requests and signal connections wait for onInit.
CopyTradeSettingsController::CopyTradeSettingsController(QVariantMap arguments, QObject *parent)
    : QObject(parent),
      m_api(&apiProvider()),
      m_config(locator().find<PublicConfigController>()),
      m_status(locator().find<UserStatusController>()),
      m_userId(pilotTextArgument(arguments, "userId")),
      m_userName(pilotTextArgument(arguments, "userName")),
      m_avatarUrl(pilotTextArgument(arguments, "avatarUrl"))
{
    // Both dates come from a single reading of the day, so they cannot fall on either side of a
    // midnight. A period starting on 1 March ends on 31 March.
    const auto [start, end] = defaultFollowPeriod(todayFunction()());
    m_periodStart = start;
    m_periodEnd = end;
}

CopyTradeSettingsController::~CopyTradeSettingsController() = default;

void CopyTradeSettingsController::onInit()
{
    if (m_config)
        startInBackground(m_config->loadPublicConfig(), QStringLiteral("public config"));
    if (isSelf()) {
        // One's own page: nothing to copy; the page leaves after its first frame.
        QMetaObject::invokeMethod(this, &CopyTradeSettingsController::leaveRequested, Qt::QueuedConnection);
        return;
    }
    startInBackground(loadPilotBrief(), QStringLiteral("pilot brief"));
    // Each signal rechecks just the choices it can affect. optionsChanged follows even if no
    // choice moved, because the lists are computed on reading and QML reads them again only on
    // that signal.
    if (m_config) {
        connect(m_config, &PublicConfigController::coinFlagsChanged, this, [this] {
            revalidateCoinType();
            Q_EMIT optionsChanged();
        });
        connect(m_config, &PublicConfigController::supportCoinsChanged, this, [this] {
            revalidateWalletType();
            Q_EMIT optionsChanged();
        });
        connect(m_config, &PublicConfigController::enabledMarketKindsChanged, this, [this] {
            revalidateMarketType();
            Q_EMIT optionsChanged();
        });
        connect(m_config, &PublicConfigController::makerInfoChanged, this, [this] {
            revalidateMarketType();
            Q_EMIT optionsChanged();
        });
    }
    if (m_status)
        connect(m_status, &UserStatusController::figuresChanged, this, &CopyTradeSettingsController::fundsChanged);
    // Covers configuration that was already loaded before the connections above existed and for
    // which no signal will come.
    revalidateFollowOptions();
}

QString CopyTradeSettingsController::avatarSource() const
{
    return pilotPictureUrl(m_avatarUrl.trimmed());
}

bool CopyTradeSettingsController::isSelf() const
{
    return isSelfUserId(m_userId);
}

QString CopyTradeSettingsController::sharingRateText() const
{
    return m_sharingRate.toString() + QLatin1Char('%');
}

QString CopyTradeSettingsController::periodText() const
{
    return formatPeriodRange(m_periodStart, m_periodEnd);
}

int CopyTradeSettingsController::coinTypeCode() const
{
    return enumCode(m_coinType);
}

int CopyTradeSettingsController::walletTypeCode() const
{
    return enumCode(m_walletType);
}

// ---- options ----------------------------------------------------------------------

QList<CoinTypeEnum> CopyTradeSettingsController::followCoinTypeOptions() const
{
    QList<CoinTypeEnum> out;
    if (m_config && m_config->isUsdtCoinEnabled())
        out << CoinTypeEnum::usdt;
    if (m_config && m_config->isUsdCoinEnabled())
        out << CoinTypeEnum::usd;
    // With no configuration, or with both currencies switched off, both are offered. The list is
    // therefore never empty, and the callers that take first() depend on that.
    if (out.isEmpty())
        out = {CoinTypeEnum::usdt, CoinTypeEnum::usd};
    return out;
}

QList<WalletTypeEnum> CopyTradeSettingsController::followWalletTypeOptions() const
{
    QList<WalletTypeEnum> out = m_config ? m_config->walletTypes() : QList<WalletTypeEnum>();
    // The spot fallback keeps this list from being empty too, as revalidateWalletType and
    // resetFollowForm call first() on it.
    if (out.isEmpty())
        out = {WalletTypeEnum::spot};
    return out;
}

QList<MarketTypeEnum> CopyTradeSettingsController::followMarketOptions() const
{
    // The maker's market list, in its own order.
    const QStringList texts = m_config && m_config->makerInfo() ? m_config->makerInfo()->market.value_or(QStringList()) : QStringList();
    // A missing or empty market list gives no options at all. A list that has texts but no known
    // one is treated differently and ends in the full set below.
    if (texts.isEmpty())
        return {};
    QList<MarketTypeEnum> out;
    for (const QString &t : texts) {
        // Unknown texts and repeats are dropped, so "forex", "abc", "forex" gives forex alone.
        if (const auto kind = marketTypeFromText(t); kind && !out.contains(*kind))
            out << *kind;
    }
    if (out.isEmpty()) {
        // Relies on the enum's values running from 0 to indices without gaps.
        for (int i = 0; i <= int(MarketTypeEnum::indices); ++i)
            out << MarketTypeEnum(i);
    }
    return out;
}

QList<int> CopyTradeSettingsController::marginRatioOptions() const
{
    // Ratios are listed per market kind, so without a maker's list or a chosen kind the only offer
    // is 1. The same holds below when the list for the kind is missing or empty.
    if (!m_config || !m_config->makerInfo() || !m_config->makerInfo()->marginRateList || !m_marketType)
        return {1};
    static const char16_t *const kKeys[] = {u"forex", u"spot", u"crypto", u"stock", u"etf", u"fund", u"indices"};
    const QList<int> *list = m_config->makerInfo()->marginRateList->pick(QStringView(kKeys[int(*m_marketType)]));
    return list && !list->isEmpty() ? *list : QList<int>{1};
}

QVariantList CopyTradeSettingsController::coinOptionsView() const
{
    QVariantList out;
    for (CoinTypeEnum c : followCoinTypeOptions())
        out << QVariantMap{{QStringLiteral("value"), enumCode(c)},
                           {QStringLiteral("label"), (m_config ? m_config->coinTypeLabel(c) : QString()).toUpper()}};
    return out;
}

QVariantList CopyTradeSettingsController::walletOptionsView() const
{
    QVariantList out;
    // The label's key is "walletType_" followed by the enum's name, so a new wallet type needs a
    // translation under that key.
    for (WalletTypeEnum w : followWalletTypeOptions())
        out << QVariantMap{{QStringLiteral("value"), enumCode(w)},
                           {QStringLiteral("label"), translate(QStringLiteral("walletType_") + enumName(w))}};
    return out;
}

QVariantList CopyTradeSettingsController::marketOptionsView() const
{
    QVariantList out;
    for (MarketTypeEnum m : followMarketOptions())
        out << QVariantMap{{QStringLiteral("value"), int(m)}, {QStringLiteral("label"), translate(marketLabelKey(m))}};
    return out;
}

QVariantList CopyTradeSettingsController::marginRatioOptionsView() const
{
    QVariantList out;
    for (int r : marginRatioOptions())
        out << QVariantMap{{QStringLiteral("value"), r}, {QStringLiteral("label"), QString::number(r)}};
    return out;
}

// The market step also checks the margin ratio, since the ratios on offer depend on the market
// that step settles on.
void CopyTradeSettingsController::revalidateFollowOptions()
{
    revalidateCoinType();
    revalidateWalletType();
    revalidateMarketType();
    Q_EMIT optionsChanged();
}

void CopyTradeSettingsController::revalidateCoinType()
{
    const QList<CoinTypeEnum> options = followCoinTypeOptions();
    if (!options.contains(m_coinType)) {
        m_coinType = options.first();
        Q_EMIT formChanged();
        // The funds shown are those of the selected currency, so they change with it.
        Q_EMIT fundsChanged();
    }
}

void CopyTradeSettingsController::revalidateWalletType()
{
    const QList<WalletTypeEnum> options = followWalletTypeOptions();
    if (!options.contains(m_walletType)) {
        m_walletType = options.first();
        // No fundsChanged here: the funds are picked by currency and not by wallet.
        Q_EMIT formChanged();
    }
}

void CopyTradeSettingsController::revalidateMarketType()
{
    const QList<MarketTypeEnum> options = followMarketOptions();
    // Without any market option the choice stays as it is (nothing to fall back to).
    if (!options.isEmpty() && (!m_marketType || !options.contains(*m_marketType))) {
        m_marketType = options.first();
        Q_EMIT formChanged();
    }
    // Runs even if the market stayed the same, because the ratios offered for it may have changed.
    revalidateMarginRate();
}

void CopyTradeSettingsController::revalidateMarginRate()
{
    // A withdrawn ratio is cleared and not replaced by the first option, so the user has to choose
    // again before sending a fixed amount. With 5 chosen and 1 and 2 now offered, none is chosen.
    if (m_marginRate && !marginRatioOptions().contains(*m_marginRate)) {
        m_marginRate.reset();
        Q_EMIT formChanged();
    }
}

// ---- choices ------------------------------------------------------------------------

void CopyTradeSettingsController::selectFollowType(int code)
{
    const auto type = code == int(OrderFollowTypeEnum::per) ? OrderFollowTypeEnum::per : OrderFollowTypeEnum::fixed;
    // Any other code, such as 2, was mapped to fixed above and has to be dropped before it can
    // change the choice.
    if (code != int(OrderFollowTypeEnum::per) && code != int(OrderFollowTypeEnum::fixed))
        return;
    if (type != m_followType) {
        m_followType = type;
        Q_EMIT formChanged();
    }
}

void CopyTradeSettingsController::selectFollowCoinType(int code)
{
    const auto coin = enumFromCode<CoinTypeEnum>(code);
    // A code that is unknown, already chosen or not on offer is ignored without a signal.
    if (!coin || *coin == m_coinType || !followCoinTypeOptions().contains(*coin))
        return;
    m_coinType = *coin;
    Q_EMIT formChanged();
    // Only the figure shown is refreshed. A typed amount is measured against the new currency's
    // funds when validateFixedAmount next runs, at the latest on submission.
    Q_EMIT fundsChanged();
}

void CopyTradeSettingsController::selectWalletType(int code)
{
    const auto wallet = enumFromCode<WalletTypeEnum>(code);
    if (!wallet || *wallet == m_walletType || !followWalletTypeOptions().contains(*wallet))
        return;
    m_walletType = *wallet;
    Q_EMIT formChanged();
}

void CopyTradeSettingsController::selectOrderSide(int code)
{
    // Tested before the cast, which would take any integer without complaint.
    if (code != int(OrderFollowSideTypeEnum::linear) && code != int(OrderFollowSideTypeEnum::inverse))
        return;
    const auto side = OrderFollowSideTypeEnum(code);
    if (side != m_orderSide) {
        m_orderSide = side;
        Q_EMIT formChanged();
    }
}

void CopyTradeSettingsController::selectMarketType(int code)
{
    if (code < 0 || code > int(MarketTypeEnum::indices))
        return;
    const auto kind = MarketTypeEnum(code);
    if ((m_marketType && *m_marketType == kind) || !followMarketOptions().contains(kind))
        return;
    m_marketType = kind;
    // A ratio belongs to the list of its market, so it is dropped even if the new market offers
    // the same number.
    m_marginRate.reset();
    Q_EMIT formChanged();
    // marginRatioOptions now reads another market's list, so QML has to fetch it again.
    Q_EMIT optionsChanged();
}

void CopyTradeSettingsController::selectMarginRate(int rate)
{
    // 0 means no ratio, as in marginRateValue, so it skips the test for being on offer.
    if (rate == 0) {
        if (m_marginRate) {
            m_marginRate.reset();
            Q_EMIT formChanged();
        }
        return;
    }
    if (!marginRatioOptions().contains(rate) || m_marginRate == rate)
        return;
    m_marginRate = rate;
    Q_EMIT formChanged();
}

void CopyTradeSettingsController::toggleProfitShareConfirmed()
{
    m_profitShareConfirmed = !m_profitShareConfirmed;
    Q_EMIT formChanged();
}

void CopyTradeSettingsController::toggleAgreementsAccepted()
{
    m_agreementsAccepted = !m_agreementsAccepted;
    Q_EMIT formChanged();
}

void CopyTradeSettingsController::toggleEnvironmentNotice()
{
    m_environmentNoticeExpanded = !m_environmentNoticeExpanded;
    Q_EMIT noticesChanged();
}

void CopyTradeSettingsController::toggleSyncRuleNotice()
{
    m_syncRuleNoticeExpanded = !m_syncRuleNoticeExpanded;
    Q_EMIT noticesChanged();
}

void CopyTradeSettingsController::setPeriod(const QDate &start, const QDate &end)
{
    // A refused range leaves the former dates in place and sends no signal. Equal dates pass, so a
    // range of today alone is accepted.
    if (!start.isValid() || !end.isValid() || end < start || start < todayFunction()())
        return;
    m_periodStart = start;
    m_periodEnd = end;
    Q_EMIT formChanged();
}

// ---- inputs -------------------------------------------------------------------------

Decimal CopyTradeSettingsController::availableFundsForFollowCoin() const
{
    // Without the status controller the funds count as zero, and validateFixedAmount then rejects
    // any amount above zero.
    if (!m_status)
        return Decimal();
    return m_coinType == CoinTypeEnum::usd ? m_status->availableUsdFunds() : m_status->availableUsdtFunds();
}

QString CopyTradeSettingsController::netValueText() const
{
    return QLatin1Char('$') + formatMoney(availableFundsForFollowCoin());
}

void CopyTradeSettingsController::setFixedAmountInput(const QString &text)
{
    if (text == m_fixedAmountInput)
        return;
    if (!isFixedAmountText(text)) {
        // Refused: the field shows its text again.
        Q_EMIT inputsChanged();
        return;
    }
    m_fixedAmountInput = text;
    // This signals only when the error flag flips, so the signal below is still needed for the new
    // text.
    validateFixedAmount();
    Q_EMIT inputsChanged();
}

void CopyTradeSettingsController::setPercentageInput(const QString &text)
{
    if (text == m_percentageInput)
        return;
    // The pattern limits only the length, so 250 is stored here and then flagged by
    // validatePercentage.
    if (!isPercentageText(text)) {
        Q_EMIT inputsChanged();
        return;
    }
    m_percentageInput = text;
    validatePercentage();
    Q_EMIT inputsChanged();
}

bool CopyTradeSettingsController::validateFixedAmount()
{
    bool valid = true;
    // An empty field counts as valid, so clearing it also removes the error mark. Submission turns
    // an empty field down by a test of its own.
    if (!m_fixedAmountInput.trimmed().isEmpty()) {
        const std::optional<Decimal> amount = amountOf(m_fixedAmountInput);
        // Zero and the whole balance both pass. With 100 available, 100 is accepted and 100.01 is
        // not.
        valid = amount && !amount->isNegative() && *amount <= availableFundsForFollowCoin();
    }
    if (m_fixedAmountInvalid != !valid) {
        m_fixedAmountInvalid = !valid;
        Q_EMIT inputsChanged();
    }
    return valid;
}

bool CopyTradeSettingsController::validatePercentage()
{
    bool valid = true;
    if (!m_percentageInput.trimmed().isEmpty()) {
        const std::optional<int> n = parseWholePercentage(m_percentageInput);
        // Both ends are included: 0 and 100 pass, 101 does not.
        valid = n && *n >= 0 && *n <= 100;
    }
    if (m_percentageInvalid != !valid) {
        m_percentageInvalid = !valid;
        Q_EMIT inputsChanged();
    }
    return valid;
}

// ---- loads and actions -------------------------------------------------------------

QCoro::Task<> CopyTradeSettingsController::loadPilotBrief()
{
    if (m_userId.isEmpty())
        co_return;
    // The page may close while the request runs, so the await checks that the controller still
    // lives before the code below touches its members.
    QUORVI_AWAIT_ALIVE(const auto reply, fetchPilotBrief(*m_api, IdRequest{m_userId}));
    // A failed brief is logged without a message to the user. The description, the rate and the
    // follow state keep their former values.
    if (!reply) {
        qCWarning(lcPilot) << "pilot brief failed:" << reply.errorText();
        co_return;
    }
    if (!reply->data) {
        qCWarning(lcPilot) << "pilot brief: an answer without data";
        co_return;
    }
    m_pilotDescription = reply->data->description.value_or(QString());
    // Submission sends this same rate in its body, so it is more than a figure for display.
    m_sharingRate = reply->data->sharingRate.value_or(Decimal());
    Q_EMIT briefChanged();
    // isFollowed wins when both fields are present. followed counts only when it is missing, and
    // with neither the pilot is taken as not followed.
    const bool followed = reply->data->isFollowed.value_or(reply->data->followed.value_or(false));
    if (followed != m_isFollowed) {
        m_isFollowed = followed;
        Q_EMIT isFollowedChanged();
    }
}

void CopyTradeSettingsController::setSubmitting(bool on)
{
    if (on == m_isSubmitting)
        return;
    m_isSubmitting = on;
    Q_EMIT isSubmittingChanged();
}

bool CopyTradeSettingsController::hasAgreedPilotAgreement() const
{
    auto *users = locator().find<UserStore>();
    // Without a user store, or without a stored value, the answer is no, and submission then asks
    // for the agreement.
    return users && users->readUserValue<bool>(UserStoreKey::agreePilot).value_or(false);
}

void CopyTradeSettingsController::acceptPilotAgreement()
{
    if (auto *users = locator().find<UserStore>())
        users->writeUserValue(UserStoreKey::agreePilot, true);
}

void CopyTradeSettingsController::submitFollowSettings()
{
    startInBackground(submitFollowSettingsTask(), QStringLiteral("copy-trade settings"));
}

QCoro::Task<> CopyTradeSettingsController::submitFollowSettingsTask()
{
    // A second press during a submission ends here without a message. There is no await between
    // this test and setSubmitting(true), so two presses in a row cannot both pass.
    if (m_isSubmitting)
        co_return;
    const auto fail = [](const char *key) { showPilotMessage(translate(QString::fromLatin1(key))); };
    // Only the field of the selected sizing is checked. Text left in the other one neither blocks
    // the submission nor is sent.
    if (m_followType != OrderFollowTypeEnum::per) {
        // validateFixedAmount lets an empty field pass, so this case has to be caught and flagged
        // here.
        if (m_fixedAmountInput.trimmed().isEmpty()) {
            m_fixedAmountInvalid = true;
            Q_EMIT inputsChanged();
            fail("pilotCopyTrade_inputFixedAmount");
            co_return;
        }
        if (!validateFixedAmount()) {
            fail("pilotCopyTrade_amountRangeError");
            co_return;
        }
    } else {
        if (m_percentageInput.trimmed().isEmpty()) {
            m_percentageInvalid = true;
            Q_EMIT inputsChanged();
            fail("pilotCopyTrade_inputFollowPercentage");
            co_return;
        }
        if (!validatePercentage()) {
            fail("pilotCopyTrade_inputValidPercentage");
            co_return;
        }
    }
    if (!m_profitShareConfirmed || !m_agreementsAccepted) {
        fail("pilotCopyTrade_confirmAllTerms");
        co_return;
    }
    // The agreement dialog may have been skipped (another dialog was open).
    if (!hasAgreedPilotAgreement()) {
        Q_EMIT agreementRequired();
        co_return;
    }

    setSubmitting(true);
    bool failed = false;
    // Every step's failure is thrown again for the catch below, which runs
    // only while the controller lives (each await has checked it).
    try {
        if (m_config) {
            // The configuration controller may go away during the first await. This guarded
            // pointer then turns null, and the second load is skipped.
            QPointer<PublicConfigController> config = m_config;
            QUORVI_AWAIT_ALIVE(const auto maker, runSilently([&] { return config->loadMakerInfo(); }));
            maker.rethrow();
            if (config) {
                QUORVI_AWAIT_ALIVE(const auto coins, runSilently([&] { return config->loadSupportedCoins(); }));
                coins.rethrow();
            }
        }
        // The refreshed configuration may have withdrawn a choice, so the body is filled only
        // after the choices have been checked again.
        revalidateFollowOptions();
        FollowSettingsRequest body;
        body.targetId = m_userId;
        body.marketType = m_marketType ? int(*m_marketType) : 0;
        body.coinType = enumCode(m_coinType);
        body.orderSide = int(m_orderSide);
        body.type = int(m_followType);
        body.walletType = enumCode(m_walletType);
        body.sharingRate = m_sharingRate;
        bool ready = true;
        if (m_followType != OrderFollowTypeEnum::per) {
            // Tested this late because the recheck above may just have cleared the ratio. The
            // ready flag lets the flow run on to setSubmitting(false); returning here would leave
            // isSubmitting true and block later submissions.
            if (!m_marginRate) {
                fail("pilotCopyTrade_selectMarginRatio");
                ready = false;
            }
            body.amount = amountOf(m_fixedAmountInput);
            body.marginRate = m_marginRate;
        } else {
            body.qtyRate = parseWholePercentage(m_percentageInput);
            if (!body.qtyRate) {
                m_percentageInvalid = true;
                Q_EMIT inputsChanged();
                fail("pilotCopyTrade_inputValidPercentage");
                ready = false;
            }
        }
        if (ready) {
            body.gmtStart = startOfLocalDay(m_periodStart);
            body.gmtEnd = startOfLocalDay(m_periodEnd);
            QUORVI_AWAIT_ALIVE(const auto reply, postFollowSettings(*m_api, body));
            // Taken only when the server says yes: a success envelope whose data is not false.
            if (isFollowAccepted(reply.value())) {
                // Only an accepted submission clears the form. After a refusal or a failure the
                // inputs stay for another try.
                resetFollowForm();
                m_completeDialogVisible = true;
                Q_EMIT completeDialogVisibleChanged();
            } else {
                showPilotMessage(reply->msg.isEmpty() ? translate(QStringLiteral("common_operationFailed")) : reply->msg);
            }
        }
    } catch (const std::exception &e) {
        qCWarning(lcPilot) << "copy-trade settings failed:" << e.what();
        failed = true;
    }
    if (failed)
        showPilotMessage(translate(QStringLiteral("common_operationFailed")));
    // Reached after success, refusal and failure alike, so the form can be submitted again.
    setSubmitting(false);
}

// Puts the form back to its defaults, taking the first option for currency, wallet and market.
// With no market on offer the current one stays, as there is no first entry to take. The brief,
// the follow state and the two notice panels are left alone.
void CopyTradeSettingsController::resetFollowForm()
{
    m_followType = OrderFollowTypeEnum::fixed;
    const auto [start, end] = defaultFollowPeriod(todayFunction()());
    m_periodStart = start;
    m_periodEnd = end;
    m_coinType = followCoinTypeOptions().first();
    m_walletType = followWalletTypeOptions().first();
    if (const QList<MarketTypeEnum> markets = followMarketOptions(); !markets.isEmpty())
        m_marketType = markets.first();
    m_orderSide = OrderFollowSideTypeEnum::linear;
    m_marginRate.reset();
    m_profitShareConfirmed = false;
    m_agreementsAccepted = false;
    m_fixedAmountInput.clear();
    m_percentageInput.clear();
    m_fixedAmountInvalid = false;
    m_percentageInvalid = false;
    // The signals wait until all the fields are set, so no listener sees a half-reset form.
    Q_EMIT formChanged();
    Q_EMIT inputsChanged();
    Q_EMIT optionsChanged();
    Q_EMIT fundsChanged();
}

void CopyTradeSettingsController::closeFollowCompleteDialog()
{
    if (!m_completeDialogVisible)
        return;
    m_completeDialogVisible = false;
    Q_EMIT completeDialogVisibleChanged();
}

void CopyTradeSettingsController::toggleFollowFromHeader()
{
    startInBackground(toggleFollowFromHeaderTask(), QStringLiteral("copy-trade follow"));
}

QCoro::Task<> CopyTradeSettingsController::toggleFollowFromHeaderTask()
{
    if (m_userId.isEmpty() || isSelf()) {
        showPilotMessage(translate(QStringLiteral("common_operationFailed")));
        co_return;
    }
    if (m_followBusy)
        co_return;
    m_followBusy = true;
    // followBusy has no signal of its own and is announced through isFollowedChanged.
    Q_EMIT isFollowedChanged();
    // The wanted state is fixed before the wait, since a brief that arrives meanwhile may change
    // m_isFollowed.
    const bool follow = !m_isFollowed;
    QUORVI_AWAIT_ALIVE(const auto followed, setPilotFollowed(*m_api, m_userId, follow));
    const FollowOutcome &outcome = followed.value();
    m_followBusy = false;
    // A refused request keeps the old state. The signal below is sent all the same, because the
    // busy flag has changed.
    if (outcome.accepted)
        m_isFollowed = follow;
    Q_EMIT isFollowedChanged();
    showPilotMessage(outcome.message);
}

void CopyTradeSettingsController::openUserGuide()
{
    openPilotUserGuide();
}

void CopyTradeSettingsController::openPilotAgreement()
{
    // The qualifier is needed: the bare name would find this member first and call itself without
    // end.
    quorvi::openPilotAgreement();
}

void CopyTradeSettingsController::openFollowCentre()
{
    PilotPages::instance()->openFollowCentre();
}

CopyTradeSettingsController *registerCopyTradeSettings(const QVariantMap &arguments)
{
    return registerPilotPageController<CopyTradeSettingsController>(arguments);
}

void removeCopyTradeSettings(const QString &tag)
{
    // Expects the tag given at registration, which is how the controller of one page opening is
    // told from another's.
    removePilotPageController<CopyTradeSettingsController>(tag);
}

} // namespace quorvi
