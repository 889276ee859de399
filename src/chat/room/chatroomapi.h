#pragma once

// The chat room's call of the legacy chat API.

#include <QCoroTask>
#include <QStringList>

namespace quorvi {

class LegacyApiProvider;

// Deletes messages on the server by their server ids: POST
// "/api/mob/social/chats-msg/deleteById" {"ids": [...]}. True when the
// server accepted; a failure is logged, never thrown.
QCoro::Task<bool> deleteMessagesOnServer(const LegacyApiProvider &api, QStringList serverIds);
// The same on the registered legacy provider, its outcome only logged (a
// room that closed meanwhile is not needed).
QCoro::Task<> deleteMessagesOnServerQuietly(QStringList serverIds);

} // namespace quorvi
