#pragma once

// The legacy API calls of the chat sync. Each answers the records of its
// reply, read from the legacy envelope's single-key data wrapper; a failed
// request, a refusal (success false or a code other than 200 or 0), data
// that is no list of records, or a malformed record throws (ApiError from
// the HTTP layer, ChatReplyError for the reply's content). Nothing of a
// record's content reaches the error text.

#include "apiprovider.h"
#include "chatsyncrecords.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <stdexcept>

namespace quorvi {

// The page size of a group roster request.
inline constexpr int kGroupMembersPageSize = 50;

class ChatReplyError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The records of a legacy reply: throws ChatReplyError for a refusal, for
// data that is no list and for a malformed record (named by its index and
// key).
template <typename T>
QList<T> readRecordsReply(const LegacyApiResponse<QJsonValue> &reply)
{
    if (!isLegacySuccess(reply))
        throw ChatReplyError("the server refused (code " + std::to_string(reply.code) + ")");
    if (!reply.data)
        throw ChatReplyError("the reply holds no list");
    try {
        return readRecordList<T>(*reply.data);
    } catch (const JsonReadError &e) {
        throw ChatReplyError(e.what());
    }
}

QCoro::Task<QList<ServerFriend>> fetchMyFriends(const LegacyApiProvider &api);
QCoro::Task<QList<ServerGroup>> fetchMyGroups(const LegacyApiProvider &api);
QCoro::Task<QList<ChatSnapshot>> fetchChatSnapshots(const LegacyApiProvider &api);
QCoro::Task<QList<GroupSnapshot>> fetchGroupSnapshots(const LegacyApiProvider &api);
// One page of history after the message whose server id is cursor ("" from
// the first message on).
QCoro::Task<QList<ServerChatRecord>> fetchPrivateHistoryPage(const LegacyApiProvider &api, QString peerId,
                                                             QString cursor);
QCoro::Task<QList<ServerGroupRecord>> fetchGroupHistoryPage(const LegacyApiProvider &api, QString groupId,
                                                            QString cursor);
// Page 1 and up of a group's roster, kGroupMembersPageSize members a page.
QCoro::Task<QList<GroupMember>> fetchGroupMembersPage(const LegacyApiProvider &api, QString groupId, int page);

} // namespace quorvi
