/*
 * Sends each notice operation as one POST through the given ApiProvider and returns its typed
 * response as a task to await; nothing is kept between calls.
 */
#include "noticeapi.h"

#include "apiprovider.h"

namespace quorvi {

QCoro::Task<ApiResponse<QString>> fetchUnreadSystemMessageCount(const ApiProvider &api)
{
    return api.post<QString>(QString::fromLatin1(kUnreadSystemCountPath));
}

QCoro::Task<ApiResponse<QString>> fetchUnreadFriendMessageCount(const ApiProvider &api)
{
    return api.post<QString>(QString::fromLatin1(kUnreadFriendCountPath));
}

QCoro::Task<ApiResponse<NoticePage>> fetchMessageList(const ApiProvider &api, const PageQuery<NoticeQuery> &query)
{
    // The filter becomes JSON first, so pageQueryToJson gets a plain object; without a category
    // its type is null there, not left out.
    PageQuery<QJsonObject> body{query.page, query.pageSize, query.query.toJson()};
    return api.post<NoticePage>(QString::fromLatin1(kMessageListPath), pageQueryToJson(body));
}

QCoro::Task<ApiResponse<bool>> markMessageRead(const ApiProvider &api, const IdRequest &request)
{
    return api.post<bool>(QString::fromLatin1(kMarkReadPath), idRequestToJson(request));
}

QCoro::Task<ApiResponse<bool>> markMessageAllRead(const ApiProvider &api)
{
    return api.post<bool>(QString::fromLatin1(kMarkAllReadPath));
}

} // namespace quorvi
