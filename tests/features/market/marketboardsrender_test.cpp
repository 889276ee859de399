// The market home, the stock home and the sector page rendered against the
// sandbox at both window sizes in both themes (PNGs under
// <build>/test-output/market-home), and what they show: the kind tabs and
// the data-source notice as the tabs change, the live indices, the calendar
// card only in the compact layout, the industry board, the closed banner,
// and a sector's rows and figures.
#include "homecontroller.h"
#include "marketlistcontroller.h"
#include "networkmonitor.h"
#include "pagerender.h"
#include "publicconfigcontroller.h"
#include "quotesubscriptions.h"
#include "sandboxfixture.h"
#include "servicelocator.h"
#include "sessionservices.h"
#include "stockhomecontroller.h"
#include "websocketservice.h"

#include <QQuickItem>
#include <QQuickWindow>

#include "qtprinters.h"

using namespace quorvi;
using namespace quorvi::test;

namespace {

// Each test renders a QML page through PageRenderer while the sandbox answers its requests, then
// looks items up by name in the resulting tree. SetUp signs in and gives the locator the config
// and home controllers. Tests that need loaded market data call loadConfigAndSocket before
// rendering, because the ready condition of liveStockHome also waits for a subscription to reach
// the sandbox's socket side. renderAll writes the image files, and a further single render at a
// known size supplies the root item that the detailed checks read. The locator and the
// subscription manager are shared with the pages, so the fixture resets the manager around each
// test.
const QString kSubdir = QStringLiteral("market-home");
const QUrl kMarketHome(QStringLiteral("qrc:/Quorvi/Market/MarketHomePage.qml"));
const QUrl kStockHome(QStringLiteral("qrc:/Quorvi/Market/StockHomePage.qml"));
const QUrl kSector(QStringLiteral("qrc:/Quorvi/Market/SectorPage.qml"));

class BoardRender : public SandboxTest {
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        signInAs(QStringLiteral("demo@quorvi.test"), false);
        // The manager is a singleton and outlives the fixture. Clearing it here and again in
        // TearDown keeps one test's tickers out of the next test's subscriptions.
        QuoteSubscriptionManager::instance().clear();
        config = locator().put(new PublicConfigController, Registration{{}, true, Scope::App});
        home = locator().put(new HomeController);
    }
    void TearDown() override
    {
        // Live quotes stop before the subscriptions are cleared and the base fixture goes down, so
        // this has to stay first. It also runs for tests that never switched them on.
        sandbox().sockets().setLiveQuotes(false);
        QuoteSubscriptionManager::instance().clear();
        SandboxTest::TearDown();
    }
    // Must run before a page is rendered with liveStockHome. A market home rendered without it
    // shows a spinner and hides its tabs and its tip.
    void loadConfigAndSocket()
    {
        runTask(config->loadMakerInfo());
        runTask(config->loadMarketStatus());
        WebSocketService::Environment env;
        // The socket gets a network monitor of the test's own, a fixed signed-in answer and no app
        // lifecycle watching, so the state of the machine running the test does not decide whether
        // it connects.
        env.network = std::make_shared<ManualNetworkMonitor>();
        env.isSignedIn = [] { return true; };
        env.observeAppLifecycle = false;
        env.readyWait = std::chrono::hours(1);
        auto *socket = locator().put(new WebSocketService(env), sessionPermanent());
        // A fatal assertion returns from this helper only, not from the test that called it, and
        // it requires the helper to return void.
        ASSERT_TRUE(waitUntil([&] { return socket->connected(); }));
        sandbox().sockets().setLiveQuotes(true, 50);
    }
    // Ready once the stock home has its boards and the indices are pushed live.
    RenderOptions liveStockHome()
    {
        RenderOptions o;
        o.settleMs = 500;
        o.ready = [this](QQuickItem *root) {
            // The controller is looked up on each poll instead of being captured, since it may not
            // exist yet when these options are built. Null counts as not ready and stops the chain
            // before anything is read from it.
            auto *c = locator().find<StockHomeController>();
            // Five indices, seven industry nodes and finished counts cover the loaded data. The
            // single visible US500 tile shows that the page has drawn it, and the active ticker
            // shows that the subscription has arrived at the sandbox, so a picture is not taken of
            // a half-filled page.
            return c && c->indexCount() == 5 && c->industryNodes().size() == 7 && !c->countsLoading()
                && countVisibleItems(root, QStringLiteral("indexTile-US500")) == 1
                && sandbox().sockets().activeTickers(1).contains(QStringLiteral("US500"));
        };
        return o;
    }
    static QStringList texts(QQuickItem *root, const char *name)
    {
        return visibleTexts(findItem(root, QString::fromLatin1(name)));
    }
    static QString textOf(QQuickItem *root, const char *name)
    {
        QQuickItem *item = findItem(root, QString::fromLatin1(name));
        // A missing item gives a marker text, so the comparison fails with a readable message
        // instead of dereferencing null.
        return item ? item->property("text").toString() : QStringLiteral("<missing>");
    }

