#include "lifetimecases.h"

QUORVI_LIFETIME_CASES(trading)
{
    return {
        // The orders workspace is the home frame's Trade section's as well
        // (the session's, findOrCreateOrdersWorkspaceController); sign-out takes it.
        {"TradingAccountDesk", {{"tradingForm", true}}, {"OrdersWorkspaceController"}},
        {"TradeHistoryPage"},
    };
}
