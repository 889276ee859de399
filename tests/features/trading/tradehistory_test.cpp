// The trade history's state over the sandbox: closed orders as their rows
// show them, the query of the filters, pages of 100 in one currency, answers
// of superseded loads dropped, totals with and without the server's total,
// failures of the first and of later pages (retried once per gesture).
#include "publicconfigcontroller.h"
#include "sandboxfixture.h"
#include "servicelocator.h"
#include "sessionservices.h"
#include "tradeapi.h"
#include "profiledefaults.h"
#include "tradehistorycontroller.h"
#include "tradingdata.h"
#include "translationtable.h"
#include "userstatuscontroller.h"

#include <QJsonArray>
#include <QSignalSpy>

#include "qtprinters.h"

using namespace quorvi;
using namespace quorvi::test;

namespace {

// One closed order as the server sends it: 2 of 3 closed, one hour after opening, with amounts and
// times as text. Id, currency and profit are the parts the tests vary.
QJsonObject closed(const QString &id, int coinType = 100, const char *profit = "1.5")
{
    return QJsonObject{{"orderId", id},        {"ticker", "EURUSD"},     {"marketType", 0},
                       {"orderSide", 1},       {"qty", "3"},             {"closeQty", "2"},
                       {"price", "1.1"},       {"closePrice", "1.2"},    {"profit", profit},
                       {"coinType", coinType}, {"gmtOpen", "1700000000000"}, {"gmtClose", "1700003600000"}};
}

// Without a total the answer claims to hold everything; a larger total makes it look like one page
// of a longer list.
QJsonObject pageOf(const QJsonArray &items, int total = -1)
{
    return QJsonObject{{"total", total < 0 ? int(items.size()) : total}, {"items", items}};
}

// Ids run from the first number up to, but not including, from + count. Giving each page its own
// range shows afterwards which answers ended up in the list.
QJsonArray closedRange(int from, int count, int coinType = 100)
{
    QJsonArray out;
    for (int i = from; i < from + count; ++i)
        out.append(closed(QString::number(i), coinType));
    return out;
}

QStringList ids(const QList<ClosedPosition> &rows)
{
    QStringList out;
    for (const ClosedPosition &p : rows)
        out << p.id;
    return out;
}

// Drives the history controller against the sandbox. Tests queue replies per path, start a load
// through start, a scroll, a filter or a bucket, wait until loading ends, and then compare the
// rows, the next page number and the requests counted.
class TradeHistory : public SandboxTest {
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        setTranslationLocale(QLocale(QLocale::English, QLocale::UnitedStates));
        signInAs(QStringLiteral("demo@quorvi.test"), false);
        // Holds the app-wide currency choice that the history follows. It is registered before the
        // history controller is made.
        user = locator().put(new UserStatusController, sessionPermanent());
        history = std::make_unique<TradeHistoryController>();
    }
    void TearDown() override
    {
        // The history goes first, while the sandbox and the registered controllers it works with
        // still exist.
        history.reset();
        clearTranslationLocale();
        SandboxTest::TearDown();
    }
    QString historyPath() const { return sandbox::appPath(QLatin1String(tradepath::tradeHistory)); }
    QString statPath() const { return sandbox::appPath(QLatin1String(tradepath::tradeHistoryStat)); }
    // Dereferences the last request, so at least one page must have been asked for before.
    QJsonObject lastHistoryBody() { return sandbox().lastRequestTo(historyPath())->json(); }
    // Loads the first page. The totals are a request of their own, so a short extra wait lets
    // their answer arrive after loading has ended. A failed ASSERT in here leaves only this
    // helper; the calling test goes on.
    void startAndSettle()
    {
        history->start();
        ASSERT_TRUE(waitUntil([&] { return !history->loading(); }));
        spin(50);
    }

    UserStatusController *user = nullptr;
    // Owned by the fixture, unlike user, so that TearDown can choose when it is destroyed.
    std::unique_ptr<TradeHistoryController> history;
};

} // namespace

