#pragma once

#include "accountevents.h"
#include "pushmodels.h"

#include <QString>

#include <optional>

namespace quorvi {

// The events the socket's pushes publish on appEventBus. Subscribe by type:
//   appEventBus().subscribe<TickerEvent>(this, [this](const TickerEvent &e) { ... });

// ---- market data (action 3) ----
struct TickerEvent {
    TickerPush push;
};
struct DepthEvent {
    DepthPush push;
};

// ---- trade and wallet (action 4) ----
// An order was executed (msgType 0); the push's order id and its ticker
// ("ticker", else "symbol") when it carries them.
struct OrderFilledEvent {
    std::optional<QString> orderId;
    std::optional<QString> ticker;
};
// The list of orders changed (published with OrderFilledEvent).
struct OrdersChangedEvent {};
// An order failed (msgType 1); also published without a reason by the order
// sheet's own time-outs.
struct OrderFailedEvent {
    std::optional<QString> reason;
    std::optional<QString> orderId;
    std::optional<QString> symbol;
};
struct OrderClosedEvent {
    OrderRefPush push;
};
struct OrderForceClosedEvent {
    OrderClosedPush push;
};
struct OrderPartlyClosedEvent {
    OrderQtyPush push;
};
// An order's floating profit: orderId and profitFloat set, the rest empty.
struct OrderFloatProfitEvent {
    FloatProfitItem item;
};
// WalletFloatProfitEvent (accountevents.h): the wallet's floating profit,
// usdtFloat and usdFloat set, the rest empty.
struct CommissionEvent {
    CommissionPush push;
    QString msgId; // the frame's msgId; "" when the frame carried none
    QString timestamp;
};

// ---- account (action 5, and 1 s after trade pushes) ----
// AccountRefreshEvent, StageStatusEvent (account opening) and
// StageProgressEvent (pilot application) are in accountevents.h.
// A funding order (deposit or withdrawal) changed.
struct FundOrderSubmittedEvent {};

} // namespace quorvi
