// The chart view on an offscreen window, driven by synthesised input: drag,
// fling to the oldest end, pinch and ctrl+wheel zoom, tap and long-press
// selection with the info window, and the drawing tools; the drawing
// controller's notifications; the info window's rows.
#include "chartdrawingcontroller.h"
#include "klinechartcontroller.h"
#include "klinechartview.h"
#include "sandboxfixture.h"

#include <QGuiApplication>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <memory>

#include "qtprinters.h"

using namespace quorvi;
using namespace quorvi::test;
using Tool = kline::ChartDrawTool;

namespace {

const QString kKlinePath = sandbox::appPath(QStringLiteral("/app-api/v1/market/kline-list"));

class KlineViewTest : public SandboxTest {
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        chart = locator().put(new KlineChartController(MarketType::crypto, QStringLiteral("BTCUSDT")),
                              Registration{KlineChartController::tagFor(MarketType::crypto, QStringLiteral("BTCUSDT"))});
        ASSERT_TRUE(waitUntil([&] { return !chart->isBusy() && chart->candleCount() == 200; }));
        window = std::make_unique<QQuickWindow>();
        window->resize(800, 500);
        view = new KlineChartView(window->contentItem());
        view->setSize(QSizeF(800, 500));
        view->setController(chart);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        view->layoutNow();
    }
    void TearDown() override
    {
        window.reset();
        SandboxTest::TearDown();
    }

    QRectF mainPane() const { return view->frame()->mainPaneRect; }

    // A horizontal drag by dx in steps of `step` pixels, `stepMs` apart,
    // released `restMs` after the last move.
    void drag(QPointF from, double dx, double step, int stepMs, int restMs)
    {
        QTest::mousePress(window.get(), Qt::LeftButton, {}, from.toPoint());
        const int steps = int(std::ceil(std::abs(dx) / step));
        QPointF at = from;
        for (int i = 1; i <= steps; ++i) {
            at = from + QPointF(dx * i / steps, 0);
            QTest::mouseMove(window.get(), at.toPoint(), stepMs);
        }
        QTest::mouseRelease(window.get(), Qt::LeftButton, {}, at.toPoint(), restMs);
    }

    void pinch(double factor)
    {
        QWindowSystemInterface_handleGesture(Qt::BeginNativeGesture, 0);
        QWindowSystemInterface_handleGesture(Qt::ZoomNativeGesture, factor - 1);
        QWindowSystemInterface_handleGesture(Qt::EndNativeGesture, 0);
    }
    void QWindowSystemInterface_handleGesture(Qt::NativeGestureType type, double value)
    {
        const QPointF centre(400, 200);
        QNativeGestureEvent e(type, QPointingDevice::primaryPointingDevice(), 2, centre, centre, centre, value,
                              QPointF(), 0);
        QCoreApplication::sendEvent(view, &e);
    }

    // A press held until the view's long-press timer has fired: the view
    // no longer takes the press for a drag then, in either mode.
    void longPress(QPoint at)
    {
        QTest::mousePress(window.get(), Qt::LeftButton, {}, at);
        ASSERT_TRUE(view->isDragging());
        ASSERT_TRUE(waitUntil([&] { return !view->isDragging(); }));
    }

    KlineChartController *chart = nullptr;
    std::unique_ptr<QQuickWindow> window;
    KlineChartView *view = nullptr;
};

} // namespace

TEST_F(KlineViewTest, DragsPanByTheZoomAndStopAtTheOldestEnd)
{
    const QPointF start(300, mainPane().center().y());
    drag(start, 110, 20, 20, 250);
    EXPECT_DOUBLE_EQ(view->scrollOffset(), 110);

    // Pinch to zoom 2: the same drag moves half as far in chart units. The
    // oldest end moves with the zoom at once, not at the next frame's layout
    // (which a busy machine may not have run before the next drag).
    const double limitAtOne = view->scrollLimit();
    pinch(2.0);
    EXPECT_DOUBLE_EQ(view->zoomX(), 2.0);
    const double limitAtTwo = view->scrollLimit();
    EXPECT_DOUBLE_EQ(limitAtTwo - limitAtOne, 800 / 1.0 - 800 / 2.0);
    view->layoutNow();
    EXPECT_DOUBLE_EQ(view->frame()->scrollLimit.value_or(-1), limitAtTwo);
    drag(start, 110, 20, 20, 250);
    EXPECT_DOUBLE_EQ(view->scrollOffset(), 165);
    drag(QPointF(600, start.y()), -30, 10, 20, 250);
    EXPECT_DOUBLE_EQ(view->scrollOffset(), 150);

    // A slow drag far beyond the oldest candle stops there and asks for
    // nothing.
    const int sent = sandbox().countTo(kKlinePath);
    for (int i = 0; i < 6; ++i)
        drag(QPointF(20, start.y()), 700, 50, 20, 250);
    EXPECT_GT(view->scrollLimit(), 0);
    EXPECT_DOUBLE_EQ(view->scrollOffset(), view->scrollLimit());
    QTest::qWait(100);
    EXPECT_EQ(sandbox().countTo(kKlinePath), sent);
    EXPECT_EQ(chart->candleCount(), 200);
}

