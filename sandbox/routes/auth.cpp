// Sign-in: the password grant on the auth server and the login info.
#include "accountdata.h"
#include "communitydata.h"
#include "sandbox.h"

#include <buildsettings.h>

#include <QJsonObject>

namespace quorvi::sandbox {

namespace {

// The checks run in a fixed order: client credential, content type, grant type, account type, then
// the user. Each one replies at once on failure, so tokens are issued only after all five pass.
Reply passwordToken(Sandbox &sb, const RecordedRequest &req)
{
    const QByteArray expected = QByteArrayLiteral("Basic ") + QByteArray(build::oauthClientCredential);
    // The whole header is compared, so the word Basic, the single space after it and the
    // credential must match byte for byte.
    if (req.header("Authorization") != expected)
        return Reply::businessError(401, QStringLiteral("Invalid client credentials"), 401);
    // A prefix test, so a header with a trailing "; charset=UTF-8" still passes.
    if (!req.header("Content-Type").startsWith("application/x-www-form-urlencoded"))
        return Reply::businessError(415, QStringLiteral("The token request must be form-encoded"), 415);
    const QUrlQuery form = req.form();
    const auto field = [&](const char *name) { return form.queryItemValue(QString::fromLatin1(name), QUrl::FullyDecoded); };
    if (field("grant_type") != QStringLiteral("password"))
        return Reply::businessError(400, QStringLiteral("Unsupported grant type"), 400);
    // toInt gives 0 on failure and 0 is a valid account type, so without the flag a missing or
    // garbled type would pass as 0.
    bool typeOk = false;
    const int type = field("type").toInt(&typeOk);
    if (!typeOk || (type != 0 && type != 1))
        return Reply::businessError(400, QStringLiteral("Unknown account type"), 400);

    AccountState &accounts = sb.state<AccountState>();
    const DemoUser *user = accounts.userByAccount(field("username"), type);
    // An unknown account and a wrong password get the same reply, so the caller can't tell which
    // of the two was wrong.
    if (!user || user->password != field("password"))
        return Reply::businessError(1002, QStringLiteral("Incorrect account or password"));
    return Reply::ok(QJsonObject{
        {QStringLiteral("access_token"), accounts.issueToken(user->id)},
        {QStringLiteral("refresh_token"), accounts.issueToken(user->id)},
        {QStringLiteral("token_type"), QStringLiteral("Bearer")},
        {QStringLiteral("expires_in"), 7200},
    });
}

} // namespace

QUORVI_SANDBOX_ROUTES(authRoutes)
{
    routes.post(authPath(QStringLiteral("/oauth2/token")), passwordToken);
    routes.post(appPath(QStringLiteral("/app-api/v1/public/login-info")), [](Sandbox &sb, const RecordedRequest &req) {
        const DemoUser *user = sb.state<AccountState>().userFor(req);
        if (!user)
            return sessionExpired();
        // The article count is the moments book's, as the feed and the user pages count it.
        QJsonObject info = user->loginInfoJson(sb.origin());
        // toObject returns a copy, so the new count reaches the reply only because the object is
        // inserted back under the same key below.
        QJsonObject personal = info.value(QStringLiteral("personalInfo")).toObject();
        personal.insert(QStringLiteral("articleNumber"), QString::number(momentsArticleCount(sb, user->id)));
        info.insert(QStringLiteral("personalInfo"), personal);
        return Reply::ok(info);
    });
}

} // namespace quorvi::sandbox
