#include "lifetimecases.h"

QUORVI_LIFETIME_CASES(chat)
{
    return {
        {"ChatChannelListPage"},
        {"/chat/group/home", {{"groupId", "7001"}, {"openedFromChat", false}}},
        {"/chat/group/settings", {{"groupId", "7001"}}},
        {"/chat/group/permissions", {{"groupId", "7001"}}},
        {"/chat/group/admins", {{"groupId", "7001"}}},
        {"/chat/group/blacklist", {{"groupId", "7001"}}},
        {"/chat/group/roster", {{"groupId", "7001"}, {"privateChatRestricted", false}, {"manageMode", true}}},
        // The demo user's conversation with Omar Haddad (200118) of the sandbox's book.
        {"/chat/room", {{"channelId", "200118100001"}}},
        // Opened without a conversation: the empty state, nothing read.
        {"/chat/room"},
    };
}
