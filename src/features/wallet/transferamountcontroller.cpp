#include "transferamountcontroller.h"

#include "sessionservices.h"
#include "translationtable.h"
#include "walletamounts.h"
#include "walletapi.h"
#include "walletroutes.h"

#include <QPointer>

namespace quorvi {

TransferAmountController::TransferAmountController(QObject *parent) : QObject(parent), m_legacyApi(walletLegacyApi()) {}

QString TransferAmountController::cardTail() const
{
    return m_bankCard ? maskedCardTail(m_bankCard->bankAccount) : QString();
}

QVariantMap TransferAmountController::bankCardMap() const
{
    return m_bankCard ? m_bankCard->toJson().toVariantMap() : QVariantMap();
}

void TransferAmountController::setAmountText(const QString &text)
{
    if (text == m_amountText)
        return;
    m_amountText = text;
    Q_EMIT amountTextChanged();
}

QCoro::Task<> TransferAmountController::loadBankCard()
{
    QPointer<TransferAmountController> self(this);
    const quint64 gen = ++m_loadGen;
    auto loading = awaitLegacyLoad(fetchBankCard(m_legacyApi));
    const LegacyLoad<BankCard> card = co_await std::move(loading);
    if (!self || gen != m_loadGen)
        co_return;
    if (!card.data) {
        m_state = WalletPageState::error;
        m_errorText = card.error;
    } else if (card.data->bankAccount.trimmed().isEmpty()) {
        m_state = WalletPageState::error;
        m_errorText = translate(QStringLiteral("walletPage_bindingBankTip"));
    } else {
        m_bankCard = card.data;
        m_state = WalletPageState::success;
        m_errorText.clear();
    }
    Q_EMIT loadChanged();
}

void TransferAmountController::start()
{
    startInBackground(loadBankCard(), QStringLiteral("transfer bank card"));
}

void TransferAmountController::confirmTransfer()
{
    showNotAvailable();
}

} // namespace quorvi
