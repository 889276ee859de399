#include "eventbus.h"

#include "applogger.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

#include <exception>
#include <utility>

namespace quorvi {

void Subscription::cancel()
{
    if (m_bus)
        m_bus->cancel(m_id);
    m_bus = nullptr;
}

bool Subscription::isActive() const
{
    return m_bus && m_bus->isActive(m_id);
}

void SubscriptionList::cancelAll()
{
    for (auto &s : m_items)
        s.cancel();
    m_items.clear();
}

EventBus::EventBus(QObject *parent) : QObject(parent) {}

EventBus::~EventBus() = default;

EventBus &appEventBus()
{
    // Lives for the whole process; its thread is the one that first uses it,
    // which is the UI thread.
    static EventBus *bus = [] {
        auto *b = new EventBus;
        if (auto *app = QCoreApplication::instance(); app && b->thread() != app->thread())
            b->moveToThread(app->thread());
        return b;
    }();
    return *bus;
}

void EventBus::enqueue(const std::string &type, std::shared_ptr<const void> payload)
{
    QMutexLocker lock(&m_mutex);
    auto it = m_subscribers.find(type);
    if (it == m_subscribers.end() || !it->second || it->second->empty())
        return; // nobody listens: dropped
    m_queue.push_back(Pending{std::move(payload), it->second});
    if (!m_flushScheduled) {
        m_flushScheduled = true;
        lock.unlock();
        scheduleFlush();
    }
}

void EventBus::scheduleFlush()
{
    QMetaObject::invokeMethod(this, [this] { flush(); }, Qt::QueuedConnection);
}

void EventBus::flush()
{
    // Deliver what was queued up to now; events published by the handlers
    // themselves wait for the next round, after the current step.
    std::deque<Pending> batch;
    {
        QMutexLocker lock(&m_mutex);
        batch.swap(m_queue);
        m_flushScheduled = false;
    }
    for (auto &pending : batch) {
        for (const auto &sub : *pending.targets) {
            if (!sub->active)
                continue; // cancelled after publishing
            if (sub->hasContext && !sub->context)
                continue; // subscriber gone
            // A failing subscriber must not reach the event loop nor keep
            // the others from their events.
            try {
                sub->call(pending.payload.get());
            } catch (const std::exception &e) {
                qCWarning(lcCore) << "event subscriber failed:" << e.what();
            } catch (...) {
                qCWarning(lcCore) << "event subscriber failed";
            }
        }
    }
}

Subscription EventBus::addSubscriber(const std::string &type, QObject *context, std::function<void(const void *)> call)
{
    quint64 id;
    std::shared_ptr<Subscriber> sub;
    {
        QMutexLocker lock(&m_mutex);
        id = ++m_nextId;
        sub = std::make_shared<Subscriber>(Subscriber{id, context, context != nullptr, true, std::move(call), {}});
        // Copy on write: queued deliveries keep the list they were published to.
        auto &current = m_subscribers[type];
        auto list = current ? std::make_shared<SubscriberList>(*current) : std::make_shared<SubscriberList>();
        list->push_back(sub);
        current = std::move(list);
        m_typeOf[id] = type;
    }
    if (context) {
        const auto watch = connect(context, &QObject::destroyed, this, [this, id] { cancel(id); });
        QMutexLocker lock(&m_mutex);
        if (sub->active)
            sub->contextWatch = watch;
        else
            disconnect(watch); // cancelled meanwhile
    }
    return Subscription(this, id);
}

void EventBus::cancel(quint64 id)
{
    QMetaObject::Connection watch;
    {
        QMutexLocker lock(&m_mutex);
        auto t = m_typeOf.find(id);
        if (t == m_typeOf.end())
            return;
        auto &list = m_subscribers[t->second];
        auto kept = std::make_shared<SubscriberList>();
        if (list) {
            kept->reserve(list->size());
            for (const auto &s : *list) {
                if (s->id == id) {
                    s->active = false; // also stops deliveries already queued
                    watch = std::exchange(s->contextWatch, {});
                } else {
                    kept->push_back(s);
                }
            }
        }
        list = std::move(kept);
        m_typeOf.erase(t);
    }
    // Outside the lock: a long-lived context keeps no connection per
    // cancelled subscription.
    if (watch)
        disconnect(watch);
}

bool EventBus::isActive(quint64 id) const
{
    QMutexLocker lock(&m_mutex);
    return m_typeOf.count(id) > 0;
}

int EventBus::countSubscribers(const std::string &type) const
{
    QMutexLocker lock(&m_mutex);
    auto it = m_subscribers.find(type);
    return it == m_subscribers.end() || !it->second ? 0 : int(it->second->size());
}

} // namespace quorvi
