/*
 * Loads the bound bank card for the amount page and keeps the amount the user types. start runs
 * loadBankCard without waiting for it, and the load writes the page state with its card or error
 * text before one loadChanged announces them together.
 */
#include "transferamountcontroller.h"

#include "apiprovider.h"
#include "liveawait.h"
#include "sessionservices.h"
#include "translationtable.h"
#include "walletamounts.h"
#include "walletapi.h"
#include "walletroutes.h"

namespace quorvi {

TransferAmountController::TransferAmountController(QObject *parent) : QObject(parent), m_legacyApi(legacyApiProvider()) {}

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
    // Numbers this load. When two loads overlap, the one started first finds a newer number after
    // its wait and leaves without touching the page.
    const quint64 gen = ++m_loadGen;
    QUORVI_AWAIT_ALIVE(const auto loaded, awaitLegacyLoad(fetchBankCard(m_legacyApi)));
    const LegacyLoad<BankCard> &card = loaded.value();
    if (gen != m_loadGen)
        co_return;
    if (!card.data) {
        m_state = WalletPageState::error;
        m_errorText = card.error;
    } else if (card.data->bankAccount.trimmed().isEmpty()) {
        // A card record with a blank account counts as no bound card: the page shows the binding
        // tip and m_bankCard is not set from it.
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
