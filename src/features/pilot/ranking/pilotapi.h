#pragma once

#include "apiprovider.h"
#include "pilotmodels.h"

#include <QJsonValue>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <functional>

#include <QCoroTask>

namespace quorvi {

// The pilot operations of the current API ("/app-api/v1/pilot/..."). Each
// POSTs its body on ApiClient and reads the envelope; none is silent, so a
// failure has shown the response interceptor's toast when it reaches the
// caller as ApiError.
QCoro::Task<ApiResponse<PilotDetail>> fetchPilotDetail(const ApiProvider &api, PilotDetailQuery query);
QCoro::Task<ApiResponse<PilotStatistics>> fetchPilotStatData(const ApiProvider &api, PilotDetailQuery query);
QCoro::Task<ApiResponse<QList<LeaderboardEntry>>> fetchLeaderboardList(const ApiProvider &api, PilotRankingQuery query);
QCoro::Task<ApiResponse<ProfitLossRatioChart>> fetchProfitLossRatioChart(const ApiProvider &api, PilotRankingQuery query);
QCoro::Task<ApiResponse<PilotProductDistribution>> fetchProductDistribution(const ApiProvider &api,
                                                                            PilotDistributionQuery query);
QCoro::Task<ApiResponse<QList<PilotSearchResult>>> fetchSearchPilot(const ApiProvider &api, PilotSearchQuery query);
QCoro::Task<ApiResponse<PilotRankingRow>> fetchMyRank(const ApiProvider &api, PilotRankingQuery query);
// Pages of a ranking: {page, pageSize, query}.
QCoro::Task<ApiResponse<PilotRankingPage>> fetchTotalRankList(const ApiProvider &api, PageQuery<PilotRankingQuery> query);
QCoro::Task<ApiResponse<QList<TopTraderRow>>> fetchTotalRankListByTicker(const ApiProvider &api, TickerMarketQuery query);
// Follow and unfollow a pilot ({id}); the data is the server's yes or no.
QCoro::Task<ApiResponse<QJsonValue>> followPilot(const ApiProvider &api, IdRequest request);
QCoro::Task<ApiResponse<QJsonValue>> unfollowPilot(const ApiProvider &api, IdRequest request);

// A follow or unfollow answer that took effect: a success envelope whose
// data is not false. A false answer is a refusal.
bool isFollowAccepted(const ApiResponse<QJsonValue> &reply);

// The outcome of one follow or unfollow, as every pilot screen judges it.
struct FollowOutcome {
    bool accepted = false;
    QString message; // translated; what to show the user
};

// Sends follow (follow true) or unfollow for the pilot and judges the answer
// by the one rule above. The message is "common_followSuccess" or
// "common_unfollowSuccess" when accepted, the answer's msg (or
// "common_operationFailed") for a refusal, "common_operationFailed" for a
// failed call; the caller shows it (showPilotMessage). Never throws.
QCoro::Task<FollowOutcome> setPilotFollowed(const ApiProvider &api, QString pilotUserId, bool follow);
// The same, showing the message itself as soon as the answer is judged: for
// a screen whose message shows even when the screen went away meanwhile.
QCoro::Task<FollowOutcome> setPilotFollowedAndShow(const ApiProvider &api, QString pilotUserId, bool follow);

// The 2 s message of the pilot screens.
void showPilotMessage(const QString &text);

// A text route argument of a pilot page ("" when missing); a value of another
// type is the opener's mistake and is left out with a log line.
QString pilotTextArgument(const QVariantMap &arguments, const char *key);

// The locator tag of one opening of a pilot page: prefix + userId + "_" +
// the time in microseconds, counted on past any tag already taken.
QString uniquePilotPageTag(const QString &prefix, const QString &userId, const std::function<bool(const QString &)> &taken);

// A server picture's address as the pilot pages may load it: https, or
// http on the development host; "" for anything else.
QString pilotPictureUrl(const QString &address);

} // namespace quorvi
