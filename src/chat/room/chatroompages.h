#pragma once

namespace quorvi {

// The chat room's route, "/chat/room" {channelId}: one ChatRoomController
// per opening, started as it is made (from registerChatModule).
void registerChatRoomPages();

} // namespace quorvi