    // SetUp fills both pointers and hands the objects to the locator; the tests only read through
    // them and do not delete them.
    PublicConfigController *config = nullptr;
    HomeController *home = nullptr;
    // Holds the page rendered last. Root items belong to one render, so the tests fetch rootItem()
    // again after each one.
    PageRenderer renderer;
};

} // namespace

TEST_F(BoardRender, BeforeTheMakersKindsTheMarketHomeShowsItsTitleAndASpinner)
{
    // No ready condition is set: without the config there is no data to wait for, and the waiting
    // state itself is what gets checked.
    RenderOptions o;
    o.size = {393, 851};
    ASSERT_FALSE(renderer.render(kMarketHome, o).isNull()) << renderer.errorText().toStdString();
    EXPECT_TRUE(renderer.errors().isEmpty()) << renderer.errorText().toStdString();
    QQuickItem *root = renderer.rootItem();
    EXPECT_EQ(textOf(root, "marketHomeTitle"), QStringLiteral("Market"));
    EXPECT_TRUE(findItem(root, QStringLiteral("marketHomeSpinner"))->isVisible());
    EXPECT_FALSE(findItem(root, QStringLiteral("marketTabs"))->isVisible());
    EXPECT_FALSE(findItem(root, QStringLiteral("dataSourceTip"))->isVisible());
}

TEST_F(BoardRender, TheMarketHomeTabsAndItsDataSourceNoticeFollowTheSelectedKind)
{
    loadConfigAndSocket();
    const QStringList files = renderer.renderAll(kMarketHome, kSubdir, QStringLiteral("market-home"), liveStockHome());
    // Two window sizes times two themes make four files; fewer means that a render failed, and the
    // error text says why.
    EXPECT_EQ(files.size(), 4) << renderer.errorText().toStdString();

    RenderOptions o = liveStockHome();
    o.size = {393, 851};
    ASSERT_FALSE(renderer.render(kMarketHome, o).isNull()) << renderer.errorText().toStdString();
    QQuickItem *root = renderer.rootItem();
    // This order also gives the indexes for selectTab below: 0 is Stocks and 1 is Forex.
    EXPECT_EQ(texts(root, "marketTabs"), (QStringList{"Stocks", "Forex", "Commodities", "Crypto", "Indices", "Funds", "ETF"}));
    EXPECT_EQ(textOf(root, "dataSourceTitle"), QStringLiteral("Charles Schwab"));
    // On first display the tip names "Broker", even on the stock tab.
    EXPECT_EQ(textOf(root, "dataSourceTip"), QStringLiteral("The following quotes are provided by Broker"));

    // A QML function with untyped parameters takes them as QVariant, so the index has to be passed
    // as one for the call to match.
    QMetaObject::invokeMethod(root, "selectTab", Q_ARG(QVariant, 1));
    // Waiting for the forex page to become visible makes sure that the tip and title below are
    // read after the switch.
    ASSERT_TRUE(waitUntil([&] { return findItem(root, QStringLiteral("marketKindPage-forex"))->isVisible(); }));
    EXPECT_EQ(textOf(root, "dataSourceTip"), QStringLiteral("The following quotes are provided by Market Makers & Brokers"));
    // The stock title above is a fixed text, while this one is compared with the loaded maker
    // info, so it follows the sandbox's data.
    EXPECT_EQ(textOf(root, "dataSourceTitle"), config->makerInfo()->makerInfo->shortName.value_or(QString()));
    EXPECT_FALSE(findItem(root, QStringLiteral("marketKindPage-stock"))->isVisible());
    // renderAll captures the page as it first opens; the forex tab needs a grab of its own once it
    // is selected.
    renderer.window()->grabWindow().save(outputDir(kSubdir) + QStringLiteral("/market-home-forex-compact-dark.png"));

    QMetaObject::invokeMethod(root, "selectTab", Q_ARG(QVariant, 0));
    // Choosing the stock tab gives a different tip from the one shown before any tab was chosen,
    // so this check and the first one cannot be merged.
    EXPECT_EQ(textOf(root, "dataSourceTip"), QStringLiteral("The following quotes are provided by TD Ameritrade"));
}

