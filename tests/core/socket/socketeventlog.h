/*
 * Subscribes to socket events on the app-wide bus and keeps each one's name together with a copy
 * of its value. Both lists grow in the same handler, so an index into names() also fits at().
 * Tests compare the names first and then read the values by type, after flushing the bus.
 */
#pragma once

// Test helper: records every socket event published on appEventBus, in order.
#include "eventbus.h"
#include "socketevents.h"

#include <QObject>
#include <QStringList>

#include <any>
#include <vector>

namespace quorvi::test {

class SocketEventLog : public QObject {
public:
    // An event type missing from this list goes unrecorded, so a test that expects no events would
    // not notice it.
    SocketEventLog()
    {
        watch<TickerEvent>("TickerEvent");
        watch<DepthEvent>("DepthEvent");
        watch<OrderFilledEvent>("OrderFilledEvent");
        watch<OrdersChangedEvent>("OrdersChangedEvent");
        watch<OrderFailedEvent>("OrderFailedEvent");
        watch<OrderClosedEvent>("OrderClosedEvent");
        watch<OrderForceClosedEvent>("OrderForceClosedEvent");
        watch<OrderPartlyClosedEvent>("OrderPartlyClosedEvent");
        watch<OrderFloatProfitEvent>("OrderFloatProfitEvent");
        watch<WalletFloatProfitEvent>("WalletFloatProfitEvent");
        watch<CommissionEvent>("CommissionEvent");
        watch<AccountRefreshEvent>("AccountRefreshEvent");
        watch<FundOrderSubmittedEvent>("FundOrderSubmittedEvent");
        watch<StageStatusEvent>("StageStatusEvent");
        watch<StageProgressEvent>("StageProgressEvent");
    }

    QStringList names() const { return m_names; }
    int count(const char *name) const { return int(m_names.count(QLatin1String(name))); }
    void clear()
    {
        m_names.clear();
        m_events.clear();
    }
    // The i-th event recorded, as its type.
    template <typename E>
    const E &at(int i) const
    {
        // Throws if i is out of range or the event has another type.
        return std::any_cast<const E &>(m_events.at(std::size_t(i)));
    }
    // The last event of type E.
    template <typename E>
    const E *last() const
    {
        // The pointer leads into the log itself, so don't keep it past clear() or the next event.
        for (auto it = m_events.rbegin(); it != m_events.rend(); ++it)
            if (const E *e = std::any_cast<E>(&*it))
                return e;
        return nullptr;
    }

private:
    template <typename E>
    void watch(const char *name)
    {
        m_subs << appEventBus().subscribe<E>(this, [this, name](const E &e) {
            m_names << QLatin1String(name);
            m_events.emplace_back(e);
        });
    }

    SubscriptionList m_subs;
    QStringList m_names;
    std::vector<std::any> m_events;
};

} // namespace quorvi::test
