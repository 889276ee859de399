#pragma once

namespace quorvi {

// The groups' routes (from registerChatModule): "/chat/group/home"
// {groupId, openedFromChat}, one GroupHomeController per opening.
void registerGroupPages();

} // namespace quorvi
