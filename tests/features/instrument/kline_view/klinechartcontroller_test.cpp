// The chart controller against the sandbox: first page and paging, interval
// switches with late pages, failures, the tick path and the newest-bar
// refresh; the panel's source and market helpers.
#include "klinechartcontroller.h"
#include "klinechartsource.h"
#include "klinedata.h"
#include "klinemarkets.h"
#include "klineviewtestutil.h"
#include "publicconfig.h"
#include "sandboxfixture.h"
#include "timing.h"

#include <QJsonDocument>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>

#include <memory>

#include "qtprinters.h"

using namespace quorvi;
using namespace quorvi::test;
using K = KlineTypeEnum;

namespace {

const QString kKlinePath = sandbox::appPath(QStringLiteral("/app-api/v1/market/kline-list"));

// Builds a tick whose only price is open, and that is where the controller takes the price from: a
// push with open 12 ends up as close 12 in the update cases below. The quote volume of 12.5 is
// fixed and comes back as the amount of an appended candle.
KlinePush push(const QString &market, const QString &ticker, qint64 timeMs, double open)
{
    KlinePush p;
    p.market = market;
    p.ticker = ticker;
    p.time = QDateTime::fromMSecsSinceEpoch(timeMs);
    p.open = *Decimal::fromDouble(open);
    p.quoteVolume = Decimal::parse("12.5");
    return p;
}

// Connects a real controller to the sandbox's k-line endpoint. bars() adjusts the generated
// history, serve() replaces it with a fixed list, and lastBody() shows what the controller asked
// for last. Replies meant for the first page have to be set up before open(), which sets off that
// request.
class KlineControllerTest : public SandboxTest {
protected:
    sandbox::KlineSandbox &bars() { return sandbox().state<sandbox::KlineSandbox>(); }

    // A controller registered as the panel registers it; its first page loaded.
    KlineChartController *open(MarketType kind, const QString &ticker, bool waitForPage = true)
    {
        // The controller belongs to the locator. The returned pointer is borrowed and must not be
        // used after clearAll() or remove() has dropped the registration.
        auto *c = locator().put(new KlineChartController(kind, ticker),
                                Registration{KlineChartController::tagFor(kind, ticker)});
        // Tests pass false when they need to act while the first page is still loading. The check
        // is an EXPECT because GoogleTest's fatal assertions cannot be used in a function that
        // returns a value.
        if (waitForPage) {
            EXPECT_TRUE(waitUntil([&] { return !c->isBusy(); }));
        }
        return c;
    }

    // Answers every k-line request with these bars (oldest first).
    void serve(const QJsonArray &list, int delayMs = 0)
    {
        // The list is captured by value since the handler outlives this call. The request is
        // ignored, so a switch to another interval or an older page gets the same bars again.
        sandbox().setHandler(kKlinePath, [list, delayMs](sandbox::Sandbox &, const sandbox::RecordedRequest &) {
            return sandbox::Reply::ok(list).after(delayMs);
        });
    }

    // Needs at least one recorded request, as the result of the lookup is dereferenced unchecked.
    QJsonObject lastBody() { return sandbox().lastRequestTo(kKlinePath)->json(); }
};

} // namespace

