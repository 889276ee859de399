#include "lifetimecases.h"

QUORVI_LIFETIME_CASES(instrument)
{
    return {
        // The order entry's busy guard may make the session's registry of
        // unsettled requests (PendingSubmissions), which outlives the page.
        {"/market/instrument", {{"kindKey", "crypto"}, {"ticker", "BTCUSDT"}, {"name", "Bitcoin"}}, {"PendingSubmissions"}},
        {"/dev/kline-chart", {{"marketType", "crypto"}, {"ticker", "BTCUSDT"}}},
    };
}
