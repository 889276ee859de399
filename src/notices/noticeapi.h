#pragma once

#include "apiresponse.h"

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

inline constexpr char kUnreadSystemCountPath[] = "/web-api/v1/notice/get-unread-sys-msg-count";
inline constexpr char kUnreadFriendCountPath[] = "/web-api/v1/notice/get-unread-friend-msg-count";

} // namespace quorvi
