/*
 * Chooses the parts of a chart date from the candle spacing and writes a date from such a list.
 * chartDateTokens returns the list, and formatChartDate joins the text of each token in order.
 * Tokens are matched exactly and by case: "mm" is the month, "nn" the minute and "MM" the month's
 * name. Separators are tokens too and pass through unchanged.
 */
#include "klinechartdate.h"

#include <QTimeZone>

namespace quorvi::kline {

namespace {

// The width is a minimum: 7 at width 2 gives "07", and a longer number is not cut.
QString padded(int value, int width)
{
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

const char *const kMonthNames[] = {"January", "February", "March", "April", "May", "June",
                                   "July", "August", "September", "October", "November", "December"};
const char *const kMonthShort[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
// The week starts on Monday because QDate::dayOfWeek counts from 1 for Monday to 7 for Sunday.
const char *const kDayNames[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
const char *const kDayShort[] = {"Mon", "Tue", "Wed", "Thur", "Fri", "Sat", "Sun"};

QString offsetText(const QDateTime &date)
{
    const int offset = date.offsetFromUtc();
    if (offset == 0)
        return QStringLiteral("Z");
    // Qt gives the offset in seconds. 19800 becomes 330 minutes and then "+0530"; the sign is
    // written apart, so the division and remainder work on the size alone.
    const int minutes = std::abs(offset) / 60;
    return (offset > 0 ? QStringLiteral("+") : QStringLiteral("-")) + padded(minutes / 60, 2)
        + padded(minutes % 60, 2);
}

// The date must be valid: an invalid QDate reports 0 for its month and weekday, and the name
// tables are indexed with that number minus one.
QString tokenText(const QDateTime &date, const QString &token)
{
    const QDate d = date.date();
    const QTime t = date.time();
    // Hours 0 and 12 both read as 12, and 13 reads as 1.
    const int hour12 = t.hour() % 12 == 0 ? 12 : t.hour() % 12;
    // QDateTime keeps milliseconds; microseconds read as 0.
    constexpr int microsecond = 0;
    if (token == u"yyyy")
        return padded(d.year(), 4);
    if (token == u"yy")
        return padded(d.year() % 100, 2);
    if (token == u"mm")
        return padded(d.month(), 2);
    if (token == u"m")
        return QString::number(d.month());
    if (token == u"MM")
        return QString::fromLatin1(kMonthNames[d.month() - 1]);
    if (token == u"M")
        return QString::fromLatin1(kMonthShort[d.month() - 1]);
    if (token == u"dd")
        return padded(d.day(), 2);
    if (token == u"d")
        return QString::number(d.day());
    if (token == u"w")
        return QString::number((d.day() + 7) / 7);
    // Weeks are counted from January 1, not by the ISO calendar: days 1 to 7 give 1, and day 8
    // gives 14 / 7 = 2.
    if (token == u"W")
        return QString::number((d.dayOfYear() - 1 + 7) / 7);
    if (token == u"WW")
        return padded((d.dayOfYear() - 1 + 7) / 7, 2);
    if (token == u"DD")
        return QString::fromLatin1(kDayNames[d.dayOfWeek() - 1]);
    if (token == u"D")
        return QString::fromLatin1(kDayShort[d.dayOfWeek() - 1]);
    if (token == u"HH")
        return padded(t.hour(), 2);
    if (token == u"H")
        return QString::number(t.hour());
    if (token == u"hh")
        return padded(hour12, 2);
    if (token == u"h")
        return QString::number(hour12);
    // Noon, hour 12, is already PM.
    if (token == u"am")
        return t.hour() > 11 ? QStringLiteral("PM") : QStringLiteral("AM");
    if (token == u"nn")
        return padded(t.minute(), 2);
    if (token == u"n")
        return QString::number(t.minute());
    if (token == u"ss")
        return padded(t.second(), 2);
    if (token == u"s" || token == u"S")
        return QString::number(t.second());
    if (token == u"SSS")
        return padded(t.msec(), 3);
    if (token == u"uuu")
        return padded(microsecond, 2);
    if (token == u"u")
        return QString::number(microsecond);
    if (token == u"z")
        return offsetText(date);
    if (token == u"Z")
        return date.timeSpec() == Qt::UTC ? QStringLiteral("UTC") : date.timeZoneAbbreviation();
    return token;
}

} // namespace

QString formatChartDate(const QDateTime &date, const QStringList &tokens)
{
    QString out;
    for (const QString &token : tokens)
        out += tokenText(date, token);
    return out;
}

QStringList chartDateTokens(std::span<const CandleEntity> candles)
{
    using L = QLatin1String;
    if (candles.size() < 2)
        return {L("yyyy"), L("-"), L("mm"), L("-"), L("dd"), L(" "), L("HH"), L(":"), L("nn")};
    // Candle times are milliseconds, and the gap is in seconds. The candles must run from old to
    // new, since a negative gap would end in the time form whatever the spacing.
    const qint64 gap = (candles[1].time - candles[0].time) / 1000;
    // 28 days is the length of the shortest month, so monthly bars that start in February still
    // count as months. Weekly bars, 604800 seconds apart, fall to the day form below.
    if (gap >= 2419200)
        return {L("yy"), L("-"), L("mm")};
    if (gap >= 86400)
        return {L("yy"), L("-"), L("mm"), L("-"), L("dd")};
    return {L("mm"), L("-"), L("dd"), L(" "), L("HH"), L(":"), L("nn")};
}

} // namespace quorvi::kline
