#include "securitysettingscontroller.h"

#include "appstatecontroller.h"
#include "applogger.h"
#include "apiprovider.h"
#include "credentialvalidators.h"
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
    const auto background = [](QCoro::Task<bool> task) -> QCoro::Task<> { co_await std::move(task); };
    startInBackground(background(changePasswordNow(currentPassword, newPassword)), QStringLiteral("password change"));
}

QCoro::Task<bool> SecuritySettingsController::changePasswordNow(QString currentPassword, QString newPassword)
{
    if (m_busy)
        co_return false;
    QPointer<SecuritySettingsController> self(this);
    setBusy(true);
    ChangePasswordRequest request;
    request.oldPassword = currentPassword;
    request.newPassword = newPassword;
    request.confirmPassword = newPassword;
    ApiResponse<bool> reply;
    try {
        auto sending = changePassword(apiProvider(), request);
        reply = co_await std::move(sending);
    } catch (const std::exception &e) {
        // The HTTP layer has shown the server's message.
        qCInfo(lcUi) << "password change failed:" << e.what();
        if (self)
            self->setBusy(false);
        co_return false;
    }
    if (!self)
        co_return false;
    if (!isConfirmed(reply)) {
        showErrorToast(translate(QStringLiteral("common_operationFailed")), 2000);
        self->setBusy(false);
        co_return false;
    }
    // Busy until the dialog has closed and the session has ended.
    self->m_confirmed = true;
    Q_EMIT self->changeConfirmed();
    co_return true;
}

void SecuritySettingsController::finishPasswordChange()
{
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
    return currentError().isEmpty() && newError().isEmpty() && confirmationError().isEmpty();
}

} // namespace quorvi
