/*
 * One page of the home frame's table, opened bare and keeping nothing.
 */
#include "lifetimecases.h"

QUORVI_LIFETIME_CASES(notices)
{
    return {
        {"NoticeCenterPage"},
    };
}
