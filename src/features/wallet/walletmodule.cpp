#include "walletmodule.h"

#include "accountgate.h"
#include "banksearchcontroller.h"
#include "incomingfundsbanner.h"
#include "qmlmodule.h"
#include "sessionservices.h"
#include "routetable.h"
#include "tradedepositcontroller.h"
#include "walletdepositcontroller.h"
#include "walletdesk.h"
#include "walletroutes.h"

// Generated with the QML module Quorvi.Wallet.
void qml_register_types_Quorvi_Wallet();

namespace quorvi {

namespace {

QUrl walletPage(const char *file)
{
    return moduleQmlUrl(u"Quorvi.Wallet", QString::fromLatin1(file));
}

void addRoute(const char *name, const char *file, RouteBinding binding = {})
{
    RouteTable::instance().add({QString::fromLatin1(name), walletPage(file), std::move(binding)});
}

} // namespace

void registerWalletModule()
{
    keepQmlTypes(&qml_register_types_Quorvi_Wallet);
    addRoute(walletroute::WalletDesk, "WalletDeskPage.qml", RouteBinding::lazy<WalletDeskController>());
    addRoute(walletroute::TransferMenu, "TransferMenuPage.qml");
    // The deposit flow and the crypto deposit share one WalletDepositController:
    // whichever opens first registers it, the other uses it. The two wire
    // steps live inside the flow and use its controller.
    addRoute(walletroute::DepositFlow, "DepositMethodPage.qml", RouteBinding::lazy<WalletDepositController>());
    addRoute(walletroute::CryptoDeposit, "CryptoDepositPage.qml", RouteBinding::lazy<WalletDepositController>());
    addRoute(walletroute::WireTransferInfo, "WireTransferInfoPage.qml");
    addRoute(walletroute::WireDeposit, "WireDepositPage.qml");
    // The funding pages share one TradeDepositController the same way.
    addRoute(walletroute::FundingEntry, "FundingEntryPage.qml", RouteBinding::lazy<TradeDepositController>());
    addRoute(walletroute::DepositBankInfo, "DepositBankInfoPage.qml", RouteBinding::lazy<TradeDepositController>());
    addRoute(walletroute::DepositNotice, "DepositNoticePage.qml", RouteBinding::lazy<TradeDepositController>());
    // The bank card binding flow: three steps sharing one BankSearchController,
    // opened by the account gate's bind prompt and the wallet home.
    addRoute(walletroute::BankBinding, "BankBindingNoticePage.qml", RouteBinding::lazy<BankSearchController>());
    addRoute(walletroute::BankSearch, "BankSearchPage.qml", RouteBinding::lazy<BankSearchController>());
    addRoute(walletroute::BankBindingForm, "BankBindingFormPage.qml", RouteBinding::lazy<BankSearchController>());
    addRoute(walletroute::TradeDepositForm, "TradeDepositFormPage.qml", RouteBinding::lazy<TradeDepositController>());
    // The money moves of the transfer menu; each page makes its own controller.
    addRoute(walletroute::Withdrawal, "WithdrawalPage.qml");
    addRoute(walletroute::TransferToUser, "TransferToUserPage.qml");
    addRoute(walletroute::TransferAmount, "TransferAmountPage.qml");
    addRoute(walletroute::Exchange, "ExchangePage.qml");
    // The ledgers make their own controllers.
    addRoute(walletroute::AccountHistory, "AccountHistoryPage.qml");
    addRoute(walletroute::FundsInProcess, "FundsInProcessPage.qml");
    addRoute(walletroute::FundingHistory, "FundingHistoryPage.qml");
    // The incoming-funds banner lives with the session (after the socket).
    addSessionService<IncomingFundsBanner>(70, 25, [](const QString &) { return new IncomingFundsBanner; });
    accountGatePages().openBankCardBinding = [] { openWalletPage(QString::fromLatin1(walletroute::BankBinding)); };
    // The account desk's wallet form shows the two accounts and, below them,
    // the funds in process (with the way on to the account history).
    accountGatePages().walletAccountsView = walletPage("WalletAccountsView.qml");
}

} // namespace quorvi
