/*
 * Turns chart data into plain geometry that a painter can replay: axis ranges, grid lines, label
 * boxes, curves, donut slices and bars. For a trend chart, layoutTrendChart takes the range and
 * step from the three axis functions, places the spots in that range and hands them to
 * smoothTrendCurve; layoutDonut and layoutProfitLossBars turn their own data into slices and bars.
 * The interpolate functions blend two finished layouts at a progress that chartChangeProgress
 * derives from the elapsed time. No function keeps state between calls, so the caller holds the
 * old layout while a change runs.
 */
#include "pilotchartgeometry.h"

#include "translationtable.h"

#include <algorithm>
#include <cmath>

namespace quorvi {

namespace {

struct Extent {
    double min = 0;
    double max = 0;
};

// Needs at least one value: on an empty list minmax_element returns end(), which must not be
// dereferenced. Both axis functions return their defaults before they get here.
Extent extentOf(const QList<double> &values)
{
    const auto [lo, hi] = std::minmax_element(values.begin(), values.end());
    return {*lo, *hi};
}

// The signed range's half height: the larger magnitude plus a tenth, 10
// when every value is 0.
double signedHalfRange(const Extent &e)
{
    // Values from -50 to 20 give 50 x 1.1 = 55, so the axis runs from -55 to 55 and zero lies in
    // the middle.
    const double m = std::max(std::abs(e.min), std::abs(e.max));
    return m == 0 ? 10 : m * 1.1;
}

// An unsigned range is rounded up to tens when its spread is at least a
// tenth of its top; otherwise it is padded by a fifth of the spread.
bool roundsToTens(const Extent &e)
{
    // Values from 3 to 47 spread 44, at least 4.7, so they round to tens. Values from 95 to 100
    // spread 5, less than 10, so they are padded. Equal values above zero have no spread and get
    // no padding either, which makes the range flat.
    return e.max - e.min >= e.max * 0.1;
}

} // namespace

// Must take the same branch as trendAxisMin for the same values, because the two results together
// form one range. Without values the range is 0 to 50.
double trendAxisMax(const QList<double> &values, bool signedSeries)
{
    if (values.isEmpty())
        return 50;
    const Extent e = extentOf(values);
    if (signedSeries)
        return signedHalfRange(e);
    // A top of 47 becomes 50 here, while trendAxisMin answers 0 for the same values.
    if (roundsToTens(e))
        return std::ceil(e.max / 10) * 10;
    // Values from 95 to 100 give 100 + 5 x 0.2 = 101, with 94 as the matching minimum.
    return e.max + (e.max - e.min) * 0.2;
}

double trendAxisMin(const QList<double> &values, bool signedSeries)
{
    if (values.isEmpty())
        return 0;
    const Extent e = extentOf(values);
    if (signedSeries)
        return -signedHalfRange(e);
    if (roundsToTens(e))
        return 0;
    // The lower bound of 0 keeps the axis of an unsigned series from reaching below zero.
    return std::max(0.0, e.min - (e.max - e.min) * 0.2);
}

double trendAxisStep(const QList<double> &values, bool signedSeries)
{
    // A range of -55 to 55 gives 110 / 4 = 27.5, so the step is 50 and the lines fall on -50, 0
    // and 50. The empty range of 0 to 50 gives 12.5 and a step of 20.
    const double x = (trendAxisMax(values, signedSeries) - trendAxisMin(values, signedSeries)) / 4;
    for (double step : {10.0, 20.0, 50.0, 100.0, 200.0, 500.0, 1000.0, 2000.0, 5000.0, 10000.0}) {
        if (step >= x)
            return step;
    }
    return std::ceil(x / 10000) * 10000;
}

// Cuts the fraction before anything else, so the choice between plain digits and "K" is made on
// the whole part. NaN and infinity come out as "0".
QString formatCompactK(double value)
{
    const double whole = std::trunc(value);
    if (!std::isfinite(whole))
        return QStringLiteral("0");
    // A double outside the range of qint64 has no defined conversion, so the value is clamped
    // before the cast.
    const qint64 n = qint64(std::clamp(whole, -9.0e18, 9.0e18));
    if (n == 0)
        return QStringLiteral("0");
    if (n > -1000 && n < 1000)
        return QString::number(n);
    // The sign stays with the quotient: -1500 gives "-1.5K". There is no unit above the thousands,
    // so 1500000 gives "1500K".
    const double q = double(n) / 1000;
    if (q == std::trunc(q))
        return QString::number(qint64(q)) + QLatin1Char('K');
    return QString::number(q, 'f', 1) + QLatin1Char('K');
}

QString groupThousands(qint64 value)
{
    // The magnitude as unsigned, so the smallest qint64 keeps its digits.
    const bool negative = value < 0;
    const quint64 magnitude = negative ? quint64(0) - quint64(value) : quint64(value);
    const QString digits = QString::number(magnitude);
    QString out;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever the digits still to come are a multiple of three. For 1234567
        // that is before index 1, with six left, and before index 4, with three left: "1,234,567".
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += QLatin1Char(',');
        out += digits.at(i);
    }
    return negative ? QLatin1Char('-') + out : out;
}

