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

const std::string &messageItemHead()
{
    static const std::string head =
        "SELECT" + groupItems(ChatRecordData::table(), "chatRecord1", 0) + ","
        + groupItems(ChatRecordData::table(), "chatRecord2", 1) + ","
        + groupItems(GroupMemberInfoData::table(), "groupMemberInfo", 2) + ","
        + groupItems(GroupAndUserData::table(), "groupAndUser", 3)
        + " FROM chatRecord AS chatRecord1 LEFT JOIN chatRecord AS chatRecord2 ON chatRecord2.serverId = "
          "chatRecord1.replyId LEFT JOIN groupMemberInfo ON groupMemberInfo.id = chatRecord1.senderId LEFT JOIN "
          "groupAndUser ON(groupAndUser.id = chatRecord1.groupId)AND(groupAndUser.userId = chatRecord1.senderId) ";
    return head;
}

const std::string &unreadHead()
{
    static const std::string head = "SELECT COUNT(chatRecord.id) AS unReadCount,"
        + groupItems(ChatRecordData::table(), "chatRecord", 0) + ","
        + groupItems(ChatSnapInfoData::table(), "chatSnapInfo", 1);
    return head;
}

const std::string &conversationHead()
{
    static const std::string head = "SELECT" + groupItems(ChatSnapInfoData::table(), "chatSnapInfo", 0)
        + ", MAX(chatRecord.createTime) AS maxChatRecordCreateTime,"
        + groupItems(FriendInfoData::table(), "friendInfo", 1) + ","
        + groupItems(ChatRecordData::table(), "chatRecord", 2) + ","
        + groupItems(GroupMemberInfoData::table(), "groupMemberInfo", 3)
        + " FROM chatSnapInfo JOIN friendInfo ON friendInfo.id = chatSnapInfo.userId LEFT JOIN chatRecord ON "
          "chatRecord.channelId = chatSnapInfo.id LEFT JOIN groupMemberInfo ON groupMemberInfo.id = "
          "chatRecord.senderId WHERE chatSnapInfo.isHiden = 0";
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

const char *const kConversationOrder =
    " GROUP BY chatSnapInfo.id ORDER BY chatSnapInfo.isFixedTop DESC, chatRecord.createTime DESC, "
    "chatSnapInfo.createTime DESC";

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
    static const std::string sql = messageItemHead()
        + "WHERE chatRecord1.channelId = ?1 GROUP BY chatRecord1.id ORDER BY chatRecord1.createTime DESC LIMIT ?2";
    return sql;
}

const std::string &selectChannelMessagesBeforeSql()
{
    static const std::string sql = messageItemHead()
        + "WHERE chatRecord1.channelId = ?1 AND chatRecord1.createTime < ?2 GROUP BY chatRecord1.id ORDER BY "
          "chatRecord1.createTime DESC LIMIT ?3";
    return sql;
}

const std::string &selectChatRecordsJoinedSql()
{
    static const std::string sql = messageItemHead() + "WHERE chatRecord1.serverId = ?1 LIMIT 1";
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
