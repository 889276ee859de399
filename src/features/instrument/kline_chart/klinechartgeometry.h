#pragma once

#include "klinecandle.h"
#include "klinechartstyle.h"

#include <optional>
#include <span>

namespace quorvi::kline {

// The chart's fixed numbers (the defaults of ChartLayoutStyle).
inline constexpr ChartLayoutStyle kChartMetrics{};
// Free space right of the newest candle, in chart units.
inline constexpr double kChartRightSpace = 100;

// Maps values of one pane to y. A range of no extent (all values equal and
// zero, or no value at all) puts every value at the middle of the area, so a
// flat pane never divides by zero.
struct ChartValueScale {
    double max = 0;
    double min = 0;
    double top = 0;
    double height = 0;
    double factor = 0; // pixels per value unit; 0 when the range has no extent

    // Range [max, min] over an area; an equal range widens by half its value
    // each way (100 gives 150 … 50, -4 gives -2 … -6).
    static ChartValueScale make(double max, double min, double top, double height);

    double y(double value) const { return factor != 0 ? (max - value) * factor + top : top + height / 2; }
    double value(double yPos) const { return factor != 0 ? max - (yPos - top) / factor : max; }
};

// Widens an equal range as ChartValueScale::make does; a range that no value
// entered (max < min) becomes 0 … 0.
void settleChartRange(double &max, double &min);

// Horizontal mapping shared by every pane. Candle i has its centre at chart
// x 11 × i + 5.5; the zoom scales chart units to pixels and contentOffset
// shifts them.
struct ChartHorizontalMap {
    double zoomX = 1;
    double contentOffset = 0;
    int count = 0;

    static constexpr double centreX(int index) { return kChartMetrics.candleStep * index + kChartMetrics.candleStep / 2; }
    double toScreen(double chartX) const { return (chartX + contentOffset) * zoomX; }
    double toChart(double screenX) const { return -contentOffset + screenX / zoomX; }
    // The candle whose centre is nearest to a chart x (the later one on a
    // tie), found by bisection; -1 without candles.
    int nearest(double chartX) const;
};

// How far the chart scrolls from the newest end to the oldest, in chart
// units: the candles' width less the span a view of this width shows at this
// zoom, plus half a step and the free space right of the newest candle; 0
// when the candles fit. The frame and the view's gestures share it, so a
// drag right after a zoom stops where the next frame's layout ends.
double chartScrollLimit(int candleCount, double viewWidth, double zoomX);

// The candle of a drawing's anchor time: the one with that time, else the
// nearer of its two neighbours by time (the earlier on a tie); none before
// the first or after the newest candle.
std::optional<int> candleIndexAtTime(std::span<const CandleEntity> candles, qint64 time);

} // namespace quorvi::kline
