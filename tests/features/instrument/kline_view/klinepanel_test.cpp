// The chart panel over the sandbox's bars: the tabs, the switches, the
// indicator dialog, the drawing tools, full screen and the loading and
// empty states; renders of the panel with every main and secondary
// indicator (PNGs under <build>/test-output/kline).
#include "klinechartcontroller.h"
#include "klinechartview.h"
#include "pagerender.h"
#include "sandboxfixture.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include "qtprinters.h"

using namespace quorvi;
using namespace quorvi::test;

namespace {

// Renders the chart panel from a small QML host against the sandbox and drives it from two sides:
// by item name through the window, and through the chart controller the locator holds under its
// market and ticker tag. Most checks act on an item and then read the controller, or the other way
// round, so both must refer to the same market and ticker. Item lookups act on the panel rendered
// last. The rendering test instead registers its own controller first and sets it up before the
// panels are built.
const QString kSubdir = QStringLiteral("kline");
const QString kKlinePath = sandbox::appPath(QStringLiteral("/app-api/v1/market/kline-list"));

// The panel as an instrument page hosts it, on the page background.
QByteArray host(const char *kind, const char *ticker, const QStringList &intervals, bool crypto)
{
    // The intervals become the inside of a QML array literal: "rt" and "30m" give "rt","30m", and
    // an empty list gives [], which the panel treats as no restriction.
    QStringList quoted;
    for (const QString &i : intervals)
        quoted << QLatin1Char('"') + i + QLatin1Char('"');
    // The chart gives up 90 pixels of the panel's height but never drops below 232: a panel 600
    // high gets a chart of 510, and below 322 the chart stays at 232. The four values go in
    // through one arg call, so a percent sign in one of them is not expanded again.
    return QStringLiteral("import QtQuick\nimport Quorvi.Ui\nimport Quorvi.KlineChart\n"
                          "Rectangle { color: Theme.scaffoldBackground\n"
                          "  property alias panel: p\n"
                          "  KlineChartPanel { id: p; objectName: \"panel\"; anchors.fill: parent; anchors.margins: 12\n"
                          "    chartHeight: Math.max(232, height - 90)\n"
                          "    marketType: \"%1\"; ticker: \"%2\"; isCrypto: %3; intervals: [%4] } }\n")
        .arg(QLatin1String(kind), QLatin1String(ticker), crypto ? QStringLiteral("true") : QStringLiteral("false"),
             quoted.join(QLatin1Char(',')))
        .toUtf8();
}

const QStringList kCrypto{"rt", "1m", "15m", "30m", "1h", "2h", "4h", "1d", "1w", "1mo"};
// The order matters: the tab test expects "1h" to be selected at index 2 and "rt" to sit at index
// 0.
const QStringList kForex{"rt", "30m", "1h", "1d", "1w", "1mo"};

// Depth first, so texts come out in child order. A hidden item ends its branch, which keeps the
// labels of hidden controls out of the result. The class is matched by name, which also accepts
// types derived from the text item.
void collectTexts(QQuickItem *item, QStringList &out)
{
    if (!item || !item->isVisible())
        return;
    if (item->inherits("QQuickText"))
        out << item->property("text").toString();
    for (QQuickItem *child : item->childItems())
        collectTexts(child, out);
}

class KlinePanelTest : public SandboxTest {
protected:
    // The key must name a known market, because the optional is dereferenced unchecked. The result
    // may be null, so callers assert it before use.
    KlineChartController *chartOf(const char *kind, const char *ticker)
    {
        return locator().find<KlineChartController>(
            KlineChartController::tagFor(*marketTypeFromKey(QString::fromLatin1(kind)), QLatin1String(ticker)));
    }
    // Renders a crypto panel once its chart shows (or the state `until` holds).
    QQuickItem *show(const QByteArray &qml, RenderOptions o = {},
                     std::function<bool(QQuickItem *)> until = {})
    {
        // Without a condition, the panel counts as ready once the chart view exists. An empty or
        // failed chart never gets there, so tests of those states must pass their own.
        if (!until)
            until = [this](QQuickItem *root) { return findItem(root, QStringLiteral("klineChartView")) != nullptr; };
        // This replaces any ready condition already in the options; a caller that fills o.ready
        // has to pass it as the last argument too.
        o.ready = until;
        const QImage image = renderer.renderInline(qml, o);
        EXPECT_FALSE(image.isNull()) << renderer.errorText().toStdString();
        return renderer.rootItem();
    }
    // Popups (the dialog, the full-screen page) live on the window's overlay.
    QQuickItem *item(const char *name) { return findItem(renderer.window()->contentItem(), QLatin1String(name)); }
    // Raises the signal directly instead of sending a mouse event, so position, overlap and the
    // enabled state play no part. A missing item fails the test but only leaves this helper; the
    // caller carries on.
    void click(const char *name)
    {
        QQuickItem *i = item(name);
        ASSERT_TRUE(i) << name;
        QMetaObject::invokeMethod(i, "clicked");
    }
    // False for a hidden item and for one that does not exist, so a negative check accepts either.
    bool shown(const char *name)
    {
        QQuickItem *i = item(name);
        return i && i->isVisible();
    }
    QStringList texts(QQuickItem *root)
    {
        QStringList out;
        collectTexts(root, out);
        return out;
    }

