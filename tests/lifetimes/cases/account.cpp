#include "lifetimecases.h"

QUORVI_LIFETIME_CASES(account)
{
    return {
        // The profile is the signed-in user's, shown by the home frame's
        // account header as well; sign-out takes it (accountmodule.cpp).
        {"/settings", {}, {"ProfileSettingsController"}},
        // The opened account's closure flow keeps its choices for the next
        // attempt when it is left (the balance page's Cancel):
        // its controller is the session's; sign-out or a closure takes it.
        // Its request's busy guard makes the session's registry of unsettled
        // requests (PendingSubmissions), which outlives the page by design.
        {"/account/closure/reason", {}, {"AccountClosureController", "PendingSubmissions"}},
        {"/account/closure/account", {}, {"PendingSubmissions"}},
    };
}
