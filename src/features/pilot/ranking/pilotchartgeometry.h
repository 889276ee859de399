#pragma once

#include "decimal.h"
#include "pilotmodels.h"

#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>
#include <vector>

namespace quorvi {

// The geometry of the three pilot charts (trend lines, distribution donut,
// profit-loss bars), computed apart from any painting so that the items
// only replay it and the rules can be tested as tables of cases.

// ---- trend chart -----------------------------------------------------------------
// A copiers series is unsigned (never below zero; padded, or rounded up to
// tens); a profit-loss series is signed (symmetric about zero).

double trendAxisMax(const QList<double> &values, bool signedSeries);
double trendAxisMin(const QList<double> &values, bool signedSeries);
// The first of 10, 20, 50, ... 10000 at least a quarter of the range; above
// 10000 the next multiple of 10000.
double trendAxisStep(const QList<double> &values, bool signedSeries);

// Left-axis labels: the whole part; from 1000 on in thousands with a "K"
// (one fraction digit unless whole): 999.9 -> "999", 1500 -> "1.5K", 1999 -> "2.0K".
QString formatCompactK(double value);
// Tooltips: comma groups of three, the minus sign outside the groups.
QString groupThousands(qint64 value);

struct TrendChartStyle {
    double labelWidth = 34; // the left-axis strip
    double labelGap = 6;    // space right of a label
    double labelHeight = 14;
    double verticalInset = 8; // above the top and below the bottom of the range
};

struct TrendAxisLine {
    double y = 0;
    double value = 0;
    bool zero = false; // the zero line of a signed series
    QString label;     // formatCompactK of the value
    QRectF labelBox;   // right-aligned in the strip, centred on the line
};

struct TrendChartGeometry {
    QRectF plot;
    double minY = 0;
    double maxY = 0;
    double step = 10;
    // The range has no height (every copiers value equal): the values sit
    // on the plot's middle line instead of being divided by zero.
    bool flat = false;
    std::vector<QPointF> spots;
    std::vector<double> gridX;        // a dashed line at every point
    std::vector<TrendAxisLine> lines; // every multiple of the step in range
    QPainterPath curve;               // through every spot, smoothness 0.35
};

// A smooth curve through the spots (each segment's control points follow
// the line through its neighbours, 0.35 of the way).
QPainterPath smoothTrendCurve(const std::vector<QPointF> &spots);

TrendChartGeometry layoutTrendChart(const QList<double> &values, bool signedSeries, QSizeF size,
                                    const TrendChartStyle &style = {});
// The spot nearest to the position within the radius; -1 when none is.
int nearestTrendSpot(const TrendChartGeometry &geometry, QPointF position, double radius = 50);
// The tooltip's box of the given size over a spot, `gap` above it, kept
// inside the area horizontally and vertically.
QRectF trendTooltipBox(const TrendChartGeometry &geometry, int spot, QSizeF box, QSizeF area, double gap = 12);

// One chart point of a trend entry: its date as "MM/dd" in local time (""
// without a date) and its value (0 without one).
struct TrendChartPoint {
    QString label;
    double value = 0;
};
TrendChartPoint toTrendChartPoint(const PilotTrendEntry &entry);

// ---- distribution donut --------------------------------------------------------------

// One slice, in degrees clockwise from twelve o'clock.
struct DonutSlice {
    int index = 0; // the entry's position, which picks its colour
    double startDegrees = 0;
    double sweepDegrees = 0;
};

// Slices proportional to the values; an entry of 0 (or below) draws none
// but keeps its position. No slices at all when nothing is above 0. A gap
// of `gapDegrees` separates neighbouring slices (none around a lone slice).
std::vector<DonutSlice> layoutDonut(const QList<double> &values, double gapDegrees);

// The slice and dot colour of a position (8 colours, repeating).
unsigned distributionPaletteColor(int index);
// A share as a percentage with one fraction digit (halves away from zero):
// 12.25 -> "12.3%", 7 -> "7.0%", absent -> "0.0%".
QString distributionPercentText(const std::optional<Decimal> &value);
// The label of a market entry's wire code: "Forex" ... "Indices" (its
// translation), "" for anything else.
QString distributionMarketLabel(const std::optional<QString> &code);

// ---- profit-loss bars -----------------------------------------------------------------

struct ProfitLossBarDay {
    QString label; // "MM/dd", or "--" without a date
    int profitCount = 0;
    int lossCount = 0;
};
std::vector<ProfitLossBarDay> profitLossBarDays(const ProfitLossRatioChart &chart);

// 10 without data (or with every count 0), else 12 x ceil(max / 10).
int profitLossChartMaxY(const std::vector<ProfitLossBarDay> &days);
// ceil(max / 6), at least 1.
int profitLossChartInterval(const std::vector<ProfitLossBarDay> &days);

struct ProfitLossBarsStyle {
    double labelWidth = 34;
    double labelHeight = 26; // the bottom strip
    double labelGap = 10;    // above a bottom label
    double barWidth = 14;
    double barGap = 8;
    double groupWidth = 56;     // per day once the chart scrolls
    double minScrollWidth = 460; // the least width of a scrolling chart
    double topInset = 8;
};

struct ProfitLossGridLine {
    double y = 0;
    QString label;
    QRectF labelBox;
};

struct ProfitLossBarGroup {
    QRectF profitBar;
    QRectF lossBar;
    QString label;
    QRectF labelBox;
};

struct ProfitLossBarsGeometry {
    double width = 0; // the chart's whole width (wider than the viewport when it scrolls)
    bool scrolls = false;
    int maxY = 10;
    int interval = 2;
    QRectF plot;
    std::vector<ProfitLossGridLine> lines;
    std::vector<ProfitLossBarGroup> groups;
};

// More than seven days scroll: the width is the larger of days x groupWidth
// and minScrollWidth (or the viewport, when `scrollAtLeastViewport`);
// otherwise the days share the viewport's width evenly.
ProfitLossBarsGeometry layoutProfitLossBars(const std::vector<ProfitLossBarDay> &days, double viewportWidth,
                                            double height, const ProfitLossBarsStyle &style = {},
                                            bool scrollAtLeastViewport = false);

// ---- data-change animations ---------------------------------------------------------------
// A chart that is shown moves from the geometry it showed to the new data's
// in 150 ms, linearly; these give the geometry at a progress t (0 the old
// geometry, 1 the new one, exactly). Axes, grid and labels are the new
// data's at once; only the drawn data moves.

// The progress after elapsedMs of a change that lasts durationMs (0 .. 1).
double chartChangeProgress(qint64 elapsedMs, int durationMs = 150);

// The spots move from their old places; a spot that was not there rises
// from the zero line (signed) or the plot's foot. The curve follows.
TrendChartGeometry interpolateTrendChart(const TrendChartGeometry &from, const TrendChartGeometry &to, double t);
// Slices of the same entry turn and grow into their new place; a slice
// that comes (or goes) grows from (or shrinks to) nothing at its start.
std::vector<DonutSlice> interpolateDonut(const std::vector<DonutSlice> &from, const std::vector<DonutSlice> &to, double t);
// The bars of a day grow or shrink from their old height on their new
// foot; a day that was not there grows from nothing.
ProfitLossBarsGeometry interpolateProfitLossBars(const ProfitLossBarsGeometry &from, const ProfitLossBarsGeometry &to, double t);

} // namespace quorvi
