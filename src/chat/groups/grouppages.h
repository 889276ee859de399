#pragma once

namespace quorvi {

// The groups' routes (from registerChatModule): "/chat/group/home"
// {groupId, openedFromChat}, one GroupHomeController per opening;
// "/chat/group/roster" {groupId, privateChatRestricted, manageMode}, one
// GroupRosterController per opening; "/chat/group/settings" {groupId}, one
// GroupSettingsController per opening; "/chat/group/permissions" {groupId},
// one GroupPermissionController per opening.
void registerGroupPages();

} // namespace quorvi
