#include "lifetimecases.h"

QUORVI_LIFETIME_CASES(trading)
{
    return {
        // The orders workspace is the home frame's Trade section's as well
        // (the session's, findOrCreateOrdersWorkspaceController); sign-out takes it.
        // Its order actions' busy guard makes the session's registry of
        // unsettled requests on first use (PendingSubmissions, which must
        // outlive the page: a refresh after an unknown outcome runs on).
        {"TradingAccountDesk", {{"tradingForm", true}}, {"OrdersWorkspaceController", "PendingSubmissions"}},
        {"TradeHistoryPage"},
    };
}
