// The instrument page rendered with live quotes and depth from the sandbox
// in both layouts and both themes (PNGs under <build>/test-output/instrument),
// and what each layout shows for the kinds: identity, status, sections,
// the order book's cut and its toggle, the tabs of the stock family.
#include "instrumenttesting.h"
#include "klinechartcontroller.h"
#include "pagerender.h"
#include "publicconfigcontroller.h"
#include "quotesubscriptions.h"
#include "sandboxfixture.h"
#include "screenadapter.h"
#include "servicelocator.h"
#include "sessionservices.h"
#include "websocketservice.h"

#include <QQuickItem>
#include <QQuickWindow>

#include "qtprinters.h"

using namespace quorvi;
using namespace quorvi::test;

namespace {

const QString kSubdir = QStringLiteral("instrument");
const QUrl kPage(QStringLiteral("qrc:/Quorvi/Instrument/InstrumentDetailPage.qml"));

// Builds the route arguments the page is opened with. Prices travel as strings, and percent and
// change are the same for all kinds. The kind must be a key that marketTypeFromKey knows, because
// live() dereferences its result without checking it.
QVariantMap argumentsOf(const QString &kind, const QString &ticker, const QString &name, const QString &logo,
                        const QString &ask, const QString &bid)
{
    return QVariantMap{{"kindKey", kind}, {"ticker", ticker}, {"name", name}, {"logo", logo},
                       {"percent", "1.25"}, {"change", "0.0123"}, {"ask", ask}, {"bid", bid}};
}

// The renderer is a member, so it exists before SetUp and is destroyed only after TearDown has
// finished. That is why TearDown has to replace the page itself and can't leave it to the
// destructor.
class InstrumentRender : public InstrumentTest {
protected:
    void SetUp() override
    {
        InstrumentTest::SetUp();
        runTask(config->loadMarketStatus());
        socket = startSocket();
        sandbox().sockets().setLiveQuotes(true, 50);
    }
    void TearDown() override
    {
        // The last page goes before the controllers it shows.
        renderer->renderInline("import QtQuick\nItem {}", RenderOptions{});
        // Runs the events queued by the page swap while the sandbox and the base fixture are still
        // up.
        QCoreApplication::processEvents();
        sandbox().sockets().setLiveQuotes(false);
        InstrumentTest::TearDown();
    }

    // Waits for the detail, and for a live book where the kind has one.
    RenderOptions live(const QVariantMap &arguments, bool depth)
    {
        RenderOptions o;
        o.properties = {{"routeArguments", arguments}};
        o.settleMs = 400;
        // The tag is built from the same kind and ticker that the page receives, so the lookup
        // below finds the page's own controller and not one for another instrument.
        const QString tag = InstrumentDetailController::tagFor(*marketTypeFromKey(arguments.value("kindKey").toString()),
                                                               arguments.value("ticker").toString());
        // Captures by value, since the predicate is called after live() has returned. The
        // controller is looked up on each call because it may not exist yet on the first ones; a
        // null result means not ready. With depth set, both sides must hold exactly ten levels, so
        // later checks on a cut book start from a full one.
        o.ready = [tag, depth](QQuickItem *) {
            auto *c = locator().find<InstrumentDetailController>(tag);
            return c && c->detailLoaded() && !c->topTradersLoading() && !c->newsLoading()
                && (!depth || (c->askLevels().size() == 10 && c->bidLevels().size() == 10));
        };
        return o;
    }
    // A missing item gives a placeholder such as "<no askSide>" in place of a null dereference, so
    // a contains() check fails with the name in its message. A check that a text is absent would
    // pass on that placeholder, so assert that the item exists first.
    static QStringList texts(QQuickItem *root, const char *name)
    {
        QQuickItem *item = findItem(root, QString::fromLatin1(name));
        return item ? visibleTexts(item) : QStringList{QStringLiteral("<no ") + QString::fromLatin1(name) + ">"};
    }

    WebSocketService *socket = nullptr;
    std::optional<PageRenderer> renderer{std::in_place};
};

} // namespace

TEST_F(InstrumentRender, EachKindRendersLiveInBothLayoutsAndThemes)
{
    // The file member ends the image names, as in "page-crypto", and labels the trace. Depth tells
    // live() whether to wait for a book; waiting for one on the stock would never become ready if
    // no levels arrive.
    struct Case {
        const char *file;
        QVariantMap arguments;
        bool depth;
    };
    const Case cases[] = {
        {"crypto", argumentsOf("crypto", "BTCUSDT", "Bitcoin", QString(), "67250.5", "67240.1"), true},
        {"stock", argumentsOf("stock", "AAPL", "Apple Inc.", QString(), "189.84", "189.80"), false},
        {"forex", argumentsOf("forex", "EURGBP", "EUR / GBP", "EUR,GBP", "0.85431", "0.85419"), true},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.file);
        // One call covers two layouts in two themes, hence four files for each kind.
        const QStringList files = renderer->renderAll(kPage, kSubdir, QStringLiteral("page-") + k.file, live(k.arguments, k.depth));
        EXPECT_EQ(files.size(), 4) << renderer->errorText().toStdString();
    }
}

