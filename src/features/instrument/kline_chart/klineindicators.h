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

} // namespace quorvi::kline