// Builds one cubic segment per pair of neighbouring spots. A single spot yields a path with a
// start and no segment, so a painter has to draw that case as a point.
QPainterPath smoothTrendCurve(const std::vector<QPointF> &spots)
{
    // Each segment's control points follow the line through its
    // neighbours, 0.35 of the way.
    constexpr double kSmoothness = 0.35;
    QPainterPath curve;
    if (spots.empty())
        return curve;
    const std::size_t n = spots.size();
    curve.moveTo(spots.front());
    for (std::size_t i = 0; i + 1 < n; ++i) {
        // At either end the missing neighbour is replaced by the end spot itself, which keeps the
        // indexes in range and the curve's end controls on its own segment.
        const QPointF &p0 = spots[i > 0 ? i - 1 : 0];
        const QPointF &p1 = spots[i];
        const QPointF &p2 = spots[i + 1];
        const QPointF &p3 = spots[std::min(n - 1, i + 2)];
        // For spots (0,0), (10,10), (20,0) the first segment gets the controls (1.75,1.75) and
        // (6.5,10), and the second starts with (13.5,10). Both controls beside the middle spot lie
        // on one level line through it, so the curve has no corner there.
        const QPointF c1 = p1 + (p2 - p0) * (kSmoothness / 2);
        const QPointF c2 = p2 - (p3 - p1) * (kSmoothness / 2);
        curve.cubicTo(c1, c2, p2);
    }
    return curve;
}

