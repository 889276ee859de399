/*
 * Turns the requests of the sign-in flows into signals for the attached flow layer, and drops a
 * page request with a warning when none is attached. Page requests end with their signal, but
 * showOtpPage suspends until the layer reports back through otpPageClosed, with m_pendingOtp
 * holding the ids still unanswered. Detaching the last layer answers those ids with false, so that
 * no caller is left waiting. The success message needs no layer: it is state that a timer clears.
 */
#include "authflowhost.h"

#include "applogger.h"
#include "otpsessioncontroller.h"
#include "qmlmodule.h"

#include <QCoroSignal>
#include <QTimer>

namespace quorvi {

AuthFlowHost::AuthFlowHost()
{
    m_successTimer.setSingleShot(true);
    connect(&m_successTimer, &AppTimer::timeout, this, [this] {
        m_successShowing = false;
        Q_EMIT successChanged();
    });
}

QUrl AuthFlowHost::pageUrl(const QString &fileName)
{
    return moduleQmlUrl(u"Quorvi.Auth", fileName);
}

bool AuthFlowHost::ensureLayer(const char *what) const
{
    if (hasLayer())
        return true;
    qCWarning(lcAuth) << "no sign-in flow layer to show" << what;
    return false;
}

QCoro::Task<bool> AuthFlowHost::showOtpPage(OtpSessionController *session)
{
    if (!session || !ensureLayer("the code page"))
        co_return false;
    // The sheet holds the session while it is open; so does this wait.
    QPointer<OtpSessionController> held(session);
    session->hold();
    const int id = ++m_nextId;
    m_pendingOtp.insert(id);
    Q_EMIT otpPageRequested(id, session);
    bool result = false;
    // The signal fires for every request, so an answer to another id only sends the loop round
    // again: with 1 and 2 open, closing 2 leaves 1 waiting. otpPageClosed takes the id out before
    // it emits, which ends the loop on its own answer.
    while (m_pendingOtp.contains(id)) {
        const auto answer = co_await qCoro(this, &AuthFlowHost::otpPageFinished); // unguarded: the flow host lives for the process
        if (std::get<0>(answer) == id)
            result = std::get<1>(answer);
    }
    // Null when the session was destroyed during the wait; there is then nothing to release.
    if (held)
        held->release();
    co_return result;
}

void AuthFlowHost::otpPageClosed(int requestId, bool result)
{
    if (!m_pendingOtp.remove(requestId))
        return;
    Q_EMIT otpPageFinished(requestId, result);
}

void AuthFlowHost::showAuthDialog(const QUrl &page, const QVariantMap &properties)
{
    if (ensureLayer("the auth dialog"))
        Q_EMIT authDialogRequested(page, properties);
}

void AuthFlowHost::showSecurityQuestionPage(const SecurityQuestionQuery &query)
{
    if (!ensureLayer("the security question"))
        return;
    Q_EMIT pageRequested(pageUrl(QStringLiteral("SecurityQuestionPage.qml")),
                         {{QStringLiteral("queryType"), accountTypeCode(query.type)},
                          {QStringLiteral("queryEmail"), query.email},
                          {QStringLiteral("queryMobile"), query.mobile}});
}

void AuthFlowHost::showResetPasswordPage(OtpSessionController *session)
{
    if (!session || !ensureLayer("the password reset"))
        return;
    // Held until the page has had its turn to take the session itself.
    session->hold();
    Q_EMIT pageRequested(pageUrl(QStringLiteral("ResetPasswordPage.qml")),
                         {{QStringLiteral("session"), QVariant::fromValue(session)}});
    // Runs on a later pass of the event loop. With the session as context, the call is dropped if
    // the session is destroyed first.
    QTimer::singleShot(0, session, [session] { session->release(); });
}

void AuthFlowHost::showWebPage(const QString &address)
{
    if (!ensureLayer("a web page"))
        return;
    Q_EMIT pageRequested(moduleQmlUrl(u"Quorvi.Ui", QStringLiteral("web/InAppWebPage.qml")),
                         {{QStringLiteral("url"), address},
                          {QStringLiteral("withSession"), false},
                          {QStringLiteral("allowExternal"), false},
                          {QStringLiteral("bare"), true}});
}

void AuthFlowHost::showSuccess(const QString &text)
{
    m_successText = text;
    m_successShowing = true;
    m_successTimer.start(kSuccessDuration);
    Q_EMIT successChanged();
}

void AuthFlowHost::backOnce()
{
    if (hasLayer())
        Q_EMIT backRequested();
}

void AuthFlowHost::attachLayer(QObject *layer)
{
    if (!layer)
        return;
    // Removed first so that a layer attached again moves to the top and is listed once: [A, B]
    // becomes [B, A] when A attaches again.
    m_layers.removeAll(QPointer<QObject>(layer));
    m_layers.append(layer);
    Q_EMIT layerChanged();
}

bool AuthFlowHost::isTopLayer(QObject *layer) const
{
    return layer && !m_layers.isEmpty() && m_layers.last() == layer;
}

void AuthFlowHost::detachLayer(QObject *layer)
{
    m_layers.removeAll(QPointer<QObject>(layer));
    m_layers.removeAll(QPointer<QObject>());
    // Code pages of a layer that goes close with it.
    if (m_layers.isEmpty()) {
        // Iterates over a copy, because otpPageClosed removes each id from m_pendingOtp.
        const QSet<int> pending = m_pendingOtp;
        for (int id : pending)
            otpPageClosed(id, false);
    }
    Q_EMIT layerChanged();
}

} // namespace quorvi
