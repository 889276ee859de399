/*
 * Opens the login route without arguments and lets no controller outlive it.
 */
#include "lifetimecases.h"

QUORVI_LIFETIME_CASES(auth)
{
    return {
        {"/login"},
    };
}
