// The market workspace rendered with live quotes from the sandbox at both
// window sizes in both themes (PNGs under <build>/test-output/market), and
// what it shows: the kinds, the board of the selected kind, the cards of
// its style with the values the pushes bring, and the side column.
#include "homecontroller.h"
#include "marketdata.h"
#include "marketlistcontroller.h"
#include "networkmonitor.h"
#include "pagerender.h"
#include "publicconfigcontroller.h"
#include "quotesubscriptions.h"
#include "sandboxfixture.h"
#include "servicelocator.h"
#include "sessionservices.h"
#include "websocketservice.h"

#include <QQuickItem>
#include <QQuickWindow>

#include "qtprinters.h"

using namespace quorvi;
using namespace quorvi::test;

namespace {

const QString kSubdir = QStringLiteral("market");
const QUrl kWorkspace(QStringLiteral("qrc:/Quorvi/Market/MarketWorkspace.qml"));

class MarketRender : public SandboxTest {
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        signInAs(QStringLiteral("demo@quorvi.test"), false);
        QuoteSubscriptionManager::instance().clear();
        config = locator().put(new PublicConfigController, Registration{{}, true, Scope::App});
        runTask(config->loadMakerInfo());
        runTask(config->loadMarketStatus());

        WebSocketService::Environment env;
        env.network = std::make_shared<ManualNetworkMonitor>();
        env.isSignedIn = [] { return true; };
        env.observeAppLifecycle = false;
        env.readyWait = std::chrono::hours(1);
        socket = locator().put(new WebSocketService(env), sessionPermanent());
        ASSERT_TRUE(waitUntil([&] { return socket->connected(); }));
        sandbox().sockets().setLiveQuotes(true, 50);
        home = locator().put(new HomeController);
    }
    void TearDown() override
    {
        sandbox().sockets().setLiveQuotes(false);
        QuoteSubscriptionManager::instance().clear();
        SandboxTest::TearDown();
    }

    // Waits until the kind's list shows cards and the sandbox pushes them.
    RenderOptions live(const QString &kindKey)
    {
        RenderOptions o;
        o.settleMs = 700; // long enough for redraws and a few flashes
        o.ready = [this, kindKey](QQuickItem *root) {
            auto *list = locator().find<MarketListController>(kindKey + QStringLiteral("List"));
            return list && list->rows()->count() >= 20 && countVisibleItems(root, QStringLiteral("compactCard")) + countVisibleItems(root, QStringLiteral("desktopCard")) > 0
                && sandbox().sockets().activeTickers(1).contains(list->rowsModel().rowAt(0)->ticker);
        };
        return o;
    }

    PublicConfigController *config = nullptr;
    WebSocketService *socket = nullptr;
    HomeController *home = nullptr;
    PageRenderer renderer;
};

// The maker's kinds in the display order.
const QStringList kKinds{"stock", "forex", "spot", "crypto", "indices", "fund", "etf"};

// One kind per test, so that the program's shards share the renders out.
class MarketKindRender : public MarketRender, public ::testing::WithParamInterface<int> {};

} // namespace

TEST_P(MarketKindRender, TheWorkspaceShowsLiveQuotesOfTheKind)
{
    const int index = GetParam();
    ASSERT_EQ(home->marketKinds(), kKinds);
    home->setMarketIndex(index);
    const QString kind = kKinds[index];
    const QStringList files = renderer.renderAll(kWorkspace, kSubdir, QStringLiteral("workspace-") + kind, live(kind));
    EXPECT_EQ(files.size(), 4) << kind.toStdString() << renderer.errorText().toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryKind, MarketKindRender, ::testing::Range(0, int(kKinds.size())),
                         [](const ::testing::TestParamInfo<int> &info) { return kKinds[info.param].toStdString(); });

