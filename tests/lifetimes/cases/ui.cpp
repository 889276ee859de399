/*
 * Two routes opened bare, and one page the walk skips because its case gives a reason.
 */
#include "lifetimecases.h"

QUORVI_LIFETIME_CASES(ui)
{
    return {
        {"/home"},
        {"/start"},
        {"InAppWebPage", {}, {}, "needs the web engine's process; its lifetimes are tested in tests/ui/web"},
    };
}
