/*
 * Opens each page without a kept controller, so whatever a page registers must go when it closes.
 */
#include "lifetimecases.h"

// The ranking and the copy trading pages.
QUORVI_LIFETIME_CASES(pilot)
{
    // Shared by the ranking detail and copy-trade cases, so a changed key reaches both pages.
    const QVariantMap pilot{{"userId", "200001"}, {"userName", "Lena Hoffmann"}, {"avatarUrl", ""}, {"rank", 2}};
    return {
        {"/pilot/home"},
        {"/pilot/ranking"},
        {"/pilot/ranking/detail", pilot},
        {"/pilot/search"},
        {"PilotRankingHomePage"},
        {"/pilot/copy-trade", pilot},
        {"/pilot/followed-list"},
        {"/pilot/apply"},
        {"/pilot/settings"},
    };
}
