#include "logincontroller.h"

#include "apiprovider.h"
#include "appnavigator.h"
#include "applogger.h"
#include "appstatecontroller.h"
#include "authapi.h"
#include "credentialvalidators.h"
#include "liveawait.h"
#include "publicconfigcontroller.h"
#include "servicelocator.h"
#include "sessionrecords.h"
#include "sessionservices.h"
#include "userstatuscontroller.h"
#include "userstore.h"

namespace quorvi {

namespace {

// A status code of the login info that matches no member counts as not
// opened; the user-status refresh that sign-in starts brings the real state.
template <typename E>
E statusOrDefault(std::optional<int> code, std::optional<E> (*fromCode)(int), const char *what)
{
    if (auto e = fromCode(code.value_or(0)))
        return *e;
    qCWarning(lcAuth) << "login info: unknown" << what << "code" << *code << "taken as not opened";
    return *fromCode(0);
}

// Copies the statuses of the login info into the user status.
void applyStatuses(const LoginUserInfo &user)
{
    auto *status = locator().find<UserStatusController>();
    if (!status) {
        qCWarning(lcAuth) << "sign-in: no user status to fill";
        return;
    }
    status->setKycStatus(statusOrDefault(user.kycStatus, openStatusFromCode, "kycStatus"));
    status->setOpenStatus(statusOrDefault(user.openStatus, openStatusFromCode, "openStatus"));
    status->setOpenPilotStatus(statusOrDefault(user.openPilotStatus, pilotOpenStatusFromCode, "openPilotStatus"));
    status->setHasBindBank(user.hasBindBank.value_or(false));
}

} // namespace

LoginController::LoginController(timing::Ms busyTimeout, QObject *parent) : QObject(parent)
{
    m_busyTimer.setSingleShot(true);
    m_busyTimer.setInterval(busyTimeout);
    // The cap: a sign-in that hangs (timeouts, retries) leaves the button
    // usable again. A press after it starts a new sign-in, which supersedes
    // the hung one (see submit).
    connect(&m_busyTimer, &AppTimer::timeout, this, [this] { setBusy(false); });
}

QString LoginController::footerText() const
{
    return QStringLiteral("\u00A9 %1 Quorvi  |  v%2").arg(timing::now().date().year()).arg(kBuildNumber);
}

void LoginController::toggleShowPassword()
{
    m_showPassword = !m_showPassword;
    Q_EMIT showPasswordChanged();
}

void LoginController::setPassword(const QString &password)
{
    if (m_password == password)
        return;
    m_password = password;
    Q_EMIT passwordChanged();
}

QString LoginController::passwordError() const
{
    return CredentialValidators::instance()->validatePassword(m_password);
}

void LoginController::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    Q_EMIT busyChanged();
}

void LoginController::finishSubmission(quint64 submission)
{
    if (submission != m_submission)
        return; // a superseded sign-in: the flag belongs to the newer one
    m_busyTimer.stop();
    setBusy(false);
}

void LoginController::submitLogin()
{
    startInBackground(submit(), QStringLiteral("sign-in"));
}

QCoro::Task<> LoginController::submit()
{
    if (!accountError().isEmpty() || !passwordError().isEmpty()) {
        Q_EMIT validationFailed();
        co_return;
    }
    if (m_busy)
        co_return;
    setBusy(true);
    const quint64 submission = ++m_submission;
    m_busyTimer.start();
    // Each step after an answer checks that no newer press has come since:
    // a superseded sign-in's late answer is dropped.
    const auto superseded = [this, submission] { return submission != m_submission; };

    PasswordLoginForm form;
    form.username = m_account.account();
    form.password = m_password;
    form.type = accountTypeCode(m_account.loginType());

    try {
        // A failure of an awaited step is thrown again here, for the catch
        // below; the controller is known to live by then.
        QUORVI_AWAIT_ALIVE(const auto token, requestPasswordToken(apiProvider(), form));
        token.rethrow();
        if (superseded())
            co_return;
        if (!token->data)
            throw unreadableReplyError();
        UserStore *users = locator().find<UserStore>();
        if (!users)
            throw std::logic_error("sign-in: no session store");
        users->saveToken(*token->data);

        QUORVI_AWAIT_ALIVE(const auto info, fetchLoginInfo(apiProvider()));
        info.rethrow();
        if (superseded())
            co_return;
        if (!info->data)
            throw unreadableReplyError();
        if (!info->data->userInfo || !info->data->userInfo->id || info->data->userInfo->id->isEmpty()) {
            // Nothing to sign in with; the user stays on this page.
            qCWarning(lcAuth) << "sign-in: the login info names no user";
            finishSubmission(submission);
            co_return;
        }
        const LoginUserInfo user = *info->data->userInfo;
        users->saveLoginInfo(*info->data);
        auto *app = locator().find<AppStateController>();
        if (!app)
            throw std::logic_error("sign-in: no app state");
        app->setUserId(*user.id);
        app->setIsSignedIn(true);
        applyStatuses(user);

        if (auto *config = locator().find<PublicConfigController>()) {
            QUORVI_AWAIT_ALIVE(const auto loaded, config->loadPublicConfig());
            loaded.rethrow();
        }
        if (superseded())
            co_return;
        finishSubmission(submission);
        AppNavigator::instance()->replaceAll(QString::fromLatin1(kHomeRoute));
    } catch (const std::exception &e) {
        if (superseded())
            co_return; // a newer press replaced this sign-in: its failure is old news
        showUnreadableReplyToast(e);
        finishSubmission(submission);
        throw;
    }
}

} // namespace quorvi
