#pragma once

#include "enums.h"

#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <QCoroTask>

#include <functional>
#include <map>
#include <optional>

namespace quorvi {

class UserStatusController;

// The gate state, GetWayOpenAccountStatus (enums.h: pending, openFail,
// unopen, notBindBank, opened, def), says what the signed-in user's
// account lacks before trading and moving money are open to it. `def` never
// results from accountGateState; it is the fallback key of lookup tables.
// Its member name (enumName) is what QML sees.

// The state of the account as the controller knows it now; first match wins:
//   both the open status and the KYC open status opened -> opened with a
//     bound bank card, else notBindBank;
//   a legacy account -> opened;
//   KYC stage and account stage both unsubmitted (4) -> unopen;
//   account stage unsubmitted with code "FIRST_REVIEW" -> unopen;
//   neither stage returned (3) -> pending; otherwise openFail.
// A missing stage or status matches no number.
GetWayOpenAccountStatus accountGateState(const UserStatusController &status);

// The user-status record says this is an account of the old platform.
bool isLegacyAccount(const UserStatusController &status);
// The remark of the returned stage (the KYC stage first); "" when neither
// stage was returned or the remark is missing.
QString accountReviewRemark(const UserStatusController &status);
// The "openAccount" link of the public configuration; "" until it is loaded.
QString openAccountUrl();
// The "kycPage" and "editOpenAccount" links, likewise.
QString kycPageUrl();
QString editOpenAccountUrl();

// The value of the current state in the table, else the value of `def`,
// else nothing.
template <typename V>
std::optional<V> pickByAccountGate(const UserStatusController &status, const std::map<GetWayOpenAccountStatus, V> &table)
{
    if (auto it = table.find(accountGateState(status)); it != table.end())
        return it->second;
    if (auto it = table.find(GetWayOpenAccountStatus::def); it != table.end())
        return it->second;
    return std::nullopt;
}

// The content of one gate prompt. Texts are already translated.
struct AccountPrompt {
    QString message;
    bool errorMessage = false; // the message in the theme's error colour
    QString headline;
    QString awardText;
    QString actionLabel;
    std::function<void()> action;

    // {message, messageStyleName ("error" or ""), headline, awardText, actionLabel}
    QVariantMap toVariantMap() const;
};

// The prompt of a state that blocks the action (notBindBank, unopen,
// openFail, pending); nothing for opened and def.
std::optional<AccountPrompt> accountPromptFor(GetWayOpenAccountStatus state, UserStatusController &status);

// Runs the guarded action when the account is opened; otherwise shows the
// prompt of its state.
void runAccountGate(UserStatusController &status, const std::function<void()> &action);

// Shows the prompt as a modal dialog that a tap outside does not close; it
// closes through its close button or through its action (which closes it
// first, then runs).
void showAccountPrompt(const AccountPrompt &prompt);

// Opens a platform web page in the in-app web page with the signed-in
// session's cookies, on the navigator's page stack, and finishes when the
// page has left the stack (its close button, a back, a sign-out). Without a
// page stack it logs and finishes at once.
QCoro::Task<> openPlatformWebPage(QString url);

// What the prompts and the account desk behind the gate show that other
// areas own, each registered by its area's entry point: the bank-card
// binding page and the account desk in its trading form, which the prompts
// open, and the wallet accounts view (a QML component made without
// properties), which the desk's wallet form shows below its account card.
// Until an area registers its part, a prompt's button only closes the
// prompt and the wallet form shows the account card alone.
struct AccountGatePages {
    std::function<void()> openBankCardBinding;
    std::function<void()> openTradingAccountDesk;
    QUrl walletAccountsView;
};
AccountGatePages &accountGatePages();

// Test doubles in place of the dialog and the web page (empty: the real ones).
using AccountPromptPresenter = std::function<void(const AccountPrompt &)>;
void setAccountPromptPresenter(AccountPromptPresenter presenter);
using PlatformWebPageOpener = std::function<QCoro::Task<>(const QString &url)>;
void setPlatformWebPageOpener(PlatformWebPageOpener opener);

// Runs a prompt's action when its dialog reports it (internal).
class ActionRelay : public QObject {
    Q_OBJECT
public:
    ActionRelay(QObject *parent, std::function<void()> action);
public Q_SLOTS:
    void run();

private:
    std::function<void()> m_action;
};


} // namespace quorvi