// Works in order: the range, then the plot rectangle, then the spots and lines, which are placed
// by the two mapping lambdas, and last the curve, which needs the finished spots.
TrendChartGeometry layoutTrendChart(const QList<double> &values, bool signedSeries, QSizeF size,
                                    const TrendChartStyle &style)
{
    TrendChartGeometry g;
    g.minY = trendAxisMin(values, signedSeries);
    g.maxY = trendAxisMax(values, signedSeries);
    g.step = trendAxisStep(values, signedSeries);
    // Written as a negation so that a range that does not compare, as with NaN, also counts as
    // flat and is never divided by.
    g.flat = !(g.maxY > g.minY);
    g.plot = QRectF(style.labelWidth, style.verticalInset, std::max(0.0, size.width() - style.labelWidth),
                    std::max(0.0, size.height() - 2 * style.verticalInset));
    // Without values the result still carries the range, step and plot, but no spots, lines or
    // curve.
    if (values.isEmpty())
        return g;

    const double range = g.maxY - g.minY;
    // Screen y grows downwards, so the height is taken off the bottom. With a range of 0 to 50 and
    // a plot from y 8 to 108, the value 20 lands at 108 - 40 = 68.
    const auto yOf = [&](double v) {
        if (g.flat)
            return g.plot.center().y();
        return g.plot.bottom() - (v - g.minY) / range * g.plot.height();
    };
    // The first and the last spot stand 0.3 of a step inside the edges.
    const qsizetype n = values.size();
    // With five values the span is 4.6 and the last spot stands at 4.3 / 4.6 of the width. With
    // one value the span is 0.6, not zero, and the spot stands at 0.3 / 0.6, the middle.
    const double span = double(n - 1) + 0.6;
    const auto xOf = [&](qsizetype i) { return g.plot.left() + (double(i) + 0.3) / span * g.plot.width(); };

    // spots and gridX stay the same length and order; interpolateTrendChart writes both with one
    // index.
    for (qsizetype i = 0; i < n; ++i) {
        g.spots.emplace_back(xOf(i), yOf(values.at(i)));
        g.gridX.push_back(xOf(i));
    }

    // Lines at every multiple of the step inside the range; a flat range
    // has its one value.
    const auto addLine = [&](double v) {
        TrendAxisLine line;
        line.value = v;
        line.y = yOf(v);
        // Drawing picks out the line marked here, and interpolateTrendChart takes its y as the
        // place from which new spots rise.
        line.zero = signedSeries && std::abs(v) < 0.0001;
        line.label = formatCompactK(v);
        line.labelBox = QRectF(0, line.y - style.labelHeight / 2, std::max(0.0, style.labelWidth - style.labelGap),
                               style.labelHeight);
        g.lines.push_back(line);
    };
    // A flat range at 37 with a step of 10 contains no multiple of the step, so its single line is
    // added directly.
    if (g.flat) {
        addLine(g.minY);
    } else {
        // A small tolerance on both ends keeps a line that lies exactly on the edge of the range
        // from being lost to rounding. For -55 to 55 with step 50, k runs from -1 to 1.
        const double epsilon = g.step / 100000;
        for (double k = std::ceil((g.minY - epsilon) / g.step); k * g.step <= g.maxY + epsilon; ++k)
            addLine(k * g.step);
    }

    g.curve = smoothTrendCurve(g.spots);
    return g;
}

int nearestTrendSpot(const TrendChartGeometry &geometry, QPointF position, double radius)
{
    int best = -1;
    double bestDistance = radius;
    for (std::size_t i = 0; i < geometry.spots.size(); ++i) {
        const QPointF d = geometry.spots[i] - position;
        const double distance = std::hypot(d.x(), d.y());
        // A spot exactly at the radius counts as hit, and of two spots equally near the later one
        // wins.
        if (distance <= bestDistance) {
            bestDistance = distance;
            best = int(i);
        }
    }
    return best;
}

// Returns a null rectangle for an index without a spot, -1 included, so the result of
// nearestTrendSpot can be passed on as it is.
QRectF trendTooltipBox(const TrendChartGeometry &geometry, int spot, QSizeF box, QSizeF area, double gap)
{
    if (spot < 0 || std::size_t(spot) >= geometry.spots.size())
        return {};
    const QPointF p = geometry.spots[std::size_t(spot)];
    double x = p.x() - box.width() / 2;
    double y = p.y() - gap - box.height();
    // The upper bound is held at 0 or more because std::clamp needs its bounds in order; a box
    // larger than the area then starts at 0. A box of 60 x 20 over the spot (10,15) with a gap of
    // 12 would start at (-20,-17) and moves to (0,0).
    x = std::clamp(x, 0.0, std::max(0.0, area.width() - box.width()));
    y = std::clamp(y, 0.0, std::max(0.0, area.height() - box.height()));
    return QRectF(QPointF(x, y), box);
}

TrendChartPoint toTrendChartPoint(const PilotTrendEntry &entry)
{
    TrendChartPoint point;
    if (entry.date)
        point.label = entry.date->toLocalTime().toString(QStringLiteral("MM/dd"));
    if (entry.value)
        point.value = entry.value->toDouble();
    return point;
}