TEST_F(KlineControllerTest, FirstPageThenOlderPagesUntilTheHistoryEnds)
{
    // Set before the controller opens, so that the history runs out within a few pages of 200.
    bars().historyBars = 450;
    // The first page starts at the current time, which the test cannot know exactly, so it is
    // bracketed between two clock readings.
    const qint64 before = timing::nowMs();
    auto *c = open(MarketType::crypto, QStringLiteral("BTCUSDT"));
    ASSERT_EQ(sandbox().countTo(kKlinePath), 1);
    const QJsonObject first = lastBody();
    EXPECT_EQ(first.value("market").toInt(), 2);
    EXPECT_EQ(first.value("ticker").toString(), "BTCUSDT");
    EXPECT_EQ(first.value("interval").toString(), "1h");
    EXPECT_EQ(first.value("limit").toInt(), 200);
    const qint64 start = first.value("startTime").toString().toLongLong();
    EXPECT_GE(start, before);
    EXPECT_LE(start, timing::nowMs());
    // Every bar is a candle, also the ones repeating their predecessor's
    // open and close.
    ASSERT_EQ(c->candleCount(), 200);
    // Counts neighbours with equal open and close. Without enough of them in the data, the count
    // of 200 above would not show that repeated bars are kept.
    int repeats = 0;
    for (size_t i = 1; i < c->candles().size(); ++i)
        repeats += c->candles()[i].open == c->candles()[i - 1].open && c->candles()[i].close == c->candles()[i - 1].close;
    EXPECT_GT(repeats, 5);
    EXPECT_TRUE(c->followsTicks());

    // Each older page starts at the oldest candle; the server's inclusive
    // bound sends that candle again and it is kept once.
    const std::vector<int> counts{399, 450, 450};
    for (int expected : counts) {
        const qint64 oldest = *c->oldestLoadedTime();
        runTask(c->loadKlinePage(true));
        EXPECT_EQ(lastBody().value("startTime").toString().toLongLong(), oldest);
        EXPECT_EQ(c->candleCount(), expected);
    }
    EXPECT_TRUE(c->noMoreHistory());
    // Once the end is known, a further call must return without sending a request.
    const int sent = sandbox().countTo(kKlinePath);
    runTask(c->loadKlinePage(true));
    EXPECT_EQ(sandbox().countTo(kKlinePath), sent);

    // An exact one-hour step between neighbours rules out both a duplicate and a gap where two
    // pages meet.
    for (size_t i = 1; i < c->candles().size(); ++i)
        ASSERT_EQ(c->candles()[i].time - c->candles()[i - 1].time, 3'600'000) << i;
    // No seam at the page borders: the values are those of the whole list.
    EXPECT_TRUE(indicatorsAreWholeList(c->candles()));
}

TEST_F(KlineControllerTest, ASwitchIsNotBlockedByTheLatePageOfThePreviousInterval)
{
    // The hourly pages come late; the daily ones at once.
    sandbox().setHandler(kKlinePath, [](sandbox::Sandbox &sb, const sandbox::RecordedRequest &req) {
        const QJsonObject b = req.json();
        const QString interval = b.value("interval").toString();
        const auto list = sb.state<sandbox::KlineSandbox>().bars(b.value("ticker").toString(), interval,
                                                                 b.value("startTime").toString().toLongLong(),
                                                                 b.value("limit").toInt());
        return sandbox::Reply::ok(*list).after(interval == "1h" ? 400 : 0);
    });
    auto *c = open(MarketType::stock, QStringLiteral("AAPL"), false);
    // The hourly request must have reached the sandbox before the switch; otherwise there would be
    // no late page to drop.
    ASSERT_TRUE(waitUntil([&] { return sandbox().countTo(kKlinePath) == 1; }));
    EXPECT_TRUE(c->isBusy());
    EXPECT_TRUE(c->pageLoading());

    runTask(c->switchKlineInterval(K::oneDay));
    EXPECT_EQ(lastBody().value("interval").toString(), "1d");
    EXPECT_FALSE(c->isBusy());
    ASSERT_EQ(c->candleCount(), 200);
    const qint64 newest = c->candles().back().time;

    // The hourly page arrives after the switch and is dropped.
    ASSERT_TRUE(waitUntil([&] { return sandbox().countTo(kKlinePath) == 2; }));
    // Longer than the 400 ms delay, so the hourly reply has arrived by the time the candles are
    // checked again. Had it been merged, the count, the newest time or the daily spacing would
    // differ.
    QTest::qWait(600);
    EXPECT_EQ(c->candleCount(), 200);
    EXPECT_EQ(c->candles().back().time, newest);
    EXPECT_EQ(c->candles()[1].time - c->candles()[0].time, 86'400'000);
    EXPECT_FALSE(c->isBusy());
    EXPECT_EQ(c->selectedInterval(), K::oneDay);

    // The daily chart pages on.
    runTask(c->loadKlinePage(true));
    EXPECT_EQ(c->candleCount(), 399);
}

