/*
 * Turns the user's status into the figures, texts and actions that the wallet pages show, and
 * tracks the loading of the wallet desk. The spot wallet and the bank-card flag pass through
 * walletHomeInputs once per account, and WalletAccounts announces a change only when one of the
 * two results differs from before. Display texts are derived later, when QML reads a home as a
 * map. A refresh does not carry figures back itself: it asks the UserStatusController to reload,
 * whose signals trigger the rebuild, and its outcome sets only the page state.
 */
#include "walletdesk.h"

#include "applogger.h"
#include "liveawait.h"
#include "servicelocator.h"
#include "sessionservices.h"
#include "userstatus.h"
#include "userstatuscontroller.h"
#include "uiformatters.h"
#include "walletapi.h"
#include "walletledger.h"
#include "walletroutes.h"

namespace quorvi {

namespace {

Decimal orZero(const std::optional<Decimal> &d)
{
    return d.value_or(Decimal());
}

} // namespace

QString walletPageStateName(WalletPageState state)
{
    switch (state) {
    case WalletPageState::loading:
        return QStringLiteral("loading");
    case WalletPageState::success:
        return QStringLiteral("success");
    case WalletPageState::error:
        // Leaves the switch to share the final return, which also covers a value outside the
        // enumerators. Without a default label, compilers can warn when a new state is not
        // handled.
        break;
    }
    return QStringLiteral("error");
}

QString walletAmountText(TransFerWay way, const Decimal &amount)
{
    if (way == TransFerWay::wire)
        return QLatin1Char('$') + amount.toString();
    return amount.toString() + QStringLiteral(" USDT");
}

QString walletMoneyText(TransFerWay way, const Decimal &amount)
{
    if (way == TransFerWay::wire)
        return signedUsdText(amount);
    return formatMoney(amount) + QStringLiteral(" USDT");
}

QString maskedAccountNumber(const QString &number, bool desktop)
{
    // Neither the length nor any character of the number shows on the compact layout.
    if (!desktop)
        return QString(12, QLatin1Char('*'));
    // The placeholder "-" of a missing number lands here too and shows as six asterisks.
    if (number.size() <= 6)
        return QStringLiteral("******");
    return number.left(4) + QStringLiteral("****") + number.right(4);
}

bool WalletHomeInputs::offersTransfer(bool desktop) const
{
    // Only a wire account without a bound card on the compact layout is refused.
    return way == TransFerWay::crypto || desktop || bankBound;
}

bool WalletHomeInputs::offersHistory(bool desktop) const
{
    return way == TransFerWay::crypto || desktop || bankBound;
}

bool WalletHomeInputs::offersMore() const
{
    return way == TransFerWay::crypto || bankBound;
}

bool WalletHomeInputs::offersAddBankCard() const
{
    // For the wire account this is the opposite of offersMore, so exactly one of the two is
    // offered.
    return way == TransFerWay::wire && !bankBound;
}

// Values for both layouts go into one map, and the page picks. A wire total of 2549.9 gives
// totalText "$2549.9" and totalMoney "$2,549.90".
QVariantMap WalletHomeInputs::toVariantMap() const
{
    return QVariantMap{
        {QStringLiteral("way"), enumName(way)},
        {QStringLiteral("currency"), way == TransFerWay::wire ? QStringLiteral("USD") : QStringLiteral("USDT")},
        {QStringLiteral("accountNumber"), accountNumber},
        {QStringLiteral("maskedCompact"), maskedAccountNumber(accountNumber, false)},
        {QStringLiteral("maskedDesktop"), maskedAccountNumber(accountNumber, true)},
        {QStringLiteral("totalText"), walletAmountText(way, totalBalance)},
        {QStringLiteral("availableText"), walletAmountText(way, availableBalance)},
        {QStringLiteral("usedMarginText"), walletAmountText(way, usedMargin)},
        {QStringLiteral("frozenText"), walletAmountText(way, frozenFunds)},
        {QStringLiteral("floatingPnlText"), walletAmountText(way, floatingPnl)},
        {QStringLiteral("totalMoney"), walletMoneyText(way, totalBalance)},
        {QStringLiteral("availableMoney"), walletMoneyText(way, availableBalance)},
        {QStringLiteral("usedMarginMoney"), walletMoneyText(way, usedMargin)},
        {QStringLiteral("frozenMoney"), walletMoneyText(way, frozenFunds)},
        {QStringLiteral("floatingPnlMoney"), walletMoneyText(way, floatingPnl)},
        {QStringLiteral("floatingNegative"), floatingPnl.isNegative()},
        {QStringLiteral("bankBound"), bankBound},
        {QStringLiteral("transferCompact"), offersTransfer(false)},
        {QStringLiteral("transferDesktop"), offersTransfer(true)},
        {QStringLiteral("historyCompact"), offersHistory(false)},
        {QStringLiteral("historyDesktop"), offersHistory(true)},
        {QStringLiteral("more"), offersMore()},
        {QStringLiteral("addBankCard"), offersAddBankCard()},
    };
}

WalletHomeInputs walletHomeInputs(TransFerWay way, const std::optional<SpotWallet> &wallet, bool hasBindBank)
{
    WalletHomeInputs in;
    in.way = way;
    // The flag is dropped for crypto, so binding a card leaves the USDT home equal to its earlier
    // value.
    in.bankBound = way == TransFerWay::wire && hasBindBank;
    // Way and bank flag are set before this return, so the offered actions are right even without
    // a wallet; the rest keeps its defaults of "-" and zero.
    if (!wallet)
        return in;
    // An empty number is treated like a missing one and leaves the "-".
    if (wallet->walletNumber && !wallet->walletNumber->isEmpty())
        in.accountNumber = *wallet->walletNumber;
    // One SpotWallet carries both accounts' amounts; the way decides which set is read.
    const bool usd = way == TransFerWay::wire;
    in.totalBalance = orZero(usd ? wallet->usdAmount : wallet->amount);
    in.availableBalance = orZero(usd ? wallet->usdAvailableBalance : wallet->availableBalance);
    in.usedMargin = orZero(usd ? wallet->usdMarginAmount : wallet->marginAmount);
    in.frozenFunds = orZero(usd ? wallet->usdFreezeAmount : wallet->freezeAmount);
    in.floatingPnl = orZero(usd ? wallet->usdFloatingPnl : wallet->floatingPnl);
    return in;
}

WalletAccounts::WalletAccounts(QObject *parent) : QObject(parent)
{
    // Looked up once and possibly null, which is why later uses test it.
    m_status = locator().find<UserStatusController>();
    // A home starts as wire by default, so crypto has to be set for the second one. A first
    // rebuild without wallet or bound card then compares equal and emits nothing.
    m_usd.way = TransFerWay::wire;
    m_usdt.way = TransFerWay::crypto;
    if (m_status) {
        connect(m_status, &UserStatusController::figuresChanged, this, &WalletAccounts::rebuildHomes);
        connect(m_status, &UserStatusController::hasBindBankChanged, this, &WalletAccounts::rebuildHomes);
    }
    rebuildHomes();
}

void WalletAccounts::rebuildHomes()
{
    const std::optional<SpotWallet> wallet = m_status ? m_status->spotWallet() : std::nullopt;
    const bool bound = m_status && m_status->hasBindBank();
    WalletHomeInputs usd = walletHomeInputs(TransFerWay::wire, wallet, bound);
    WalletHomeInputs usdt = walletHomeInputs(TransFerWay::crypto, wallet, bound);
    // homesChanged stands for both homes, so a change in either makes QML read both maps again.
    if (usd == m_usd && usdt == m_usdt)
        return;
    m_usd = std::move(usd);
    m_usdt = std::move(usdt);
    Q_EMIT homesChanged();
}

WalletDeskController::WalletDeskController(QObject *parent) : WalletAccounts(parent) {}

void WalletDeskController::onInit()
{
    // No loading state is requested, since m_state already starts as loading.
    startInBackground(runRefresh(false), QStringLiteral("wallet desk start"));
}

void WalletDeskController::setCurrentTab(int tab)
{
    // Any value other than 1 selects tab 0, so 5 and -1 both show the USD account.
    tab = tab == 1 ? 1 : 0;
    if (tab == m_currentTab)
        return;
    m_currentTab = tab;
    Q_EMIT currentTabChanged();
}

void WalletDeskController::setPageState(WalletPageState state, const QString &error)
{
    if (state == m_state && error == m_errorText)
        return;
    m_state = state;
    m_errorText = error;
    Q_EMIT pageStateChanged();
}

QCoro::Task<> WalletDeskController::runRefresh(bool showLoading)
{
    // If refresh 2 starts while 1 is pending, 1 finds the counter at 2 on resuming and leaves the
    // page state to the newer one.
    const quint64 gen = ++m_refreshGen;
    if (showLoading)
        setPageState(WalletPageState::loading);
    if (!m_status) {
        const std::runtime_error missing("no user status");
        // The page state is set before throwing, so the page shows the error while the exception
        // goes on to whoever awaits the task.
        setPageState(WalletPageState::error, walletFailureText(missing));
        throw missing;
    }
    QUORVI_AWAIT_ALIVE(const auto refreshed, m_status->refreshUserStatus());
    if (gen == m_refreshGen)
        setPageState(refreshed ? WalletPageState::success : WalletPageState::error,
                     refreshed ? QString() : walletFailureText(refreshed));
    // Runs for a superseded refresh as well: it no longer sets the page state, but its own caller
    // still learns of the failure.
    refreshed.rethrow();
}

QCoro::Task<> WalletDeskController::refreshWalletPage()
{
    return runRefresh(true);
}

QCoro::Task<> WalletDeskController::refreshWalletUserStatus()
{
    // Without a status controller this ends quietly, where runRefresh throws. It also leaves
    // m_refreshGen alone, so it does not supersede a refresh that is to set the page state.
    if (!m_status)
        co_return;
    QUORVI_AWAIT_ALIVE(const auto refreshed, m_status->refreshUserStatus());
    refreshed.rethrow();
}

void WalletDeskController::refresh()
{
    startInBackground(refreshWalletPage(), QStringLiteral("wallet desk refresh"));
}

void WalletDeskController::refreshQuietly()
{
    startInBackground(refreshWalletUserStatus(), QStringLiteral("wallet user status"));
}

} // namespace quorvi
