/*
 * Turns prices, statistics and moves into display text. Most functions work on Decimal or on the
 * text itself, so no digits are lost on the way; only the count and range formats go through
 * double. The functions that take text trim or parse it and then hand over to their Decimal
 * counterparts, so a change to abbreviateDecimal or formatPositiveOrDash reaches those too.
 */
#include "quoteformats.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace quorvi {

QString padPriceDigits(const QString &priceText)
{
    // One heap block: the padded text is sized first, then written.
    constexpr qsizetype kDigits = 6;
    const QStringView text(priceText);
    const qsizetype point = text.indexOf(u'.');
    const QStringView integer = point < 0 ? text : text.first(point);
    const QStringView fraction = point < 0 ? QStringView() : text.sliced(point + 1);
    // Digits are cut, not rounded. For 0.123456789 the integer part takes one of the six places,
    // so five fraction digits stay; an integer part of six or more gives 0 here, never a negative
    // count.
    const qsizetype keep = std::max<qsizetype>(0, std::min<qsizetype>(kDigits - integer.size(), fraction.size()));
    const qsizetype written = integer.size() + 1 + keep;
    const qsizetype size = std::max(written, kDigits + 1); // zeros up to six units besides the point
    // The characters start uninitialized, so the copies and the fill below must together cover
    // exactly size characters. For 1.5 that is three copied and four zeros, 1.50000.
    QString out(size, Qt::Uninitialized);
    QChar *p = out.data();
    p = std::copy(integer.begin(), integer.end(), p);
    *p++ = u'.';
    p = std::copy(fraction.begin(), fraction.begin() + keep, p);
    std::fill(p, out.data() + size, u'0');
    return out;
}

QString abbreviateDecimal(const Decimal &value)
{
    struct Step {
        std::int64_t size;
        char suffix;
    };
    // Largest first, since the first step that fits wins. 1,500,000 gives 1.50M, and 999,999 stays
    // with K and rounds to 1000.00K.
    static const Step steps[] = {{1'000'000'000, 'B'}, {1'000'000, 'M'}, {1'000, 'K'}};
    for (const Step &s : steps) {
        const Decimal size(s.size);
        if (value >= size)
            return value.divide(size, 40).toFixed(2) + QLatin1Char(s.suffix);
    }
    return value.toFixed(2);
}

QString abbreviateCountPlus(const std::optional<Decimal> &value)
{
    if (!value)
        return QStringLiteral("0");
    // From here on only the size counts: -2500 gives 2.5K+. The step is chosen before rounding, so
    // 999.7 ends as 1000 without a suffix.
    const double x = std::fabs(value->toDouble());
    if (x >= 1e9)
        return QString::number(x / 1e9, 'f', 1) + QStringLiteral("B+");
    if (x >= 1e6)
        return QString::number(x / 1e6, 'f', 1) + QStringLiteral("M+");
    if (x >= 1e3)
        return QString::number(x / 1e3, 'f', 1) + QStringLiteral("K+");
    return QString::number(x, 'f', 0);
}

QString formatPositiveOrDash(const Decimal &value)
{
    return value.sign() > 0 ? value.toString() : QStringLiteral("--");
}

QString formatStatOrDash(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || t == QLatin1String("--"))
        return QStringLiteral("--");
    const std::optional<Decimal> d = Decimal::tryParse(t);
    return d ? formatPositiveOrDash(*d) : QStringLiteral("--");
}

QString formatRangeOrDash(double value)
{
    // Written as a negated comparison so that NaN, which fails every comparison, also gives the
    // dashes.
    if (!(value > 0) || !std::isfinite(value))
        return QStringLiteral("--");
    // Fixed notation can be long: the largest double has 309 digits before its point, and the
    // smallest positive one needs 326 characters.
    char buf[400];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    QString out = QString::fromLatin1(buf, r.ptr - buf);
    if (!out.contains(QLatin1Char('.')))
        out += QStringLiteral(".0");
    return out;
}

std::optional<QString> abbreviateDecimalText(const QString &text)
{
    const std::optional<Decimal> d = Decimal::tryParse(text);
    if (!d)
        return std::nullopt;
    return abbreviateDecimal(*d);
}

QString abbreviateStatOrRaw(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return QStringLiteral("--");
    return abbreviateDecimalText(t).value_or(t);
}

QString signedFixed2(const Decimal &value)
{
    const QString fixed = value.toFixed(2);
    // The sign is taken from the exact value, not the rounded text, so 0.004 shows as +0.00.
    return value.sign() > 0 ? QLatin1Char('+') + fixed : fixed;
}

QString movePercentText(const Decimal &percent)
{
    return signedFixed2(percent) + QLatin1Char('%');
}

} // namespace quorvi
