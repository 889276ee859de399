#pragma once

// The signed-in user's chat database: messages, conversations, contacts and
// groups, rosters, blacklists, member profiles and the market search history.
//
// One file per user, "<user id>.sqlite" in the app's data folder, opened at
// the first statement by a connection that one background worker owns.
// Making the object does no I/O. Every statement is awaited from the UI
// thread and answers there; statements run one at a time in the order they
// were called, whether or not the caller waits for them. A failed opening
// is remembered: every later call of the same object fails with the same
// error, until the next sign-in makes a new object.
//
// Errors of a call are ChatDbError exceptions, rethrown at its co_await.

#include "chatbatch.h"
#include "chatdberror.h"
#include "chatrows.h"
#include "chatschema.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace quorvi {

class ChatWorker;
namespace chatsql {
class Connection;
}

class ChatDatabase : public QObject {
    Q_OBJECT
public:
    static constexpr int schemaVersion = kChatSchemaVersion;

    // folder: where the file lives; empty for the app's data folder.
    explicit ChatDatabase(QString userId, QString folder = {}, QObject *parent = nullptr);
    // Stops the worker after the statements already sent.
    ~ChatDatabase() override;

    const QString &userId() const { return m_userId; }
    // The file this object opens ("<user id>.sqlite" in its folder); empty
    // when the user id may not name a file or there is no data folder.
    QString filePath() const;
    // Only a plain decimal number may name a database file.
    static bool isAcceptableUserId(const QString &userId);

    // Closes the connection and stops the worker; completes when both are
    // done. Statements sent before run first; later ones fail with Closed.
    // Completes at once when nothing was ever opened.
    QCoro::Task<> closeChatDatabase();
    bool isClosed() const { return m_closing; }

    // ---- Messages (chatRecord) ----

    QCoro::Task<ChatRecordData> getChatRecordById(const QString &id); // exactly one
    QCoro::Task<std::optional<ChatRecordData>> getLatestChannelRecord(const QString &channelId);
    // The conversation's message with the greatest serverId in the order of
    // server ids (compareServerIds, chatids.h): the empty id lowest, then
    // ids of digits by their number, then every other id by its text. None
    // when the conversation has no message.
    QCoro::Task<std::optional<ChatRecordData>> getNewestChannelRecord(const QString &channelId);
    // Numbered media of a conversation, newest first.
    QCoro::Task<QList<ChatRecordData>> selectChannelMediaPage(const QString &channelId, qint64 limit,
                                                              const QStringList &types);
    QCoro::Task<QList<ChatRecordData>> selectChannelMediaPage(const QString &channelId, qint64 limit, qint64 offset,
                                                              const QStringList &types);
    QCoro::Task<qint64> countChannelMedia(const QString &channelId, const QStringList &types);
    // The next 20 media older than the message with the local id beforeId.
    QCoro::Task<QList<ChatRecordData>> selectChannelMediaRecords(const QString &channelId, const QString &beforeId,
                                                                 const QStringList &types);
    QCoro::Task<qint64> countUnreadMessages(const QString &myUserId);
    QCoro::Task<QList<UnreadChannelRow>> selectUnreadByChannel(const QString &myUserId);
    QCoro::Task<QList<ChatRecordData>> selectUnreadMentionsByChannel(const QString &myUserId);
    // Writes answer the number of rows changed.
    QCoro::Task<qint64> markChannelRead(const QString &channelId, const QString &myUserId);
    QCoro::Task<qint64> setRecordUploadStatus(const QString &id, bool uploadStatue = false);
    QCoro::Task<qint64> setRecordMessage(const QString &id, const QString &message);
    QCoro::Task<qint64> setRecordUploadProgress(const QString &id, qint64 progress);
    QCoro::Task<qint64> markVoiceMessageRead(const QString &id);
    QCoro::Task<qint64> updateChatMessageMedia(const QString &id, const QString &message, const QString &mediaCoverUrl);
    QCoro::Task<qint64> deleteChatRecord(const QString &id);
    // A chat room's pages of 20 items, newest first.
    QCoro::Task<QList<ChatMessageItem>> selectChannelMessages(const QString &channelId);
    QCoro::Task<QList<ChatMessageItem>> selectChannelMessagesBefore(const QString &channelId, const QDateTime &before);
    // The page after the message (createTime, id) in the pages' order
    // (createTime, then local id, both descending): older seconds, and of
    // the same second the lower ids.
    QCoro::Task<QList<ChatMessageItem>> selectChannelMessagesOlder(const QString &channelId, const QDateTime &createTime,
                                                                   const QString &id);
    QCoro::Task<std::optional<ChatMessageItem>> selectChatRecordsJoined(const QString &serverId);

    // ---- Conversations (chatSnapInfo) ----

