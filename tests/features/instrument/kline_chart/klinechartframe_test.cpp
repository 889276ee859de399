/*
 * Checks the frame that the chart layout computes from candles and inputs, without painting a
 * pixel. Each test builds candles, lays them out at a fixed size and reads back scales, indexes
 * and the drawing operations, picked out by their role. Expected positions are worked out from the
 * 11-unit candle slot, the zoom and the pane margins. Some operations are in screen pixels and
 * others in chart units that still have to go through the frame's horizontal map, so comparisons
 * must use the right one. Indicators are stored in the candles and have to be computed before the
 * layout.
 */
#include "klinechartbuilder.h"
#include "klinechartpainter.h"
#include "klinetestdata.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace quorvi::kline;
using namespace quorvi::kline::test;

namespace {

const QSizeF kSize(1000, 600);

// Takes the inputs by value, so a test can change and reuse its own between calls. Candles already
// set in them are replaced.
KlineChartFrame layout(const std::vector<CandleEntity> &candles, KlineChartInputs in = {}, QSizeF size = kSize)
{
    in.candles = candles;
    return layoutKlineChart(in, size);
}

// Returns the alpha, 0 to 255, as an unsigned value so that it compares with literals such as 166u
// without a sign mismatch.
QRgb opacityOf(QRgb c)
{
    return QRgb(qAlpha(c));
}

} // namespace

TEST(KlineChartFrame, PaneLayout)
{
    // 600 high: 550 of panes between the 30 top margin and the 20 date strip.
    struct Case {
        bool volumeHidden;
        SecondaryState state;
        QRectF main;
        std::optional<QRectF> volume, secondary;
    };
    // Each lower pane takes a fifth of the 550, 110 pixels, made of a 12-pixel gap and 98 of pane.
    // With both shown the main pane keeps 330 and ends at 360, volume runs from 372 to 470 and the
    // secondary pane from 482 to 580. A lone lower pane takes the bottom slot, whichever of the
    // two it is.
    const Case cases[] = {
        {false, SecondaryState::MACD, QRectF(0, 30, 1000, 330), QRectF(0, 372, 1000, 98), QRectF(0, 482, 1000, 98)},
        {true, SecondaryState::KDJ, QRectF(0, 30, 1000, 440), std::nullopt, QRectF(0, 482, 1000, 98)},
        {false, SecondaryState::NONE, QRectF(0, 30, 1000, 440), QRectF(0, 482, 1000, 98), std::nullopt},
        {true, SecondaryState::NONE, QRectF(0, 30, 1000, 550), std::nullopt, std::nullopt},
    };
    const auto candles = wanderingCandles(50);
    for (const Case &c : cases) {
        KlineChartInputs in;
        in.volumeHidden = c.volumeHidden;
        in.secondaryState = c.state;
        const KlineChartFrame f = layout(candles, in);
        EXPECT_EQ(f.mainPaneRect, c.main);
        EXPECT_EQ(f.volumePaneRect, c.volume);
        EXPECT_EQ(f.secondaryPaneRect, c.secondary);
    }
}

// The newest candle stands 111 × zoom left of the right edge at scroll 0, the
// oldest reaches the left edge at the scroll limit, and about
// width ÷ (11 × zoom) candles are visible, at both ends of the zoom range.
TEST(KlineChartFrame, HorizontalMappingAtTheZoomLimits)
{
    const auto candles = wanderingCandles(1000);
    const double width = 1400;
    for (double zoom : {0.5, 1.0, 2.2}) {
        SCOPED_TRACE(zoom);
        KlineChartInputs in;
        in.zoomX = zoom;
        const KlineChartFrame f = layout(candles, in, {width, 800});
        ASSERT_TRUE(f.scrollLimit);
        // The limit is in chart units, hence the width divided by the zoom. At zoom 1 it is 11000
        // − 1400 + 105.5 = 9705.5: the newest centre at 10994.5, plus 111, less the width.
        EXPECT_DOUBLE_EQ(*f.scrollLimit, 11 * 1000 - width / zoom + 5.5 + 100);
        EXPECT_EQ(f.lastVisibleIndex, 999);
        EXPECT_NEAR(f.candleScreenX(999), width - 111 * zoom, 1e-9);
        // The first visible candle is the one nearest the left edge, so its centre may lie up to
        // half a slot on either side of it.
        EXPECT_LE(std::fabs(f.candleScreenX(f.firstVisibleIndex)), 5.5 * zoom + 1e-9);
        const int visible = f.lastVisibleIndex - f.firstVisibleIndex + 1;
        // At zoom 1 this is 1289 ÷ 11 + 1, about 118 candles. The tolerance of one allows for a
        // candle cut by the left edge.
        EXPECT_NEAR(visible, (width - 111 * zoom) / (11 * zoom) + 1, 1.0);
        EXPECT_EQ(int(opsOf(f, ChartRole::candleBody).size()), visible);

        // Scrolled all the way back, candle 0 must touch the left edge with its slot, its centre
        // half a slot in.
        in.scrollOffset = *f.scrollLimit;
        const KlineChartFrame oldest = layout(candles, in, {width, 800});
        EXPECT_EQ(oldest.firstVisibleIndex, 0);
        EXPECT_NEAR(oldest.candleScreenX(0), 5.5 * zoom, 1e-9);
        EXPECT_NEAR(oldest.lastVisibleIndex, width / (11 * zoom), 1.0);
    }
}

