/*
 * Writes doubles and candles as text. shortestDigits splits a magnitude into its digits and the
 * place of the decimal point; klineNumberText lays these out in plain or exponent form, and
 * klineFractionDigits counts decimals from the same split, so the two agree. The JSON form
 * replaces numbers that are not finite with null, while toString keeps them as words.
 */
#include "klinecandle.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace quorvi::kline {

namespace {

// Shortest round-trip digits of a finite, non-zero |value|: value = 0.d1d2…dk
// × 10^pointPos (pointPos = position of the decimal point after the first
// digit's place).
struct ShortestDigits {
    QByteArray digits;
    int pointPos = 0; // decimal exponent + 1
};

// 123.45 is printed as "1.2345e+02", which gives the digits "12345" and pointPos 2 + 1 = 3. The
// argument must carry no minus sign, since it would end up among the digits; callers pass
// std::fabs.
ShortestDigits shortestDigits(double magnitude)
{
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific);
    const QByteArray text(buf, int(res.ptr - buf)); // "d.ddde±XX"
    const int ePos = text.indexOf('e');
    ShortestDigits out;
    out.digits = text.left(ePos);
    out.digits.replace(".", "");
    out.pointPos = std::atoi(text.constData() + ePos + 1) + 1;
    return out;
}

} // namespace

QString klineNumberText(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    // Zero has no leading non-zero digit to place, so it is answered before the split. The sign of
    // a negative zero is kept.
    if (value == 0)
        return std::signbit(value) ? QStringLiteral("-0.0") : QStringLiteral("0.0");

    const ShortestDigits d = shortestDigits(std::fabs(value));
    const int k = int(d.digits.size());
    const int n = d.pointPos;
    QByteArray out;
    if (value < 0)
        out += '-';
    // Plain form covers magnitudes from 1e-6 (n = -5) to below 1e21 (n = 21).
    if (n > -6 && n <= 21) {
        // 1500 has the digits "15" and n = 4, so two zeros are added: "1500.0".
        if (k <= n) {
            out += d.digits;
            out += QByteArray(n - k, '0');
            out += ".0";
        } else if (n > 0) {
            out += d.digits.left(n);
            out += '.';
            out += d.digits.mid(n);
        } else {
            // 0.0015 has the digits "15" and n = -2, so two zeros follow the point.
            out += "0.";
            out += QByteArray(-n, '0');
            out += d.digits;
        }
    } else {
        out += d.digits.left(1);
        if (k > 1) {
            out += '.';
            out += d.digits.mid(1);
        }
        // n is at least 22 or at most -6 here, so the exponent is never 0 and the sign test needs
        // no third case.
        const int e = n - 1;
        out += 'e';
        out += e > 0 ? '+' : '-';
        out += QByteArray::number(std::abs(e));
    }
    return QString::fromLatin1(out);
}

QString klineNumberText(const std::optional<double> &value)
{
    return value ? klineNumberText(*value) : QStringLiteral("null");
}

int klineFractionDigits(double value)
{
    if (!std::isfinite(value) || value == 0)
        return 1;
    const ShortestDigits d = shortestDigits(std::fabs(value));
    const int k = int(d.digits.size());
    // 1.25 has three digits with the point after the first, giving 2. For 100 the single digit
    // ends before the point, giving 1.
    return k > d.pointPos ? k - d.pointPos : 1;
}

namespace {

QByteArray jsonNumber(const std::optional<double> &value)
{
    // JSON has no literal for NaN or infinity.
    if (!value || !std::isfinite(*value))
        return "null";
    return klineNumberText(*value).toLatin1();
}

} // namespace

QByteArray CandleEntity::toJson() const
{
    // The text is put together by hand because QJsonObject would sort the keys.
    QByteArray out;
    out += "{\"time\":" + QByteArray::number(time);
    out += ",\"open\":" + jsonNumber(open);
    out += ",\"close\":" + jsonNumber(close);
    out += ",\"high\":" + jsonNumber(high);
    out += ",\"low\":" + jsonNumber(low);
    out += ",\"vol\":" + jsonNumber(vol);
    out += ",\"amount\":" + jsonNumber(amount);
    out += ",\"ratio\":null,\"change\":null}";
    return out;
}

QString CandleEntity::toString() const
{
    return QStringLiteral("MarketModel{open: ") + klineNumberText(open)
        + QStringLiteral(", high: ") + klineNumberText(high)
        + QStringLiteral(", low: ") + klineNumberText(low)
        + QStringLiteral(", close: ") + klineNumberText(close)
        + QStringLiteral(", vol: ") + klineNumberText(vol)
        + QStringLiteral(", time: ") + QString::number(time)
        + QStringLiteral(", amount: ") + klineNumberText(amount)
        + QStringLiteral(", ratio: ") + klineNumberText(ratio)
        + QStringLiteral(", change: ") + klineNumberText(change) + QLatin1Char('}');
}

} // namespace quorvi::kline
