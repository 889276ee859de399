/*
 * Describes the chat tables at run time and turns their rows into JSON, text and hashes. The
 * column macros expand into one static table description per record type, and the generic helpers
 * walk a row's fields with visitFields while counting through that description, so fields and
 * columns must stay in the same order. Times cross the database boundary as whole seconds: one
 * function turns a date-time into seconds, its counterpart turns seconds into local time through a
 * per-thread cache, and both throw ChatDbError on unusable input. The remaining functions fill
 * value sets for inserts and copy a conversation row with changed flags.
 */
#include "chatrows.h"

#include <chrono>
#include <unordered_map>

#include <QJsonValue>

#include <cstring>

namespace quorvi {

namespace {

// The date-time range: plus or minus 8,640,000,000,000,000 ms around the epoch.
constexpr qint64 kMaxStoredSeconds = 8'640'000'000'000LL;

// jsonOf, hashOf and chatValueText are overload sets over the same four field types, picked by the
// generic lambdas below. A column of a new type needs an overload in all three.
QJsonValue jsonOf(const QString &v)
{
    return v;
}
QJsonValue jsonOf(qint64 v)
{
    return QJsonValue(v);
}
QJsonValue jsonOf(bool v)
{
    return v;
}
// JSON carries milliseconds, unlike the seconds of chatSecondsOf: a time 1.5 s after the epoch
// gives 1500 here and 1 there.
QJsonValue jsonOf(const QDateTime &v)
{
    return QJsonValue(v.toMSecsSinceEpoch());
}

size_t hashOf(const QString &v, size_t seed)
{
    return ::qHash(v, seed);
}
size_t hashOf(qint64 v, size_t seed)
{
    return ::qHash(v, seed);
}
size_t hashOf(bool v, size_t seed)
{
    return ::qHash(int(v), seed);
}
size_t hashOf(const QDateTime &v, size_t seed)
{
    return ::qHash(v, seed);
}

// The counter i pairs each visited field with its column name, so visitFields must visit in column
// order or values land under the wrong keys. QJsonObject sorts its keys, so the output does not
// keep the table's order.
template <ChatRow R>
QJsonObject recordJson(const R &row)
{
    QJsonObject o;
    int i = 0;
    R::visitFields(row, [&](const auto &v) { o.insert(QLatin1StringView(R::table().columns[i++].name), jsonOf(v)); });
    return o;
}

// "Type(col: value, col: value)"; absent entries of a value set read "<absent>".
template <typename T>
QString fieldsText(const T &item, const char *typeName)
{
    QStringList parts;
    int i = 0;
    T::visitFields(item, [&](const auto &v) {
        QString value;
        // Tells optional fields from plain ones at compile time, so one template serves records
        // and value sets. An ordinary if would not compile, because a plain field cannot be
        // dereferenced.
        if constexpr (requires { v.has_value(); })
            value = v ? chatValueText(*v) : QStringLiteral("<absent>");
        else
            value = chatValueText(v);
        parts << QLatin1StringView(T::table().columns[i++].name) + QStringLiteral(": ") + value;
    });
    if constexpr (ChatValueSet<T>)
        parts << QStringLiteral("rowid: ") + (item.rowid ? QString::number(*item.rowid) : QStringLiteral("<absent>"));
    return QLatin1StringView(typeName) + QLatin1Char('(') + parts.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// Each field is hashed with seed 0 and folded into the running value, which starts as the caller's
// seed. The shifts of h make the position count, so two rows with swapped values in neighbouring
// columns normally hash differently.
template <ChatRow R>
size_t recordHash(const R &row, size_t seed)
{
    size_t h = seed;
    R::visitFields(row, [&](const auto &v) { h ^= hashOf(v, 0) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); });
    return h;
}

// Exists for the macro calls below: a bare {0, 1} would be split at its comma into two macro
// arguments, while the parentheses of a call hold it together.
std::vector<int> keyOf(std::initializer_list<int> columns)
{
    return std::vector<int>(columns);
}

// Sets bit i for each column i without a default: if only columns 0 and 2 of a table lack one, the
// mask gains binary 101, which is 5. The 64-bit shift limits a table to 64 columns.
ChatTable withRequiredMask(ChatTable table)
{
    for (std::size_t i = 0; i < table.columns.size(); ++i) {
        if (!table.columns[i].hasDefault())
            table.required |= std::uint64_t(1) << i;
    }
    return table;
}

} // namespace

// Searches the constraint text, case-sensitively, so column definitions must spell DEFAULT in
// capitals. A column that merely permits NULL still counts as having no default.
bool ChatColumn::hasDefault() const
{
    return std::strstr(constraint, "DEFAULT") != nullptr;
}

// The match is exact, including case, although SQLite itself ignores case in column names. An
// unknown name gives -1, which callers must test before using it as an index.
int ChatTable::indexOf(QStringView column) const
{
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (QLatin1StringView(columns[i].name) == column)
            return int(i);
    }
    return -1;
}

