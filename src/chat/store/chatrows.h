#pragma once

// Row records and value sets of the seven tables of the chat database.
//
// A row record (ChatRecordData, ...) is the in-memory form of one stored
// row: one field per column, in column order, none optional. A value set
// (ChatRecordCompanion, ...) has one std::optional per column plus rowid:
// absent leaves the column to the database (its default on insert, its
// stored value on update). A row record converts to a value set with every
// column present.
//
// Each table is declared once as a column list (type, name, the constraint
// text of CREATE TABLE); the records, value sets and the table descriptions
// the statements use are all made from that list.

#include "chatdberror.h"

#include <QDateTime>
#include <QHashFunctions>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <type_traits>
#include <vector>

namespace quorvi {

enum class ChatColumnType { Text, Integer, Boolean, DateTime };

struct ChatColumn {
    const char *name;
    ChatColumnType type;
    const char *constraint; // the text after the SQL type in CREATE TABLE

    const char *sqlType() const { return type == ChatColumnType::Text ? "TEXT" : "INTEGER"; }
    bool hasDefault() const;
};

// What the statements know of one table: its name, its columns in
// declaration order, its primary key and its table constraint.
struct ChatTable {
    const char *name;
    std::vector<ChatColumn> columns;
    std::vector<int> primaryKey; // indexes into columns
    const char *tableConstraint; // "" when none
    std::uint64_t required = 0;  // bit i: column i must be present on insert (it has no default)

