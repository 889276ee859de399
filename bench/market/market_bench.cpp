// Ticker pushes into a market list of 1,000 rows, 50 of them live, beside
// the limit: the same updates written into a plain array of rows. Also the
// cost of one 200 ms redraw tick at 20,000 pushes a second (50 marked rows).
#include "benchpeer.h"
#include "marketlistcontroller.h"
#include "pushmodels.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <vector>

using namespace quorvi;

namespace {

constexpr int kRows = 1000;
constexpr int kLive = 50;

QString tickerName(int i)
{
    return QStringLiteral("T%1").arg(i, 4, 10, QLatin1Char('0'));
}

// Two alternating price sets per live ticker, so every push moves a price.
std::vector<TickerPush> makePushes()
{
    std::vector<TickerPush> pushes;
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < kLive; ++i) {
            TickerPush p;
            p.marketType = 0;
            p.ticker = tickerName(i * (kRows / kLive));
            p.ask = Decimal::parse(round ? "1.08625" : "1.08631");
            p.bid = Decimal::parse(round ? "1.08611" : "1.08617");
            p.percent = Decimal::parse(round ? "0.21" : "0.25");
            p.change = Decimal::parse(round ? "0.00231" : "0.00237");
            pushes.push_back(p);
        }
    return pushes;
}

struct List {
    MarketListController controller{MarketType::forex, false};
    std::vector<TickerPush> pushes = makePushes();

    List()
    {
        for (int i = 0; i < kRows; ++i) {
            QuoteListRow row;
            row.ticker = tickerName(i);
            row.name = row.ticker;
            row.ask = Decimal::parse("1.08620");
            row.bid = Decimal::parse("1.08600");
            controller.rows()->upsert(row);
        }
    }
};

// The limit: the same fields into a plain array, the row's place known.
struct PlainRow {
    Decimal ask, bid, percent, change;
    int askFlash = 0, bidFlash = 0;
};

struct PlainArray {
    std::vector<PlainRow> rows = std::vector<PlainRow>(kRows);
    std::vector<TickerPush> pushes = makePushes();
    std::vector<int> place;
    size_t i = 0;

    PlainArray()
    {
        for (PlainRow &r : rows) {
            r.ask = Decimal::parse("1.08620");
            r.bid = Decimal::parse("1.08600");
        }
        for (size_t k = 0; k < pushes.size(); ++k)
            place.push_back(int(k % kLive) * (kRows / kLive));
    }

    void push()
    {
        const TickerPush &p = pushes[i];
        PlainRow &r = rows[size_t(place[i])];
        r.askFlash = p.ask == r.ask ? 0 : (r.ask < p.ask ? 1 : -1);
        r.bidFlash = p.bid == r.bid ? 0 : (r.bid < p.bid ? 1 : -1);
        r.ask = p.ask;
        r.bid = p.bid;
        r.percent = p.percent;
        r.change = p.change;
        benchmark::DoNotOptimize(r);
        i = (i + 1) % pushes.size();
    }
};

void BM_PushIntoMarketList(benchmark::State &state)
{
    List list;
    PlainArray plain;
    size_t i = 0;
    const auto push = [&] {
        list.controller.onMarketTickerPush(list.pushes[i]);
        i = (i + 1) % list.pushes.size();
    };
    for (auto _ : state)
        push();
    state.SetItemsProcessed(state.iterations());
    bench::reportBeside(state, push, {{"plain_array", [&] { plain.push(); }}}, 1);
}
BENCHMARK(BM_PushIntoMarketList);

// One redraw after a 200 ms window at 20,000 pushes a second: 4,000 pushes
// over the 50 live rows (applied untimed), then the timed refresh.
void BM_RedrawTick(benchmark::State &state)
{
    List list;
    size_t i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (int k = 0; k < 4000; ++k) {
            list.controller.onMarketTickerPush(list.pushes[i]);
            i = (i + 1) % list.pushes.size();
        }
        state.ResumeTiming();
        benchmark::DoNotOptimize(list.controller.rows()->refresh());
    }
}
BENCHMARK(BM_RedrawTick)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