// The division truncates toward zero and drops the milliseconds: 1999 ms becomes 1 and -1500 ms
// becomes -1. A time with a fraction of a second therefore does not survive a round trip through
// the database.
qint64 chatSecondsOf(const QDateTime &time)
{
    if (!time.isValid())
        throw ChatDbError(ChatDbError::Kind::InvalidData, QStringLiteral("a date-time value is not valid"));
    return time.toMSecsSinceEpoch() / 1000;
}

namespace {

// Local date-times of stored seconds, kept per thread. Qt looks the time
// zone up again for every conversion to local time (tzset, which stats the
// zone file), the largest cost of reading a row; the pages read the same
// rows again and again (the conversation list after every new message), so
// each stored second is converted once. The cache starts afresh when it is
// full and when the system's offset from UTC changes, which is looked at
// every 256 conversions and at least a second apart.
class LocalTimes {
public:
    LocalTimes() { m_times.reserve(kCapacity); }

    // Expects seconds already checked against kMaxStoredSeconds, since the multiplication by 1000
    // below could otherwise overflow. The result is returned by value, so a later clearing of the
    // cache does not affect it.
    QDateTime at(qint64 seconds)
    {
        // Cache hits count too. Reading 100,000 rows within one second costs about 390 clock reads
        // but at most one offset lookup, because the inner test spaces those a second apart.
        if (++m_sinceCheck >= 256) {
            m_sinceCheck = 0;
            const auto now = std::chrono::steady_clock::now();
            if (now - m_checked >= std::chrono::seconds(1)) {
                m_checked = now;
                const int offset = QDateTime::currentDateTime().offsetFromUtc();
                // The cached times were converted under the previous offset, so all of them go,
                // not just some.
                if (offset != m_offset)
                    m_times.clear();
                m_offset = offset;
            }
        }
        if (const auto it = m_times.find(seconds); it != m_times.end())
            return it->second;
        QDateTime t = QDateTime::fromMSecsSinceEpoch(seconds * 1000, Qt::LocalTime);
        // An invalid result is not cached; it goes back to chatDateTimeFromSeconds, which throws.
        if (t.isValid()) {
            // The cache is emptied whole instead of evicting single entries: the 8193rd distinct
            // second clears it and becomes its only entry.
            if (m_times.size() >= kCapacity)
                m_times.clear();
            m_times.emplace(seconds, t);
        }
        return t;
    }

private:
    static constexpr std::size_t kCapacity = 8192;
    int m_sinceCheck = 255; // the first conversion looks at the offset
    std::chrono::steady_clock::time_point m_checked{};
    int m_offset = 0;
    std::unordered_map<qint64, QDateTime> m_times;
};

} // namespace

// The read-side counterpart of chatSecondsOf, failing with BadValue where that one reports
// InvalidData. Both limits are themselves accepted. The range test has to come first because
// LocalTimes multiplies without checking.
QDateTime chatDateTimeFromSeconds(qint64 seconds)
{
    if (seconds > kMaxStoredSeconds || seconds < -kMaxStoredSeconds)
        throw ChatDbError(ChatDbError::Kind::BadValue,
                          QStringLiteral("stored date-time %1 s is outside the date-time range").arg(seconds));
    // One cache per thread, built on the thread's first conversion, so the map needs no lock.
    thread_local LocalTimes localTimes;
    QDateTime t = localTimes.at(seconds);
    if (!t.isValid())
        throw ChatDbError(ChatDbError::Kind::BadValue,
                          QStringLiteral("stored date-time %1 s cannot be represented").arg(seconds));
    return t;
}