    PageRenderer renderer;
};

} // namespace

TEST_F(KlinePanelTest, TabsSwitchesAndTheIndicatorDialog)
{
    show(host("forex", "EURUSD", kForex, false));
    KlineChartController *chart = chartOf("forex", "EURUSD");
    ASSERT_TRUE(chart);
    // Each tab's visible texts are joined into one string, so a tab that is missing or shows
    // nothing yields an empty entry and fails the comparison at its own place.
    QStringList tabs;
    for (const char *code : {"rt", "30m", "1h", "1d", "1w", "1mo"})
        tabs << texts(findItem(renderer.rootItem(), QStringLiteral("intervalTab_") + QLatin1String(code))).join("");
    EXPECT_EQ(tabs, QStringList({"RT", "30Min", "1H", "1D", "1W", "1M"}));
    // Index 2 of the forex intervals is "1h", the one selected when the panel opens.
    EXPECT_EQ(item("intervalTabs")->property("currentIndex").toInt(), 2);
    EXPECT_FALSE(shown("volumeSwitch")); // not crypto: the volume pane always shows

    // "MACD" and "BOLL" switch the main overlay, one at a time.
    click("maSwitch");
    EXPECT_EQ(chart->mainStateName(), "MA");
    click("bollSwitch");
    EXPECT_EQ(chart->mainStateName(), "BOLL");
    click("bollSwitch");
    EXPECT_EQ(chart->mainStateName(), "NONE");
    // Line mode hides both switches; an overlay already on stays on.
    click("maSwitch");
    click("lineModeButton");
    EXPECT_TRUE(chart->lineMode());
    EXPECT_FALSE(shown("maSwitch"));
    EXPECT_FALSE(shown("bollSwitch"));
    EXPECT_TRUE(chart->maOverlayOn());
    click("lineModeButton");
    click("gridButton");
    // One click makes the grid visible, so the chart starts with it hidden.
    EXPECT_FALSE(chart->gridHidden());

    // "RT": no line-mode button and no overlay switches; line mode on.
    click("intervalTab_rt");
    // Both conditions are needed: the code names the chosen interval, and the busy flag shows that
    // its load has ended, so the request read next is the one for "rt".
    ASSERT_TRUE(waitUntil([&] { return chart->selectedIntervalCode() == "rt" && !chart->isBusy(); }));
    EXPECT_EQ(sandbox().lastRequestTo(kKlinePath)->json().value("interval").toString(), "rt");
    EXPECT_TRUE(waitUntil([&] { return !shown("lineModeButton") && !shown("maSwitch") && !shown("bollSwitch"); }));
    EXPECT_TRUE(chart->lineMode());
    // Unlike the line-mode button above, which left the MA overlay on, choosing "rt" turns it off.
    EXPECT_FALSE(chart->maOverlayOn());
    EXPECT_EQ(item("intervalTabs")->property("currentIndex").toInt(), 0);

    // The indicator dialog: a check chooses, unchecking the chosen one
    // chooses none, closing it without a choice keeps the pane.
    click("indicatorButton");
    QQuickItem *kdj = nullptr;
    // The row exists only some time after the click, and the condition keeps the pointer it finds.
    ASSERT_TRUE(waitUntil([&] { return (kdj = item("indicatorRowKDJ")) != nullptr; }));
    // The two calls stand for one tap: the check changes first, then the signal announces it, so a
    // handler that reads the check sees the new value.
    QMetaObject::invokeMethod(kdj, "toggle");
    QMetaObject::invokeMethod(kdj, "toggled");
    EXPECT_EQ(chart->secondaryStateName(), "KDJ");
    click("indicatorButton");
    // A popup is an object but not an item, so it is searched among the root's object children
    // instead of through item().
    QObject *dialog = renderer.rootItem()->findChild<QObject *>(QStringLiteral("klineIndicatorDialog"));
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(waitUntil([&] { return dialog->property("visible").toBool(); }));
    QMetaObject::invokeMethod(dialog, "close");
    EXPECT_EQ(chart->secondaryStateName(), "KDJ");
    click("indicatorButton");
    // The row is looked up again after reopening, since the earlier pointer need not belong to the
    // dialog as it is now.
    kdj = item("indicatorRowKDJ");
    ASSERT_TRUE(kdj);
    EXPECT_TRUE(kdj->property("checked").toBool());
    QMetaObject::invokeMethod(kdj, "toggle");
    QMetaObject::invokeMethod(kdj, "toggled");
    EXPECT_EQ(chart->secondaryStateName(), "NONE");
}

