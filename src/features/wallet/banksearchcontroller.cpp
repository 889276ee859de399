#include "banksearchcontroller.h"

#include "accountevents.h"
#include "applogger.h"
#include "apiprovider.h"
#include "eventbus.h"
#include "liveawait.h"
#include "servicelocator.h"
#include "sessionservices.h"
#include "userstatuscontroller.h"
#include "userstore.h"
#include "walletapi.h"
#include "translationtable.h"
#include "walletroutes.h"

namespace quorvi {

BankSearchController::BankSearchController(QObject *parent) : QObject(parent)
{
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
}

void BankSearchController::setHolderName(const QString &text)
{
    if (text == m_holderName)
        return;
    m_holderName = text;
    Q_EMIT formChanged();
}

void BankSearchController::setHolderAddress(const QString &text)
{
    if (text == m_holderAddress)
        return;
    m_holderAddress = text;
    Q_EMIT formChanged();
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

void BankSearchController::setBinding(bool on)
{
    if (on == m_binding)
        return;
    m_binding = on;
    Q_EMIT bindingChanged();
}

QCoro::Task<bool> BankSearchController::submitBankBinding()
{
    if (m_binding)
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

    setBinding(true);
    BankBindRequest request;
    request.bank = *m_selectedBank;
    request.account = m_account.trimmed();
    request.holderName = m_holderName.trimmed();
    request.holderAddress = m_holderAddress.trimmed();
    QUORVI_AWAIT_ALIVE_OR(false, const auto reply, bindBankCard(apiProvider(), request));
    // A failure's toast has shown the refusal or the failure. The error
    // text may not carry the account: only its kind is logged.
    if (!reply)
        qCWarning(lcUi) << "bank binding failed";
    const bool accepted = reply && reply->isSuccess();
    setBinding(false);
    if (!accepted)
        co_return false;

    if (auto *status = locator().find<UserStatusController>())
        status->setHasBindBank(true);
    if (auto *users = locator().find<UserStore>())
        users->writeUserValue(UserStoreKey::hasBindBank, true);
    appEventBus().publish(AccountRefreshEvent{});
    showWalletToast(translate(QStringLiteral("SaveSuccess")));
    leaveBankBindingFlow();
    co_return true;
}

void BankSearchController::submit()
{
    startWalletTask(submitBankBinding(), QStringLiteral("bank binding"));
}

} // namespace quorvi
