/*
 * Walks the candle list once, oldest first, and writes the indicator values into each candle it
 * passes. IndicatorRun binds the candles to an IndicatorState; its steps keep sums and smoothed
 * values there, so a later run can resume from the same state with identical arithmetic. Each step
 * uses running values of its own, so the steps of one candle don't depend on each other, but a
 * candle must pass through the state exactly once and in order. computeIndicators() starts from a
 * fresh state, advanceIndicators() from the one it is given.
 */
#include "klineindicators.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace quorvi::kline {

namespace {

// Seeds for the search in williams(): the first positive high replaces the one, the first ordinary
// low the other.
constexpr double kSmallestPositive = std::numeric_limits<double>::denorm_min();
constexpr double kLargest = std::numeric_limits<double>::max();

using Price = double CandleEntity::*;

// Average of one price over the last `period` candles, kept as a running sum
// (in `sum`): absent until candle period − 1, where the window first fills.
class RunningAverage {
public:
    RunningAverage(size_t period, Price field, double &sum) : m_period(period), m_field(field), m_sum(sum) {}

    // Must be called once per candle in index order, as the sum holds whatever was pushed before.
    // With period 5, candle 4 gives the first average (0 to 4); candle 5 is added and candle 0
    // taken off, leaving 1 to 5.
    std::optional<double> push(std::span<const CandleEntity> candles, size_t i)
    {
        m_sum += candles[i].*m_field;
        if (i + 1 < m_period)
            return std::nullopt;
        if (i >= m_period)
            m_sum -= candles[i - m_period].*m_field;
        return m_sum / double(m_period);
    }

private:
    size_t m_period;
    Price m_field;
    double &m_sum;
};

// Every indicator is one step per candle over running values (held in the
// state, so a run can stop and go on later); the steps only read prices of
// candles up to the current one, so they share one pass over the list.
struct IndicatorRun {
    std::span<CandleEntity> candles;
    // Has to stay declared above the averages and references below, which bind to its fields while
    // the run is being built. The state must outlive the run.
    IndicatorState &s;
    std::array<RunningAverage, 3> closeAverages{RunningAverage(5, &CandleEntity::close, s.sums[0]),
                                                RunningAverage(10, &CandleEntity::close, s.sums[1]),
                                                RunningAverage(20, &CandleEntity::close, s.sums[2])};
    // Same window as the 20-candle close average, but with its own sum: two pushes per candle into
    // one sum would count each close twice.
    RunningAverage bollAverage{20, &CandleEntity::close, s.sums[3]};
    RunningAverage volume5{5, &CandleEntity::vol, s.sums[4]};
    RunningAverage volume10{10, &CandleEntity::vol, s.sums[5]};
    double &k = s.k;
    double &d = s.d;
    double &ema12 = s.ema12;
    double &ema26 = s.ema26;
    double &dea = s.dea;
    double &up = s.up;
    double &all = s.all;

    void movingAverages(size_t i)
    {
        // Here 0.0 means that the window isn't full yet.
        std::array<double, 3> ma{0.0, 0.0, 0.0};
        for (size_t s = 0; s < ma.size(); ++s)
            ma[s] = closeAverages[s].push(candles, i).value_or(0.0);
        candles[i].maValues = ma;
    }

    void bollinger(size_t i)
    {
        CandleEntity &c = candles[i];
        c.bollMa = bollAverage.push(candles, i);
        // The bands start one candle after the first average; a candle that
        // moved here carries none from an earlier run.
        if (i < 20) {
            c.bollMiddle.reset();
            c.bollUpper.reset();
            c.bollLower.reset();
            return;
        }
        // Present from candle 19 on, so it can be read here without a check.
        const double ma = *c.bollMa;
        double squares = 0;
        // The average moves with each candle, so the deviations of all 20 closes are summed
        // afresh. Dividing by 19, one less than the count, makes this the sample deviation.
        for (size_t j = i - 19; j <= i; ++j) {
            const double dev = candles[j].close - ma;
            squares += dev * dev;
        }
        const double md = std::sqrt(squares / 19);
        c.bollMiddle = ma;
        c.bollUpper = ma + 2 * md;
        c.bollLower = ma - 2 * md;
    }

    void volumeAverages(size_t i)
    {
        candles[i].volumeMa5 = volume5.push(candles, i).value_or(0.0);
        candles[i].volumeMa10 = volume10.push(candles, i).value_or(0.0);
    }

