#include "chatqueries.h"

#include "chatrows.h"

namespace quorvi::chatsql {

namespace {

// The items of one table: "\"name\".\"col\" AS \"nested_N.col\"", joined by ", ".
std::string groupItems(const ChatTable &table, const char *sqlName, int group)
{
    std::string items;
    const std::string prefix = "nested_" + std::to_string(group) + ".";
    for (const ChatColumn &c : table.columns) {
        if (!items.empty())
            items += ", ";
        items += std::string("\"") + sqlName + "\".\"" + c.name + "\" AS \"" + prefix + c.name + "\"";
    }
    return items;
}

// The select list of the message items.
const std::string &messageItemList()
{
    static const std::string list =
        "SELECT" + groupItems(ChatRecordData::table(), "chatRecord1", 0) + ","
        + groupItems(ChatRecordData::table(), "chatRecord2", 1) + ","
        + groupItems(GroupMemberInfoData::table(), "groupMemberInfo", 2) + ","
        + groupItems(GroupAndUserData::table(), "groupAndUser", 3);
    return list;
}

// The message items of the rows that pick selects, in the order given.
//
// The messages are picked first and joined after, so that a page costs its
// own rows, not the whole conversation. Each message gives one item: the
// profile and the membership match at most one row (primary keys), and of
// several local rows with the replied server id the reply is the first
// stored (lowest rowid); no such row, no reply. These are the items, in the
// order, that the earlier form of these selects (join every message of the
// conversation, then GROUP BY the message id) gave on this schema, where it
// left the choice to the query plan.
std::string messageItems(const char *pick, const char *order)
{
    return messageItemList() + " FROM (SELECT * FROM chatRecord WHERE " + pick
        + ") AS chatRecord1 LEFT JOIN chatRecord AS chatRecord2 ON chatRecord2.rowid = (SELECT rowid FROM chatRecord "
          "WHERE serverId = chatRecord1.replyId ORDER BY rowid LIMIT 1) LEFT JOIN groupMemberInfo ON "
          "groupMemberInfo.id = chatRecord1.senderId LEFT JOIN groupAndUser ON(groupAndUser.id = "
          "chatRecord1.groupId)AND(groupAndUser.userId = chatRecord1.senderId)"
        + order;
}

// A page: newest first; messages of the same second by local id,
// descending (the earlier form's order on this schema).
const char *const kPageOrder = " ORDER BY chatRecord1.createTime DESC, chatRecord1.id DESC";

const std::string &unreadHead()
{
    static const std::string head = "SELECT COUNT(chatRecord.id) AS unReadCount,"
        + groupItems(ChatRecordData::table(), "chatRecord", 0) + ","
        + groupItems(ChatSnapInfoData::table(), "chatSnapInfo", 1);
    return head;
}

// The conversation rows, each with its latest message: the message with
// the highest createTime, of several in that second the first stored
// (lowest rowid). One index seek per conversation; the earlier form
// grouped every message of every conversation and took the row of
// MAX(createTime), which is the same row.
const std::string &conversationHeadAnyVisibility()
{
    static const std::string head = "SELECT" + groupItems(ChatSnapInfoData::table(), "chatSnapInfo", 0)
        + ", chatRecord.createTime AS maxChatRecordCreateTime,"
        + groupItems(FriendInfoData::table(), "friendInfo", 1) + ","
        + groupItems(ChatRecordData::table(), "chatRecord", 2) + ","
        + groupItems(GroupMemberInfoData::table(), "groupMemberInfo", 3)
        + " FROM chatSnapInfo JOIN friendInfo ON friendInfo.id = chatSnapInfo.userId LEFT JOIN chatRecord ON "
          "chatRecord.rowid = (SELECT rowid FROM chatRecord AS latest WHERE latest.channelId = chatSnapInfo.id ORDER "
          "BY latest.createTime DESC, latest.rowid LIMIT 1) LEFT JOIN groupMemberInfo ON groupMemberInfo.id = "
          "chatRecord.senderId";
    return head;
}

// The same rows without the hidden ones.
const std::string &conversationHead()
{
    static const std::string head = conversationHeadAnyVisibility() + " WHERE chatSnapInfo.isHiden = 0";
    return head;
}

const std::string &rosterHead()
{
    static const std::string head = "SELECT" + groupItems(GroupAndUserData::table(), "groupAndUser", 0) + ","
        + groupItems(GroupMemberInfoData::table(), "groupMemberInfo", 1)
        + " FROM groupAndUser LEFT JOIN groupMemberInfo ON groupMemberInfo.id = groupAndUser.userId WHERE "
          "groupAndUser.id = ?1 AND ";
    return head;
}

// Pinned first, then by the latest message (none last), then by the
// conversation's own createTime, newest first; full ties by conversation
// id (the earlier form's order).
const char *const kConversationOrder =
    " ORDER BY chatSnapInfo.isFixedTop DESC, chatRecord.createTime DESC, chatSnapInfo.createTime DESC, "
    "chatSnapInfo.id";

} // namespace

std::string variableList(int first, std::size_t count)
{
    std::string list;
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0)
            list += ", ";
        list += '?'; // appended apart: GCC 12 warns falsely (-Wrestrict) on "?" + std::string
        list += std::to_string(first + int(i));
    }
    return list;
}

