// The orders workspace with 1,000 open positions across 100 tickers, all in
// the shown bucket (the case where every push meets the most rows), loaded
// once from the in-process sandbox as the app loads them. Each benchmark
// sits beside its limit, the same updates applied to plain arrays:
// - a quote push: the live price of its ticker's ten positions (a buy at
//   the bid, a sell at the ask), the rows' model told which rows changed;
// - the same with the changed rows read back as a list view reads them;
// - a margin push: one order's floating profit and loss.
#include "apiprovider.h"
#include "benchpeer.h"
#include "endpoints.h"
#include "marketmodels.h"
#include "ordersworkspacecontroller.h"
#include "pushmodels.h"
#include "sandbox.h"
#include "servicelocator.h"
#include "tradeapi.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QLoggingCategory>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace quorvi;

namespace {

constexpr int kTickers = 100;
constexpr int kPerTicker = 10;
constexpr int kPositions = kTickers * kPerTicker;

QString tickerName(int i)
{
    return QStringLiteral("C%1USDT").arg(i, 3, 10, QLatin1Char('0'));
}

QString orderId(int i)
{
    return QStringLiteral("9%1").arg(i, 11, 10, QLatin1Char('0'));
}

// Position i: ticker i % 100 (so a ticker's positions are spread through
// the list, as orders opened over time are), buy when i is even.
QJsonObject orderJson(int i)
{
    return QJsonObject{{"orderId", orderId(i)},
                       {"ticker", tickerName(i % kTickers)},
                       {"marketType", 2}, // crypto
                       {"orderSide", i % 2 == 0 ? 1 : 0},
                       {"qty", QString::number(1 + i % 7)},
                       {"price", QStringLiteral("%1.25").arg(100 + i % kTickers)},
                       {"coinType", 100},
                       {"gmtOpen", "1700000000"}};
}

// Two alternating quotes per ticker, so every push moves a price.
std::vector<TickerPush> makeQuotes()
{
    std::vector<TickerPush> pushes;
    for (int round = 0; round < 2; ++round)
        for (int t = 0; t < kTickers; ++t) {
            TickerPush p;
            p.marketType = *marketTypeCode(MarketType::crypto);
            p.ticker = tickerName(t);
            p.ask = Decimal::parse(QStringLiteral("%1.%2").arg(100 + t).arg(round ? "4125" : "4175"));
            p.bid = Decimal::parse(QStringLiteral("%1.%2").arg(100 + t).arg(round ? "3975" : "4025"));
            pushes.push_back(p);
        }
    return pushes;
}

std::vector<FloatProfitItem> makeProfits()
{
    std::vector<FloatProfitItem> items;
    for (int i = 0; i < kPositions; ++i) {
        FloatProfitItem item;
        item.orderId = orderId(i);
        item.ticker = tickerName(i % kTickers);
        item.profitFloat = Decimal::parse(QStringLiteral("%1.%2").arg(i % 2 ? "-" : "").arg(i % 97, 2, 10, QLatin1Char('0')));
        items.push_back(item);
    }
    return items;
}

bool processUntil(const std::function<bool()> &done, int ms)
{
    QDeadlineTimer deadline(ms);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "bench_trading: %s\n", what);
    std::exit(1);
}

// The app's side of one workspace: the sandbox answers the holding list with
// the 1,000 positions, the controller loads them and shows the crypto bucket.
struct Workspace {
    sandbox::Sandbox server;
    OrdersWorkspaceController *controller = nullptr;
    std::vector<TickerPush> quotes = makeQuotes();
    std::vector<FloatProfitItem> profits = makeProfits();
    size_t nextQuote = 0, nextProfit = 0;
    long rowsSeen = 0;

    Workspace()
    {
        if (!server.start())
            fail("the sandbox did not start");
        setEndpoints(ApiEnvironment::development, developmentEndpoints(QStringLiteral("127.0.0.1"), server.port()));
        locator().put(new ApiProvider);
        QJsonArray items;
        for (int i = 0; i < kPositions; ++i)
            items.append(orderJson(i));
        server.setReply(sandbox::appPath(QLatin1String(tradepath::holdingOrders)),
                        sandbox::Reply::ok(QJsonObject{{"total", kPositions}, {"items", items}}));
        controller = new OrdersWorkspaceController;
        locator().put(controller, Registration{{}, false, Scope::Session});
        controller->onInit();
        if (!processUntil([&] { return !controller->isLoading() && controller->totalRows() > 0; }, 20000))
            fail("the positions did not load");
        controller->switchPositionsKind(int(controller->enabledPositionsKinds().indexOf(QStringLiteral("Crypto"))));
        if (controller->currentPositionsKind() != QStringLiteral("Crypto") ||
            controller->bucketRows(QStringLiteral("Crypto")).size() != kPositions)
            fail("the crypto bucket does not hold the 1,000 positions");
    }
    ~Workspace()
    {
        controller->onClose();
        locator().clearAll();
        server.stop();
    }

