#pragma once

#include <QMutex>
#include <QObject>
#include <QPointer>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace quorvi {

class EventBus;

// Handle of one subscription. Cancelling is idempotent; a subscription also
// ends when its context object is destroyed.
class Subscription {
public:
    Subscription() = default;
    void cancel();
    bool isActive() const;

private:
    friend class EventBus;
    Subscription(EventBus *bus, quint64 id) : m_bus(bus), m_id(id) {}
    QPointer<EventBus> m_bus;
    quint64 m_id = 0;
};

// A controller's subscriptions, cancelled together when it closes.
class SubscriptionList {
public:
    SubscriptionList() = default;
    SubscriptionList(const SubscriptionList &) = delete;
    SubscriptionList &operator=(const SubscriptionList &) = delete;
    ~SubscriptionList() { cancelAll(); }
    void add(Subscription s) { m_items.push_back(std::move(s)); }
    SubscriptionList &operator<<(Subscription s)
    {
        add(std::move(s));
        return *this;
    }
    void cancelAll();
    std::size_t size() const { return m_items.size(); }

private:
    std::vector<Subscription> m_items;
};

// The app-wide publish/subscribe bus of typed events.
//
// Events are plain structs. Delivery is asynchronous and in publish order:
// subscribers run on the bus's (UI) thread after the publisher's current step,
// in subscription order. The subscribers are those present at publish time; an
// event nobody subscribed to is dropped. publish() may be called from any
// thread.
class EventBus : public QObject {
    Q_OBJECT
public:
    explicit EventBus(QObject *parent = nullptr);
    ~EventBus() override;

    template <typename E>
    void publish(E event)
    {
        auto payload = std::make_shared<const E>(std::move(event));
        enqueue(typeKey<E>(), std::shared_ptr<const void>(payload, payload.get()));
    }

    template <typename E, typename F>
    Subscription subscribe(QObject *context, F &&handler)
    {
        std::function<void(const E &)> fn(std::forward<F>(handler));
        return addSubscriber(typeKey<E>(), context,
                             [fn = std::move(fn)](const void *p) { fn(*static_cast<const E *>(p)); });
    }

    // Number of live subscriptions for E (tests and diagnostics).
    template <typename E>
    int subscriberCount() const
    {
        return countSubscribers(typeKey<E>());
    }

    // Delivers everything queued so far, synchronously (tests).
    void flush();

    template <typename E>
    static const std::string &typeKey()
    {
        static const std::string key = typeid(E).name();
        return key;
    }

private:
    friend class Subscription;
    struct Subscriber {
        quint64 id;
        QPointer<QObject> context;
        bool hasContext;
        bool active;
        std::function<void(const void *)> call;
        QMetaObject::Connection contextWatch; // ends the subscription with its context
    };
    // A type's subscribers; replaced, never changed, once published to.
    using SubscriberList = std::vector<std::shared_ptr<Subscriber>>;
    struct Pending {
        std::shared_ptr<const void> payload;
        std::shared_ptr<const SubscriberList> targets;
    };

    void enqueue(const std::string &type, std::shared_ptr<const void> payload);
    Subscription addSubscriber(const std::string &type, QObject *context, std::function<void(const void *)> call);
    void cancel(quint64 id);
    bool isActive(quint64 id) const;
    int countSubscribers(const std::string &type) const;
    void scheduleFlush();

    mutable QMutex m_mutex;
    std::map<std::string, std::shared_ptr<const SubscriberList>, std::less<>> m_subscribers;
    std::map<quint64, std::string> m_typeOf;
    std::deque<Pending> m_queue;
    bool m_flushScheduled = false;
    quint64 m_nextId = 0;
};

// The one bus of the process, created on first use.
EventBus &appEventBus();

template <typename E>
void fireEvent(E event)
{
    appEventBus().publish(std::move(event));
}

} // namespace quorvi
