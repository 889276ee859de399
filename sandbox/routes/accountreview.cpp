// The reviewers' side of the account opening, for demos and tests: moves
// the signed-in user's KYC or account review on and pushes the new stage to
// every socket client, as the platform does when a reviewer decides.
//
//   POST /sandbox/account/stage
//   {"stage": "KYC" | "FIRST_REVIEW" | "SECOND_REVIEW", "status": 0..4,
//    "remark": "...", "applicationStatus": 0..6}
//
// status is a StageStatusEnum code (pending 0, approved 1, rejected 2,
// returned 3, unsubmitted 4); applicationStatus 6 (completed) opens the account.
#include "accountdata.h"
#include "sandbox.h"
#include "socketserver.h"

namespace quorvi::sandbox {

namespace {

const QString kStagePath = QStringLiteral("/sandbox/account/stage");

Reply moveStage(Sandbox &sb, const RecordedRequest &req)
{
    DemoUser *user = sb.state<AccountState>().userFor(req);
    if (!user)
        return sessionExpired();
    const QJsonObject body = req.json();
    const QString stage = body.value(QStringLiteral("stage")).toString();
    const int status = body.value(QStringLiteral("status")).toInt(-1);
    const int application = body.value(QStringLiteral("applicationStatus")).toInt(2);
    const QString remark = body.value(QStringLiteral("remark")).toString();
    const bool knownStage = stage == QLatin1String("KYC") || stage == QLatin1String("FIRST_REVIEW")
        || stage == QLatin1String("SECOND_REVIEW");
    if (!knownStage || status < 0 || status > 4 || application < 0 || application > 6)
        return Reply::businessError(400, QStringLiteral("stage, status or applicationStatus out of range"), 400);

    const QJsonObject result{{QStringLiteral("status"), status},
                             {QStringLiteral("code"), stage},
                             {QStringLiteral("remark"), remark},
                             {QStringLiteral("errorData"), QString()}};
    if (stage == QLatin1String("KYC")) {
        user->kycStage = result;
        if (status == 1)
            user->kycStatus = 1;
    } else {
        user->accountStage = result;
    }
    user->applicationStatus = application;
    if (application == 6)
        user->openStatus = 1;
    user->statusUnknown = false;

    sb.sockets().push(5, 0,
                      QJsonObject{{QStringLiteral("status"), application},
                                  {QStringLiteral("remark"), remark},
                                  {QStringLiteral("currentOrder"), stage == QLatin1String("KYC") ? 1 : 2},
                                  {QStringLiteral("currentStage"), stage},
                                  {QStringLiteral("currentStageStatus"), status}});
    return Reply::ok(user->userStatusJson());
}

} // namespace

QUORVI_SANDBOX_ROUTES(accountReviewRoutes)
{
    routes.post(kStagePath, moveStage);
}

} // namespace quorvi::sandbox
