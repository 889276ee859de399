/*
 * Converts the chat's server records from and to JSON, and the mention list from and to the text
 * stored with a group message. Each fromJson pulls its fields through the small typed readers,
 * which end in required and JsonReader and throw JsonReadError with the key in front. Nested lists
 * add their own key and index on the way out, so an error spells the path to the bad value.
 * parseChatMentions is where such an error stops and becomes an empty optional.
 */
#include "chatsyncrecords.h"

#include <QJsonDocument>
#include <QJsonParseError>

namespace quorvi {

namespace {

// The value under a required key: present and not null.
QJsonValue required(const QJsonObject &o, QLatin1StringView key)
{
    // QJsonObject::value gives an undefined value for an absent key, so one test covers absent and
    // null, and both are reported as "missing".
    const QJsonValue v = o.value(key);
    if (v.isUndefined() || v.isNull())
        throw JsonReadError(std::string(key.data(), std::size_t(key.size())) + ": missing");
    return v;
}

// The value under a required key read with the core's strict reader of T
// (a text must be a JSON string, a marked long number is none; an integer a
// whole number of the int64 range; a boolean true or false); its error is
// prefixed with the key.
template <typename T>
T read(const QJsonObject &o, QLatin1StringView key)
{
    // Stays outside the try block: its error already starts with the key, and catching it below
    // would give "email: email: missing".
    const QJsonValue v = required(o, key);
    try {
        return JsonReader<T>::read(v);
    } catch (const JsonReadError &e) {
        // Only the key and the reader's message are joined here; readRecordList later puts the
        // record's index in front.
        throw JsonReadError(std::string(key.data(), std::size_t(key.size())) + ": " + e.what());
    }
}

// An empty text passes required, since only an absent or null value is refused there; fields such
// as replyId rely on this to say "none".
QString text(const QJsonObject &o, QLatin1StringView key)
{
    return read<QString>(o, key);
}

bool flag(const QJsonObject &o, QLatin1StringView key)
{
    return read<bool>(o, key);
}

qint64 integer(const QJsonObject &o, QLatin1StringView key)
{
    return read<qint64>(o, key);
}

template <typename T>
QList<T> list(const QJsonObject &o, QLatin1StringView key)
{
    const QJsonValue v = required(o, key);
    try {
        // The prefixes add up from the inside out: a homepage whose third member lacks its avatar
        // fails with "memberList: record 2: avatar: missing".
        return readRecordList<T>(v);
    } catch (const JsonReadError &e) {
        throw JsonReadError(std::string(key.data(), std::size_t(key.size())) + ": " + e.what());
    }
}

// An empty list becomes an empty array, not an absent key, so list can read it back.
template <typename T>
QJsonArray toJsonList(const QList<T> &items)
{
    QJsonArray a;
    for (const T &item : items)
        a.append(item.toJson());
    return a;
}

// A JSON string literal of a text.
void appendJsonString(QString &out, QStringView s)
{
    out += QLatin1Char('"');
    for (QChar c : s) {
        switch (c.unicode()) {
        // A quote or backslash copied as it is would end the literal early or change the character
        // after it.
        case u'"': out += QLatin1String("\\\""); break;
        case u'\\': out += QLatin1String("\\\\"); break;
        case u'\b': out += QLatin1String("\\b"); break;
        case u'\f': out += QLatin1String("\\f"); break;
        case u'\n': out += QLatin1String("\\n"); break;
        case u'\r': out += QLatin1String("\\r"); break;
        case u'\t': out += QLatin1String("\\t"); break;
        default:
            if (c.unicode() < 0x20)
                out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    out += QLatin1Char('"');
}

} // namespace

// Turns the member's name into the JSON key, so renaming a member together with its KEY use
// changes what is read from and written to the server.
#define KEY(name) QLatin1StringView(#name)

// Fields are read in the order written and the first bad one throws, so an error names just one
// key and the partly filled record is dropped.
ServerFriend ServerFriend::fromJson(const QJsonObject &o)
{
    ServerFriend f;
    f.friendId = text(o, KEY(friendId));
    f.friendAvatar = text(o, KEY(friendAvatar));
    f.friendName = text(o, KEY(friendName));
    f.email = text(o, KEY(email));
    f.gender = flag(o, KEY(gender));
    f.friendDescription = text(o, KEY(friendDescription));
    f.isFriend = flag(o, KEY(isFriend));
    f.remark = text(o, KEY(remark));
    f.addFriend = flag(o, KEY(addFriend));
    f.verificationFriend = flag(o, KEY(verificationFriend));
    return f;
}

// Writes the flags that are not stored as well, because fromJson would refuse an object without
// them.
QJsonObject ServerFriend::toJson() const
{
    return QJsonObject{{KEY(friendId), friendId},
                       {KEY(friendAvatar), friendAvatar},
                       {KEY(friendName), friendName},
                       {KEY(email), email},
                       {KEY(gender), gender},
                       {KEY(friendDescription), friendDescription},
                       {KEY(isFriend), isFriend},
                       {KEY(remark), remark},
                       {KEY(addFriend), addFriend},
                       {KEY(verificationFriend), verificationFriend}};
}

ServerGroup ServerGroup::fromJson(const QJsonObject &o)
{
    ServerGroup g;
    g.id = text(o, KEY(id));
    g.groupName = text(o, KEY(groupName));
    g.groupAvatar = text(o, KEY(groupAvatar));
    g.createUserId = text(o, KEY(createUserId));
    g.description = text(o, KEY(description));
    g.count = integer(o, KEY(count));
    g.joinApproval = flag(o, KEY(joinApproval));
    g.privateChatApproval = flag(o, KEY(privateChatApproval));
    g.canJoin = flag(o, KEY(canJoin));
    return g;
}

QJsonObject ServerGroup::toJson() const
{
    return QJsonObject{{KEY(id), id},
                       {KEY(groupName), groupName},
                       {KEY(groupAvatar), groupAvatar},
                       {KEY(createUserId), createUserId},
                       {KEY(description), description},
                       {KEY(count), count},
                       {KEY(joinApproval), joinApproval},
                       {KEY(privateChatApproval), privateChatApproval},
                       {KEY(canJoin), canJoin}};
}

GroupMember GroupMember::fromJson(const QJsonObject &o)
{
    GroupMember m;
    m.userId = text(o, KEY(userId));
    m.avatar = text(o, KEY(avatar));
    m.nickName = text(o, KEY(nickName));
    // The sign is kept, as levels below 0 are valid and mark plain members.
    m.level = integer(o, KEY(level));
    m.remark = text(o, KEY(remark));
    return m;
}

QJsonObject GroupMember::toJson() const
{
    return QJsonObject{{KEY(userId), userId},
                       {KEY(avatar), avatar},
                       {KEY(nickName), nickName},
                       {KEY(level), level},
                       {KEY(remark), remark}};
}

ChatSnapshot ChatSnapshot::fromJson(const QJsonObject &o)
{
    // The values are matched to the struct by position. Both are texts, so reordering the members
    // in the header without changing this line would compile and swap the ids.
    return ChatSnapshot{text(o, KEY(msgId)), text(o, KEY(friendId))};
}

QJsonObject ChatSnapshot::toJson() const
{
    return QJsonObject{{KEY(msgId), msgId}, {KEY(friendId), friendId}};
}

GroupSnapshot GroupSnapshot::fromJson(const QJsonObject &o)
{
    // Positional too, but here the conversation's id comes first and the message id second, the
    // reverse of ChatSnapshot.
    return GroupSnapshot{text(o, KEY(groupId)), text(o, KEY(lastMsgId))};
}

QJsonObject GroupSnapshot::toJson() const
{
    return QJsonObject{{KEY(groupId), groupId}, {KEY(lastMsgId), lastMsgId}};
}

// The type and time are taken as plain texts: an unknown type name or an unreadable date does not
// fail here, so code that uses them has to handle it.
ServerChatRecord ServerChatRecord::fromJson(const QJsonObject &o)
{
    ServerChatRecord r;
    r.id = text(o, KEY(id));
    r.senderId = text(o, KEY(senderId));
    r.receiverId = text(o, KEY(receiverId));
    r.channelId = text(o, KEY(channelId));
    r.message = text(o, KEY(message));
    r.type = text(o, KEY(type));
    r.isRead = flag(o, KEY(isRead));
    r.time = text(o, KEY(time));
    r.cover = text(o, KEY(cover));
    r.width = integer(o, KEY(width));
    r.height = integer(o, KEY(height));
    r.replyId = text(o, KEY(replyId));
    r.version = integer(o, KEY(version));
    return r;
}

QJsonObject ServerChatRecord::toJson() const
{
    return QJsonObject{{KEY(id), id},         {KEY(senderId), senderId}, {KEY(receiverId), receiverId},
                       {KEY(channelId), channelId}, {KEY(message), message}, {KEY(type), type},
                       {KEY(isRead), isRead}, {KEY(time), time},         {KEY(cover), cover},
                       {KEY(width), width},   {KEY(height), height},     {KEY(replyId), replyId},
                       {KEY(version), version}};
}

ServerGroupRecord ServerGroupRecord::fromJson(const QJsonObject &o)
{
    ServerGroupRecord r;
    r.id = text(o, KEY(id));
    r.senderId = text(o, KEY(senderId));
    r.senderAvatar = text(o, KEY(senderAvatar));
    r.senderNickname = text(o, KEY(senderNickname));
    r.receiverId = text(o, KEY(receiverId));
    r.groupId = text(o, KEY(groupId));
    r.message = text(o, KEY(message));
    r.type = text(o, KEY(type));
    r.time = text(o, KEY(time));
    r.cover = text(o, KEY(cover));
    r.width = integer(o, KEY(width));
    r.height = integer(o, KEY(height));
    r.replyId = text(o, KEY(replyId));
    // Kept as raw text and not parsed, so a malformed mention list does not fail the whole history
    // page; parseChatMentions deals with it later. The key itself must still be there, with an
    // empty text when there are no mentions.
    r.extend = text(o, KEY(extend));
    r.version = integer(o, KEY(version));
    return r;
}

// The extend text goes out as a JSON string and not as a nested object, which is the form fromJson
// expects.
QJsonObject ServerGroupRecord::toJson() const
{
    return QJsonObject{{KEY(id), id},
                       {KEY(senderId), senderId},
                       {KEY(senderAvatar), senderAvatar},
                       {KEY(senderNickname), senderNickname},
                       {KEY(receiverId), receiverId},
                       {KEY(groupId), groupId},
                       {KEY(message), message},
                       {KEY(type), type},
                       {KEY(time), time},
                       {KEY(cover), cover},
                       {KEY(width), width},
                       {KEY(height), height},
                       {KEY(replyId), replyId},
                       {KEY(extend), extend},
                       {KEY(version), version}};
}

GroupHomepageMember GroupHomepageMember::fromJson(const QJsonObject &o)
{
    // Three texts matched by position, so this order must follow the member order in the header.
    return GroupHomepageMember{text(o, KEY(userId)), text(o, KEY(avatar)), text(o, KEY(nickName))};
}

QJsonObject GroupHomepageMember::toJson() const
{
    return QJsonObject{{KEY(userId), userId}, {KEY(avatar), avatar}, {KEY(nickName), nickName}};
}

GroupHomepage GroupHomepage::fromJson(const QJsonObject &o)
{
    GroupHomepage h;
    h.id = text(o, KEY(id));
    h.groupName = text(o, KEY(groupName));
    h.groupAvatar = text(o, KEY(groupAvatar));
    h.createUserId = text(o, KEY(createUserId));
    h.description = text(o, KEY(description));
    h.link = text(o, KEY(link));
    h.level = integer(o, KEY(level));
    h.count = integer(o, KEY(count));
    // One malformed member fails the whole homepage, as the exception passes straight through and
    // no partial list is returned.
    h.memberList = list<GroupHomepageMember>(o, KEY(memberList));
    h.createTime = text(o, KEY(createTime));
    h.joinApproval = flag(o, KEY(joinApproval));
    h.privateChatApproval = flag(o, KEY(privateChatApproval));
    h.canJoin = flag(o, KEY(canJoin));
    h.isInGroup = flag(o, KEY(isInGroup));
    return h;
}

QJsonObject GroupHomepage::toJson() const
{
    return QJsonObject{{KEY(id), id},
                       {KEY(groupName), groupName},
                       {KEY(groupAvatar), groupAvatar},
                       {KEY(createUserId), createUserId},
                       {KEY(description), description},
                       {KEY(link), link},
                       {KEY(level), level},
                       {KEY(count), count},
                       {KEY(memberList), toJsonList(memberList)},
                       {KEY(createTime), createTime},
                       {KEY(joinApproval), joinApproval},
                       {KEY(privateChatApproval), privateChatApproval},
                       {KEY(canJoin), canJoin},
                       {KEY(isInGroup), isInGroup}};
}

ChatMention ChatMention::fromJson(const QJsonObject &o)
{
    return ChatMention{text(o, KEY(userId)), text(o, KEY(nickName))};
}

QJsonObject ChatMention::toJson() const
{
    return QJsonObject{{KEY(userId), userId}, {KEY(nickName), nickName}};
}

ChatMentionList ChatMentionList::fromJson(const QJsonObject &o)
{
    return ChatMentionList{list<ChatMention>(o, KEY(at))};
}

// QJsonObject keeps its keys sorted, so each mention comes out with nickName before userId;
// toExtendText is the one that keeps the other order.
QJsonObject ChatMentionList::toJson() const
{
    return QJsonObject{{KEY(at), toJsonList(at)}};
}

// Assembled by hand because QJsonObject would sort the keys. A single mention of user "5" named
// "Al" gives {"at":[{"userId":"5","nickName":"Al"}]}, and an empty list gives {"at":[]}.
QString ChatMentionList::toExtendText() const
{
    QString out = QStringLiteral("{\"at\":[");
    for (qsizetype i = 0; i < at.size(); ++i) {
        // The comma goes before each mention but the first, so none trails at the end, which JSON
        // does not allow.
        if (i)
            out += QLatin1Char(',');
        out += QLatin1String("{\"userId\":");
        appendJsonString(out, at[i].userId);
        out += QLatin1String(",\"nickName\":");
        appendJsonString(out, at[i].nickName);
        out += QLatin1Char('}');
    }
    out += QLatin1String("]}");
    return out;
}

#undef KEY

std::optional<ChatMentionList> parseChatMentions(QStringView extend)
{
    // A message without mentions has an empty text, which is not valid JSON; answering here spares
    // the parser.
    if (extend.isEmpty())
        return std::nullopt;
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(extend.toUtf8(), &error);
    // Valid JSON is not enough: a top-level array parses without error but has no "at" key to
    // read.
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    // It is all or nothing: one mention without a nickName discards the whole list. {"at":[]} is a
    // valid list and gives a present but empty result, so callers can tell it from none.
    try {
        return ChatMentionList::fromJson(doc.object());
    } catch (const JsonReadError &) {
        return std::nullopt;
    }
}

} // namespace quorvi
