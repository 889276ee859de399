#pragma once

// The chat's events on appEventBus. Chat screens keep each other current
// through them; each event is a plain struct, subscribed by its type.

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

} // namespace quorvi
