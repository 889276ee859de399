/*
 * Turns each community operation into one POST: the request struct becomes a JSON body, the path
 * is fixed per function, and the template argument of post names the type the answer's data is
 * read as. No function here is a coroutine; each passes on the task that ApiProvider makes, so the
 * body is built before the function returns and the by-value request is not needed afterwards.
 * Actions that send an id and get a boolean back share postId, the others call post themselves.
 */
#include "communityapi.h"

#include "apiprovider.h"

namespace quorvi {

QCoro::Task<ApiResponse<NewsPage>> fetchNewsList(const ApiProvider &api, PageQuery<TickerMarketQuery> query)
{
    return api.post<NewsPage>(QStringLiteral("/app-api/v1/article/news-list"), pageQueryToJson(query));
}

QCoro::Task<ApiResponse<NewsDetail>> fetchNewsDetail(const ApiProvider &api, IdRequest request)
{
    return api.post<NewsDetail>(QStringLiteral("/app-api/v1/article/news-detail"), idRequestToJson(request));
}

QCoro::Task<ApiResponse<ArticlePage>> fetchArticleList(const ApiProvider &api, PageQuery<ArticleSearchQuery> query)
{
    return api.post<ArticlePage>(QStringLiteral("/app-api/v1/article/article-list"), pageQueryToJson(query));
}

namespace {

// Takes the request by reference, which holds because the body is built before this returns. With
// a co_await in here the reference could outlive its target: callers such as likeArticle return
// the task at once, and their request parameter ends with them.
QCoro::Task<ApiResponse<bool>> postId(const ApiProvider &api, const char *path, const IdRequest &request)
{
    return api.post<bool>(QString::fromLatin1(path), idRequestToJson(request));
}

} // namespace

QCoro::Task<ApiResponse<bool>> deleteArticle(const ApiProvider &api, IdRequest request)
{
    return postId(api, "/app-api/v1/article/del-article", request);
}

QCoro::Task<ApiResponse<bool>> likeArticle(const ApiProvider &api, IdRequest request)
{
    return postId(api, "/app-api/v1/article/like-article", request);
}

QCoro::Task<ApiResponse<bool>> unlikeArticle(const ApiProvider &api, IdRequest request)
{
    return postId(api, "/app-api/v1/article/unlike-article", request);
}

QCoro::Task<ApiResponse<bool>> favoriteArticle(const ApiProvider &api, IdRequest request)
{
    return postId(api, "/app-api/v1/article/favorite-article", request);
}

QCoro::Task<ApiResponse<bool>> unfavoriteArticle(const ApiProvider &api, IdRequest request)
{
    return postId(api, "/app-api/v1/article/unfavorite-article", request);
}

QCoro::Task<ApiResponse<bool>> publishArticle(const ApiProvider &api, PublishArticleRequest request)
{
    return api.post<bool>(QStringLiteral("/app-api/v1/article/publish-article"), request.toJson());
}


// The query is a plain JSON object passed on as it stands, so the caller has to put the post's id
// in it; nothing here checks for it.
QCoro::Task<ApiResponse<CommentThreadPage>> fetchCommentList(const ApiProvider &api, PageQuery<QJsonObject> query)
{
    return api.post<CommentThreadPage>(QStringLiteral("/app-api/v1/article/get-comment-list"), pageQueryToJson(query));
}

QCoro::Task<ApiResponse<CommentReplyPage>> fetchCommentReplies(const ApiProvider &api, PageQuery<QJsonObject> query)
{
    return api.post<CommentReplyPage>(QStringLiteral("/app-api/v1/article/get-comment-replies"), pageQueryToJson(query));
}

QCoro::Task<ApiResponse<QString>> postComment(const ApiProvider &api, CommentSubmitRequest request)
{
    return api.post<QString>(QStringLiteral("/app-api/v1/article/submit-article-comment"), request.toJson());
}

QCoro::Task<ApiResponse<bool>> deleteArticleComment(const ApiProvider &api, IdRequest request)
{
    return postId(api, "/app-api/v1/article/del-article-comment", request);
}

QCoro::Task<ApiResponse<bool>> likeArticleComment(const ApiProvider &api, IdRequest request)
{
    return postId(api, "/app-api/v1/article/like-article-comment", request);
}

QCoro::Task<ApiResponse<bool>> unlikeArticleComment(const ApiProvider &api, IdRequest request)
{
    return postId(api, "/app-api/v1/article/unlike-article-comment", request);
}

} // namespace quorvi
