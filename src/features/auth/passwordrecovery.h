#pragma once

#include "accountinput.h"
#include "authrecords.h"
#include "enums.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

namespace quorvi {

class OtpSessionController;

// The forgot-password page: the account of the code view (a code goes to
// it, then the reset page) or of the security-question view (its question,
// then the reset page).
class ForgotPasswordController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the forgot-password page")
    Q_PROPERTY(QString countryCode READ countryCode WRITE setCountryCode NOTIFY countryCodeChanged)
    Q_PROPERTY(int loginType READ loginTypeIndex NOTIFY loginTypeChanged)
    Q_PROPERTY(QVariantList loginTypeFlags READ loginTypeFlags NOTIFY loginTypeChanged)

public:
    explicit ForgotPasswordController(QObject *parent = nullptr);
    ~ForgotPasswordController() override;

    void onInit();
    void onClose();

    QString countryCode() const { return m_account.countryCode; }
    void setCountryCode(const QString &isoCode);
    // The kind of account of the security-question view (its toggle).
    LoginType loginType() const { return m_account.loginType; }
    QVariantList loginTypeFlags() const { return m_account.flags(); }
    OtpSessionController *state() const { return m_state; }
    const SecurityQuestionQuery &questionQuery() const { return m_questionQuery; }

    Q_INVOKABLE void selectLoginType(int index);
    // The account field, on every change.
    Q_INVOKABLE void setEmail(const QString &email);
    Q_INVOKABLE void setPhone(const QVariant &phone);
    // Its error text for a kind of account ("" when fine). A mobile number
    // needs digits; its length for the country is the field's own check.
    Q_INVOKABLE QString accountError(int loginType) const;

    // The code view's button, for the page's kind of account: writes the
    // session, closes the page, opens the code page and, after a successful
    // check, the reset page.
    Q_INVOKABLE void startResetByCode(int loginType);
    QCoro::Task<> resetByCode(LoginType type);
    // The security-question view's button: closes the page and opens the
    // question page for the toggle's kind of account.
    Q_INVOKABLE void openSecurityQuestion();

Q_SIGNALS:
    void countryCodeChanged();
    void loginTypeChanged();
    void validationFailed();
    // The dialog or sheet holding the page closes.
    void closeRequested();

private:
    int loginTypeIndex() const { return int(m_account.loginType); }

    AccountInput m_account;
    SecurityQuestionQuery m_questionQuery;
    QPointer<OtpSessionController> m_state;
};

// The security-question page: the account's question, the answer, and the
// check that grants the reset token.
class SecurityQuestionController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the security-question page")
    Q_PROPERTY(QString question READ question NOTIFY questionChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

public:
    explicit SecurityQuestionController(SecurityQuestionQuery query, QObject *parent = nullptr);

    // Start hook: the question is fetched without waiting.
    void onInit();

    QString question() const { return m_question; }
    bool busy() const { return m_busy; }
    const SecurityQuestionQuery &query() const { return m_query; }

    // Fetches the question again (a click on it). A failed lookup leaves
    // the question as it was and shows nothing.
    Q_INVOKABLE void fetchSecurityQuestion();
    QCoro::Task<> loadQuestion();

    Q_INVOKABLE QString answerError(const QString &answer) const;
    // The verify button: checks the answer; a granted token opens the reset
    // page, a refusal shows its message.
    Q_INVOKABLE void verify(const QString &answer);
    QCoro::Task<> verifyAnswer(QString answer);

Q_SIGNALS:
    void questionChanged();
    void busyChanged();
    void validationFailed();
    void closeRequested();

private:
    void setBusy(bool busy);

    SecurityQuestionQuery m_query;
    QString m_question;
    bool m_busy = false;
    quint64 m_questionGen = 0;
};

// The reset page for one code session: sends the new password with the
// session's token.
class ResetPasswordController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the reset page")
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(bool showPassword READ showPassword NOTIFY showPasswordChanged)

public:
    explicit ResetPasswordController(OtpSessionController *session, QObject *parent = nullptr);
    ~ResetPasswordController() override;

    bool busy() const { return m_busy; }
    bool showPassword() const { return m_showPassword; }
    OtpSessionController *session() const { return m_session; }

    Q_INVOKABLE void toggleShowPassword();
    Q_INVOKABLE void setNewPassword(const QString &password);
    Q_INVOKABLE void setConfirmPassword(const QString &password);
    Q_INVOKABLE QString newPasswordError() const;
    Q_INVOKABLE QString confirmationError() const;

    // The reset button: validates, then submitPasswordReset without waiting.
    Q_INVOKABLE void submit();
    // Sends the passwords as typed with the "otp-token" of the session; on
    // success the page closes and a success message shows.
    QCoro::Task<> submitPasswordReset();

Q_SIGNALS:
    void busyChanged();
    void showPasswordChanged();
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
