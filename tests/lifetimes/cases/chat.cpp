#include "lifetimecases.h"

QUORVI_LIFETIME_CASES(chat)
{
    return {
        {"ChatChannelListPage"},
    };
}
