/*
 * Keeps the state of one code flow: the account, the resend wait, the granted token and the number
 * of holders. sendOtpWithCountdown starts the one-second timer and then the request; tick counts
 * down until resetOtpCountdown restores the idle state. m_sending therefore marks the whole wait,
 * not just the request. checkOtp stores the token that the owner of the flow reads afterwards.
 */
#include "otpsessioncontroller.h"

#include "applogger.h"
#include "authapi.h"
#include "liveawait.h"

namespace quorvi {

OtpSessionController::OtpSessionController(QObject *parent) : QObject(parent)
{
    m_timer.setSingleShot(false);
    m_timer.setInterval(timing::Ms(1000));
    connect(&m_timer, &AppTimer::timeout, this, &OtpSessionController::tick);
}

OtpSessionController::~OtpSessionController()
{
    m_timer.stop();
}

OtpSessionController *OtpSessionController::obtain()
{
    // Always a fresh one: a flow never inherits another flow's countdown or token.
    auto *session = new OtpSessionController;
    session->hold();
    return session;
}

void OtpSessionController::hold()
{
    ++m_holds;
}

void OtpSessionController::release()
{
    // Going from 2 holds to 1 returns here. Going from 1 to 0, or a call without any hold, falls
    // through to deleteLater, which leaves the object in place until control is back in the event
    // loop.
    if (m_holds > 0 && --m_holds > 0)
        return;
    deleteLater();
}

void OtpSessionController::setPurpose(OtpPurpose purpose)
{
    if (m_purpose == purpose)
        return;
    m_purpose = purpose;
    Q_EMIT purposeChanged();
}

void OtpSessionController::setLoginType(LoginType type)
{
    if (m_loginType == type)
        return;
    m_loginType = type;
    Q_EMIT accountChanged();
}

void OtpSessionController::setEmail(const QString &email)
{
    if (m_email == email)
        return;
    m_email = email;
    Q_EMIT accountChanged();
}

void OtpSessionController::setMobile(const QString &mobile)
{
    if (m_mobile == mobile)
        return;
    m_mobile = mobile;
    Q_EMIT accountChanged();
}

QString OtpSessionController::account() const
{
    return m_loginType == LoginType::email ? m_email : m_mobile;
}

QCoro::Task<> OtpSessionController::sendOtpWithCountdown()
{
    if (m_sending)
        co_return;
    // Comes before the request, so that m_sending already turns away a second call while the reply
    // is pending.
    startOtpCountdown();
    QUORVI_AWAIT_ALIVE(const auto sent, sendOtp());
    sent.rethrow();
}

QCoro::Task<> OtpSessionController::sendOtp()
{
    const OtpSendRequest request{account(), accountType()};
    const OtpPurpose purpose = m_purpose;
    QUORVI_AWAIT_ALIVE(const auto sent, sendOtpCode(purpose, request));
    if (!sent) {
        // Ends the wait before the failure is passed on, so a new code can be requested at once.
        resetOtpCountdown();
        sent.rethrow();
    }
}

void OtpSessionController::startOtpCountdown()
{
    if (m_sending)
        return;
    setSending(true);
    m_timer.stop();
    m_timer.start();
}

void OtpSessionController::resetOtpCountdown()
{
    m_timer.stop();
    // Done before sending turns false, so that a listener to sendingChanged already reads 60.
    setCountdown(kResendWaitSeconds);
    setSending(false);
}

void OtpSessionController::tick()
{
    // Counts from 60 down to 1; the 60th tick finds 1 and resets to 60, so 0 never shows.
    if (m_countdown > 1)
        setCountdown(m_countdown - 1);
    else
        resetOtpCountdown();
}

QCoro::Task<bool> OtpSessionController::checkOtp(QString code)
{
    if (m_skipCheck) {
        m_otpToken = code;
        co_return true;
    }
    if (m_checking)
        co_return false;
    setChecking(true);
    const OtpCheckRequest request{account(), accountType(), code};
    QUORVI_AWAIT_ALIVE_OR(false, const auto result, checkOtpCode(m_purpose, request));
    if (!result) {
        // Cleared before the rethrow; otherwise each later check would stop at the m_checking test
        // and answer false.
        setChecking(false);
        result.rethrow();
    }
    m_otpToken = result->token.value_or(QString());
    setChecking(false);
    co_return true;
}

void OtpSessionController::setCountdown(int value)
{
    if (m_countdown == value)
        return;
    m_countdown = value;
    Q_EMIT countdownChanged();
}

void OtpSessionController::setSending(bool value)
{
    if (m_sending == value)
        return;
    m_sending = value;
    Q_EMIT sendingChanged();
}

void OtpSessionController::setChecking(bool value)
{
    if (m_checking == value)
        return;
    m_checking = value;
    Q_EMIT checkingChanged();
}

} // namespace quorvi
