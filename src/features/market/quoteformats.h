#pragma once

#include "decimal.h"

#include <QString>

#include <optional>

namespace quorvi {

// The shared text formats of quotes, statistics and trader figures. Pure
// functions; decimals are exact and written without exponent.

// A price text padded to six digits besides its point (a minus sign counts):
// 1.5 -> 1.50000, 0.123456789 -> 0.12345, 12345 -> 12345.0, -1.5 -> -1.5000,
// 123456.78 -> 123456. An integer part longer than six keeps all its digits
// and the point.
QString padPriceDigits(const QString &priceText);
// Two fraction digits and B, M or K from 1,000 up (exact comparisons, tested
// before rounding: 999.999 -> 1000.00); negative values are never abbreviated.
QString abbreviateDecimal(const Decimal &value);
// One fraction digit and B+, M+ or K+, else a whole number; the sign is
// dropped; none gives "0".
QString abbreviateCountPlus(const std::optional<Decimal> &value);
// The trimmed text's decimal when above 0, else "--" (also for "--", blanks
// and texts that are not numbers).
QString formatStatOrDash(const QString &text);
// The decimal's plain text when above 0, else "--".
QString formatPositiveOrDash(const Decimal &value);
// The number's shortest text (a whole number keeps ".0") when above 0, else "--".
QString formatRangeOrDash(double value);
// abbreviateDecimal of the text read as a decimal; none when it is not a number.
std::optional<QString> abbreviateDecimalText(const QString &text);
// The trimmed text's abbreviation, "--" when blank, or the trimmed text
// itself when it is not a number.
QString abbreviateStatOrRaw(const QString &text);

// Card texts: "+" before a value above 0, two fraction digits; the move
// adds "%". Negative values carry their own "-".
QString signedFixed2(const Decimal &value);
QString movePercentText(const Decimal &percent);

} // namespace quorvi
