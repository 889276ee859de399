/*
 * Works out the chart's scroll limit and value scales, and finds candles by position or by time.
 * Both searches halve an index interval until two neighbours remain, then compare distances; the
 * one by time relies on candles sorted oldest first.
 */
#include "klinechartgeometry.h"

#include <cmath>

namespace quorvi::kline {

double chartScrollLimit(int candleCount, double viewWidth, double zoomX)
{
    const double dataWidth = kChartMetrics.candleStep * candleCount;
    // With 100 candles, a 550 pixel view and zoom 1, this is -1100 + 550 - 5.5 - 100 = -655.5, so
    // the limit is 655.5.
    const double minTranslate = -dataWidth + viewWidth / zoomX - kChartMetrics.candleStep / 2 - kChartRightSpace;
    return minTranslate >= 0 ? 0 : -minTranslate;
}

void settleChartRange(double &max, double &min)
{
    if (max < min) {
        max = 0;
        min = 0;
    }
    if (max == min) {
        // The absolute value keeps max above min for negative prices too; 0 stays 0 … 0.
        const double half = std::fabs(max) / 2;
        max += half;
        min -= half;
    }
}

ChartValueScale ChartValueScale::make(double max, double min, double top, double height)
{
    ChartValueScale s;
    settleChartRange(max, min);
    s.max = max;
    s.min = min;
    s.top = top;
    s.height = height;
    const double factor = height / (max - min);
    // A 0 … 0 range divides by zero; the factor 0 stored instead tells y() and value() to skip the
    // scaling.
    s.factor = std::isfinite(factor) && factor > 0 ? factor : 0;
    return s;
}

int ChartHorizontalMap::nearest(double chartX) const
{
    if (count <= 0)
        return -1;
    int start = 0;
    int end = count - 1;
    while (true) {
        if (end == start)
            return start;
        // Settled here because the middle of two neighbours is start itself, which could repeat
        // forever. An x beyond either end also lands here and gets the end candle.
        if (end - start == 1) {
            const double toStart = std::fabs(chartX - centreX(start));
            const double toEnd = std::fabs(chartX - centreX(end));
            return toStart < toEnd ? start : end;
        }
        const int middle = start + (end - start) / 2;
        const double mx = centreX(middle);
        if (chartX < mx)
            end = middle;
        else if (chartX > mx)
            start = middle;
        else
            return middle;
    }
}

std::optional<int> candleIndexAtTime(std::span<const CandleEntity> candles, qint64 time)
{
    if (candles.empty() || time < candles.front().time || time > candles.back().time)
        return std::nullopt;
    size_t lo = 0;
    size_t hi = candles.size() - 1;
    while (hi - lo > 1) {
        const size_t mid = lo + (hi - lo) / 2;
        if (candles[mid].time == time)
            return int(mid);
        if (candles[mid].time < time)
            lo = mid;
        else
            hi = mid;
    }
    // The loop tests only middles, so the two ends are still unchecked; with a single candle both
    // are index 0.
    if (candles[lo].time == time)
        return int(lo);
    if (candles[hi].time == time)
        return int(hi);
    return time - candles[lo].time <= candles[hi].time - time ? int(lo) : int(hi);
}

} // namespace quorvi::kline
