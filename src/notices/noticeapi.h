#pragma once

#include "apiresponse.h"
#include "noticemodels.h"
#include "requestbodies.h"

#include <QCoroTask>
#include <QString>

namespace quorvi {

class ApiProvider;

// The notice centre's operations (current API, POST). None is silent by
// itself: a caller that wants no toast wraps it in runSilently.

// The unread system notices and the unread friend messages as the server
// counts them; the data is a text holding the count.
QCoro::Task<ApiResponse<QString>> fetchUnreadSystemMessageCount(const ApiProvider &api);
QCoro::Task<ApiResponse<QString>> fetchUnreadFriendMessageCount(const ApiProvider &api);

// One page of the user's notices; the query's type filter null = all
// categories. A notice that cannot be read is dropped (NoticePage).
QCoro::Task<ApiResponse<NoticePage>> fetchMessageList(const ApiProvider &api, const PageQuery<NoticeQuery> &query);
// Marks one notice read ({"id"}), or all; the data is a JSON boolean.
QCoro::Task<ApiResponse<bool>> markMessageRead(const ApiProvider &api, const IdRequest &request);
QCoro::Task<ApiResponse<bool>> markMessageAllRead(const ApiProvider &api);

inline constexpr char kMessageListPath[] = "/app-api/v1/notice/message-list";
inline constexpr char kMarkReadPath[] = "/app-api/v1/notice/mark-message-read";
inline constexpr char kMarkAllReadPath[] = "/app-api/v1/notice/mark-message-all-read";
inline constexpr char kUnreadSystemCountPath[] = "/web-api/v1/notice/get-unread-sys-msg-count";
inline constexpr char kUnreadFriendCountPath[] = "/web-api/v1/notice/get-unread-friend-msg-count";

} // namespace quorvi