// Needs no sandbox, as it only converts a record to a position and a position to its row texts.
// The locale is therefore set and cleared by hand.
TEST(ClosedOrders, RecordsAndTheirRowTexts)
{
    setTranslationLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    OrderRecord full = OrderRecord::fromJson(QJsonObject{
        {"orderId", "77"},        {"ticker", "NVDAXX"},    {"tickerName", "Nvidia"},   {"tickerLogo", "https://x/n.png"},
        {"marketType", 3},        {"orderSide", 0},        {"coinType", 0},            {"marginRate", "10.9"},
        {"qty", "5.7"},           {"closeQty", "2"},       {"price", "100.50"},        {"closePrice", "98"},
        {"totalAmount", "502.5"}, {"profit", "-12.5"},     {"fee", "1.2"},             {"interestRate", "0"},
        {"marginAmount", "50.25"}, {"stopLose", "0"},      {"stopProfit", "120"},      {"closeFee", "0"},
        {"hasFollow", true},      {"followNickname", "Ann"}, {"gmtOpen", "1700000000000"}, {"gmtClose", "1700003600000"}});
    const ClosedPosition p = closedPositionFromOrder(full);
    EXPECT_EQ(p.market, "股票"); // the kind's label
    EXPECT_EQ(p.marginRatio, 10); // the fraction cut
    // The fraction is cut, not rounded: 5.7 becomes 5, as 10.9 becomes 10 for the margin.
    EXPECT_EQ(p.openQty, 5);
    EXPECT_EQ(p.closeQty, 2);
    // The row's quantity is the part that was closed, not the one that was opened.
    EXPECT_EQ(p.quantity, 2);
    EXPECT_FALSE(p.isBuy);
    EXPECT_TRUE(p.isUsd);
    EXPECT_TRUE(p.isCreate);
    EXPECT_EQ(p.closeTime.toMSecsSinceEpoch(), 1700003600000);

    const QVariantMap row = closedOrderRowMap(p, 4);
    // The key joins the order id, the close time in milliseconds and the place in the list. Id and
    // time alone would not separate two records of one order closed at the same moment.
    EXPECT_EQ(row.value("key").toString(), "77_1700003600000_4");
    EXPECT_EQ(row.value("profit").toString(), "-$12.50");
    EXPECT_TRUE(row.value("profitNegative").toBool());
    EXPECT_EQ(row.value("description").toString(), "Nvidia");
    // The badge takes no more than the first four letters of the ticker, so NVDAXX becomes NVDA
    // while ETH further down stays whole.
    EXPECT_EQ(row.value("letters").toString(), "NVDA");
    // The colour follows from the first letter, so a ticker keeps it from one load to the next:
    // 'N' is 78, and 78 % 5 = 3.
    EXPECT_EQ(row.value("letterColor").toInt(), int(u'N') % 5);
    EXPECT_EQ(row.value("marginRate").toString(), "10 x");
    EXPECT_EQ(row.value("openPrice").toString(), "100.5");
    EXPECT_EQ(row.value("closeFee").toString(), "0.00"); // present though zero
    EXPECT_EQ(row.value("fee").toString(), "1.20");
    // Zero is shown differently by field: interest and the stops turn into "--", while the closing
    // fee keeps its "0.00".
    EXPECT_EQ(row.value("interest").toString(), "--");
    EXPECT_EQ(row.value("stopLoss").toString(), "--");
    EXPECT_EQ(row.value("takeProfit").toString(), "120");
    // The cost is the margin of 50.25, not the order's total amount of 502.5.
    EXPECT_EQ(row.value("cost").toString(), "50.25");
    EXPECT_TRUE(row.value("hasFollow").toBool());
    EXPECT_EQ(row.value("followNickname").toString(), "Ann");
    EXPECT_EQ(row.value("followAvatar").toString(), defaultAvatarUrl()); // the pilot has no picture of its own
    // The expected text goes through local time as well, so the test holds in every time zone.
    EXPECT_EQ(row.value("closeTime").toString(),
              QDateTime::fromMSecsSinceEpoch(1700003600000).toLocalTime().toString("d/MM/yyyy HH:mm:ss"));

    // An order with nothing: zeros, "now" for the times, fall-backs for the texts.
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    const ClosedPosition empty = closedPositionFromOrder(OrderRecord{});
    // The clock was read before the conversion, so "now" cannot be earlier than that; an exact
    // time could not be expected.
    EXPECT_GE(empty.closeTime.toMSecsSinceEpoch(), before);
    EXPECT_EQ(empty.marginRatio, 0);
    EXPECT_FALSE(empty.closeFee);
    const QVariantMap bare = closedOrderRowMap(empty, 0);
    // Here the key itself is missing, which lets the row tell "no closing fee known" from a fee of
    // zero.
    EXPECT_FALSE(bare.contains("closeFee"));
    EXPECT_EQ(bare.value("profit").toString(), "$0.00");
    EXPECT_FALSE(bare.value("profitNegative").toBool());
    EXPECT_EQ(bare.value("description").toString(), "--");
    EXPECT_EQ(bare.value("letters").toString(), "--");
    EXPECT_EQ(bare.value("openPrice").toString(), "0");
    OrderRecord marketOnly;
    marketOnly.marketType = 2;
    marketOnly.ticker = QStringLiteral("ETH");
    const QVariantMap crypto = closedOrderRowMap(closedPositionFromOrder(marketOnly), 0);
    // Without a ticker name the description falls back to the market's label, and to "--" only if
    // there is no market either.
    EXPECT_EQ(crypto.value("description").toString(), "电子货币");
    EXPECT_EQ(crypto.value("letters").toString(), "ETH");

    // Two rows of one order at different places have different keys.
    EXPECT_NE(closedOrderRowKey(p, 0), closedOrderRowKey(p, 1));
    // Month, day and hour are padded to two digits and the 450 milliseconds are dropped.
    EXPECT_EQ(shortDateTimeText(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9, 450))), "2024-03-05 14:07:09");
    clearTranslationLocale();
}

