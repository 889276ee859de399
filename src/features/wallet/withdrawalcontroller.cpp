/*
 * Runs the USD withdrawal form from loading to the closing of its page. A load fetches the trading
 * account and the bank card, and only its success opens the way to submitting. Submitting checks
 * the amount against the balance the wallet has at that moment, takes the guard, sends the request
 * and hands the outcome back to the guard. A generation counter keeps overlapping loads apart.
 */
#include "withdrawalcontroller.h"

#include "apiprovider.h"
#include "liveawait.h"
#include "servicelocator.h"
#include "sessionservices.h"
#include "translationtable.h"
#include "userstatus.h"
#include "userstatuscontroller.h"
#include "walletamounts.h"
#include "walletapi.h"
#include "walletroutes.h"

namespace quorvi {

WithdrawalController::WithdrawalController(QObject *parent)
    : QObject(parent), m_legacyApi(legacyApiProvider()),
      m_guard(QString::fromLatin1(walletmove::Withdrawal), refreshWalletAfterMove)
{
    connect(&m_guard, &SubmissionGuard::changed, this, &WithdrawalController::submittingChanged);
    // A new start empties the form, so an amount whose outcome stayed unknown has to be typed
    // again.
    connect(&m_guard, &SubmissionGuard::startedAnew, this, [this] {
        setAmountText(QString());
        setAmountError(QString());
    });
    m_status = locator().find<UserStatusController>();
    // Both balance texts read the wallet on each call, so this signal is all that QML needs to
    // show new figures.
    if (m_status)
        connect(m_status, &UserStatusController::figuresChanged, this, &WithdrawalController::availableChanged);
}

QString WithdrawalController::cardTail() const
{
    return m_bankCard ? maskedCardTail(m_bankCard->bankAccount) : QString();
}

std::optional<Decimal> WithdrawalController::available() const
{
    // The QPointer turns null when the status controller is destroyed, so a late call answers none
    // instead of reading a dead object.
    if (!m_status || !m_status->spotWallet())
        return std::nullopt;
    return m_status->spotWallet()->usdAvailableBalance;
}

QString WithdrawalController::availableText() const
{
    const auto balance = available();
    return balance ? walletMoneyText(TransFerWay::wire, *balance) : QStringLiteral("--");
}

QString WithdrawalController::totalText() const
{
    // The total can be unset in a known wallet, so it may read "--" while the available balance
    // shows a figure.
    if (!m_status || !m_status->spotWallet() || !m_status->spotWallet()->usdAmount)
        return QStringLiteral("--");
    return walletMoneyText(TransFerWay::wire, *m_status->spotWallet()->usdAmount);
}

QVariantMap WithdrawalController::bankCardMap() const
{
    return m_bankCard ? m_bankCard->toJson().toVariantMap() : QVariantMap();
}

void WithdrawalController::setLoad(WalletPageState state, const QString &error)
{
    m_state = state;
    m_errorText = error;
    Q_EMIT loadChanged();
}

void WithdrawalController::setAmountText(const QString &text)
{
    // An unchanged text emits nothing, so a field that writes back what it was just given starts
    // no loop.
    if (text == m_amountText)
        return;
    m_amountText = text;
    Q_EMIT amountTextChanged();
}

void WithdrawalController::setAmountError(const QString &error)
{
    if (error == m_amountError)
        return;
    m_amountError = error;
    Q_EMIT amountErrorChanged();
}

QCoro::Task<> WithdrawalController::loadWithdrawalData()
{
    // If load 2 starts while load 1 waits, load 1 resumes with gen 1 against m_loadGen 2 and
    // leaves the state to load 2.
    const quint64 gen = ++m_loadGen;
    if (m_state != WalletPageState::loading)
        setLoad(WalletPageState::loading, {});
    // Both requests go out at once; the page needs both.
    auto homeLoad = awaitLegacyLoad(fetchWalletHome(m_legacyApi));
    auto cardLoad = awaitLegacyLoad(fetchBankCard(m_legacyApi));
    QUORVI_AWAIT_ALIVE(const auto homeLoaded, std::move(homeLoad));
    QUORVI_AWAIT_ALIVE(const auto cardLoaded, std::move(cardLoad));
    const LegacyLoad<TradingAccountBinding> &home = homeLoaded.value();
    const LegacyLoad<BankCard> &card = cardLoaded.value();
    if (gen != m_loadGen)
        co_return; // a later load took over
    if (!home.data || !card.data) {
        // Data of an earlier success goes too, so no old card is shown beside the error. When both
        // requests failed, the card's message is the one shown.
        m_bankCard.reset();
        m_accountBinding.reset();
        setLoad(WalletPageState::error, !card.data ? card.error : home.error);
        co_return;
    }
    m_accountBinding = home.data;
    // An account of blanks only counts as none. The trading account stays set, but the error state
    // keeps submitting closed.
    if (card.data->bankAccount.trimmed().isEmpty()) {
        // An answer without a card to send the money to.
        m_bankCard.reset();
        setLoad(WalletPageState::error, translate(QStringLiteral("walletPage_bindingBankTip")));
        co_return;
    }
    m_bankCard = card.data;
    setLoad(WalletPageState::success, {});
}

void WithdrawalController::start()
{
    startInBackground(loadWithdrawalData(), QStringLiteral("withdrawal data"));
}

QCoro::Task<bool> WithdrawalController::submitWireWithdrawal()
{
    // Returning before the check leaves the amount error on show as it is.
    if (m_guard.locked() || m_state != WalletPageState::success || !m_bankCard)
        co_return false;
    const QString error = withdrawalAmountError(m_amountText, available());
    // A valid amount gives an empty text here, which clears the error of an earlier try.
    setAmountError(error);
    // begin() is tried last: a wrong amount must not take the guard, since no finish() would
    // follow on that path.
    if (!error.isEmpty() || !m_guard.begin())
        co_return false;

    FundTransferRequest request;
    // The amount is read before the coroutine waits, so typing during the request does not change
    // what is sent.
    request.amount = acceptedAmount(m_amountText);
    request.type = TransFerTypeEnum::withdraw;
    QUORVI_AWAIT_ALIVE_OR(false, const auto sent,
                          sendFundTransfer(m_legacyApi, std::move(request), QString::fromLatin1(walletmove::Withdrawal)));
    const RequestOutcome outcome = sent ? *sent : RequestOutcome::refused; // it never throws
    // Every outcome passes through here before the return below, because finish() closes what
    // begin() opened.
    m_guard.finish(outcome);
    if (outcome != RequestOutcome::accepted)
        co_return false; // a refusal is shown, the form keeps the amount; an unknown outcome locks it
    showWalletToast(QStringLiteral("success"));
    leaveWalletPage(QString::fromLatin1(walletroute::Withdrawal));
    co_return true;
}

void WithdrawalController::submit()
{
    // The task's bool is not passed on to QML, which follows the result through the properties and
    // the guard.
    startWalletTask(submitWireWithdrawal(), QStringLiteral("wire withdrawal"));
}

} // namespace quorvi
