/*
 * Turns the text typed into the code field into a check by the held session. Typing reaches
 * updateCode, which stores the text; submit then runs checkOtpAndContinue in the background, and
 * the outcome leaves as a signal or through the session's onVerified action. Other pages may hold
 * the same session, so the hold taken in setSession is paired with a release on replacement or
 * destruction.
 */
#include "otpcodeentrycontroller.h"

#include "liveawait.h"
#include "otpsessioncontroller.h"
#include "sessionservices.h"
#include "translationtable.h"

#include <functional>

namespace quorvi {

OtpCodeEntryController::OtpCodeEntryController(QObject *parent) : QObject(parent) {}

OtpCodeEntryController::OtpCodeEntryController(OtpSessionController *session, QObject *parent)
    : QObject(parent)
{
    setSession(session);
}

void OtpCodeEntryController::setSession(OtpSessionController *session)
{
    // Setting the same session again must not reach the release below: if this were the last hold,
    // the session still in use would be scheduled for deletion.
    if (m_session == session)
        return;
    if (m_session)
        m_session->release();
    m_session = session;
    if (m_session)
        m_session->hold();
    Q_EMIT sessionChanged();
}

OtpCodeEntryController::~OtpCodeEntryController()
{
    if (m_session)
        m_session->release();
}

void OtpCodeEntryController::onInit()
{
    resend();
}

void OtpCodeEntryController::resend()
{
    if (m_session)
        startInBackground(m_session->sendOtpWithCountdown(), QStringLiteral("one-time code request"));
}

bool OtpCodeEntryController::updateCode(const QString &text)
{
    // Read before m_text is overwritten: going from 5 to 6 characters answers true, from 6 to 7
    // false.
    const bool wasShort = m_text.size() < kCodeLength;
    m_text = text;
    if (text.size() >= kCodeLength) {
        m_enteredCode = text;
        m_codeComplete = true;
    } else {
        m_codeComplete = false;
    }
    Q_EMIT codeChanged();
    return wasShort && text.size() >= kCodeLength;
}

QString OtpCodeEntryController::codeError() const
{
    return m_text.size() >= kCodeLength ? QString() : translate(QStringLiteral("errorTip_otpValidator"));
}

void OtpCodeEntryController::submit()
{
    startInBackground(checkOtpAndContinue(), QStringLiteral("one-time code check"));
}

QCoro::Task<> OtpCodeEntryController::checkOtpAndContinue()
{
    if (!codeError().isEmpty()) {
        Q_EMIT invalid();
        co_return;
    }
    QPointer<OtpSessionController> session = m_session;
    if (!session)
        co_return;
    QUORVI_AWAIT_ALIVE(const auto accepted, session->checkOtp(m_enteredCode));
    if (!accepted) {
        Q_EMIT shakeRequested();
        co_return;
    }
    // A false answer means another check was already running, so this one ends without a shake.
    if (!session || !*accepted)
        co_return;
    // A copy: the action may change or end the session.
    const std::function<void()> verified = session->onVerified();
    if (verified)
        verified();
    else
        Q_EMIT finished(true);
}

} // namespace quorvi
