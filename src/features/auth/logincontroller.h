#pragma once

#include "accountinput.h"
#include "enums.h"
#include "timing.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

namespace quorvi {

// The controller of "/login": the sign-in form and the password grant.
// A fresh one for every visit of the route (the route binds it lazily).
//
// submit: validates, sets busy, asks the auth server for a token and
// stores it, fetches the login info, stores it, sets the user id and the
// signed-in switch, copies the statuses of the login info into the
// UserStatusController, waits for the public configuration and replaces
// the page stack with "/home". busy is reset on every path; a failure has
// been shown once by the HTTP layer and the form stays as typed.
class LoginController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("bound to the /login route")
    Q_PROPERTY(int loginType READ loginTypeIndex NOTIFY loginTypeChanged)
    Q_PROPERTY(QVariantList loginTypeFlags READ loginTypeFlags NOTIFY loginTypeChanged)
    Q_PROPERTY(bool showPassword READ showPassword NOTIFY showPasswordChanged)
    Q_PROPERTY(QString countryCode READ countryCode WRITE setCountryCode NOTIFY countryCodeChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    // "© <year> Quorvi  |  v63": the current year and the page's fixed build number.
    Q_PROPERTY(QString footerText READ footerText CONSTANT)

public:
    // The busy flag is cleared this long after a submission started, even
    // while the submission still runs.
    static constexpr timing::Ms kBusyTimeout{15000};
    static constexpr const char *kRoute = "/login";
    static constexpr const char *kHomeRoute = "/home";
    // The build number the login page shows (not the app version).
    static constexpr int kBuildNumber = 63;

    explicit LoginController(timing::Ms busyTimeout = kBusyTimeout, QObject *parent = nullptr);

    LoginType loginType() const { return m_account.loginType; }
    QVariantList loginTypeFlags() const { return m_account.flags(); }
    bool showPassword() const { return m_showPassword; }
    QString countryCode() const { return m_account.countryCode; }
    void setCountryCode(const QString &isoCode);
    bool busy() const { return m_busy; }
    QString email() const { return m_account.email; }
    QString mobile() const { return m_account.mobile; }
    QString footerText() const;

    // The toggle: 0 e-mail, 1 mobile.
    Q_INVOKABLE void selectLoginType(int index);
    Q_INVOKABLE void toggleShowPassword();
    // Field callbacks, on every change.
    Q_INVOKABLE void setEmail(const QString &email);
    // The phone field's value; stores "+", dial code and digits.
    Q_INVOKABLE void setPhone(const QVariant &phone);
    Q_INVOKABLE void setPassword(const QString &password);

    // The error texts of the form as it stands, "" for a valid field.
    Q_INVOKABLE QString accountError() const;
    Q_INVOKABLE QString passwordError() const;

    // The login button: submit() without waiting; its failure stays here.
    Q_INVOKABLE void submitLogin();
    QCoro::Task<> submit();

Q_SIGNALS:
    void loginTypeChanged();
    void showPasswordChanged();
    void countryCodeChanged();
    void busyChanged();
    // A submission found an invalid field and sent nothing.
    void validationFailed();

private:
    void setBusy(bool busy);
    void finishSubmission(quint64 submission);
    int loginTypeIndex() const { return int(m_account.loginType); }

    AccountInput m_account;
    bool m_showPassword = false;
    bool m_busy = false;
    quint64 m_submission = 0; // the newest press
    QString m_password;
    AppTimer m_busyTimer;
};

} // namespace quorvi
