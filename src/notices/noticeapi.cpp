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

} // namespace quorvi
