#pragma once

namespace quorvi {

// Registers the chat's QML types.
void registerChatModule();

} // namespace quorvi
