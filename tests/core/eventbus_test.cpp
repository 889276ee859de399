/*
 * Exercises the event bus: publishing only queues an event, and the handlers subscribed to its
 * type run later on the bus's thread. Each test therefore publishes, lets delivery happen through
 * test::waitUntil, test::spin or flush, and then looks at what the handlers recorded. Between them
 * the tests fix the delivery order, the ways a subscription ends, publishing from another thread,
 * and what a throwing handler may affect.
 */
#include "eventbus.h"

#include "testutil.h"

#include <gtest/gtest.h>

#include <QThread>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace quorvi;

namespace {
struct Ping {
    int n;
};
struct Pong {
    std::string text;
};
} // namespace

TEST(EventBus, DeliversAfterThePublishersStepInOrder)
{
    EventBus bus;
    QObject ctx;
    std::vector<std::string> seen;
    // The returned handle is dropped here and the handler still runs, so letting go of a plain
    // Subscription doesn't cancel it.
    bus.subscribe<Ping>(&ctx, [&](const Ping &p) { seen.push_back("a" + std::to_string(p.n)); });
    bus.subscribe<Ping>(&ctx, [&](const Ping &p) { seen.push_back("b" + std::to_string(p.n)); });
    bus.subscribe<Pong>(&ctx, [&](const Pong &p) { seen.push_back("pong:" + p.text); });

    bus.publish(Ping{1});
    bus.publish(Pong{"x"});
    bus.publish(Ping{2});
    EXPECT_TRUE(seen.empty()) << "delivery must be asynchronous";
    ASSERT_TRUE(test::waitUntil([&] { return seen.size() == 5; }));
    // Events of different types share one order: Pong arrives between the two Pings, and within
    // each Ping the handlers run in the order they subscribed.
    EXPECT_EQ(seen, (std::vector<std::string>{"a1", "b1", "pong:x", "a2", "b2"}));
}

TEST(EventBus, EventWithoutSubscriberIsDroppedAndLateSubscriberMissesIt)
{
    EventBus bus;
    QObject ctx;
    bus.publish(Ping{1});
    int got = 0;
    bus.subscribe<Ping>(&ctx, [&](const Ping &) { ++got; });
    // Nothing is expected to happen, so there is no condition to wait for; the test gives a late
    // delivery some time to show up instead.
    test::spin(20);
    EXPECT_EQ(got, 0);
    bus.publish(Ping{2});
    ASSERT_TRUE(test::waitUntil([&] { return got == 1; }));
}

TEST(EventBus, SubscriptionEndsWithItsContextAndOnCancel)
{
    EventBus bus;
    auto ctx = std::make_unique<QObject>();
    QObject other;
    int viaCtx = 0, viaOther = 0;
    bus.subscribe<Ping>(ctx.get(), [&](const Ping &) { ++viaCtx; });
    Subscription sub = bus.subscribe<Ping>(&other, [&](const Ping &) { ++viaOther; });
    EXPECT_EQ(bus.subscriberCount<Ping>(), 2);

    bus.publish(Ping{1});
    ctx.reset(); // dies with an event already queued for it
    EXPECT_EQ(bus.subscriberCount<Ping>(), 1);
    // Waiting for the other subscriber proves the event was delivered, which gives the zero for
    // the dead context its meaning.
    ASSERT_TRUE(test::waitUntil([&] { return viaOther == 1; }));
    EXPECT_EQ(viaCtx, 0);

    bus.publish(Ping{2});
    sub.cancel(); // cancelled between publish and delivery
    EXPECT_FALSE(sub.isActive());
    test::spin(20);
    EXPECT_EQ(viaOther, 1);
    sub.cancel(); // idempotent
}

