/*
 * One route, opened without arguments, with nothing allowed to stay after it closes.
 */
#include "lifetimecases.h"

QUORVI_LIFETIME_CASES(kyc)
{
    return {
        {"/kyc"},
    };
}
