#pragma once

namespace quorvi {

// The registration entry point of the chat store: ChatDatabase as a
// per-user service (file: the user id followed by ".sqlite"); sign-out
// starts closing it before any per-user service is removed.
void registerChatStoreModule();

} // namespace quorvi