TEST_F(MarketRender, TheWorkspaceShowsTheSelectedKindsBoardCardsAndSideColumn)
{
    ASSERT_EQ(home->marketKinds(), kKinds);
    // The stock board first, so that it goes out of view below.
    home->setMarketIndex(0);
    ASSERT_FALSE(renderer.render(kWorkspace, live(QStringLiteral("stock"))).isNull()) << renderer.errorText().toStdString();

    // Forex on the desktop: its board, FX cards with live values, only its tickers subscribed.
    home->setMarketIndex(1);
    RenderOptions o = live(QStringLiteral("forex"));
    ASSERT_FALSE(renderer.render(kWorkspace, o).isNull()) << renderer.errorText().toStdString();
    QQuickItem *root = renderer.rootItem();
    const QStringList shown = visibleTexts(root);
    EXPECT_TRUE(shown.contains("Forex Board")) << shown.join("|").toStdString();
    EXPECT_TRUE(shown.contains("Depth"));
    EXPECT_TRUE(shown.contains("K-Line"));
    EXPECT_TRUE(shown.contains("FX"));
    EXPECT_FALSE(findItem(root, QStringLiteral("marketSideColumn"))->isVisible()); // 1280 is narrow
    auto *forex = locator().find<MarketListController>(QStringLiteral("forexList"));
    ASSERT_TRUE(forex);
    const QString first = forex->rowsModel().rowAt(0)->ticker;
    EXPECT_TRUE(shown.contains(first));
    // Only the cards in the board's visible part are drawn; scrolled to its
    // end, the last card shows and the first does not.
    const int drawn = countVisibleItems(root, QStringLiteral("desktopCard"));
    EXPECT_GT(drawn, 0);
    EXPECT_LT(drawn, forex->rows()->count());
    const QString last = forex->rowsModel().rowAt(forex->rows()->count() - 1)->ticker;
    EXPECT_FALSE(shown.contains(last));
    QQuickItem *scroll = findItem(root, QStringLiteral("marketListScroll"));
    ASSERT_TRUE(scroll);
    scroll->setProperty("contentY", scroll->property("contentHeight").toReal() - scroll->height());
    const QStringList scrolled = visibleTexts(root);
    EXPECT_TRUE(scrolled.contains(last)) << scrolled.join("|").toStdString();
    EXPECT_FALSE(scrolled.contains(first));
    scroll->setProperty("contentY", 0);
    // The pushes reach the rows: the shown bid follows the row.
    ASSERT_TRUE(waitUntil([&] { return forex->rowsModel().rowAt(0)->bidFlash != 0; }));
    EXPECT_FALSE(QuoteSubscriptionManager::instance().entry(MarketType::forex)->tickerList.isEmpty());
    // The stock board went out of view: its tickers are no longer subscribed.
    EXPECT_TRUE(QuoteSubscriptionManager::instance().entry(MarketType::stock)->tickerList.isEmpty());

    // Wide: the side column with the session status; stock is closed in the demo.
    home->setMarketIndex(0);
    o = live(QStringLiteral("stock"));
    o.size = {1700, 1000};
    const QImage wide = renderer.render(kWorkspace, o);
    ASSERT_FALSE(wide.isNull()) << renderer.errorText().toStdString();
    wide.save(outputDir(kSubdir) + QStringLiteral("/workspace-stock-wide-dark.png"));
    root = renderer.rootItem();
    EXPECT_TRUE(findItem(root, QStringLiteral("marketSideColumn"))->isVisible());
    const QStringList side = visibleTexts(findItem(root, QStringLiteral("marketSideColumn")));
    EXPECT_TRUE(side.contains("Closed")) << side.join("|").toStdString();
    EXPECT_TRUE(std::any_of(side.begin(), side.end(), [](const QString &t) { return t.startsWith("Closed: "); }));
    // The notice moved to the side column: the board shows no banner.
    EXPECT_FALSE(findItem(findItem(root, QStringLiteral("marketBoard")), QStringLiteral("closedBanner"))->isVisible());
}

TEST_F(MarketRender, TheSelectedKindAndTheSideColumnFollowTheIndexAndTheWindowWidth)
{
    struct Case {
        int index;
        int width;
        const char *board;
        int sideWidth; // 0: no side column
    };
    const Case cases[] = {
        {99, 1280, "ETF Board", 0},     // beyond the list: the last kind
        {-1, 1280, "Stocks Board", 0},  // negative: the first
        {0, 1659, "Stocks Board", 0},
        {0, 1660, "Stocks Board", 308},
        {0, 1820, "Stocks Board", 332},
        {1, 1579, "Forex Board", 0},
        {1, 1580, "Forex Board", 228},
        {1, 1760, "Forex Board", 252},
    };
    for (const Case &c : cases) {
        const std::string what = std::to_string(c.index) + " at " + std::to_string(c.width);
        home->setMarketIndex(c.index);
        RenderOptions o;
        o.size = {c.width, 900};
        ASSERT_FALSE(renderer.render(kWorkspace, o).isNull()) << what << renderer.errorText().toStdString();
        EXPECT_TRUE(renderer.errors().isEmpty()) << what << renderer.errorText().toStdString();
        QQuickItem *root = renderer.rootItem();
        EXPECT_EQ(findItem(root, QStringLiteral("boardTitle"))->property("text").toString(), QString::fromLatin1(c.board)) << what;
        QQuickItem *side = findItem(root, QStringLiteral("marketSideColumn"));
        EXPECT_EQ(side->isVisible(), c.sideWidth > 0) << what;
        if (c.sideWidth > 0)
            EXPECT_EQ(side->width(), c.sideWidth) << what;
        // The closed stock market's notice is in the board exactly when the side column is not.
        if (QString::fromLatin1(c.board) == QLatin1String("Stocks Board"))
            EXPECT_EQ(countVisibleItems(findItem(root, QStringLiteral("marketBoard")), QStringLiteral("closedBanner")), c.sideWidth > 0 ? 0 : 1) << what;
    }

    // The header's line: the short one below 1460, the long one from there.
    for (const int width : {1459, 1460}) {
        RenderOptions o;
        o.size = {width, 900};
        ASSERT_FALSE(renderer.render(kWorkspace, o).isNull());
        const QStringList texts = visibleTexts(findItem(renderer.rootItem(), QStringLiteral("marketHeader")));
        EXPECT_EQ(texts.contains("Quotes routing and market selection live here."), width < 1460) << width;
    }
}