const std::string &selectChannelMessagesSql()
{
    static const std::string sql =
        messageItems("channelId = ?1 ORDER BY createTime DESC, id DESC LIMIT ?2", kPageOrder);
    return sql;
}

const std::string &selectChannelMessagesBeforeSql()
{
    static const std::string sql =
        messageItems("channelId = ?1 AND createTime < ?2 ORDER BY createTime DESC, id DESC LIMIT ?3", kPageOrder);
    return sql;
}

const std::string &selectChannelMessagesOlderSql()
{
    // The store's page order continued past the oldest loaded message:
    // older seconds, and in its own second the lower local ids, so a
    // second split across two pages loses none of its messages. The first
    // term keeps the conversation-and-time index usable as a range.
    static const std::string sql = messageItems(
        "channelId = ?1 AND createTime <= ?2 AND (createTime < ?2 OR id < ?3) ORDER BY createTime DESC, id DESC "
        "LIMIT ?4",
        kPageOrder);
    return sql;
}

const std::string &selectChatRecordsJoinedSql()
{
    // Of several rows with the server id, the first stored.
    static const std::string sql = messageItems("serverId = ?1 ORDER BY rowid LIMIT 1", "");
    return sql;
}

const std::string &selectUnreadByChannelSql()
{
    static const std::string sql = unreadHead()
        + " FROM chatRecord LEFT JOIN chatSnapInfo ON chatSnapInfo.id = chatRecord.channelId WHERE "
          "chatRecord.isRead = 0 AND chatRecord.senderId <> ?1 GROUP BY chatRecord.channelId";
    return sql;
}

const std::string &selectUnreadMentionsByChannelSql()
{
    static const std::string sql = unreadHead()
        + " FROM chatRecord LEFT JOIN chatSnapInfo ON chatSnapInfo.id = chatRecord.channelId WHERE "
          "chatRecord.isRead = 0 AND isAtme = 1 AND chatRecord.senderId <> ?1 GROUP BY chatRecord.channelId";
    return sql;
}

const std::string &selectConversationListSql()
{
    static const std::string sql = conversationHead() + kConversationOrder;
    return sql;
}

const std::string &selectChatSnapshotByChannelSql()
{
    static const std::string sql = conversationHead() + " AND chatSnapInfo.id = ?1" + kConversationOrder;
    return sql;
}

const std::string &selectChatSnapshotByChannelAnyVisibilitySql()
{
    static const std::string sql =
        conversationHeadAnyVisibility() + " WHERE chatSnapInfo.id = ?1" + kConversationOrder;
    return sql;
}

std::string selectGroupRosterExcludingSql(std::size_t excludedCount)
{
    return rosterHead() + "groupAndUser.userId NOT IN (" + variableList(2, excludedCount) + ")";
}

const std::string &selectGroupOwnerAndAdminsSql()
{
    static const std::string sql = rosterHead() + "groupAndUser.userRole >= 0";
    return sql;
}

} // namespace quorvi::chatsql
