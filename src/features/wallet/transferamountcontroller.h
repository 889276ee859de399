#pragma once

#include "walletdesk.h"
#include "walletrecords.h"

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <optional>

namespace quorvi {

class LegacyApiProvider;

// The amount page of a transfer to another user (and of the deposit flow's
// bank-card method), made by its page: the bound card, loaded once, and the
// amount the user types. Transfers between users have no server operation:
// confirming one says that it is not available and sends nothing.
class TransferAmountController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString pageState READ pageStateName NOTIFY loadChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY loadChanged)
    Q_PROPERTY(QVariantMap bankCard READ bankCardMap NOTIFY loadChanged)
    Q_PROPERTY(QString cardTail READ cardTail NOTIFY loadChanged)
    Q_PROPERTY(QString amountText READ amountText WRITE setAmountText NOTIFY amountTextChanged)

public:
    explicit TransferAmountController(QObject *parent = nullptr);

    WalletPageState pageState() const { return m_state; }
    QString errorText() const { return m_errorText; }
    const std::optional<BankCard> &bankCard() const { return m_bankCard; }
    QString cardTail() const;
    QString amountText() const { return m_amountText; }
    void setAmountText(const QString &text);

    QCoro::Task<> loadBankCard();
    Q_INVOKABLE void start();
    // The confirmation's OK: shows "StayTuned"; nothing is sent.
    Q_INVOKABLE void confirmTransfer();

Q_SIGNALS:
    void loadChanged();
    void amountTextChanged();

private:
    QString pageStateName() const { return walletPageStateName(m_state); }
    QVariantMap bankCardMap() const;

    const LegacyApiProvider &m_legacyApi;
    WalletPageState m_state = WalletPageState::loading;
    QString m_errorText;
    std::optional<BankCard> m_bankCard;
    quint64 m_loadGen = 0;
    QString m_amountText;
};

} // namespace quorvi
