/*
 * Builds the POST calls for another user's profile, the friend and follow actions and the paged
 * lists of fans and posts. Each function turns its arguments into a JSON body, gets its address
 * from friendPath and hands back the task of ApiProvider::post unawaited, so waiting for the
 * answer and judging a failure is left to the caller. Nothing is kept between calls.
 */
#include "socialapi.h"

#include "apiprovider.h"

namespace quorvi {

namespace {

// Appends the endpoint's name to the common prefix: "fans-list" gives
// "/app-api/v1/friend/fans-list". Names are written without a leading slash.
QString friendPath(const char *name)
{
    return QStringLiteral("/app-api/v1/friend/") + QLatin1String(name);
}

} // namespace

QCoro::Task<ApiResponse<UserHomepage>> fetchUserHomepage(const ApiProvider &api, IdRequest request)
{
    return api.post<UserHomepage>(friendPath("user-info"), idRequestToJson(request));
}

QCoro::Task<ApiResponse<bool>> applyFriend(const ApiProvider &api, FriendRemarkRequest request)
{
    return api.post<bool>(friendPath("apply-friend"), request.toJson());
}

QCoro::Task<ApiResponse<bool>> deleteFriend(const ApiProvider &api, IdRequest request)
{
    return api.post<bool>(friendPath("delete-friend"), idRequestToJson(request));
}

QCoro::Task<ApiResponse<bool>> modifyFriendRemark(const ApiProvider &api, FriendRemarkRequest request)
{
    return api.post<bool>(friendPath("modify-friend-nickname"), request.toJson());
}

QCoro::Task<ApiResponse<bool>> followUser(const ApiProvider &api, IdRequest request)
{
    return api.post<bool>(friendPath("follow-user"), idRequestToJson(request));
}

QCoro::Task<ApiResponse<bool>> unfollowUser(const ApiProvider &api, IdRequest request)
{
    return api.post<bool>(friendPath("unfollow-user"), idRequestToJson(request));
}

QCoro::Task<ApiResponse<UserCardPage>> fetchFansList(const ApiProvider &api, int page, int pageSize,
                                                     const QString &userId)
{
    const PageQuery<QJsonObject> query{page, pageSize, QJsonObject{{QStringLiteral("id"), userId}}};
    return api.post<UserCardPage>(friendPath("fans-list"), pageQueryToJson(query));
}

// The body has the same shape as in fetchFansList; what differs is the endpoint and the page type
// the answer is read into.
QCoro::Task<ApiResponse<ArticlePage>> fetchUserArticles(const ApiProvider &api, int page, int pageSize,
                                                        const QString &userId)
{
    const PageQuery<QJsonObject> query{page, pageSize, QJsonObject{{QStringLiteral("id"), userId}}};
    return api.post<ArticlePage>(friendPath("user-article-list"), pageQueryToJson(query));
}

} // namespace quorvi
