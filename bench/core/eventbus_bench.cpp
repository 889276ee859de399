/*
 * Times the event bus by publishing small events in batches and flushing Qt's posted events after
 * each batch, while one subscriber sums what arrives.
 */
#include "eventbus.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {
struct Tick {
    int n;
    double price;
};
} // namespace

// One event from publish to its delivery in the subscriber, batches of 1000.
static void BM_EventBusPublishToDelivery(benchmark::State &state)
{
    quorvi::EventBus bus;
    QObject ctx;
    long delivered = 0;
    bus.subscribe<Tick>(&ctx, [&](const Tick &t) { delivered += t.n; });
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i)
            bus.publish(Tick{1, 1.5});
        // No event loop runs here, so this call delivers the batch's posted events, inside the
        // timed loop.
        QCoreApplication::sendPostedEvents();
    }
    benchmark::DoNotOptimize(delivered);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_EventBusPublishToDelivery);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