QString chatValueText(const QString &v)
{
    return v;
}
QString chatValueText(qint64 v)
{
    return QString::number(v);
}
QString chatValueText(bool v)
{
    return v ? QStringLiteral("true") : QStringLiteral("false");
}
// Local times print without an offset from UTC, and an invalid date-time gives an empty text.
QString chatValueText(const QDateTime &v)
{
    return v.toString(Qt::ISODateWithMs);
}

// #name makes the C++ field name the SQL column name as well, so renaming a field also renames its
// column and its JSON key.
#define QUORVI_CHAT_COLUMN_INFO(type, name, constraint) ChatColumn{#name, chatColumnTypeOf<type>(), constraint},

// The function-local static is built once, on the first call and thread-safely, so references and
// pointers to a table stay good for the rest of the program. qHash sits in the record's own
// namespace, where QHash finds it by argument-dependent lookup.
#define QUORVI_CHAT_TABLE_DEFINE(Record, Companion, COLUMNS, tableName, primaryKey, tableConstraint)       \
    const ChatTable &Record::table()                                                                       \
    {                                                                                                      \
        static const ChatTable t = withRequiredMask(                                                       \
            ChatTable{tableName, {COLUMNS(QUORVI_CHAT_COLUMN_INFO)}, primaryKey, tableConstraint});         \
        return t;                                                                                          \
    }                                                                                                      \
    QJsonObject Record::toJson() const                                                                     \
    {                                                                                                      \
        return recordJson(*this);                                                                          \
    }                                                                                                      \
    QString Record::toString() const                                                                       \
    {                                                                                                      \
        return fieldsText(*this, typeName);                                                                \
    }                                                                                                      \
    QString Companion::toString() const                                                                    \
    {                                                                                                      \
        return fieldsText(*this, typeName);                                                                \
    }                                                                                                      \
    size_t qHash(const Record &row, size_t seed)                                                           \
    {                                                                                                      \
        return recordHash(row, seed);                                                                      \
    }

// The keyOf numbers are positions in the column list, so a column inserted ahead of a key column
// shifts them. For two-column keys they must name the same columns as the PRIMARY KEY text beside
// them.
QUORVI_CHAT_TABLE_DEFINE(ChatRecordData, ChatRecordCompanion, QUORVI_CHAT_RECORD_COLUMNS, "chatRecord", keyOf({0}), "")
QUORVI_CHAT_TABLE_DEFINE(ChatSnapInfoData, ChatSnapInfoCompanion, QUORVI_CHAT_SNAP_INFO_COLUMNS, "chatSnapInfo",
                         keyOf({0}), "")
QUORVI_CHAT_TABLE_DEFINE(FriendInfoData, FriendInfoCompanion, QUORVI_FRIEND_INFO_COLUMNS, "friendInfo", keyOf({0}), "")
QUORVI_CHAT_TABLE_DEFINE(GroupAndUserData, GroupAndUserCompanion, QUORVI_GROUP_AND_USER_COLUMNS, "groupAndUser",
                         keyOf({0, 1}), "PRIMARY KEY(id, userId)")
QUORVI_CHAT_TABLE_DEFINE(GroupBlackUserData, GroupBlackUserCompanion, QUORVI_GROUP_BLACK_USER_COLUMNS,
                         "groupBlackUser", keyOf({0, 1}), "PRIMARY KEY(id, userId)")
QUORVI_CHAT_TABLE_DEFINE(GroupMemberInfoData, GroupMemberInfoCompanion, QUORVI_GROUP_MEMBER_INFO_COLUMNS,
                         "groupMemberInfo", keyOf({0}), "")
QUORVI_CHAT_TABLE_DEFINE(SearchHistoryListData, SearchHistoryListCompanion, QUORVI_SEARCH_HISTORY_LIST_COLUMNS,
                         "searchHistoryList", keyOf({0}), "")

const std::vector<const ChatTable *> &chatTables()
{
    // A new table must be added here as well as defined above, or code that walks this list will
    // miss it.
    static const std::vector<const ChatTable *> tables{
        &ChatRecordData::table(),   &ChatSnapInfoData::table(),   &FriendInfoData::table(),
        &GroupAndUserData::table(), &GroupBlackUserData::table(), &GroupMemberInfoData::table(),
        &SearchHistoryListData::table(),
    };
    return tables;
}

