#include "banksearchcontroller.h"

#include "accountevents.h"
#include "applogger.h"
#include "apiprovider.h"
#include "eventbus.h"
#include "liveawait.h"
#include "servicelocator.h"
#include "sessionservices.h"
#include "silentrequest.h"
#include "userstatuscontroller.h"
#include "userstore.h"
#include "walletapi.h"
#include "translationtable.h"
#include "walletroutes.h"

namespace quorvi {

namespace {

// The user has a bound bank card: the status, the session store and the
// account refresh that every listener follows.
void markBankBound()
{
    if (auto *status = locator().find<UserStatusController>())
        status->setHasBindBank(true);
    if (auto *users = locator().find<UserStore>())
        users->writeUserValue(UserStoreKey::hasBindBank, true);
    appEventBus().publish(AccountRefreshEvent{});
}

// After a binding of unknown outcome: reads the account's binding again; a
// binding found is marked as an accepted one. Answers whether it was read.
QCoro::Task<bool> refreshBankBindingAfterUnknown()
{
    auto *status = locator().isRegistered<UserStatusController>() ? locator().find<UserStatusController>() : nullptr;
    if (!status)
        co_return false;
    const bool boundBefore = status->hasBindBank();
    QUORVI_AWAIT_ALIVE_FOR(status, false, const auto refreshed, status->refreshBankBinding());
    if (!refreshed) {
        qCWarning(lcUi) << "bank binding refresh failed:" << refreshed.errorText();
        co_return false;
    }
    if (!boundBefore && status->hasBindBank())
        markBankBound();
    co_return true;
}

// Sends the binding and judges it; an accepted one is marked here, so that
// it counts even when the flow that sent it has gone. A refusal or a failure
// toasts its text; an unknown outcome toasts nothing (the form says it).
// Never throws.
QCoro::Task<RequestOutcome> sendBankBinding(BankBindRequest request)
{
    RequestOutcome outcome = RequestOutcome::refused;
    try {
        // Silent: the toast is chosen here, by the outcome.
        auto binding = runSilently([&] { return bindBankCard(apiProvider(), request); });
        const auto reply = co_await std::move(binding);
        outcome = reply.isSuccess() ? RequestOutcome::accepted : RequestOutcome::refused;
    } catch (const std::exception &e) {
        // The error text may carry the account: only its kind is logged.
        qCWarning(lcUi) << "bank binding failed";
        if (isOutcomeUnknown(e))
            outcome = RequestOutcome::unknown;
        else
            showWalletToast(walletFailureText(e), 3000);
    }
    if (outcome == RequestOutcome::accepted)
        markBankBound();
    else if (outcome == RequestOutcome::unknown)
        settleUnknownOutcome(QString::fromLatin1(walletmove::BankBinding), refreshBankBindingAfterUnknown);
    co_return outcome;
}

} // namespace

BankSearchController::BankSearchController(QObject *parent)
    : QObject(parent), m_guard(QString::fromLatin1(walletmove::BankBinding), refreshBankBindingAfterUnknown)
{
    connect(&m_guard, &SubmissionGuard::changed, this, &BankSearchController::bindingChanged);
    m_debounce.setSingleShot(true);
    m_debounce.setInterval(kSearchDelay);
    connect(&m_debounce, &AppTimer::timeout, this,
            [this] { startInBackground(searchBankList(m_keyword), QStringLiteral("bank search")); });
}

void BankSearchController::setKeyword(const QString &keyword)
{
    if (keyword == m_keyword)
        return;
    m_keyword = keyword;
    ++m_searchGen; // an answer for the previous keyword no longer applies
    clearPick();
    Q_EMIT keywordChanged();
    m_debounce.start();
}

void BankSearchController::setBankSearchType(int index)
{
    const auto type = bankSearchTypeFromIndex(index);
    if (!type || *type == m_searchType)
        return;
    m_searchType = *type;
    Q_EMIT searchTypeChanged();
    m_debounce.stop();
    ++m_searchGen;
    if (!m_keyword.isEmpty()) {
        m_keyword.clear();
        Q_EMIT keywordChanged();
    }
    setResults({});
    setSearching(false);
    clearPick();
}

void BankSearchController::setMyBankConfirmed(bool confirmed)
{
    confirmed = confirmed && m_selectedBank;
    if (confirmed == m_confirmed)
        return;
    m_confirmed = confirmed;
    Q_EMIT confirmedChanged();
}

void BankSearchController::clearPick()
{
    if (m_selectedBank) {
        m_selectedBank.reset();
        Q_EMIT selectedBankChanged();
    }
    setMyBankConfirmed(false);
}

QCoro::Task<> BankSearchController::searchBankList(QString keyword)
{
    const quint64 gen = ++m_searchGen;
    if (keyword.trimmed().isEmpty()) {
        setResults({});
        setSearching(false);
        co_return;
    }
    setSearching(true);
    const BankSearchQuery query{m_searchType, keyword};
    QUORVI_AWAIT_ALIVE(const auto reply, fetchBankList(apiProvider(), query));
    std::optional<QList<BankDirectoryEntry>> found;
    if (reply)
        found = reply->data.value_or(QList<BankDirectoryEntry>());
    else // the request's toast has said why; the list stays as it was
        qCWarning(lcUi) << "bank search failed:" << reply.errorText();
    if (gen != m_searchGen)
        co_return;
    setSearching(false);
    if (found)
        setResults(std::move(*found));
}

bool BankSearchController::pickBank(int index)
{
    if (index < 0 || index >= m_results.size())
        return false;
    return pickBank(m_results.at(index));
}

bool BankSearchController::pickBank(const BankDirectoryEntry &entry)
{
    if (!entry.pickable())
        return false;
    const BankDirectoryEntry bank = entry; // the entry may be a row of the list emptied below
    // No search for the picked code: the wait stops and answers still on
    // their way are dropped.
    m_debounce.stop();
    ++m_searchGen;
    setSearching(false);
    setResults({});
    if (m_keyword != *bank.code) {
        m_keyword = *bank.code;
        Q_EMIT keywordChanged();
    }
    setMyBankConfirmed(false);
    m_selectedBank = bank;
    Q_EMIT selectedBankChanged();
    return true;
}

QVariantList BankSearchController::resultsList() const
{
    QVariantList list;
    list.reserve(m_results.size());
    for (const BankDirectoryEntry &e : m_results)
        list.append(e.toVariantMap());
    return list;
}

QVariantMap BankSearchController::selectedBankMap() const
{
    return m_selectedBank ? m_selectedBank->toVariantMap() : QVariantMap();
}

void BankSearchController::setResults(QList<BankDirectoryEntry> results)
{
    if (results == m_results)
        return;
    m_results = std::move(results);
    Q_EMIT resultsChanged();
}

void BankSearchController::setSearching(bool on)
{
    if (on == m_searching)
        return;
    m_searching = on;
    Q_EMIT searchingChanged();
}

void BankSearchController::setBankAccount(const QString &text)
{
    if (text == m_account)
        return;
    m_account = text;
    Q_EMIT formChanged();
    setFormErrors(QString(), m_holderNameError, m_holderAddressError); // its message is about the old text
}

void BankSearchController::setHolderName(const QString &text)
{
    if (text == m_holderName)
        return;
    m_holderName = text;
    Q_EMIT formChanged();
    setFormErrors(m_accountError, QString(), m_holderAddressError);
}

void BankSearchController::setHolderAddress(const QString &text)
{
    if (text == m_holderAddress)
        return;
    m_holderAddress = text;
    Q_EMIT formChanged();
    setFormErrors(m_accountError, m_holderNameError, QString());
}

void BankSearchController::setFormErrors(const QString &account, const QString &name, const QString &address)
{
    if (account == m_accountError && name == m_holderNameError && address == m_holderAddressError)
        return;
    m_accountError = account;
    m_holderNameError = name;
    m_holderAddressError = address;
    Q_EMIT formErrorsChanged();
}

QCoro::Task<bool> BankSearchController::submitBankBinding()
{
    if (m_guard.locked())
        co_return false;
    setFormErrors(requiredFieldError(m_account), requiredFieldError(m_holderName), requiredFieldError(m_holderAddress));
    if (!m_accountError.isEmpty() || !m_holderNameError.isEmpty() || !m_holderAddressError.isEmpty())
        co_return false;
    if (!m_selectedBank || !m_confirmed) {
        // The search step lets no one on without a confirmed bank; a form
        // reached otherwise sends nothing.
        qCWarning(lcUi) << "bank binding: no confirmed bank to bind";
        showWalletToast(translate(QStringLiteral("common_operationFailed")), 3000);
        co_return false;
    }

    if (!m_guard.begin())
        co_return false;
    BankBindRequest request;
    request.bank = *m_selectedBank;
    request.account = m_account.trimmed();
    request.holderName = m_holderName.trimmed();
    request.holderAddress = m_holderAddress.trimmed();
    QUORVI_AWAIT_ALIVE_OR(false, const auto sent, sendBankBinding(std::move(request)));
    const RequestOutcome outcome = sent ? *sent : RequestOutcome::refused; // it never throws
    m_guard.finish(outcome);
    if (outcome != RequestOutcome::accepted)
        co_return false;
    showWalletToast(translate(QStringLiteral("SaveSuccess")));
    leaveBankBindingFlow();
    co_return true;
}

void BankSearchController::submit()
{
    startWalletTask(submitBankBinding(), QStringLiteral("bank binding"));
}

} // namespace quorvi
