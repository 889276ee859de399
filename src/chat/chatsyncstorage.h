#pragma once

// How the sync's server records become rows of the chat database: one value
// set per record with every column's value, and the batch steps that merge
// them into the rows already stored while keeping what the user set on this
// device (a conversation's pin, mute, hide and first creation time, a
// contact's remark).

#include "chatbatch.h"
#include "chatrows.h"
#include "chatsyncrecords.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringView>

#include <optional>
#include <stdexcept>

namespace quorvi {

// A record that cannot become a row (its time is not a date and time). The
// text names the field, never its value.
class ChatMappingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A new random (version 4) UUID without braces: the local id of every stored
// message, so two deliveries of one server message never share a row.
QString newMessageId();

// A server time: an ISO 8601 date and time, "YYYY-MM-DD", then "T", "t" or a
// blank and "HH:mm" with optional ":ss" and a fraction of a second, then an
// optional zone ("Z", "+HH", "+HH:mm", "+HHmm", a blank allowed before it).
// A date alone is its midnight. Without a zone the time is local time.
// None when the text is not such a time or names a day or hour that does
// not exist.
std::optional<QDateTime> parseServerTime(QStringView text);

// A private message: a new local id, serverId = id, channelId built from the
// sender and the receiver, replyId "none" for "", every other column as the
// server sent it or fixed (uploadProgress 100, uploadStatue true, no media
// URL, no error, no group, mention and sender profile, isAtme false).
// Throws ChatMappingError for a time that does not parse.
ChatRecordCompanion chatRecordFromServer(const ServerChatRecord &record);

// A group message, as a private one but: read when its id is at or before
// the group's read position (serverId order; no read position, "", leaves
// every numbered message unread), channelId built from the group id and the
// signed-in user's id, the group id, the sender's avatar and nickname, the
// extend text and whether it mentions the signed-in user.
ChatRecordCompanion chatRecordFromServerGroup(const ServerGroupRecord &record, QStringView groupLastMsgId,
                                              QStringView myUserId);

// True when extend is a mention list naming myUserId; false for an empty or
// malformed extend and for an empty myUserId (no user signed in).
bool isMentioningMe(QStringView extend, QStringView myUserId);

// A conversation: id built from the signed-in user's id and the other
// party, lastMsgId = the snapshot's msgId, created now, not pinned, muted or
// hidden.
ChatSnapInfoCompanion chatSnapshotRow(const ChatSnapshot &snapshot, QStringView myUserId);

// Contacts: a friend or a group as its friendInfo row (isFriend true).
FriendInfoCompanion friendRowFromServer(const ServerFriend &serverFriend);
FriendInfoCompanion groupRowFromServer(const ServerGroup &group);

// A roster member: its membership of the group and its profile.
GroupAndUserCompanion memberRoleRow(const GroupMember &member, const QString &groupId);
GroupMemberInfoCompanion memberProfileRow(const GroupMember &member);

// ---- Batch steps (ChatDatabase::runInBatch) ----

// Inserts each conversation; one already stored takes the new id, userId and
// lastMsgId and keeps its isFixedTop, isMute, isHiden and createTime.
void upsertChatSnapshots(ChatBatch &batch, const QList<ChatSnapInfoCompanion> &rows);
// Inserts each contact; one already stored takes every new column but its
// remark, which keeps what is stored (a remark set on this device).
void upsertContacts(ChatBatch &batch, const QList<FriendInfoCompanion> &rows);
// A history page's messages, each an upsert on its (new) local id.
void upsertHistoryPage(ChatBatch &batch, QList<ChatRecordCompanion> rows);
// A roster page: every member's profile, then every membership, each
// replacing a stored row of the same key whole.
void upsertRosterPage(ChatBatch &batch, const QList<GroupMember> &members, const QString &groupId);

} // namespace quorvi