// Makes two passes: the first finds the total and the number of slices, on which the gaps depend,
// and the second places them. Values 30, 0, 10 with a gap of 10 leave 340 degrees, giving index 0
// a sweep of 255 from 5 and index 2 a sweep of 85 from 270.
std::vector<DonutSlice> layoutDonut(const QList<double> &values, double gapDegrees)
{
    double total = 0;
    int drawn = 0;
    for (double v : values) {
        if (v > 0 && std::isfinite(v)) {
            total += v;
            ++drawn;
        }
    }
    std::vector<DonutSlice> slices;
    // The sum of finite values can still overflow to infinity, which would turn every share into
    // 0.
    if (drawn == 0 || !(total > 0) || !std::isfinite(total))
        return slices;
    const double gap = drawn > 1 ? std::max(0.0, gapDegrees) : 0.0;
    // The ring is closed, so there are as many gaps as slices. Gaps that would fill the whole
    // circle leave 0 degrees, not a negative sweep.
    const double available = std::max(0.0, 360.0 - gap * drawn);
    double start = 0;
    for (qsizetype i = 0; i < values.size(); ++i) {
        const double v = values.at(i);
        if (!(v > 0) || !std::isfinite(v))
            continue;
        const double sweep = v / total * available;
        slices.push_back({int(i), start + gap / 2, sweep});
        start += sweep + gap;
    }
    return slices;
}

unsigned distributionPaletteColor(int index)
{
    static const unsigned kPalette[] = {0xFF4A90E2, 0xFFF5A623, 0xFF7B68EE, 0xFFE94B3C,
                                        0xFF50E3C2, 0xFFB8E986, 0xFFFF6B9D, 0xFFFBD872};
    const int n = int(std::size(kPalette));
    // The remainder of a negative number is negative in C++, so n is added and the remainder taken
    // again: -1 gives 7.
    return kPalette[((index % n) + n) % n];
}

QString distributionPercentText(const std::optional<Decimal> &value)
{
    return value.value_or(Decimal()).toFixed(1) + QLatin1Char('%');
}

// The code is a position in kMarkets, so the order of that table must not change. Surrounding
// spaces are dropped: " 2 " gives the translation of "Crypto". Text that is no number, a negative
// number and 7 or more give an empty label.
QString distributionMarketLabel(const std::optional<QString> &code)
{
    static const char *const kMarkets[] = {"Forex", "Spot", "Crypto", "Stock", "ETF", "Fund", "Indices"};
    if (!code)
        return {};
    bool ok = false;
    const int n = code->trimmed().toInt(&ok);
    if (!ok || n < 0 || n >= int(std::size(kMarkets)))
        return {};
    return translate(QString::fromLatin1(kMarkets[n]));
}

// Keeps one day per point in the order received. A missing or negative count becomes 0, so no bar
// can reach below the foot of the plot.
std::vector<ProfitLossBarDay> profitLossBarDays(const ProfitLossRatioChart &chart)
{
    std::vector<ProfitLossBarDay> days;
    if (!chart.data)
        return days;
    for (const ProfitLossRatioPoint &p : *chart.data) {
        days.push_back({p.date ? p.date->toLocalTime().toString(QStringLiteral("MM/dd")) : QStringLiteral("--"),
                        std::max(0, p.profitCount.value_or(0)), std::max(0, p.lossCount.value_or(0))});
    }
    return days;
}

int profitLossChartMaxY(const std::vector<ProfitLossBarDay> &days)
{
    int m = 0;
    for (const ProfitLossBarDay &d : days)
        m = std::max({m, d.profitCount, d.lossCount});
    // A largest count of 23 gives 12 x 3 = 36, which leaves room above the tallest bar. The
    // product is formed in 64 bits and capped, since it can exceed an int.
    if (m <= 0)
        return 10;
    // ceil(m / 10) x 10 x 1.2, in whole numbers: 12 x ceil(m / 10).
    return int(std::min<qint64>(12 * ((qint64(m) + 9) / 10), INT_MAX));
}

