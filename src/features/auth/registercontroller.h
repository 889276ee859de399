#pragma once

#include "accountinput.h"
#include "enums.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

namespace quorvi {

class OtpSessionController;

// The registration form in the auth dialog. The register button sends a
// registration code to the identifier and opens the code page; after a
// successful check it sends the registration with the granted token,
// closes the dialog and shows a success message. It does not sign in.
// The registration page creates it (RegisterController {}).
class RegisterController : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(quorvi::AccountField *account READ account CONSTANT)
    Q_PROPERTY(bool showPassword READ showPassword NOTIFY showPasswordChanged)
    Q_PROPERTY(bool agreed READ agreed WRITE setAgreed NOTIFY agreedChanged)
    Q_PROPERTY(bool submitting READ submitting NOTIFY submittingChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY passwordChanged)
    Q_PROPERTY(QString confirmPassword READ confirmPassword WRITE setConfirmPassword NOTIFY passwordChanged)
    Q_PROPERTY(QString passwordError READ passwordError NOTIFY passwordChanged)
    Q_PROPERTY(QString confirmationError READ confirmationError NOTIFY passwordChanged)
    Q_PROPERTY(QString agreementError READ agreementError NOTIFY agreedChanged)

public:
    explicit RegisterController(QObject *parent = nullptr);
    ~RegisterController() override;

    // Start hook: takes the code session; end hook: lets go of it. Made in
    // QML, the start hook runs once the object is complete; the end hook
    // runs at the latest when the controller goes.
    void onInit();
    void onClose();
    void classBegin() override {}
    void componentComplete() override { onInit(); }

    bool showPassword() const { return m_showPassword; }
    bool agreed() const { return m_agreed; }
    void setAgreed(bool agreed);
    bool submitting() const { return m_submitting; }
    bool busy() const { return m_busy; }
    OtpSessionController *state() const { return m_state; }
    AccountField *account() { return &m_account; }

    Q_INVOKABLE void toggleShowPassword();
    // The password fields, on every change.
    QString password() const { return m_password; }
    void setPassword(const QString &password);
    QString confirmPassword() const { return m_confirmation; }
    void setConfirmPassword(const QString &confirmation);

    // Error texts of the fields as they stand ("" when fine).
    QString accountError() const { return m_account.error(); }
    QString passwordError() const;
    QString confirmationError() const;
    QString agreementError() const;

    // The agreement links of the public configuration ("" until loaded).
    Q_INVOKABLE QString userAgreementUrl() const;
    Q_INVOKABLE QString privacyPolicyUrl() const;

    // The register button, without waiting; its failure stays here.
    Q_INVOKABLE void startRegistration();
    QCoro::Task<> start();
    // The registration itself, after a successful code page.
    QCoro::Task<> completeRegistration();

Q_SIGNALS:
    void showPasswordChanged();
    void passwordChanged();
    void agreedChanged();
    void submittingChanged();
    void busyChanged();
    void validationFailed();
    // The dialog holding the page closes.
    void closeRequested();

private:
    bool formValid() const;
    void setBusy(bool busy);
    void setSubmitting(bool submitting);

    AccountField m_account;
    bool m_showPassword = false;
    bool m_agreed = false;
    bool m_submitting = false;
    bool m_busy = false;
    QString m_password;
    QString m_confirmation;
    QPointer<OtpSessionController> m_state;
};

} // namespace quorvi
