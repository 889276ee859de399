#include "lifetimecases.h"

QUORVI_LIFETIME_CASES(wallet)
{
    return {
        {"/my"},
        {"/wallet/transfer-menu"},
        {"/wallet/deposit"},
        {"/wallet/deposit/crypto"},
        {"/wallet/deposit/wire-info"},
        // A money move's busy guard makes the session's registry of unsettled
        // requests (PendingSubmissions) on first use; it outlives the page, as a
        // refresh after an unknown outcome runs on after the form closed.
        {"/wallet/deposit/wire", {}, {"PendingSubmissions"}},
        {"/wallet/deposit/transfer-amount", {{"title", "Add money"}, {"account", "trade"}}, {"PendingSubmissions"}},
        {"/wallet/funding-entry"},
        {"/wallet/funding-entry/bank"},
        {"/wallet/funding-entry/notice"},
        {"/wallet/funding-entry/form", {}, {"PendingSubmissions"}},
        {"/wallet/bank-binding"},
        {"/wallet/bank-binding/search"},
        {"/wallet/bank-binding/form", {}, {"PendingSubmissions"}},
        {"/wallet/withdrawal", {}, {"PendingSubmissions"}},
        {"/wallet/transfer-to-user"},
        {"/wallet/exchange"},
        {"/wallet/account-history", {{"type", 1}}},
        {"/wallet/funds-in-process"},
        {"/wallet/funding-history", {{"way", "crypto"}}},
    };
}
