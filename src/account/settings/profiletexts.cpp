/*
 * Turns stored phone numbers, e-mail addresses and births into display text or the phone field's
 * value, keeping no state between calls. An empty optional is a separate answer from an empty
 * value, and maskedPhoneOrEmail relies on it to fall back to the e-mail.
 */
#include "profiletexts.h"

#include "countrytable.h"

#include <QDateTime>
#include <QTimeZone>

namespace quorvi {

std::optional<QString> maskPhone(const QString &phone)
{
    const qsizetype length = phone.size();
    if (length == 0)
        return std::nullopt;
    // Up to six characters the five masked ones would run past the end.
    if (length <= 6)
        return QStringLiteral("****");
    // Eleven characters give from = 4, so "09012345678" becomes "0901****78". Seven give from = 2,
    // and mid(7) is then empty.
    const qsizetype from = length / 2 - 1;
    return phone.left(from) + QStringLiteral("****") + phone.mid(from + 5);
}

QString maskedPhoneOrEmail(const QString &mobile, const QString &email)
{
    return maskPhone(mobile).value_or(email);
}

std::optional<PhoneEntry> phoneEntryFromNumber(const QString &fullNumber)
{
    if (fullNumber.isEmpty())
        return PhoneEntry{};
    const QString digits = fullNumber.startsWith(QLatin1Char('+')) ? fullNumber.mid(1) : fullNumber;
    for (const QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    }
    for (const CountryEntry &row : phoneFieldCountries()) {
        const QString code = row.dialCode + row.dialSuffix;
        // An empty code would begin every number and end the search at that row.
        if (!code.isEmpty() && digits.startsWith(code))
            return PhoneEntry{row.isoCode, row.dialPrefix(), digits.mid(code.size())};
    }
    return PhoneEntry{};
}

QString birthText(const std::optional<qint64> &stored)
{
    if (!stored)
        return {};
    const qint64 value = *stored;
    // The sign is dropped so that a minus does not count as a digit. 946684800 (nine digits) is
    // read as seconds and 946684800000 (twelve) as milliseconds, both 2000-01-01.
    const bool milliseconds = QString::number(value < 0 ? -value : value).size() > 10;
    const QDateTime at = milliseconds ? QDateTime::fromMSecsSinceEpoch(value, QTimeZone::utc())
                                      : QDateTime::fromSecsSinceEpoch(value, QTimeZone::utc());
    return at.date().toString(QStringLiteral("yyyy-MM-dd"));
}

} // namespace quorvi
