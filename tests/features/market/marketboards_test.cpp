// The stock home's boards against the in-process sandbox: the industry,
// index and sector answers, the sector page's paging and figures, the stock
// home's ordered load (each failure stops it at its step), a newer load
// superseding an older one, the index pushes and subscriptions, and the
// rules of the tiles as tables.
#include "boardmodels.h"
#include "calendarcounts.h"
#include "eventbus.h"
#include "jsonread.h"
#include "marketlistcontroller.h"
#include "quotesubscriptions.h"
#include "sandbox.h"
#include "sandboxfixture.h"
#include "sectorstockscontroller.h"
#include "servicelocator.h"
#include "sessionservices.h"
#include "socketevents.h"
#include "stockhomecontroller.h"
#include "testutil.h"

#include <QJsonArray>
#include <gtest/gtest.h>

#include "qtprinters.h"

using namespace quorvi;
using namespace quorvi::sandbox;

namespace {

// Checks the stock home's board and the sector page from three sides. The plain tests run the
// parsing, text, figure and layout functions over tables of values. The fixture tests drive the
// controllers against a sandbox that records requests and gives a queued reply to the next request
// on its path, then goes back to its ordinary answer; a reply therefore has to be queued just
// before the load it is meant for. Delayed replies hold a load open so that its middle state, a
// second trigger or a newer load can be checked. Quote pushes come in over the application's event
// bus.
const QString kIndexPath = appPath(QStringLiteral("/app-api/v1/market/recommended-index-list"));
const QString kSummaryPath = appPath(QStringLiteral("/app-api/v1/market/get-economic-calendar"));
const QString kIndustryPath = appPath(QStringLiteral("/app-api/v1/market/industry-list"));
const QString kSectorPath = appPath(QStringLiteral("/app-api/v1/market/get-stock-list-by-industry"));
const QString kStockListPath = appPath(QStringLiteral("/app-api/v1/market/ticker-list"));

Decimal dec(const char *text)
{
    return Decimal::parse(text);
}

// Sets just the ticker and the percent, which is what the figures and the rise flag are checked
// with; the other fields keep their defaults.
SectorStockRow sectorRow(const char *ticker, const char *percent)
{
    SectorStockRow r;
    r.ticker = QString::fromLatin1(ticker);
    r.percent = dec(percent);
    return r;
}

// The failures a reply can bring, each with whether it shows a toast (an
// unreadable body fails without one).
struct Fault {
    const char *what;
    Reply reply;
    int toasts;
};
std::vector<Fault> faults()
{
    // The three fail at different depths: an error code inside an answer, an HTTP status without a
    // body, and a body that cannot be parsed.
    return {{"business code", Reply::businessError(4001, QStringLiteral("Board unavailable")), 1},
            {"HTTP 500", Reply::empty(500), 1},
            {"malformed JSON", Reply::malformedJson(), 0}};
}

class BoardTest : public test::SandboxTest {
protected:
    void SetUp() override
    {
        test::SandboxTest::SetUp();
        signInAs(QStringLiteral("demo@quorvi.test"), false);
        // The subscription manager is a single instance that outlives a test, so it is emptied on
        // both sides: entries of an earlier test would otherwise pass for this one's.
        QuoteSubscriptionManager::instance().clear();
    }
    void TearDown() override
    {
        QuoteSubscriptionManager::instance().clear();
        test::SandboxTest::TearDown();
    }

