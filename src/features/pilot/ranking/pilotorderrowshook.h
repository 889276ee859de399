#pragma once

#include <QJsonArray>
#include <QUrl>
#include <QVariantList>

#include <functional>
#include <optional>

namespace quorvi {

// How the pilot detail page gets the rows of a pilot's positions and
// history without linking the module that reads order records. That module
// fills the hook from its registration entry point:
//
//   setPilotOrderRowsHook({[](const QJsonArray &orders, bool positions) { ... },
//                          moduleQmlUrl(u"Quorvi.X", "Row.qml")});
//
// The row component gets the properties `row` (one map of `rows`),
// `desktop` and `expanded`, and emits `toggled()` when it is tapped.
// Without a hook (or with an empty part) the lists show "emptyData".
struct PilotOrderRowsHook {
    // One map per readable order of the list, in the order received; an
    // order that cannot be read is left out.
    std::function<QVariantList(const QJsonArray &orders, bool positions)> rows;
    QUrl rowComponent;
};

// One hook per app; a later call replaces the earlier one.
void setPilotOrderRowsHook(PilotOrderRowsHook hook);
const PilotOrderRowsHook &pilotOrderRowsHook();

// The rows of a list through the hook: empty without a hook, a list or a
// component to draw them.
QVariantList pilotOrderRows(const std::optional<QJsonArray> &orders, bool positions);

} // namespace quorvi
