/*
 * Keeps the hook in a function-local static, built on first use, and turns a pilot's orders into
 * rows through it.
 */
#include "pilotorderrowshook.h"

#include "applogger.h"

namespace quorvi {

namespace {
PilotOrderRowsHook &hook()
{
    static PilotOrderRowsHook instance;
    return instance;
}
} // namespace

void setPilotOrderRowsHook(PilotOrderRowsHook value)
{
    hook() = std::move(value);
}

const PilotOrderRowsHook &pilotOrderRowsHook()
{
    return hook();
}

QVariantList pilotOrderRows(const std::optional<QJsonArray> &orders, bool positions)
{
    const PilotOrderRowsHook &h = hook();
    // Calling an empty std::function would throw, so rows is tested before the call.
    if (!orders || orders->isEmpty() || !h.rows || h.rowComponent.isEmpty())
        return {};
    return h.rows(*orders, positions);
}

} // namespace quorvi
