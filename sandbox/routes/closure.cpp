// The closure of the signed-in user's account. Afterwards the account is
// gone: its access tokens answer the sign-out code 10010 and a sign-in with
// its e-mail or mobile is refused as an unknown account.
#include "accountdata.h"
#include "authflows.h"
#include "sandbox.h"

#include <QJsonObject>

namespace quorvi::sandbox {

namespace {

Reply deleteUser(Sandbox &sb, const RecordedRequest &req)
{
    AccountState &accounts = sb.state<AccountState>();
    DemoUser *user = accounts.userFor(req);
    if (!user)
        return sessionExpired();
    const QJsonObject body = req.json();
    if (!body.contains(QStringLiteral("userId")) || !body.contains(QStringLiteral("reason")))
        return Reply::businessError(400, QStringLiteral("userId and reason must be sent (null when unset)"));
    // A verified code, when one is presented, must be this account's.
    const QByteArray otpToken = req.header("otp-token");
    if (!otpToken.isEmpty()) {
        AuthFlowState::Grant *grant = sb.state<AuthFlowState>().findGrant(QString::fromUtf8(otpToken));
        const bool own = grant && grant->kind == AuthFlowState::CodeKind::captcha
            && (grant->account.compare(grant->type == 1 ? user->mobile : user->email, Qt::CaseInsensitive) == 0);
        if (!own)
            return Reply::businessError(1006, QStringLiteral("Please verify your account first"));
        grant->used = true;
    }
    const QString id = user->id;
    for (auto it = accounts.tokens.begin(); it != accounts.tokens.end();)
        it = it.value() == id ? accounts.tokens.erase(it) : std::next(it);
    accounts.users.removeIf([&](const DemoUser &u) { return u.id == id; });
    return Reply::ok(true);
}

} // namespace

QUORVI_SANDBOX_ROUTES(closureRoutes)
{
    routes.post(appPath(QStringLiteral("/app-api/v1/public/delete-user")), deleteUser);
}

} // namespace quorvi::sandbox