TEST(KlineChartFrame, ChartNarrowerThanTheView)
{
    const auto candles = wanderingCandles(10);
    KlineChartInputs in;
    in.scrollOffset = 0;
    const KlineChartFrame f = layout(candles, in);
    // Ten candles would give 110 − 1000 + 105.5, a negative limit. It is held at 0, so a short
    // chart starts at the left edge and cannot be scrolled.
    EXPECT_EQ(f.scrollLimit, 0.0);
    EXPECT_EQ(f.contentOffset, 0.0);
    EXPECT_EQ(f.firstVisibleIndex, 0);
    EXPECT_EQ(f.lastVisibleIndex, 9);
    EXPECT_DOUBLE_EQ(f.candleScreenX(0), 5.5);
}

TEST(KlineChartFrame, NearestCandleAndAnchorTime)
{
    const ChartHorizontalMap map{1, 0, 5}; // centres 5.5, 16.5, 27.5, 38.5, 49.5
    // Slots meet at multiples of 11, and a point exactly on the border goes to the later candle:
    // 10.9 gives 0, 11 gives 1. Points beyond either end are held at the first or last candle.
    const std::pair<double, int> nearest[] = {{-100, 0}, {5.5, 0}, {10.9, 0}, {11, 1},  {16.5, 1},
                                              {22, 2},   {33, 3},  {43.9, 3}, {44, 4}, {1e9, 4}};
    for (auto [x, index] : nearest)
        EXPECT_EQ(map.nearest(x), index) << x;
    // With no candles there is no index to hold on to, so the result is -1 and must be checked
    // before it is used as an index.
    EXPECT_EQ((ChartHorizontalMap{1, 0, 0}.nearest(3)), -1);

    std::vector<CandleEntity> c;
    for (qint64 t : {0, 10, 20, 30})
        c.emplace_back(1, 1, 1, 1, 0, std::nullopt, t);
    // Unlike the pointer position, a tie goes to the earlier candle: 15 gives 1, 16 gives 2. Times
    // outside the loaded candles give no index instead of the nearest end, which is what keeps a
    // drawing from sliding onto a wrong candle.
    const std::pair<qint64, std::optional<int>> byTime[] = {
        {10, 1}, {14, 1}, {15, 1}, {16, 2}, {30, 3}, {0, 0}, {-1, std::nullopt}, {31, std::nullopt}};
    for (auto [t, index] : byTime)
        EXPECT_EQ(candleIndexAtTime(c, t), index) << t;
    EXPECT_EQ(candleIndexAtTime({}, 0), std::nullopt);
}

TEST(KlineChartFrame, MainScaleAndAnchorsInvertEachOther)
{
    const auto candles = wanderingCandles(200);
    const KlineChartFrame f = layout(candles);
    const QRectF &main = f.mainPaneRect;
    // The scale leaves 5 pixels free at the top and bottom of the pane.
    EXPECT_DOUBLE_EQ(f.mainY(f.mainScale.max), main.top() + 5);
    EXPECT_DOUBLE_EQ(f.mainY(f.mainScale.min), main.bottom() - 5);

    const auto anchor = f.anchorAt({500, 200});
    ASSERT_TRUE(anchor);
    // The anchor takes its time from the candle under the pointer but its price from the exact
    // height, so only the time snaps.
    const int index = f.candleIndexAt(500);
    EXPECT_EQ(anchor->time, candles[size_t(index)].time);
    EXPECT_NEAR(f.mainY(anchor->price), 200, 1e-9);

    // Outside the view and the main pane the pointer is held at their edges.
    const auto corner = f.anchorAt({5000, -40});
    EXPECT_EQ(corner->time, candles[size_t(f.lastVisibleIndex)].time);
    // The pane's top lies above the 5-pixel inset, so the held price is a little higher than the
    // scale's maximum.
    EXPECT_NEAR(f.mainY(corner->price), main.top(), 1e-9);
    // Without candles there is no time to anchor to, so no anchor comes back.
    EXPECT_FALSE(layout({}).anchorAt({10, 100}));
}

