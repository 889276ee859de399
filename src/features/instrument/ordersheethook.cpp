/*
 * Keeps the app's single set of order sheet hooks in a function-local static, created on first
 * use.
 */
#include "ordersheethook.h"

namespace quorvi {

namespace {
OrderSheetHooks &hooks()
{
    static OrderSheetHooks instance;
    return instance;
}
} // namespace

void setOrderSheetHooks(OrderSheetHooks value)
{
    hooks() = std::move(value);
}

const OrderSheetHooks &orderSheetHooks()
{
    return hooks();
}

} // namespace quorvi
