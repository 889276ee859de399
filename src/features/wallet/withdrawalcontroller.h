#pragma once

#include "submissionguard.h"
#include "walletdesk.h"
#include "walletrecords.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <optional>

namespace quorvi {

class LegacyApiProvider;
class UserStatusController;

// The wire withdrawal to the bound bank card, made by its page.
//
// The page loads the bound card and the trading account together
// (loadWithdrawalData); both must arrive, else the page shows the error.
// The amount is checked against the USD available balance of the user's
// wallet (the balance line shows it) and sent as the decimal's own text.
// One request per press (the guard): while one is on its way the button is
// busy and a further press sends nothing. The platform's answer is
// examined: a refusal shows its message and the form stays; only an
// accepted withdrawal shows "success" and closes the page (the balances and
// records are refreshed after it). A withdrawal whose outcome is unknown
// (no answer in time) leaves the form locked, saying that it may have gone
// through and where to look, until the balances and records have been
// refreshed and the user starts a new withdrawal (which clears the amount).
class WithdrawalController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString pageState READ pageStateName NOTIFY loadChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY loadChanged)
    Q_PROPERTY(QVariantMap bankCard READ bankCardMap NOTIFY loadChanged)
    Q_PROPERTY(QString cardTail READ cardTail NOTIFY loadChanged)
    // The USD total balance and, below it, the available balance a
    // withdrawal may take, as money ("--" while the wallet is unknown).
    Q_PROPERTY(QString totalText READ totalText NOTIFY availableChanged)
    Q_PROPERTY(QString availableText READ availableText NOTIFY availableChanged)
    Q_PROPERTY(QString amountText READ amountText WRITE setAmountText NOTIFY amountTextChanged)
    Q_PROPERTY(QString amountError READ amountError NOTIFY amountErrorChanged)
    Q_PROPERTY(bool submitting READ submitting NOTIFY submittingChanged)
    Q_PROPERTY(quorvi::SubmissionGuard *guard READ guard CONSTANT)

public:
    explicit WithdrawalController(QObject *parent = nullptr);

    WalletPageState pageState() const { return m_state; }
    QString errorText() const { return m_errorText; }
    const std::optional<BankCard> &bankCard() const { return m_bankCard; }
    const std::optional<TradingAccountBinding> &accountBinding() const { return m_accountBinding; }
    QString cardTail() const;
    // The USD available balance of the wallet; none while it is unknown.
    std::optional<Decimal> available() const;
    QString availableText() const;
    QString totalText() const;
    QString amountText() const { return m_amountText; }
    void setAmountText(const QString &text);
    QString amountError() const { return m_amountError; }
    bool submitting() const { return m_guard.sending(); }
    SubmissionGuard *guard() { return &m_guard; }

    // Loads the bound card and the trading account, started together; the
    // newest load decides the state.
    QCoro::Task<> loadWithdrawalData();
    Q_INVOKABLE void start();
    // Validates, then sends the withdrawal; answers whether the platform accepted it.
    QCoro::Task<bool> submitWireWithdrawal();
    Q_INVOKABLE void submit();

Q_SIGNALS:
    void loadChanged();
    void availableChanged();
    void amountTextChanged();
    void amountErrorChanged();
    void submittingChanged();

private:
    QString pageStateName() const { return walletPageStateName(m_state); }
    QVariantMap bankCardMap() const;
    void setLoad(WalletPageState state, const QString &error);
    void setAmountError(const QString &error);

    const LegacyApiProvider &m_legacyApi; // found when the controller is made
    QPointer<UserStatusController> m_status;
    WalletPageState m_state = WalletPageState::loading;
    QString m_errorText;
    std::optional<BankCard> m_bankCard;
    std::optional<TradingAccountBinding> m_accountBinding;
    quint64 m_loadGen = 0;
    QString m_amountText;
    QString m_amountError;
    SubmissionGuard m_guard;
};

} // namespace quorvi