// Many neighbouring parameters share a type, so the compiler does not notice swapped arguments
// such as senderId and receiverId. uploadStatue and errorMsg are fixed here, not passed in, and
// rowid is left untouched.
ChatRecordCompanion chatRecordInsertCompanion(const QString &id, const QString &serverId, const QString &senderId,
                                              const QString &receiverId, const QString &type, const QString &message,
                                              qint64 uploadProgress, const QString &mediaUrl,
                                              const QString &mediaCoverUrl, qint64 width, qint64 height, bool isRead,
                                              const QString &channelId, const QString &replyId,
                                              const QDateTime &createTime, const QString &groupId,
                                              const QString &avatar, const QString &nickName, const QString &extend,
                                              qint64 version, bool isAtme)
{
    ChatRecordCompanion c;
    c.id = id;
    c.serverId = serverId;
    c.senderId = senderId;
    c.receiverId = receiverId;
    c.type = type;
    c.message = message;
    c.uploadProgress = uploadProgress;
    c.mediaUrl = mediaUrl;
    c.mediaCoverUrl = mediaCoverUrl;
    c.width = width;
    c.height = height;
    c.uploadStatue = true;
    c.errorMsg = QString();
    c.isRead = isRead;
    c.channelId = channelId;
    c.replyId = replyId;
    c.createTime = createTime;
    c.groupId = groupId;
    c.avatar = avatar;
    c.nickName = nickName;
    c.extend = extend;
    c.version = version;
    c.isAtme = isAtme;
    return c;
}

// A new conversation starts unpinned, unmuted and visible. isHiden = false is what lets the
// conversation list select it.
ChatSnapInfoCompanion chatSnapInfoInsertCompanion(const QString &id, const QString &userId, const QString &lastMsgId,
                                                  const QDateTime &createTime)
{
    ChatSnapInfoCompanion c;
    c.id = id;
    c.userId = userId;
    c.lastMsgId = lastMsgId;
    c.isFixedTop = false;
    c.isMute = false;
    c.createTime = createTime;
    c.isHiden = false;
    return c;
}

// isFriend is set to true for groups and contacts alike; isGroup tells them apart.
FriendInfoCompanion friendInfoInsertCompanion(const QString &id, const QString &friendId, const QString &friendAvatar,
                                              const QString &friendName, const QString &email, bool gender,
                                              const QString &friendDescription, const QString &remark, bool isGroup,
                                              const QString &createUserId, qint64 groupCount, bool joinApproval,
                                              bool privateChatApproval, bool canJoin)
{
    FriendInfoCompanion c;
    c.id = id;
    c.friendId = friendId;
    c.friendAvatar = friendAvatar;
    c.friendName = friendName;
    c.email = email;
    c.gender = gender;
    c.friendDescription = friendDescription;
    c.isFriend = true;
    c.remark = remark;
    c.isGroup = isGroup;
    c.createUserId = createUserId;
    c.groupCount = groupCount;
    c.joinApproval = joinApproval;
    c.privateChatApproval = privateChatApproval;
    c.canJoin = canJoin;
    return c;
}

// The id and userId together form the key. A userRole of 0 or more puts the member among the rows
// of selectGroupOwnerAndAdminsSql; a negative one keeps it out.
GroupAndUserCompanion groupAndUserInsertCompanion(const QString &id, const QString &userId, qint64 userRole,
                                                  const QString &roleName)
{
    GroupAndUserCompanion c;
    c.id = id;
    c.userId = userId;
    c.userRole = userRole;
    c.roleName = roleName;
    return c;
}

// The id is the user's, matched by the joins against a message's senderId or a membership's
// userId, so one profile serves all groups of that user.
GroupMemberInfoCompanion groupMemberInfoInsertCompanion(const QString &id, const QString &nickName,
                                                        const QString &avatar)
{
    GroupMemberInfoCompanion c;
    c.id = id;
    c.nickName = nickName;
    c.avatar = avatar;
    return c;
}

// The tests ask whether a value was given, not whether it is true: nullopt for isFixedTop and
// false for isMute keeps the pin state and unmutes. Only the copy changes; nothing is written to
// the database.
ChatSnapInfoData copyChatSnapshotWith(const ChatSnapInfoData &row, std::optional<bool> isFixedTop,
                                      std::optional<bool> isMute)
{
    ChatSnapInfoData copy = row;
    if (isFixedTop)
        copy.isFixedTop = *isFixedTop;
    if (isMute)
        copy.isMute = *isMute;
    return copy;
}

} // namespace quorvi
