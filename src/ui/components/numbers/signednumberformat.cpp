/*
 * Formats a decimal with an explicit plus sign and reports its sign; the QML functions parse the
 * variant first and pass the decimal on.
 */
#include "signednumberformat.h"

#include "applogger.h"
#include "uiformatters.h"

namespace quorvi {

QString signedNumberText(const Decimal &value, int fractionDigits, bool moneyFormat, const QString &suffix)
{
    const QString number = moneyFormat ? formatMoney(value)
                                       : value.toFixed(std::max(0, fractionDigits), Rounding::HalfAwayFromZero);
    // Only the plus is added here; a minus comes with the number's own text. With one digit, 0.04
    // gives "+0.0" and -2.25 gives "-2.3".
    return (value.sign() > 0 ? QStringLiteral("+") : QString()) + number + suffix;
}

QString SignedNumberFormat::text(const QVariant &value, int fractionDigits, bool moneyFormat, const QString &suffix)
{
    const std::optional<Decimal> d = decimalFromVariant(value);
    if (!d) {
        qCWarning(lcUi) << "signed number: not a decimal:" << value;
        return QStringLiteral("--");
    }
    return signedNumberText(*d, fractionDigits, moneyFormat, suffix);
}

int SignedNumberFormat::sign(const QVariant &value)
{
    const std::optional<Decimal> d = decimalFromVariant(value);
    return d ? d->sign() : 0;
}

} // namespace quorvi
