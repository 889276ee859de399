/*
 * Sends the chat sync's requests and turns their replies into typed records. The fetch functions
 * choose a path and a record type and hand over to one of two coroutines, getRecords for plain GET
 * requests and postHistoryPage for history pages. Both await the reply and pass it to
 * readRecordsReply, whose exceptions reach the caller when it awaits the returned task.
 */
#include "chatsyncapi.h"

#include <QJsonObject>
#include <QUrl>

namespace quorvi {

namespace {

const QString kFriendsPath = QStringLiteral("/api/mob/social/my-friends/get-myFriend-list");
const QString kGroupsPath = QStringLiteral("/api/mob/social/chats-group/getGroupByUserId");
const QString kSnapshotsPath = QStringLiteral("/api/mob/social/chats-msg/getChatSnap");
const QString kGroupSnapshotsPath = QStringLiteral("/api/mob/social/chats-group/getGroupSnap");
const QString kPrivateHistoryPath = QStringLiteral("/api/mob/social/chats-msg/synchronizeChatHistory");
const QString kGroupHistoryPath = QStringLiteral("/api/mob/social/chats-msg/synchronizeGroupHistory");
// Ends with a slash because the group id, page and page size are appended as path segments.
const QString kGroupMembersPath = QStringLiteral("/api/mob/social/chats-group/getGroupMember/");

// The path is taken by value so that the coroutine frame owns it across the suspension; api is
// held only by reference and should outlive the task.
template <typename T>
QCoro::Task<QList<T>> getRecords(const LegacyApiProvider &api, QString path)
{
    auto call = api.get<QJsonValue>(std::move(path));
    const LegacyApiResponse<QJsonValue> reply = co_await std::move(call);
    co_return readRecordsReply<T>(reply);
}

template <typename T>
QCoro::Task<QList<T>> postHistoryPage(const LegacyApiProvider &api, QString path, QString friendId, QString cursor)
{
    // Private and group history share this body: for a group, "friendId" carries the group id. An
    // empty cursor is sent as an empty text, not left out.
    const QJsonObject body{{QStringLiteral("friendId"), friendId},
                           {QStringLiteral("isDown"), true},
                           {QStringLiteral("lastMsgId"), cursor}};
    auto call = api.post<QJsonValue>(std::move(path), body);
    const LegacyApiResponse<QJsonValue> reply = co_await std::move(call);
    co_return readRecordsReply<T>(reply);
}

} // namespace

QCoro::Task<QList<ServerFriend>> fetchMyFriends(const LegacyApiProvider &api)
{
    return getRecords<ServerFriend>(api, kFriendsPath);
}

QCoro::Task<QList<ServerGroup>> fetchMyGroups(const LegacyApiProvider &api)
{
    return getRecords<ServerGroup>(api, kGroupsPath);
}

QCoro::Task<QList<ChatSnapshot>> fetchChatSnapshots(const LegacyApiProvider &api)
{
    return getRecords<ChatSnapshot>(api, kSnapshotsPath);
}

QCoro::Task<QList<GroupSnapshot>> fetchGroupSnapshots(const LegacyApiProvider &api)
{
    return getRecords<GroupSnapshot>(api, kGroupSnapshotsPath);
}

QCoro::Task<QList<ServerChatRecord>> fetchPrivateHistoryPage(const LegacyApiProvider &api, QString peerId,
                                                             QString cursor)
{
    return postHistoryPage<ServerChatRecord>(api, kPrivateHistoryPath, std::move(peerId), std::move(cursor));
}

QCoro::Task<QList<ServerGroupRecord>> fetchGroupHistoryPage(const LegacyApiProvider &api, QString groupId,
                                                            QString cursor)
{
    return postHistoryPage<ServerGroupRecord>(api, kGroupHistoryPath, std::move(groupId), std::move(cursor));
}

// Group "12", page 1 gives a path ending in "12/1/50"; an id "a/b" would become "a%2Fb" and stay
// one segment. The page number is not checked here.
QCoro::Task<QList<GroupMember>> fetchGroupMembersPage(const LegacyApiProvider &api, QString groupId, int page)
{
    // The group id is one path segment: encoded, so that it cannot reach
    // another path.
    const QString path = kGroupMembersPath + QString::fromLatin1(QUrl::toPercentEncoding(groupId)) + QLatin1Char('/')
        + QString::number(page) + QLatin1Char('/') + QString::number(kGroupMembersPageSize);
    return getRecords<GroupMember>(api, path);
}

} // namespace quorvi