    // Index of the column with this name, -1 when the table has none.
    int indexOf(QStringView column) const;
};

template <typename T>
constexpr ChatColumnType chatColumnTypeOf()
{
    if constexpr (std::is_same_v<T, QString>)
        return ChatColumnType::Text;
    else if constexpr (std::is_same_v<T, bool>)
        return ChatColumnType::Boolean;
    else if constexpr (std::is_same_v<T, QDateTime>)
        return ChatColumnType::DateTime;
    else {
        static_assert(std::is_same_v<T, qint64>, "chat columns are text, integer, boolean or date-time");
        return ChatColumnType::Integer;
    }
}

// Date-times are stored as whole seconds since the epoch (the fraction of a
// second is dropped) and read back in local time.
qint64 chatSecondsOf(const QDateTime &time); // throws InvalidData for an invalid time
QDateTime chatDateTimeFromSeconds(qint64 seconds); // throws BadValue outside the date-time range

// Text forms of single values, for the logs.
QString chatValueText(const QString &v);
QString chatValueText(qint64 v);
QString chatValueText(bool v);
QString chatValueText(const QDateTime &v);

#define QUORVI_CHAT_ROW_FIELD(type, name, constraint) type name{};
#define QUORVI_CHAT_VALUE_FIELD(type, name, constraint) std::optional<type> name;
#define QUORVI_CHAT_VISIT_FIELD(type, name, constraint) f(self.name);
#define QUORVI_CHAT_COPY_FIELD(type, name, constraint) name = row.name;

// Declares the row record and the value set of one table.
#define QUORVI_CHAT_TABLE_TYPES(Record, Companion, COLUMNS)                                                  \
    struct Companion;                                                                                        \
    struct Record {                                                                                          \
        COLUMNS(QUORVI_CHAT_ROW_FIELD)                                                                       \
        using CompanionType = Companion;                                                                     \
        static constexpr const char *typeName = #Record;                                                     \
        static const ChatTable &table();                                                                     \
        bool operator==(const Record &) const = default;                                                     \
        QJsonObject toJson() const;                                                                          \
        QString toString() const;                                                                            \
        template <typename Self, typename F>                                                                 \
        static void visitFields(Self &self, F &&f)                                                           \
        {                                                                                                    \
            COLUMNS(QUORVI_CHAT_VISIT_FIELD)                                                                 \
        }                                                                                                    \
    };                                                                                                       \
    struct Companion {                                                                                       \
        COLUMNS(QUORVI_CHAT_VALUE_FIELD)                                                                     \
        std::optional<qint64> rowid;                                                                         \
        using RecordType = Record;                                                                           \
        static constexpr const char *typeName = #Companion;                                                  \
        static const ChatTable &table() { return Record::table(); }                                          \
        Companion() = default;                                                                               \
        /* A row record stands in for a value set with every column present. */                            \
        Companion(const Record &row) { COLUMNS(QUORVI_CHAT_COPY_FIELD) }                                     \
        QString toString() const;                                                                            \
        template <typename Self, typename F>                                                                 \
        static void visitFields(Self &self, F &&f)                                                           \
        {                                                                                                    \
            COLUMNS(QUORVI_CHAT_VISIT_FIELD)                                                                 \
        }                                                                                                    \
    };                                                                                                       \
    size_t qHash(const Record &row, size_t seed = 0);

// chatRecord: one chat message, private or group.
#define QUORVI_CHAT_RECORD_COLUMNS(X)              \
    X(QString, id, "PRIMARY KEY NOT NULL")         \
    X(QString, serverId, "NOT NULL")               \
    X(QString, senderId, "NOT NULL")               \
    X(QString, receiverId, "NOT NULL")             \
    X(QString, type, "NOT NULL")                   \
    X(QString, message, "NOT NULL")                \
    X(qint64, uploadProgress, "NOT NULL")          \
    X(QString, mediaUrl, "NOT NULL")               \
    X(QString, mediaCoverUrl, "NOT NULL")          \
    X(qint64, width, "NOT NULL")                   \
    X(qint64, height, "NOT NULL")                  \
    X(bool, uploadStatue, "NOT NULL")              \
    X(QString, errorMsg, "NOT NULL")               \
    X(bool, isRead, "NOT NULL")                    \
    X(QString, channelId, "NOT NULL")              \
    X(QString, replyId, "NOT NULL")                \
    X(QDateTime, createTime, "NOT NULL")           \
    X(QString, groupId, "NOT NULL")                \
    X(QString, avatar, "NOT NULL")                 \
    X(QString, nickName, "NOT NULL")               \
    X(QString, extend, "NOT NULL")                 \
    X(qint64, version, "NOT NULL")                 \
    X(bool, isAtme, "NOT NULL")                    \
    X(bool, isReadVoice, "DEFAULT FALSE NOT NULL")

// chatSnapInfo: one conversation of the conversation list.
#define QUORVI_CHAT_SNAP_INFO_COLUMNS(X)   \
    X(QString, id, "PRIMARY KEY NOT NULL") \
    X(QString, userId, "NOT NULL UNIQUE")  \
    X(QString, lastMsgId, "NOT NULL")      \
    X(bool, isFixedTop, "NOT NULL")        \
    X(bool, isMute, "NOT NULL")            \
    X(QDateTime, createTime, "NOT NULL")   \
    X(bool, isHiden, "NOT NULL")

// friendInfo: one contact or group of the user.
#define QUORVI_FRIEND_INFO_COLUMNS(X)          \
    X(QString, id, "PRIMARY KEY NOT NULL")     \
    X(QString, friendId, "NOT NULL UNIQUE")    \
    X(QString, friendAvatar, "NOT NULL")       \
    X(QString, friendName, "NOT NULL")         \
    X(QString, email, "NOT NULL")              \
    X(bool, gender, "NOT NULL")                \
    X(QString, friendDescription, "NOT NULL")  \
    X(bool, isFriend, "NOT NULL")              \
    X(QString, remark, "NOT NULL")             \
    X(bool, isGroup, "NOT NULL")               \
    X(QString, createUserId, "NOT NULL")       \
    X(qint64, groupCount, "NOT NULL")          \
    X(bool, joinApproval, "NOT NULL")          \
    X(bool, privateChatApproval, "NOT NULL")   \
    X(bool, canJoin, "NOT NULL")

// groupAndUser: one member of a group (role 9 owner, 0 or more other than 9
// administrator, -1 member). Primary key (id, userId).
#define QUORVI_GROUP_AND_USER_COLUMNS(X) \
    X(QString, id, "NOT NULL")           \
    X(QString, userId, "NOT NULL")       \
    X(qint64, userRole, "NOT NULL")      \
    X(QString, roleName, "NOT NULL")

// groupBlackUser: one user on a group's blacklist. Primary key (id, userId).
#define QUORVI_GROUP_BLACK_USER_COLUMNS(X) \
    X(QString, id, "NOT NULL")             \
    X(QString, userId, "NOT NULL")         \
    X(QString, avatar, "NOT NULL")         \
    X(QString, name, "NOT NULL")

// groupMemberInfo: the profile of a user met in any group.
#define QUORVI_GROUP_MEMBER_INFO_COLUMNS(X) \
    X(QString, id, "PRIMARY KEY NOT NULL")  \
    X(QString, nickName, "NOT NULL")        \
    X(QString, avatar, "NOT NULL")

// searchHistoryList: one keyword of the market search desk.
#define QUORVI_SEARCH_HISTORY_LIST_COLUMNS(X) \
    X(QString, id, "PRIMARY KEY NOT NULL")    \
    X(QDateTime, createTime, "NOT NULL")

QUORVI_CHAT_TABLE_TYPES(ChatRecordData, ChatRecordCompanion, QUORVI_CHAT_RECORD_COLUMNS)
QUORVI_CHAT_TABLE_TYPES(ChatSnapInfoData, ChatSnapInfoCompanion, QUORVI_CHAT_SNAP_INFO_COLUMNS)
QUORVI_CHAT_TABLE_TYPES(FriendInfoData, FriendInfoCompanion, QUORVI_FRIEND_INFO_COLUMNS)
QUORVI_CHAT_TABLE_TYPES(GroupAndUserData, GroupAndUserCompanion, QUORVI_GROUP_AND_USER_COLUMNS)
QUORVI_CHAT_TABLE_TYPES(GroupBlackUserData, GroupBlackUserCompanion, QUORVI_GROUP_BLACK_USER_COLUMNS)
QUORVI_CHAT_TABLE_TYPES(GroupMemberInfoData, GroupMemberInfoCompanion, QUORVI_GROUP_MEMBER_INFO_COLUMNS)
QUORVI_CHAT_TABLE_TYPES(SearchHistoryListData, SearchHistoryListCompanion, QUORVI_SEARCH_HISTORY_LIST_COLUMNS)

template <typename T>
concept ChatRow = requires { typename T::CompanionType; T::table(); };
template <typename T>
concept ChatValueSet = requires { typename T::RecordType; T::table(); };

// The seven tables in schema order.
const std::vector<const ChatTable *> &chatTables();

// Names of the value set's columns that an insert needs but that are absent
// (every column but those with a default); empty when the insert may run.
template <ChatValueSet C>
QStringList chatMissingColumns(const C &values)
{
    QStringList missing;
    int i = 0;
    C::visitFields(values, [&](const auto &v) {
        const ChatColumn &col = C::table().columns[i++];
        if (!v && !col.hasDefault())
            missing << QString::fromLatin1(col.name);
    });
    return missing;
}

// Value-set builders: every argument's column present, the fixed entries as
// a new row has them.

// uploadStatue true, errorMsg "", isReadVoice and rowid absent.
ChatRecordCompanion chatRecordInsertCompanion(const QString &id, const QString &serverId, const QString &senderId,
                                              const QString &receiverId, const QString &type, const QString &message,
                                              qint64 uploadProgress, const QString &mediaUrl,
                                              const QString &mediaCoverUrl, qint64 width, qint64 height, bool isRead,
                                              const QString &channelId, const QString &replyId,
                                              const QDateTime &createTime, const QString &groupId,
                                              const QString &avatar, const QString &nickName, const QString &extend,
                                              qint64 version, bool isAtme);
// isFixedTop, isMute and isHiden false.
ChatSnapInfoCompanion chatSnapInfoInsertCompanion(const QString &id, const QString &userId, const QString &lastMsgId,
                                                  const QDateTime &createTime);
// isFriend true.
FriendInfoCompanion friendInfoInsertCompanion(const QString &id, const QString &friendId, const QString &friendAvatar,
                                              const QString &friendName, const QString &email, bool gender,
                                              const QString &friendDescription, const QString &remark, bool isGroup,
                                              const QString &createUserId, qint64 groupCount, bool joinApproval,
                                              bool privateChatApproval, bool canJoin);
GroupAndUserCompanion groupAndUserInsertCompanion(const QString &id, const QString &userId, qint64 userRole,
                                                  const QString &roleName);
GroupMemberInfoCompanion groupMemberInfoInsertCompanion(const QString &id, const QString &nickName,
                                                        const QString &avatar);

// A copy of a conversation row with the pin and mute switches replaced where
// a new value is given.
ChatSnapInfoData copyChatSnapshotWith(const ChatSnapInfoData &row, std::optional<bool> isFixedTop = {},
                                      std::optional<bool> isMute = {});

// One entry of a chat room's message list.
struct ChatMessageItem {
    ChatRecordData message;
    std::optional<ChatRecordData> reply;                  // the message whose serverId is message.replyId
    std::optional<GroupMemberInfoData> senderProfile;     // groupMemberInfo of the sender
    std::optional<GroupAndUserData> senderMembership;     // the sender's role in the message's group
};

// One entry of the conversation list.
struct ConversationRow {
    ChatSnapInfoData conversation;
    FriendInfoData contact;                               // the contact or group of the conversation
    std::optional<ChatRecordData> latestMessage;          // none without messages
    std::optional<GroupMemberInfoData> latestSenderProfile;
    std::optional<QDateTime> maxChatRecordCreateTime;     // time of latestMessage
};

// One member of a group roster.
struct GroupMemberRow {
    GroupAndUserData membership;
    std::optional<GroupMemberInfoData> profile;           // none when no profile is stored
};

// One conversation with unread messages from others.
struct UnreadChannelRow {
    qint64 unReadCount = 0;
    ChatRecordData record;                                // one of the counted messages; its channelId names the conversation
    std::optional<ChatSnapInfoData> conversation;         // none when the conversation has no row
};

} // namespace quorvi