TEST_F(KlinePanelTest, DrawingToolsAndFullScreen)
{
    show(host("crypto", "BTCUSDT", kCrypto, true));
    KlineChartController *chart = chartOf("crypto", "BTCUSDT");
    ASSERT_TRUE(chart);
    ChartDrawingController *d = chart->drawingController();
    EXPECT_TRUE(shown("volumeSwitch"));
    click("volumeSwitch");
    EXPECT_TRUE(chart->volumeHidden());
    EXPECT_TRUE(item("volumeSwitch")->property("selected").toBool());

    EXPECT_FALSE(item("undoDrawingButton")->isEnabled());
    EXPECT_FALSE(item("clearDrawingsButton")->isEnabled());
    d->toggleDrawTool(kline::ChartDrawTool::trendLine);
    EXPECT_TRUE(item("drawToolButton")->property("highlighted").toBool());
    // The first point of a trend line, which takes two, is already enough to enable undo and
    // clear. The last candle is read without a check, so the bars must be loaded; show() has
    // waited for the chart view.
    d->placeDrawingPoint({chart->candles().back().time, chart->candles().back().close});
    EXPECT_TRUE(item("undoDrawingButton")->isEnabled());
    EXPECT_TRUE(item("clearDrawingsButton")->isEnabled());
    click("clearDrawingsButton");
    EXPECT_FALSE(d->canClear());

    // Full screen: the same chart over the whole window at 0.65 of its
    // height; leaving it by Escape leaves full screen too.
    click("fullScreenButton");
    EXPECT_TRUE(chart->fullScreen());
    QObject *page = renderer.rootItem()->findChild<QObject *>(QStringLiteral("klineFullScreenPage"));
    ASSERT_TRUE(page);
    // The controller's flag changes with the click, while the page needs the event loop before it
    // is visible.
    ASSERT_TRUE(waitUntil([&] { return page->property("visible").toBool(); }));
    QQuickItem *pageItem = qvariant_cast<QQuickItem *>(page->property("contentItem"));
    QQuickItem *inner = nullptr;
    // The search starts at the page's own content, because the panel behind it may hold a chart
    // view of the same name.
    ASSERT_TRUE(waitUntil([&] { return (inner = findItem(pageItem, QStringLiteral("klineChartView"))) != nullptr; }));
    // The same controller means that bars, overlays and drawings carry over without a second load.
    EXPECT_EQ(qvariant_cast<KlineChartController *>(inner->property("controller")), chart);
    // In a window 800 high the chart should settle at 520; a difference of less than one pixel is
    // accepted for rounding.
    EXPECT_TRUE(waitUntil([&] { return std::abs(inner->height() - renderer.window()->height() * 0.65) < 1; }))
        << inner->height();
    // This is a real key event sent to the window, so it also tests that the page receives the
    // keyboard.
    QTest::keyClick(renderer.window(), Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return !page->property("visible").toBool(); }));
    EXPECT_FALSE(chart->fullScreen());

    // And by its own button.
    click("fullScreenButton");
    ASSERT_TRUE(waitUntil([&] { return (inner = findItem(pageItem, QStringLiteral("fullScreenButton"))) != nullptr; }));
    QMetaObject::invokeMethod(inner, "clicked");
    EXPECT_TRUE(waitUntil([&] { return !page->property("visible").toBool(); }));
    EXPECT_FALSE(chart->fullScreen());
}

