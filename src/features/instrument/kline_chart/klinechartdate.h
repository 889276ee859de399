#pragma once

#include "klinecandle.h"

#include <QDateTime>
#include <QStringList>

#include <span>

namespace quorvi::kline {

// Text of a date-time by a list of tokens: "yyyy", "yy", "mm", "m", "MM",
// "M", "dd", "d", "w", "W", "WW", "DD", "D", "HH", "H", "hh", "h", "am",
// "nn", "n", "ss", "s", "SSS", "S", "uuu", "u", "z", "Z"; any other token is
// copied as it is. ["yyyy", "-", "mm", "-", "dd"] gives "2024-03-05".
QString formatChartDate(const QDateTime &date, const QStringList &tokens);

// Date tokens of the chart's axis and selection label, by the spacing of the
// first two candles: months for 28 days or more, days for a day or more,
// else month, day and time; the full date and time with fewer than two
// candles.
QStringList chartDateTokens(std::span<const CandleEntity> candles);

} // namespace quorvi::kline
