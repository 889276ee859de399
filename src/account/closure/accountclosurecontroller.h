#pragma once

#include "accountinput.h"
#include "credentialvalidators.h"
#include "enums.h"
#include "otpsessioncontroller.h"
#include "userstatuscontroller.h"
#include "sharedsingleton.h"
#include "submissionguard.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <optional>

namespace quorvi {

// The state of both account-closure flows and the closure request.
//
// An opened account goes reason -> notice -> balance and is closed from the
// balance page with the chosen reason; every other account names its e-mail
// or mobile, proves it with a one-time code (purpose deleteAccount) and is
// closed from the confirmation over the code page, with the check's token as
// the otp-token header. After a closure the user is signed out at once and
// the chat database of the closed account is deleted once it has closed.
//
// One per session (findOrCreateClosureController): it outlives its pages,
// so the balance page's Cancel keeps the reason, text and agreement for the
// next attempt, and sign-out takes it with the session. It holds its own
// code session (OtpSessionController::obtain()) until it goes.
class AccountClosureController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("one per session: ClosurePages.controller()")
    Q_PROPERTY(quorvi::AccountField *account READ account CONSTANT)
    Q_PROPERTY(quorvi::OtpSessionController *session READ session CONSTANT)
    // The session's UserStatusController (coin choice, spot wallet); a
    // QObject for QML, which does not know the type.
    Q_PROPERTY(QObject *userStatus READ userStatusObject CONSTANT)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    // The closure request's guard: locked while it is on its way and after
    // an answer that never came, until the account has been read again.
    Q_PROPERTY(quorvi::SubmissionGuard *guard READ guard CONSTANT)
    Q_PROPERTY(QStringList reasons READ reasons CONSTANT)
    Q_PROPERTY(int reasonIndex READ reasonIndex WRITE selectClosureReason NOTIFY reasonChanged)
    Q_PROPERTY(QString otherReason READ otherReason WRITE setOtherReasonText NOTIFY reasonChanged)
    Q_PROPERTY(bool reasonStepComplete READ isReasonStepComplete NOTIFY reasonChanged)
    Q_PROPERTY(bool agreed READ agreed WRITE setAgreed NOTIFY agreedChanged)
    Q_PROPERTY(QString maskedAccount READ maskedClosureAccount NOTIFY maskedAccountChanged)
    // Set when Confirm refused an account other than the signed-in one: the
    // text under the field; cleared by the next edit.
    Q_PROPERTY(QString accountRefusal READ accountRefusal NOTIFY accountRefusalChanged)

public:
    static constexpr int kOtherReasonIndex = 2;
    static constexpr int kOtherReasonMaxLength = 50;

    explicit AccountClosureController(QObject *parent = nullptr);
    ~AccountClosureController() override;

    AccountField *account() { return &m_account; }
    OtpSessionController *session() const { return m_session; }
    UserStatusController *userStatus() const { return m_userStatus; }
    QObject *userStatusObject() const { return m_userStatus; }
    bool busy() const { return m_guard.sending(); }
    SubmissionGuard *guard() { return &m_guard; }
    QStringList reasons() const { return m_reasons; }
    int reasonIndex() const { return m_reasonIndex; }
    QString otherReason() const { return m_otherReason; }
    bool agreed() const { return m_agreed; }
    QString accountRefusal() const { return m_accountRefusal; }

    void selectClosureReason(int index);
    // Keeps at most 50 characters.
    void setOtherReasonText(const QString &text);
    void setAgreed(bool agreed);
    Q_INVOKABLE void toggleAgreed() { setAgreed(!m_agreed); }

    bool isReasonStepComplete() const;
    // The reason sent by the opened flow: the typed text for the third
    // reason, else the label as it read when the controller was made.
    QString resolvedReason() const;
    // The e-mail for login type e-mail, else the mobile.
    QString closureAccount() const;
    // "*****" and the account from its sixth character on; "" for none.
    QString maskedClosureAccount() const;

