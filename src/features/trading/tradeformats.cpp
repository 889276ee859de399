/*
 * Turns decimal texts into display texts for QML. The number methods all parse through read, so an
 * unreadable text is already zero when it is rounded, cut or formatted; time goes through
 * QDateTime instead.
 */
#include "tradeformats.h"

#include "profiledefaults.h"
#include "uiformatters.h"

#include <QDateTime>

namespace quorvi {

namespace {
Decimal read(const QString &value)
{
    return Decimal::tryParse(QStringView(value).trimmed()).value_or(Decimal());
}
} // namespace

QString formatSignedUsd(const Decimal &amount)
{
    if (amount.isNegative())
        return QStringLiteral("-$") + formatMoney(amount.abs());
    return QLatin1Char('$') + formatMoney(amount);
}

QString followAvatarAddress(const std::optional<QString> &avatar)
{
    const QString own = avatar.value_or(QString()).trimmed();
    return own.isEmpty() ? defaultAvatarUrl() : own;
}

QString TradeFormats::plain(const QString &value) const
{
    return read(value).toString();
}

QString TradeFormats::price(const QString &value, const QVariant &precision) const
{
    // A missing, null or non-numeric precision leaves ok false and gives plain text; a negative
    // one counts as 0 digits.
    bool ok = false;
    const int digits = precision.isValid() && !precision.isNull() ? precision.toInt(&ok) : 0;
    if (!ok)
        return read(value).toString();
    return read(value).toFixed(std::max(0, digits), Rounding::HalfAwayFromZero);
}

QString TradeFormats::money(const QString &value) const
{
    return formatMoney(read(value));
}

QString TradeFormats::signedCents(const QString &value) const
{
    // Cut before the sign is tested, so 0.004 becomes 0.00 and gets no "+".
    const Decimal cents = read(value).truncated(2);
    return (cents.sign() > 0 ? QStringLiteral("+") : QString()) + cents.toFixed(2);
}

int TradeFormats::sign(const QString &value) const
{
    // Cuts the same way as signedCents, so sign and text agree: 0.004 gives 0.
    return read(value).truncated(2).sign();
}

QString TradeFormats::signedUsd(const QString &value) const
{
    return formatSignedUsd(read(value));
}

QString TradeFormats::time(const QString &iso) const
{
    return formatDayMonthYearTime(QDateTime::fromString(iso, Qt::ISODateWithMs).toLocalTime());
}

} // namespace quorvi