TEST(KlineChartFrame, MainRangeByOverlay)
{
    // Five candles: only candle 4 has an MA5, the others zeros that must not
    // pull the range down to 0.
    const auto five = wanderingCandles(5, 50);
    double lowest = 1e9;
    for (const auto &c : five)
        lowest = std::min(lowest, c.low);
    KlineChartInputs in;
    in.mainState = MainState::MA;
    EXPECT_DOUBLE_EQ(layout(five, in).mainMin, lowest);

    // Before candle 20 BOLL adds nothing; from there its bands widen the range.
    auto series = wanderingCandles(40);
    in.mainState = MainState::BOLL;
    // Cut to 19 candles, one short of the first BOLL value, so the highest high alone must set the
    // maximum.
    const KlineChartFrame early = layout(std::vector<CandleEntity>(series.begin(), series.begin() + 19), in);
    double hi = 0;
    for (int i = 0; i < 19; ++i)
        hi = std::max(hi, series[size_t(i)].high);
    EXPECT_EQ(early.firstVisibleIndex, 0);
    EXPECT_EQ(early.lastVisibleIndex, 18);
    EXPECT_DOUBLE_EQ(early.mainMax, hi);
    // At this zoom about (1000 − 244.2) ÷ 24.2 + 1, or 32, of the 40 candles fit. The view then
    // mixes candles without bands and candles with them, which the check on the first visible
    // index below confirms.
    in.zoomX = 2.2;
    const KlineChartFrame late = layout(series, in);
    double upper = 0;
    for (int i = late.firstVisibleIndex; i <= late.lastVisibleIndex; ++i)
        upper = std::max({upper, series[size_t(i)].bollUpper.value_or(0), series[size_t(i)].high});
    EXPECT_LT(late.firstVisibleIndex, 20);
    EXPECT_DOUBLE_EQ(late.mainMax, upper);

    // Line mode lets the closes into the range (here a close above its high).
    auto odd = flatCandles(3, 10);
    odd[2].close = 14;
    KlineChartInputs lineMode;
    lineMode.lineMode = true;
    EXPECT_EQ(layout(odd, lineMode).mainMax, 14);
    EXPECT_EQ(layout(odd).mainMax, 10);
}

// A flat pane or a single candle never divides by zero: every coordinate of
// every pane stays finite, for every indicator.
TEST(KlineChartFrame, FlatAndSingleCandleStayFinite)
{
    struct Series {
        const char *name;
        std::vector<CandleEntity> candles;
    };
    // The shapes that leave a range without height. Widening by half the value, taken literally,
    // does nothing at price 0 and swaps maximum and minimum at −3, so zero and negative prices
    // each need their own row.
    std::vector<Series> series{{"single", flatCandles(1, 100)},
                               {"flat", flatCandles(40, 7.5)},
                               {"zero prices and volume", flatCandles(30, 0, 0)},
                               {"single zero", flatCandles(1, 0, 0)},
                               {"negative", flatCandles(20, -3)}};
    for (const Series &s : series) {
        for (SecondaryState secondary : {SecondaryState::MACD, SecondaryState::KDJ, SecondaryState::RSI,
                                         SecondaryState::WR, SecondaryState::CCI}) {
            for (MainState main : {MainState::MA, MainState::BOLL, MainState::NONE}) {
                for (bool lineMode : {false, true}) {
                    SCOPED_TRACE(std::string(s.name) + " " + enumText(secondary).toStdString() + " "
                                 + enumText(main).toStdString() + (lineMode ? " line" : ""));
                    KlineChartInputs in;
                    in.secondaryState = secondary;
                    in.mainState = main;
                    in.lineMode = lineMode;
                    // Grid and tap selection are switched on so that axis labels and the crosshair
                    // are laid out and checked as well.
                    in.gridHidden = false;
                    in.tapActive = true;
                    in.selectedX = 3;
                    const KlineChartFrame f = layout(s.candles, in);
                    EXPECT_TRUE(allCoordinatesFinite(f));
                    EXPECT_TRUE(std::isfinite(f.mainScale.y(s.candles[0].close)));
                }
            }
        }
    }
}

TEST(KlineChartFrame, SingleCandle)
{
    // The third argument is the volume, here 0, which leaves the volume pane without a range too.
    const auto one = flatCandles(1, 100, 0);
    KlineChartInputs in;
    in.secondaryState = SecondaryState::MACD;
    const KlineChartFrame f = layout(one, in);
    // An equal range widens by half its value each way; the candle sits in the middle.
    EXPECT_EQ(f.mainScale.max, 150);
    EXPECT_EQ(f.mainScale.min, 50);
    EXPECT_DOUBLE_EQ(f.mainY(100), f.mainPaneRect.center().y());
    EXPECT_DOUBLE_EQ(f.candleScreenX(0), 5.5);
    EXPECT_EQ(f.priceDecimals, 1);
    // One candle has no spacing to judge by, so the full date with its nine tokens is used.
    EXPECT_EQ(f.dateTokens.size(), 9);
    const auto dates = opsOf(f, ChartRole::dateAxisText);
    ASSERT_EQ(dates.size(), 1u);
    // Centred on 5.5 the label would start left of the view, so it is pushed in to 0.
    EXPECT_EQ(shapeOf<ChartTextOp>(dates[0]).rect.left(), 0);
    // Zero volume: no bar, and the legend and axis read 0.0000.
    EXPECT_TRUE(opsOf(f, ChartRole::volumeBar).empty());
    EXPECT_EQ(textsOf(f, ChartRole::volumeLegendText), QStringList{"VOL:0.0000    "});
    EXPECT_TRUE(textsOf(f, ChartRole::valueAxisText).contains("0.0000"));
    // The MACD legend of the first candle: bar, DIF and DEA are all 0.
    EXPECT_EQ(textsOf(f, ChartRole::secondaryLegendText), QStringList{"MACD(12,26,9)    "});
    // The first axis text is the volume's 0.0000 and is skipped; the two left belong to the
    // secondary pane.
    EXPECT_EQ(textsOf(f, ChartRole::valueAxisText).mid(1), (QStringList{"0.0", "0.0"}));
}