TEST_F(TradeHistory, QueryOfTheFilters)
{
    OrderListQuery q = history->buildTradeHistoryQuery(std::nullopt);
    // With no filter and no bucket chosen, the currency is the one field set; the list starts in
    // USDT, which is 100.
    EXPECT_EQ(q, (OrderListQuery{std::nullopt, std::nullopt, std::nullopt, 100, std::nullopt, std::nullopt, std::nullopt}));

    user->selectCoinType(CoinType::usd);
    history->selectTradeHistoryMarket(MarketTypeEnum::crypto);
    const QDate day(2025, 6, 30);
    // The first and last day are both included, so a range of a single day runs from 00:00:00.000
    // to 23:59:59.999 and not over an empty span.
    q = history->buildTradeHistoryQuery(TradeHistoryFilter{std::pair{day, day}, TradeBuySellType::sell});
    EXPECT_EQ(q.coinType, 0);
    EXPECT_EQ(q.marketType, 2);
    EXPECT_EQ(q.orderSide, 0);
    EXPECT_EQ(q.startTime, QDateTime(day, QTime(0, 0)));
    EXPECT_EQ(q.endTime, QDateTime(day, QTime(23, 59, 59, 999))); // local time
    // JSON numbers are doubles, which hold present-day millisecond times exactly, so comparing
    // with == is sound.
    EXPECT_EQ(q.toJson().value("endTime").toDouble(), double(QDateTime(day, QTime(23, 59, 59, 999)).toMSecsSinceEpoch()));
    // Range and direction are independent; a filter may have just one of them.
    EXPECT_EQ(history->buildTradeHistoryQuery(TradeHistoryFilter{{}, TradeBuySellType::buy}).orderSide, 1);
}

TEST_F(TradeHistory, FirstLoadFromTheDemoBook)
{
    startAndSettle();
    ASSERT_GT(history->recordCount(), 0);
    for (const ClosedPosition &p : history->records())
        EXPECT_FALSE(p.isUsd); // the USDT list
    // The demo book has fewer than 100 closed orders, so its first page is also the last.
    EXPECT_TRUE(history->noMore());
    const QJsonObject body = lastHistoryBody();
    EXPECT_EQ(body.value("page").toInt(), 1);
    EXPECT_EQ(body.value("pageSize").toInt(), 100);
    EXPECT_EQ(body.value("query").toObject().value("coinType").toInt(), 100);
    // Null asks for all markets. Zero would not do, since 0 is forex.
    EXPECT_TRUE(body.value("query").toObject().value("marketType").isNull());
    EXPECT_EQ(sandbox().countTo(statPath()), 1);
    EXPECT_NE(history->totals().totalProfit, Decimal()); // the sandbox's sum
    EXPECT_TRUE(toasts.list.isEmpty());
}