    void quote()
    {
        controller->onTicker(quotes[nextQuote]);
        nextQuote = (nextQuote + 1) % quotes.size();
    }
    void profit()
    {
        controller->onFloatProfit(profits[nextProfit]);
        nextProfit = (nextProfit + 1) % profits.size();
    }
};

// The limit: the positions as plain arrays of decimals, each ticker's
// positions listed once, found by the pushed ticker; a push writes the
// same prices (or the one order's profit) as the controller does.
struct PlainPositions {
    std::vector<bool> isBuy = std::vector<bool>(kPositions);
    std::vector<Decimal> livePrice = std::vector<Decimal>(kPositions);
    std::vector<Decimal> floatProfit = std::vector<Decimal>(kPositions);
    QHash<QString, int> tickerSlot;
    std::vector<std::vector<int>> positionsOf = std::vector<std::vector<int>>(kTickers);
    QHash<QString, int> orderSlot;
    std::vector<TickerPush> quotes = makeQuotes();
    std::vector<FloatProfitItem> profits = makeProfits();
    size_t nextQuote = 0, nextProfit = 0;

    PlainPositions()
    {
        for (int i = 0; i < kPositions; ++i) {
            isBuy[size_t(i)] = i % 2 == 0;
            tickerSlot.insert(tickerName(i % kTickers), i % kTickers);
            positionsOf[size_t(i % kTickers)].push_back(i);
            orderSlot.insert(orderId(i), i);
        }
    }
    void quote()
    {
        const TickerPush &p = quotes[nextQuote];
        const auto slot = tickerSlot.constFind(p.ticker);
        if (slot != tickerSlot.constEnd())
            for (int i : positionsOf[size_t(*slot)])
                livePrice[size_t(i)] = isBuy[size_t(i)] ? p.bid : p.ask;
        benchmark::DoNotOptimize(livePrice.data());
        nextQuote = (nextQuote + 1) % quotes.size();
    }
    void profit()
    {
        const FloatProfitItem &item = profits[nextProfit];
        const auto slot = orderSlot.constFind(item.orderId);
        if (slot != orderSlot.constEnd())
            floatProfit[size_t(*slot)] = item.profitFloat;
        benchmark::DoNotOptimize(floatProfit.data());
        nextProfit = (nextProfit + 1) % profits.size();
    }
};

Workspace &workspace()
{
    static Workspace w;
    return w;
}

void BM_QuotePushToPositions(benchmark::State &state)
{
    Workspace &w = workspace();
    PlainPositions plain;
    for (auto _ : state)
        w.quote();
    state.SetItemsProcessed(state.iterations());
    bench::reportBeside(state, [&] { w.quote(); }, {{"plain_arrays", [&] { plain.quote(); }}}, 1);
}
BENCHMARK(BM_QuotePushToPositions);

// As a list view showing the rows would: each changed row's data read back.
void BM_QuotePushToPositionsRead(benchmark::State &state)
{
    Workspace &w = workspace();
    PositionRowsModel *model = w.controller->rowsModel();
    const auto connection = QObject::connect(model, &QAbstractItemModel::dataChanged, model,
                                             [&](const QModelIndex &from, const QModelIndex &to) {
                                                 for (int r = from.row(); r <= to.row(); ++r)
                                                     w.rowsSeen += model->data(model->index(r), Qt::UserRole).toMap().size();
                                             });
    PlainPositions plain;
    for (auto _ : state)
        w.quote();
    state.SetItemsProcessed(state.iterations());
    bench::reportBeside(state, [&] { w.quote(); }, {{"plain_arrays", [&] { plain.quote(); }}}, 1);
    QObject::disconnect(connection);
    benchmark::DoNotOptimize(w.rowsSeen);
}
BENCHMARK(BM_QuotePushToPositionsRead);

void BM_MarginPushToPosition(benchmark::State &state)
{
    Workspace &w = workspace();
    PlainPositions plain;
    for (auto _ : state)
        w.profit();
    state.SetItemsProcessed(state.iterations());
    bench::reportBeside(state, [&] { w.profit(); }, {{"plain_arrays", [&] { plain.profit(); }}}, 1);
}
BENCHMARK(BM_MarginPushToPosition);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The load's request and its 1,000 rows stay out of the figures' output.
    QLoggingCategory::setFilterRules(QStringLiteral("quorvi.net=false"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
