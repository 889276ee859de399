#pragma once

// The chat's events on appEventBus. Chat screens keep each other current
// through them; each event is a plain struct, subscribed by its type.

#include "chatrows.h"

#include <QString>

namespace quorvi {

// ---- The history sync at sign-in (ChatSyncService), each without data ----

// Friends and groups pulled and stored (friendInfo).
struct ContactsSyncedEvent {};
// The server's conversation snapshots stored (chatSnapInfo).
struct ConversationSnapshotsSyncedEvent {};
// Every conversation's missing history pulled (chatRecord).
struct ChatHistorySyncedEvent {};
// One group's roster pulled (groupMemberInfo, groupAndUser); its last page
// and its prune may still be on their way to the database.
struct GroupMembersSyncedEvent {};
// A sign-in sync whose every step succeeded has finished.
struct ChatSyncFinishedEvent {};

// ---- Changes made on the chat's own pages and on the community's ----

// A private message of the user's was stored (the chat room's send); the
// conversation list reloads.
struct ChatMessageSentEvent {
    QString messageId;
};
// A friend was deleted on the server (the user's page); the contacts
// reload, an open chat room marks its contact as no longer a friend.
struct FriendDeletedEvent {
    QString friendId;
};
// A conversation's mute or pin was switched outside the conversation list
// (a group's home page, a user's page); carries the changed row.
struct ConversationSettingsChangedEvent {
    ChatSnapInfoData conversation;
};
// A contact's or group's row was edited (a remark, a group's name,
// introduction or avatar); carries the changed row.
struct ContactInfoChangedEvent {
    FriendInfoData contact;
};

// A group's home page refreshed the stored group from its homepage.
struct GroupInfoRefreshedEvent {};

} // namespace quorvi
