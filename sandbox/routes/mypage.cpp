// The signed-in user's account pushes, scripted for demos and tests:
//
//   POST /sandbox/account/push {"kind": "floatProfit", "usdt": "-25.5", "usd": "10"}
//       the wallet's floating profit (action 4, msgType 6), per coin
//   POST /sandbox/account/push {"kind": "refresh"}
//       an account refresh (action 5, msgType 2): account views reload
//
// Amounts are decimal texts, as the platform sends them. The user is the
// one of the request's token, or, for a script without one, the seeded
// user named by "email".
#include "accountdata.h"
#include "sandbox.h"
#include "socketserver.h"
#include "tradingdata.h"

namespace quorvi::sandbox {

QUORVI_SANDBOX_ROUTES(myPageRoutes)
{
    routes.post(QStringLiteral("/sandbox/account/push"), [](Sandbox &sb, const RecordedRequest &req) {
        const QJsonObject body = req.json();
        AccountState &accounts = sb.state<AccountState>();
        const DemoUser *user = accounts.userFor(req);
        if (!user)
            user = accounts.userByEmail(body.value(QStringLiteral("email")).toString());
        if (!user)
            return sessionExpired();
        const QString kind = body.value(QStringLiteral("kind")).toString();
        if (kind == QLatin1String("floatProfit")) {
            pushWalletFloatProfit(sb, user->id, body.value(QStringLiteral("usdt")).toString(QStringLiteral("0")),
                                  body.value(QStringLiteral("usd")).toString(QStringLiteral("0")));
        } else if (kind == QLatin1String("refresh")) {
            sb.sockets().push(5, 2, QJsonObject{{QStringLiteral("userId"), user->id}});
        } else {
            return Reply::businessError(400, QStringLiteral("kind is floatProfit or refresh"), 400);
        }
        return Reply::ok(true);
    });
}

} // namespace quorvi::sandbox