TEST(KlineChartFrame, DateLabelsNeverRunIntoEachOther)
{
    // Up to five labels across a wide chart; on a phone's chart the edge labels,
    // pushed inwards, would overlap their neighbours: those are left out.
    const auto candles = flatCandles(300, 100);
    for (const double width : {1000.0, 600.0, 340.0, 300.0}) {
        SCOPED_TRACE(width);
        const KlineChartFrame f = layout(candles, {}, QSizeF(width, 400));
        const auto dates = opsOf(f, ChartRole::dateAxisText);
        // The minimum count matters: a layout that dropped nearly all labels would pass the
        // spacing check below without showing anything.
        ASSERT_GE(dates.size(), width >= 600 ? 4u : 2u);
        for (size_t i = 1; i < dates.size(); ++i)
            EXPECT_GE(shapeOf<ChartTextOp>(dates[i]).rect.left(), shapeOf<ChartTextOp>(dates[i - 1]).rect.right() + 6) << i;
    }
}

TEST(KlineChartFrame, NoCandles)
{
    KlineChartInputs in;
    in.gridHidden = false;
    in.secondaryState = SecondaryState::MACD;
    const KlineChartFrame f = layout({}, in);
    // The limit is absent here, not 0 as for a chart that is merely short, so it must be tested
    // before it is read. Backgrounds and grid are still drawn.
    EXPECT_FALSE(f.scrollLimit);
    EXPECT_TRUE(f.candleArea.empty());
    EXPECT_TRUE(f.overlay.empty());
    EXPECT_EQ(opsOf(f, ChartRole::background).size(), 4u);
    EXPECT_FALSE(opsOf(f, ChartRole::grid).empty());
}

TEST(KlineChartFrame, PriceDecimalsFromTheFirstCandle)
{
    // The first candle needs two decimals, for 1.25 and 1.15. The second has 1.123 with three,
    // which must not count.
    std::vector<CandleEntity> c{CandleEntity(1.2, 1.25, 1.3, 1.15, 1, {}, 0), CandleEntity(1.123, 2, 1, 1, 1, {}, 1)};
    EXPECT_EQ(layout(c).priceDecimals, 2);
    c[0] = CandleEntity(100, 100, 100, 100, 1, {}, 0);
    EXPECT_EQ(layout(c).priceDecimals, 1);
}

TEST(KlineChartFrame, Legends)
{
    // 12345 ÷ 1000 is 12.345, rounded to 12.35, while 9999 still stays in full with four decimals.
    EXPECT_EQ(chartVolumeText(12345), u"12.35K");
    EXPECT_EQ(chartVolumeText(9999), u"9999.0000");
    EXPECT_EQ(chartVolumeText(1.5e6), u"1.50M");
    EXPECT_EQ(chartVolumeText(2e9), u"2.00B");

    // The close lies halfway between the low of 10 and the high of 10.5, so K, D and J all start
    // at 50. BOLL has no bands yet: its legend reads 0.00 and no line is drawn.
    std::vector<CandleEntity> first{CandleEntity(10.25, 10.5, 10, 10.25, 12345, {}, kFirstTime)};
    computeIndicators(first);
    KlineChartInputs in;
    in.secondaryState = SecondaryState::KDJ;
    in.mainState = MainState::BOLL;
    KlineChartFrame f = layout(first, in);
    EXPECT_EQ(textsOf(f, ChartRole::secondaryLegendText),
              (QStringList{"KDJ(9,1,3)    ", "K:50.00    ", "D:50.00    ", "J:50.00    "}));
    EXPECT_EQ(textsOf(f, ChartRole::mainLegendText), (QStringList{"BOLL:0.00    ", "UB:0.00    ", "LB:0.00    "}));
    EXPECT_TRUE(opsOf(f, ChartRole::mainOverlayLine).empty());
    EXPECT_EQ(textsOf(f, ChartRole::volumeLegendText), QStringList{"VOL:12.35K    "});

    // The legend shows the newest candle, or the selected one while selecting.
    const auto candles = wanderingCandles(60);
    in.mainState = MainState::MA;
    in.secondaryState = SecondaryState::RSI;
    f = layout(candles, in);
    const auto &newest = candles.back();
    const auto prices = textsOf(f, ChartRole::mainLegendText);
    ASSERT_EQ(prices.size(), 3);
    // The averages are stored in legend order: index 0 is MA5 and index 2 is MA20.
    EXPECT_EQ(prices[0], "MA5:" + QString::number((*newest.maValues)[0], 'f', 2) + "    ");
    EXPECT_TRUE(prices[2].startsWith("MA20:"));
    EXPECT_EQ(textsOf(f, ChartRole::secondaryLegendText),
              QStringList{"RSI(14):" + QString::number(*newest.rsi, 'f', 2) + "    "});
    const auto runs = opsOf(f, ChartRole::mainLegendText);
    // Each run starts where the one before ends; the four trailing spaces make the visible gap.
    EXPECT_EQ(shapeOf<ChartTextOp>(runs[1]).rect.left(), shapeOf<ChartTextOp>(runs[0]).rect.right());
    EXPECT_EQ(shapeOf<ChartTextOp>(runs[2]).color, in.colors.ma3Color);

    in.tapActive = true;
    // The position comes from the frame before, which is valid because zoom and scroll stay the
    // same. All 60 candles fit, so candle 30 stands at 30 × 11 + 5.5 = 335.5.
    in.selectedX = f.candleScreenX(30);
    f = layout(candles, in);
    const auto &selected = candles[30];
    ASSERT_EQ(textsOf(f, ChartRole::mainLegendText).size(), 3);
    EXPECT_EQ(textsOf(f, ChartRole::mainLegendText)[0],
              "MA5:" + QString::number((*selected.maValues)[0], 'f', 2) + "    ");
}

