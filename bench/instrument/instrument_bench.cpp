// A depth push of ten levels a side, from the delivered event to the rows
// of both sides of the order book (the controller takes the push, the two
// book models rebuild their rows: price texts, volume texts, bars), beside
// the limit: the same levels copied into plain arrays.
#include "benchpeer.h"
#include "depthbookmodel.h"
#include "instrumentdetailcontroller.h"
#include "pushmodels.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <array>
#include <vector>

using namespace quorvi;

namespace {

constexpr int kLevels = 10;

// Two alternating books, so every push changes every row.
std::vector<DepthPush> makePushes()
{
    std::vector<DepthPush> pushes;
    for (int round = 0; round < 2; ++round) {
        DepthPush p;
        p.marketType = 2;
        p.ticker = QStringLiteral("BTCUSDT");
        for (int level = 0; level < kLevels; ++level) {
            const double step = (level + 1) * 1.5 + round * 0.25;
            p.ask << DepthLevel{Decimal::parse(QString::number(67250.0 + step, 'f', 2)),
                                QString::number(100 + 37 * level + round * 11)};
            p.bid << DepthLevel{Decimal::parse(QString::number(67240.0 - step, 'f', 2)),
                                QString::number(90 + 41 * level + round * 7)};
        }
        pushes.push_back(p);
    }
    return pushes;
}

QuoteListRow openingRow()
{
    QuoteListRow row;
    row.ticker = QStringLiteral("BTCUSDT");
    row.name = QStringLiteral("Bitcoin");
    row.ask = Decimal::parse("67250.5");
    row.bid = Decimal::parse("67240.1");
    return row;
}

struct Book {
    InstrumentDetailController controller{MarketType::crypto, openingRow()};
    DepthBookModel asks, bids;
    std::vector<DepthPush> pushes = makePushes();
    size_t next = 0;

    Book()
    {
        asks.setController(&controller);
        bids.setBid(true);
        bids.setController(&controller);
    }
    void push()
    {
        controller.onDepthPush(pushes[next]);
        next ^= 1;
    }
};

// The limit: the levels' prices and volumes copied into plain arrays.
struct PlainBook {
    std::array<Decimal, kLevels> askPrice, bidPrice;
    std::array<QString, kLevels> askVolume, bidVolume;
    std::vector<DepthPush> pushes = makePushes();
    size_t next = 0;

    void push()
    {
        const DepthPush &p = pushes[next];
        for (int i = 0; i < kLevels; ++i) {
            askPrice[size_t(i)] = p.ask[i].price;
            askVolume[size_t(i)] = p.ask[i].volume;
            bidPrice[size_t(i)] = p.bid[i].price;
            bidVolume[size_t(i)] = p.bid[i].volume;
        }
        benchmark::DoNotOptimize(askPrice);
        benchmark::DoNotOptimize(bidVolume);
        next ^= 1;
    }
};

void BM_DepthPushToBookRows(benchmark::State &state)
{
    Book book;
    PlainBook plain;
    for (auto _ : state)
        book.push();
    state.SetItemsProcessed(state.iterations());
    bench::reportBeside(state, [&] { book.push(); }, {{"plain_arrays", [&] { plain.push(); }}}, 1);
}
BENCHMARK(BM_DepthPushToBookRows);

void BM_DepthPushIntoPlainArrays(benchmark::State &state)
{
    PlainBook plain;
    for (auto _ : state)
        plain.push();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DepthPushIntoPlainArrays);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
