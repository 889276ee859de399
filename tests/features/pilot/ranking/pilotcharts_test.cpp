// The pilot charts' rules and geometry: the trend chart's ranges, steps,
// labels, spots and tooltips; the donut's slices; the profit-loss bars'
// axis, widths and bars. Tables of cases, no painting.
#include "pilotchartgeometry.h"
#include "pilotchartitems.h"
#include "translationtable.h"

#include <QJsonDocument>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <cmath>

#include "qtprinters.h"

using namespace quorvi;

namespace {

// Labels and legend texts are compared as English strings, so the locale is fixed around each
// test.
class PilotCharts : public ::testing::Test {
protected:
    void SetUp() override { setTranslationLocale(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void TearDown() override { clearTranslationLocale(); }
};

// Collects the values in line order, so one comparison checks their number, order and size.
std::vector<double> linesOf(const TrendChartGeometry &g)
{
    std::vector<double> out;
    for (const TrendAxisLine &l : g.lines)
        out.push_back(l.value);
    return out;
}

// The first day carries top as its profit count and the others are 0, so top is the largest count.
// Labels are padded to two digits, "12/01", "12/02". A count of 0 gives no days, whatever top is.
std::vector<ProfitLossBarDay> daysWithMax(int count, int top)
{
    std::vector<ProfitLossBarDay> days;
    for (int i = 0; i < count; ++i)
        days.push_back({QStringLiteral("12/%1").arg(i + 1, 2, 10, QLatin1Char('0')), i == 0 ? top : 0, 0});
    return days;
}

} // namespace

TEST_F(PilotCharts, TrendRangesAndSteps)
{
    // A signed series gets a range mirrored around 0, a tenth beyond its largest magnitude: 120
    // gives 132 and -132, and -40 gives 44 and -44. A plain series need not start at 0: 100 and
    // 102 give 99.6 to 102.4. Equal or all-negative plain values leave a range of no height, which
    // the layout has to cope with.
    struct Case {
        const char *name;
        QList<double> values;
        bool signedSeries;
        double max, min, step;
    } cases[] = {
        {"copiers spread out: tens", {3, 5, 12}, false, 20, 0, 10},
        {"copiers close together: padded", {100, 102}, false, 102.4, 99.6, 10},
        {"copiers all 0", {0, 0, 0}, false, 0, 0, 10},
        {"copiers all equal", {5, 5}, false, 5, 5, 10},
        {"copiers all negative", {-5, -3}, false, 0, 0, 10},
        {"copiers empty", {}, false, 50, 0, 20},
        {"profit-loss both signs", {-50, 120}, true, 132, -132, 100},
        {"profit-loss all 0", {0, 0}, true, 10, -10, 10},
        {"profit-loss one large value", {45000}, true, 49500, -49500, 30000},
        {"profit-loss all negative", {-20, -40}, true, 44, -44, 50},
        {"profit-loss empty", {}, true, 50, 0, 20},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The limits come from fractional padding and may carry rounding error, so they get a
        // tolerance; the steps are whole numbers and are compared without one.
        EXPECT_NEAR(trendAxisMax(c.values, c.signedSeries), c.max, 1e-9);
        EXPECT_NEAR(trendAxisMin(c.values, c.signedSeries), c.min, 1e-9);
        EXPECT_DOUBLE_EQ(trendAxisStep(c.values, c.signedSeries), c.step);
    }
}

TEST_F(PilotCharts, AxisLabelsAndTooltipNumbers)
{
    // Below 1000 the fraction is cut, so 999.9 is "999" and -0.9 is "0" without a sign. From 1000
    // on there is one rounded decimal, so 1999 is "2.0K", but an exact 1000 is "1K". There is no
    // unit above K: 2500000 stays "2500K".
    const std::pair<double, const char *> compact[] = {
        {999.9, "999"}, {1000, "1K"},     {1500, "1.5K"}, {1999, "2.0K"}, {-1500, "-1.5K"},
        {0.4, "0"},     {-0.9, "0"},      {-999, "-999"}, {2500000, "2500K"}, {std::nan(""), "0"},
    };
    for (const auto &[value, text] : compact)
        EXPECT_EQ(formatCompactK(value), QString::fromLatin1(text)) << value;

    // A three-digit negative must not get a comma after its sign. The smallest qint64 has no
    // positive counterpart, so code that negates first and groups afterwards would overflow on it.
    const std::pair<qint64, const char *> grouped[] = {
        {1234567, "1,234,567"}, {-123, "-123"},      {-123456, "-123,456"}, {0, "0"},
        {1000, "1,000"},        {999, "999"},        {std::numeric_limits<qint64>::min(), "-9,223,372,036,854,775,808"},
    };
    for (const auto &[value, text] : grouped)
        EXPECT_EQ(groupThousands(value), QString::fromLatin1(text)) << value;
}

TEST_F(PilotCharts, TrendGeometry)
{
    // Chosen for round numbers: 334 less the strip of 34 is 300 wide, and 176 less 8 above and
    // below is 160 high.
    const QSizeF size(334, 176);
    TrendChartStyle style; // strip 34, 8 above and below

    // Three copier values over 0..20: lines at 0, 10, 20 with their labels,
    // spots 0.3 of a step inside both edges, the value 20 would be the top.
    const TrendChartGeometry g = layoutTrendChart({3, 5, 12}, false, size, style);
    EXPECT_EQ(g.plot, QRectF(34, 8, 300, 160));
    // Lines are compared from the lowest value up, so front() is the bottom line and back() the
    // top one in the checks that follow.
    EXPECT_EQ(linesOf(g), (std::vector<double>{0, 10, 20}));
    EXPECT_EQ(g.lines.back().label, QStringLiteral("20"));
    // y grows downwards: the largest value, 20, sits at the plot's top, 8, and 0 at its bottom,
    // 168.
    EXPECT_DOUBLE_EQ(g.lines.back().y, 8);
    EXPECT_DOUBLE_EQ(g.lines.front().y, 168);
    EXPECT_DOUBLE_EQ(g.lines.front().labelBox.right(), 28); // 6 px right of the label
    // The line at 0 is not marked in a plain series; the mark belongs to the signed chart below.
    EXPECT_FALSE(g.lines.front().zero);
    ASSERT_EQ(g.spots.size(), 3u);
    // Three spots have two steps between them, plus 0.3 of a step at either end, so 300 px hold
    // 2.6 steps. The first spot is 0.3 steps in, at about 68.6, and the last 2.3 steps in, at
    // about 299.4.
    EXPECT_DOUBLE_EQ(g.spots[0].x(), 34 + 300 * 0.3 / 2.6);
    EXPECT_DOUBLE_EQ(g.spots[2].x(), 34 + 300 * 2.3 / 2.6);
    // 12 of 20 is 96 of the 160 px, so the spot is at 168 - 96 = 72.
    EXPECT_DOUBLE_EQ(g.spots[2].y(), 168 - 12.0 / 20 * 160);
    EXPECT_EQ(g.gridX.size(), 3u);

    // A signed series: symmetric lines with the zero line marked.
    const TrendChartGeometry pl = layoutTrendChart({-50, 120}, true, size, style);
    // The range here is -132 to 132 with a step of 100. The lines fall on multiples of the step
    // inside it, not on its ends.
    EXPECT_EQ(linesOf(pl), (std::vector<double>{-100, 0, 100}));
    EXPECT_TRUE(pl.lines[1].zero);
    EXPECT_FALSE(pl.lines[0].zero);
    EXPECT_DOUBLE_EQ(pl.lines[1].y, 88); // the middle of 8..168

    // One point stands in the middle; no range (all equal, all 0) puts the
    // spots on the middle line with one axis line, and nothing is NaN.
    const TrendChartGeometry one = layoutTrendChart({7}, false, size, style);
    ASSERT_EQ(one.spots.size(), 1u);
    // With one value there is no step to divide the width by, so the spot goes to half of the 300
    // px.
    EXPECT_DOUBLE_EQ(one.spots[0].x(), 34 + 150);
    // Three ways to a range of no height: equal values, zeros, and negatives, whose plain range is
    // cut to 0..0. Scaling by such a range would divide by zero.
    for (const QList<double> &flat : {QList<double>{5, 5, 5}, QList<double>{0, 0}, QList<double>{-5, -3}}) {
        const TrendChartGeometry f = layoutTrendChart(flat, false, size, style);
        EXPECT_TRUE(f.flat);
        ASSERT_EQ(f.lines.size(), 1u);
        for (const QPointF &p : f.spots) {
            EXPECT_TRUE(std::isfinite(p.x()) && std::isfinite(p.y()));
            // 88 is the middle of the plot, 8 + 160 / 2.
            EXPECT_DOUBLE_EQ(p.y(), 88);
        }
        const QRectF bounds = f.curve.boundingRect();
        EXPECT_TRUE(std::isfinite(bounds.width()) && std::isfinite(bounds.height()));
    }

    // Empty: no spots and no lines to draw, the range's defaults kept.
    const TrendChartGeometry empty = layoutTrendChart({}, true, size, style);
    EXPECT_TRUE(empty.spots.empty());
    EXPECT_TRUE(empty.lines.empty());
    EXPECT_TRUE(empty.curve.isEmpty());

    // A zero-sized item lays out without failing.
    EXPECT_EQ(layoutTrendChart({1, 2}, true, QSizeF(0, 0), style).plot.width(), 0);
}

TEST_F(PilotCharts, TouchAndTooltip)
{
    // The middle spot is at x 184 and y 128: 1.3 of the 2.6 steps across, and 5 of 20 up. Its
    // neighbours are about 115 px away to either side, so the touches near it can't be claimed by
    // them.
    const TrendChartGeometry g = layoutTrendChart({3, 5, 12}, false, QSizeF(334, 176));
    const QPointF spot = g.spots[1];
    EXPECT_EQ(nearestTrendSpot(g, spot + QPointF(30, 30)), 1); // 42 px away
    EXPECT_EQ(nearestTrendSpot(g, QPointF(spot.x(), spot.y() - 49)), 1);
    // More than 250 px from each spot, so the touch belongs to none; -1 stands for no spot.
    EXPECT_EQ(nearestTrendSpot(g, QPointF(spot.x() + 60, -200)), -1);
    // An empty chart must answer -1 as well, not the index 0 of a spot that isn't there.
    EXPECT_EQ(nearestTrendSpot(layoutTrendChart({}, false, QSizeF(334, 176)), QPointF(100, 100)), -1);

    // The tooltip stands 12 above its spot, centred, kept inside the chart.
    const QSizeF box(60, 24);
    // The spot at (184, 128) puts the box's bottom at 116 and, with its height of 24, its top at
    // 92, well inside the chart.
    const QRectF tip = trendTooltipBox(g, 1, box, QSizeF(334, 176));
    EXPECT_DOUBLE_EQ(tip.center().x(), spot.x());
    EXPECT_DOUBLE_EQ(tip.bottom(), spot.y() - 12);
    const QRectF first = trendTooltipBox(g, 0, QSizeF(120, 24), QSizeF(334, 176));
    EXPECT_GE(first.left(), 0);
    // For a spot at the plot's top edge, y 8, the box would begin at 8 - 12 - 24 = -28; it is
    // moved down to 0 and gives up its distance from the spot.
    const QRectF top = trendTooltipBox(layoutTrendChart({0, 20}, false, QSizeF(334, 176)), 1, box, QSizeF(334, 176));
    EXPECT_DOUBLE_EQ(top.top(), 0); // the spot at the top: the box stays inside

    // The item's tooltip: whole numbers grouped; a loss red, also one that truncates to 0.
    struct Case {
        // The colour follows the value before it is cut to a whole number: -0.5 reads "0" but
        // keeps the loss colour. The same sign in a plain series has no effect, as -5 shows.
        QVariantList values;
        bool signedSeries;
        int index;
        const char *text;
        unsigned color;
    } cases[] = {
        {{1234567.8}, true, 0, "1,234,567", PilotTrendChartItem::kRise},
        {{-123456, 5}, true, 0, "-123,456", PilotTrendChartItem::kLossSpot},
        {{-0.5}, true, 0, "0", PilotTrendChartItem::kLossSpot},
        {{-5}, false, 0, "-5", PilotTrendChartItem::kRise}, // copiers are always green
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        PilotTrendChartItem item;
        item.setSize(QSizeF(334, 176));
        item.setSignedSeries(c.signedSeries);
        item.setValues(c.values);
        // The touch is set after the values, because setValues drops a touched index; the other
        // way round there would be no text to read.
        item.layoutNow();
        item.setTouchedIndex(c.index);
        EXPECT_EQ(item.touchedText(), QString::fromLatin1(c.text));
        EXPECT_EQ(item.touchedColor(), QColor::fromRgba(c.color));
    }
    // New values drop the touched spot; an index outside the series is none.
    PilotTrendChartItem item;
    item.setValues({1, 2});
    item.setTouchedIndex(1);
    // Index 1 would still be valid among three values, yet it is dropped: the touch belongs to the
    // old series.
    item.setValues({1, 2, 3});
    EXPECT_EQ(item.touchedIndex(), -1);
    // Three values allow 0 to 2. An index beyond them becomes -1 and is not cut to the last spot.
    item.setTouchedIndex(7);
    EXPECT_EQ(item.touchedIndex(), -1);
}

TEST_F(PilotCharts, TrendPointsFromEntries)
{
    // The same instant in seconds and in milliseconds gives the same local day.
    const auto entry = [](const char *json) {
        // Goes through the real parser, so the cases below also cover a value given as a string,
        // as a number, or not at all.
        return PilotTrendEntry::fromJson(QJsonDocument::fromJson(QByteArray(json)).object());
    };
    const TrendChartPoint seconds = toTrendChartPoint(entry(R"({"date": "1764547200", "value": "12.5"})"));
    const TrendChartPoint millis = toTrendChartPoint(entry(R"({"date": "1764547200000", "value": 3})"));
    EXPECT_EQ(seconds.label, millis.label);
    // The expected text is worked out in the machine's own time zone, because a fixed "MM/dd"
    // would fail wherever that instant falls on another day.
    EXPECT_EQ(seconds.label, QDateTime::fromSecsSinceEpoch(1764547200).toLocalTime().toString(QStringLiteral("MM/dd")));
    EXPECT_DOUBLE_EQ(seconds.value, 12.5);
    // A missing date gives an empty label here, unlike the bars' "--", and the value is still
    // read.
    const TrendChartPoint noDate = toTrendChartPoint(entry(R"({"value": "-4"})"));
    EXPECT_EQ(noDate.label, QString());
    EXPECT_DOUBLE_EQ(noDate.value, -4);
    // A missing value counts as 0, so the point stays in the series.
    EXPECT_DOUBLE_EQ(toTrendChartPoint(entry(R"({"date": "1764547200"})")).value, 0);
}

TEST_F(PilotCharts, DonutSlices)
{
    // Adds up the drawn degrees without the gaps, which the caller has to add to reach 360.
    const auto sweeps = [](const std::vector<DonutSlice> &slices) {
        double total = 0;
        for (const DonutSlice &s : slices)
            total += s.sweepDegrees;
        return total;
    };
    // 50, 0, 50: two equal halves in the first and third colours.
    const std::vector<DonutSlice> halves = layoutDonut({50, 0, 50}, 1);
    ASSERT_EQ(halves.size(), 2u);
    EXPECT_EQ(halves[0].index, 0);
    // The index is the position in the input, not among the slices. It picks the colour, so the
    // third entry keeps its own although the second isn't drawn.
    EXPECT_EQ(halves[1].index, 2);
    EXPECT_DOUBLE_EQ(halves[0].sweepDegrees, halves[1].sweepDegrees);
    EXPECT_DOUBLE_EQ(sweeps(halves) + 2 * 1, 360);
    // Strictly greater: touching slices would be equal here, so this fails if the gap is lost.
    EXPECT_GT(halves[1].startDegrees, halves[0].startDegrees + halves[0].sweepDegrees);

    // Proportional, and a lone slice is a whole ring without a gap.
    const std::vector<DonutSlice> thirds = layoutDonut({1, 2}, 0);
    // Without a gap the sweeps are 120 and 240 degrees.
    EXPECT_DOUBLE_EQ(thirds[1].sweepDegrees, 2 * thirds[0].sweepDegrees);
    const std::vector<DonutSlice> lone = layoutDonut({0, 7}, 1);
    ASSERT_EQ(lone.size(), 1u);
    // The gap of 1 is not taken off, or a ring with a single slice would show a slit at 359
    // degrees.
    EXPECT_DOUBLE_EQ(lone[0].sweepDegrees, 360);

    // Nothing above 0: no slices (and no division by zero); a negative value draws none.
    EXPECT_TRUE(layoutDonut({0, 0, 0}, 1).empty());
    EXPECT_TRUE(layoutDonut({}, 1).empty());
    EXPECT_TRUE(layoutDonut({-3, -1}, 1).empty());
    // The -3 must not lower the total either: 4 is the whole of what is drawn, and it keeps index
    // 1.
    const std::vector<DonutSlice> mixed = layoutDonut({-3, 4}, 1);
    ASSERT_EQ(mixed.size(), 1u);
    EXPECT_EQ(mixed[0].index, 1);
}

TEST_F(PilotCharts, DistributionLegend)
{
    EXPECT_EQ(distributionPaletteColor(0), 0xFF4A90E2u);
    // Index 7 is the last of eight colours, and the next entry wraps round to the first.
    EXPECT_EQ(distributionPaletteColor(7), 0xFFFBD872u);
    EXPECT_EQ(distributionPaletteColor(8), distributionPaletteColor(0)); // the ninth entry starts over

    // One decimal, with ties going away from zero: 12.25 becomes 12.3 and -1.25 becomes -1.3.
    // Rounding ties to even would give 12.2 for the first. The values are parsed as decimals
    // because a double can't hold 12.35 exactly and could land on either side of the tie.
    const std::pair<std::optional<Decimal>, const char *> percents[] = {
        {Decimal::parse("12.25"), "12.3%"}, {Decimal::parse("12.35"), "12.4%"}, {Decimal(7), "7.0%"},
        {Decimal::parse("-1.25"), "-1.3%"}, {std::nullopt, "0.0%"},
    };
    for (const auto &[value, text] : percents)
        EXPECT_EQ(distributionPercentText(value), QString::fromLatin1(text));

    // The code arrives as text. One outside the known markets, a negative, a word, a fraction or
    // no code at all gives an empty label and no error.
    const std::pair<std::optional<QString>, const char *> markets[] = {
        {QStringLiteral("3"), "Stocks"}, {QStringLiteral("0"), "Forex"}, {QStringLiteral("6"), "Indices"},
        {QStringLiteral("7"), ""},      {QStringLiteral("-1"), ""},     {QStringLiteral("forex"), ""},
        {QStringLiteral("2.5"), ""},    {std::nullopt, ""},
    };
    // A missing code has no text to print, so the failure message names it "(none)".
    for (const auto &[code, label] : markets)
        EXPECT_EQ(distributionMarketLabel(code), QString::fromLatin1(label)) << code.value_or(QStringLiteral("(none)")).toStdString();
}

TEST_F(PilotCharts, ProfitLossAxis)
{
    // In every row with a count above 0 the axis has six intervals, such as 24 = 6 x 4, with room
    // above the highest bar: 10 fits under 12, but 11 already moves on to 24. Without counts it
    // falls back to 10 in five intervals of 2.
    struct Case {
        const char *name;
        std::vector<ProfitLossBarDay> days;
        int maxY, interval;
    } cases[] = {
        {"no data", {}, 10, 2},
        {"every count 0", daysWithMax(3, 0), 10, 2},
        {"largest 7", daysWithMax(3, 7), 12, 2},
        {"largest 10", daysWithMax(3, 10), 12, 2},
        {"largest 11", daysWithMax(3, 11), 24, 4},
        {"largest 25", daysWithMax(3, 25), 36, 6},
        {"largest 100", daysWithMax(3, 100), 120, 20},
        {"a loss count largest", {{QStringLiteral("--"), 3, 41}}, 60, 10},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The maximum and the interval come from separate functions over the same days. They must
        // agree, or the top grid line would miss the axis's end.
        EXPECT_EQ(profitLossChartMaxY(c.days), c.maxY);
        EXPECT_EQ(profitLossChartInterval(c.days), c.interval);
    }

    // The bars' days from the answer: a missing date is "--", a missing count 0.
    const ProfitLossRatioChart chart = ProfitLossRatioChart::fromJson(QJsonDocument::fromJson(R"({"data": [
        {"date": "1765238400000", "profitCount": 4, "lossCount": 2}, {"profitCount": 3}, {}]})").object());
    const std::vector<ProfitLossBarDay> days = profitLossBarDays(chart);
    // An entry without any fields still makes a day; dropping it would shift the later days along
    // the axis.
    ASSERT_EQ(days.size(), 3u);
    EXPECT_EQ(days[0].label, QDateTime::fromMSecsSinceEpoch(1765238400000).toLocalTime().toString(QStringLiteral("MM/dd")));
    EXPECT_EQ(days[1].label, QStringLiteral("--"));
    EXPECT_EQ(days[1].lossCount, 0);
    EXPECT_EQ(days[2].profitCount, 0);
    // An answer without a list is no days, not one day of zeros.
    EXPECT_TRUE(profitLossBarDays(ProfitLossRatioChart{}).empty());
}

TEST_F(PilotCharts, ProfitLossLayout)
{
    const ProfitLossBarsStyle desktop;
    // Up to seven days the bars take the viewport's width. Beyond that each day has a fixed width,
    // 56 or in compact 48, with a lower limit: 460 on the desktop and the viewport in compact.
    // Eight desktop days therefore scroll at 460 even though the viewport is 600.
    struct Case {
        int days;
        bool compactViewport;
        double viewport;
        double width;
        bool scrolls;
    } cases[] = {
        {7, false, 600, 600, false},  // seven fill the card
        {0, false, 600, 600, false},
        {8, false, 600, 460, true},   // 8 x 56 = 448 is less than 460
        {10, false, 600, 560, true},
        {8, true, 393, 393, true},    // compact: 8 x 48 = 384, at least the window
        {10, true, 393, 480, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.days);
        // The compact flag goes in twice, once to choose the style and once for the layout's own
        // width rule, so both must come from the same case.
        const ProfitLossBarsGeometry g = layoutProfitLossBars(daysWithMax(c.days, 7), c.viewport, 248,
                                                              ProfitLossBarsItem::style(c.compactViewport), c.compactViewport);
        EXPECT_DOUBLE_EQ(g.width, c.width);
        EXPECT_EQ(g.scrolls, c.scrolls);
        // One group per day, days with no counts included, so each label keeps its place.
        EXPECT_EQ(g.groups.size(), std::size_t(c.days));
    }

    // No data: the labels 0 to 10 in twos and no bars.
    const ProfitLossBarsGeometry empty = layoutProfitLossBars({}, 600, 248, desktop);
    QStringList labels;
    for (const ProfitLossGridLine &l : empty.lines)
        labels << l.label;
    EXPECT_EQ(labels, (QStringList{"0", "2", "4", "6", "8", "10"}));
    EXPECT_TRUE(empty.groups.empty());

    // Bars stand on the plot's bottom, as high as their counts of the
    // maximum, side by side 8 apart around their day's centre; a count of
    // 0 is a bar of no height under its label.
    std::vector<ProfitLossBarDay> two{{QStringLiteral("12/09"), 7, 0}, {QStringLiteral("--"), 3, 6}};
    // 634 less the strip of 34 leaves 600, so each of the two days is 300 wide and the first one's
    // centre is at 34 + 150 = 184.
    const ProfitLossBarsGeometry g = layoutProfitLossBars(two, 634, 248, desktop);
    EXPECT_EQ(g.maxY, 12);
    EXPECT_EQ(g.plot, QRectF(34, 8, 600, 248 - 26 - 8));
    const ProfitLossBarGroup &a = g.groups[0];
    EXPECT_DOUBLE_EQ(a.profitBar.bottom(), g.plot.bottom());
    // The plot is 214 high and 7 of 12 is about 124.8 of it. The scale is the axis maximum, 12,
    // not the largest count, 7.
    EXPECT_NEAR(a.profitBar.height(), 7.0 / 12 * g.plot.height(), 1e-9);
    EXPECT_DOUBLE_EQ(a.lossBar.height(), 0);
    EXPECT_DOUBLE_EQ(a.profitBar.width(), 14);
    // Bar, space and bar take 14 + 8 + 14 = 36 px around 184: the profit bar spans 166 to 180 and
    // the loss bar starts at 188. The bar without height still holds its place, so the pair
    // doesn't shift.
    EXPECT_DOUBLE_EQ(a.lossBar.left() - a.profitBar.right(), 8);
    EXPECT_DOUBLE_EQ((a.profitBar.right() + a.lossBar.left()) / 2, 34 + 150);
    EXPECT_EQ(g.groups[1].label, QStringLiteral("--"));
    // The plot ends at 8 + 214 = 222, so the label begins at 232.
    EXPECT_DOUBLE_EQ(g.groups[1].labelBox.top(), g.plot.bottom() + 10);
}

TEST_F(PilotCharts, DataChangeProgress)
{
    // Progress stays within 0 and 1: a clock that reads before the start gives 0, and one past the
    // end gives 1. A duration of 0 is finished at once, which also avoids dividing by it.
    struct Case {
        qint64 elapsed;
        int duration;
        double progress;
    } cases[] = {{-5, 150, 0}, {0, 150, 0}, {75, 150, 0.5}, {149, 150, 149.0 / 150}, {150, 150, 1}, {400, 150, 1}, {10, 0, 1}};
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(chartChangeProgress(c.elapsed, c.duration), c.progress) << c.elapsed << " of " << c.duration;
}

TEST_F(PilotCharts, TrendChangeMovesTheSpots)
{
    const QSizeF size(334, 176);
    // The expected positions are worked out here from the two end layouts, apart from the function
    // under test.
    const auto lerped = [](QPointF a, QPointF b, double t) { return a + (b - a) * t; };
    struct Case {
        const char *name;
        QList<double> from;
        QList<double> to;
        bool signedSeries;
    } cases[] = {
        {"more points", {10, 20, 30}, {30, 20, 10, 40}, false},
        {"fewer points", {10, 20, 30, 40}, {40, 10}, false},
        {"first data", {}, {5, 15}, false},
        {"signed, a new point", {-100, 200}, {-100, 200, 50}, true},
        {"flat to spread", {7, 7}, {0, 90}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const TrendChartGeometry from = layoutTrendChart(c.from, c.signedSeries, size);
        const TrendChartGeometry to = layoutTrendChart(c.to, c.signedSeries, size);
        // New spots rise from this line: the plot's bottom, or the zero line where the chart marks
        // one. In the signed case that is the middle of the plot, so a new gain grows upwards from
        // it.
        double baseline = to.plot.bottom();
        for (const TrendAxisLine &line : to.lines)
            if (line.zero)
                baseline = line.y;
        for (double t : {0.0, 0.5, 1.0}) {
            SCOPED_TRACE(t);
            const TrendChartGeometry g = interpolateTrendChart(from, to, t);
            // The number of spots is the new series' from the first frame, even at 0, so spots
            // that went are gone at once and the indexes below are valid.
            ASSERT_EQ(g.spots.size(), to.spots.size());
            for (std::size_t i = 0; i < g.spots.size(); ++i) {
                // Spots are paired by position in the series, not by value or date. One without a
                // predecessor starts on the baseline at its final x, so it moves straight up or
                // down.
                const QPointF start = i < from.spots.size() ? from.spots[i] : QPointF(to.spots[i].x(), baseline);
                const QPointF expected = lerped(start, to.spots[i], t);
                EXPECT_NEAR(g.spots[i].x(), expected.x(), 1e-9) << i;
                EXPECT_NEAR(g.spots[i].y(), expected.y(), 1e-9) << i;
                // The grid lines follow the moving spots, not their final places.
                EXPECT_DOUBLE_EQ(g.gridX[i], g.spots[i].x());
            }
            // The axes are the new data's at once; the curve runs through the drawn spots.
            EXPECT_EQ(linesOf(g), linesOf(to));
            // The curve is rebuilt for each frame but keeps the new curve's number of segments,
            // and it must end on the last drawn spot.
            EXPECT_EQ(g.curve.elementCount(), to.curve.elementCount());
            if (!g.spots.empty())
                EXPECT_EQ(g.curve.currentPosition(), g.spots.back());
        }
        // Exact equality, not nearness: the last frame has to be the resting layout, or the chart
        // would jump when the change ends.
        EXPECT_EQ(interpolateTrendChart(from, to, 1).curve, to.curve);
    }
    // Data that goes away leaves nothing to draw at once.
    const TrendChartGeometry none = interpolateTrendChart(layoutTrendChart({1, 2}, false, size),
                                                          layoutTrendChart({}, false, size), 0.5);
    EXPECT_TRUE(none.spots.empty());
    EXPECT_TRUE(none.curve.isEmpty());
}

TEST_F(PilotCharts, DonutChangeTurnsTheSlices)
{
    // Slices are looked up by entry, because an entry of 0 has no slice and positions in the two
    // lists don't match.
    const auto at = [](const std::vector<DonutSlice> &slices, int index) -> std::optional<DonutSlice> {
        for (const DonutSlice &s : slices)
            if (s.index == index)
                return s;
        return std::nullopt;
    };
    // The gap is 0 here so that the angles come out as round numbers.
    const std::vector<DonutSlice> halves = layoutDonut({50, 50}, 0);   // 0..180, 180..360
    const std::vector<DonutSlice> shifted = layoutDonut({25, 0, 75}, 0); // 0..90, -, 90..360
    // Halfway, entry 0 has 180 + (90 - 180) / 2 = 135 degrees. Entry 1 has no slice to go to, so
    // it stays at its old start, 180, and shrinks to 90. Entry 2 had none before, so it opens at
    // its new start, 90, to half of 270. An entry whose sweep is 0 at an end is left out instead
    // of being listed with no width.
    struct Case {
        double t;
        int index;
        bool drawn;
        double start;
        double sweep;
    } cases[] = {
        {0, 0, true, 0, 180},      {0, 1, true, 180, 180},   {0, 2, false, 0, 0},
        {0.5, 0, true, 0, 135},    {0.5, 1, true, 180, 90},  {0.5, 2, true, 90, 135},
        {1, 0, true, 0, 90},       {1, 1, false, 0, 0},      {1, 2, true, 90, 270},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "t " << c.t << " entry " << c.index);
        const std::optional<DonutSlice> s = at(interpolateDonut(halves, shifted, c.t), c.index);
        // Must stop on a mismatch: with a slice missing, the checks below would be skipped in
        // silence.
        ASSERT_EQ(s.has_value(), c.drawn);
        if (s) {
            EXPECT_NEAR(s->startDegrees, c.start, 1e-9);
            EXPECT_NEAR(s->sweepDegrees, c.sweep, 1e-9);
        }
    }
    // From and to no slices (every value 0): growing from and shrinking to nothing.
    EXPECT_NEAR(interpolateDonut({}, halves, 0.25).at(0).sweepDegrees, 45, 1e-9);
    // A quarter of the way to nothing leaves three quarters of 180, which is 135. at() throws if
    // the slice is gone, where [] would read past the end.
    EXPECT_NEAR(interpolateDonut(halves, {}, 0.25).at(1).sweepDegrees, 135, 1e-9);
    // At the end the shrinking slices are removed, not kept with a sweep of 0.
    EXPECT_TRUE(interpolateDonut(halves, {}, 1).empty());
    EXPECT_TRUE(interpolateDonut({}, {}, 0.5).empty());
}

TEST_F(PilotCharts, ProfitLossChangeGrowsTheBars)
{
    // The largest count is 10 both before and after, so both axes end at 12 and the change shows
    // in the bars alone.
    std::vector<ProfitLossBarDay> before = {{QStringLiteral("12/01"), 10, 2}, {QStringLiteral("12/02"), 4, 8}};
    std::vector<ProfitLossBarDay> after = {{QStringLiteral("12/01"), 2, 10}, {QStringLiteral("12/02"), 4, 8}, {QStringLiteral("12/03"), 6, 0}};
    const ProfitLossBarsGeometry from = layoutProfitLossBars(before, 600, 248);
    const ProfitLossBarsGeometry to = layoutProfitLossBars(after, 600, 248);
    for (double t : {0.0, 0.5, 1.0}) {
        SCOPED_TRACE(t);
        const ProfitLossBarsGeometry g = interpolateProfitLossBars(from, to, t);
        ASSERT_EQ(g.groups.size(), 3u);
        // The axis is the new one from the first frame, so the labels don't count through values
        // in between.
        EXPECT_EQ(g.maxY, to.maxY);
        EXPECT_EQ(g.lines.size(), to.lines.size());
        // Three groups from the start, although the old layout has two. The comparisons with i < 2
        // below keep the third from reading past the old groups.
        for (std::size_t i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            const ProfitLossBarGroup &now = g.groups[i];
            const ProfitLossBarGroup &next = to.groups[i];
            // Each bar stands on its new foot at its new width; its top moves.
            for (auto [bar, target, old] : {std::tuple{now.profitBar, next.profitBar, i < 2 ? from.groups[i].profitBar.top() : next.profitBar.bottom()},
                                            std::tuple{now.lossBar, next.lossBar, i < 2 ? from.groups[i].lossBar.top() : next.lossBar.bottom()}}) {
                EXPECT_DOUBLE_EQ(bar.bottom(), target.bottom());
                EXPECT_DOUBLE_EQ(bar.left(), target.left());
                EXPECT_DOUBLE_EQ(bar.width(), target.width());
                // For the third day the old top is its own foot, so its bar starts without height.
                // The first day's profit goes from 10 to 2 of 12 and stands at 6 of 12 halfway.
                EXPECT_NEAR(bar.top(), old + (target.top() - old) * t, 1e-9);
            }
            EXPECT_EQ(now.label, next.label);
        }
    }
    // The new day grows from nothing: no height at the start.
    EXPECT_DOUBLE_EQ(interpolateProfitLossBars(from, to, 0).groups[2].profitBar.height(), 0);
    // Fewer days: the days that went are not drawn.
    EXPECT_EQ(interpolateProfitLossBars(to, from, 0.5).groups.size(), 2u);
}
