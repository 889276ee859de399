/*
 * Opens and leaves the wallet's pages on the app navigator's stack. Every page is opened through
 * openWalletPage, which answers an unregistered route with a toast and ignores a route already on
 * top. Leaving pops either one named page or a whole run of pages that belong to a flow.
 * WalletNavigation offers the same to QML and finds controllers, labels and figures through the
 * service locator on each call, so it keeps no state of its own.
 */
#include "walletroutes.h"

#include "walletapi.h"

#include "appnavigator.h"
#include "publicconfigcontroller.h"
#include "servicelocator.h"
#include "toastcenter.h"
#include "tradedepositcontroller.h"
#include "translationtable.h"
#include "webaddress.h"
#include "walletdepositcontroller.h"
#include "userstatus.h"
#include "userstatuscontroller.h"
#include "walletdesk.h"

#include <QJSEngine>

namespace quorvi {

namespace {

template <typename T>
T *registered()
{
    T *c = locator().find<T>();
    // A QObject without a parent that an invokable method returns becomes the QML engine's
    // property, and its collector could delete a controller the locator still hands out.
    if (c)
        QJSEngine::setObjectOwnership(c, QJSEngine::CppOwnership);
    return c;
}

// Goes back while the top page's route is one of the flow's.
void popWhile(bool (*inFlow)(const QString &))
{
    AppNavigator *nav = AppNavigator::instance();
    // The route is read again after each pop. A pop that answers false ends the loop, which would
    // otherwise spin on an unchanged route.
    while (inFlow(nav->currentRoute()) && nav->pop()) {
    }
}

} // namespace

bool openWalletPage(const QString &route, const QVariantMap &arguments)
{
    AppNavigator *nav = AppNavigator::instance();
    if (!nav->isRouteRegistered(route)) {
        showNotAvailable();
        return false;
    }
    // A second press on the same button finds the route on top and pushes no copy, even when its
    // arguments differ.
    if (nav->currentRoute() == route)
        return false;
    return nav->push(route, arguments);
}

void showNotAvailable()
{
    showWalletToast(translate(QStringLiteral("StayTuned")), 3000);
}

void leaveWalletPage(const QString &route)
{
    AppNavigator *nav = AppNavigator::instance();
    // Only the top is compared: a page covered by another one stays on the stack.
    if (nav->currentRoute() == route)
        nav->pop();
}

bool isDepositFlowRoute(const QString &route)
{
    // Routes are compared whole, not by prefix: CryptoDeposit begins with DepositFlow's path but
    // is not listed, so leaving the flow stops there.
    return route == QLatin1String(walletroute::DepositFlow) || route == QLatin1String(walletroute::WireTransferInfo)
        || route == QLatin1String(walletroute::WireDeposit) || route == QLatin1String(walletroute::TransferAmount);
}

void leaveDepositFlow()
{
    popWhile(isDepositFlowRoute);
}

bool isBankBindingFlowRoute(const QString &route)
{
    return route == QLatin1String(walletroute::BankBinding) || route == QLatin1String(walletroute::BankSearch)
        || route == QLatin1String(walletroute::BankBindingForm);
}

void leaveBankBindingFlow()
{
    popWhile(isBankBindingFlowRoute);
}

void WalletNavigation::openTransfer(const QString &way)
{
    // Any way other than "crypto", an empty one included, leads to the transfer menu.
    if (way == QLatin1String("crypto"))
        openWalletPage(QString::fromLatin1(walletroute::CryptoDeposit));
    else
        openWalletPage(QString::fromLatin1(walletroute::TransferMenu));
}

void WalletNavigation::openHistory(const QString &way)
{
    openWalletPage(QString::fromLatin1(walletroute::FundingHistory), {{QStringLiteral("way"), way}});
}

void WalletNavigation::openDepositFlow()
{
    openWalletPage(QString::fromLatin1(walletroute::DepositFlow));
}

void WalletNavigation::openBankBinding()
{
    openWalletPage(QString::fromLatin1(walletroute::BankBinding));
}

void WalletNavigation::openCryptoDeposit()
{
    openWalletPage(QString::fromLatin1(walletroute::CryptoDeposit));
}

bool WalletNavigation::open(const QString &route, const QVariantMap &arguments)
{
    return openWalletPage(route, arguments);
}

void WalletNavigation::leaveDepositFlow()
{
    // Without the qualifier the name would find this method and call itself without end.
    quorvi::leaveDepositFlow();
}

void WalletNavigation::notAvailable()
{
    showNotAvailable();
}

void WalletNavigation::leavePage(const QString &route)
{
    leaveWalletPage(route);
}

void WalletNavigation::leaveBankBindingFlow()
{
    quorvi::leaveBankBindingFlow();
}

void WalletNavigation::back()
{
    AppNavigator::instance()->pop();
}

WalletDeskController *WalletNavigation::deskController()
{
    return registered<WalletDeskController>();
}

WalletDepositController *WalletNavigation::depositController()
{
    return registered<WalletDepositController>();
}

TradeDepositController *WalletNavigation::tradeDepositController()
{
    return registered<TradeDepositController>();
}

BankSearchController *WalletNavigation::bankSearchController()
{
    return registered<BankSearchController>();
}

QString WalletNavigation::coinLabel(int coin) const
{
    // Code 1 is USDT; every other code, unknown ones included, counts as USD.
    const CoinTypeEnum c = coin == 1 ? CoinTypeEnum::usdt : CoinTypeEnum::usd;
    if (auto *config = locator().find<PublicConfigController>())
        return config->coinTypeLabel(c);
    return c == CoinTypeEnum::usdt ? QStringLiteral("USDT") : QStringLiteral("USD");
}

QString WalletNavigation::pictureUrl(const QString &address) const
{
    return serverPictureUrl(address);
}

QVariantMap WalletNavigation::homeFigures(const QString &way) const
{
    auto *status = locator().find<UserStatusController>();
    const TransFerWay w = way == QLatin1String("crypto") ? TransFerWay::crypto : TransFerWay::wire;
    // Without a status controller the figures are made from no wallet and no bound bank, so QML
    // still gets a map.
    return walletHomeInputs(w, status ? status->spotWallet() : std::optional<SpotWallet>(), status && status->hasBindBank()).toVariantMap();
}

} // namespace quorvi
