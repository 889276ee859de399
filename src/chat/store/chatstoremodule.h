#pragma once

#include <QString>

namespace quorvi {

// The registration entry point of the chat store: ChatDatabase as a
// per-user service (file: the user id followed by ".sqlite"); sign-out
// starts closing it before any per-user service is removed.
void registerChatStoreModule();

// Deletes the user's chat database file (with its -wal and -shm files) at
// the next sign-out, once the session's database of that user has closed;
// at once when no database of that user is open. For an account that no
// longer exists (a closed account), whose chats must not stay on the disk.
void deleteChatDatabaseAtSignOut(const QString &userId);

} // namespace quorvi
