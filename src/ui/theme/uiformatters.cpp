/*
 * Turns decimals, date-times and loosely typed QML values into display text. The UiFormatters
 * methods that take a QVariant first pass it through decimalFromVariant, which also tells whether
 * it holds a decimal at all, and then leave the work to the free formatter or to DecimalTween.
 * Nothing here keeps state between calls.
 */
#include "uiformatters.h"

#include "applogger.h"

#include <cmath>

namespace quorvi {

QString formatMoney(const Decimal &amount)
{
    const QString fixed = amount.truncated(2).toFixed(2, Rounding::TowardZero);
    const bool negative = fixed.startsWith(QLatin1Char('-'));
    const qsizetype point = fixed.indexOf(QLatin1Char('.'));
    // The integer digits alone, without sign and fraction. This relies on toFixed(2) having
    // written a point.
    const QStringView digits = QStringView(fixed).mid(negative ? 1 : 0, point - (negative ? 1 : 0));

    QString out;
    out.reserve(fixed.size() + digits.size() / 3 + 1);
    if (negative)
        out += QLatin1Char('-');
    for (qsizetype i = 0; i < digits.size(); ++i) {
        // A comma goes where the digits left are a multiple of three: "1234567" gets one at i = 1
        // (6 left) and i = 4 (3 left). Without i > 0, "123" would become ",123".
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += QLatin1Char(',');
        out += digits[i];
    }
    out += QStringView(fixed).mid(point);
    return out;
}

QString formatDayMonthYearTime(const QDateTime &dateTime)
{
    if (!dateTime.isValid())
        return {};
    return dateTime.toString(QStringLiteral("d/MM/yyyy HH:mm:ss"));
}

Decimal DecimalTween::at(double t) const
{
    const std::optional<Decimal> factor = Decimal::fromDouble(t);
    if (!factor)
        return begin;
    // t is not clamped, so 1.5 between 10 and 20 gives 25.
    return begin + (end - begin) * *factor;
}

std::optional<Decimal> decimalFromVariant(const QVariant &value)
{
    // Decimal is no built-in metatype, so the switch below would send it to the default branch.
    if (value.metaType() == QMetaType::fromType<Decimal>())
        return value.value<Decimal>();
    switch (value.typeId()) {
    case QMetaType::QString:
        return Decimal::tryParse(value.toString());
    case QMetaType::Int:
    case QMetaType::LongLong:
        return Decimal(value.toLongLong());
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        // Kept apart from the signed case, as values above the signed 64-bit maximum would turn
        // negative there.
        return Decimal(value.toULongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return Decimal::fromDouble(value.toDouble());
    default:
        return std::nullopt;
    }
}

QString UiFormatters::formatMoney(const QVariant &amount) const
{
    const std::optional<Decimal> d = decimalFromVariant(amount);
    if (!d) {
        qCWarning(lcUi) << "formatMoney: not a decimal:" << amount.typeName();
        return QStringLiteral("--");
    }
    return quorvi::formatMoney(*d);
}

QString UiFormatters::formatDayMonthYearTime(const QDateTime &dateTime) const
{
    return quorvi::formatDayMonthYearTime(dateTime);
}

QString UiFormatters::tweenDecimal(const QVariant &begin, const QVariant &end, double t) const
{
    const std::optional<Decimal> b = decimalFromVariant(begin);
    const std::optional<Decimal> e = decimalFromVariant(end);
    if (!b || !e)
        return {};
    return DecimalTween{*b, *e}.at(t).toString();
}

} // namespace quorvi