    void kdj(size_t i)
    {
        CandleEntity &c = candles[i];
        // The first candle keeps the starting values K = D = 50 and gets J = 50.
        if (i > 0) {
            double lowest = c.low;
            double highest = c.high;
            // Nine candles including the current one, fewer near the start of the list.
            for (size_t j = i >= 8 ? i - 8 : 0; j < i; ++j) {
                if (candles[j].low < lowest)
                    lowest = candles[j].low;
                if (candles[j].high > highest)
                    highest = candles[j].high;
            }
            double rsv = (c.close - lowest) * 100 / (highest - lowest);
            // A window without any price movement gives 0 / 0, which counts as 0 and keeps NaN out
            // of the running K and D.
            if (std::isnan(rsv))
                rsv = 0;
            // D takes the K just updated, so the order matters. From K = D = 50 and rsv = 80: K =
            // 180 / 3 = 60, D = 160 / 3 = 53.3, J = 180 − 106.7 = 73.3.
            k = (2 * k + rsv) / 3;
            d = (2 * d + k) / 3;
        }
        c.kdjK = k;
        c.kdjD = d;
        c.kdjJ = i > 0 ? 3 * k - 2 * d : 50.0;
    }

    void macd(size_t i)
    {
        CandleEntity &c = candles[i];
        // Both averages start at the first close, so the first DIF, DEA and bar are 0. If the
        // close goes from 100 to 113, ema12 becomes 102 and ema26 about 100.96: DIF 1.04, DEA
        // 0.21, bar 1.66.
        if (i == 0) {
            ema12 = c.close;
            ema26 = c.close;
        } else {
            ema26 = ema26 * 25 / 27 + (c.close * 2) / 27;
            ema12 = ema12 * 11 / 13 + (c.close * 2) / 13;
        }
        const double dif = ema12 - ema26;
        dea = dea * 8 / 10 + dif * 2 / 10;
        c.macdDif = dif;
        c.macdDea = dea;
        c.macdBar = (dif - dea) * 2;
    }

    void rsi(size_t i)
    {
        CandleEntity &c = candles[i];
        double value = 0;
        if (i > 0) {
            const double change = c.close - candles[i - 1].close;
            // Smoothed from the second candle on, although values are shown from index 13: the
            // early changes have to be in the averages by then.
            up = (std::max(change, 0.0) + 13 * up) / 14;
            all = (std::fabs(change) + 13 * all) / 14;
            value = up / all * 100;
        }
        // NaN comes from 0 / 0 while no close has changed yet; the candle then has no RSI.
        if (i >= 13 && !std::isnan(value))
            c.rsi = value;
        else
            c.rsi.reset();
    }

    void williams(size_t i)
    {
        CandleEntity &c = candles[i];
        if (i < 13) {
            c.wr = -10.0;
            return;
        }
        double highest = kSmallestPositive;
        double lowest = kLargest;
        for (size_t j = i >= 14 ? i - 14 : 0; j <= i; ++j) {
            highest = std::max(highest, candles[j].high);
            lowest = std::min(lowest, candles[j].low);
        }
        // Runs from 0 (close at the highest high) to −100 (close at the lowest low): high 110, low
        // 100 and close 108 give −20.
        const double value = -100 * (highest - c.close) / (highest - lowest);
        if (std::isnan(value))
            c.wr.reset();
        else
            c.wr = value;
    }

    static double typicalPrice(const CandleEntity &c) { return (c.high + c.low + c.close) / 3; }

    void cci(size_t i)
    {
        // Up to 14 candles; near the start the shorter window is averaged over its real count.
        const size_t start = i >= 13 ? i - 13 : 0;
        const double count = double(i - start + 1);
        double sum = 0;
        for (size_t j = start; j <= i; ++j)
            sum += typicalPrice(candles[j]);
        const double mean = sum / count;
        double deviations = 0;
        for (size_t j = start; j <= i; ++j)
            deviations += std::fabs(mean - typicalPrice(candles[j]));
        // Typical prices 100 and 103 have mean 101.5 and mean deviation 1.5, so the second gets
        // 1.5 / 0.015 / 1.5 = 66.7. Equal prices give 0 / 0, written as 0.
        const double value = ((typicalPrice(candles[i]) - mean) / 0.015) / (deviations / count);
        candles[i].cci = std::isnan(value) ? 0.0 : value;
    }
};

} // namespace

void computeIndicators(std::span<CandleEntity> candles)
{
    IndicatorState state;
    advanceIndicators(candles, state, candles.size());
}

void advanceIndicators(std::span<CandleEntity> candles, IndicatorState &state, size_t end)
{
    end = std::min(end, candles.size());
    IndicatorRun run{candles, state};
    for (size_t i = state.count; i < end; ++i) {
        run.movingAverages(i);
        run.bollinger(i);
        run.volumeAverages(i);
        run.kdj(i);
        run.macd(i);
        run.rsi(i);
        run.williams(i);
        run.cci(i);
    }
    // An end before state.count writes nothing and must not move the count back, or candles
    // already in the sums would be added again.
    state.count = std::max(state.count, end);
}

} // namespace quorvi::kline