TEST_F(KlineViewTest, AFlingIntoTheOldestEndLoadsOneOlderPage)
{
    const double y = mainPane().center().y();
    const int sent = sandbox().countTo(kKlinePath);
    // A short flick: about 500 px/s, 400 units on, short of the end.
    drag(QPointF(300, y), 60, 10, 20, 0);
    EXPECT_TRUE(view->flinging());
    ASSERT_TRUE(waitUntil([&] { return !view->flinging(); }));
    EXPECT_GT(view->scrollOffset(), 200);
    EXPECT_LT(view->scrollOffset(), view->scrollLimit());
    EXPECT_EQ(sandbox().countTo(kKlinePath), sent);

    // A fast one runs into the end: one older page comes in front.
    drag(QPointF(100, y), 300, 60, 10, 0);
    ASSERT_TRUE(waitUntil([&] { return chart->candleCount() == 399; }));
    EXPECT_EQ(sandbox().countTo(kKlinePath), sent + 1);
    EXPECT_FALSE(view->flinging());
    // The view stays on the candles it showed; the end moved away.
    view->layoutNow();
    EXPECT_LT(view->scrollOffset(), view->scrollLimit());
}

TEST_F(KlineViewTest, PinchAndCtrlWheelZoomWithinTheirBounds)
{
    struct Case {
        double from;
        double factor;
        double expected;
    } cases[] = {{2.0, 1.5, 2.2}, {2.0, 0.2, 0.5}, {1.0, 1.3, 1.3}};
    for (const Case &c : cases) {
        pinch(c.from / view->zoomX());
        ASSERT_DOUBLE_EQ(view->zoomX(), c.from);
        pinch(c.factor);
        EXPECT_DOUBLE_EQ(view->zoomX(), c.expected) << c.from << " x " << c.factor;
    }

    // Two fingers on a touch screen.
    pinch(1.0 / view->zoomX());
    // The test owns the device it creates.
    const std::unique_ptr<QPointingDevice> screen(QTest::createTouchDevice());
    const QPoint a(300, 150), b(400, 150);
    QTest::touchEvent(window.get(), screen.get()).press(0, a).press(1, b);
    QTest::touchEvent(window.get(), screen.get()).move(0, a).move(1, QPoint(450, 150));
    QTest::touchEvent(window.get(), screen.get()).release(0, a).release(1, QPoint(450, 150));
    EXPECT_DOUBLE_EQ(view->zoomX(), 1.5);

    QWheelEvent up(QPointF(300, 150), window->mapToGlobal(QPointF(300, 150)), {}, QPoint(0, 120), Qt::NoButton,
                   Qt::ControlModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(view, &up);
    EXPECT_DOUBLE_EQ(view->zoomX(), 1.5 * 1.1);
    QWheelEvent plain(QPointF(300, 150), window->mapToGlobal(QPointF(300, 150)), {}, QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(view, &plain);
    EXPECT_FALSE(plain.isAccepted()); // the page around the chart scrolls
    EXPECT_DOUBLE_EQ(view->zoomX(), 1.5 * 1.1);
    // After a wheel zoom a pinch starts from the new zoom.
    pinch(2.0);
    EXPECT_DOUBLE_EQ(view->zoomX(), 2.2);
}

TEST_F(KlineViewTest, TapAndLongPressSelectACandleWithTheInfoWindow)
{
    QSignalSpy info(view, &KlineChartView::infoChanged);
    const QPoint at(500, int(mainPane().center().y()));
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, at);
    view->layoutNow();
    EXPECT_TRUE(view->tapActive());
    EXPECT_DOUBLE_EQ(view->selectedX(), 500);
    ASSERT_TRUE(view->infoVisible());
    ASSERT_TRUE(view->selection());
    const QVariantList rows = view->infoRows();
    ASSERT_EQ(rows.size(), 8); // the sandbox's bars carry an amount
    EXPECT_EQ(rows[0].toMap().value("label"), "Date");
    // The candle right of the middle: the box stands on the left.
    EXPECT_TRUE(view->selection()->isLeft);
    EXPECT_DOUBLE_EQ(view->infoBox().left(), 4);
    EXPECT_DOUBLE_EQ(view->infoBox().width(), 800.0 / 3);
    EXPECT_GT(info.count(), 0);

    // Pressing again takes the tap selection away; a long press follows
    // the pointer and ends with the release.
    longPress(QPoint(200, at.y()));
    EXPECT_FALSE(view->tapActive());
    EXPECT_TRUE(view->longPressActive());
    view->layoutNow();
    EXPECT_TRUE(view->infoVisible());
    EXPECT_FALSE(view->selection()->isLeft);
    QTest::mouseMove(window.get(), QPoint(260, at.y() + 30), 20);
    EXPECT_DOUBLE_EQ(view->selectedX(), 260);
    QTest::mouseRelease(window.get(), Qt::LeftButton, {}, QPoint(260, at.y() + 30), 20);
    view->layoutNow();
    EXPECT_FALSE(view->longPressActive());
    EXPECT_FALSE(view->infoVisible());

    // In line mode the info window never shows.
    chart->setLineMode(true);
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, at);
    view->layoutNow();
    EXPECT_TRUE(view->tapActive());
    EXPECT_FALSE(view->infoVisible());
}

