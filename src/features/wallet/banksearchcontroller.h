#pragma once

#include "bankrecords.h"
#include "submissionguard.h"
#include "timing.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <optional>

namespace quorvi {

// The controller of the bank card binding flow (notice, bank search,
// holder form), kept untagged in the locator: the flow's routes register it
// lazily and every step shares the one registered; it goes with the flow.
//
// Search: 1 s after the last change of the typed keyword the directory is
// searched by the chosen type (an empty keyword sends nothing and empties
// the list). Each search is numbered; an answer that a newer keyword, a
// type change or a pick has superseded is dropped, so an older list never
// replaces a newer one. A failed search leaves the list as it was.
//
// Pick: a bank with a code becomes the picked bank; the list empties and
// the keyword shows the bank's code without a search for it. Typing again
// drops the pick and its confirmation, so the binding can only ever send the
// bank that is shown as picked, with that bank's own code.
//
// Bind: the three holder fields must hold more than blanks (a field's
// message goes as soon as the field is edited; the fields are checked again
// on Next only); one request per press (the guard, `binding`). Accepted:
// the user's bank flag is set (status and store) and an account refresh is
// published, whatever became of the flow meanwhile; while the flow is open
// "SaveSuccess" shows and it closes. Refused or failed: the request's toast
// says why and the form stays. An unknown outcome (no answer in time)
// locks the form until the account's binding has been read again (a
// binding found then is marked as an accepted one).
class BankSearchController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("registered by the bank binding routes")
    // The search.
    Q_PROPERTY(QString keyword READ keyword WRITE setKeyword NOTIFY keywordChanged)
    Q_PROPERTY(int searchType READ searchTypeIndex WRITE setBankSearchType NOTIFY searchTypeChanged)
    Q_PROPERTY(QVariantList results READ resultsList NOTIFY resultsChanged)
    Q_PROPERTY(bool searching READ searching NOTIFY searchingChanged)
    Q_PROPERTY(QVariantMap selectedBank READ selectedBankMap NOTIFY selectedBankChanged)
    Q_PROPERTY(bool hasSelectedBank READ hasSelectedBank NOTIFY selectedBankChanged)
    Q_PROPERTY(bool isMyBankConfirmed READ isMyBankConfirmed WRITE setMyBankConfirmed NOTIFY confirmedChanged)
    // The holder form.
    Q_PROPERTY(QString bankAccount READ bankAccount WRITE setBankAccount NOTIFY formChanged)
    Q_PROPERTY(QString holderName READ holderName WRITE setHolderName NOTIFY formChanged)
    Q_PROPERTY(QString holderAddress READ holderAddress WRITE setHolderAddress NOTIFY formChanged)
    Q_PROPERTY(QString bankAccountError READ bankAccountError NOTIFY formErrorsChanged)
    Q_PROPERTY(QString holderNameError READ holderNameError NOTIFY formErrorsChanged)
    Q_PROPERTY(QString holderAddressError READ holderAddressError NOTIFY formErrorsChanged)
    Q_PROPERTY(bool binding READ binding NOTIFY bindingChanged)
    Q_PROPERTY(quorvi::SubmissionGuard *guard READ guard CONSTANT)

public:
    static constexpr timing::Ms kSearchDelay{1000};

    explicit BankSearchController(QObject *parent = nullptr);

    QString keyword() const { return m_keyword; }
    // The user's typing: restarts the 1 s wait and drops a pick.
    void setKeyword(const QString &keyword);
    BankSearchType searchType() const { return m_searchType; }
    int searchTypeIndex() const { return int(m_searchType); }
    // A new type: keyword, list, pick and confirmation all start again.
    // An index other than 0, 1, 2 is ignored.
    void setBankSearchType(int index);
    const QList<BankDirectoryEntry> &results() const { return m_results; }
    bool searching() const { return m_searching; }
    const std::optional<BankDirectoryEntry> &selectedBank() const { return m_selectedBank; }
    bool hasSelectedBank() const { return m_selectedBank.has_value(); }
    bool isMyBankConfirmed() const { return m_confirmed; }
    void setMyBankConfirmed(bool confirmed);

    QString bankAccount() const { return m_account; }
    void setBankAccount(const QString &text);
    QString holderName() const { return m_holderName; }
    void setHolderName(const QString &text);
    QString holderAddress() const { return m_holderAddress; }
    void setHolderAddress(const QString &text);
    QString bankAccountError() const { return m_accountError; }
    QString holderNameError() const { return m_holderNameError; }
    QString holderAddressError() const { return m_holderAddressError; }
    bool binding() const { return m_guard.sending(); }
    SubmissionGuard *guard() { return &m_guard; }

    // Searches the directory for the keyword now (the debounce's step).
    QCoro::Task<> searchBankList(QString keyword);
    // Picks a bank of the list; false (and nothing changes) for an index
    // out of range or a bank without a code.
    Q_INVOKABLE bool pickBank(int index);
    bool pickBank(const BankDirectoryEntry &bank);

    // Validates the holder form and binds the picked bank; answers whether
    // the platform accepted it.
    QCoro::Task<bool> submitBankBinding();
    Q_INVOKABLE void submit();

Q_SIGNALS:
    void keywordChanged();
    void searchTypeChanged();
    void resultsChanged();
    void searchingChanged();
    void selectedBankChanged();
    void confirmedChanged();
    void formChanged();
    void formErrorsChanged();
    void bindingChanged();

private:
    QVariantList resultsList() const;
    QVariantMap selectedBankMap() const;
    void setResults(QList<BankDirectoryEntry> results);
    void setSearching(bool on);
    void clearPick();
    void setFormErrors(const QString &account, const QString &name, const QString &address);

    AppTimer m_debounce;
    quint64 m_searchGen = 0;
    QString m_keyword;
    BankSearchType m_searchType = BankSearchType::swiftCode;
    QList<BankDirectoryEntry> m_results;
    bool m_searching = false;
    std::optional<BankDirectoryEntry> m_selectedBank;
    bool m_confirmed = false;

    QString m_account, m_holderName, m_holderAddress;
    QString m_accountError, m_holderNameError, m_holderAddressError;
    SubmissionGuard m_guard;
};

} // namespace quorvi