// Follows the paging over a full page, a second full page and an empty one. The end is recognised
// by the number of records the server sent, not by the rows kept after sorting out the other
// currency.
TEST_F(TradeHistory, PagesOfOneHundredInTheSelectedCurrency)
{
    // A full page with ten USD orders keeps 90 and still counts as full.
    QJsonArray first = closedRange(0, 90);
    for (const QJsonValue &v : closedRange(90, 10, 0))
        first.append(v);
    sandbox().queueReply(historyPath(), sandbox::Reply::ok(pageOf(first, 300)));
    startAndSettle();
    EXPECT_EQ(history->recordCount(), 90);
    // page() is the page to ask for next, so it is already 2 once the first page is in.
    EXPECT_EQ(history->page(), 2);
    EXPECT_FALSE(history->noMore());

    // Exactly 100 again, then an empty page: the end, rows unchanged.
    sandbox().queueReply(historyPath(), sandbox::Reply::ok(pageOf(closedRange(100, 100), 300)));
    runTask(history->loadTradeHistoryPage());
    EXPECT_EQ(lastHistoryBody().value("page").toInt(), 2);
    EXPECT_EQ(history->recordCount(), 190);
    EXPECT_EQ(history->page(), 3);
    sandbox().queueReply(historyPath(), sandbox::Reply::ok(pageOf({}, 300)));
    runTask(history->loadTradeHistoryPage());
    // The empty page ends the list even though the server claims 300 records and only 190 are
    // shown; the number stays at 3 because nothing was added.
    EXPECT_TRUE(history->noMore());
    EXPECT_EQ(history->recordCount(), 190);
    EXPECT_EQ(history->page(), 3);
    const int sent = sandbox().countTo(historyPath());
    history->onTradeHistoryScroll(0); // nothing after the last page
    // Asking for the page directly is refused as well, not only through the scroll handler.
    runTask(history->loadTradeHistoryPage());
    EXPECT_EQ(sandbox().countTo(historyPath()), sent);
}

TEST_F(TradeHistory, ScrollingLoadsNearTheEndOnlyAndOnePageAtATime)
{
    sandbox().queueReply(historyPath(), sandbox::Reply::ok(pageOf(closedRange(0, 100), 300)));
    startAndSettle();
    // The delay keeps the request open long enough for the second scroll below to meet a load in
    // progress.
    sandbox().queueReply(historyPath(), sandbox::Reply::ok(pageOf(closedRange(100, 100), 300)).after(300));
    history->onTradeHistoryScroll(800); // far from the end: nothing
    EXPECT_FALSE(history->loading());
    // The argument is the distance left to the end of the list: 239 is near enough to load the
    // next page, 800 is not.
    history->onTradeHistoryScroll(239);
    EXPECT_TRUE(history->loading());
    history->onTradeHistoryScroll(10); // while it loads: nothing more
    ASSERT_TRUE(waitUntil([&] { return !history->loading(); }));
    // One request for the first page and one for the three scroll events together.
    EXPECT_EQ(sandbox().countTo(historyPath()), 2);
    EXPECT_EQ(history->recordCount(), 200);
}

