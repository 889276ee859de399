#pragma once

#include "accountinput.h"
#include "authrecords.h"
#include "enums.h"
#include "otpsessioncontroller.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

namespace quorvi {


// The forgot-password page: the account of the code view (a code goes to
// it, then the reset page) or of the security-question view (its question,
// then the reset page). The forgot-password page creates it.
class ForgotPasswordController : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(quorvi::AccountField *account READ account CONSTANT)

public:
    explicit ForgotPasswordController(QObject *parent = nullptr);
    ~ForgotPasswordController() override;

    // Start hook: takes the code session; end hook: lets go of it (at the
    // latest when the controller goes). Made in QML, the start hook runs
    // once the object is complete.
    void onInit();
    void onClose();
    void classBegin() override {}
    void componentComplete() override { onInit(); }

    OtpSessionController *state() const { return m_state; }
    AccountField *account() { return &m_account; }
    const SecurityQuestionQuery &questionQuery() const { return m_questionQuery; }

    // The account's error text for a kind of account ("" when fine).
    QString accountError(int loginType) const { return m_account.error(loginTypeOfIndex(loginType)); }

    // The code view's button, for the page's kind of account: writes the
    // session, closes the page, opens the code page and, after a successful
    // check, the reset page.
    Q_INVOKABLE void startResetByCode(int loginType);
    QCoro::Task<> resetByCode(LoginType type);
    // The security-question view's button: closes the page and opens the
    // question page for the toggle's kind of account.
    Q_INVOKABLE void openSecurityQuestion();

Q_SIGNALS:
    void validationFailed();
    // The dialog or sheet holding the page closes.
    void closeRequested();

private:

    AccountField m_account;
    SecurityQuestionQuery m_questionQuery;
    QPointer<OtpSessionController> m_state;
};

// The security-question page: the account's question, the answer, and the
// check that grants the reset token. The page creates it with the account
// asked about (queryType 0 e-mail, 1 mobile, and its identifiers).
class SecurityQuestionController : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(int queryType READ queryType WRITE setQueryType NOTIFY queryChanged)
    Q_PROPERTY(QString queryEmail READ queryEmail WRITE setQueryEmail NOTIFY queryChanged)
    Q_PROPERTY(QString queryMobile READ queryMobile WRITE setQueryMobile NOTIFY queryChanged)
    Q_PROPERTY(QString question READ question NOTIFY questionChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(QString answer READ answer WRITE setAnswer NOTIFY answerChanged)
    // The answer field's error text as it stands ("" when fine).
    Q_PROPERTY(QString answerError READ answerError NOTIFY answerChanged)

public:
    explicit SecurityQuestionController(QObject *parent = nullptr);
    explicit SecurityQuestionController(SecurityQuestionQuery query, QObject *parent = nullptr);

    // Start hook: the question is fetched without waiting. Made in QML, it
    // runs once the object is complete, with the query it was given.
    void onInit();
    void classBegin() override {}
    void componentComplete() override { onInit(); }

    int queryType() const { return m_query.type == LoginType::mobile ? 1 : 0; }
    void setQueryType(int type);
    QString queryEmail() const { return m_query.email; }
    void setQueryEmail(const QString &email);
    QString queryMobile() const { return m_query.mobile; }
    void setQueryMobile(const QString &mobile);
    QString question() const { return m_question; }
    bool busy() const { return m_busy; }
    const SecurityQuestionQuery &query() const { return m_query; }
    QString answer() const { return m_answer; }
    void setAnswer(const QString &answer);
    QString answerError() const;

    // Fetches the question again (a click on it). A failed lookup leaves
    // the question as it was and shows nothing.
    Q_INVOKABLE void fetchSecurityQuestion();
    QCoro::Task<> loadQuestion();

    // The verify button: checks the answer; a granted token opens the reset
    // page, a refusal shows its message.
    Q_INVOKABLE void verify();
    QCoro::Task<> verifyAnswer(QString answer);

Q_SIGNALS:
    void queryChanged();
    void questionChanged();
    void busyChanged();
    void answerChanged();
    void validationFailed();
    void closeRequested();

private:
    void setBusy(bool busy);

    SecurityQuestionQuery m_query;
    QString m_question;
    QString m_answer;
    bool m_busy = false;
    quint64 m_questionGen = 0;
};

// The reset page for one code session: sends the new password with the
// session's token. The page creates it with its session, which it holds
// while it has it.
class ResetPasswordController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(quorvi::OtpSessionController *session READ session WRITE setSession NOTIFY sessionChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(bool showPassword READ showPassword NOTIFY showPasswordChanged)
    Q_PROPERTY(QString newPassword READ newPassword WRITE setNewPassword NOTIFY passwordChanged)
    Q_PROPERTY(QString confirmPassword READ confirmPassword WRITE setConfirmPassword NOTIFY passwordChanged)
    Q_PROPERTY(QString newPasswordError READ newPasswordError NOTIFY passwordChanged)
    Q_PROPERTY(QString confirmationError READ confirmationError NOTIFY passwordChanged)

public:
    explicit ResetPasswordController(QObject *parent = nullptr);
    explicit ResetPasswordController(OtpSessionController *session, QObject *parent = nullptr);
    ~ResetPasswordController() override;

    bool busy() const { return m_busy; }
    bool showPassword() const { return m_showPassword; }
    OtpSessionController *session() const { return m_session; }
    void setSession(OtpSessionController *session);

    Q_INVOKABLE void toggleShowPassword();
    QString newPassword() const { return m_newPassword; }
    void setNewPassword(const QString &password);
    QString confirmPassword() const { return m_confirmPassword; }
    void setConfirmPassword(const QString &password);
    QString newPasswordError() const;
    QString confirmationError() const;

    // The reset button: validates, then submitPasswordReset without waiting.
    Q_INVOKABLE void submit();
    // Sends the passwords as typed with the "otp-token" of the session; on
    // success the page closes and a success message shows.
    QCoro::Task<> submitPasswordReset();

Q_SIGNALS:
    void sessionChanged();
    void busyChanged();
    void showPasswordChanged();
    void passwordChanged();
    void validationFailed();
    void closeRequested();

private:
    void setBusy(bool busy);

    QPointer<OtpSessionController> m_session;
    bool m_busy = false;
    bool m_showPassword = false;
    QString m_newPassword;
    QString m_confirmPassword;
};

} // namespace quorvi