TEST_F(KlinePanelTest, LoadingAndEmptyStates)
{
    // The delay keeps the first load pending long enough to see and grab the busy state; the empty
    // array then leads to the empty state.
    sandbox().queueReply(kKlinePath, sandbox::Reply::ok(QJsonArray{}).after(1500));
    show(host("stock", "AAPL", {}, false), {}, [](QQuickItem *root) {
        QQuickItem *busy = findItem(root, QStringLiteral("chartBusy"));
        return busy && busy->isVisible();
    });
    EXPECT_FALSE(shown("chartEmpty"));
    // Every interval when none is offered.
    EXPECT_TRUE(item("intervalTab_1y"));
    EXPECT_TRUE(item("intervalTab_5m"));
    // The picture has to be taken before the delayed answer arrives, or it would show the empty
    // state.
    ASSERT_TRUE(renderer.window()->grabWindow().save(outputDir(kSubdir) + QStringLiteral("/panel-loading.png")));
    // The limit of 4000 ms leaves room for the 1500 ms delay of the answer.
    ASSERT_TRUE(waitUntil([&] { return shown("chartEmpty"); }, 4000));
    EXPECT_TRUE(texts(renderer.rootItem()).contains("No chart data"));

    // Each render builds its panel (and its controller) anew: every first page fails.
    sandbox().setReply(kKlinePath, sandbox::Reply::businessError(500, QStringLiteral("Market data unavailable")));
    // Clearing the locator drops the controllers of the first panel together with the API
    // provider, so the provider is put back before the next panel needs it.
    locator().clearAll();
    locator().put(new ApiProvider);
    const QStringList files = renderer.renderAllInline(host("stock", "MSFT", {}, false), kSubdir, "panel-failed",
                                                        [] {
                                                            RenderOptions o;
                                                            o.ready = [](QQuickItem *root) {
                                                                QQuickItem *e = findItem(root, QStringLiteral("chartEmpty"));
                                                                return e && e->isVisible();
                                                            };
                                                            return o;
                                                        }());
    // Two sizes in two themes make four pictures; fewer means that a render failed or never became
    // ready.
    EXPECT_EQ(files.size(), 4) << renderer.errorText().toStdString();
    EXPECT_TRUE(shown("chartEmpty"));
    EXPECT_FALSE(item("klineChartView"));
}

