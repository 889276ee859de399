#pragma once

#include "decimal.h"
#include "enums.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <optional>

namespace quorvi {

class UserStatusController;
struct SpotWallet;

// The state of a wallet page that loads something: loading, success, or
// error with a text. Its name ("loading", "success", "error") is what QML sees.
enum class WalletPageState { loading, success, error };
QString walletPageStateName(WalletPageState state);

// An amount as the wallet pages show it: the decimal's own exact text,
// "$" in front for USD (way wire), " USDT" behind for USDT (way crypto);
// no grouping, no rounding, no added digits ("$1234.5", "$-12.5", "0 USDT").
QString walletAmountText(TransFerWay way, const Decimal &amount);
// The same amount as money: grouped, two decimals, the sign before the
// currency ("$2,549.90", "-$12.50", "1,500.25 USDT").
QString walletMoneyText(TransFerWay way, const Decimal &amount);

// The account number while it is hidden: twelve asterisks on the compact
// layout whatever the number; on the desktop layout "******" for a number
// of 6 characters or fewer, else its first 4 characters, "****" and its
// last 4 ("ABCD****5678").
QString maskedAccountNumber(const QString &number, bool desktop);

// What the wallet home of one account is built with, taken from the spot
// wallet (a missing wallet or amount counts as 0, a missing number as "-").
struct WalletHomeInputs {
    TransFerWay way = TransFerWay::wire;
    QString accountNumber = QStringLiteral("-");
    Decimal totalBalance;
    Decimal availableBalance;
    Decimal usedMargin;
    Decimal frozenFunds;
    Decimal floatingPnl;
    bool bankBound = false; // always false for the USDT account

    // The actions the page offers (see the wallet home's action table).
    bool offersTransfer(bool desktop) const;
    bool offersHistory(bool desktop) const;
    bool offersMore() const;
    bool offersAddBankCard() const;

    // Every value a page binds: way ("wire"/"crypto"), currency ("USD"/"USDT"),
    // accountNumber, maskedCompact, maskedDesktop, the amount texts
    // (totalText, availableText, usedMarginText, frozenText, floatingPnlText),
    // floatingNegative, bankBound, and the offers (transferCompact,
    // transferDesktop, historyCompact, historyDesktop, more, addBankCard).
    QVariantMap toVariantMap() const;
    bool operator==(const WalletHomeInputs &) const = default;
};
WalletHomeInputs walletHomeInputs(TransFerWay way, const std::optional<SpotWallet> &wallet, bool hasBindBank);

// The user's two funding accounts as their wallet homes show them: the
// inputs of the USD account (way wire) and the USDT account (way crypto),
// read from the UserStatusController (found when it is made) and made again
// whenever the spot wallet or the bank-card flag changes. The wallet desk's
// controller is one; the account desk's wallet accounts view makes its own.
class WalletAccounts : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantMap usdHome READ usdHomeMap NOTIFY homesChanged)
    Q_PROPERTY(QVariantMap usdtHome READ usdtHomeMap NOTIFY homesChanged)

public:
    explicit WalletAccounts(QObject *parent = nullptr);

    const WalletHomeInputs &usdHome() const { return m_usd; }
    const WalletHomeInputs &usdtHome() const { return m_usdt; }

Q_SIGNALS:
    void homesChanged();

protected:
    QPointer<UserStatusController> m_status;

private:
    QVariantMap usdHomeMap() const { return m_usd.toVariantMap(); }
    QVariantMap usdtHomeMap() const { return m_usdt.toVariantMap(); }
    void rebuildHomes();

    WalletHomeInputs m_usd, m_usdt;
};

// The controller of the wallet desk ("/my"): the page state of its body
// and, as WalletAccounts, the inputs of its two wallet homes. Kept untagged
// in the locator; the route's binding registers it lazily and the page
// finds the registered one.
//
// Unlike a desk whose loading and error views are final, both states here
// lead on: a failed refresh (the first one included) shows its text with a
// retry, and the retry runs the refresh again. Refreshes may overlap; the
// page state follows the newest one.
// The base is named with its namespace: the QML type registration knows it
// only so.
class WalletDeskController : public quorvi::WalletAccounts {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("registered by the /my route")
    Q_PROPERTY(QString pageState READ pageStateName NOTIFY pageStateChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY pageStateChanged)
    // The selected tab: 0 the USD account, 1 the USDT account.
    Q_PROPERTY(int currentTab READ currentTab WRITE setCurrentTab NOTIFY currentTabChanged)

public:
    explicit WalletDeskController(QObject *parent = nullptr);

    // Start hook: awaits the user-status refresh, then shows the body.
    void onInit();

    WalletPageState pageState() const { return m_state; }
    QString errorText() const { return m_errorText; }
    int currentTab() const { return m_currentTab; }
    void setCurrentTab(int tab);

    // The refresh of both wallet homes (pull to refresh, retry): loading,
    // the user-status refresh, then success; a failure sets error with its
    // text and is passed on.
    QCoro::Task<> refreshWalletPage();
    // The refresh when the page becomes fully visible: the page state stays.
    QCoro::Task<> refreshWalletUserStatus();

    // For QML: the two refreshes without waiting (failures end up in the
    // page state or the log).
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void refreshQuietly();

Q_SIGNALS:
    void pageStateChanged();
    void currentTabChanged();

private:
    QString pageStateName() const { return walletPageStateName(m_state); }
    void setPageState(WalletPageState state, const QString &error = {});
    QCoro::Task<> runRefresh(bool showLoading);

    WalletPageState m_state = WalletPageState::loading;
    QString m_errorText;
    int m_currentTab = 0;
    quint64 m_refreshGen = 0;
};

} // namespace quorvi
