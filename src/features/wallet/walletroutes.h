#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include "banksearchcontroller.h"
#include "sharedsingleton.h"
#include "tradedepositcontroller.h"
#include "walletdepositcontroller.h"
#include "walletdesk.h"

namespace quorvi {

// The wallet's pages by route name (a name nobody has registered shows the
// "StayTuned" toast when opened).
namespace walletroute {
inline constexpr char WalletDesk[] = "/my";                                 // WalletDeskPage
inline constexpr char DepositFlow[] = "/wallet/deposit";                    // DepositMethodPage, the flow's "/index"
inline constexpr char CryptoDeposit[] = "/wallet/deposit/crypto";           // CryptoDepositPage
inline constexpr char WireTransferInfo[] = "/wallet/deposit/wire-info";     // "/wireTransfer/step1"
inline constexpr char WireDeposit[] = "/wallet/deposit/wire";               // WireDepositPage, "/wireTransfer/step2"
inline constexpr char TransferMenu[] = "/wallet/transfer-menu";             // TransferMenuPage
inline constexpr char FundingEntry[] = "/wallet/funding-entry";             // FundingEntryPage
inline constexpr char DepositBankInfo[] = "/wallet/funding-entry/bank";     // DepositBankInfoPage
inline constexpr char DepositNotice[] = "/wallet/funding-entry/notice";     // DepositNoticePage
inline constexpr char BankBinding[] = "/wallet/bank-binding";               // BankBindingNoticePage, the binding flow's first step
inline constexpr char BankSearch[] = "/wallet/bank-binding/search";         // BankSearchPage
inline constexpr char BankBindingForm[] = "/wallet/bank-binding/form";      // BankBindingFormPage

inline constexpr char Withdrawal[] = "/wallet/withdrawal";                  // WithdrawalPage
inline constexpr char TransferToUser[] = "/wallet/transfer-to-user";        // TransferToUserPage
inline constexpr char Exchange[] = "/wallet/exchange";                      // ExchangePage
inline constexpr char TransferAmount[] = "/wallet/deposit/transfer-amount"; // TransferAmountPage ("Add money"), in the deposit flow
inline constexpr char TradeDepositForm[] = "/wallet/funding-entry/form";    // TradeDepositFormPage
inline constexpr char FundingHistory[] = "/wallet/funding-history";         // FundingHistoryPage; argument "way": "wire" | "crypto"
inline constexpr char AccountHistory[] = "/wallet/account-history";         // AccountHistoryPage; argument "type": a record type code
inline constexpr char FundsInProcess[] = "/wallet/funds-in-process";        // FundsInProcessPage
} // namespace walletroute

// Opens a wallet page on the app's page stack unless it is the current
// route; a page nobody has registered yet shows the "StayTuned" toast.
// Answers whether a page was opened.
bool openWalletPage(const QString &route, const QVariantMap &arguments = {});

// Says that an action is not available here ("StayTuned"): the answer of
// an action that has no server operation, instead of doing nothing.
void showNotAvailable();

// Goes back from the page of the route when it is the one on top (a page
// that closes itself after its work; nothing happens when the user has
// already left it).
void leaveWalletPage(const QString &route);

// True for the routes of the deposit flow (its method page, its wire steps
// and the pages pushed inside it).
bool isDepositFlowRoute(const QString &route);
// Leaves the whole deposit flow: goes back until no page of the flow is on top.
void leaveDepositFlow();
// The same for the bank card binding flow (its three steps).
bool isBankBindingFlowRoute(const QString &route);
void leaveBankBindingFlow();

// The wallet's navigation for QML pages.
//   onClicked: WalletNavigation.openTransfer(home.way)
class WalletNavigation : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    QUORVI_SHARED_SINGLETON(WalletNavigation)
public:
    // The wallet home's actions; way is "wire" or "crypto".
    // Transfer: the transfer menu (USD) or the crypto deposit (USDT).
    Q_INVOKABLE void openTransfer(const QString &way);
    Q_INVOKABLE void openHistory(const QString &way);
    // More: the deposit flow.
    Q_INVOKABLE void openDepositFlow();
    Q_INVOKABLE void openBankBinding();
    Q_INVOKABLE void openCryptoDeposit();
    // Any wallet route by name.
    Q_INVOKABLE bool open(const QString &route, const QVariantMap &arguments = {});
    Q_INVOKABLE void leaveDepositFlow();
    Q_INVOKABLE void leavePage(const QString &route);
    Q_INVOKABLE void notAvailable();
    Q_INVOKABLE void leaveBankBindingFlow();
    Q_INVOKABLE void back();

    // The controllers the wallet's routes registered (made on first use);
    // null when none is registered.
    Q_INVOKABLE quorvi::WalletDeskController *deskController();
    Q_INVOKABLE quorvi::WalletDepositController *depositController();
    Q_INVOKABLE quorvi::TradeDepositController *tradeDepositController();
    Q_INVOKABLE quorvi::BankSearchController *bankSearchController();

    // The configured label of a coin (CoinTypeEnum code: 0 USD, 1 USDT).
    Q_INVOKABLE QString coinLabel(int coin) const;
    // A server picture's address as the pages may load it (serverPictureUrl).
    Q_INVOKABLE QString pictureUrl(const QString &address) const;
    // The wallet home figures of an account ("wire" or "crypto") as they are
    // now (see WalletHomeInputs::toVariantMap).
    Q_INVOKABLE QVariantMap homeFigures(const QString &way) const;

private:
    explicit WalletNavigation(QObject *parent = nullptr) : QObject(parent) {}
};

} // namespace quorvi