// A top of 36 gives 6 and a top of 10 gives 2, so in both cases the last grid line falls on the
// top of the plot.
int profitLossChartInterval(const std::vector<ProfitLossBarDay> &days)
{
    const int maxY = profitLossChartMaxY(days);
    return std::max(1, (maxY + 5) / 6);
}

ProfitLossBarsGeometry layoutProfitLossBars(const std::vector<ProfitLossBarDay> &days, double viewportWidth,
                                            double height, const ProfitLossBarsStyle &style, bool scrollAtLeastViewport)
{
    ProfitLossBarsGeometry g;
    g.maxY = profitLossChartMaxY(days);
    g.interval = profitLossChartInterval(days);
    const double n = double(days.size());
    g.scrolls = days.size() > 7;
    // With the default style eight days need 448 and are widened to 460, while ten days take 560.
    g.width = g.scrolls ? std::max(n * style.groupWidth, scrollAtLeastViewport ? viewportWidth : style.minScrollWidth)
                        : viewportWidth;
    g.width = std::max(0.0, g.width);
    // The bottom never lies above the top inset, so a chart too low for its labels gets a plot of
    // height 0, not a negative one.
    const double plotBottom = std::max(style.topInset, height - style.labelHeight);
    g.plot = QRectF(style.labelWidth, style.topInset, std::max(0.0, g.width - style.labelWidth), plotBottom - style.topInset);

    const auto yOf = [&](double v) { return g.plot.bottom() - v / g.maxY * g.plot.height(); };
    // The counter is 64 bits wide so that the last addition cannot overflow when maxY is close to
    // the largest int. The lines are made before the check for days, so an empty chart still shows
    // its axis.
    for (qint64 v = 0; v <= g.maxY; v += g.interval) {
        const double y = yOf(double(v));
        g.lines.push_back({y, QString::number(v), QRectF(0, y - 7, std::max(0.0, style.labelWidth - 6), 14)});
    }
    if (days.empty())
        return g;

    // Each day has an equal share of the plot, its two bars centred in it.
    const double slot = g.plot.width() / n;
    for (std::size_t i = 0; i < days.size(); ++i) {
        const ProfitLossBarDay &d = days[i];
        const double cx = g.plot.left() + (double(i) + 0.5) * slot;
        const double profitTop = yOf(std::min(d.profitCount, g.maxY));
        const double lossTop = yOf(std::min(d.lossCount, g.maxY));
        ProfitLossBarGroup group;
        // With cx at 100, a bar width of 14 and a gap of 8, the profit bar spans 82 to 96 and the
        // loss bar 104 to 118.
        group.profitBar = QRectF(QPointF(cx - style.barGap / 2 - style.barWidth, profitTop),
                                 QPointF(cx - style.barGap / 2, g.plot.bottom()));
        group.lossBar = QRectF(QPointF(cx + style.barGap / 2, lossTop), QPointF(cx + style.barGap / 2 + style.barWidth, g.plot.bottom()));
        group.label = d.label;
        group.labelBox = QRectF(cx - slot / 2, g.plot.bottom() + style.labelGap, slot,
                                std::max(0.0, style.labelHeight - style.labelGap));
        g.groups.push_back(group);
    }
    return g;
}

// ---- data-change animations -------------------------------------------------------------

namespace {

double lerp(double a, double b, double t)
{
    return a + (b - a) * t;
}

QPointF lerp(QPointF a, QPointF b, double t)
{
    return {lerp(a.x(), b.x(), t), lerp(a.y(), b.y(), t)};
}

// A bar that was not there grows from its foot.
QRectF footOf(const QRectF &bar)
{
    return QRectF(bar.left(), bar.bottom(), bar.width(), 0);
}

} // namespace

// A duration of 0 or less counts as finished, which also avoids dividing by it. 75 ms of 150 give
// 0.5.
double chartChangeProgress(qint64 elapsedMs, int durationMs)
{
    if (durationMs <= 0 || elapsedMs >= durationMs)
        return 1;
    if (elapsedMs <= 0)
        return 0;
    return double(elapsedMs) / double(durationMs);
}

