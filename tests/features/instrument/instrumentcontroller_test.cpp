// The instrument detail controller against the in-process sandbox: the
// ticker detail (with and without its optional figures), news paging, the
// top traders with both envelope codes, the favourite answers, pushes
// updating the quote and the order book, the kind the detail names, and the
// subscriptions released when the page closes.
#include "applifecycle.h"
#include "eventbus.h"
#include "instrumentpages.h"
#include "instrumenttesting.h"
#include "klinechartcontroller.h"
#include "klinemodels.h"
#include "marketdata.h"
#include "networkmonitor.h"
#include "sessionservices.h"
#include "socketevents.h"
#include "timehelpers.h"
#include "translationtable.h"
#include "websocketservice.h"

#include <QJsonArray>
#include <QPointer>
#include <QQmlEngine>
#include <QTimeZone>
#include <gtest/gtest.h>

#include "qtprinters.h"

using namespace quorvi;
using namespace quorvi::sandbox;

namespace {

const QString kDetail = appPath(QStringLiteral("/app-api/v1/market/ticker-detail"));
const QString kNews = appPath(QStringLiteral("/app-api/v1/market/ticker-news-list"));
const QString kTraders = appPath(QStringLiteral("/app-api/v1/pilot/total-rank-list-by-ticker"));
const QString kFavourite = appPath(QStringLiteral("/app-api/v1/market/favorite-ticker"));
const QString kUnfavourite = appPath(QStringLiteral("/app-api/v1/market/unfavorite-ticker"));
const QString kMaker = appPath(QStringLiteral("/app-api/v1/public/get-maker-info"));

TickerPush tickerPush(const QString &ticker, int marketType, const char *ask, const char *bid, const char *high = "0",
                      const char *low = "0")
{
    TickerPush p;
    p.marketType = marketType;
    p.ticker = ticker;
    p.ask = Decimal::parse(ask);
    p.bid = Decimal::parse(bid);
    p.high = Decimal::parse(high);
    p.low = Decimal::parse(low);
    p.percent = Decimal::parse("0.75");
    p.change = Decimal::parse("0.01");
    p.volume = QStringLiteral("1200");
    p.number = 34;
    p.quoteVolume = QStringLiteral("1234567");
    p.time = QDateTime::fromMSecsSinceEpoch(1'700'000'000'000, Qt::UTC);
    return p;
}

DepthPush depthPush(const QString &ticker, int marketType, const QList<const char *> &asks, const QList<const char *> &bids)
{
    DepthPush p;
    p.marketType = marketType;
    p.ticker = ticker;
    for (const char *a : asks)
        p.ask << DepthLevel{Decimal::parse(a), QStringLiteral("10")};
    for (const char *b : bids)
        p.bid << DepthLevel{Decimal::parse(b), QStringLiteral("10")};
    return p;
}

QJsonObject traderRow(const QString &id, int rank)
{
    return QJsonObject{{"rank", rank}, {"userId", id}, {"userName", "Pilot " + id}, {"totalPnl", "15230.5"},
                       {"isPnlPositive", true}, {"weeklyPnl", "-420"}, {"userAssets", "2500000"}};
}

class InstrumentControllerTest : public test::InstrumentTest {};

// The controller a page gets from InstrumentPages stays the locator's: the
// QML engine's collector must not take it once the page's script has let go
// of it (it would delete what the locator and the page still use).
TEST_F(InstrumentControllerTest, TheControllerHandedToQmlStaysTheLocators)
{
    QQmlEngine engine;
    std::string error;
    const QByteArray open = "InstrumentPages.openController(\"crypto\", { ticker: \"BTCUSDT\" }) !== null";
    ASSERT_TRUE(test::evaluateInQml(engine, "Quorvi.Instrument", open, &error).toBool()) << error;
    QPointer<InstrumentDetailController> c =
        locator().find<InstrumentDetailController>(InstrumentDetailController::tagFor(MarketType::crypto, QStringLiteral("BTCUSDT")));
    ASSERT_TRUE(c);

    test::collectGarbage(engine);
    EXPECT_TRUE(c);
    InstrumentPages::instance()->releaseController(c);
    EXPECT_TRUE(test::waitUntil([&] { return !c; }));
}

TEST_F(InstrumentControllerTest, TheTickerDetailFillsTheQuoteTheRangeTheFeesAndTheOrderFields)
{
    // AAPL is the first stock: a full detail (precision and low).
    InstrumentDetailController *c = open(MarketType::stock, row(QStringLiteral("AAPL"), "189.84", "189.8"));
    EXPECT_EQ(sandbox().lastRequestTo(kDetail)->json(), (QJsonObject{{"ticker", "AAPL"}, {"market", 3}}));
    EXPECT_TRUE(c->detailLoaded());
    EXPECT_EQ(c->orderTicker(), QStringLiteral("AAPL"));
    EXPECT_TRUE(c->canOrder());
    EXPECT_EQ(c->quote().name, QStringLiteral("Apple Inc."));
    ASSERT_TRUE(c->quote().pricePrecision.has_value());
    EXPECT_GT(c->high24h(), 0.0);
    EXPECT_GT(c->low24h(), 0.0);
    EXPECT_TRUE(c->isFavourite()); // the first three of a kind are favourites
    EXPECT_EQ(c->marginRate(), 1);
    EXPECT_EQ(c->marginRatesForMarket(), (QList<int>{1, 5, 10, 20}));
    ASSERT_TRUE(c->feeConfig());
    EXPECT_EQ(c->feeConfig()->buyFundRate, QStringLiteral("0.01")); // 0.0125 with two digits
    EXPECT_EQ(c->feeConfig()->sellFundRate, QStringLiteral("-0.01"));
    EXPECT_EQ(c->feeConfig()->fee, Decimal::parse("0.05"));
    // The opening row seeds the figures the detail leaves alone.
    EXPECT_EQ(c->quote().percent, Decimal::parse("1.23"));
    EXPECT_EQ(c->quote().change, Decimal::parse("0.00"));
    EXPECT_EQ(c->bestAsk(), Decimal::parse("189.84"));
    // A stock loads its news and its top traders once each at the start.
    EXPECT_EQ(sandbox().countTo(kNews), 1);
    EXPECT_EQ(sandbox().countTo(kTraders), 1);
    EXPECT_EQ(c->news().size(), 20);
    EXPECT_EQ(c->topTraders().size(), 5);
}

TEST_F(InstrumentControllerTest, ADetailWithoutPrecisionAndLowKeepsEveryDigitAndTakesTheFirstPushLow)
{
    // EURUSD is forex: depth on. The fifth pair of a kind has neither
    // precision nor low; the row's prices keep their digits.
    const QString ticker = demoTickers(0).at(4).ticker;
    InstrumentDetailController *c = open(MarketType::forex, row(ticker, "67890.12", "67890.05"));
    EXPECT_FALSE(c->quote().pricePrecision.has_value());
    EXPECT_EQ(c->bestAsk().toString(), QStringLiteral("67890.12"));
    EXPECT_EQ(c->formatDetailPrice(c->bestAsk()), QStringLiteral("67890.12"));
    EXPECT_EQ(c->formatDetailPrice(Decimal()), QStringLiteral("--"));
    EXPECT_EQ(c->low24h(), 0.0);
    // The forex news are not loaded at the start.
    EXPECT_EQ(sandbox().countTo(kNews), 0);

    c->onTickerPush(tickerPush(ticker, 0, "1.1", "1.0", "1.2", "0.98"));
    EXPECT_DOUBLE_EQ(c->low24h(), 0.98);
    c->onTickerPush(tickerPush(ticker, 0, "1.1", "1.0", "1.1", "0.99"));
    EXPECT_DOUBLE_EQ(c->low24h(), 0.98); // the lower low stays
    EXPECT_GT(c->high24h(), 1.19);        // the detail's high, or the push's when higher
    c->onTickerPush(tickerPush(ticker, 0, "1.1", "1.0", "0", "0"));
    EXPECT_DOUBLE_EQ(c->low24h(), 0.98); // a push without a low changes nothing
}

TEST_F(InstrumentControllerTest, APricePrecisionOutOfRangeIsHeldToWhatAPriceCanShow)
{
    // A precision near 2^31 would make every price text two billion digits
    // long; a negative one is no precision at all.
    struct Case {
        const char *name;
        QJsonValue sent;
        int held;
    };
    const Case cases[] = {
        {"near 2^31", 2147483647, kMaxPricePrecision},
        {"just above the range", kMaxPricePrecision + 1, kMaxPricePrecision},
        {"negative", -3, 0},
        {"in range", 5, 5},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        test::LogCapture log;
        sandbox().queueReply(kDetail, Reply::ok(QJsonObject{{"ticker", "BTCUSDT"}, {"pricePrecision", k.sent}, {"canOrder", true}}));
        InstrumentDetailController *c = open(MarketType::crypto, row(QStringLiteral("BTCUSDT"), "67250.5", "67250.1"));
        ASSERT_EQ(c->quote().pricePrecision, k.held);
        const QString price = c->formatDetailPrice(c->bestAsk());
        const qsizetype dot = price.indexOf(QLatin1Char('.'));
        EXPECT_EQ(dot < 0 ? 0 : price.size() - dot - 1, k.held) << price.toStdString();
        EXPECT_EQ(log.count(QStringLiteral("price precision")), k.held == k.sent.toInt() ? 0 : 1);
        close(c);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        // A list row reads it the same way.
        const TickerQuote quote = TickerQuote::fromJson(QJsonObject{{"ticker", "BTCUSDT"}, {"pricePrecision", k.sent}});
        EXPECT_EQ(quote.pricePrecision, k.held);
    }
}

TEST_F(InstrumentControllerTest, AFailedOrEmptyDetailLeavesDashesAndTheControllerUsable)
{
    struct Case {
        const char *name;
        Reply reply;
    };
    const Case cases[] = {
        {"business error", Reply::businessError(1001, QStringLiteral("Unknown ticker"))},
        {"no data", Reply::ok()},
        {"unreadable decimal", Reply::ok(QJsonObject{{"high", "lots"}})},
        {"bad JSON", Reply::malformedJson()},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        sandbox().queueReply(kDetail, k.reply);
        InstrumentDetailController *c = open(MarketType::crypto, row(QStringLiteral("BTCUSDT"), "67250.5", "67240"));
        EXPECT_FALSE(c->detailLoaded());
        EXPECT_FALSE(c->canOrder());
        EXPECT_EQ(c->orderTicker(), QString());
        EXPECT_FALSE(c->hasFeeConfig());
        EXPECT_EQ(c->marginRate(), 1);
        EXPECT_EQ(c->bestAsk(), Decimal::parse("67250.5"));
        // Results are awaited whatever the detail did.
        c->setAwaitingOrderResult(true);
        QSignalSpy filled(c, &InstrumentDetailController::orderFilled);
        appEventBus().publish(OrderFilledEvent{});
        appEventBus().flush();
        EXPECT_EQ(filled.count(), 1);
        close(c);
    }
}

// The page closes (offline, say) while a request is in flight; its reply
// arrives afterwards, failed or empty. Nothing of the gone controller may be
// read then: no failure branch, no "without data" branch logs a member of it
// (under the sanitizers such a read fails the test as a use after free).
TEST_F(InstrumentControllerTest, RepliesArrivingAfterThePageClosedReadNothingOfItsController)
{
    const int late = test::stretchedMs(250);
    struct Case {
        const char *name;
        QString path;
        Reply reply;
        MarketType kind;
        bool byPress; // asked by the favourite button of a loaded page
    };
    const Case cases[] = {
        {"ticker detail fails", kDetail, Reply::html(500).after(late), MarketType::crypto, false},
        {"ticker detail without data", kDetail, Reply::ok().after(late), MarketType::crypto, false},
        {"news fails", kNews, Reply::html(502).after(late), MarketType::stock, false},
        {"top traders fail", kTraders, Reply::html(500).after(late), MarketType::crypto, false},
        {"favourite fails", kFavourite, Reply::html(500).after(late), MarketType::crypto, true},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        const QString ticker = k.kind == MarketType::stock ? QStringLiteral("AAPL") : demoTickers(2).at(3).ticker;
        const int before = sandbox().countTo(k.path);
        InstrumentDetailController *c = nullptr;
        if (k.byPress) {
            c = open(k.kind, row(ticker));
            sandbox().queueReply(k.path, k.reply);
            c->toggleTickerFavourite();
        } else {
            sandbox().queueReply(k.path, k.reply);
            c = new InstrumentDetailController(k.kind, row(ticker));
            locator().put(c, Registration{InstrumentDetailController::tagFor(k.kind, ticker), false, Scope::Session});
        }
        ASSERT_TRUE(test::waitUntil([&] { return sandbox().countTo(k.path) > before; }));
        QPointer<InstrumentDetailController> gone(c);
        close(c);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_FALSE(gone);

        test::LogCapture log;
        endNetworkWork();
        test::spin(20);
        EXPECT_EQ(log.lines("quorvi.instrument"), QStringList());
        sandbox().clearScripts();
    }
}

TEST_F(InstrumentControllerTest, AnEmptyLeverageListOffersOne)
{
    QJsonObject margins;
    for (const char *kind : {"forex", "spot", "crypto", "stock", "etf", "fund", "indices"})
        margins.insert(kind, QJsonArray{2, 4});
    margins.insert("crypto", QJsonArray{});
    sandbox().queueReply(kMaker, Reply::ok(QJsonObject{{"marginRateList", margins}}));
    test::runTask(config->loadMakerInfo());
    InstrumentDetailController *crypto = open(MarketType::crypto, row(QStringLiteral("BTCUSDT")));
    EXPECT_EQ(crypto->marginRatesForMarket(), QList<int>{1});
    EXPECT_EQ(crypto->marginRate(), 1);
    InstrumentDetailController *forex = open(MarketType::forex, row(QStringLiteral("EURUSD")));
    EXPECT_EQ(forex->marginRatesForMarket(), (QList<int>{2, 4}));
    EXPECT_EQ(forex->marginRate(), 2);
}

TEST_F(InstrumentControllerTest, NewsPagesOfTwentyThenThreeThenEmptyEndPagingUntilAReload)
{
    InstrumentDetailController *c = open(MarketType::stock, row(QStringLiteral("AAPL")));
    ASSERT_EQ(c->news().size(), 20);
    EXPECT_EQ(c->newsPage(), 2);
    const auto loadPage = [&] {
        c->loadTickerNewsPage();
        test::waitUntil([&] { return !c->newsLoading(); });
    };
    loadPage();
    EXPECT_EQ(c->news().size(), 23); // a short page does not end paging
    EXPECT_FALSE(c->newsNoMore());
    loadPage();
    EXPECT_TRUE(c->newsNoMore());
    EXPECT_EQ(sandbox().countTo(kNews), 3);
    loadPage();
    EXPECT_EQ(sandbox().countTo(kNews), 3);
    QList<int> pages;
    for (const RecordedRequest &r : sandbox().requestsTo(kNews))
        pages << r.json().value("page").toInt();
    EXPECT_EQ(pages, (QList<int>{1, 2, 3}));
    EXPECT_EQ(sandbox().lastRequestTo(kNews)->json().value("query").toObject(),
              (QJsonObject{{"ticker", "AAPL"}, {"market", 3}}));

    // Rows carry their own time; a row without one shows a dash.
    const QVariantMap first = c->news().first().toMap();
    EXPECT_TRUE(first.value("time").toDateTime().isValid());
    EXPECT_EQ(first.value("timeText").toString(), formatRelativeTime(first.value("time").toDateTime()));

    // A reload starts at page 1 and asks for the top traders again; a
    // failed page ends paging.
    sandbox().queueReply(kNews, Reply::ok(QJsonObject{{"total", 1}, {"items", QJsonArray{QJsonObject{{"id", 7}, {"title", "t"}}}}}));
    c->reloadTickerNews();
    test::waitUntil([&] { return !c->newsLoading() && !c->topTradersLoading(); });
    ASSERT_EQ(c->news().size(), 1);
    EXPECT_EQ(c->news().first().toMap().value("id").toString(), QStringLiteral("7"));
    EXPECT_EQ(c->news().first().toMap().value("timeText").toString(), QStringLiteral("--"));
    EXPECT_EQ(sandbox().countTo(kTraders), 2);
    sandbox().queueReply(kNews, Reply::json(QJsonObject{{"code", 0}}, 502));
    loadPage();
    EXPECT_TRUE(c->newsNoMore());
    EXPECT_EQ(c->news().size(), 1);
}

TEST_F(InstrumentControllerTest, EveryKindWithANewsTabHasItsFirstPageAtOnceAndAPullShowsUntilItsPageIsBack)
{
    // The page of a stock, an etf or a fund has a news tab: its first page
    // comes with the start, or the tab would spin until the user dragged it.
    struct Case {
        MarketType kind;
        const char *ticker;
        int newsRequests;
    };
    for (const Case &k : {Case{MarketType::stock, "AAPL", 1}, Case{MarketType::etf, "SPY", 1}, Case{MarketType::fund, "VFIAX", 1},
                          Case{MarketType::crypto, "BTCUSDT", 0}}) {
        SCOPED_TRACE(marketTypeKey(k.kind).toStdString());
        sandbox().clearRequests();
        InstrumentDetailController *c = open(k.kind, row(QString::fromLatin1(k.ticker)));
        EXPECT_EQ(sandbox().countTo(kNews), k.newsRequests);
        EXPECT_EQ(c->news().size(), k.newsRequests ? 20 : 0);
        EXPECT_FALSE(c->newsRefreshing());
        close(c);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A pull shows its indicator until the first page is back, or failed;
    // a second pull meanwhile keeps it on for its own page.
    InstrumentDetailController *c = open(MarketType::etf, row(QStringLiteral("SPY")));
    c->refreshTickerNews();
    EXPECT_TRUE(c->newsRefreshing());
    EXPECT_TRUE(c->news().isEmpty());
    c->refreshTickerNews();
    EXPECT_TRUE(c->newsRefreshing());
    ASSERT_TRUE(test::waitUntil([&] { return !c->newsRefreshing(); }));
    EXPECT_EQ(c->news().size(), 20);
    EXPECT_EQ(c->newsPage(), 2);
    sandbox().queueReply(kNews, Reply::html(502));
    c->refreshTickerNews();
    EXPECT_TRUE(c->newsRefreshing());
    ASSERT_TRUE(test::waitUntil([&] { return !c->newsRefreshing(); }));
    EXPECT_TRUE(c->newsNoMore());
    // The next page's load is no refresh.
    c->refreshTickerNews();
    ASSERT_TRUE(test::waitUntil([&] { return !c->newsRefreshing(); }));
    c->loadTickerNewsPage();
    EXPECT_TRUE(c->newsLoading());
    EXPECT_FALSE(c->newsRefreshing());
}

TEST_F(InstrumentControllerTest, TopTradersReplaceTheListOnCodeZeroAndKeepItOtherwise)
{
    InstrumentDetailController *c = open(MarketType::crypto, row(QStringLiteral("BTCUSDT")));
    ASSERT_EQ(c->topTraders().size(), 5);
    EXPECT_EQ(sandbox().lastRequestTo(kTraders)->json(), (QJsonObject{{"ticker", "BTCUSDT"}, {"market", 2}}));
    const auto reload = [&] {
        c->loadTopTraders();
        test::waitUntil([&] { return !c->topTradersLoading(); });
    };

    sandbox().queueReply(kTraders, Reply::ok(QJsonArray{traderRow("p1", 1), QJsonObject{{"userId", "p2"}}}));
    reload();
    ASSERT_EQ(c->topTraders().size(), 2);
    const QVariantMap card = c->topTraders().at(0).toMap();
    EXPECT_EQ(card.value("totalPnlText").toString(), QStringLiteral("15.2K+"));
    EXPECT_EQ(card.value("weeklyPnlText").toString(), QStringLiteral("420"));
    EXPECT_EQ(card.value("userAssetsText").toString(), QStringLiteral("2.5M+"));
    const QVariantMap bare = c->topTraders().at(1).toMap();
    EXPECT_EQ(bare.value("accuracy").toString(), QStringLiteral("-"));
    EXPECT_EQ(bare.value("rank").toInt(), 1);
    EXPECT_EQ(bare.value("tagCode").toInt(), 0);
    EXPECT_EQ(bare.value("weeklyPnlText").toString(), QStringLiteral("0"));
    EXPECT_FALSE(bare.value("isPnlPositive").toBool());

    // Code 200 is refused by the shared response layer (with its toast),
    // like any other non-zero code: the list stays. So do a failure and an
    // unreadable row.
    const Reply kept[] = {Reply::envelope(200, QJsonArray{traderRow("p9", 1)}, QStringLiteral("OK")),
                          Reply::businessError(7, QStringLiteral("busy")), Reply::json(QJsonObject{}, 500),
                          Reply::ok(QJsonArray{QJsonObject{{"totalPnl", "much"}}})};
    for (const Reply &r : kept) {
        sandbox().queueReply(kTraders, r);
        reload();
        EXPECT_EQ(c->topTraders().size(), 2);
    }
    // An answer without data empties the list.
    sandbox().queueReply(kTraders, Reply::ok());
    reload();
    EXPECT_TRUE(c->topTraders().isEmpty());
}

TEST_F(InstrumentControllerTest, TheFavouriteFollowsTheAnswerAndAFalseAnswerIsAFailure)
{
    // The fourth crypto ticker is no favourite yet.
    const QString ticker = demoTickers(2).at(3).ticker;
    InstrumentDetailController *c = open(MarketType::crypto, row(ticker));
    ASSERT_FALSE(c->isFavourite());
    QList<TickerFavouriteEvent> events;
    auto sub = appEventBus().subscribe<TickerFavouriteEvent>(c, [&](const TickerFavouriteEvent &e) { events << e; });

    // One request per press: a second press while the first runs is dropped.
    sandbox().queueReply(kFavourite, Reply::ok(true).after(150));
    c->toggleTickerFavourite();
    c->toggleTickerFavourite();
    EXPECT_TRUE(c->favouriteBusy());
    ASSERT_TRUE(test::waitUntil([&] { return !c->favouriteBusy(); }));
    appEventBus().flush();
    EXPECT_EQ(sandbox().countTo(kFavourite), 1);
    EXPECT_EQ(sandbox().lastRequestTo(kFavourite)->json(), (QJsonObject{{"ticker", ticker}, {"market", 2}}));
    EXPECT_TRUE(c->isFavourite());
    ASSERT_EQ(events.size(), 1);
    EXPECT_TRUE(events[0].isFavourite);
    EXPECT_EQ(events[0].marketType, MarketType::crypto);

    // A "no" keeps the state and says so; a failed call keeps it too (its
    // toast came from the response layer).
    toasts.clear();
    sandbox().queueReply(kUnfavourite, Reply::ok(false));
    c->toggleTickerFavourite();
    ASSERT_TRUE(test::waitUntil([&] { return !c->favouriteBusy(); }));
    EXPECT_TRUE(c->isFavourite());
    EXPECT_EQ(toasts.texts(), QStringList{translate(QStringLiteral("common_operationFailed"))});
    sandbox().queueReply(kUnfavourite, Reply::businessError(9, QStringLiteral("later")));
    c->toggleTickerFavourite();
    ASSERT_TRUE(test::waitUntil([&] { return !c->favouriteBusy(); }));
    EXPECT_TRUE(c->isFavourite());
    appEventBus().flush();
    EXPECT_EQ(events.size(), 1);
}

TEST_F(InstrumentControllerTest, PushesUpdateTheQuoteTheBookAndTheBestPricesOfThisTickerOnly)
{
    // Crypto has depth: the best prices follow the book.
    InstrumentDetailController *c = open(MarketType::crypto, row(QStringLiteral("BTCUSDT"), "67250.5", "67240"));
    QList<KlinePush> ticks;
    auto sub = appEventBus().subscribe<KlineTickEvent>(c, [&](const KlineTickEvent &e) { ticks << e.push; });

    c->onTickerPush(tickerPush(QStringLiteral("BTCUSDT"), 2, "67300", "67290", "68000", "66000"));
    appEventBus().flush();
    EXPECT_EQ(c->quote().ask, Decimal::parse("67300"));
    EXPECT_EQ(c->quote().volume, QStringLiteral("1200"));
    EXPECT_EQ(c->quoteVolumeText(), QStringLiteral("1.23M"));
    EXPECT_EQ(c->bestAsk(), Decimal::parse("67250.5")); // depth on: no book yet, unchanged
    ASSERT_EQ(ticks.size(), 1);
    EXPECT_EQ(ticks[0].market, QStringLiteral("crypto"));
    EXPECT_EQ(ticks[0].ticker, QStringLiteral("BTCUSDT"));
    EXPECT_EQ(ticks[0].open, Decimal::parse("67300"));
    EXPECT_EQ(ticks[0].close, Decimal::parse("67300"));
    EXPECT_EQ(ticks[0].volume, Decimal::parse("1200"));
    EXPECT_EQ(ticks[0].quoteVolume, Decimal(34));

    QSignalSpy depth(c, &InstrumentDetailController::depthChanged);
    c->onDepthPush(depthPush(QStringLiteral("BTCUSDT"), 2, {"67301", "67302"}, {"67299"}));
    EXPECT_EQ(depth.count(), 1);
    EXPECT_EQ(c->askLevels().size(), 2);
    EXPECT_EQ(c->bestAsk(), Decimal::parse("67301"));
    EXPECT_EQ(c->bestBid(), Decimal::parse("67299"));
    // An empty side replaces the side and keeps its best price.
    c->onDepthPush(depthPush(QStringLiteral("BTCUSDT"), 2, {"67305"}, {}));
    EXPECT_TRUE(c->bidLevels().isEmpty());
    EXPECT_EQ(c->bestAsk(), Decimal::parse("67305"));
    EXPECT_EQ(c->bestBid(), Decimal::parse("67299"));

    // Other tickers and other kinds change nothing.
    c->onTickerPush(tickerPush(QStringLiteral("ETHUSDT"), 2, "1", "1"));
    c->onTickerPush(tickerPush(QStringLiteral("BTCUSDT"), 0, "1", "1"));
    c->onDepthPush(depthPush(QStringLiteral("ETHUSDT"), 2, {"1"}, {"1"}));
    c->onDepthPush(depthPush(QStringLiteral("BTCUSDT"), 3, {"1"}, {"1"}));
    EXPECT_EQ(c->quote().ask, Decimal::parse("67300"));
    EXPECT_EQ(c->bestAsk(), Decimal::parse("67305"));
    EXPECT_EQ(depth.count(), 2);
    appEventBus().flush();
    EXPECT_EQ(ticks.size(), 1);

    // Without depth (spot) the best prices follow every ticker push.
    InstrumentDetailController *spot = open(MarketType::spot, row(QStringLiteral("BTCUSD"), "5", "4"));
    spot->onTickerPush(tickerPush(QStringLiteral("BTCUSD"), 1, "67000.5", "66999.5"));
    EXPECT_EQ(spot->bestAsk(), Decimal::parse("67000.5"));
    EXPECT_EQ(spot->bestBid(), Decimal::parse("66999.5"));
}

TEST_F(InstrumentControllerTest, AForexCrossFollowsItsUsdPairAndDirectPairsSubscribeOnlyThemselves)
{
    struct Case {
        const char *ticker;
        const char *cross;
    };
    const Case cases[] = {{"EUR/GBP", "EUR/USD"}, {"EURGBP", "EURUSD"}, {"USD/JPY", ""}, {"GBP/USD", ""}, {"GBPUSD", ""}};
    for (const Case &k : cases) {
        SCOPED_TRACE(k.ticker);
        InstrumentDetailController c(MarketType::forex, row(QString::fromLatin1(k.ticker)));
        EXPECT_EQ(c.usdCrossTicker(), QString::fromLatin1(k.cross));
    }
    InstrumentDetailController *c = open(MarketType::forex, row(QStringLiteral("EURGBP"), "0.8512", "0.8510"));
    EXPECT_EQ(c->subscribedTickers(), (QStringList{"EURGBP", "EURUSD"}));
    const Decimal ask = c->quote().ask;
    c->onTickerPush(tickerPush(QStringLiteral("EURUSD"), 0, "1.0871", "1.0869"));
    EXPECT_EQ(c->usdCrossAsk(), Decimal::parse("1.0871"));
    EXPECT_EQ(c->usdCrossBid(), Decimal::parse("1.0869"));
    EXPECT_EQ(c->quote().ask, ask);
}

TEST_F(InstrumentControllerTest, ADetailOfAnotherKindMovesTheSubscriptionsAndPushesToThatKind)
{
    // A search row guessed "stock" for a crypto ticker.
    InstrumentDetailController *c = open(MarketType::stock, row(QStringLiteral("BTCUSDT"), "1", "1"));
    EXPECT_EQ(c->pushKind(), MarketType::crypto);
    EXPECT_TRUE(QuoteTopicRegistry::instance().unionForMarket(MarketType::crypto).contains(QStringLiteral("BTCUSDT")));
    EXPECT_TRUE(QuoteTopicRegistry::instance().unionForMarket(MarketType::cryptoDepth).contains(QStringLiteral("BTCUSDT")));
    EXPECT_FALSE(QuoteTopicRegistry::instance().hasKind(MarketType::stock));
    c->onTickerPush(tickerPush(QStringLiteral("BTCUSDT"), 3, "5", "5"));
    EXPECT_EQ(c->quote().ask, Decimal(1));
    c->onTickerPush(tickerPush(QStringLiteral("BTCUSDT"), 2, "67000", "66990"));
    EXPECT_EQ(c->quote().ask, Decimal::parse("67000"));

    // A favourite changed on this page reaches the crypto lists, which hold
    // its row, and goes to the server with the crypto code.
    QList<TickerFavouriteEvent> events;
    auto sub = appEventBus().subscribe<TickerFavouriteEvent>(c, [&](const TickerFavouriteEvent &e) { events << e; });
    const bool was = c->isFavourite();
    c->toggleTickerFavourite();
    ASSERT_TRUE(test::waitUntil([&] { return !c->favouriteBusy(); }));
    appEventBus().flush();
    ASSERT_EQ(events.size(), 1);
    EXPECT_EQ(events[0].isFavourite, !was);
    EXPECT_EQ(events[0].marketType, MarketType::crypto);
    EXPECT_EQ(sandbox().lastRequestTo(was ? kUnfavourite : kFavourite)->json(), (QJsonObject{{"ticker", "BTCUSDT"}, {"market", 2}}));
}

class InstrumentSocketTest : public test::InstrumentTest {
protected:
    void SetUp() override
    {
        test::InstrumentTest::SetUp();
        appLifecycle().setPaused(false);
        socket = startSocket();
    }
    void TearDown() override
    {
        appLifecycle().setPaused(false);
        test::InstrumentTest::TearDown();
    }
    QStringList active(int msgType) const { return m_sb->sockets().activeTickers(msgType); }

    WebSocketService *socket = nullptr;
    sandbox::Sandbox *m_sb = &sandbox();
};

TEST_F(InstrumentSocketTest, QuotesAndDepthAreSubscribedLiveAndReleasedWhenThePageCloses)
{
    InstrumentDetailController *c = open(MarketType::forex, row(QStringLiteral("EURGBP")));
    c->reportVisible(true);
    ASSERT_TRUE(test::waitUntil([&] { return active(1).contains(QStringLiteral("EURUSD")) && !active(3).isEmpty(); }));
    EXPECT_TRUE(active(1).contains(QStringLiteral("EURGBP")));
    EXPECT_TRUE(active(3).contains(QStringLiteral("EURGBP")));

    // Live pushes from the sandbox reach the quote and the book.
    sandbox().sockets().setLiveQuotes(true, 50);
    ASSERT_TRUE(test::waitUntil([&] { return c->askLevels().size() == 10 && c->bidLevels().size() == 10; }));
    EXPECT_EQ(c->bestAsk(), c->askLevels().first().price);
    EXPECT_TRUE(test::waitUntil([&] { return !c->usdCrossAsk().isZero(); }));

    // Hidden: withdrawn; the open order sheet keeps them.
    c->setSheetOpen(true);
    c->reportVisible(false);
    test::spin(100);
    EXPECT_TRUE(active(1).contains(QStringLiteral("EURGBP")));
    c->setSheetOpen(false);
    c->reportVisible(true);
    sandbox().sockets().setLiveQuotes(false);

    close(c);
    ASSERT_TRUE(test::waitUntil([&] { return active(1).isEmpty() && active(3).isEmpty(); }));
}

TEST_F(InstrumentControllerTest, ATickerPushMovesTheNewestCandleOfTheInstrumentsChart)
{
    InstrumentDetailController *c = open(MarketType::crypto, row(QStringLiteral("BTCUSDT")));
    auto *chart = locator().put(new KlineChartController(MarketType::crypto, QStringLiteral("BTCUSDT")),
                                Registration{KlineChartController::tagFor(MarketType::crypto, QStringLiteral("BTCUSDT"))});
    ASSERT_TRUE(test::waitUntil([&] { return !chart->isBusy() && chart->candleCount() > 0; }));
    const int candles = chart->candleCount();

    TickerPush p = tickerPush(QStringLiteral("BTCUSDT"), 2, "67321.5", "67300.5");
    p.time = QDateTime::currentDateTimeUtc();
    c->onTickerPush(p);
    appEventBus().flush();
    EXPECT_DOUBLE_EQ(chart->candles().back().close, 67321.5);
    EXPECT_GE(chart->candleCount(), candles);
    // A push of another instrument moves nothing.
    c->onTickerPush(tickerPush(QStringLiteral("ETHUSDT"), 2, "1", "1"));
    appEventBus().flush();
    EXPECT_DOUBLE_EQ(chart->candles().back().close, 67321.5);
}

TEST_F(InstrumentSocketTest, ADepthPushWithUnreadableLevelsIsDroppedAndTheBookStays)
{
    InstrumentDetailController *c = open(MarketType::crypto, row(QStringLiteral("BTCUSDT")));
    c->reportVisible(true);
    const auto depthFrame = [](const QJsonValue &askPrice) {
        return QJsonObject{{"marketType", 2}, {"ticker", "BTCUSDT"},
                           {"ask", QJsonArray{QJsonObject{{"price", askPrice}, {"volume", "3"}}}},
                           {"bid", QJsonArray{QJsonObject{{"price", "67000"}, {"volume", "4"}}}}};
    };
    sandbox().sockets().push(3, 2, depthFrame("67300"));
    ASSERT_TRUE(test::waitUntil([&] { return c->askLevels().size() == 1; }));
    EXPECT_EQ(c->bestAsk(), Decimal::parse("67300"));
    // A price that is no number, a level list that is no list: the push goes, the book stays.
    sandbox().sockets().push(3, 2, depthFrame("abc"));
    QJsonObject noList = depthFrame("67400");
    noList.insert("bid", "none");
    sandbox().sockets().push(3, 2, noList);
    sandbox().sockets().push(3, 2, depthFrame("67350"));
    ASSERT_TRUE(test::waitUntil([&] { return c->bestAsk() == Decimal::parse("67350"); }));
    EXPECT_EQ(c->bidLevels().size(), 1);
}

} // namespace
