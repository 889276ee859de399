// The pilot programme: applying (and applying again after a return) and
// the settings of an opened pilot.
#include "accountdata.h"
#include "pilotprogrammedata.h"
#include "sandbox.h"

namespace quorvi::sandbox {

// Lets a signed-in user apply to become a pilot and lets an opened pilot read and change the
// settings. Each route resolves the session first; the routes that change something then record
// the body and give a scripted refusal before they look at the user's own state. An application
// moves openPilotStatus to 1, while the settings need 2, a step that is not taken here. The stage
// lives on the DemoUser, the settings and recorded bodies in PilotProgrammeSandbox.
QUORVI_SANDBOX_ROUTES(pilotProgrammeRoutes)
{
    const auto path = [](const char *name) { return appPath(QStringLiteral("/app-api/v1/pilot/") + QLatin1String(name)); };

    // Makes the handler for both routes; again is copied into it and tells applying anew from a
    // first application.
    const auto apply = [](bool again) {
        return [again](Sandbox &sb, const RecordedRequest &req) -> Reply {
            DemoUser *user = sb.state<AccountState>().userFor(req);
            if (!user)
                return sessionExpired();
            PilotProgrammeSandbox &programme = sb.state<PilotProgrammeSandbox>();
            // Recorded before the checks, so refused applications are in the list too.
            programme.applications.append(req.json());
            if (!programme.applyRefusal.isEmpty())
                return Reply::envelope(0, false, programme.applyRefusal);
            if (user->openPilotStatus == 2)
                return Reply::businessError(40901, QStringLiteral("You are a pilot already"));
            // Stage status 3 is the one that calls for reapplying, and each route must match it. A
            // user without a stage reads as -1: apply passes and reapply is refused. At 3 it is
            // the other way round.
            if (again != (user->pilotStage.value(QStringLiteral("status")).toInt(-1) == 3))
                return Reply::envelope(0, false, QStringLiteral("There is no application to apply for again"));
            // The stage returns to 0, so a second reapply is refused.
            user->openPilotStatus = 1;
            user->pilotStage = QJsonObject{{QStringLiteral("status"), 0},
                                           {QStringLiteral("code"), QStringLiteral("PILOT")},
                                           {QStringLiteral("remark"), QString()},
                                           {QStringLiteral("errorData"), QString()}};
            return Reply::ok(true);
        };
    };
    routes.post(path("apply-pilot"), apply(false));
    routes.post(path("reapply-pilot"), apply(true));

    routes.post(path("get-my-settings"), [](Sandbox &sb, const RecordedRequest &req) -> Reply {
        DemoUser *user = sb.state<AccountState>().userFor(req);
        if (!user)
            return sessionExpired();
        if (user->openPilotStatus != 2)
            return Reply::businessError(40301, QStringLiteral("You are not a pilot"));
        PilotProgrammeSandbox &programme = sb.state<PilotProgrammeSandbox>();
        // The first read fills in starting settings with the user's nickname; later reads return
        // what is stored.
        if (!programme.settings.contains(user->id))
            programme.settings.insert(user->id, {user->nickName, QStringLiteral("Swing trades on majors and gold."), QStringLiteral("12"), 0});
        const PilotProgrammeSandbox::Settings &s = programme.settings[user->id];
        return Reply::ok(QJsonObject{{QStringLiteral("pilotId"), QStringLiteral("P") + user->id},
                                     {QStringLiteral("userId"), user->id},
                                     {QStringLiteral("pilotNickname"), s.nickname},
                                     {QStringLiteral("pilotDescription"), s.description},
                                     {QStringLiteral("pilotStatus"), s.pilotStatus},
                                     {QStringLiteral("sharingRate"), s.sharingRate},
                                     {QStringLiteral("openPilotStatus"), user->openPilotStatus}});
    });
    routes.post(path("update-settings"), [](Sandbox &sb, const RecordedRequest &req) -> Reply {
        DemoUser *user = sb.state<AccountState>().userFor(req);
        if (!user)
            return sessionExpired();
        PilotProgrammeSandbox &programme = sb.state<PilotProgrammeSandbox>();
        const QJsonObject body = req.json();
        programme.updates.append(body);
        if (!programme.updateRefusal.isEmpty())
            return Reply::envelope(0, false, programme.updateRefusal);
        if (user->openPilotStatus != 2)
            return Reply::businessError(40301, QStringLiteral("You are not a pilot"));
        PilotProgrammeSandbox::Settings &s = programme.settings[user->id];
        // A field changes only when it arrives in the expected type. Absent fields keep their
        // value, and a sharingRate sent as a number is ignored.
        if (body.value(QStringLiteral("nickname")).isString())
            s.nickname = body.value(QStringLiteral("nickname")).toString();
        if (body.value(QStringLiteral("description")).isString())
            s.description = body.value(QStringLiteral("description")).toString();
        if (body.value(QStringLiteral("sharingRate")).isString())
            s.sharingRate = body.value(QStringLiteral("sharingRate")).toString();
        // The stored status runs opposite to the flag: enabled true becomes 0, false becomes 1.
        if (body.value(QStringLiteral("enabled")).isBool())
            s.pilotStatus = body.value(QStringLiteral("enabled")).toBool() ? 0 : 1;
        return Reply::ok(true);
    });
}

} // namespace quorvi::sandbox