// Lets the answers of an older selection arrive after those of the new one. The delays set the
// order: the new page comes after 100 ms, the old page 2 after 500 and the old totals after 600.
TEST_F(TradeHistory, ANewGenerationDropsTheOldAnswers)
{
    sandbox().queueReply(historyPath(), sandbox::Reply::ok(pageOf(closedRange(0, 100), 300)));
    startAndSettle();
    // Page 2 and a totals request run late; the bucket changes meanwhile.
    sandbox().queueReply(historyPath(), sandbox::Reply::ok(pageOf(closedRange(100, 100), 300)).after(500));
    history->onTradeHistoryScroll(0);
    ASSERT_TRUE(history->loading());
    // The request must have reached the sandbox before anything else is queued. Otherwise the
    // forex request could take the late reply meant for page 2.
    ASSERT_TRUE(waitUntil([&] { return sandbox().countTo(historyPath()) == 2; }));
    const int statsBefore = sandbox().countTo(statPath());
    sandbox().queueReply(statPath(), sandbox::Reply::ok(QJsonObject{{"totalProfile", "999"}}).after(600));
    auto lateTotals = history->loadTradeHistoryStats();
    // The same for the totals: the reply of 999 has to belong to the old request before the one
    // for the new bucket is queued.
    ASSERT_TRUE(waitUntil([&] { return sandbox().countTo(statPath()) == statsBefore + 1; }));

    sandbox().queueReply(historyPath(), sandbox::Reply::ok(pageOf(closedRange(500, 3))).after(100));
    sandbox().queueReply(statPath(), sandbox::Reply::ok(QJsonObject{{"totalProfile", "-7.25"}}));
    history->selectTradeHistoryMarket(MarketTypeEnum::forex);
    // The old page 2 is still under way at this point, and it does not hold back the new load. The
    // rows are cleared at once, without waiting for the answer.
    EXPECT_TRUE(history->loading()); // the new page 1's request
    EXPECT_EQ(history->recordCount(), 0);
    EXPECT_EQ(history->page(), 1);
    ASSERT_TRUE(waitUntil([&] { return !history->loading(); }));
    EXPECT_EQ(lastHistoryBody().value("query").toObject().value("marketType").toInt(), 0);
    // Waits for the old totals to come in, so that the -7.25 below shows that 999 was dropped and
    // not merely that it had not arrived.
    runTask(std::move(lateTotals));
    spin(200); // the old page 2 arrives too
    EXPECT_EQ(ids(history->records()), (QStringList{"500", "501", "502"}));
    EXPECT_EQ(history->totals().totalProfit, Decimal::parse("-7.25"));
    EXPECT_FALSE(history->totalNonNegative());
    EXPECT_TRUE(history->noMore());

    // The bucket already selected sends nothing.
    const int sent = sandbox().countTo(historyPath());
    history->selectTradeHistoryMarket(MarketTypeEnum::forex);
    // A request that must not happen cannot be waited for, so the test gives it some time to show
    // up before counting.
    spin(50);
    EXPECT_EQ(sandbox().countTo(historyPath()), sent);
}

TEST_F(TradeHistory, Totals)
{
    // Each answer to the totals request with the total it should leave; whatever brings no usable
    // total is expected to leave zero.
    struct Case {
        const char *name;
        sandbox::Reply reply;
        Decimal expected;
    };
    const Case cases[] = {
        {"with a total", sandbox::Reply::ok(QJsonObject{{"totalProfile", "12.34"}}), Decimal::parse("12.34")},
        {"without totalProfile", sandbox::Reply::ok(QJsonObject{}), Decimal()},
        {"without data", sandbox::Reply::ok(), Decimal()},
        {"an HTTP error", sandbox::Reply::html(500), Decimal()},
        {"a refusal", sandbox::Reply::businessError(1001, QStringLiteral("No")), Decimal()},
    };
    startAndSettle();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The total is set to 5 before every case. A zero afterwards then proves a reset, and not
        // just that nothing had ever been loaded.
        sandbox().queueReply(statPath(), sandbox::Reply::ok(QJsonObject{{"totalProfile", "5"}}));
        runTask(history->reloadTradeHistory());
        ASSERT_EQ(history->totals().totalProfit, Decimal(5));
        sandbox().queueReply(statPath(), c.reply);
        runTask(history->reloadTradeHistory());
        EXPECT_EQ(history->totals().totalProfit, c.expected);
        // Zero counts as non-negative, so a failed total is not shown as a loss.
        EXPECT_TRUE(history->totalNonNegative());
    }
    // The demo server's switch: no total key at all.
    sandbox().state<sandbox::TradingSandbox>().statWithoutTotal = true;
    runTask(history->reloadTradeHistory());
    EXPECT_EQ(history->totalProfitShown(), "$0.00");
}

