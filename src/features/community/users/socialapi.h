#pragma once

#include "apiresponse.h"
#include "postmodels.h"
#include "requestbodies.h"
#include "socialmodels.h"

#include <QCoroTask>

namespace quorvi {

class ApiProvider;

// Another user's profile and the friend and follow actions (current API,
// POST /app-api/v1/friend/..., not silent: a failure has shown its toast
// when it arrives). The actions answer a bool the callers do not read; an
// answer whose data is no bool fails.

QCoro::Task<ApiResponse<UserHomepage>> fetchUserHomepage(const ApiProvider &api, IdRequest request);
// {"userId", "remark"}: the request's message ("" without one).
QCoro::Task<ApiResponse<bool>> applyFriend(const ApiProvider &api, FriendRemarkRequest request);
QCoro::Task<ApiResponse<bool>> deleteFriend(const ApiProvider &api, IdRequest request);
QCoro::Task<ApiResponse<bool>> modifyFriendRemark(const ApiProvider &api, FriendRemarkRequest request);
// Follow and unfollow a user ({"id"}); the moments feed, a user's flash
// feed and the connection lists use them too. No count changes here.
QCoro::Task<ApiResponse<bool>> followUser(const ApiProvider &api, IdRequest request);
QCoro::Task<ApiResponse<bool>> unfollowUser(const ApiProvider &api, IdRequest request);

// A page of a user's fans: {"page", "pageSize", "query": {"id"}}. The
// following list asks for the same list (there is no other request for it).
QCoro::Task<ApiResponse<UserCardPage>> fetchFansList(const ApiProvider &api, int page, int pageSize,
                                                     const QString &userId);

// A page of the posts one user published: {"page", "pageSize", "query":
// {"id"}}; the records are the article list's.
QCoro::Task<ApiResponse<ArticlePage>> fetchUserArticles(const ApiProvider &api, int page, int pageSize,
                                                        const QString &userId);

} // namespace quorvi