TEST(KlineChartFrame, VolumeBars)
{
    // Candle 1 unchanged (close = open): rising candle, falling volume bar.
    std::vector<CandleEntity> c{CandleEntity(10, 11, 9, 10.5, 0, {}, 0), CandleEntity(10, 11, 9, 10, 50, {}, 1),
                                CandleEntity(10, 11, 9, 10.5, 80, {}, 2)};
    computeIndicators(c);
    const KlineChartFrame f = layout(c);
    const auto bars = opsOf(f, ChartRole::volumeBar);
    ASSERT_EQ(bars.size(), 2u); // a volume of 0 draws no bar
    // Candle 0 has no bar, so the bars are one behind the candles: bar 0 and body 1 both belong to
    // candle 1, and their colours differ.
    EXPECT_EQ(shapeOf<ChartRectOp>(bars[0]).color, KlineChartInputs{}.colors.fallColor);
    EXPECT_EQ(shapeOf<ChartRectOp>(bars[1]).color, KlineChartInputs{}.colors.riseColor);
    EXPECT_EQ(shapeOf<ChartRectOp>(opsOf(f, ChartRole::candleBody)[1]).color, KlineChartInputs{}.colors.riseColor);
    // Bars stand on the pane's bottom, the largest reaches its top.
    const QRectF tall = shapeOf<ChartRectOp>(bars[1]).rect;
    EXPECT_DOUBLE_EQ(tall.bottom(), f.volumePaneRect->bottom());
    EXPECT_DOUBLE_EQ(tall.top(), f.volumePaneRect->top());
    // Heights are in proportion to the largest visible volume: 50 of 80 in a pane 98 high gives
    // 61.25.
    EXPECT_DOUBLE_EQ(shapeOf<ChartRectOp>(bars[0]).rect.height(), f.volumePaneRect->height() * 50 / 80);
}

TEST(KlineChartFrame, CandleBodies)
{
    std::vector<CandleEntity> c{CandleEntity(10, 12, 8, 10, 1, {}, 0),   // unchanged
                                CandleEntity(11, 12, 8, 9, 1, {}, 1),    // falling
                                CandleEntity(9, 12, 8, 9.001, 1, {}, 2)}; // barely rising
    const KlineChartFrame f = layout(c);
    const auto bodies = opsOf(f, ChartRole::candleBody);
    const ChartColorSet colors;
    ASSERT_EQ(bodies.size(), 3u);
    EXPECT_EQ(shapeOf<ChartRectOp>(bodies[0]).color, colors.riseColor);
    // With open equal to close the body would have no height and vanish, so it is held at 1.5
    // pixels. The same holds for the rise of 0.001 in the third candle.
    EXPECT_DOUBLE_EQ(shapeOf<ChartRectOp>(bodies[0]).rect.height(), 1.5);
    EXPECT_EQ(shapeOf<ChartRectOp>(bodies[1]).color, colors.fallColor);
    // A falling body hangs from its open, 11, down to its close, 9.
    EXPECT_NEAR(shapeOf<ChartRectOp>(bodies[1]).rect.top(), f.mainY(11), 1e-9);
    EXPECT_NEAR(shapeOf<ChartRectOp>(bodies[1]).rect.bottom(), f.mainY(9), 1e-9);
    EXPECT_DOUBLE_EQ(shapeOf<ChartRectOp>(bodies[2]).rect.height(), 1.5);
    // Of the 11-unit slot 8.5 is body, which leaves 2.5 between neighbours. The width is given
    // before zoom.
    EXPECT_DOUBLE_EQ(shapeOf<ChartRectOp>(bodies[2]).rect.width(), 8.5); // chart units
    const QRectF wick = shapeOf<ChartRectOp>(opsOf(f, ChartRole::candleWick)[0]).rect;
    EXPECT_NEAR(wick.top(), f.mainY(12), 1e-9);
    EXPECT_NEAR(wick.bottom(), f.mainY(8), 1e-9);
}

