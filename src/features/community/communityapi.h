#pragma once

#include "apiresponse.h"
#include "commentmodels.h"
#include "newsmodels.h"
#include "postmodels.h"
#include "requestbodies.h"

#include <QCoroTask>

namespace quorvi {

class ApiProvider;

// The community's operations (current API, POST, not silent: a failure has
// shown its toast when it arrives as ApiError).

// A page of the news stream: {"page", "pageSize", "query": {"ticker",
// "market"}} (the community sends both as null: the stream is never
// filtered by instrument).
QCoro::Task<ApiResponse<NewsPage>> fetchNewsList(const ApiProvider &api, PageQuery<TickerMarketQuery> query);

// One story's detail: {"id"}.
QCoro::Task<ApiResponse<NewsDetail>> fetchNewsDetail(const ApiProvider &api, IdRequest request);

// A page of the posts of every user: {"page", "pageSize", "query":
// {"keyword", "status"}}.
QCoro::Task<ApiResponse<ArticlePage>> fetchArticleList(const ApiProvider &api, PageQuery<ArticleSearchQuery> query);

// The post actions, {"id": post id}; the boolean answer is not inspected:
// an action is done when its request did not fail.
QCoro::Task<ApiResponse<bool>> deleteArticle(const ApiProvider &api, IdRequest request);
QCoro::Task<ApiResponse<bool>> likeArticle(const ApiProvider &api, IdRequest request);
QCoro::Task<ApiResponse<bool>> unlikeArticle(const ApiProvider &api, IdRequest request);
QCoro::Task<ApiResponse<bool>> favoriteArticle(const ApiProvider &api, IdRequest request);
QCoro::Task<ApiResponse<bool>> unfavoriteArticle(const ApiProvider &api, IdRequest request);

// A new post; the boolean answer is not inspected.
QCoro::Task<ApiResponse<bool>> publishArticle(const ApiProvider &api, PublishArticleRequest request);


// The comments of a post, {"page", "pageSize", "query": {"id": post id}},
// and the replies of a comment ({"id": comment id}).
QCoro::Task<ApiResponse<CommentThreadPage>> fetchCommentList(const ApiProvider &api, PageQuery<QJsonObject> query);
QCoro::Task<ApiResponse<CommentReplyPage>> fetchCommentReplies(const ApiProvider &api, PageQuery<QJsonObject> query);
// A new comment; the answer's data is the new comment's id, a JSON text
// (anything else fails the call).
QCoro::Task<ApiResponse<QString>> postComment(const ApiProvider &api, CommentSubmitRequest request);
QCoro::Task<ApiResponse<bool>> deleteArticleComment(const ApiProvider &api, IdRequest request);
QCoro::Task<ApiResponse<bool>> likeArticleComment(const ApiProvider &api, IdRequest request);
QCoro::Task<ApiResponse<bool>> unlikeArticleComment(const ApiProvider &api, IdRequest request);

} // namespace quorvi
