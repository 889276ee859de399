// The signed-in user's account state: user status, spot wallet and the
// pilot application status.
#include "accountdata.h"
#include "sandbox.h"

#include <QJsonObject>

namespace quorvi::sandbox {

namespace {

// Runs fn for the request's user, or answers that the session expired.
template <typename F>
Handler forUser(F fn)
{
    return [fn](Sandbox &sb, const RecordedRequest &req) -> Reply {
        DemoUser *user = sb.state<AccountState>().userFor(req);
        return user ? fn(*user) : sessionExpired();
    };
}

} // namespace

QUORVI_SANDBOX_ROUTES(accountRoutes)
{
    routes.post(appPath(QStringLiteral("/app-api/v1/public/get-user-status")),
                forUser([](const DemoUser &u) { return Reply::ok(u.userStatusJson()); }));
    routes.post(appPath(QStringLiteral("/app-api/v1/fund/get-spot-wallet")), forUser([](const DemoUser &u) {
                    return u.spotWallet.isEmpty() ? Reply::ok() : Reply::ok(u.spotWallet);
                }));
    // The platform spells this path so.
    routes.post(appPath(QStringLiteral("/app-api/v1/pilot/get-applye-status")), forUser([](const DemoUser &u) {
                    QJsonObject o{{QStringLiteral("openPilotStatus"), u.openPilotStatus},
                                  {QStringLiteral("applicationStatus"), u.pilotStage.isEmpty() ? 0 : 2}};
                    if (!u.pilotStage.isEmpty())
                        o.insert(QStringLiteral("pilot"), u.pilotStage);
                    return Reply::ok(o);
                }));
}

} // namespace quorvi::sandbox