TEST_F(TradeHistory, FailedPages)
{
    // A failed first page leaves an empty list.
    sandbox().queueReply(historyPath(), sandbox::Reply::ok(pageOf(closedRange(0, 100), 300)));
    startAndSettle();
    ASSERT_EQ(history->recordCount(), 100);
    sandbox().queueReply(historyPath(), sandbox::Reply::html(502));
    runTask(history->reloadTradeHistory());
    // The 100 old rows do not survive a failed reload, and the page stays at 1 so that the next
    // load begins at the front.
    EXPECT_EQ(history->recordCount(), 0);
    EXPECT_FALSE(history->loading());
    EXPECT_EQ(history->page(), 1);

    // A failed second page keeps the first; scrolling on does not ask again
    // (one toast, not one per scroll event) until a new gesture begins.
    sandbox().queueReply(historyPath(), sandbox::Reply::ok(pageOf(closedRange(0, 100), 300)));
    runTask(history->reloadTradeHistory());
    toasts.clear();
    // Two failures are queued in turn: the first answers the scroll below, the second is kept for
    // the new gesture further down.
    sandbox().queueReply(historyPath(), sandbox::Reply::ok()); // no data part
    sandbox().queueReply(historyPath(), sandbox::Reply::malformedJson());
    history->onTradeHistoryScroll(0);
    ASSERT_TRUE(waitUntil([&] { return !history->loading(); }));
    EXPECT_EQ(history->recordCount(), 100);
    EXPECT_EQ(history->page(), 2);
    // A failure is not the end of the list; page 2 stays due and can be asked for again.
    EXPECT_FALSE(history->noMore());
    const int sent = sandbox().countTo(historyPath());
    for (int i = 0; i < 5; ++i)
        history->onTradeHistoryScroll(0);
    spin(100);
    EXPECT_EQ(sandbox().countTo(historyPath()), sent);

    // The start of a new gesture lifts the block left by the failure. The two scroll events after
    // it still lead to one request, because the failed answer sets the block again or the load is
    // still running.
    history->userScrolled();
    history->onTradeHistoryScroll(0);
    history->onTradeHistoryScroll(0);
    ASSERT_TRUE(waitUntil([&] { return !history->loading(); }));
    EXPECT_EQ(sandbox().countTo(historyPath()), sent + 1); // once for the gesture
    EXPECT_EQ(history->recordCount(), 100);
    EXPECT_LE(toasts.list.size(), 1); // at most the unreadable answer's, not one per scroll event

    sandbox().queueReply(historyPath(), sandbox::Reply::ok(pageOf(closedRange(100, 20), 120)));
    history->userScrolled();
    history->onTradeHistoryScroll(0);
    ASSERT_TRUE(waitUntil([&] { return !history->loading(); }));
    EXPECT_EQ(lastHistoryBody().value("page").toInt(), 2); // the same page again
    EXPECT_EQ(history->recordCount(), 120);
    // 20 records are fewer than a full page, so this one is the last.
    EXPECT_TRUE(history->noMore());
}

// The numbers of requests are counted from the state after the first load, and each step below
// adds exactly one, which shows that a filter or currency change reloads once and not several
// times.
TEST_F(TradeHistory, FiltersAndRows)
{
    startAndSettle();
    const int sent = sandbox().countTo(historyPath());
    QSignalSpy filterChanged(history.get(), &TradeHistoryController::filterChanged);

    // A range and a direction: stored, sent, reloaded.
    const QVariantMap range{{"start", QDateTime(QDate(2025, 1, 2), QTime(0, 0))}, {"end", QDateTime(QDate(2025, 1, 9), QTime(0, 0))}};
    // A direction of 1 means buys and -1 means either side. The range comes as a map with start
    // and end, as the view hands it over.
    history->applyFilter(range, 1);
    // Waits for both conditions, since loading alone could still be false from before the request
    // was made.
    ASSERT_TRUE(waitUntil([&] { return sandbox().countTo(historyPath()) == sent + 1 && !history->loading(); }));
    ASSERT_TRUE(history->hasFilter());
    EXPECT_EQ(history->filterDirection(), 1);
    EXPECT_EQ(history->filter()->range->second, QDate(2025, 1, 9));
    const QJsonObject query = lastHistoryBody().value("query").toObject();
    EXPECT_EQ(query.value("orderSide").toInt(), 1);
    EXPECT_EQ(qint64(query.value("startTime").toDouble()), QDateTime(QDate(2025, 1, 2), QTime(0, 0)).toMSecsSinceEpoch());

    // Expanding one row collapses the other; a reload collapses all.
    history->toggleClosedOrderRow("a_1_0");
    history->toggleClosedOrderRow("b_1_1");
    EXPECT_EQ(history->expandedKeyText(), "b_1_1");
    history->toggleClosedOrderRow("b_1_1");
    EXPECT_FALSE(history->expandedKey());
    // Leaves a row open on purpose, so that the reload below has something to collapse.
    history->toggleClosedOrderRow("a_1_0");

    // Neither a range nor a direction: no filter, and a reload all the same.
    history->applyFilter(QVariant(), -1);
    ASSERT_TRUE(waitUntil([&] { return sandbox().countTo(historyPath()) == sent + 2 && !history->loading(); }));
    EXPECT_FALSE(history->hasFilter());
    EXPECT_FALSE(history->expandedKey());
    EXPECT_EQ(filterChanged.count(), 2);
    EXPECT_TRUE(lastHistoryBody().value("query").toObject().value("orderSide").isNull());
    // Applying the same empty filter again still reloads, unlike choosing the same bucket or
    // currency.
    history->applyFilter(QVariant(), -1);
    ASSERT_TRUE(waitUntil([&] { return sandbox().countTo(historyPath()) == sent + 3; }));

    // The currency is the app-wide choice; choosing it again sends nothing.
    ASSERT_TRUE(waitUntil([&] { return !history->loading(); }));
    // True selects USD. The choice is stored in the user status controller, and the history
    // reloads from there with coinType 0.
    history->selectCurrency(true);
    EXPECT_EQ(user->selectedCoin(), CoinType::usd);
    ASSERT_TRUE(waitUntil([&] { return sandbox().countTo(historyPath()) == sent + 4 && !history->loading(); }));
    EXPECT_EQ(lastHistoryBody().value("query").toObject().value("coinType").toInt(), 0);
    for (const ClosedPosition &p : history->records())
        EXPECT_TRUE(p.isUsd);
    history->selectCurrency(true);
    spin(50);
    EXPECT_EQ(sandbox().countTo(historyPath()), sent + 4);
}

