#include "lifetimecases.h"

QUORVI_LIFETIME_CASES(community)
{
    return {
        {"/community"},
        {"/community/news/detail", {{"id", "AAPL-news-0"}}},
        {"NewsDeskView"},
        {"CommunityHomePage"},
        // The demo book's pilot, a friend of the demo user (profile, contact, conversation, media).
        {"/community/user", {{"userId", "100012"}, {"openedFromChat", false}}},
        {"UserConnectionsPage", {{"fans", true}, {"userId", "100012"}}},
    };
}