// Looked at: every main overlay and secondary pane, line mode, drawings and
// the info window, in both sizes and themes.
TEST_F(KlinePanelTest, RendersWithEveryIndicator)
{
    struct Case {
        const char *name;
        const char *main;
        const char *secondary;
    } cases[] = {
        {"panel-plain", "NONE", "NONE"}, {"panel-ma-macd", "MA", "MACD"}, {"panel-boll-kdj", "BOLL", "KDJ"},
        {"panel-rsi", "NONE", "RSI"},    {"panel-wr", "MA", "WR"},        {"panel-cci", "BOLL", "CCI"},
    };
    // One controller is registered before any panel is built, under the tag panels of this ticker
    // use, so its settings outlast the single renders.
    auto *chart = locator().put(new KlineChartController(MarketType::crypto, QStringLiteral("BTCUSDT")),
                                Registration{KlineChartController::tagFor(MarketType::crypto, QStringLiteral("BTCUSDT"))});
    // The full page must be there: the drawings below index the candles up to 195.
    ASSERT_TRUE(waitUntil([&] { return chart->candleCount() == 200; }));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case sets both switches, so nothing is left over from the case before; "NONE" turns
        // both off.
        chart->setMaOverlayOn(QLatin1String(c.main) == QLatin1String("MA"));
        chart->setBollOverlayOn(QLatin1String(c.main) == QLatin1String("BOLL"));
        chart->setSecondaryStateName(QLatin1String(c.secondary));
        RenderOptions o;
        o.settleMs = 300; // the tab indicator has moved to its tab
        o.ready = [](QQuickItem *root) { return findItem(root, QStringLiteral("klineChartView")) != nullptr; };
        EXPECT_EQ(renderer.renderAllInline(host("crypto", "BTCUSDT", kCrypto, true), kSubdir, c.name, o).size(), 4)
            << renderer.errorText().toStdString();
        EXPECT_TRUE(renderer.errors().isEmpty()) << renderer.errorText().toStdString();
    }

    // Drawings, the grid and a tapped candle's info window.
    chart->setGridHidden(false);
    chart->setSecondaryStateName(QStringLiteral("MACD"));
    ChartDrawingController *d = chart->drawingController();
    const auto &cs = chart->candles();
    d->setDrawTool(kline::ChartDrawTool::horizontalLine);
    // A horizontal or vertical line is finished by one point, the trend line by two.
    d->placeDrawingPoint({cs[180].time, cs[180].close});
    d->setDrawTool(kline::ChartDrawTool::trendLine);
    d->placeDrawingPoint({cs[150].time, cs[150].low});
    d->placeDrawingPoint({cs[195].time, cs[195].high});
    d->setDrawTool(kline::ChartDrawTool::verticalLine);
    d->placeDrawingPoint({cs[170].time, cs[170].close});
    // With no tool chosen, the click below opens the info window instead of placing another point.
    d->setDrawTool(kline::ChartDrawTool::none);
    // These pictures need a click between rendering and grabbing, so they are made one size at a
    // time and saved by hand.
    for (const RenderSize &size : renderSizes()) {
        RenderOptions o;
        o.size = size.size;
        o.ready = [](QQuickItem *root) { return findItem(root, QStringLiteral("klineChartView")) != nullptr; };
        show(host("crypto", "BTCUSDT", kCrypto, true), o, o.ready);
        QQuickItem *view = item("klineChartView");
        // The click needs window coordinates: in a view of 1000 by 400 the spot is (700, 120),
        // moved by the view's place in the scene. It lies over the candles, well away from the
        // edges.
        const QPointF at = view->mapToScene(QPointF(view->width() * 0.7, view->height() * 0.3));
        QTest::mouseClick(renderer.window(), Qt::LeftButton, {}, at.toPoint());
        ASSERT_TRUE(waitUntil([&] { return shown("klineInfoWindow"); }));
        QTest::qWait(100);
        ASSERT_TRUE(renderer.window()->grabWindow().save(outputDir(kSubdir) + QStringLiteral("/panel-drawings-") +
                                                         size.name + QStringLiteral(".png")));
    }

    // The real-time line.
    runTask(chart->switchKlineInterval(KlineTypeEnum::realTime));
    // This comes last because the shared controller now stays on the real-time interval.
    RenderOptions o;
    o.ready = [](QQuickItem *root) { return findItem(root, QStringLiteral("klineChartView")) != nullptr; };
    EXPECT_EQ(renderer.renderAllInline(host("crypto", "BTCUSDT", kCrypto, true), kSubdir, "panel-realtime", o).size(), 4)
        << renderer.errorText().toStdString();
}