TEST_F(KlineControllerTest, AFailedFirstPageShowsNoCandlesAndTheNextIntervalFollowsTicks)
{
    // A toast value of true demands exactly one toast for the failed page; false makes no
    // statement about toasts.
    struct Case {
        const char *name;
        sandbox::Reply reply;
        bool toast;
    } cases[] = {
        {"business error", sandbox::Reply::businessError(500, QStringLiteral("Market data unavailable")), true},
        {"server error", sandbox::Reply::html(502), true},
        {"bad JSON", sandbox::Reply::malformedJson(), false},
        {"no data", sandbox::Reply::ok(QJsonValue::Null), false},
        {"a list of no bars", sandbox::Reply::ok(QJsonArray{QStringLiteral("x")}), false},
    };
    for (Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing the locator removes the previous case's controller, which would otherwise be
        // registered under the same tag. It removes the ApiProvider too, so a new one is put in
        // place before the next chart opens.
        locator().clearAll();
        locator().put(new ApiProvider);
        toasts.clear();
        sandbox().clearScripts();
        // A queued reply serves one request only. The first page takes it, and the interval switch
        // further down gets the sandbox's generated bars again, hence its 200 candles.
        sandbox().queueReply(kKlinePath, c.reply);
        auto *chart = open(MarketType::forex, QStringLiteral("EURUSD"));
        EXPECT_EQ(chart->candleCount(), 0);
        EXPECT_FALSE(chart->pageLoading());
        // Without a loaded page there is no candle to update, so ticks stay off until a later page
        // succeeds.
        EXPECT_FALSE(chart->followsTicks());
        if (c.toast) {
            EXPECT_EQ(toasts.count(), 1);
        }

        runTask(chart->switchKlineInterval(K::oneDay));
        EXPECT_EQ(chart->candleCount(), 200);
        EXPECT_TRUE(chart->followsTicks());
    }
}

