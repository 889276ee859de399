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
    Q_PROPERTY(quorvi::AccountField *account READ account CONSTANT)
    Q_PROPERTY(bool showPassword READ showPassword NOTIFY showPasswordChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY passwordChanged)
    Q_PROPERTY(QString passwordError READ passwordError NOTIFY passwordChanged)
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

    bool showPassword() const { return m_showPassword; }
    bool busy() const { return m_busy; }
    // The account input, shared in form with the registration and recovery.
    AccountField *account() { return &m_account; }
    QString email() const { return m_account.email(); }
    QString mobile() const { return m_account.mobile(); }
    QString footerText() const;

    Q_INVOKABLE void toggleShowPassword();
    // The password field, on every change.
    QString password() const { return m_password; }
    void setPassword(const QString &password);

    // The error texts of the form as it stands, "" for a valid field.
    QString accountError() const { return m_account.error(); }
    QString passwordError() const;

    // The login button: submit() without waiting; its failure stays here.
    Q_INVOKABLE void submitLogin();
    QCoro::Task<> submit();

Q_SIGNALS:
    void showPasswordChanged();
    void passwordChanged();
    void busyChanged();
    // A submission found an invalid field and sent nothing.
    void validationFailed();

private:
    void setBusy(bool busy);
    void finishSubmission(quint64 submission);

    AccountField m_account;
    bool m_showPassword = false;
    bool m_busy = false;
    quint64 m_submission = 0; // the newest press
    QString m_password;
    AppTimer m_busyTimer;
};

} // namespace quorvi
