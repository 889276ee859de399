#include "lifetimecases.h"

QUORVI_LIFETIME_CASES(community)
{
    return {
        {"/community"},
        {"/community/news/detail", {{"id", "AAPL-news-0"}}},
        {"NewsDeskView"},
        {"CommunityHomePage"},
    };
}