TEST_F(KlineControllerTest, TicksUpdateOrAppendByTheIntervalsPeriod)
{
    // Each case places one tick after the newest candle and says whether it opens a new one. Weeks
    // are counted from the candle's own day: from 10 March, the 16th at 23:59 still updates and
    // the 17th at 00:00 appends. Months follow the calendar: 31 January 23:59 to 1 February 00:00
    // is one minute and appends, while 1 to 31 January does not. Real time appends even after one
    // second.
    struct Case {
        const char *name;
        K interval;
        qint64 candle;
        qint64 tick;
        bool appends;
    } cases[] = {
        {"1m within the minute", K::oneMinute, localMs(2026, 3, 10, 10, 5), localMs(2026, 3, 10, 10, 5, 59), false},
        {"1m next minute", K::oneMinute, localMs(2026, 3, 10, 10, 5), localMs(2026, 3, 10, 10, 6), true},
        {"15m last second", K::fifteenMinute, localMs(2026, 3, 10, 10, 0), localMs(2026, 3, 10, 10, 14, 59), false},
        {"15m next quarter", K::fifteenMinute, localMs(2026, 3, 10, 10, 0), localMs(2026, 3, 10, 10, 15), true},
        {"4h last second", K::fortHour, localMs(2026, 3, 10, 8, 0), localMs(2026, 3, 10, 11, 59, 59), false},
        {"4h at noon", K::fortHour, localMs(2026, 3, 10, 8, 0), localMs(2026, 3, 10, 12, 0), true},
        {"1w six days on", K::oneWeek, localMs(2026, 3, 10, 0, 0), localMs(2026, 3, 16, 23, 59), false},
        {"1w seven days on", K::oneWeek, localMs(2026, 3, 10, 0, 0), localMs(2026, 3, 17, 0, 0), true},
        {"1M same month", K::oneMonth, localMs(2026, 1, 1, 0, 0), localMs(2026, 1, 31, 23, 59), false},
        {"1M next month a minute on", K::oneMonth, localMs(2026, 1, 31, 23, 59), localMs(2026, 2, 1, 0, 0), true},
        {"1Y same year", K::oneYear, localMs(2026, 1, 1, 0, 0), localMs(2026, 12, 31, 23, 0), false},
        {"RT every tick", K::realTime, localMs(2026, 3, 10, 10, 5), localMs(2026, 3, 10, 10, 5, 1), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        locator().clearAll();
        locator().put(new ApiProvider);
        // The same two bars answer both the first page and the page after the switch, so there is
        // no need to wait for the first one.
        serve(QJsonArray{barAt(c.candle - 3'600'000, 9, 10), barAt(c.candle, 10, 11)});
        auto *chart = open(MarketType::crypto, QStringLiteral("T"), false);
        runTask(chart->switchKlineInterval(c.interval));
        ASSERT_EQ(chart->candleCount(), 2);
        int updates = 0;
        auto sub = appEventBus().subscribe<KlineUpdatedEvent>(chart, [&](const KlineUpdatedEvent &) { ++updates; });

        // Called directly, the tick changes the candles before the call returns, so they can be
        // checked at once. The update event is waited for separately below.
        chart->applyKlineTick({push(QStringLiteral("crypto"), QStringLiteral("T"), c.tick, 12)});
        const auto &last = chart->candles().back();
        if (c.appends) {
            ASSERT_EQ(chart->candleCount(), 3);
            // An appended candle carries the tick's own time, not the start of its period. Its
            // volume stays 0 until a refresh brings one, while the amount comes from the push.
            EXPECT_EQ(last.time, c.tick);
            EXPECT_EQ(std::make_tuple(last.open, last.high, last.low, last.close), std::make_tuple(12.0, 12.0, 12.0, 12.0));
            EXPECT_EQ(last.vol, 0);
            EXPECT_EQ(last.amount, 12.5);
        } else {
            ASSERT_EQ(chart->candleCount(), 2);
            EXPECT_EQ(last.time, c.candle);
            // The order here is open, close, high, low. The tick of 12 replaces the close of 11,
            // while open 10 and low 9 stay as the bar had them.
            EXPECT_EQ(std::make_tuple(last.open, last.close, last.high, last.low), std::make_tuple(10.0, 12.0, 12.0, 9.0));
        }
        EXPECT_TRUE(indicatorsAreWholeList(chart->candles()));
        EXPECT_TRUE(waitUntil([&] { return updates == 1; }));
        // The callback refers to the loop's local counter, so the subscription must end before
        // this iteration does.
        sub.cancel();
    }
}

TEST_F(KlineControllerTest, TicksOfOtherInstrumentsAndUnchangedPricesAreIgnored)
{
    // The newest bar opens and closes at 10, so a tick at 10 changes neither price.
    serve(QJsonArray{barAt(localMs(2026, 3, 10, 9, 0), 9, 10), barAt(localMs(2026, 3, 10, 10, 0), 10, 10)});
    auto *chart = open(MarketType::stock, QStringLiteral("T"));
    ASSERT_EQ(chart->candleCount(), 2);
    int updates = 0;
    appEventBus().subscribe<KlineUpdatedEvent>(chart, [&](const KlineUpdatedEvent &) { ++updates; });
    // Three hours after the newest candle: a tick accepted by mistake would append a candle and
    // show up in the count.
    const qint64 later = localMs(2026, 3, 10, 13, 0);
    const KlinePush ignored[] = {
        push(QStringLiteral("stock"), QStringLiteral("U"), later, 15),
        push(QStringLiteral("etf"), QStringLiteral("T"), later, 15),
        push(QStringLiteral("stock_depth"), QStringLiteral("T"), later, 15),
        // Open and close of the newest candle: nothing, even in a new period.
        push(QStringLiteral("stock"), QStringLiteral("T"), later, 10),
    };
    for (const KlinePush &p : ignored)
        fireEvent(KlineTickEvent{p});
    QTest::qWait(50);
    EXPECT_EQ(chart->candleCount(), 2);
    EXPECT_EQ(chart->candles().back().close, 10);
    EXPECT_EQ(updates, 0);

    // Through the bus, as the instrument page publishes them.
    fireEvent(KlineTickEvent{push(QStringLiteral("stock"), QStringLiteral("T"), later, 15)});
    // The same kind of push with the right market, ticker and a new price does get through, which
    // proves that the ticks above were filtered and not merely undelivered.
    EXPECT_TRUE(waitUntil([&] { return chart->candleCount() == 3 && updates == 1; }));

    // After the close hook no tick reaches the chart.
    locator().remove<KlineChartController>(KlineChartController::tagFor(MarketType::stock, QStringLiteral("T")));
    EXPECT_EQ(appEventBus().subscriberCount<KlineTickEvent>(), 0);
}

TEST_F(KlineControllerTest, ManyTicksKeepTheIndicatorsOfTheWholeList)
{
    auto *chart = open(MarketType::crypto, QStringLiteral("ETHUSDT"));
    ASSERT_EQ(chart->candleCount(), 200);
    // From here on refreshes get an empty list, so the candles change through ticks alone.
    sandbox().setReply(kKlinePath, sandbox::Reply::ok(QJsonArray{}));
    qint64 t = chart->candles().back().time;
    for (int i = 0; i < 300; ++i) {
        // 60 of the 300 ticks jump a full hour and append, so the 200 loaded candles grow to at
        // least 260. The minute steps between them exercise the update path.
        t += i % 5 == 4 ? 3'600'000 : 60'000; // a new hour every fifth tick
        chart->applyKlineTick({push(QStringLiteral("crypto"), QStringLiteral("ETHUSDT"), t, 2300 + std::sin(i) * 40)});
    }
    EXPECT_GT(chart->candleCount(), 250);
    EXPECT_TRUE(indicatorsAreWholeList(chart->candles()));
    // Every appended candle asked for its predecessor's volume; all answered
    // before the next test's sandbox starts.
    EXPECT_TRUE(waitUntil([&] { return sandbox().countTo(kKlinePath) >= 1 + chart->candleCount() - 200; }, 30000));
}

TEST_F(KlineControllerTest, TheNewestBarRefreshFindsItsCandleByTime)
{
    const qint64 h = 3'600'000;
    const qint64 t0 = localMs(2026, 3, 10, 10, 0);
    // Page: the two newest hours; older page: two hours before; the newest
    // bar answer comes late with the volume 777.
    sandbox().queueReply(kKlinePath, sandbox::Reply::ok(QJsonArray{barAt(t0 - h, 9, 10), barAt(t0, 10, 11, 50)}));
    auto *chart = open(MarketType::crypto, QStringLiteral("T"));
    ASSERT_EQ(chart->candleCount(), 2);
    sandbox().queueReply(kKlinePath, sandbox::Reply::ok(QJsonArray{barAt(t0, 10, 11, 777)}).after(300));
    sandbox().queueReply(kKlinePath,
                         sandbox::Reply::ok(QJsonArray{barAt(t0 - 3 * h, 7, 8), barAt(t0 - 2 * h, 8, 9), barAt(t0 - h, 9, 10)}));

    chart->applyKlineTick({push(QStringLiteral("crypto"), QStringLiteral("T"), t0 + h, 12)});
    // The refresh must take its queued reply first; if the older page were requested earlier, the
    // two answers would be swapped.
    ASSERT_TRUE(waitUntil([&] { return sandbox().countTo(kKlinePath) == 2; }));
    EXPECT_EQ(lastBody().value("limit").toInt(), 1);
    // An older page comes in front while the refresh is on its way.
    runTask(chart->loadKlinePage(true));
    // Two loaded, one appended by the tick and two new from the older page, whose third bar
    // repeats t0 - h. The candle at t0 thereby moves from index 1 to index 3.
    ASSERT_EQ(chart->candleCount(), 5);
    ASSERT_TRUE(waitUntil([&] { return chart->candles()[3].vol == 777; }));
    EXPECT_EQ(chart->candles()[3].time, t0);
    // Index 1 is where the refreshed candle stood when the request went out. A refresh that
    // remembered the index would have written 777 here.
    EXPECT_EQ(chart->candles()[1].vol, 100);
    EXPECT_EQ(chart->candles()[4].vol, 0);
    EXPECT_TRUE(indicatorsAreWholeList(chart->candles()));

    // A late refresh of the previous interval touches nothing.
    sandbox().queueReply(kKlinePath, sandbox::Reply::ok(QJsonArray{barAt(t0, 10, 11, 999)}).after(300));
    chart->applyKlineTick({push(QStringLiteral("crypto"), QStringLiteral("T"), t0 + 2 * h, 13)});
    // The fourth request is the second refresh, after the first page, the first refresh and the
    // older page. It has to be under way before the handler and the interval change.
    ASSERT_TRUE(waitUntil([&] { return sandbox().countTo(kKlinePath) == 4; }));
    // The daily bar has the same time as the late hourly one, so matching by time alone would let
    // the volume 999 in. Only the check for the interval keeps the 5.
    serve(QJsonArray{barAt(t0, 10, 11, 5)});
    runTask(chart->switchKlineInterval(K::oneDay));
    QTest::qWait(450);
    ASSERT_EQ(chart->candleCount(), 1);
    EXPECT_EQ(chart->candles()[0].vol, 5);
}

TEST_F(KlineControllerTest, RealTimeChartsNeverRefreshAndKeepTheNewestPoints)
{
    auto *chart = open(MarketType::crypto, QStringLiteral("BTCUSDT"));
    // Turned on first so that the switch to real time has something to turn off. Going back to
    // hourly candles at the end does not bring it back.
    chart->setMaOverlayOn(true);
    runTask(chart->switchKlineInterval(K::realTime));
    EXPECT_TRUE(chart->lineMode());
    EXPECT_FALSE(chart->maOverlayOn());
    EXPECT_EQ(chart->mainStateName(), "NONE");
    ASSERT_EQ(chart->candleCount(), 200);
    // Counts real-time requests alone, leaving out the hourly first page that went to the same
    // path.
    const auto realTimeRequests = [&] {
        int n = 0;
        for (const auto &r : sandbox().requestsTo(kKlinePath))
            n += r.json().value("interval").toString() == "rt";
        return n;
    };
    const int sent = realTimeRequests();
    qint64 t = chart->candles().back().time;
    // The 200 loaded points plus these exceed the cap, so trimming must take place. The price
    // changes with every tick, because one equal to the newest open and close would be ignored.
    for (int i = 0; i < KlineChartController::kRealTimeCap + 50; ++i)
        chart->applyKlineTick({push(QStringLiteral("crypto"), QStringLiteral("BTCUSDT"), t += 1000, 43000 + i % 7)});
    EXPECT_LE(chart->candleCount(), KlineChartController::kRealTimeCap);
    // Trimming may remove several points at once, but more than 80 percent of the cap must remain.
    EXPECT_GT(chart->candleCount(), KlineChartController::kRealTimeCap * 8 / 10);
    EXPECT_EQ(chart->candles().back().time, t);
    EXPECT_TRUE(indicatorsAreWholeList(chart->candles()));
    QTest::qWait(50);
    EXPECT_EQ(realTimeRequests(), sent);

    runTask(chart->switchKlineInterval(K::oneHour));
    EXPECT_FALSE(chart->lineMode());
    EXPECT_FALSE(chart->maOverlayOn());
}

TEST_F(KlineControllerTest, PanelsShareTheControllerOfTheirInstrument)
{
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import Quorvi.KlineChart\nKlineChartSource { marketType: \"forex\"; ticker: \"EURUSD\" }", QUrl());
    std::unique_ptr<QObject> first(component.create());
    ASSERT_TRUE(first) << component.errorString().toStdString();
    auto *a = qobject_cast<KlineChartSource *>(first.get());
    const QString tag = QStringLiteral("forex-EURUSD-kline");
    ASSERT_TRUE(a->controller());
    EXPECT_EQ(locator().find<KlineChartController>(tag), a->controller());

    std::unique_ptr<QObject> second(component.create());
    auto *b = qobject_cast<KlineChartSource *>(second.get());
    EXPECT_EQ(b->controller(), a->controller());
    // The tabs of a forex chart, the first one of the controller's interval.
    a->setIntervals(KlineChartSource::intervalsForMarket(QStringLiteral("forex")));
    QStringList labels;
    for (const QVariant &tab : a->tabs())
        labels << tab.toMap().value("label").toString();
    EXPECT_EQ(labels, QStringList({"RT", "30Min", "1H", "1D", "1W", "1M"}));
    EXPECT_EQ(a->selectedTab(), 2);

    // Either panel may go first (a layout switch builds the new one before
    // or after the old goes): the one left keeps the controller, and the
    // controller goes a turn after the last.
    for (const bool registeringFirst : {false, true}) {
        SCOPED_TRACE(registeringFirst ? "the panel that made it goes first" : "the other panel goes first");
        // The previous round destroyed both panels. The first is rebuilt before the second, so it
        // is again the one that registers the controller.
        if (!first)
            first.reset(component.create());
        if (!second)
            second.reset(component.create());
        auto *kept = qobject_cast<KlineChartSource *>((registeringFirst ? second : first).get());
        // A QPointer turns null when the controller is deleted, so the later checks never touch a
        // dangling pointer.
        QPointer<KlineChartController> chart = kept->controller();
        ASSERT_TRUE(chart);
        // Marks the controller: a newly made one would start at the hourly interval, so finding
        // the daily one later shows that it is still the same.
        chart->selectInterval(enumCode(K::oneDay));
        (registeringFirst ? first : second).reset();
        // Gives a deferred removal the chance to run now, while the remaining panel still needs
        // the controller.
        QCoreApplication::processEvents();
        EXPECT_EQ(kept->controller(), chart.data());
        EXPECT_EQ(locator().find<KlineChartController>(tag), chart.data());
        EXPECT_EQ(chart->selectedInterval(), K::oneDay);
        first.reset();
        second.reset();
        EXPECT_TRUE(chart) << "removed on the next turn";
        EXPECT_TRUE(test::waitUntil([&] { return !locator().isRegistered<KlineChartController>(tag); }));
    }
}

TEST(KlineMarkets, TabsAndIntervalsPerMarketKind)
{
    const auto labels = [](const QList<K> &intervals) {
        QStringList out;
        for (K i : intervals)
            out << enumLabel(i);
        return out;
    };
    // offerKindsList decides whether the market's own interval list is passed in or an empty one.
    // With an empty list the tabs fall back to a longer default set, in which the stock row has 1Y
    // and the crypto row has not.
    struct Case {
        MarketType kind;
        bool offerKindsList;
        QStringList tabs;
    } cases[] = {
        {MarketType::forex, true, {"RT", "30Min", "1H", "1D", "1W", "1M"}},
        {MarketType::spot, true, {"RT", "30Min", "1H", "1D", "1W", "1M"}},
        {MarketType::crypto, true, {"RT", "1Min", "15Min", "30Min", "1H", "2H", "4H", "1D", "1W", "1M"}},
        {MarketType::stock, true, {"RT", "1Min", "1H", "1D", "1W", "1M"}},
        {MarketType::indices, true, {"RT", "1Min", "1H", "1D", "1W", "1M"}},
        {MarketType::stock, false, {"RT", "1Min", "5Min", "15Min", "30Min", "1H", "2H", "4H", "1D", "1W", "1M", "1Y"}},
        {MarketType::crypto, false, {"RT", "1Min", "5Min", "15Min", "30Min", "1H", "2H", "4H", "1D", "1W", "1M"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(marketTypeKey(c.kind).toStdString());
        const QList<K> offered = c.offerKindsList ? klineIntervalsForMarket(c.kind) : QList<K>{};
        EXPECT_EQ(labels(klineTabIntervals(offered, c.kind)), c.tabs);
    }
}

TEST(KlineMarkets, ChartsOnlyWhereTheMakerStyleEnablesThem)
{
    EXPECT_FALSE(isKlineEnabledForMarket(std::optional<MakerInfo>(), MarketType::crypto)); // nothing loaded
    // Gives seven kinds an entry with klineStyle true, except fund, which gets false. cryptoDepth
    // has no entry at all, and that counts as disabled, as does maker info without any
    // marketStyle.
    QJsonObject style;
    for (const char *k : {"forex", "spot", "crypto", "stock", "etf", "fund", "indices"})
        style.insert(QLatin1String(k), QJsonObject{{"klineStyle", QLatin1String(k) != QLatin1String("fund")}});
    const std::optional<MakerInfo> info = MakerInfo::fromJson(QJsonObject{{"marketStyle", style}});
    EXPECT_TRUE(isKlineEnabledForMarket(info, MarketType::crypto));
    EXPECT_TRUE(isKlineEnabledForMarket(info, MarketType::etf));
    EXPECT_FALSE(isKlineEnabledForMarket(info, MarketType::fund));
    EXPECT_FALSE(isKlineEnabledForMarket(info, MarketType::cryptoDepth));
    EXPECT_FALSE(isKlineEnabledForMarket(MakerInfo::fromJson(QJsonObject{}), MarketType::crypto));
}
