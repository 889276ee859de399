/*
 * Puts locale, agent and credential headers on outgoing requests, and turns business codes and
 * failures into toasts, ApiErrors, resends or a forced sign-out. Session state is looked up
 * through locator() at each use and not held here, so a request's own headers are the record of
 * the session it was sent in. Both the reply path and the error path compare those headers with
 * the stored token before they sign out. A resend goes through the client again, so its retry
 * count travels in the request's extras.
 */
#include "interceptors.h"

#include "appstatecontroller.h"
#include "servicelocator.h"
#include "signalawait.h"
#include "silentrequest.h"
#include "toastsink.h"
#include "userstore.h"

#include <buildsettings.h>

#include <QPointer>

namespace quorvi {

namespace {

QLocale appLocale()
{
    if (auto *app = locator().find<AppStateController>())
        return app->locale();
    return QLocale(QLocale::English, QLocale::UnitedStates);
}

void setCommonHeaders(ApiRequest &request)
{
    request.setHeader("Accept-Language", acceptLanguageOf(appLocale()));
    request.setHeader("User-Agent", kUserAgent);
}

struct StoredToken {
    QString type;
    QString access;
};

StoredToken storedToken()
{
    auto *users = locator().find<UserStore>();
    // Without a user store the token is empty, which callers read as signed out: no credential
    // header is added, and a request that carries one counts as sent in an ended session.
    if (!users)
        return {};
    return {users->tokenType(), users->accessToken()};
}

bool isDiagnosticUser()
{
    // Entries are split on commas here and trimmed only when compared, so "12, 34" lists both 12
    // and 34.
    const QStringList ids = QString::fromUtf8(build::diagnosticUserIds).split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (ids.isEmpty())
        return false;
    auto *app = locator().find<AppStateController>();
    auto *users = locator().find<UserStore>();
    if (!app || !app->isSignedIn() || !users)
        return false;
    const QString id = users->storedUserId();
    return std::any_of(ids.begin(), ids.end(), [&](const QString &d) { return d.trimmed() == id; });
}

// A request sent with a credential that is no longer the stored one belongs
// to a session that has ended (signed out, or signed in anew since): its
// "session expired" answer is late news of that session, not of this one.
bool sentInEndedSession(const ApiRequest &request)
{
    const QByteArray bearer = request.header("Authorization");
    // The two header interceptors put the credential under different names; this check serves
    // both.
    const QByteArray sent = bearer.isEmpty() ? request.header("token") : bearer;
    // A request sent without a credential cannot be tied to an ended session, so its sign-out code
    // still counts.
    if (sent.isEmpty())
        return false;
    const QByteArray now = storedToken().access.toUtf8();
    // With "abc" stored, both the bare "abc" and "Bearer abc" match. The space in front keeps a
    // stored "bc" from matching "Bearer abc".
    return now.isEmpty() || !(sent == now || sent.endsWith(' ' + now));
}

} // namespace

QByteArray acceptLanguageOf(const QLocale &locale)
{
    QStringList parts{QLocale::languageToCode(locale.language())};
    // Built from language and country alone, this locale has the script usual for them. Serbian in
    // Latin script for Serbia differs from it and gives sr-Latn-RS, while US English gives en-US.
    const QLocale usual(locale.language(), locale.territory());
    if (locale.script() != QLocale::AnyScript && locale.script() != usual.script())
        parts << QLocale::scriptToCode(locale.script());
    if (locale.territory() != QLocale::AnyTerritory)
        parts << QLocale::territoryToCode(locale.territory());
    return parts.join(QLatin1Char('-')).toLatin1();
}

void AuthHeaderInterceptor::onRequest(ApiRequest &request)
{
    setCommonHeaders(request);
    const StoredToken token = storedToken();
    if (!token.access.isEmpty())
        request.setHeader("Authorization", (token.type + QLatin1Char(' ') + token.access).toUtf8());
}

void LegacyTokenHeaderInterceptor::onRequest(ApiRequest &request)
{
    setCommonHeaders(request);
    const StoredToken token = storedToken();
    if (!token.access.isEmpty())
        request.setHeader("token", token.access.toUtf8());
}

void forceSignOutFromHttp()
{
    auto *app = locator().find<AppStateController>();
    if (app && app->isSignedIn())
        app->setIsSignedIn(false);
}

QString errorToastText(const QString &message, const QUrl &url)
{
    if (!isDiagnosticUser())
        return message;
    // Leaves a user name and password in the address out of the toast.
    return message + QLatin1Char('\n') + url.toString(QUrl::RemoveUserInfo);
}

void ApiResponseInterceptor::onResponse(const ApiRequest &request, const HttpReply &reply)
{
    const std::optional<QJsonObject> body = reply.jsonObject();
    if (!body)
        return;
    const QJsonValue codeValue = body->value(QStringLiteral("code"));
    // A code sent as a text, a fraction such as 1.5 (toInt answers 0 for it) or a number beyond
    // int is no business code; such a reply passes as a success, as code 0 does.
    if (!codeValue.isDouble() || codeValue.toDouble() != double(codeValue.toInt()) || codeValue.toInt() == 0)
        return;
    const int code = codeValue.toInt();
    const QJsonValue msgValue = body->value(QStringLiteral("msg"));
    const QString msg = msgValue.isString() && !msgValue.toString().isEmpty() ? msgValue.toString()
                                                                              : QStringLiteral("Unknown business error");
    // A sign-out code of a session already over is not shown and signs nothing out.
    const bool signOut = isSignOutCode(code) && !sentInEndedSession(request);
    if (signOut || (!isSignOutCode(code) && !request.isSilent()))
        showErrorToast(errorToastText(msg, reply.url));
    if (signOut)
        forceSignOutFromHttp();

    // Thrown even when nothing was shown, so the caller never takes a body with an error code for
    // a result.
    ApiError err(code, msg);
    err.kind = FailureKind::badResponse;
    err.httpStatus = reply.status;
    err.url = reply.url;
    throw err;
}

QCoro::Task<std::optional<HttpReply>> ApiResponseInterceptor::onError(HttpClient &client, const ApiRequest &request,
                                                                      const HttpFailure &failure, const ApiError &error)
{
    const int n = request.retryCount();
    // With a retry count of 3 the sends carry n = 0, 1, 2 and 3. Only the last falls through to
    // the toast below; the earlier passes end at their co_return, so one chain shows one toast.
    if (failure.neverReachedServer && n < m_retryCount) {
        // The client may be deleted during the wait, so it is reached afterwards only through this
        // pointer.
        QPointer<HttpClient> sender(&client);
        ApiRequest again = request;
        again.extra.insert(QLatin1String(kRetryCountExtra), n + 1);
        // A client deleted meanwhile ends the wait (and the request) at once.
        const bool waited = co_await sleepWhileAlive(m_retryDelay * (1 << n), &client);
        if (!waited || !sender)
            co_return std::nullopt;
        // Its reply completes this request; its failure (already shown by
        // its own pass through this interceptor) becomes this one's.
        auto resend = sender->send(std::move(again)); // made before its co_await (GCC 12)
        co_return co_await std::move(resend);
    }
    if (dynamic_cast<const UnauthorizedError *>(&error) && sentInEndedSession(request)) {
        // Nothing to tell: that session is over already.
    } else if (dynamic_cast<const UnauthorizedError *>(&error)) {
        showErrorToast(errorToastText(error.msg, failure.url));
        forceSignOutFromHttp();
    } else if (!request.isSilent()) {
        showErrorToast(errorToastText(error.msg, failure.url));
    }
    co_return std::nullopt;
}

} // namespace quorvi
