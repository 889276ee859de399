#pragma once

#include "orderresultcontroller.h"
#include "submissionguard.h"
#include "traderecords.h"

#include <QList>
#include <QObject>
#include <QString>

#include <QCoroTask>

#include <optional>

namespace quorvi {

// The instrument page's side of placing an order: the one awaited order
// (its ticker, market key and result rows), the wait's time-out and the
// result panel. The page ends the wait itself when the order's fill or
// failure push (or its time-out) arrives.
class OrderPlacementTarget {
public:
    virtual ~OrderPlacementTarget() = default;
    virtual bool awaitingOrder() const = 0;
    // Marks the order as awaited and keeps what its result will show.
    virtual void beginOrderWait(const QString &ticker, const QString &marketKey, const QList<OrderResultRow> &rows,
                                bool limit) = 0;
    // Which wait is the current one: a new number with each beginOrderWait.
    virtual quint64 orderWaitNumber() const = 0;
    // The server accepted the order: the wait's time-out starts (again).
    virtual void orderAccepted() = 0;
    // The order was not accepted: nothing is awaited any more.
    virtual void endOrderWait() = 0;
    virtual OrderResultController *resultPanel() = 0;
    // The busy guard of the page's orders (ordermove::Orders): one order per
    // press, and none after one of unknown outcome until it is settled.
    virtual SubmissionGuard &orderGuard() = 0;
    // The instrument's opening fee in percent; none before its detail loaded.
    virtual std::optional<Decimal> feePercent() const = 0;
};

// The rows of a placed order's result: side, quantity, price, account and,
// when there is one, the fee (to the next cent).
QList<OrderResultRow> buildOrderResultRows(const TradeEntity &entity, const std::optional<Decimal> &feePercent);

// Sends the sheet's order (none: the sheet was dismissed, nothing happens;
// one order is awaited at a time). Shows the loading state, then on an
// accepted answer leaves it to the pushes; a refusal or a failed request
// ends the wait with the failure state. The answer acts only on its own
// wait while it is open: a wait its push (or time-out) already ended, or a
// later order's wait, is left as it is. `guard` is the target's lifetime.
QCoro::Task<> submitOrderFromSheet(OrderPlacementTarget &target, QObject *guard, std::optional<TradeEntity> entity);

} // namespace quorvi
