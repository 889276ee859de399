#pragma once

// The texts of the joined selects. Each takes the columns of several tables
// under the result names "nested_<group>.<column>", so that one result row
// splits back into row records.

#include <cstddef>
#include <string>

namespace quorvi::chatsql {

// "?first, ?first+1, ...": one numbered variable per list element.
std::string variableList(int first, std::size_t count);

// Message items: nested_0 the message, nested_1 its reply, nested_2 the
// sender's profile, nested_3 the sender's membership of the message's group.
// Pages are newest first (same second: local id descending); a reply held
// in several local rows is the first stored of them.
const std::string &selectChannelMessagesSql();       // ?1 channelId, ?2 limit
const std::string &selectChannelMessagesBeforeSql(); // ?1 channelId, ?2 before (seconds), ?3 limit
const std::string &selectChannelMessagesOlderSql();  // ?1 channelId, ?2 time (seconds), ?3 id, ?4 limit
const std::string &selectChatRecordsJoinedSql();     // ?1 serverId

// Unread counts per conversation: unReadCount, nested_0 a message,
// nested_1 the conversation row.
const std::string &selectUnreadByChannelSql();
const std::string &selectUnreadMentionsByChannelSql();

// The conversation list: nested_0 the conversation, maxChatRecordCreateTime,
// nested_1 the contact or group, nested_2 the latest message, nested_3 its
// sender's profile. The latest message is the first stored of the newest
// second.
const std::string &selectConversationListSql();
const std::string &selectChatSnapshotByChannelSql(); // ?1 channelId
const std::string &selectChatSnapshotByChannelAnyVisibilitySql(); // ?1 channelId, hidden ones too

// Rosters: nested_0 the membership, nested_1 the profile.
std::string selectGroupRosterExcludingSql(std::size_t excludedCount);
const std::string &selectGroupOwnerAndAdminsSql();

} // namespace quorvi::chatsql