TEST(EventBus, HandlerMayCancelItselfAndPublishMore)
{
    EventBus bus;
    QObject ctx;
    std::vector<int> seen;
    Subscription self;
    // The handler captures self by reference and can use it because delivery is asynchronous: the
    // assignment is done before the first call.
    self = bus.subscribe<Ping>(&ctx, [&](const Ping &p) {
        seen.push_back(p.n);
        if (p.n == 1) {
            self.cancel();
            bus.publish(Ping{2});
        }
    });
    // Acts as the witness: once it has counted both events, Ping 2 has gone out, so its absence
    // from seen is due to the cancel.
    int later = 0;
    bus.subscribe<Ping>(&ctx, [&](const Ping &) { ++later; });
    bus.publish(Ping{1});
    ASSERT_TRUE(test::waitUntil([&] { return later == 2; }));
    EXPECT_EQ(seen, (std::vector<int>{1}));
}

TEST(EventBus, SubscriptionListCancelsAll)
{
    EventBus bus;
    QObject ctx;
    int got = 0;
    {
        // Unlike a single handle, the list cancels its subscriptions when it goes out of scope, so
        // both are gone before the publishes below.
        SubscriptionList subs;
        subs << bus.subscribe<Ping>(&ctx, [&](const Ping &) { ++got; })
             << bus.subscribe<Pong>(&ctx, [&](const Pong &) { ++got; });
        EXPECT_EQ(subs.size(), 2u);
    }
    bus.publish(Ping{1});
    bus.publish(Pong{"y"});
    test::spin(20);
    EXPECT_EQ(got, 0);
}

TEST(EventBus, PublishFromAnotherThreadArrivesOnTheBusThread)
{
    EventBus bus;
    QObject ctx;
    QThread *deliveredOn = nullptr;
    std::vector<int> seen;
    bus.subscribe<Ping>(&ctx, [&](const Ping &p) {
        deliveredOn = QThread::currentThread();
        seen.push_back(p.n);
    });
    std::unique_ptr<QThread> worker(QThread::create([&] {
        for (int i = 0; i < 100; ++i)
            bus.publish(Ping{i});
    }));
    worker->start();
    // Blocks this thread without running its event loop, so the events pile up and are handled
    // here only during the wait that follows.
    worker->wait();
    ASSERT_TRUE(test::waitUntil([&] { return seen.size() == 100; }));
    EXPECT_EQ(deliveredOn, QThread::currentThread());
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(seen[i], i);
}

TEST(EventBus, AThrowingSubscriberNeitherEscapesNorStopsTheOthers)
{
    EventBus bus;
    QObject ctx;
    std::vector<std::string> seen;
    bus.subscribe<Ping>(&ctx, [&](const Ping &p) {
        seen.push_back("bad" + std::to_string(p.n));
        throw std::runtime_error("handler failed");
    });
    bus.subscribe<Ping>(&ctx, [&](const Ping &p) { seen.push_back("good" + std::to_string(p.n)); });
    bus.publish(Ping{1});
    bus.publish(Ping{2});
    EXPECT_NO_THROW(bus.flush());
    // No waiting is needed, since flush delivers what is queued before it returns. "bad2" shows
    // that a handler stays subscribed after throwing.
    EXPECT_EQ(seen, (std::vector<std::string>{"bad1", "good1", "bad2", "good2"}));
}

namespace {
// Exposes how many connections the context's destroyed signal holds.
class CountingContext : public QObject {
public:
    // QObject::receivers is protected, hence the subclass.
    int destroyedReceivers() const { return receivers(SIGNAL(destroyed(QObject *))); }
};
} // namespace

TEST(EventBus, CancelledSubscriptionsLeaveNothingOnALongLivedContext)
{
    EventBus bus;
    CountingContext ctx;
    // Compared with the count at the end, so whatever was connected beforehand doesn't matter.
    const int before = ctx.destroyedReceivers();
    for (int i = 0; i < 100; ++i)
        bus.subscribe<Ping>(&ctx, [](const Ping &) {}).cancel();
    SubscriptionList list;
    for (int i = 0; i < 10; ++i)
        list << bus.subscribe<Ping>(&ctx, [](const Ping &) {});
    // Cancels explicitly because the checks run while the list is still in scope, before its
    // destructor could do it.
    list.cancelAll();
    EXPECT_EQ(ctx.destroyedReceivers(), before);
    EXPECT_EQ(bus.subscriberCount<Ping>(), 0);
}
