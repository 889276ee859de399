#include "lifetimecases.h"

QUORVI_LIFETIME_CASES(community)
{
    return {
        {"/community"},
        {"/community/news/detail", {{"id", "AAPL-news-0"}}},
        // A post of the sandbox's moments book (the session's feed may not hold it: the page shows its bar).
        {"/community/post", {{"postId", "880000"}}},
        // The replies of a comment of that post, opened without the post's page below it.
        {"/community/comment/thread", {{"articleId", "880000"}, {"threadRootId", "c-880000-1"}}},
        {"NewsDeskView"},
        {"CommunityHomePage"},
        // The demo book's pilot, a friend of the demo user (profile, contact, conversation, media).
        {"/community/user", {{"userId", "100012"}, {"openedFromChat", false}}},
        {"UserConnectionsPage", {{"fans", true}, {"userId", "100012"}}},
        // The pilot's twelve posts, from the moments book.
        {"UserFlashFeedPage", {{"userId", "100012"}}},
    };
}
