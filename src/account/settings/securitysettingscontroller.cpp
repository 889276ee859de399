/*
 * Sends a password change to the server, ends the session after it, and checks the form that
 * collects the passwords. The form's validate has to pass before submitPasswordChange, because the
 * controller does not check the passwords itself. A confirmed change sets m_confirmed and emits
 * changeConfirmed; finishPasswordChange later consumes that flag, signs the user out and releases
 * m_busy. The two classes do not refer to each other, so the page has to join them.
 */
#include "securitysettingscontroller.h"

#include "appstatecontroller.h"
#include "applogger.h"
#include "apiprovider.h"
#include "backgroundtask.h"
#include "credentialvalidators.h"
#include "liveawait.h"
#include "profileapi.h"
#include "servicelocator.h"
#include "sessionservices.h"
#include "toastsink.h"
#include "translationtable.h"
#include "userstore.h"

#include <QPointer>

#include <utility>

namespace quorvi {

SecuritySettingsController::SecuritySettingsController(QObject *parent) : QObject(parent) {}

QString SecuritySettingsController::securityAccountLabel()
{
    const auto *users = locator().find<UserStore>();
    if (!users)
        return {};
    if (auto email = users->readUserValue<QString>(UserStoreKey::email))
        return *email;
    return users->readUserValue<QString>(UserStoreKey::mobile).value_or(QString());
}

void SecuritySettingsController::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    Q_EMIT busyChanged();
}

void SecuritySettingsController::submitPasswordChange(const QString &currentPassword, const QString &newPassword)
{
    startAnsweringTaskInBackground(changePasswordNow(currentPassword, newPassword), QStringLiteral("password change"));
}

// The strings are taken by value because the coroutine can outlive the caller's references once it
// is suspended; its frame keeps the copies.
QCoro::Task<bool> SecuritySettingsController::changePasswordNow(QString currentPassword, QString newPassword)
{
    if (m_busy)
        co_return false;
    setBusy(true);
    ChangePasswordRequest request;
    request.oldPassword = currentPassword;
    request.newPassword = newPassword;
    // The typed confirmation is not passed to this method, so its match with the new password has
    // to be settled by PasswordChangeForm::validate beforehand.
    request.confirmPassword = newPassword;
    QUORVI_AWAIT_ALIVE_OR(false, const auto reply, changePassword(apiProvider(), request));
    if (!reply) {
        // The HTTP layer has shown the server's message.
        qCInfo(lcUi) << "password change failed:" << reply.errorText();
        setBusy(false);
        co_return false;
    }
    if (!isConfirmed(*reply)) {
        showErrorToast(translate(QStringLiteral("common_operationFailed")), 2000);
        setBusy(false);
        co_return false;
    }
    // Busy until the dialog has closed and the session has ended.
    m_confirmed = true;
    // The flag is set before the signal because a directly connected handler may call
    // finishPasswordChange before emit returns. No member is touched afterwards, since that call
    // can end with this object destroyed.
    Q_EMIT changeConfirmed();
    co_return true;
}

void SecuritySettingsController::finishPasswordChange()
{
    // Reads and clears the flag in one step, so a second closing of the dialog, or one without a
    // confirmed change, signs nobody out.
    if (!std::exchange(m_confirmed, false))
        return;
    // The new password holds from the next sign-in on.
    QPointer<SecuritySettingsController> self(this);
    if (auto *app = locator().find<AppStateController>())
        app->setIsSignedIn(false);
    // Signing out may take the page, and this controller, with it.
    if (self)
        setBusy(false);
}

PasswordChangeForm::PasswordChangeForm(QObject *parent) : QObject(parent) {}

void PasswordChangeForm::edited(QString &field, const QString &text)
{
    if (field == text)
        return;
    field = text;
    m_showErrors = true;
    // One signal serves all three fields because their errors depend on each other: a new m_new
    // can also change confirmationError while m_confirmation stays as it is.
    Q_EMIT changed();
}

void PasswordChangeForm::setCurrentPassword(const QString &text)
{
    edited(m_current, text);
}

void PasswordChangeForm::setNewPassword(const QString &text)
{
    edited(m_new, text);
}

void PasswordChangeForm::setConfirmation(const QString &text)
{
    edited(m_confirmation, text);
}

void PasswordChangeForm::setCurrentVisible(bool visible)
{
    if (m_currentVisible == visible)
        return;
    m_currentVisible = visible;
    Q_EMIT visibilityChanged();
}

void PasswordChangeForm::setNewVisible(bool visible)
{
    if (m_newVisible == visible)
        return;
    m_newVisible = visible;
    Q_EMIT visibilityChanged();
}

QString PasswordChangeForm::currentError() const
{
    return m_showErrors ? CredentialValidators::instance()->validatePassword(m_current) : QString();
}

QString PasswordChangeForm::newError() const
{
    return m_showErrors ? CredentialValidators::instance()->validatePassword(m_new) : QString();
}

QString PasswordChangeForm::confirmationError() const
{
    return m_showErrors ? CredentialValidators::instance()->validatePasswordsEqual(m_confirmation, m_new) : QString();
}

bool PasswordChangeForm::validate()
{
    if (!m_showErrors) {
        m_showErrors = true;
        Q_EMIT changed();
    }
    // The error getters return "" while m_showErrors is false, so the flag has to be set before
    // this line; otherwise an untouched form would pass.
    return currentError().isEmpty() && newError().isEmpty() && confirmationError().isEmpty();
}

} // namespace quorvi
