/*
 * Turns server replies into rows for the chat database and adds those rows to a batch; running the
 * batch is left to the caller. Message records go through messageRow, which parses the time with
 * parseServerTime and throws ChatMappingError when it cannot be read; the group variant then fills
 * in what only group messages have. Times without a zone are taken as local and resolved by
 * localInstant, which keeps its last hour in a per-thread cache. The upsert functions choose the
 * columns named for each table.
 */
#include "chatsyncstorage.h"

#include "chatids.h"
#include "timing.h"

#include <QRandomGenerator>
#include <QTimeZone>
#include <QUuid>

#include <array>

namespace quorvi {

namespace {

// Stored in place of an empty reply id, so code that looks for messages without a reply must
// compare with this word.
const QString kNoReply = QStringLiteral("none");

// Reads fixed-width fields of a server time.
struct TimeCursor {
    // Only a view, so the text must outlive the cursor.
    QStringView s;
    qsizetype i = 0;

    bool atEnd() const { return i >= s.size(); }
    bool peek(char16_t c) const { return i < s.size() && s[i] == QChar(c); }
    // Moves only on a match, so alternatives can be tried one after another, as in take(u'T') ||
    // take(u't').
    bool take(char16_t c)
    {
        if (!peek(c))
            return false;
        ++i;
        return true;
    }
    bool isDigitAt(qsizetype k) const
    {
        return k < s.size() && s[k] >= QLatin1Char('0') && s[k] <= QLatin1Char('9');
    }
    // n digits as a number; -1 when they are not there.
    int digits(int n)
    {
        // On "07:30", digits(2) gives 7 and leaves the cursor at the colon. The position moves
        // only once all n digits are read, so a failed call consumes nothing. Callers ask for at
        // most four digits, far below the range of int.
        int v = 0;
        for (int k = 0; k < n; ++k) {
            if (!isDigitAt(i + k))
                return -1;
            v = v * 10 + (s[i + k].unicode() - u'0');
        }
        i += n;
        return v;
    }
};

// A local time as its instant. The zone's offset is looked up once per hour
// of the calendar (a history holds many messages of one hour; a lookup costs
// as much as the rest of a record's mapping): when the hour's first and last
// second have one offset, no transition falls in that hour and every time of
// it has that offset. An hour with a transition (a skipped or repeated one
// included) is left to QDateTime time by time. An hour's offset is kept a
// second at most, so a change of the system's zone is seen within a second.
std::optional<QDateTime> localInstant(QDate date, QTime time)
{
    struct Hour {
        QDate date;
        int hour = -1;
        std::optional<int> offset; // none: a transition in that hour
        qint64 at = 0;
    };
    // One entry for each thread, so no lock is needed. The starting hour of -1 matches no valid
    // time, which makes the first call fill it.
    thread_local Hour cached;
    const qint64 now = timing::monotonicMs();
    if (cached.date != date || cached.hour != time.hour() || now - cached.at > 1000) {
        const QDateTime first(date, QTime(time.hour(), 0), Qt::LocalTime);
        const QDateTime last(date, QTime(time.hour(), 59, 59, 999), Qt::LocalTime);
        // The entry is first reset to "no offset" and gets one only if both ends of the hour
        // agree. Without the reset, an hour with a transition would inherit the offset of the hour
        // before it.
        cached = {date, time.hour(), std::nullopt, now};
        if (first.isValid() && last.isValid() && first.offsetFromUtc() == last.offsetFromUtc())
            cached.offset = first.offsetFromUtc();
    }
    // With an offset of 7200 seconds, 12:00 local becomes 10:00 UTC: the fields are read as if
    // they were UTC, then the offset is subtracted.
    if (cached.offset)
        return QDateTime(date, time, Qt::UTC).addSecs(-*cached.offset);
    QDateTime local(date, time, Qt::LocalTime);
    if (!local.isValid()) // a local time the clocks skip
        return std::nullopt;
    // This path returns a local-time value and the cached path a UTC one. Both name an instant, so
    // callers should compare instants and not the time spec.
    return local;
}

// Seconds of a zone offset ("Z", "+HH", "+HH:mm", "+HHmm"), or none when the
// cursor is not at one.
std::optional<int> readZone(TimeCursor &c)
{
    if (c.take(u'Z') || c.take(u'z'))
        return 0;
    int sign = 0;
    if (c.take(u'+'))
        sign = 1;
    else if (c.take(u'-'))
        sign = -1;
    else
        return std::nullopt;
    const int hours = c.digits(2);
    if (hours < 0 || hours > 23)
        return std::nullopt;
    int minutes = 0;
    // The colon is optional, but once something follows the hours, two minute digits are required:
    // "+05" and "+0530" pass, "+05:" does not.
    if (!c.atEnd()) {
        c.take(u':');
        minutes = c.digits(2);
        if (minutes < 0 || minutes > 59)
            return std::nullopt;
    }
    // "+05:30" gives 19800 and "-03:30" gives -12600; the sign covers the minutes as well as the
    // hours.
    return sign * (hours * 3600 + minutes * 60);
}

ChatRecordCompanion messageRow(const QString &serverId, const QString &senderId, const QString &receiverId,
                               const QString &type, const QString &message, const QString &cover, qint64 width,
                               qint64 height, bool isRead, QString channelId, const QString &replyId,
                               const QString &time, qint64 version)
{
    // Checked before the row is built, so an unreadable time leaves the function by exception and
    // no row with a made-up time can result.
    const std::optional<QDateTime> createTime = parseServerTime(time);
    if (!createTime)
        throw ChatMappingError("time: not an ISO 8601 date and time");
    ChatRecordCompanion c;
    // A fresh local id on each mapping, so the same record mapped twice gets two different ids.
    // The server's own id is kept in serverId, which the sync uses for comparing.
    c.id = newMessageId();
    c.serverId = serverId;
    c.senderId = senderId;
    c.receiverId = receiverId;
    c.type = type;
    c.message = message;
    // A message that comes from the server has no upload left to do, so it is entered as complete,
    // with uploadStatue set to match.
    c.uploadProgress = 100;
    c.mediaUrl = QString();
    c.mediaCoverUrl = cover;
    c.width = width;
    c.height = height;
    c.uploadStatue = true;
    c.errorMsg = QString();
    c.isRead = isRead;
    c.channelId = std::move(channelId);
    c.replyId = replyId.isEmpty() ? kNoReply : replyId;
    c.createTime = *createTime;
    // These blanks, and isAtme below, are what a private message keeps; chatRecordFromServerGroup
    // overwrites groupId, avatar, nickName, extend and isAtme.
    c.groupId = QString();
    c.avatar = QString();
    c.nickName = QString();
    c.extend = QString();
    c.version = version;
    c.isAtme = false;
    return c;
}

} // namespace

QString newMessageId()
{
    // Seeded once per thread from the system's source; the ids need to be
    // unique, not secret.
    thread_local QRandomGenerator64 generator = [] {
        std::array<quint32, 8> seed{};
        QRandomGenerator::system()->fillRange(seed.data(), qsizetype(seed.size()));
        return QRandomGenerator64(seed.data(), qsizetype(seed.size()));
    }();
    // Two 64-bit numbers supply the 16 bytes, each laid out from its lowest byte up. Six of the
    // 128 bits are then fixed, which leaves 122 random ones.
    std::array<quint64, 2> bits{generator.generate64(), generator.generate64()};
    std::array<uchar, 16> bytes{};
    for (int k = 0; k < 8; ++k) {
        bytes[std::size_t(k)] = uchar(bits[0] >> (8 * k));
        bytes[std::size_t(k + 8)] = uchar(bits[1] >> (8 * k));
    }
    // Only the upper half of the byte changes: 0xA7 becomes 0x47. In byte 8 only the top two bits
    // do: 0xFF becomes 0xBF.
    bytes[6] = uchar((bytes[6] & 0x0F) | 0x40); // version 4
    bytes[8] = uchar((bytes[8] & 0x3F) | 0x80); // the RFC 4122 variant
    return QUuid::fromRfc4122(QByteArrayView(bytes.data(), qsizetype(bytes.size()))).toString(QUuid::WithoutBraces);
}

// Accepts a date alone, taken as local midnight, or a date with hours and minutes; seconds,
// fraction and zone may follow. Whatever is left over at the end makes the whole text invalid, so
// a partly understood time is never returned.
std::optional<QDateTime> parseServerTime(QStringView text)
{
    TimeCursor c{text};
    const int year = c.digits(4);
    if (year < 0 || !c.take(u'-'))
        return std::nullopt;
    const int month = c.digits(2);
    if (month < 0 || !c.take(u'-'))
        return std::nullopt;
    const int day = c.digits(2);
    const QDate date(year, month, day);
    // The calendar check also rejects days a month does not have. A failed day read gives -1,
    // which is refused here too.
    if (day < 0 || !date.isValid())
        return std::nullopt;

    int hour = 0, minute = 0, second = 0, msec = 0;
    std::optional<int> zone;
    if (!c.atEnd()) {
        if (!(c.take(u'T') || c.take(u't') || c.take(u' ')))
            return std::nullopt;
        hour = c.digits(2);
        if (hour < 0 || !c.take(u':'))
            return std::nullopt;
        minute = c.digits(2);
        if (minute < 0)
            return std::nullopt;
        if (c.take(u':')) {
            second = c.digits(2);
            if (second < 0)
                return std::nullopt;
            if (c.take(u'.') || c.take(u',')) {
                // Milliseconds; further digits are dropped.
                int n = 0;
                // ".5" reads 5 and is padded to 500; ".123456" stops adding after 123 but still
                // steps over the other digits, so that the zone can be read behind them. A point
                // with no digit after it is an error.
                while (c.isDigitAt(c.i)) {
                    if (n < 3)
                        msec = msec * 10 + (c.s[c.i].unicode() - u'0');
                    ++n;
                    ++c.i;
                }
                if (n == 0)
                    return std::nullopt;
                for (; n < 3; ++n)
                    msec *= 10;
            }
        }
        // Checked here because digits() limits only the number of digits. A second of 60 is
        // refused as well.
        if (hour > 23 || minute > 59 || second > 59)
            return std::nullopt;
        if (!c.atEnd()) {
            // One space before the zone is allowed. After it a zone must follow, so a trailing
            // space alone makes the text invalid.
            c.take(u' ');
            zone = readZone(c);
            if (!zone || !c.atEnd())
                return std::nullopt;
        }
    }
    const QTime time(hour, minute, second, msec);
    if (!zone)
        return localInstant(date, time);
    // Kept in UTC: the store writes the instant, and reads it back in local time.
    return QDateTime(date, time, Qt::UTC).addSecs(-*zone);
}

ChatRecordCompanion chatRecordFromServer(const ServerChatRecord &r)
{
    return messageRow(r.id, r.senderId, r.receiverId, r.type, r.message, r.cover, r.width, r.height, r.isRead,
                      buildChannelId(r.senderId, r.receiverId), r.replyId, r.time, r.version);
}

ChatRecordCompanion chatRecordFromServerGroup(const ServerGroupRecord &r, QStringView groupLastMsgId,
                                              QStringView myUserId)
{
    // The position itself counts as read: with "205" as the group's last read message, "200" and
    // "205" are read and "206" is unread.
    const bool isRead = compareServerIds(r.id, groupLastMsgId) <= 0;
    // The channel comes from the group and this user, the same pair chatSnapshotRow uses. Built
    // from sender and receiver as for private messages, it would not follow the conversation's id,
    // by which syncChatHistory looks up the newest stored message.
    ChatRecordCompanion c = messageRow(r.id, r.senderId, r.receiverId, r.type, r.message, r.cover, r.width, r.height,
                                       isRead, buildChannelId(r.groupId, myUserId), r.replyId, r.time, r.version);
    c.groupId = r.groupId;
    c.avatar = r.senderAvatar;
    c.nickName = r.senderNickname;
    c.extend = r.extend;
    c.isAtme = isMentioningMe(r.extend, myUserId);
    return c;
}

bool isMentioningMe(QStringView extend, QStringView myUserId)
{
    if (extend.isEmpty() || myUserId.isEmpty())
        return false;
    const std::optional<ChatMentionList> mentions = parseChatMentions(extend);
    // Text that does not parse counts as no mention, so an odd extend field does not fail the
    // message or its page.
    if (!mentions)
        return false;
    for (const ChatMention &m : mentions->at) {
        if (m.userId == myUserId)
            return true;
    }
    return false;
}

ChatSnapInfoCompanion chatSnapshotRow(const ChatSnapshot &snapshot, QStringView myUserId)
{
    // The other side's id goes in as userId, for groups too; syncChatHistory later looks up the
    // contact by it.
    return chatSnapInfoInsertCompanion(buildChannelId(myUserId, snapshot.friendId), snapshot.friendId, snapshot.msgId,
                                       timing::now());
}

FriendInfoCompanion friendRowFromServer(const ServerFriend &f)
{
    return friendInfoInsertCompanion(f.friendId, f.friendId, f.friendAvatar, f.friendName, f.email, f.gender,
                                     f.friendDescription, f.remark, false, QString(), 0, false, false, false);
}

FriendInfoCompanion groupRowFromServer(const ServerGroup &g)
{
    // A group shares the contact table with friends, its id filling both id columns. Columns a
    // group has no value for get an empty string or false.
    return friendInfoInsertCompanion(g.id, g.id, g.groupAvatar, g.groupName, QString(), false, g.description,
                                     QString(), true, g.createUserId, g.count, g.joinApproval, g.privateChatApproval,
                                     g.canJoin);
}

GroupAndUserCompanion memberRoleRow(const GroupMember &member, const QString &groupId)
{
    return groupAndUserInsertCompanion(groupId, member.userId, member.level, member.remark);
}

GroupMemberInfoCompanion memberProfileRow(const GroupMember &member)
{
    // Holds no group id, unlike memberRoleRow, so a user who is in several groups maps to the same
    // profile key each time.
    return groupMemberInfoInsertCompanion(member.userId, member.nickName, member.avatar);
}

void upsertChatSnapshots(ChatBatch &batch, const QList<ChatSnapInfoCompanion> &rows)
{
    // The time that chatSnapshotRow puts in the row is not among the columns named here.
    static const QStringList taken{QStringLiteral("id"), QStringLiteral("userId"), QStringLiteral("lastMsgId")};
    for (const ChatSnapInfoCompanion &row : rows)
        batch.upsert(row, taken);
}

void upsertContacts(ChatBatch &batch, const QList<FriendInfoCompanion> &rows)
{
    // Every column but the key and the remark.
    static const QStringList taken = [] {
        // Built once from the table's own column list, so a column added to the table is included
        // without a change here. The remark is left out even though friendRowFromServer supplies
        // one.
        QStringList columns;
        for (const ChatColumn &c : FriendInfoData::table().columns) {
            const QLatin1StringView name(c.name);
            if (name != QLatin1StringView("id") && name != QLatin1StringView("remark"))
                columns << QString(name);
        }
        return columns;
    }();
    for (const FriendInfoCompanion &row : rows)
        batch.upsert(row, taken);
}

void upsertHistoryPage(ChatBatch &batch, QList<ChatRecordCompanion> rows)
{
    // Counts what the batch already holds, so the rows can be added without repeated growth.
    batch.reserve(batch.size() + std::size_t(rows.size()));
    for (ChatRecordCompanion &row : rows)
        batch.upsert(std::move(row));
}

void upsertRosterPage(ChatBatch &batch, const QList<GroupMember> &members, const QString &groupId)
{
    // Each member adds two rows, a profile and a membership, so a page of 50 reserves room for
    // 100.
    batch.reserve(batch.size() + 2 * std::size_t(members.size()));
    for (const GroupMember &m : members)
        batch.upsert(memberProfileRow(m));
    for (const GroupMember &m : members)
        batch.upsert(memberRoleRow(m, groupId));
}

} // namespace quorvi