TEST_F(KlineViewTest, DrawingToolsPlaceLinesWithTheMouse)
{
    ChartDrawingController *d = chart->drawingController();
    const QRectF pane = mainPane();
    const QPoint inside(400, int(pane.center().y()));

    // Horizontal line: the mouse previews it at its price, a tap places it.
    d->setDrawTool(Tool::horizontalLine);
    QTest::mouseMove(window.get(), inside);
    ASSERT_TRUE(d->hoverAnchor());
    view->layoutNow();
    const double price = view->frame()->mainPrice(inside.y());
    ASSERT_TRUE(d->drawingPreview());
    EXPECT_EQ(d->drawingPreview()->tool, Tool::horizontalLine);
    EXPECT_NEAR(d->drawingPreview()->start.price, price, 1e-9);
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, inside);
    ASSERT_EQ(d->drawings().size(), 1u);
    EXPECT_NEAR(d->drawings()[0].start.price, price, 1e-9);
    EXPECT_FALSE(view->tapActive()); // a tap in drawing mode selects nothing
    view->layoutNow();
    EXPECT_FALSE(view->frame()->overlay.empty());
    // Out of the view the preview goes.
    QTest::mouseMove(window.get(), QPoint(790, 490));
    QTest::mouseMove(window.get(), QPoint(-20, -20));
    EXPECT_FALSE(d->hoverAnchor());
    EXPECT_FALSE(d->drawingPreview());

    // Taps on the volume pane or the date strip, and a long press, place nothing.
    const QRectF volume = *view->frame()->volumePaneRect;
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, volume.center().toPoint());
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(400, 495));
    longPress(inside);
    QTest::mouseRelease(window.get(), Qt::LeftButton, {}, inside);
    EXPECT_EQ(d->drawings().size(), 1u);
    EXPECT_FALSE(view->longPressActive());

    // Trend line: the first tap starts it, the mouse drags its end, the
    // second tap finishes it; undo after the first tap drops only the start.
    d->setDrawTool(Tool::trendLine);
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(200, inside.y()));
    ASSERT_TRUE(d->pendingTrendLine());
    EXPECT_TRUE(d->canUndo());
    QTest::mouseMove(window.get(), QPoint(300, inside.y() - 40));
    ASSERT_TRUE(d->drawingPreview() && d->drawingPreview()->end);
    EXPECT_EQ(d->drawingPreview()->end, d->hoverAnchor());
    d->undoDrawing();
    EXPECT_FALSE(d->pendingTrendLine());
    EXPECT_EQ(d->drawings().size(), 1u);
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(200, inside.y()));
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(320, inside.y() - 50));
    ASSERT_EQ(d->drawings().size(), 2u);
    EXPECT_EQ(d->drawings()[1].tool, Tool::trendLine);
    EXPECT_TRUE(d->drawings()[1].end);
    EXPECT_LT(d->drawings()[1].start.time, d->drawings()[1].end->time);

    // Dragging still pans in drawing mode.
    drag(QPointF(300, inside.y()), 80, 20, 20, 250);
    EXPECT_DOUBLE_EQ(view->scrollOffset(), 80);
    EXPECT_EQ(d->drawings().size(), 2u);
}

