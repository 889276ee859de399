#pragma once

// The records the chat sync reads from the legacy API: friends, groups,
// roster members, conversation snapshots, group read positions, private
// and group history messages, the group homepage, and the mention list a
// group message carries in its `extend`.
//
// Every key of a record is required: a missing key, a null or a value of
// another JSON type throws JsonReadError naming the key (never its value),
// and a list of records fails as a whole, naming the record's index. Texts
// are JSON strings, integers JSON numbers without a fraction, booleans
// JSON true or false. Each record writes itself back with the same keys.

#include "jsonread.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringView>

#include <optional>
#include <string>

namespace quorvi {

// An entry of the friend list.
struct ServerFriend {
    QString friendId;
    QString friendAvatar;
    QString friendName;
    QString email;
    bool gender = false;
    QString friendDescription;
    bool isFriend = false; // not stored
    QString remark;        // the remark as the server holds it
    bool addFriend = false;          // not stored
    bool verificationFriend = false; // not stored

    static ServerFriend fromJson(const QJsonObject &o);
    QJsonObject toJson() const;
    bool operator==(const ServerFriend &) const = default;
};

// An entry of the user's group list.
struct ServerGroup {
    QString id;
    QString groupName;
    QString groupAvatar;
    QString createUserId;
    QString description;
    qint64 count = 0;
    bool joinApproval = false;
    bool privateChatApproval = false;
    bool canJoin = false;

    static ServerGroup fromJson(const QJsonObject &o);
    QJsonObject toJson() const;
    bool operator==(const ServerGroup &) const = default;
};

// An entry of one page of a group's roster. level: 9 owner, 0 or more an
// administrator, below 0 a member.
struct GroupMember {
    QString userId;
    QString avatar;
    QString nickName;
    qint64 level = 0;
    QString remark; // the member's role label

    static GroupMember fromJson(const QJsonObject &o);
    QJsonObject toJson() const;
    bool operator==(const GroupMember &) const = default;
};

// One conversation as the server knows it, private or group.
struct ChatSnapshot {
    QString msgId;    // the server id of its latest message
    QString friendId; // the other party: a user id or a group id

    static ChatSnapshot fromJson(const QJsonObject &o);
    QJsonObject toJson() const;
    bool operator==(const ChatSnapshot &) const = default;
};

// The user's read position in one group.
struct GroupSnapshot {
    QString groupId;
    QString lastMsgId; // the server id of the last message the user has read

    static GroupSnapshot fromJson(const QJsonObject &o);
    QJsonObject toJson() const;
    bool operator==(const GroupSnapshot &) const = default;
};

// A private message of a history page.
struct ServerChatRecord {
    QString id;
    QString senderId;
    QString receiverId;
    QString channelId; // the server's own conversation key (not stored)
    QString message;
    QString type; // a MsgType name
    bool isRead = false;
    QString time; // ISO 8601 date and time; a blank may stand for the "T"
    QString cover;
    qint64 width = 0;
    qint64 height = 0;
    QString replyId; // "" when none
    qint64 version = 0;

    static ServerChatRecord fromJson(const QJsonObject &o);
    QJsonObject toJson() const;
    bool operator==(const ServerChatRecord &) const = default;
};

// A group message of a history page.
struct ServerGroupRecord {
    QString id;
    QString senderId;
    QString senderAvatar;
    QString senderNickname;
    QString receiverId;
    QString groupId;
    QString message;
    QString type;
    QString time;
    QString cover;
    qint64 width = 0;
    qint64 height = 0;
    QString replyId;
    QString extend; // the mention list's JSON text, "" when none
    qint64 version = 0;

    static ServerGroupRecord fromJson(const QJsonObject &o);
    QJsonObject toJson() const;
    bool operator==(const ServerGroupRecord &) const = default;
};

struct GroupHomepageMember {
    QString userId;
    QString avatar;
    QString nickName;

    static GroupHomepageMember fromJson(const QJsonObject &o);
    QJsonObject toJson() const;
    bool operator==(const GroupHomepageMember &) const = default;
};

// A group's public page.
struct GroupHomepage {
    QString id;
    QString groupName;
    QString groupAvatar;
    QString createUserId;
    QString description;
    QString link;
    qint64 level = 0;
    qint64 count = 0;
    QList<GroupHomepageMember> memberList;
    QString createTime; // as the server writes it
    bool joinApproval = false;
    bool privateChatApproval = false;
    bool canJoin = false;
    bool isInGroup = false;

    static GroupHomepage fromJson(const QJsonObject &o);
    QJsonObject toJson() const;
    bool operator==(const GroupHomepage &) const = default;
};

// One mentioned member.
struct ChatMention {
    QString userId;
    QString nickName;

    static ChatMention fromJson(const QJsonObject &o);
    QJsonObject toJson() const;
    bool operator==(const ChatMention &) const = default;
};

// The mention list of a group message, stored in its `extend` as
// {"at": [{"userId", "nickName"}, ...]}.
struct ChatMentionList {
    QList<ChatMention> at;

    static ChatMentionList fromJson(const QJsonObject &o);
    QJsonObject toJson() const;
    // The `extend` text of a sent message: compact JSON, each mention's keys
    // in the order userId, nickName.
    QString toExtendText() const;
    bool operator==(const ChatMentionList &) const = default;
};

// The mention list of an `extend` text; none when the text is empty or is
// not such a list (not JSON, not an object, "at" missing or not a list of
// objects with text userId and nickName).
std::optional<ChatMentionList> parseChatMentions(QStringView extend);

// A JSON list of records, each read with T::fromJson; a failure names the
// record by its index ("record 3: email: missing").
template <typename T>
QList<T> readRecordList(const QJsonValue &value)
{
    if (!value.isArray())
        throw JsonReadError("expected a list of records");
    const QJsonArray list = value.toArray();
    QList<T> out;
    out.reserve(list.size());
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QJsonValue item = list.at(i);
        if (!item.isObject())
            throw JsonReadError("record " + std::to_string(i) + ": expected an object");
        try {
            out.append(T::fromJson(item.toObject()));
        } catch (const JsonReadError &e) {
            throw JsonReadError("record " + std::to_string(i) + ": " + e.what());
        }
    }
    return out;
}

} // namespace quorvi
