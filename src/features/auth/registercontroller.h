#pragma once

#include "accountinput.h"
#include "enums.h"

#include <QObject>
#include <QPointer>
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
class RegisterController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the registration page")
    Q_PROPERTY(int loginType READ loginTypeIndex NOTIFY loginTypeChanged)
    Q_PROPERTY(QVariantList loginTypeFlags READ loginTypeFlags NOTIFY loginTypeChanged)
    Q_PROPERTY(QString countryCode READ countryCode WRITE setCountryCode NOTIFY countryCodeChanged)
    Q_PROPERTY(bool showPassword READ showPassword NOTIFY showPasswordChanged)
    Q_PROPERTY(bool agreed READ agreed WRITE setAgreed NOTIFY agreedChanged)
    Q_PROPERTY(bool submitting READ submitting NOTIFY submittingChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

public:
    explicit RegisterController(QObject *parent = nullptr);
    ~RegisterController() override;

    // Start hook: takes the code session; end hook: lets go of it.
    void onInit();
    void onClose();

    LoginType loginType() const { return m_account.loginType; }
    QVariantList loginTypeFlags() const { return m_account.flags(); }
    QString countryCode() const { return m_account.countryCode; }
    void setCountryCode(const QString &isoCode);
    bool showPassword() const { return m_showPassword; }
    bool agreed() const { return m_agreed; }
    void setAgreed(bool agreed);
    bool submitting() const { return m_submitting; }
    bool busy() const { return m_busy; }
    OtpSessionController *state() const { return m_state; }

    Q_INVOKABLE void selectLoginType(int index);
    Q_INVOKABLE void toggleShowPassword();
    // The form's fields, on every change.
    Q_INVOKABLE void setEmail(const QString &email);
    Q_INVOKABLE void setPhone(const QVariant &phone);
    Q_INVOKABLE void setPassword(const QString &password);
    Q_INVOKABLE void setConfirmPassword(const QString &confirmation);

    // Error texts of the fields as they stand ("" when fine).
    Q_INVOKABLE QString accountError() const;
    Q_INVOKABLE QString passwordError() const;
    Q_INVOKABLE QString confirmationError() const;
    Q_INVOKABLE QString agreementError() const;

    // The agreement links of the public configuration ("" until loaded).
    Q_INVOKABLE QString userAgreementUrl() const;
    Q_INVOKABLE QString privacyPolicyUrl() const;

    // The register button, without waiting; its failure stays here.
    Q_INVOKABLE void startRegistration();
    QCoro::Task<> start();
    // The registration itself, after a successful code page.
    QCoro::Task<> completeRegistration();

Q_SIGNALS:
    void loginTypeChanged();
    void countryCodeChanged();
    void showPasswordChanged();
    void agreedChanged();
    void submittingChanged();
    void busyChanged();
    void validationFailed();
    // The dialog holding the page closes.
    void closeRequested();

private:
    int loginTypeIndex() const { return int(m_account.loginType); }
    bool formValid() const;
    void setBusy(bool busy);
    void setSubmitting(bool submitting);

    AccountInput m_account;
    bool m_showPassword = false;
    bool m_agreed = false;
    bool m_submitting = false;
    bool m_busy = false;
    QString m_password;
    QString m_confirmation;
    QPointer<OtpSessionController> m_state;
};

} // namespace quorvi
