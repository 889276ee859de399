#pragma once

#include "klinecandle.h"

#include <span>

namespace quorvi::kline {

// Writes every indicator field of every candle (oldest first) from the
// candles' prices and volumes alone: MA 5/10/20 of the close, Bollinger bands
// (20, 2), volume MA 5/10, KDJ (9, 1, 3), MACD (12, 26, 9), RSI (14),
// Williams %R and CCI (14). Nothing of an earlier run survives, so a list
// that gained older candles in front is simply computed again. An empty list
// is left as it is.
void computeIndicators(std::span<CandleEntity> candles);

// The running values of one pass of computeIndicators after its first
// `count` candles. A pass can stop there and go on later with the same
// results, so a list that changed only at its end is brought up to date by
// going on from the state before the change (a copy of a state taken before
// the newest candle updates that candle again and again).
struct IndicatorState {
    size_t count = 0;
    std::array<double, 6> sums{}; // close 5, 10, 20, BOLL 20, volume 5, 10
    double k = 50;
    double d = 50;
    double ema12 = 0;
    double ema26 = 0;
    double dea = 0;
    double up = 0;
    double all = 0;
};

// Writes the indicators of candles[state.count, end) and moves the state on
// to end (kept within the list). The candles before state.count must be the
// ones the state was made from.
void advanceIndicators(std::span<CandleEntity> candles, IndicatorState &state, size_t end);

} // namespace quorvi::kline