TEST(KlineChartFrame, GridHiddenKeepsMarksAndLastPrice)
{
    const auto candles = wanderingCandles(120);
    KlineChartInputs in;
    in.secondaryState = SecondaryState::NONE;
    in.volumeHidden = true;
    in.gridHidden = false;
    // With both lower panes off, these five labels are all the main pane's own.
    EXPECT_EQ(textsOf(layout(candles, in), ChartRole::valueAxisText).size(), 5);
    in.gridHidden = true;
    const KlineChartFrame f = layout(candles, in);
    EXPECT_TRUE(opsOf(f, ChartRole::grid).empty());
    EXPECT_TRUE(textsOf(f, ChartRole::valueAxisText).isEmpty());
    EXPECT_EQ(textsOf(f, ChartRole::markText).size(), 2);
    EXPECT_EQ(textsOf(f, ChartRole::lastPriceText),
              QStringList{QString::number(candles.back().close, 'f', f.priceDecimals)});

    // Line mode: no candles, legend or marks.
    in.lineMode = true;
    // An overlay is chosen on purpose: without one the missing legend would prove nothing about
    // line mode.
    in.mainState = MainState::MA;
    const KlineChartFrame line = layout(candles, in);
    EXPECT_TRUE(opsOf(line, ChartRole::candleBody).empty());
    EXPECT_TRUE(opsOf(line, ChartRole::mainLegendText).empty());
    EXPECT_TRUE(opsOf(line, ChartRole::markText).empty());
    EXPECT_EQ(opsOf(line, ChartRole::priceLine).size(), 1u);
}

TEST(KlineChartFrame, MarksPointInwards)
{
    const auto candles = wanderingCandles(60);
    const KlineChartFrame f = layout(candles);
    const auto lines = opsOf(f, ChartRole::markLine);
    const auto texts = opsOf(f, ChartRole::markText);
    ASSERT_EQ(lines.size(), 2u);
    // The operations come in this order, the lowest low first and the highest high second; the
    // text check at the end relies on it.
    const int indexes[] = {f.lowestLowIndex, f.highestHighIndex};
    for (size_t k = 0; k < 2; ++k) {
        const double x = f.candleScreenX(indexes[k]);
        const QLineF l = shapeOf<ChartLineOp>(lines[k]).line;
        const QRectF t = shapeOf<ChartTextOp>(texts[k]).rect;
        EXPECT_DOUBLE_EQ(l.x1(), x);
        // A mark in the left half points right and one in the right half points left, so the text
        // never runs out of the view. The line is 20 long and the text starts 5 beyond it.
        if (x < kSize.width() / 2) {
            EXPECT_DOUBLE_EQ(l.x2(), x + 20);
            EXPECT_DOUBLE_EQ(t.left(), x + 25);
        } else {
            EXPECT_DOUBLE_EQ(l.x2(), x - 20);
            EXPECT_NEAR(t.right(), x - 25, 1e-9);
        }
    }
    EXPECT_EQ(shapeOf<ChartTextOp>(texts[1]).text, QString::number(f.highestHigh, 'f', f.priceDecimals));
}

TEST(KlineChartFrame, LastPriceLine)
{
    auto candles = wanderingCandles(400);
    // Both are raised so that the close does not exceed its own high, and the high takes part in
    // the range while this candle is visible.
    candles.back().close = candles.back().high = 1000; // far above everything shown once scrolled back
    KlineChartInputs in;
    in.zoomX = 2;
    const KlineChartFrame now = layout(candles, in);
    const auto dash = shapeOf<ChartDashedLineOp>(opsOf(now, ChartRole::lastPriceLine)[0]);
    // The dashes cross the whole view, whatever the zoom and history length.
    EXPECT_EQ(dash.line.x1(), 0);
    EXPECT_EQ(dash.line.x2(), kSize.width());
    EXPECT_EQ(dash.color, in.colors.lastPriceRiseColor);

    // 2000 units are about 182 candles, well inside the limit, and the raised newest candle leaves
    // the view.
    in.scrollOffset = 2000;
    const KlineChartFrame back = layout(candles, in);
    const auto label = shapeOf<ChartRectOp>(opsOf(back, ChartRole::lastPriceBox)[0]).rect;
    // The price of 1000 is far outside the visible range, so the label is held at the highest
    // visible high while its text still gives the real price.
    EXPECT_NEAR(label.center().y(), back.mainY(back.highestHigh), 1e-9);
    EXPECT_DOUBLE_EQ(label.right(), kSize.width());
    EXPECT_EQ(textsOf(back, ChartRole::lastPriceText), QStringList{"1000.00"});

    in.showLastPrice = false;
    EXPECT_TRUE(opsOf(layout(candles, in), ChartRole::lastPriceLine).empty());
}