// Starts from a copy of the new layout and replaces only what moves. Spots are paired by position
// in the list, not by date, and old spots beyond the new count vanish at once.
TrendChartGeometry interpolateTrendChart(const TrendChartGeometry &from, const TrendChartGeometry &to, double t)
{
    if (t >= 1 || to.spots.empty())
        return to;
    TrendChartGeometry g = to;
    // The zero line of a signed series, else the plot's foot: where a spot
    // that was not there comes from.
    double baseline = to.plot.bottom();
    for (const TrendAxisLine &line : to.lines)
        if (line.zero)
            baseline = line.y;
    t = std::max(0.0, t);
    for (std::size_t i = 0; i < g.spots.size(); ++i) {
        const QPointF start = i < from.spots.size() ? from.spots[i] : QPointF(to.spots[i].x(), baseline);
        g.spots[i] = lerp(start, to.spots[i], t);
        // The vertical grid lines travel with their spots.
        g.gridX[i] = g.spots[i].x();
    }
    g.curve = smoothTrendCurve(g.spots);
    return g;
}

// Pairs slices by their entry index, because a slice's place in the vector shifts when an entry of
// 0 draws none. At t of 1 the new slices are returned as they are, so those that went are gone.
std::vector<DonutSlice> interpolateDonut(const std::vector<DonutSlice> &from, const std::vector<DonutSlice> &to, double t)
{
    if (t >= 1)
        return to;
    t = std::max(0.0, t);
    const auto find = [](const std::vector<DonutSlice> &slices, int index) -> const DonutSlice * {
        for (const DonutSlice &s : slices)
            if (s.index == index)
                return &s;
        return nullptr;
    };
    // Collects each index of either list once, in ascending order. An index therefore has a slice
    // in at least one list, which is why b may be read when a is null, and a when b is null.
    std::vector<int> indexes;
    for (const auto *list : {&from, &to})
        for (const DonutSlice &s : *list)
            if (std::find(indexes.begin(), indexes.end(), s.index) == indexes.end())
                indexes.push_back(s.index);
    std::sort(indexes.begin(), indexes.end());
    std::vector<DonutSlice> out;
    for (int index : indexes) {
        const DonutSlice *a = find(from, index);
        const DonutSlice *b = find(to, index);
        // A slice that comes or goes grows from, or shrinks to, nothing at its own start.
        const DonutSlice start = a ? *a : DonutSlice{index, b->startDegrees, 0};
        const DonutSlice end = b ? *b : DonutSlice{index, a->startDegrees, 0};
        DonutSlice s{index, lerp(start.startDegrees, end.startDegrees, t), lerp(start.sweepDegrees, end.sweepDegrees, t)};
        // A slice still at, or already down to, no width is left out.
        if (s.sweepDegrees > 0)
            out.push_back(s);
    }
    return out;
}

ProfitLossBarsGeometry interpolateProfitLossBars(const ProfitLossBarsGeometry &from, const ProfitLossBarsGeometry &to, double t)
{
    if (t >= 1)
        return to;
    t = std::max(0.0, t);
    ProfitLossBarsGeometry g = to;
    for (std::size_t i = 0; i < g.groups.size(); ++i) {
        ProfitLossBarGroup &group = g.groups[i];
        const bool had = i < from.groups.size();
        // Each bar keeps the foot and width of its new place; only its top moves.
        const auto growTop = [&](QRectF &bar, const QRectF &old) {
            // A bar whose old top was at 60 and whose new top is at 20 stands at 40 when t is 0.5.
            const double top = lerp(had ? old.top() : bar.bottom(), bar.top(), t);
            // An old top can lie below the new foot when the plot changed; the limit keeps the
            // rectangle from turning upside down.
            bar.setTop(std::min(top, bar.bottom()));
        };
        growTop(group.profitBar, had ? from.groups[i].profitBar : footOf(group.profitBar));
        growTop(group.lossBar, had ? from.groups[i].lossBar : footOf(group.lossBar));
    }
    return g;
}

} // namespace quorvi