TEST_F(InstrumentRender, TheDesktopLayoutShowsTheSectionsOfTheKindAndTheBookCut)
{
    RenderOptions o = live(argumentsOf("crypto", "BTCUSDT", "Bitcoin", QString(), "67250.5", "67240.1"), true);
    o.size = {1400, 900};
    ASSERT_FALSE(renderer->render(kPage, o).isNull()) << renderer->errorText().toStdString();
    QQuickItem *root = renderer->rootItem();
    // Crypto: the name is the title, the ticker the subtitle; open around the clock.
    const QStringList header = texts(root, "instrumentHeader");
    EXPECT_TRUE(header.contains("Bitcoin")) << header.join("|").toStdString();
    EXPECT_TRUE(header.contains("BTCUSDT"));
    EXPECT_TRUE(header.contains("CRYPTO"));
    EXPECT_TRUE(header.contains("LIVE"));
    // Ten levels a side: collapsed to six, with the More pill.
    EXPECT_EQ(findItem(root, "askSide")->property("toggleable").toBool(), true);
    const QStringList ask = texts(root, "askSide");
    EXPECT_TRUE(ask.contains("More")) << ask.join("|").toStdString();
    auto *desktop = findItem(root, "instrumentDesktop");
    ASSERT_TRUE(desktop);
    EXPECT_FALSE(desktop->property("headerStacked").toBool()); // 1400 >= 1320
    EXPECT_TRUE(desktop->property("sideBySide").toBool());
    EXPECT_EQ(desktop->property("rightWidth").toDouble(), 324);
    EXPECT_TRUE(findItem(root, "tradeButton")->isEnabled());
    // Sets the page's own property where a user would press the pill. Events must run before the
    // texts are read again, so that the items have followed the change.
    root->setProperty("depthExpanded", true);
    QCoreApplication::processEvents();
    EXPECT_TRUE(texts(root, "askSide").contains("Less"));

    // A closed stock: CLOSED, no depth section, a disabled trade button, news "More".
    o = live(argumentsOf("stock", "AAPL", "Apple Inc.", QString(), "189.84", "189.80"), false);
    // 1000 lies between the two thresholds: under 1320, so the header stacks, but over 960, so the
    // desktop layout stays.
    o.size = {1000, 900};
    ASSERT_FALSE(renderer->render(kPage, o).isNull()) << renderer->errorText().toStdString();
    // Each render loads a new page, so the root and the items found under the earlier one must be
    // fetched again.
    root = renderer->rootItem();
    EXPECT_TRUE(texts(root, "instrumentHeader").contains("CLOSED"));
    EXPECT_FALSE(findItem(root, "depthSection")->isVisible());
    EXPECT_FALSE(findItem(root, "tradeButton")->isEnabled());
    EXPECT_TRUE(findItem(root, "newsMore")->isVisible());
    desktop = findItem(root, "instrumentDesktop");
    EXPECT_TRUE(desktop->property("headerStacked").toBool());
    EXPECT_FALSE(desktop->property("sideBySide").toBool());
    // The chart takes 0.54 of the page's height, within 380 and 560: 486 at
    // 900, 380 at 600, 560 at 1200.
    EXPECT_DOUBLE_EQ(desktop->property("chartHeight").toDouble(), 486);
    // 0.54 of 600 is 324, raised to 380; 0.54 of 1200 is 648, cut to 560. Going back to 900 shows
    // that the height follows the window in both directions. The width stays at 1000, so the
    // layout isn't rebuilt and the desktop pointer remains usable.
    for (const auto &[height, chart] : {std::pair{600, 380.0}, std::pair{1200, 560.0}, std::pair{900, 486.0}}) {
        renderer->window()->resize(1000, height);
        QCoreApplication::processEvents();
        EXPECT_DOUBLE_EQ(desktop->property("chartHeight").toDouble(), chart) << height;
    }
}

