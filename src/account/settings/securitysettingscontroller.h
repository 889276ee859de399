#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

namespace quorvi {

// The password change of the security settings. A change sends the
// current and the new password (the new one twice) to change-password;
// while it runs, and until the success dialog has closed, busy is true and
// the form takes no second press. The server's confirmation (data true)
// asks the page for the success dialog (changeConfirmed); its closing
// signs the user out (finishPasswordChange). A refusal has been toasted by
// the HTTP layer; data false shows "common_operationFailed". Either leaves
// the form open as typed.
//
// The security page makes it (QML) and hands it to the password page.
class SecuritySettingsController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(QString accountLabel READ accountLabel CONSTANT)

public:
    explicit SecuritySettingsController(QObject *parent = nullptr);

    bool busy() const { return m_busy; }
    QString accountLabel() const { return securityAccountLabel(); }

    // The submit of a valid form; nothing while busy.
    Q_INVOKABLE void submitPasswordChange(const QString &currentPassword, const QString &newPassword);
    // True when the server confirmed the change (the dialog follows).
    QCoro::Task<bool> changePasswordNow(QString currentPassword, QString newPassword);
    // The success dialog has closed, however: the user signs out.
    Q_INVOKABLE void finishPasswordChange();

    // The account the change applies to: the stored e-mail (also when it is
    // stored empty), else the stored mobile, else "".
    static QString securityAccountLabel();

Q_SIGNALS:
    void busyChanged();
    void changeConfirmed();

private:
    void setBusy(bool busy);

    bool m_busy = false;
    bool m_confirmed = false;
};

// The fields of the password change form and their checks. Every change of
// a field shows the checks of all three from then on, as does validate():
//   current, new: the password rule (8 to 16 letters and digits with a
//     lower-case and an upper-case letter and a digit, blanks around aside)
//   confirmation: more than blanks and exactly the new password.
// The passwords are handed on as typed.
class PasswordChangeForm : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString currentPassword READ currentPassword WRITE setCurrentPassword NOTIFY changed)
    Q_PROPERTY(QString newPassword READ newPassword WRITE setNewPassword NOTIFY changed)
    Q_PROPERTY(QString confirmation READ confirmation WRITE setConfirmation NOTIFY changed)
    Q_PROPERTY(bool currentVisible READ currentVisible WRITE setCurrentVisible NOTIFY visibilityChanged)
    Q_PROPERTY(bool newVisible READ newVisible WRITE setNewVisible NOTIFY visibilityChanged)
    Q_PROPERTY(bool showErrors READ showErrors NOTIFY changed)
    Q_PROPERTY(QString currentError READ currentError NOTIFY changed)
    Q_PROPERTY(QString newError READ newError NOTIFY changed)
    Q_PROPERTY(QString confirmationError READ confirmationError NOTIFY changed)

public:
    explicit PasswordChangeForm(QObject *parent = nullptr);

    QString currentPassword() const { return m_current; }
    void setCurrentPassword(const QString &text);
    QString newPassword() const { return m_new; }
    void setNewPassword(const QString &text);
    QString confirmation() const { return m_confirmation; }
    void setConfirmation(const QString &text);
    bool currentVisible() const { return m_currentVisible; }
    void setCurrentVisible(bool visible);
    bool newVisible() const { return m_newVisible; }
    void setNewVisible(bool visible);
    bool showErrors() const { return m_showErrors; }

    // The checks' texts ("" when a field passes), shown once showErrors.
    QString currentError() const;
    QString newError() const;
    QString confirmationError() const;
    // Shows the checks and answers whether all three pass.
    Q_INVOKABLE bool validate();

Q_SIGNALS:
    void changed();
    void visibilityChanged();

private:
    void edited(QString &field, const QString &text);

    QString m_current;
    QString m_new;
    QString m_confirmation;
    bool m_currentVisible = false;
    bool m_newVisible = false;
    bool m_showErrors = false;
};

} // namespace quorvi
