/*
 * Presents the account's state, figures and currency choice as plain values for the trading desk,
 * and opens the desk's pages. The account controller looks up the status and config controllers
 * once, when built, and keeps only those pointers; its getters ask them afresh on each call. Their
 * change signals are passed on as accountChanged, figuresChanged or configChanged, which tell
 * listeners to read again. Either pointer may be null, and each getter then has its own fallback.
 */
#include "tradingdesk.h"

#include "accountgate.h"
#include "appnavigator.h"
#include "homepages.h"
#include "qmlmodule.h"
#include "tradeapi.h"
#include "translationtable.h"
#include "enummeta.h"
#include "publicconfigcontroller.h"
#include "servicelocator.h"
#include "userstatus.h"
#include "userstatuscontroller.h"

namespace quorvi {

namespace {

// Asks isCreated before find, so a service that does not exist yet comes back as null. The
// constructor asks only once, so both services must be created before the desk controller to be
// used by it.
template <typename T>
T *registered()
{
    return locator().isCreated<T>() ? locator().find<T>() : nullptr;
}

// Calls the getter it is handed as a member pointer, so the null check is written once for the
// figures below.
QString decimalText(const UserStatusController *s, Decimal (UserStatusController::*figure)() const)
{
    return s ? (s->*figure)().toString() : QStringLiteral("0");
}

} // namespace

// The number of stars is fixed, so it tells nothing of the real length: 12345678 shows as eight
// stars and 678.
QString maskedWalletNumber(const QString &number)
{
    if (number.isEmpty())
        return QStringLiteral("-");
    return QStringLiteral("********") + number.right(3);
}

// The ratio is already in percent and is not multiplied by 100: 40 gives 40%.
QString marginRatioLabel(const std::optional<Decimal> &ratio)
{
    if (!ratio)
        return QStringLiteral("--");
    return ratio->rounded(0).toString() + QLatin1Char('%');
}

TradingAccountDeskController::TradingAccountDeskController(QObject *parent)
    : QObject(parent), m_status(registered<UserStatusController>()), m_config(registered<PublicConfigController>())
{
    if (m_status) {
        // The loop works because these five signals share one signature; a signal with other
        // parameters needs its own connect.
        for (auto signal : {&UserStatusController::openStatusChanged, &UserStatusController::kycStatusChanged,
                            &UserStatusController::hasBindBankChanged, &UserStatusController::stagesChanged,
                            &UserStatusController::userStatusChanged})
            connect(m_status, signal, this, &TradingAccountDeskController::accountChanged);
        connect(m_status, &UserStatusController::figuresChanged, this, &TradingAccountDeskController::figuresChanged);
        // The ForCoin getters take no coin argument, as the choice lives in the status controller,
        // so a coin switch makes the figures stale.
        connect(m_status, &UserStatusController::selectedCoinChanged, this, &TradingAccountDeskController::figuresChanged);
    }
    if (m_config) {
        connect(m_config, &PublicConfigController::enabledMarketKindsChanged, this, &TradingAccountDeskController::configChanged);
        connect(m_config, &PublicConfigController::coinFlagsChanged, this, &TradingAccountDeskController::configChanged);
        connect(m_config, &PublicConfigController::supportCoinsChanged, this, &TradingAccountDeskController::configChanged);
        connect(m_config, &PublicConfigController::supportCoinsChanged, this, &TradingAccountDeskController::figuresChanged);
    }
}

// Without a status controller the gate reads as pending, not as open.
QString TradingAccountDeskController::gateState() const
{
    if (!m_status)
        return QStringLiteral("pending");
    return enumName(accountGateState(*m_status));
}

int TradingAccountDeskController::reviewStage() const
{
    return m_status ? m_status->accountReviewStage() : 0;
}

bool TradingAccountDeskController::hasBindBank() const
{
    return m_status && m_status->hasBindBank();
}

QString TradingAccountDeskController::balance() const
{
    return decimalText(m_status, &UserStatusController::spotAmountForCoin);
}

QString TradingAccountDeskController::floatingPnl() const
{
    return decimalText(m_status, &UserStatusController::floatingPnlForCoin);
}

QString TradingAccountDeskController::netWorth() const
{
    return decimalText(m_status, &UserStatusController::netWorthForCoin);
}

QString TradingAccountDeskController::available() const
{
    return decimalText(m_status, &UserStatusController::availableForCoin);
}

QString TradingAccountDeskController::pnlRate() const
{
    return decimalText(m_status, &UserStatusController::pnlPercentForCoin);
}

QString TradingAccountDeskController::usedMargin() const
{
    return decimalText(m_status, &UserStatusController::usedMarginAmount);
}

QString TradingAccountDeskController::frozen() const
{
    return decimalText(m_status, &UserStatusController::frozenFundsAmount);
}

QString TradingAccountDeskController::marginRatio() const
{
    return marginRatioLabel(m_status ? m_status->marginRatioPercent() : std::nullopt);
}

// Gives -1 both without a status controller and when it has no level, so callers must test for a
// negative value first.
int TradingAccountDeskController::marginLevel() const
{
    return m_status ? m_status->marginLevel().value_or(-1) : -1;
}

QString TradingAccountDeskController::walletNumber() const
{
    if (!m_status || !m_status->spotWallet())
        return maskedWalletNumber(QString());
    return maskedWalletNumber(m_status->spotWallet()->walletNumber.value_or(QString()));
}

// The wallet type's code is the index into names. The clamp keeps it inside the four texts: a code
// of 5 gives walletType_marketing, -1 gives walletType_spot.
QString TradingAccountDeskController::walletTypeKey() const
{
    static const char *const names[] = {"spot", "asset", "margin", "marketing"};
    const int code = m_status ? int(m_status->walletType()) : 0;
    return QStringLiteral("walletType_") + QLatin1String(names[std::clamp(code, 0, 3)]);
}

bool TradingAccountDeskController::usdSelected() const
{
    return m_status && m_status->isUsdSelected();
}

// With no status controller usdSelected() is false, so the label is the USDT one. The fixed words
// serve only when there is no config to ask.
QString TradingAccountDeskController::currencyLabel() const
{
    const CoinTypeEnum coin = usdSelected() ? CoinTypeEnum::usd : CoinTypeEnum::usdt;
    if (m_config)
        return m_config->coinTypeLabel(coin);
    return coin == CoinTypeEnum::usd ? QStringLiteral("USD") : QStringLiteral("USDT");
}

// USDT comes first when both are enabled. The usd flag in each entry has the same sense as the
// argument of selectCurrency.
QVariantList TradingAccountDeskController::currencyOptions() const
{
    QVariantList out;
    if (!m_config)
        return out;
    if (m_config->isUsdtCoinEnabled())
        out.append(QVariantMap{{QStringLiteral("usd"), false}, {QStringLiteral("label"), m_config->coinTypeLabel(CoinTypeEnum::usdt)}});
    if (m_config->isUsdCoinEnabled())
        out.append(QVariantMap{{QStringLiteral("usd"), true}, {QStringLiteral("label"), m_config->coinTypeLabel(CoinTypeEnum::usd)}});
    return out;
}

// 0 stands for no config, no market set yet, or an empty set alike.
int TradingAccountDeskController::marketsEnabled() const
{
    return m_config && m_config->enabledMarketKinds() ? int(m_config->enabledMarketKinds()->size()) : 0;
}

QUrl TradingAccountDeskController::walletAccountsView() const
{
    return accountGatePages().walletAccountsView;
}

// Emits nothing itself: the refresh comes back through selectedCoinChanged, connected in the
// constructor.
void TradingAccountDeskController::selectCurrency(bool usd)
{
    if (m_status)
        m_status->selectCoinType(usd ? CoinType::usd : CoinType::usdt);
}

// Any name other than pilots and watchlist opens the search desk. A route or page that is not
// registered falls through to the toast, so each successful push must return.
void TradingDeskPages::openDeskTool(const QString &name) const
{
    AppNavigator *nav = AppNavigator::instance();
    if (name == QLatin1String("pilots")) {
        const QString route = QStringLiteral("/pilot/home");
        if (nav->isRouteRegistered(route)) {
            nav->push(route, {{QStringLiteral("embedded"), false}});
            return;
        }
    } else {
        const QString page = QString::fromLatin1(name == QLatin1String("watchlist") ? homepage::WatchlistPage : homepage::SearchDeskPage);
        if (const HomePage *p = HomePages::instance().find(page)) {
            // The optional prepare step runs before the push, so that its work is done when the
            // page is created.
            if (p->prepare)
                p->prepare();
            nav->pushPage(p->url, {}, p->name);
            return;
        }
    }
    showTradeToast(translate(QStringLiteral("StayTuned")));
}

// The binding page is reached through a hook that may be unset; the toast then answers the tap.
void TradingDeskPages::openBankCardBinding() const
{
    if (const auto &open = accountGatePages().openBankCardBinding)
        open();
    else
        showTradeToast(translate(QStringLiteral("StayTuned")));
}

void openTradingAccountDeskPage()
{
    AppNavigator::instance()->pushPage(moduleQmlUrl(u"Quorvi.Trading", QStringLiteral("TradingAccountDeskPage.qml")),
                                       {{QStringLiteral("tradingForm"), true}}, QString::fromLatin1(homepage::TradingAccountDesk));
}

} // namespace quorvi