    // A sector controller that has loaded its first page.
    std::unique_ptr<SectorStocksController> openSector(const QString &id)
    {
        auto c = std::make_unique<SectorStocksController>();
        c->setIndustryId(id);
        c->start();
        // Waits for the request to be recorded as well as for the loading to end, because a
        // controller that has not asked yet may not be loading either.
        EXPECT_TRUE(test::waitUntil([&] { return sandbox().countTo(kSectorPath) > 0 && !c->isLoading(); }));
        return c;
    }
    // The stock home controller, registered and started, after its first load.
    StockHomeController *openStockHome()
    {
        StockHomeController *c = stockHomeController();
        // The industries are the last of the three steps, so once they are there the indices and
        // the calendar counts have been loaded too.
        EXPECT_TRUE(test::waitUntil([&] { return sandbox().countTo(kIndustryPath) > 0 && !c->industryNodes().isEmpty(); }));
        return c;
    }
    QStringList boardPathsAsked()
    {
        // Keeps the order of the requests and any repeats, and leaves out other paths such as the
        // sign-in's. The last path segment stands for the request, for example "industry-list".
        QStringList out;
        for (const RecordedRequest &r : sandbox().requests())
            if (r.path == kIndexPath || r.path == kSummaryPath || r.path == kIndustryPath)
                out << r.path.section(QLatin1Char('/'), -1);
        return out;
    }
};

} // namespace

TEST(BoardModels, IndustryNodesFallBackFromThePercentToPecAndKeepTheAnswersValues)
{
    struct Case {
        QJsonObject json;
        const char *pec;
    };
    // The first row has both figures, and percent 2.35 wins over pec 9. With pec alone, -3.7 is
    // cut toward zero to -3, not rounded to -4. With neither, the figure is 0.
    const Case cases[] = {
        {{{"id", 7}, {"name", "Tech"}, {"percent", "2.35"}, {"pec", 9}, {"sort", 3.9}}, "2.35"},
        {{{"id", "8"}, {"pec", -3.7}}, "-3"}, // pec is cut to an integer
        {{{"id", "9"}}, "0"},
        {{{"id", "10"}, {"percent", 1.5}}, "1.5"},
    };
    for (const Case &c : cases) {
        const IndustryNode n = IndustryNode::fromCategory(IndustryCategory::fromJson(c.json));
        EXPECT_EQ(n.pec, dec(c.pec)) << c.json.value("id").toVariant().toString().toStdString();
        EXPECT_EQ(n.parentId, QString());
    }
    const IndustryNode first = IndustryNode::fromCategory(IndustryCategory::fromJson(cases[0].json));
    // The number 7 comes out as the text "7", sort 3.9 is cut to 3, and the missing icon becomes
    // an empty text rather than a missing key.
    EXPECT_EQ(first.toJson(), (QJsonObject{{"parentId", ""}, {"id", "7"}, {"name", "Tech"}, {"icon", ""}, {"sort", 3}, {"pec", "2.35"}}));
    // A percent that is not a decimal makes the record unreadable.
    EXPECT_THROW(IndustryCategory::fromJson(QJsonObject{{"percent", "up"}}), JsonReadError);
}