TEST_F(TradeHistory, MarketBuckets)
{
    // Without the configuration: all markets only.
    ASSERT_EQ(history->tradeHistoryMarketBuckets().size(), 1);
    // The bucket without a value stands for all markets.
    EXPECT_EQ(TradeHistoryController::marketBucketLabel(std::nullopt), translate("all"));
    EXPECT_EQ(TradeHistoryController::marketBucketLabel(MarketTypeEnum::etf), translate("ETF"));

    auto *config = locator().put(new PublicConfigController);
    runTask(config->loadMakerInfo());
    ASSERT_TRUE(config->enabledMarketKinds());
    // A new controller is made once the configuration has been loaded, because the fixture's own
    // was created before there was one.
    TradeHistoryController fresh;
    const auto buckets = fresh.tradeHistoryMarketBuckets();
    // One more than the enabled kinds, for the "all" bucket at the front; bucket i therefore
    // belongs to kind i - 1 in the loop below.
    ASSERT_EQ(buckets.size(), config->enabledMarketKinds()->size() + 1);
    EXPECT_FALSE(buckets.first());
    for (int i = 1; i < buckets.size(); ++i)
        EXPECT_EQ(orderMarketText(int(*buckets.at(i))), config->enabledMarketKinds()->at(i - 1).toLower());
}

// Closes one of the two units held and then looks up the record of just that close by its order id
// and quantity.
TEST_F(TradeHistory, TheRecordOfAPartialClose)
{
    // The demo book's EURUSD position holds 2; one of them is closed.
    OrderListQuery usdt;
    usdt.coinType = 100;
    const ApiResponse<OrderPage> held = runTask(fetchHoldingOrders(apiProvider(), PageQuery<OrderListQuery>{1, 100, usdt}));
    ASSERT_TRUE(held.data);
    QString id;
    for (const OrderRecord &r : held.data->list.records)
        if (r.ticker == QStringLiteral("EURUSD"))
            id = r.orderId.value_or(QString());
    // Without the demo position the rest would test nothing, so the test stops here.
    ASSERT_FALSE(id.isEmpty());
    ASSERT_TRUE(isAcceptedAnswer(runTask(closeOrder(apiProvider(), CloseOrderRequest{{}, id, Decimal(1)}))));

    const std::optional<ClosedPosition> part = runTask(fetchClosedPart(id, 1, false));
    ASSERT_TRUE(part);
    EXPECT_EQ(part->id, id);
    EXPECT_EQ(part->closeQty, 1);
    // The record keeps the 2 that were opened beside the 1 that was closed, so a partial close can
    // be told from a whole one.
    EXPECT_EQ(part->openQty, 2);
    EXPECT_FALSE(runTask(fetchClosedPart(id, 2, false)));         // not a close of 2
    EXPECT_FALSE(runTask(fetchClosedPart("no-such-order", 1, false)));
    sandbox().queueReply(historyPath(), sandbox::Reply::html(500));
    // A failed lookup gives an empty result, the same as no match, and no exception reaches the
    // caller.
    EXPECT_FALSE(runTask(fetchClosedPart(id, 1, false)));
    EXPECT_TRUE(toasts.list.isEmpty()); // looked up silently
}