TEST(ChartDrawingController, NotifiesOnlyWhatChanges)
{
    ChartDrawingController d;
    QSignalSpy changed(&d, &ChartDrawingController::changed);
    const kline::ChartAnchor a{1000, 5.5}, b{2000, 6};

    // Nothing to undo or clear; hovering outside drawing mode.
    d.undoDrawing();
    d.clearDrawings();
    d.setHoverAnchor(a);
    d.placeDrawingPoint(a);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_FALSE(d.canUndo() || d.canClear());

    d.toggleDrawTool(Tool::trendLine);
    d.setHoverAnchor(a);
    EXPECT_EQ(changed.count(), 1);
    d.setHoverAnchor(a); // same time and price
    EXPECT_EQ(changed.count(), 1);
    EXPECT_FALSE(d.drawingPreview()); // no trend line before its first point
    d.placeDrawingPoint(a);
    d.setHoverAnchor(b);
    EXPECT_EQ(d.drawingPreview(), (kline::ChartDrawing{Tool::trendLine, a, b}));
    EXPECT_TRUE(d.canUndo() && d.canClear());

    // Another tool drops the pending line; the same tool again leaves
    // drawing mode with the hover anchor, the drawings stay.
    d.setDrawTool(Tool::verticalLine);
    EXPECT_FALSE(d.pendingTrendLine());
    EXPECT_EQ(d.drawingPreview(), (kline::ChartDrawing{Tool::verticalLine, b, std::nullopt}));
    d.placeDrawingPoint(b);
    d.toggleDrawTool(QStringLiteral("verticalLine"));
    EXPECT_EQ(d.drawTool(), Tool::none);
    EXPECT_FALSE(d.hoverAnchor());
    EXPECT_EQ(d.drawings().size(), 1u);
    const int before = changed.count();
    d.clearDrawings();
    EXPECT_EQ(changed.count(), before + 1);
    EXPECT_TRUE(d.drawings().empty());
}

TEST(ChartInfoRows, LabelsValuesAndTones)
{
    using Tone = ChartInfoRow::Tone;
    const qint64 t = QDateTime(QDate(2024, 3, 5), QTime(14, 0)).toMSecsSinceEpoch();
    const kline::CandleEntity falling(10, 11, 8.5, 9.25, 100, 12345.9, t);
    const kline::CandleEntity flat(10, 10, 10, 10, 100, std::nullopt, t);
    const kline::CandleEntity rising(10, 12, 10, 11, 100, std::nullopt, t);

    const auto values = [](const std::vector<ChartInfoRow> &rows) {
        QStringList out;
        for (const auto &r : rows)
            out << r.value;
        return out;
    };
    auto rows = chartInfoRows(falling, QStringLiteral("en_US"));
    EXPECT_EQ(values(rows), QStringList({"2024-03-05", "10.0000", "11.0000", "8.5000", "9.2500", "-0.7500", "-7.50%",
                                         "12345"}));
    EXPECT_EQ(rows[5].tone, Tone::fall);
    EXPECT_EQ(rows[6].tone, Tone::fall);
    EXPECT_EQ(rows[1].tone, Tone::text);

    rows = chartInfoRows(flat, QStringLiteral("ja_JP"));
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(rows[0].label, "Date");
    EXPECT_EQ(rows[5].value, "0.0000");
    EXPECT_EQ(rows[6].value, "0.00%");
    EXPECT_EQ(rows[6].tone, Tone::text);

    rows = chartInfoRows(rising, QStringLiteral("zh_CN"));
    EXPECT_EQ(rows[0].label, QString::fromUtf8("时间"));
    EXPECT_EQ(rows[6].label, QString::fromUtf8("涨跌幅"));
    EXPECT_EQ(rows[5].value, "+1.0000");
    EXPECT_EQ(rows[6].value, "+10.00%");
    EXPECT_EQ(rows[6].tone, Tone::rise);
}