TEST_F(MarketRender, TheDesktopGridFillsEveryRowWithAsManyCardsAsTheWidthHolds)
{
    // Cells at most 310 wide below 1180, 270 from 1180, 250 from 1500, 12
    // apart: a row holds the fewest cards that keep the cells within that,
    // and its last card ends at the grid's right edge.
    const int widths[] = {1000, 1179, 1180, 1499, 1500, 1700, 1984, 2308, 2560};
    for (const int width : widths) {
        SCOPED_TRACE(width);
        // The grid alone reports no visibility, so nothing is subscribed:
        // ready once the first page's cards are laid out.
        RenderOptions o;
        o.size = {width, 900};
        o.ready = [](QQuickItem *root) {
            auto *list = locator().find<MarketListController>(QStringLiteral("forexList"));
            return list && list->rows()->count() >= 20 && countVisibleItems(root, QStringLiteral("desktopCard")) > 0;
        };
        ASSERT_FALSE(renderer.renderInline(R"(
import QtQuick
import Quorvi.Market
Item { MarketListGrid { objectName: "grid"; width: parent.width; kindKey: "forex" } }
)", o).isNull()) << renderer.errorText().toStdString();
        QQuickItem *cards = findItem(renderer.rootItem(), QStringLiteral("quoteCards"));
        ASSERT_TRUE(cards);
        const qreal maxCell = width >= 1500 ? 250 : width >= 1180 ? 270 : 310;
        int columns = 1;
        while ((width - (columns - 1) * 12.0) / columns > maxCell)
            ++columns;
        QList<QQuickItem *> firstRow;
        for (QQuickItem *card : cards->childItems())
            if (card->isVisible() && card->width() > 0 && qFuzzyIsNull(card->y()))
                firstRow << card;
        ASSERT_EQ(firstRow.size(), columns);
        qreal right = 0;
        for (QQuickItem *card : firstRow) {
            EXPECT_LE(card->width(), maxCell);
            right = std::max(right, card->x() + card->width());
        }
        EXPECT_NEAR(right, width, 0.5);
    }
}

TEST_F(MarketRender, ABoardWhosePagesFitItsViewLoadsOnUntilTheListEnds)
{
    // At 2560×1440 the first twenty forex cards do not fill the board: the
    // next pages come without a scroll, up to the empty page that ends it.
    home->setMarketIndex(1);
    RenderOptions o = live(QStringLiteral("forex"));
    o.size = {2560, 1440};
    ASSERT_FALSE(renderer.render(kWorkspace, o).isNull()) << renderer.errorText().toStdString();
    auto *forex = locator().find<MarketListController>(QStringLiteral("forexList"));
    ASSERT_TRUE(forex);
    ASSERT_TRUE(waitUntil([&] { return forex->pagingState().noMore(); }));
    EXPECT_EQ(forex->rows()->count(), int(sandbox::demoTickers(0).size()));
    QList<int> pages;
    for (const sandbox::RecordedRequest &r : sandbox().requestsTo(sandbox::appPath(QStringLiteral("/app-api/v1/market/ticker-list"))))
        if (r.json().value("query").toObject().value("marketType").toInt() == 0)
            pages << r.json().value("page").toInt();
    EXPECT_EQ(pages, (QList<int>{1, 2, 3, 4}));
}