TEST(KlineChartFrame, SelectionLabelsAndSink)
{
    const auto candles = wanderingCandles(300);
    KlineChartInputs in;
    in.longPressActive = true;
    std::vector<ChartSelection> seen;
    in.selectionSink = [&](const ChartSelection &s) { seen.push_back(s); };

    struct Case {
        double x;
        bool isLeft;
    };
    for (const Case c : {Case{100, false}, Case{900, true}}) {
        in.selectedX = c.x;
        in.candles = candles;
        // Each pass makes one painter, whose layout reports the selection to the sink once; hence
        // two entries in all. The frame is a reference into the painter, which has to outlive it.
        KlineChartPainter painter(in);
        const KlineChartFrame &f = painter.layout(kSize);
        ASSERT_TRUE(f.selection);
        EXPECT_EQ(f.selection->isLeft, c.isLeft);
        EXPECT_EQ(f.selection->candle.time, candles[size_t(f.candleIndexAt(c.x))].time);
        const auto &box = shapeOf<ChartPolygonOp>(opsOf(f, ChartRole::selectionBox)[0]).points;
        // isLeft is true for the selection at 900: its price box then ends 2 pixels from the right
        // edge, while at 100 it starts 1 pixel from the left.
        if (c.isLeft)
            EXPECT_DOUBLE_EQ(box[2].x(), kSize.width() - 2);
        else
            EXPECT_DOUBLE_EQ(box[0].x(), 1);
        EXPECT_EQ(textsOf(f, ChartRole::selectionText)[0], klineNumberText(f.selection->candle.close));
        // The cross band runs from the top margin to the date strip.
        const QRectF band = shapeOf<ChartRectOp>(opsOf(f, ChartRole::crossBand)[0]).rect;
        EXPECT_EQ(band.top(), 30);
        EXPECT_EQ(band.bottom(), kSize.height() - 20);
    }
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_FALSE(seen[0].isLeft);
    EXPECT_TRUE(seen[1].isLeft);

    // Date labels near either edge stay inside with a 1-pixel margin.
    for (double x : {-50.0, 0.0, 2.0, 998.0, 1200.0}) {
        in.selectedX = x;
        const KlineChartFrame f = layout(candles, in);
        // The second box is the date, the first the price.
        const auto &dateBox = shapeOf<ChartPolygonOp>(opsOf(f, ChartRole::selectionBox)[1]).points.boundingRect();
        EXPECT_GE(dateBox.left(), 1 - 1e-9) << x;
        EXPECT_LE(dateBox.right(), kSize.width() - 1 + 1e-9) << x;
        EXPECT_EQ(dateBox.top(), kSize.height() - 20);
    }

    // selectedX is still set, but without a press or tap it selects nothing.
    in.longPressActive = false;
    EXPECT_FALSE(layout(candles, in).selection);
}

TEST(KlineChartFrame, CrossDotIsRoundOnScreen)
{
    const auto candles = wanderingCandles(100);
    KlineChartInputs in;
    in.tapActive = true;
    in.selectedX = 300;
    // The width is in chart units and is stretched by the zoom, so width times zoom must equal the
    // height: 2 × 2 = 4 and 4 × 0.5 = 2.
    for (auto [zoom, size] : {std::pair{2.0, QSizeF(2, 4)}, std::pair{0.5, QSizeF(4, 2)}}) {
        in.zoomX = zoom;
        const KlineChartFrame f = layout(candles, in);
        EXPECT_EQ(shapeOf<ChartOvalOp>(opsOf(f, ChartRole::crossDot)[0]).rect.size(), size) << zoom;
    }
}

TEST(KlineChartFrame, Drawings)
{
    const auto candles = wanderingCandles(200);
    // An hour before the first candle no index is found, so the trend line is dropped whole
    // although its other end is loaded. A horizontal line needs only its price.
    const qint64 before = candles.front().time - kHour;
    const qint64 inside = candles[150].time;
    const std::vector<ChartDrawing> drawings{
        {ChartDrawTool::trendLine, {before, 100}, ChartAnchor{inside, 101}},
        {ChartDrawTool::verticalLine, {before, 100}, std::nullopt},
        {ChartDrawTool::horizontalLine, {before, 99}, std::nullopt},
    };
    KlineChartInputs in;
    in.drawings = drawings;
    KlineChartFrame f = layout(candles, in);
    // Anchored before the first loaded candle: only the horizontal line shows, without its dot.
    ASSERT_EQ(opsOf(f, ChartRole::drawingLine).size(), 1u);
    EXPECT_TRUE(opsOf(f, ChartRole::drawingDot).empty());
    const QLineF h = shapeOf<ChartLineOp>(opsOf(f, ChartRole::drawingLine)[0]).line;
    EXPECT_NEAR(h.y1(), f.mainY(99), 1e-9);
    EXPECT_NEAR(f.horizontal().toScreen(h.x1()), 0, 1e-9);
    EXPECT_NEAR(f.horizontal().toScreen(h.x2()), kSize.width(), 1e-9);

    // A pending trend line with only its start: one dot at 0.65 opacity.
    in.drawings = {};
    in.pendingDrawing = ChartDrawing{ChartDrawTool::trendLine, {inside, 100}, std::nullopt};
    f = layout(candles, in);
    const auto dots = opsOf(f, ChartRole::drawingDot);
    ASSERT_EQ(dots.size(), 1u);
    // 0.65 × 255 is 165.75, rounded to 166.
    EXPECT_EQ(opacityOf(shapeOf<ChartOvalOp>(dots[0]).color), 166u);
    // The dot's centre is in chart units, 150 × 11 + 5.5 = 1655.5, and stays there whatever the
    // scroll.
    EXPECT_EQ(shapeOf<ChartOvalOp>(dots[0]).rect.center(), QPointF(ChartHorizontalMap::centreX(150), f.mainY(100)));
    EXPECT_TRUE(opsOf(f, ChartRole::drawingLine).empty());

    // Stroke widths follow the zoom within 0.8 … 2.4; dots stay 8 pixels round.
    const std::vector<ChartDrawing> finished{{ChartDrawTool::trendLine, {candles[120].time, 100}, ChartAnchor{inside, 102}}};
    in.drawings = finished;
    in.pendingDrawing.reset();
    // The width is 1.6 divided by the zoom: 0.8 at zoom 2, while the 3.2 at zoom 0.5 is held at
    // 2.4.
    for (auto [zoom, width] : {std::pair{2.0, 0.8}, std::pair{1.0, 1.6}, std::pair{0.5, 2.4}}) {
        in.zoomX = zoom;
        f = layout(candles, in);
        const auto line = opsOf(f, ChartRole::drawingLine);
        ASSERT_EQ(line.size(), 1u);
        EXPECT_DOUBLE_EQ(shapeOf<ChartLineOp>(line[0]).width, width) << zoom;
        EXPECT_EQ(opacityOf(shapeOf<ChartLineOp>(line[0]).color), 255u);
        const QRectF dot = shapeOf<ChartOvalOp>(opsOf(f, ChartRole::drawingDot)[0]).rect;
        EXPECT_DOUBLE_EQ(dot.width() * zoom, 8);
        EXPECT_DOUBLE_EQ(dot.height(), 8);
    }

    // The hover crosshair shows only while a tool is chosen.
    in.zoomX = 1;
    in.hoverAnchor = ChartAnchor{inside, 100};
    EXPECT_TRUE(opsOf(layout(candles, in), ChartRole::hoverLine).empty());
    in.drawTool = ChartDrawTool::horizontalLine;
    f = layout(candles, in);
    const auto hover = opsOf(f, ChartRole::hoverLine);
    ASSERT_EQ(hover.size(), 2u);
    // 0.35 × 255 is 89.25, rounded to 89.
    EXPECT_EQ(opacityOf(shapeOf<ChartLineOp>(hover[0]).color), 89u);
    EXPECT_EQ(shapeOf<ChartLineOp>(hover[0]).line.y1(), f.mainPaneRect.top());
    EXPECT_EQ(opsOf(f, ChartRole::hoverDot).size(), 1u);
}