// Crossing 960 px either way builds the other layout, not another page: the
// chart keeps its controller with the interval, the indicator and the
// drawings, and the main column its scroll position.
TEST_F(InstrumentRender, TheLayoutSwitchKeepsTheChartAndTheScrollPosition)
{
    const QString chartTag = KlineChartController::tagFor(MarketType::crypto, QStringLiteral("BTCUSDT"));
    // Asks isCreated first, so polling before the page has made its chart simply gives null.
    const auto chartNow = [chartTag]() -> KlineChartController * {
        return locator().isCreated<KlineChartController>(chartTag) ? locator().find<KlineChartController>(chartTag) : nullptr;
    };
    RenderOptions o = live(argumentsOf("crypto", "BTCUSDT", "Bitcoin", QString(), "67250.5", "67240.1"), true);
    o.size = {1400, 900};
    // Keeps the page's predicate under another name before o.ready is replaced, then adds the
    // chart's own condition: idle and with candles.
    o.ready = [pageReady = o.ready, chartNow](QQuickItem *root) {
        const KlineChartController *chart = chartNow();
        return pageReady(root) && chart && !chart->isBusy() && chart->candleCount() > 0;
    };
    ASSERT_FALSE(renderer->render(kPage, o).isNull()) << renderer->errorText().toStdString();
    QQuickItem *root = renderer->rootItem();
    // A QPointer turns null when its object is destroyed, which lets the loop below detect a chart
    // that went away with its layout.
    const QPointer<KlineChartController> chart = chartNow();
    ASSERT_TRUE(chart);
    chart->selectInterval(enumCode(KlineTypeEnum::oneHour));
    // The new interval loads its own candles, and the drawing below is anchored to the last one,
    // so the list must not be empty.
    ASSERT_TRUE(waitUntil([&] { return !chart->isBusy() && chart->candleCount() > 0; }));
    chart->setSecondaryStateName(QStringLiteral("KDJ"));
    ChartDrawingController *drawings = chart->drawingController();
    drawings->setDrawTool(kline::ChartDrawTool::horizontalLine);
    // A horizontal line is complete after a single point, so one call adds one drawing.
    drawings->placeDrawingPoint({chart->candles().back().time, 67000});
    ASSERT_EQ(drawings->drawings().size(), 1u);
    // A value other than zero, because a newly built scroll area would start at zero and hide a
    // lost position.
    findItem(root, "mainScroll")->setProperty("contentY", 240);

    struct Step {
        QSize size;
        const char *layout;
    };
    // Starting from desktop at 1400, each step crosses 960: down to 800, up to 1400, then down to
    // 959, one pixel under the limit.
    for (const Step &s : {Step{{800, 900}, "instrumentCompact"}, Step{{1400, 900}, "instrumentDesktop"},
                          Step{{959, 900}, "instrumentCompact"}}) {
        SCOPED_TRACE(s.layout);
        // The adapter is given the size along with the window, so both agree before the events
        // run.
        ScreenAdapter::instance()->setWindowSize(s.size.width(), s.size.height());
        renderer->window()->resize(s.size);
        spin(100);
        ASSERT_TRUE(findItem(root, s.layout));
        ASSERT_TRUE(chart) << "the chart's controller went with the old layout";
        // Compares addresses: a new controller registered under the same tag would not pass. The
        // next check does the same for the panel of the layout just built.
        EXPECT_EQ(chartNow(), chart.data());
        EXPECT_EQ(findItem(root, "chartPanel")->property("chart").value<QObject *>(), chart.data());
        EXPECT_EQ(chart->selectedInterval(), KlineTypeEnum::oneHour);
        EXPECT_EQ(chart->secondaryStateName(), QStringLiteral("KDJ"));
        EXPECT_EQ(drawings->drawings().size(), 1u);
        EXPECT_GT(chart->candleCount(), 0);
        // Polls because the position may be restored later than the layout appears. The item is
        // looked up each time, since the scroll area belongs to the current layout.
        EXPECT_TRUE(waitUntil([&] { return findItem(root, "mainScroll")->property("contentY").toReal() == 240; }))
            << findItem(root, "mainScroll")->property("contentY").toReal();
    }
}

TEST_F(InstrumentRender, TheCompactLayoutHasTabsForTheStockFamilyAndCutsTheBookToFive)
{
    RenderOptions o = live(argumentsOf("forex", "EURGBP", "EUR / GBP", "EUR,GBP", "0.85431", "0.85419"), true);
    o.size = {393, 851};
    ASSERT_FALSE(renderer->render(kPage, o).isNull()) << renderer->errorText().toStdString();
    QQuickItem *root = renderer->rootItem();
    ASSERT_TRUE(findItem(root, "instrumentCompact"));
    EXPECT_FALSE(visibleTexts(root).contains("News")); // no tabs for forex
    QQuickItem *book = findItem(root, "compactBook");
    ASSERT_TRUE(book);
    // live() has already waited for ten levels a side, so five here is the layout's cut and not a
    // book still filling.
    EXPECT_EQ(book->property("asks").value<QObject *>()->property("count").toInt(), 5);
    root->setProperty("depthExpanded", true);
    QCoreApplication::processEvents();
    EXPECT_EQ(book->property("asks").value<QObject *>()->property("count").toInt(), 10);
    EXPECT_TRUE(texts(root, "bookMore").contains("More")); // the label stays

    o = live(argumentsOf("stock", "AAPL", "Apple Inc.", QString(), "189.84", "189.80"), false);
    o.size = {393, 851};
    ASSERT_FALSE(renderer->render(kPage, o).isNull()) << renderer->errorText().toStdString();
    root = renderer->rootItem();
    EXPECT_TRUE(visibleTexts(root).contains("News"));
    EXPECT_TRUE(visibleTexts(root).contains("Info"));
    // Index 1 is the news tab. It is saved by hand because the rendered page sets showed only the
    // tab the page opens with.
    root->setProperty("tabIndex", 1);
    QCoreApplication::processEvents();
    const QImage news = renderer->window()->grabWindow();
    news.save(outputDir(kSubdir) + QStringLiteral("/page-stock-news-phone-dark.png"));
    EXPECT_GT(findItem(root, "newsList")->property("count").toInt(), 0);
}
