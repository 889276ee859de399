#include "lifetimecases.h"

QUORVI_LIFETIME_CASES(account)
{
    return {
        // The profile is the signed-in user's, shown by the home frame's
        // account header as well; sign-out takes it (accountmodule.cpp).
        {"/settings", {}, {"ProfileSettingsController"}},
    };
}