// A frame touches only the candles it shows: 100,000 loaded candles give the
// same drawing work as 1,000.
TEST(KlineChartFrame, WorkFollowsTheVisibleCandles)
{
    KlineChartInputs in;
    in.mainState = MainState::MA;
    in.secondaryState = SecondaryState::MACD;
    const auto small = wanderingCandles(1000);
    const auto large = wanderingCandles(100000);
    const KlineChartFrame a = layout(small, in, {1400, 800});
    const KlineChartFrame b = layout(large, in, {1400, 800});
    // Both views stand at the newest end, so the indexes themselves are 99,000 apart and only
    // their differences can be compared.
    EXPECT_EQ(a.lastVisibleIndex - a.firstVisibleIndex, b.lastVisibleIndex - b.firstVisibleIndex);
    EXPECT_EQ(a.candleArea.size(), b.candleArea.size());
}

// Older candles put in front (and the list computed again) leave the view on
// the same newest candles, the drawings on their candles and the indicators
// as if the whole history had come at once.
TEST(KlineChartFrame, PrependingOlderCandles)
{
    const auto all = wanderingCandles(500);
    std::vector<CandleEntity> newest(all.begin() + 200, all.end());
    // Rebuilding each candle from its prices drops the indicators already computed over the full
    // history, which would otherwise hide a wrong recomputation.
    for (auto &c : newest)
        c = CandleEntity(c.open, c.high, c.low, c.close, c.vol, c.amount, c.time);
    computeIndicators(newest);

    const std::vector<ChartDrawing> drawings{{ChartDrawTool::verticalLine, {all[450].time, 100}, std::nullopt}};
    KlineChartInputs in;
    in.mainState = MainState::MA;
    in.secondaryState = SecondaryState::MACD;
    in.drawings = drawings;
    const KlineChartFrame before = layout(newest, in);

    std::vector<CandleEntity> joined(all.begin(), all.begin() + 200);
    for (auto &c : joined)
        c = CandleEntity(c.open, c.high, c.low, c.close, c.vol, c.amount, c.time);
    joined.insert(joined.end(), newest.begin(), newest.end());
    computeIndicators(joined);
    const KlineChartFrame after = layout(joined, in);

    // The 200 candles in front shift every index by 200 and lengthen the scroll by 200 × 11 = 2200
    // units, while the scroll offset itself is counted from the newest end and needs no change.
    EXPECT_EQ(after.firstVisibleIndex, before.firstVisibleIndex + 200);
    EXPECT_DOUBLE_EQ(*after.scrollLimit, *before.scrollLimit + 200 * 11);
    // The dot moves by 2200 in chart units, so each frame has to map it with its own horizontal
    // map before the two can be compared.
    auto dotX = [](const KlineChartFrame &f) {
        return f.horizontal().toScreen(shapeOf<ChartOvalOp>(opsOf(f, ChartRole::drawingDot)[0]).rect.center().x());
    };
    EXPECT_NEAR(dotX(after), dotX(before), 1e-6);
    EXPECT_EQ(textsOf(after, ChartRole::mainLegendText), textsOf(before, ChartRole::mainLegendText));
    // The seam no longer restarts the averages: candle 200 has its MA20 now.
    EXPECT_EQ((*newest[0].maValues)[2], 0.0);
    EXPECT_DOUBLE_EQ((*joined[200].maValues)[2], (*all[200].maValues)[2]);
    // The averages behind MACD carry on from the very first candle, so exact equality holds only
    // when both lists start at the same one.
    EXPECT_EQ(joined[205].macdDea, all[205].macdDea);
}
