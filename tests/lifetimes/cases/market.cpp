/*
 * Only the sector route takes arguments; the names without a leading slash are looked up in the
 * home frame's table.
 */
#include "lifetimecases.h"

QUORVI_LIFETIME_CASES(market)
{
    return {
        {"/market/sector", {{"industryId", "101"}, {"industryName", "Technology"}}},
        {"MarketWorkspace"},
        {"MarketHomePage"},
        {"StockHomePage"},
        {"StockCalendarCard"},
        {"WatchlistPage"},
        {"SearchDeskPage"},
    };
}
