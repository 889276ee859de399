/*
 * Sends the pilot requests and holds small helpers the pilot pages share. Each plain request posts
 * its query as JSON to a path under one prefix and hands back the typed answer's task. Following
 * adds two layers on top: one turns refusals and exceptions into an outcome with a message, the
 * next also shows that message. The remaining helpers cover toasts, page arguments, page tags and
 * picture addresses.
 */
#include "pilotapi.h"

#include "applogger.h"
#include "appstatecontroller.h"
#include "servicelocator.h"
#include "toastsink.h"
#include "translationtable.h"
#include "webaddress.h"

#include <chrono>

namespace quorvi {

namespace {

// pilotPath("detail") gives "/app-api/v1/pilot/detail"; the name carries no leading slash.
QString pilotPath(const char *name)
{
    return QStringLiteral("/app-api/v1/pilot/") + QLatin1String(name);
}

} // namespace

QCoro::Task<ApiResponse<PilotDetail>> fetchPilotDetail(const ApiProvider &api, PilotDetailQuery query)
{
    // This is not a coroutine itself: the query becomes JSON before the task is returned, so the
    // task does not depend on the parameter's lifetime. The requests below work the same way.
    return api.post<PilotDetail>(pilotPath("detail"), query.toJson());
}

QCoro::Task<ApiResponse<PilotStatistics>> fetchPilotStatData(const ApiProvider &api, PilotDetailQuery query)
{
    return api.post<PilotStatistics>(pilotPath("get-stat-data"), query.toJson());
}

QCoro::Task<ApiResponse<QList<LeaderboardEntry>>> fetchLeaderboardList(const ApiProvider &api, PilotRankingQuery query)
{
    return api.post<QList<LeaderboardEntry>>(pilotPath("leaderboard-list"), query.toJson());
}

QCoro::Task<ApiResponse<ProfitLossRatioChart>> fetchProfitLossRatioChart(const ApiProvider &api, PilotRankingQuery query)
{
    return api.post<ProfitLossRatioChart>(pilotPath("profit-loss-ratio-chart"), query.toJson());
}

QCoro::Task<ApiResponse<PilotProductDistribution>> fetchProductDistribution(const ApiProvider &api,
                                                                            PilotDistributionQuery query)
{
    return api.post<PilotProductDistribution>(pilotPath("product-distribution"), query.toJson());
}

QCoro::Task<ApiResponse<QList<PilotSearchResult>>> fetchSearchPilot(const ApiProvider &api, PilotSearchQuery query)
{
    return api.post<QList<PilotSearchResult>>(pilotPath("search-pilot"), query.toJson());
}

QCoro::Task<ApiResponse<PilotRankingRow>> fetchMyRank(const ApiProvider &api, PilotRankingQuery query)
{
    return api.post<PilotRankingRow>(pilotPath("my-rank"), query.toJson());
}

QCoro::Task<ApiResponse<PilotRankingPage>> fetchTotalRankList(const ApiProvider &api, PageQuery<PilotRankingQuery> query)
{
    // The query sits inside a page wrapper here, so pageQueryToJson builds the body instead of the
    // query's own toJson.
    return api.post<PilotRankingPage>(pilotPath("total-rank-list"), pageQueryToJson(query));
}

QCoro::Task<ApiResponse<QList<TopTraderRow>>> fetchTotalRankListByTicker(const ApiProvider &api, TickerMarketQuery query)
{
    return api.post<QList<TopTraderRow>>(pilotPath("total-rank-list-by-ticker"), query.toJson());
}

QCoro::Task<ApiResponse<QJsonValue>> followPilot(const ApiProvider &api, IdRequest request)
{
    return api.post<QJsonValue>(pilotPath("follow-pilot"), idRequestToJson(request));
}

QCoro::Task<ApiResponse<QJsonValue>> unfollowPilot(const ApiProvider &api, IdRequest request)
{
    return api.post<QJsonValue>(pilotPath("unfollow-pilot"), idRequestToJson(request));
}

// Looser than a check for true: a successful reply with no data, null or an object is accepted,
// and only an explicit false turns it into a refusal.
bool isFollowAccepted(const ApiResponse<QJsonValue> &reply)
{
    if (!reply.isSuccess())
        return false;
    return !(reply.data && reply.data->isBool() && !reply.data->toBool());
}

QCoro::Task<FollowOutcome> setPilotFollowed(const ApiProvider &api, QString pilotUserId, bool follow)
{
    FollowOutcome outcome;
    // The wait is inside the try, so an exception from the request becomes a refused outcome and
    // callers need no handler of their own for it.
    try {
        auto call = follow ? followPilot(api, IdRequest{pilotUserId}) : unfollowPilot(api, IdRequest{pilotUserId});
        const ApiResponse<QJsonValue> reply = co_await std::move(call);
        outcome.accepted = isFollowAccepted(reply);
        // An accepted change gets a text matching its direction. A refusal shows the server's msg,
        // or the general failure text when that is empty, so the user is not left without a
        // reason.
        if (outcome.accepted)
            outcome.message = translate(follow ? QStringLiteral("common_followSuccess") : QStringLiteral("common_unfollowSuccess"));
        else
            outcome.message = reply.msg.isEmpty() ? translate(QStringLiteral("common_operationFailed")) : reply.msg;
    } catch (const std::exception &e) {
        qCWarning(lcPilot) << (follow ? "follow" : "unfollow") << "failed:" << e.what();
        outcome.accepted = false;
        outcome.message = translate(QStringLiteral("common_operationFailed"));
    }
    co_return outcome;
}

// The outcome is returned after the message is shown, so a caller can update its follow state but
// should not show the message again.
QCoro::Task<FollowOutcome> setPilotFollowedAndShow(const ApiProvider &api, QString pilotUserId, bool follow)
{
    const FollowOutcome outcome = co_await setPilotFollowed(api, std::move(pilotUserId), follow);
    showPilotMessage(outcome.message);
    co_return outcome;
}

void showPilotMessage(const QString &text)
{
    if (!text.isEmpty())
        // Through the core's toast sink, which the UI kit's toast host serves.
        showErrorToast(text, 2000);
}

QString pilotTextArgument(const QVariantMap &arguments, const char *key)
{
    const QVariant v = arguments.value(QLatin1String(key));
    // A missing or null argument is normal and gives an empty text silently. Another type is
    // logged and also gives an empty text: the number 42 is not converted to "42".
    if (!v.isValid() || v.isNull())
        return {};
    if (v.typeId() != QMetaType::QString) {
        qCWarning(lcPilot) << "pilot page: argument" << key << "is no text:" << v;
        return {};
    }
    return v.toString();
}

QString uniquePilotPageTag(const QString &prefix, const QString &userId, const std::function<bool(const QString &)> &taken)
{
    const QString base = prefix + userId + QLatin1Char('_');
    // With prefix "p", user "7" and a clock value of 100 the tag is "p7_100"; if that is taken,
    // "p7_101" is tried next. The loop ends only once the callback answers false, so it must test
    // the exact tag it is given.
    qint64 micros = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    // Two openings within one microsecond still get two tags.
    while (taken(base + QString::number(micros)))
        ++micros;
    return base + QString::number(micros);
}

QString pilotPictureUrl(const QString &address)
{
    return serverPictureUrl(address);
}

} // namespace quorvi
