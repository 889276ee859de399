#include "klinechartpainter.h"
#include "klinetestdata.h"
#include "testutil.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace quorvi::kline;
using namespace quorvi::kline::test;

namespace {

const QSize kSize(1400, 800);

// The colours the chart panel gives the chart: a transparent background that
// shows the page behind it, and a green price line.
ChartColorSet panelColors()
{
    ChartColorSet c;
    c.backgroundGradient = {0x00000000, 0x00000000};
    c.lineModeColor = 0xFF00B670;
    c.lineModeFillTop = qRgba(0x00, 0xB6, 0x70, 140);
    return c;
}

ChartLayoutStyle panelStyle()
{
    ChartLayoutStyle s;
    s.lineModeWidth = s.lineModeMinWidth = s.lineModeMaxWidth = 2;
    return s;
}

QImage render(const KlineChartInputs &inputs, QRgb page, const QString &name, KlineChartFrame *frameOut = nullptr,
             double pixelRatio = 1)
{
    QImage image(kSize * pixelRatio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(pixelRatio);
    image.fill(page);
    QPainter p(&image);
    KlineChartPainter painter(inputs);
    painter.paint(p, QSizeF(kSize));
    paintKlineChartEdge(p, QSizeF(kSize));
    p.end();
    if (frameOut)
        *frameOut = *painter.frame();
    EXPECT_TRUE(image.save(quorvi::test::outputDir("kline") + "/" + name + ".png")) << name.toStdString();
    return image;
}

// The pixel under a point given in the chart's logical pixels.
QRgb pixelAt(const QImage &image, QPointF p)
{
    return image.pixel((p * image.devicePixelRatio()).toPoint());
}

// True when a pixel within radius of p is close to color (edges are
// anti-aliased, so the exact colour shows only in a stroke's middle).
bool colorNear(const QImage &image, QPointF p, QRgb color, int radius = 3, int tolerance = 24)
{
    for (int dx = -radius; dx <= radius; ++dx) {
        for (int dy = -radius; dy <= radius; ++dy) {
            const QRgb px = image.pixel(p.toPoint() + QPoint(dx, dy));
            if (std::abs(qRed(px) - qRed(color)) + std::abs(qGreen(px) - qGreen(color))
                    + std::abs(qBlue(px) - qBlue(color)) <= tolerance)
                return true;
        }
    }
    return false;
}

} // namespace

// Candles with MA, volume and MACD, a tapped candle in the right half and two
// drawings; the colours land where the frame put the pieces.
TEST(KlineChartPainter, CandlesWithIndicators)
{
    const auto candles = wanderingCandles(400);
    const std::vector<ChartDrawing> drawings{
        {ChartDrawTool::trendLine, {candles[300].time, candles[300].low}, ChartAnchor{candles[360].time, candles[360].high}},
        {ChartDrawTool::horizontalLine, {candles[320].time, candles[320].close}, std::nullopt},
    };
    KlineChartInputs in;
    in.candles = candles;
    in.mainState = MainState::MA;
    in.secondaryState = SecondaryState::MACD;
    in.gridHidden = false;
    in.tapActive = true;
    in.selectedX = 1000;
    in.drawings = drawings;
    // The same frame on a standard and on a double-density screen.
    for (double ratio : {1.0, 2.0}) {
        SCOPED_TRACE(ratio);
        KlineChartFrame f;
        const QImage image = render(in, 0xFF000000, ratio == 1 ? "candles_ma_macd" : "candles_ma_macd@2x", &f, ratio);

        const ChartColorSet colors;
        EXPECT_EQ(pixelAt(image, {700, 5}), colors.backgroundGradient[1]);
        // The centre of a tall body carries its candle's colour.
        const ChartHorizontalMap map = f.horizontal();
        int checked = 0;
        int matched = 0;
        for (const ChartOp *op : opsOf(f, ChartRole::candleBody)) {
            const auto &body = shapeOf<ChartRectOp>(op);
            const QPointF centre(map.toScreen(body.rect.center().x()), body.rect.center().y());
            if (body.rect.height() < 6 || std::fabs(centre.x() - f.candleScreenX(*f.selectedIndex)) < 8)
                continue; // too thin to hit, or under the cross band
            ++checked;
            if (pixelAt(image, centre) == body.color)
                ++matched;
        }
        // Lines drawn over the bodies hide a few centres.
        EXPECT_GT(checked, 100);
        EXPECT_GE(matched, checked * 95 / 100);
        // The separator down the left edge.
        EXPECT_EQ(pixelAt(image, {0, 400}), 0xFF000000);
    }
}

TEST(KlineChartPainter, BollingerAndKdjZoomedIn)
{
    const auto candles = wanderingCandles(400);
    KlineChartInputs in;
    in.candles = candles;
    in.zoomX = 2.2;
    in.mainState = MainState::BOLL;
    in.secondaryState = SecondaryState::KDJ;
    in.longPressActive = true;
    in.selectedX = 200;
    in.gridHidden = false;
    KlineChartFrame f;
    render(in, 0xFF000000, "boll_kdj_zoom_max", &f);
    EXPECT_FALSE(opsOf(f, ChartRole::mainOverlayLine).empty());
    EXPECT_FALSE(f.selection->isLeft);
}

// Line mode as the chart panel shows it, on a dark and a light page.
TEST(KlineChartPainter, LineModeOnThemePages)
{
    const auto candles = wanderingCandles(600);
    KlineChartInputs in;
    in.candles = candles;
    in.zoomX = 0.5;
    in.lineMode = true;
    in.secondaryState = SecondaryState::RSI;
    in.colors = panelColors();
    in.style = panelStyle();
    for (auto [page, name] : {std::pair{0xFF0F1115u, "line_mode_dark"}, std::pair{0xFFF7F8FAu, "line_mode_light"}}) {
        KlineChartFrame f;
        const QImage image = render(in, page, name, &f);
        // The background stays the page's.
        EXPECT_EQ(pixelAt(image, {700, 2}), page);
        // The price line passes through the closes (away from the last-price line).
        const QPointF close(f.candleScreenX(560), f.mainY(candles[560].close));
        EXPECT_TRUE(colorNear(image, close, in.colors.lineModeColor, 1)) << name;
    }
}

TEST(KlineChartPainter, FlatSeriesAndSingleCandle)
{
    for (auto [candles, name] : {std::pair{flatCandles(1, 100, 0), "single_candle"},
                                 std::pair{flatCandles(60, 2.5), "flat_series"}}) {
        KlineChartInputs in;
        in.candles = candles;
        in.mainState = MainState::BOLL;
        in.secondaryState = SecondaryState::WR;
        in.gridHidden = false;
        in.tapActive = true;
        in.selectedX = 5;
        KlineChartFrame f;
        const QImage image = render(in, 0xFF000000, name, &f);
        // The candle sits at the vertical middle of the main pane.
        const QRectF body = shapeOf<ChartRectOp>(opsOf(f, ChartRole::candleBody).back()).rect;
        EXPECT_NEAR(body.top(), f.mainPaneRect.center().y(), 1e-9) << name;
        // The Williams pane always reads 0 … -100.
        EXPECT_EQ(textsOf(f, ChartRole::valueAxisText).mid(6, 2), (QStringList{"0.0", "-100.0"})) << name;
        EXPECT_TRUE(colorNear(image, {700, f.mainPaneRect.center().y()}, in.colors.lastPriceRiseColor, 2, 80)) << name;
    }
}
