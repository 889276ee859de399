/*
 * Takes a new user from the filled form to a registered account. start saves the form in an
 * OtpSessionController, has the code sent and waits for the code page; completeRegistration then
 * builds its request from that session and the granted token. m_busy covers the sending and the
 * code page, m_submitting the final request. onInit has to come first, since without a session
 * neither coroutine sends anything.
 */
#include "registercontroller.h"

#include "apiprovider.h"
#include "authapi.h"
#include "authflowhost.h"
#include "credentialvalidators.h"
#include "liveawait.h"
#include "otpsessioncontroller.h"
#include "publicconfig.h"
#include "publicconfigcontroller.h"
#include "servicelocator.h"
#include "sessionservices.h"
#include "translationtable.h"

namespace quorvi {

RegisterController::RegisterController(QObject *parent) : QObject(parent) {}

RegisterController::~RegisterController()
{
    onClose();
}

void RegisterController::onInit()
{
    if (!m_state)
        m_state = OtpSessionController::obtain();
}

void RegisterController::onClose()
{
    if (m_state)
        m_state->release();
    m_state.clear();
}

void RegisterController::setAgreed(bool agreed)
{
    if (m_agreed == agreed)
        return;
    m_agreed = agreed;
    Q_EMIT agreedChanged();
}

void RegisterController::toggleShowPassword()
{
    m_showPassword = !m_showPassword;
    Q_EMIT showPasswordChanged();
}

void RegisterController::setPassword(const QString &password)
{
    if (m_password == password)
        return;
    m_password = password;
    Q_EMIT passwordChanged();
}

void RegisterController::setConfirmPassword(const QString &confirmation)
{
    if (m_confirmation == confirmation)
        return;
    m_confirmation = confirmation;
    Q_EMIT passwordChanged();
}

QString RegisterController::passwordError() const
{
    return CredentialValidators::instance()->validatePassword(m_password);
}

QString RegisterController::confirmationError() const
{
    return CredentialValidators::instance()->validatePasswordsEqual(m_confirmation, m_password);
}

QString RegisterController::agreementError() const
{
    return CredentialValidators::instance()->validateAccepted(m_agreed);
}

bool RegisterController::formValid() const
{
    return accountError().isEmpty() && passwordError().isEmpty() && confirmationError().isEmpty()
        && agreementError().isEmpty();
}

namespace {
// The pointer to member lets one lookup serve both links. A missing controller, a missing
// configuration or an unset field gives an empty string.
QString webLink(std::optional<QString> WebConfig::*field)
{
    auto *config = locator().find<PublicConfigController>();
    if (!config || !config->webConfig())
        return {};
    return ((*config->webConfig()).*field).value_or(QString());
}
} // namespace

QString RegisterController::userAgreementUrl() const
{
    return webLink(&WebConfig::clauseService);
}

QString RegisterController::privacyPolicyUrl() const
{
    return webLink(&WebConfig::clausePrivacy);
}

void RegisterController::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    Q_EMIT busyChanged();
}

void RegisterController::setSubmitting(bool submitting)
{
    if (m_submitting == submitting)
        return;
    m_submitting = submitting;
    Q_EMIT submittingChanged();
}

void RegisterController::startRegistration()
{
    startInBackground(start(), QStringLiteral("registration"));
}

QCoro::Task<> RegisterController::start()
{
    if (!formValid()) {
        Q_EMIT validationFailed();
        co_return;
    }
    if (m_busy || !m_state)
        co_return;
    QPointer<OtpSessionController> session = m_state;
    // Saving the form: only the identifier of the current mode is written.
    if (m_account.loginType() == LoginType::mobile)
        session->setMobile(m_account.mobile());
    else
        session->setEmail(m_account.email());
    // The confirmation has just passed its comparison with m_password in formValid, so this one
    // value later fills both password fields of the request.
    session->setPassword(m_confirmation);
    session->setLoginType(m_account.loginType());
    // sendOtp reads the purpose, login type and identifier from the session, so they have to be
    // set before it is called.
    session->setPurpose(OtpPurpose::registration);

    setBusy(true);
    // sendOtpWithCountdown would return without sending while the wait of an earlier attempt runs,
    // for example after the user went back to correct the address. sendOtp sends regardless.
    QUORVI_AWAIT_ALIVE(const auto sent, session->sendOtp());
    if (!sent) {
        setBusy(false);
        sent.rethrow();
    }
    // This request starts the resend wait, so the code page does not
    // send a second code and its countdown refers to this one.
    if (session) {
        // startOtpCountdown does nothing while m_sending is true, so without this reset a wait
        // already down to 25 would go on from 25 instead of 60.
        session->resetOtpCountdown();
        session->startOtpCountdown();
    }
    QUORVI_AWAIT_ALIVE(const auto verified, AuthFlowHost::instance()->showOtpPage(session));
    // Cleared before the rethrow, so that a failure of the code page does not leave the form busy.
    setBusy(false);
    verified.rethrow();
    if (*verified) {
        QUORVI_AWAIT_ALIVE(const auto completed, completeRegistration());
        completed.rethrow();
    }
}

QCoro::Task<> RegisterController::completeRegistration()
{
    if (m_submitting || !m_state)
        co_return;
    setSubmitting(true);
    // Uses what start saved, so edits made to the form while the code page was open do not change
    // what is registered.
    const OtpSessionController *session = m_state;
    RegisterRequest request;
    request.email = session->email();
    request.mobile = session->mobile();
    request.type = session->accountType();
    request.password = session->password();
    request.confirmPassword = session->password();
    QUORVI_AWAIT_ALIVE(const auto registered, registerSubmit(apiProvider(), request, session->otpToken()));
    try {
        registered.rethrow();
    } catch (const std::exception &e) {
        showUnreadableReplyToast(e);
        // Without this, a second try after a failed request would end at the m_submitting test.
        // The exception then travels through start to the background runner.
        setSubmitting(false);
        throw;
    }
    Q_EMIT closeRequested();
    AuthFlowHost::instance()->showSuccess(translate(QStringLiteral("successTip_register")));
    setSubmitting(false);
}

} // namespace quorvi