    QCoro::Task<QList<ConversationRow>> selectConversationList();
    QCoro::Task<std::optional<ConversationRow>> selectChatSnapshotByChannel(const QString &channelId);
    // The same row also when the conversation is hidden (a group's or a
    // user's page opens its conversation; the list keeps it out).
    QCoro::Task<std::optional<ConversationRow>> selectChatSnapshotByChannelAnyVisibility(const QString &channelId);
    QCoro::Task<std::optional<ChatSnapInfoData>> getConversationById(const QString &id);
    QCoro::Task<qint64> setConversationMuted(const QString &id, bool isMute);
    QCoro::Task<qint64> setConversationPinned(const QString &id, bool isFixedTop);
    QCoro::Task<qint64> setConversationHidden(const QString &id, bool isHiden = true);

    // ---- Contacts and groups (friendInfo) ----

    QCoro::Task<std::optional<FriendInfoData>> getFriendInfoById(const QString &id);
    QCoro::Task<QList<FriendInfoData>> selectFriendsOrGroups(bool isGroup);
    // pattern is a LIKE pattern, "%" + keyword + "%" for a contains-search.
    QCoro::Task<QList<FriendInfoData>> searchFriendsByName(const QString &pattern);
    QCoro::Task<qint64> clearStaleFriendFlags(const QStringList &ids);
    QCoro::Task<qint64> updateFriendFlag(const QString &id);
    QCoro::Task<qint64> updateFriendRemark(const QString &id, const QString &remark);
    QCoro::Task<qint64> updateGroupJoinSettings(const QString &groupId, bool canJoin, bool joinApproval,
                                                bool privateChatApproval);
    QCoro::Task<qint64> updateGroupDescription(const QString &groupId, const QString &description);
    QCoro::Task<qint64> updateFriendName(const QString &id, const QString &name);
    QCoro::Task<qint64> updateFriendAvatar(const QString &id, const QString &avatar);
    // Writes the present columns of values into the row with this id; the
    // others keep their values, no row is created.
    QCoro::Task<qint64> updateFriendInfoColumns(const QString &id, const FriendInfoCompanion &values);

    // ---- Group rosters, roles and blacklists ----

    QCoro::Task<QList<GroupMemberRow>> selectGroupRosterExcluding(const QString &groupId,
                                                                  const QStringList &excludedUserIds);
    QCoro::Task<QList<GroupMemberRow>> selectGroupOwnerAndAdmins(const QString &groupId);
    QCoro::Task<qint64> pruneGroupMembers(const QString &groupId, const QStringList &keepUserIds);
    QCoro::Task<qint64> countGroupAdmins(const QString &groupId);
    QCoro::Task<std::optional<GroupAndUserData>> getGroupMembership(const QString &groupId, const QString &userId);
    QCoro::Task<qint64> deleteGroupMember(const QString &groupId, const QString &userId);
    QCoro::Task<qint64> updateGroupMemberRole(const QString &groupId, const QString &userId, qint64 role);
    QCoro::Task<qint64> updateGroupMemberRoleName(const QString &groupId, const QString &userId,
                                                  const QString &roleName);
    QCoro::Task<QList<GroupBlackUserData>> selectGroupBlacklist(const QString &groupId);
    QCoro::Task<qint64> countGroupBlacklist(const QString &groupId);
    QCoro::Task<qint64> deleteGroupBlackUser(const QString &groupId, const QString &userId);

    // ---- Search history (searchHistoryList) ----

    QCoro::Task<QList<SearchHistoryListData>> selectSearchHistory();
    // Stores the keyword, or moves its time when it is stored already.
    QCoro::Task<qint64> upsertSearchHistory(const QString &keyword, const QDateTime &searchedAt);
    QCoro::Task<qint64> clearSearchHistory();

    // ---- Rows of any table ----

    // A plain insert: fails (SQL constraint error) when the primary key exists.
    // (Each call is made before its co_await: GCC 12 may destroy temporaries
    // of a co_await expression twice.)
    template <ChatValueSet C>
    QCoro::Task<qint64> insertTableRow(C values)
    {
        auto task = write(chatInsertOp(std::move(values)));
        co_return co_await std::move(task);
    }
    template <ChatRow R>
    QCoro::Task<qint64> insertTableRow(R row)
    {
        auto task = write(chatInsertOp(typename R::CompanionType(row)));
        co_return co_await std::move(task);
    }
    // Insert, or on an existing primary key update the named columns (every
    // present column when none are named).
    template <ChatValueSet C>
    QCoro::Task<qint64> upsertTableRow(C values, QStringList updateColumns = {})
    {
        auto task = write(chatUpsertOp(std::move(values), updateColumns));
        co_return co_await std::move(task);
    }

    // Runs the batch in one transaction: every statement lands or none.
    QCoro::Task<> runBatch(ChatBatch batch);
    // Lets steps fill one batch, then runs it as runBatch does.
    QCoro::Task<> runInBatch(std::function<void(ChatBatch &)> steps);

private:
    template <typename T, typename Job>
    QCoro::Task<T> run(Job job);
    QCoro::Task<qint64> write(ChatWriteOp op);
    void post(std::function<void(chatsql::Connection &)> job);

    const QString m_userId;
    const QString m_folder;
    std::shared_ptr<ChatWorker> m_worker;
    std::optional<ChatDbError> m_refusal; // the opening refused before the worker started
    bool m_closing = false;
};

} // namespace quorvi