    // The account page's Confirm, its field already valid: refuses an
    // account other than the signed-in one (accountRefusal, no code sent);
    // else hands the account to the code session (purpose deleteAccount,
    // skip-check cleared) and pushes the code page. True when it did.
    Q_INVOKABLE bool startClosureCodeStep();
    // The code page sets the session's follow-up action while it is open:
    // a successful check then asks for the confirmation (closureConfirmRequested).
    Q_INVOKABLE void attachCodePage();
    Q_INVOKABLE void detachCodePage();

    // The balance page's closure button and the confirmation's; a press
    // while a request runs sends nothing.
    Q_INVOKABLE void submitClosureWithReason();
    Q_INVOKABLE void submitClosureAfterCode();
    // The same, awaitable: true when the account was closed.
    QCoro::Task<bool> closeWithReason();
    QCoro::Task<bool> closeAfterCode();

Q_SIGNALS:
    void busyChanged();
    void reasonChanged();
    void agreedChanged();
    void maskedAccountChanged();
    void accountRefusalChanged();
    // A successful code check: the code page shows the confirmation.
    void closureConfirmRequested();
    // The server closed the account; the sign-out follows at once.
    void accountClosed();

private:
    // deleteUser with the reason (opened flow) or the code's token (code
    // flow). On success: sign-out at once, the chat file marked for
    // deletion, the result page pushed over the sign-in page.
    QCoro::Task<bool> closeAccount(std::optional<QString> reason, QString otpToken, QString resultPage);
    void setAccountRefusal(const QString &text);

    AccountField m_account;
    QPointer<OtpSessionController> m_session;
    QPointer<UserStatusController> m_userStatus;
    QStringList m_reasons;
    int m_reasonIndex = 0;
    QString m_otherReason;
    bool m_agreed = false;
    SubmissionGuard m_guard;
    QString m_accountRefusal;
};

// The session's closure controller; registers one (session scope) when none is.
AccountClosureController *findOrCreateClosureController();
// Removes the session's closure controller; with `only`, just when it is that one
// (a page going away never takes a later flow's controller).
void removeClosureController(AccountClosureController *only = nullptr);

// Whether the account typed on the closure's account page is the signed-in
// user's own, by its stored e-mail and mobile ("personalInfo.email",
// "personalInfo.mobile"):
//   e-mail: trimmed, in any case, equal to the stored e-mail;
//   mobile: the dial code and the number (a leading "0" dropped) equal to
//           the stored number's digits (a "0" after its dial code dropped);
//           a stored number without "+" may also equal the number alone;
//   a kind of contact the user has not stored: refused; with neither
//   stored there is nothing to compare with, and it is accepted.
bool isOwnClosureAccount(LoginType type, const QString &email, const PhoneEntry &phone,
                         const QString &storedEmail, const QString &storedMobile);

// The pages of the closure flows, pushed by address.
namespace closurepage {
inline constexpr char Notice[] = "AccountClosureNoticePage";
inline constexpr char Balance[] = "AccountClosureBalancePage";
inline constexpr char Complete[] = "AccountClosureCompletePage";
inline constexpr char Code[] = "AccountClosureCodePage";
inline constexpr char Submitted[] = "AccountClosureSubmittedPage";
} // namespace closurepage

// The closure pages' view of the module, as the QML singleton ClosurePages.
class ClosurePages : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    QUORVI_SHARED_SINGLETON(ClosurePages)
public:
    // The session's controller (made when none is).
    Q_INVOKABLE quorvi::AccountClosureController *controller() const { return findOrCreateClosureController(); }
    // A page that goes away lets go of the controller it took.
    Q_INVOKABLE void release(quorvi::AccountClosureController *controller) const
    {
        if (controller)
            removeClosureController(controller);
    }
    // Pushes a page of the flows by its name (closurepage::).
    Q_INVOKABLE int openPage(const QString &name, const QVariantMap &properties = {}) const;
    // Opens the privacy clause of the public configuration in the system's browser.
    Q_INVOKABLE void openPrivacyClause() const;

private:
    explicit ClosurePages(QObject *parent = nullptr) : QObject(parent) {}
};

} // namespace quorvi