TEST_F(BoardRender, TheStockHomeShowsLiveIndicesTheBoardsAndTheClosedBanner)
{
    loadConfigAndSocket();
    const QStringList files = renderer.renderAll(kStockHome, kSubdir, QStringLiteral("stock-home"), liveStockHome());
    EXPECT_EQ(files.size(), 4) << renderer.errorText().toStdString();

    struct Case {
        QSize size;
        bool calendarShown;
    };
    // Both layouts get the same checks except for the calendar: at 393 wide its card is visible,
    // at 1280 it exists but is hidden.
    for (const Case &c : {Case{{393, 851}, true}, Case{{1280, 800}, false}}) {
        RenderOptions o = liveStockHome();
        o.size = c.size;
        ASSERT_FALSE(renderer.render(kStockHome, o).isNull()) << renderer.errorText().toStdString();
        EXPECT_TRUE(renderer.errors().isEmpty()) << renderer.errorText().toStdString();
        QQuickItem *root = renderer.rootItem();
        // The width labels the failures, since both cases run through the same lines.
        const std::string what = std::to_string(c.size.width());
        EXPECT_EQ(countVisibleItems(root, QStringLiteral("indexTile-US2000")), 1) << what;
        EXPECT_EQ(findItem(root, QStringLiteral("calendarCard"))->isVisible(), c.calendarShown) << what;
        const QStringList board = texts(root, "industryBoard");
        EXPECT_TRUE(board.contains("Technology")) << board.join("|").toStdString();
        EXPECT_TRUE(board.contains("Industrials"));
        if (c.calendarShown) {
            const QStringList calendar = texts(root, "calendarCard");
            EXPECT_TRUE(calendar.contains("+2")) << calendar.join("|").toStdString(); // 7 marks, 5 shown
        }
        // The demo's stock market is closed: the banner with its hours, once.
        EXPECT_EQ(countVisibleItems(root, QStringLiteral("closedBanner")), 1) << what;
    }

    // The closed banner's close button hides it for the life of the page.
    QQuickItem *root = renderer.rootItem();
    // The renderer still holds the page of the last case, 1280 by 800, so the close is tried on
    // that one.
    QQuickItem *banner = findItem(root, QStringLiteral("closedBanner"));
    QMetaObject::invokeMethod(banner, "close");
    EXPECT_FALSE(banner->isVisible());

    // Without the closed notice wanted, no banner whatever the market state.
    RenderOptions o = liveStockHome();
    // A fresh render makes a new page, so the zero count below comes from this property and not
    // from the close above.
    o.properties = {{"showClosedNotice", false}};
    ASSERT_FALSE(renderer.render(kStockHome, o).isNull());
    EXPECT_EQ(countVisibleItems(renderer.rootItem(), QStringLiteral("closedBanner")), 0);
}

TEST_F(BoardRender, ASectorPageShowsItsRowsFiguresAndTheEndOfTheList)
{
    loadConfigAndSocket();
    RenderOptions o;
    // The page takes its sector from the route arguments, so they are set as a property here in
    // place of a navigation.
    o.properties = {{"routeArguments", QVariantMap{{"industryId", "101"}, {"industryName", "Technology"}}}};
    o.ready = [](QQuickItem *root) { return countVisibleItems(root, QStringLiteral("sectorRow-AAPL")) == 1; };
    const QStringList files = renderer.renderAll(kSector, kSubdir, QStringLiteral("sector"), o);
    EXPECT_EQ(files.size(), 4) << renderer.errorText().toStdString();

    // The options keep the route arguments and the ready condition from above; only the size is
    // added.
    o.size = {1280, 800};
    ASSERT_FALSE(renderer.render(kSector, o).isNull()) << renderer.errorText().toStdString();
    QQuickItem *root = renderer.rootItem();
    const QStringList shown = visibleTexts(root);
    EXPECT_TRUE(shown.contains("Sector Snapshot")) << shown.join("|").toStdString();
    EXPECT_TRUE(shown.contains("Top Performer"));
    // 7 rows do not fill the desktop list: the next page is asked for
    // without a scroll, and its empty answer ends the list.
    const QString sectorPath = sandbox::appPath(QStringLiteral("/app-api/v1/market/get-stock-list-by-industry"));
    ASSERT_TRUE(test::waitUntil([&] { return countVisibleItems(root, QStringLiteral("sectorBottomEnd")) == 1; }));
    // Page 1 brought the 7 rows and page 2 came back empty. A request for page 3 would mean that
    // the list had not ended.
    EXPECT_EQ(sandbox().lastRequestTo(sectorPath)->json().value("page").toInt(), 2);
    // The controller is taken from the page and read by property name, so the test needs no sector
    // controller type.
    auto *sector = qvariant_cast<QObject *>(root->property("controller"));
    ASSERT_TRUE(sector);
    const int advancers = sector->property("advancerCount").toInt();
    // The count comes from the controller and the total of 7 is fixed. With 4 advancers the tile
    // reads "4/7" and the chips "Gainers 4" and "Decliners 3", so each row that does not advance
    // has to count as a decliner.
    EXPECT_TRUE(visibleTexts(findItem(root, QStringLiteral("advancersTile"))).contains(QString::number(advancers) + QStringLiteral("/7")));
    EXPECT_EQ(textOf(root, "gainersChip"), QStringLiteral("Gainers ") + QString::number(advancers));
    EXPECT_EQ(textOf(root, "declinersChip"), QStringLiteral("Decliners ") + QString::number(7 - advancers));

    // A sector without stocks shows the empty text, not the footer.
    o.properties = {{"routeArguments", QVariantMap{{"industryId", "999"}, {"industryName", "Nothing"}}}};
    // The ready condition has to change with the sector: no AAPL row will come for this one, and
    // the old condition would never be met.
    o.ready = [](QQuickItem *root) { return countVisibleItems(root, QStringLiteral("sectorNoData")) == 1; };
    o.size = {393, 851};
    ASSERT_FALSE(renderer.render(kSector, o).isNull()) << renderer.errorText().toStdString();
    EXPECT_EQ(countVisibleItems(renderer.rootItem(), QStringLiteral("sectorBottomEnd")), 0);
}