TEST(BoardModels, SectorRowTextsAndFigures)
{
    struct Case {
        const char *value;
        const char *price, *percent, *change;
    };
    // Each value goes through the three formatters. Zero and negative prices show "--", while
    // 1234.505 keeps its three decimals as a price. The same value as a percent is rounded up to
    // 1234.51 without a thousands separator, and as a change it gets the separator and ends in
    // .50.
    const Case cases[] = {
        {"0", "--", "+0.00%", "+0.00"},
        {"-3.5", "--", "-3.50%", "-3.50"},
        {"-0.001", "--", "0.00%", "0.00"}, // rounds to zero: no "+", the fall colour
        {"1234.505", "1234.505", "+1234.51%", "+1,234.50"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(sectorPriceText(dec(c.value)), QString::fromLatin1(c.price)) << c.value;
        EXPECT_EQ(sectorPercentText(dec(c.value)), QString::fromLatin1(c.percent)) << c.value;
        EXPECT_EQ(sectorChangeText(dec(c.value)), QString::fromLatin1(c.change)) << c.value;
    }
    // The flag follows the exact value, not the text: -0.001 reads "0.00%" but does not count as a
    // rise, while a true zero does.
    EXPECT_FALSE(sectorRowView(sectorRow("LOSS", "-0.001")).value("rise").toBool());
    EXPECT_TRUE(sectorRowView(sectorRow("FLAT", "0")).value("rise").toBool());
    EXPECT_EQ(sectorRowView(sectorRow("", "0")).value("avatarText").toString(), QStringLiteral("--"));

    // The four percents are 1.5, 0, -2 and 1.5, so three are at or above zero and one is below,
    // which together make up the four constituents.
    const SectorFigures f = sectorFigures({sectorRow("A", "1.5"), sectorRow("B", "0"), sectorRow("C", "-2"), sectorRow("D", "1.5")});
    EXPECT_EQ(f.constituentCount, 4);
    EXPECT_EQ(f.advancerCount, 3); // 0 counts as an advancer
    EXPECT_EQ(f.gainers(), 3);
    EXPECT_EQ(f.decliners(), 1);
    EXPECT_EQ(f.topPerformer->ticker, QStringLiteral("A")); // the first of the two highest
    EXPECT_EQ(f.laggingName->ticker, QStringLiteral("C"));
    // Without rows there is no best stock to name, so the field stays empty and must be tested
    // before it is read.
    EXPECT_FALSE(sectorFigures({}).topPerformer);
}

TEST(BoardModels, IndexAndIndustryTilesFollowTheSignOfTheirRoundedFigures)
{
    struct IndexCase {
        const char *percent, *change;
        int tone;
        const char *changeText, *percentText;
    };
    // The tone is 1, -1 or 0 for up, down and flat. In the fourth row the percent is zero and the
    // change of -0.5 alone makes the tile fall. A tiny positive change still keeps its "+$" when
    // it shows 0.00, and a tiny negative one loses its minus sign.
    const IndexCase indices[] = {
        {"0.8", "1.5", 1, "+$1.50", "+0.80%"},
        {"-0.8", "-1.5", -1, "-1.50", "-0.80%"},
        {"0.001", "0.00004", 0, "+$0.00", "0.00%"}, // both round to zero
        {"0", "-0.5", -1, "-0.50", "0.00%"},
        {"0.004", "-0.00004", 0, "0.00", "0.00%"},
    };
    for (const IndexCase &c : indices) {
        // The tone is worked out once from both figures and handed to the percent's text below, so
        // the sign shown there is formed with the tile's tone known.
        const int tone = indexTileTone(dec(c.percent), dec(c.change));
        EXPECT_EQ(tone, c.tone) << c.percent << " " << c.change;
        EXPECT_EQ(indexChangeText(dec(c.change)), QString::fromLatin1(c.changeText)) << c.change;
        EXPECT_EQ(indexPercentText(dec(c.percent), tone), QString::fromLatin1(c.percentText)) << c.percent;
    }

    struct IndustryCase {
        const char *pec, *pill, *mood, *badge, *descriptionStart;
    };
    // One hundredth on either side of zero is enough to change all four texts; only an exact zero
    // is tried as the balanced case.
    const IndustryCase industries[] = {
        {"0", "0.00%", "Watching for direction", "Balanced", "This board is trading flat"},
        {"0.01", "+0.01%", "Momentum building", "Leading", "Sector breadth is expanding"},
        {"-0.01", "-0.01%", "Risk-off rotation", "Under Pressure", "This board is trading under pressure"},
    };
    for (const IndustryCase &c : industries) {
        EXPECT_EQ(industryPecText(dec(c.pec)), QString::fromLatin1(c.pill));
        EXPECT_EQ(industryMoodText(dec(c.pec)), QString::fromLatin1(c.mood));
        EXPECT_EQ(industryBadgeText(dec(c.pec)), QString::fromLatin1(c.badge));
        EXPECT_TRUE(industryDescription(dec(c.pec)).startsWith(QLatin1String(c.descriptionStart))) << c.pec;
    }
}

TEST(BoardModels, TheBoardLayoutFollowsItsWidthAndRegionMarksAreCut)
{
    struct Case {
        double width;
        bool featured;
        int perLine;
    };
    // The pairs 519/520 and 759/760 pin two exact limits. At 760 the featured layout comes in and
    // the tiles per line drop from 3 to 2, so the count does not simply grow with the width. The
    // later steps to 3 and 4 are seen between 900 and 920 and between 1259 and 1300.
    const Case cases[] = {{500, false, 2}, {519, false, 2}, {520, false, 3}, {600, false, 3}, {759, false, 3},
                          {760, true, 2},  {900, true, 2},  {920, true, 3},  {1259, true, 3}, {1300, true, 4}};
    for (const Case &c : cases) {
        const IndustryBoardLayout l = industryBoardLayout(c.width);
        EXPECT_EQ(l.featured, c.featured) << c.width;
        EXPECT_EQ(l.perLine, c.perLine) << c.width;
    }

    const QStringList seven{"US", "EU", "JP", "CN", "GB", "DE", "AU"};
    // Five marks are shown and two counted as more; with the flag set it is four and three. Shown
    // and more add up to the seven regions in both cases.
    EXPECT_EQ(regionChips(seven, false).shown, seven.mid(0, 5));
    EXPECT_EQ(regionChips(seven, false).more, 2);
    EXPECT_EQ(regionChips(seven, true).shown.size(), 4);
    EXPECT_EQ(regionChips(seven, true).more, 3);
    EXPECT_EQ(regionChips({"US"}, false).more, 0);
    // A web address is drawn as a picture, a plain code as text.
    EXPECT_TRUE(isPictureMark(QStringLiteral("https://x.test/us.png")));
    EXPECT_FALSE(isPictureMark(QStringLiteral("US")));

    // A calendar side that is there reads its count leniently; a missing side is none.
    CalendarCounter side;
    side.number = QStringLiteral("twelve");
    EXPECT_EQ(CalendarCountSummary::fromCounter(side)->number, 0);
    EXPECT_EQ(CalendarCountSummary::fromCounter(side)->icons, QStringList());
    EXPECT_FALSE(CalendarCountSummary::fromCounter(std::nullopt));
}

TEST_F(BoardTest, ASectorOfSevenRowsThenAnEmptyPageEndsPaging)
{
    auto sector = openSector(QStringLiteral("101"));
    // The industry id travels as the query, and the page numbers start at 1.
    EXPECT_EQ(sandbox().lastRequestTo(kSectorPath)->json(), (QJsonObject{{"page", 1}, {"pageSize", 20}, {"query", "101"}}));
    ASSERT_EQ(sector->rowCount(), 7);
    EXPECT_EQ(sector->rowRecords().first().ticker, QStringLiteral("AAPL"));
    EXPECT_EQ(sector->page(), 2); // a short page does not end paging
    EXPECT_FALSE(sector->noMore());
    EXPECT_EQ(sector->constituentCount(), 7);

    // Page 2 of this sector is empty, and it is the empty page that ends the paging, not the seven
    // rows out of twenty before it.
    test::runTask(sector->loadMoreSectorStocks());
    EXPECT_EQ(sandbox().lastRequestTo(kSectorPath)->json().value("page").toInt(), 2);
    EXPECT_TRUE(sector->noMore());
    EXPECT_EQ(sector->rowCount(), 7);
    // noMore is final: no further request.
    test::runTask(sector->loadMoreSectorStocks());
    // Two requests in total: the first page and the empty second one. The third call sent nothing.
    EXPECT_EQ(sandbox().countTo(kSectorPath), 2);

    // An empty first page: no rows, and paging is over.
    auto empty = openSector(QStringLiteral("999"));
    EXPECT_EQ(empty->rowCount(), 0);
    EXPECT_TRUE(empty->noMore());

    // A page whose records are all unreadable is no empty page: paging goes
    // on with the next one.
    sandbox().queueReply(kSectorPath, Reply::ok(QJsonObject{{"total", 2}, {"items", QJsonArray{QJsonObject{{"ticker", "X"}, {"ask", "nan?"}}, 3}}}));
    // One record has an ask that is no number and the other is not an object at all, so no row is
    // left. The page still moves on to 2, because the answer did hold records.
    auto unreadable = openSector(QStringLiteral("103"));
    EXPECT_EQ(unreadable->rowCount(), 0);
    EXPECT_FALSE(unreadable->noMore());
    EXPECT_EQ(unreadable->page(), 2);
    test::runTask(unreadable->loadMoreSectorStocks());
    EXPECT_EQ(sandbox().lastRequestTo(kSectorPath)->json().value("page").toInt(), 2);
}

TEST_F(BoardTest, AFailedSectorPageKeepsTheRowsAndAsksForTheSamePageAgain)
{
    for (Fault &f : faults()) {
        SCOPED_TRACE(f.what);
        // Clears the record so that openSector() waits for this round's request and is not
        // satisfied by one from the fault before.
        sandbox().clearRequests();
        toasts.clear();
        auto sector = openSector(QStringLiteral("102"));
        ASSERT_EQ(sector->rowCount(), 7);
        // Queued after the first page is in; any earlier and the first page would take the failure
        // instead of the second.
        sandbox().queueReply(kSectorPath, f.reply);
        test::runTask(sector->loadMoreSectorStocks());
        EXPECT_EQ(sector->rowCount(), 7);
        // The page number moves on with a good answer, so after the failure it is still 2 and the
        // next trigger can repeat the request.
        EXPECT_EQ(sector->page(), 2);
        // The loading flag has to be dropped on failure too, or later triggers would be turned
        // away as if a page were still on its way.
        EXPECT_FALSE(sector->isLoading());
        EXPECT_FALSE(sector->noMore());
        EXPECT_EQ(toasts.count(), f.toasts) << toasts.texts().join("|").toStdString();
        // The next trigger asks for page 2 again, and the empty page ends it.
        test::runTask(sector->loadMoreSectorStocks());
        EXPECT_EQ(sandbox().lastRequestTo(kSectorPath)->json().value("page").toInt(), 2);
        EXPECT_TRUE(sector->noMore());
    }
}

TEST_F(BoardTest, ASectorTriggerWhileAPageLoadsAsksNothingMore)
{
    // The delay keeps the first page loading long enough for the further triggers below to arrive
    // in the middle of it.
    sandbox().queueReply(kSectorPath, Reply::ok(QJsonObject{{"total", 1}, {"items", QJsonArray{QJsonObject{{"ticker", "SLOW"}, {"percent", "1"}}}}}).after(300));
    auto sector = std::make_unique<SectorStocksController>();
    sector->setIndustryId(QStringLiteral("101"));
    sector->start();
    sector->start(); // the start runs once
    ASSERT_TRUE(test::waitUntil([&] { return sandbox().countTo(kSectorPath) == 1; }));
    EXPECT_TRUE(sector->isLoading());
    sector->loadMore();
    sector->loadMore();
    ASSERT_TRUE(test::waitUntil([&] { return !sector->isLoading(); }));
    // Two starts and two triggers during the load made a single request; the triggers were
    // dropped, not saved for later.
    EXPECT_EQ(sandbox().countTo(kSectorPath), 1);
    EXPECT_EQ(sector->rowRecords().first().ticker, QStringLiteral("SLOW"));
    // There is one row, at index 0, so index 1 is the first one out of range and is refused.
    EXPECT_FALSE(sector->openRow(1)); // past the rows: nothing is read
}

// The sector page closes while its next page is asked for, offline: the
// failure that comes after reads nothing of the gone controller.
TEST_F(BoardTest, ASectorPageClosedWhileItsPageLoadsReadsNothingOfItWhenTheReplyFails)
{
    sandbox().queueReply(kSectorPath, Reply::html(500).after(test::stretchedMs(250)));
    auto sector = std::make_unique<SectorStocksController>();
    sector->setIndustryId(QStringLiteral("101"));
    sector->start();
    // The request has to be under way before the controller is destroyed, or there would be no
    // reply left to come back to it.
    ASSERT_TRUE(test::waitUntil([&] { return sandbox().countTo(kSectorPath) == 1; }));
    sector.reset();

    // Starts listening before the network work is ended, so that a line logged by the load as it
    // fails is caught. An abandoned load has to end silently.
    test::LogCapture log;
    endNetworkWork();
    test::spin(20);
    EXPECT_EQ(log.lines("quorvi.market"), QStringList());
}

TEST_F(BoardTest, TheStockHomeLoadsIndicesCountsAndIndustriesInOrder)
{
    StockHomeController *home = openStockHome();
    EXPECT_EQ(locator().find<StockHomeController>(), home);
    EXPECT_EQ(stockHomeController(), home); // one per user
    // The three steps are asked one after another, and the order matters: a failing step keeps the
    // later ones from being asked.
    EXPECT_EQ(boardPathsAsked(), (QStringList{"recommended-index-list", "get-economic-calendar", "industry-list"}));
    EXPECT_EQ(home->indexRowsModel().tickers(), (QStringList{"US500", "NAS100", "US30", "HK50", "US2000"}));
    ASSERT_TRUE(home->financialCounts() && home->economicCounts());
    EXPECT_EQ(home->financialCounts()->icons.size(), 7);
    EXPECT_GT(home->economicCounts()->number, 0);
    EXPECT_FALSE(home->countsLoading());
    ASSERT_EQ(home->industryNodes().size(), 7);
    EXPECT_EQ(home->industryNodes().at(0).name, QStringLiteral("Technology"));
    EXPECT_TRUE(home->industryViews().at(0).toMap().value("iconUrl").toUrl().isValid());

    // An industry's move is the mean move of the stocks its sector page lists,
    // so the board's tile and the page agree; the answer with only pec gives
    // the whole percent.
    for (int i : {0, 1, 5, 6}) {
        // Compares chosen industries with their own sector pages, opened by the node's id, so that
        // the board and the page are checked on the same stocks.
        const IndustryNode &node = home->industryNodes().at(i);
        SCOPED_TRACE(node.name.toStdString());
        auto sector = openSector(node.id);
        ASSERT_GT(sector->rowCount(), 0);
        double sum = 0;
        for (const SectorStockRow &r : sector->rowRecords())
            sum += r.percent.toDouble();
        const double mean = sum / double(sector->rowCount());
        // The industry at index 5 has the whole-number figure, so the mean is cut toward zero
        // before the comparison: 1.87 would give 1. The others are compared within 0.006, which
        // leaves room for a mean rounded to two decimals, off by at most 0.005.
        if (i == 5)
            EXPECT_EQ(node.pec.toDouble(), double(int(mean)));
        else
            EXPECT_NEAR(node.pec.toDouble(), mean, 0.006);
    }
}

TEST_F(BoardTest, AFailureStopsTheStockHomeLoadAtItsStepAndALaterLoadSucceeds)
{
    // Listed in load order, so the index of the failing path is also the number of steps finished
    // before it.
    const QString paths[] = {kIndexPath, kSummaryPath, kIndustryPath};
    for (int step = 0; step < 3; ++step) {
        for (Fault &f : faults()) {
            SCOPED_TRACE(std::string(f.what) + " at step " + std::to_string(step));
            sandbox().clearRequests();
            toasts.clear();
            // A fresh controller for each round, so what it holds afterwards came from this load
            // alone.
            StockHomeController home;
            sandbox().queueReply(paths[step], f.reply);
            test::runTask(home.loadStockHome());
            // A failure at step 1, for example, leaves two requests: the indices and the calendar
            // that failed. The five index rows are then there, but no counts and no industries.
            EXPECT_EQ(boardPathsAsked().size(), step + 1); // nothing after the failed step
            EXPECT_EQ(home.indexCount(), step > 0 ? 5 : 0);
            EXPECT_EQ(bool(home.financialCounts()), step > 1);
            EXPECT_TRUE(home.industryNodes().isEmpty());
            EXPECT_EQ(toasts.count(), f.toasts) << toasts.texts().join("|").toStdString();

            // The queued failure was used up by the first load, so this one gets ordinary answers
            // and runs through the three steps on the same controller.
            test::runTask(home.loadStockHome());
            EXPECT_EQ(home.indexCount(), 5);
            EXPECT_TRUE(home.financialCounts() && home.economicCounts());
            EXPECT_EQ(home.industryNodes().size(), 7);
        }
    }

    // A failure of a later load leaves the values the earlier load brought.
    StockHomeController home;
    test::runTask(home.loadStockHome());
    // Fails the second step of the second load. The counts and industries checked below are
    // therefore still those of the first load.
    sandbox().queueReply(kSummaryPath, Reply::empty(500));
    test::runTask(home.loadStockHome());
    EXPECT_EQ(home.indexCount(), 5);
    EXPECT_TRUE(home.financialCounts());
    EXPECT_EQ(home.industryNodes().size(), 7);
}

TEST_F(BoardTest, ANewerStockHomeLoadWinsOverAnOlderOneStillRunning)
{
    StockHomeController home;
    // The first load's indices answer late, with a row the newer load does not bring.
    sandbox().queueReply(kIndexPath, Reply::ok(QJsonArray{QJsonObject{{"ticker", "OLD1"}, {"ask", "1"}}}).after(400));
    bool firstDone = false;
    // The coroutine uses its captures through this lambda object, so the lambda is kept in a named
    // variable that lives until firstDone has been seen.
    auto first = [&]() -> QCoro::Task<> {
        co_await home.loadStockHome();
        firstDone = true;
    };
    startInBackground(first(), QStringLiteral("first load"));
    // The older load must have sent its request before the newer one starts, otherwise the newer
    // one would take the delayed reply.
    ASSERT_TRUE(test::waitUntil([&] { return sandbox().countTo(kIndexPath) == 1; }));
    // Runs from start to end while the older load still waits for its indices.
    test::runTask(home.loadStockHome());
    EXPECT_EQ(home.indexRowsModel().tickers(), (QStringList{"US500", "NAS100", "US30", "HK50", "US2000"}));
    // The checks after this need the older load to have finished; before that, a missing OLD1 row
    // would prove nothing.
    ASSERT_TRUE(test::waitUntil([&] { return firstDone; }));
    // The older load's answer was dropped and it asked nothing further.
    EXPECT_FALSE(home.indexRowsModel().row(QStringLiteral("OLD1")));
    // One request each, from the newer load. Had the older one gone on after its indices, there
    // would be two.
    EXPECT_EQ(sandbox().countTo(kSummaryPath), 1);
    EXPECT_EQ(sandbox().countTo(kIndustryPath), 1);
}

TEST_F(BoardTest, IndexPushesMoveOnlyTheirRowAndTheSubscriptionFollowsVisibility)
{
    StockHomeController *home = openStockHome();
    // Not shown yet: recorded, not subscribed.
    EXPECT_FALSE(QuoteSubscriptionManager::instance().entry(MarketType::indices));
    home->reportVisible(true);
    ASSERT_TRUE(QuoteSubscriptionManager::instance().entry(MarketType::indices));
    EXPECT_EQ(QuoteSubscriptionManager::instance().entry(MarketType::indices)->tickerList, home->indexRowsModel().tickers());

    // Kept as a copy, because the pushes below change the row's own ask.
    const Decimal ask = home->indexRowsModel().row(QStringLiteral("US500"))->ask;
    const auto pushAsk = [&](int marketType, const QString &ticker, const Decimal &value) {
        TickerPush p;
        p.marketType = marketType;
        p.ticker = ticker;
        p.ask = value;
        p.bid = value;
        p.percent = dec("0.5");
        p.change = dec("2.25");
        appEventBus().publish(TickerEvent{p});
        // Lets the published event be delivered before the caller looks at the row.
        QCoreApplication::processEvents();
    };
    struct Case {
        Decimal ask;
        int direction;
    };
    // The order counts, as each ask is compared with the one before it: the same value gives 0,
    // one more gives 1, and going back to the start gives -1.
    const Case cases[] = {{ask, 0}, {ask + dec("1"), 1}, {ask, -1}};
    for (const Case &c : cases) {
        pushAsk(6, QStringLiteral("US500"), c.ask);
        const QuoteListRow *row = home->indexRowsModel().row(QStringLiteral("US500"));
        EXPECT_EQ(row->ask, c.ask);
        EXPECT_EQ(row->askFlash, c.direction) << c.ask.toStdString();
        // The change is taken over even by the first push, whose ask did not move.
        EXPECT_EQ(row->change, dec("2.25"));
    }
    // Another kind, or an index not on the board, changes nothing.
    pushAsk(3, QStringLiteral("US30"), dec("1"));
    // US30 is on the board but was pushed under kind 3; JP225 has the right kind 6 but no row. The
    // first must keep its ask and the second must not add a row.
    pushAsk(6, QStringLiteral("JP225"), dec("1"));
    EXPECT_NE(home->indexRowsModel().row(QStringLiteral("US30"))->ask, dec("1"));
    EXPECT_FALSE(home->indexRowsModel().row(QStringLiteral("JP225")));

    home->reportVisible(false);
    // Hiding the board empties the ticker list but leaves the entry in place, unlike the start of
    // the test, where there was no entry yet.
    EXPECT_TRUE(QuoteSubscriptionManager::instance().entry(MarketType::indices)->tickerList.isEmpty());
}

TEST_F(BoardTest, RefreshEmptiesTheBoardAndTheFinancialCountThenLoadsAgainWithTheStockList)
{
    MarketListController *stocks = registerMarketListController(MarketType::stock, false);
    ASSERT_TRUE(test::waitUntil([&] { return stocks->rows()->count() > 0 && !stocks->loading(); }));
    // Brings the list to its third page, so that the return to the first one after the refresh can
    // be told apart from no reload at all.
    test::runTask(stocks->loadMarketList());
    ASSERT_EQ(stocks->page(), 3);
    StockHomeController *home = openStockHome();
    // The delay leaves time to look at the board between the emptying and the new answers. An
    // empty index list is a good answer and no failure, so the load still goes on to the
    // industries.
    sandbox().queueReply(kIndexPath, Reply::ok(QJsonArray{}).after(300));

    // Returns while the reload is still running, so the next checks see the state in between:
    // industries and financial counts gone, economic counts and the five index rows still there.
    home->refreshStockHome();
    EXPECT_TRUE(home->industryNodes().isEmpty());
    EXPECT_FALSE(home->financialCounts());
    EXPECT_TRUE(home->economicCounts()); // kept until the new answer
    EXPECT_TRUE(home->countsLoading());
    EXPECT_EQ(home->indexCount(), 5);
    // Two loads are running, the board's and the stock list's, and the checks below need both to
    // be through.
    ASSERT_TRUE(test::waitUntil([&] { return !home->industryNodes().isEmpty() && !stocks->loading(); }));
    EXPECT_FALSE(home->countsLoading());
    EXPECT_EQ(sandbox().lastRequestTo(kStockListPath)->json().value("page").toInt(), 1);
    // Page 1 was asked for and has arrived, so the next page to ask for is 2 again instead of 3.
    EXPECT_EQ(stocks->page(), 2);
}
