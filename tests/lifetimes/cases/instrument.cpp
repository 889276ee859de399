#include "lifetimecases.h"

QUORVI_LIFETIME_CASES(instrument)
{
    return {
        {"/market/instrument", {{"kindKey", "crypto"}, {"ticker", "BTCUSDT"}, {"name", "Bitcoin"}}},
        {"/dev/kline-chart", {{"marketType", "crypto"}, {"ticker", "BTCUSDT"}}},
    };
}
