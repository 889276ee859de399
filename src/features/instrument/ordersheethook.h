#pragma once

#include <QString>

#include <functional>

class QObject;

namespace quorvi {

class InstrumentDetailController;

// How the instrument page reaches the order sheet and the orders workspace
// without linking the module that has them. That module fills the hooks
// from its registration entry point:
//
//   setOrderSheetHooks({[](InstrumentDetailController &c, QObject *context) { ... },
//                       [](const QString &marketKey) { ... }});
//
// While a hook is empty its action does nothing but log (the trade button of
// the instrument page then opens nothing).
struct OrderSheetHooks {
    // Opens the order sheet for the controller (the trade action of the
    // page; context is the page item that asked).
    std::function<void(InstrumentDetailController &controller, QObject *context)> showOrderSheet;
    // Selects the orders workspace's tab of a market kind key ("View Order").
    std::function<void(const QString &marketKey)> notifyOrdersWorkspace;
};

// One set of hooks per app; a later call replaces the earlier one.
void setOrderSheetHooks(OrderSheetHooks hooks);
const OrderSheetHooks &orderSheetHooks();

} // namespace quorvi
