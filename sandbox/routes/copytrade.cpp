// The copy-trading endpoints: a pilot's brief and the copy-trade settings,
// each submission recorded.
#include "accountdata.h"
#include "copytradedata.h"
#include "pilotdata.h"
#include "sandbox.h"

namespace quorvi::sandbox {

QUORVI_SANDBOX_ROUTES(copyTradeRoutes)
{
    const auto path = [](const char *name) { return appPath(QStringLiteral("/app-api/v1/pilot/") + QLatin1String(name)); };

    routes.post(path("info"), [](Sandbox &sb, const RecordedRequest &req) -> Reply {
        DemoUser *user = sb.state<AccountState>().userFor(req);
        if (!user)
            return sessionExpired();
        const PilotSandbox &pilots = sb.state<PilotSandbox>();
        const DemoPilot *pilot = pilots.pilot(req.json().value(QStringLiteral("id")).toString());
        if (!pilot)
            return Reply::businessError(40401, QStringLiteral("This pilot does not exist"));
        QJsonObject brief{{QStringLiteral("userId"), pilot->id},
                          {QStringLiteral("pilotId"), QStringLiteral("P") + pilot->id},
                          {QStringLiteral("userName"), pilot->name},
                          {QStringLiteral("description"), QStringLiteral("Swing trades on majors and gold; risk per trade under 2 %.")},
                          {QStringLiteral("sharingRate"), pilot->sharingRate},
                          {QStringLiteral("followers"), pilot->followers},
                          {QStringLiteral("isFollowed"), pilots.isFollowing(user->id, pilot->id)}};
        if (!pilot->avatarUrl.isEmpty())
            brief.insert(QStringLiteral("avatar"), pilot->avatarUrl);
        return Reply::ok(brief);
    });
    routes.post(path("submit-follow-settings"), [](Sandbox &sb, const RecordedRequest &req) -> Reply {
        DemoUser *user = sb.state<AccountState>().userFor(req);
        if (!user)
            return sessionExpired();
        CopyTradeSandbox &copy = sb.state<CopyTradeSandbox>();
        if (!copy.submitRefusal.isEmpty())
            return Reply::envelope(0, false, copy.submitRefusal);
        const QJsonObject body = req.json();
        if (!sb.state<PilotSandbox>().pilot(body.value(QStringLiteral("targetId")).toString()))
            return Reply::businessError(40401, QStringLiteral("This pilot does not exist"));
        copy.submissions.append({user->id, body});
        return Reply::ok(true);
    });
}

} // namespace quorvi::sandbox
