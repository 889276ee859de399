/*
 * Converts calendar records between JSON, typed events and the values shown on cards. Two wire
 * forms meet here: range rows, whose fields may be missing, and the legacy one-date records, which
 * are read strictly. The fromRow() functions bring the first form into the same event types as the
 * second, so the card functions handle both alike. The text helpers derive tones, importance and
 * the logo address from an event's strings. Legacy dates travel as yyyy-MM-dd at a fixed -05:00
 * offset, while calendarDayStart() and calendarDayOf() work in local time.
 */
#include "calendarmodels.h"

#include "endpoints.h"
#include "jsonread.h"

#include <QRegularExpression>
#include <QUrl>

#include <algorithm>

namespace quorvi {

namespace {

// Events hold plain strings, so from here on a missing field and an empty one look the same.
QString textOr(const std::optional<QString> &v)
{
    return v.value_or(QString());
}

qint64 strictTotal(const QJsonObject &o)
{
    const QJsonValue v = o.value(QStringLiteral("total"));
    const double d = v.toDouble();
    if (!v.isDouble() || d != double(qint64(d)))
        throw JsonReadError("total: expected an integer");
    return qint64(d);
}

QDateTime strictDate(const QJsonObject &o)
{
    const QString text = jsonRequiredString(o, u"date");
    const auto date = legacyCalendarDate(text);
    if (!date)
        throw JsonReadError("date: expected yyyy-MM-dd");
    return *date;
}

// Undoes legacyCalendarDate(), so the day must be read at -05:00 and not locally. At UTC-8 the
// date 2024-03-05 is held as 21:00 on March 4; moved to the fixed offset it is March 5 again.
QString legacyDateText(const QDateTime &date)
{
    return date.toOffsetFromUtc(-5 * 3600).date().toString(QStringLiteral("yyyy-MM-dd"));
}

void putText(QJsonObject &o, const QString &key, const std::optional<QString> &v)
{
    putIfPresent(o, key, v);
}

} // namespace

EconomicEventRow EconomicEventRow::fromJson(const QJsonObject &o)
{
    EconomicEventRow r;
    r.date = jsonTimestamp(o, u"date");
    r.country = jsonText(o, u"country");
    // A number here but text in EconomicEvent; fromRow() converts it.
    r.level = jsonInt(o, u"level");
    r.name = jsonText(o, u"name");
    r.value = jsonText(o, u"value");
    r.forecastValue = jsonText(o, u"forecastValue");
    r.previousValue = jsonText(o, u"previousValue");
    return r;
}

QJsonObject EconomicEventRow::toJson() const
{
    QJsonObject o;
    putIfPresent(o, QStringLiteral("date"), date);
    putText(o, QStringLiteral("country"), country);
    putIfPresent(o, QStringLiteral("level"), level);
    putText(o, QStringLiteral("name"), name);
    putText(o, QStringLiteral("value"), value);
    putText(o, QStringLiteral("forecastValue"), forecastValue);
    putText(o, QStringLiteral("previousValue"), previousValue);
    return o;
}

EarningsEventRow EarningsEventRow::fromJson(const QJsonObject &o)
{
    EarningsEventRow r;
    r.date = jsonTimestamp(o, u"date");
    r.country = jsonText(o, u"country");
    r.name = jsonText(o, u"name");
    r.logo = jsonText(o, u"logo");
    r.value = jsonText(o, u"value");
    r.earnings = jsonText(o, u"earnings");
    r.earningsPrevious = jsonText(o, u"earningsPrevious");
    r.revenue = jsonText(o, u"revenue");
    r.revenuePrevious = jsonText(o, u"revenuePrevious");
    return r;
}

QJsonObject EarningsEventRow::toJson() const
{
    QJsonObject o;
    putIfPresent(o, QStringLiteral("date"), date);
    putText(o, QStringLiteral("country"), country);
    putText(o, QStringLiteral("name"), name);
    putText(o, QStringLiteral("logo"), logo);
    putText(o, QStringLiteral("value"), value);
    putText(o, QStringLiteral("earnings"), earnings);
    putText(o, QStringLiteral("earningsPrevious"), earningsPrevious);
    putText(o, QStringLiteral("revenue"), revenue);
    putText(o, QStringLiteral("revenuePrevious"), revenuePrevious);
    return o;
}

// A malformed date or total throws JsonReadError, so the caller gets no half-filled event.
EconomicEvent EconomicEvent::fromJson(const QJsonObject &o)
{
    EconomicEvent e;
    e.date = strictDate(o);
    e.time = jsonRequiredString(o, u"time");
    e.country = jsonRequiredString(o, u"country");
    e.level = jsonRequiredString(o, u"level");
    e.name = jsonRequiredString(o, u"name");
    e.value = jsonRequiredString(o, u"value");
    e.forecastValue = jsonRequiredString(o, u"forecastValue");
    e.previousValue = jsonRequiredString(o, u"previousValue");
    e.total = strictTotal(o);
    return e;
}

QJsonObject EconomicEvent::toJson() const
{
    return QJsonObject{{QStringLiteral("date"), legacyDateText(date)},
                       {QStringLiteral("time"), time},
                       {QStringLiteral("country"), country},
                       {QStringLiteral("level"), level},
                       {QStringLiteral("name"), name},
                       {QStringLiteral("value"), value},
                       {QStringLiteral("forecastValue"), forecastValue},
                       {QStringLiteral("previousValue"), previousValue},
                       {QStringLiteral("total"), total}};
}

// A row carries no time, so that field keeps its default, and the total has to come from the
// caller.
EconomicEvent EconomicEvent::fromRow(const EconomicEventRow &row, qint64 total)
{
    EconomicEvent e;
    // A missing date becomes an invalid QDateTime instead of an error, so callers must check it
    // before filing the event under a day.
    e.date = row.date.value_or(QDateTime());
    e.country = textOr(row.country);
    e.level = row.level ? QString::number(*row.level) : QString();
    e.name = textOr(row.name);
    e.value = textOr(row.value);
    e.forecastValue = textOr(row.forecastValue);
    e.previousValue = textOr(row.previousValue);
    e.total = total;
    return e;
}

EarningsEvent EarningsEvent::fromJson(const QJsonObject &o)
{
    EarningsEvent e;
    e.date = strictDate(o);
    e.name = jsonRequiredString(o, u"name");
    e.logo = jsonRequiredString(o, u"logo");
    e.ticker = jsonRequiredString(o, u"ticker");
    e.earnings = jsonRequiredString(o, u"earnings");
    e.earningsPrevious = jsonRequiredString(o, u"earningsPrevious");
    e.revenue = jsonRequiredString(o, u"revenue");
    e.revenuePrevious = jsonRequiredString(o, u"revenuePrevious");
    e.value = jsonRequiredString(o, u"value");
    e.isBefore = jsonRequiredString(o, u"isBefore");
    e.country = jsonRequiredString(o, u"country");
    e.total = strictTotal(o);
    return e;
}

QJsonObject EarningsEvent::toJson() const
{
    return QJsonObject{{QStringLiteral("date"), legacyDateText(date)},
                       {QStringLiteral("name"), name},
                       {QStringLiteral("logo"), logo},
                       {QStringLiteral("ticker"), ticker},
                       {QStringLiteral("earnings"), earnings},
                       {QStringLiteral("earningsPrevious"), earningsPrevious},
                       {QStringLiteral("revenue"), revenue},
                       {QStringLiteral("revenuePrevious"), revenuePrevious},
                       {QStringLiteral("value"), value},
                       {QStringLiteral("isBefore"), isBefore},
                       {QStringLiteral("country"), country},
                       {QStringLiteral("total"), total}};
}

// ticker and isBefore have no counterpart in a row and keep their defaults. As with economic rows,
// a missing date ends up invalid.
EarningsEvent EarningsEvent::fromRow(const EarningsEventRow &row, qint64 total)
{
    EarningsEvent e;
    e.date = row.date.value_or(QDateTime());
    e.name = textOr(row.name);
    e.logo = textOr(row.logo);
    e.earnings = textOr(row.earnings);
    e.earningsPrevious = textOr(row.earningsPrevious);
    e.revenue = textOr(row.revenue);
    e.revenuePrevious = textOr(row.revenuePrevious);
    e.value = textOr(row.value);
    e.country = textOr(row.country);
    e.total = total;
    return e;
}

// The bounds travel as text holding milliseconds since the epoch: one second after the epoch
// becomes "1000".
CalendarRangeQuery CalendarRangeQuery::between(const QDateTime &start, const QDateTime &end)
{
    return {QString::number(start.toMSecsSinceEpoch()), QString::number(end.toMSecsSinceEpoch())};
}

QJsonObject CalendarRangeQuery::toJson() const
{
    return QJsonObject{{QStringLiteral("type"), QJsonValue(QJsonValue::Null)},
                       {QStringLiteral("startDate"), startDate},
                       {QStringLiteral("endDate"), endDate}};
}

std::optional<QDateTime> legacyCalendarDate(const QString &text)
{
    // Fixes the width of each part, so "2024-3-5", the unpadded form calendarQueryDate() writes,
    // is refused.
    static const QRegularExpression shape(QStringLiteral("^[0-9]{4}-[0-9]{2}-[0-9]{2}$"));
    if (!shape.match(text).hasMatch())
        return std::nullopt;
    // The shape lets "2024-02-30" through; the parse finds no such day and the answer is none.
    const QDateTime at = QDateTime::fromString(text + QStringLiteral("T00:00:00-05:00"), Qt::ISODate);
    if (!at.isValid())
        return std::nullopt;
    // The moment is midnight at -05:00, so the local clock time is usually not 00:00: at UTC+1 it
    // reads 06:00 on the same day.
    return at.toLocalTime();
}

QString calendarQueryDate(const QDate &day)
{
    return QStringLiteral("%1-%2-%3").arg(day.year()).arg(day.month()).arg(day.day());
}

QDateTime calendarDayStart(const QDate &day)
{
    // startOfDay() gives the first moment that exists, which is later than 00:00 on a day whose
    // clock change skips midnight.
    return day.startOfDay(Qt::LocalTime);
}

// Uses the same zone as calendarDayStart(): an event at 23:30 UTC on March 5 belongs to March 6 at
// UTC+1.
QDate calendarDayOf(const QDateTime &date)
{
    return date.toLocalTime().date();
}

CalendarTone releasedValueTone(const QString &value)
{
    if (value.isEmpty() || value == QStringLiteral("--"))
        return CalendarTone::plain;
    // Only the leading character decides, no number is parsed: "-0.3%" is a fall, "0.3%" a rise.
    return value.startsWith(QLatin1Char('-')) ? CalendarTone::fall : CalendarTone::rise;
}

std::optional<Decimal> calendarFigureValue(const QString &text)
{
    const QString t = text.trimmed();
    // Has to come before the scan: "--" contains no digit and would otherwise end as none instead
    // of zero.
    if (t.isEmpty() || t.contains(QStringLiteral("--")))
        return Decimal(0);
    bool negative = false;
    bool seenDigit = false;
    QString digits;
    QChar unit;
    for (const QChar c : t) {
        if (c.isDigit() || c == QLatin1Char('.')) {
            if (c.isDigit() && c.unicode() > 127)
                return std::nullopt; // only ASCII digits are figures
            digits.append(c);
            seenDigit = seenDigit || c.isDigit();
            if (!unit.isNull())
                return std::nullopt; // digits after the unit: not one figure
        } else if (!seenDigit && (c == QLatin1Char('-') || c == QChar(0x2212))) {
            // The minus sign U+2212 counts like the hyphen, and only ahead of the first digit; a
            // later one is dropped as a separator.
            negative = true;
        } else if (seenDigit && QStringLiteral("KMBTkmbt").contains(c)) {
            // A second unit letter leaves the scale unclear, so "12KM" gives none.
            if (!unit.isNull())
                return std::nullopt;
            unit = c.toUpper();
        }
        // Anything else (separators, currency signs, %, blanks) is dropped.
    }
    // Text such as "N/A" or a lone "." ends here.
    if (!seenDigit)
        return std::nullopt;
    auto value = Decimal::tryParse(digits);
    if (!value)
        return std::nullopt;
    // The factors are parsed from text into Decimal, so scaling does not pass through binary
    // floating point. Without a unit the factor is 1.
    const char *factor = unit == QLatin1Char('K')   ? "1000"
                         : unit == QLatin1Char('M') ? "1000000"
                         : unit == QLatin1Char('B') ? "1000000000"
                         : unit == QLatin1Char('T') ? "1000000000000"
                                                    : "1";
    Decimal out = *value * Decimal::parse(std::string_view(factor));
    return negative ? -out : out;
}

// Compares values, not texts: "1.2B" against "980M" is a rise, because 1200000000 is greater than
// 980000000. A rise needs a strictly larger current figure, and a previous text that cannot be
// read counts as zero.
CalendarTone compareWithPrevious(const QString &current, const QString &previous)
{
    // calendarFigureValue() reads empty text as zero, so without this check a missing figure would
    // be compared: against "-0.5" it would show as a rise.
    if (current.isEmpty())
        return CalendarTone::plain;
    const auto now = calendarFigureValue(current);
    if (!now)
        return CalendarTone::plain;
    const Decimal before = calendarFigureValue(previous).value_or(Decimal(0));
    return *now > before ? CalendarTone::rise : CalendarTone::fall;
}

// The answer stays within 1 to 3 whatever the text: "5" gives 3, "0" gives 1, and empty or
// non-numeric text gives 1.
int importanceCount(const QString &level)
{
    bool ok = false;
    const int n = level.trimmed().toInt(&ok);
    return ok ? std::clamp(n, 1, 3) : 1;
}

// Answers an address only for an absolute URL that names a host; a relative path, an empty text or
// another scheme gives an empty string.
QString calendarLogoSource(const QString &logo)
{
    const QUrl url(logo.trimmed());
    if (!url.isValid() || url.host().isEmpty())
        return {};
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return url.toString();
    // Plain http passes only in the development environment and only from the API's own host,
    // compared without regard to case.
    if (scheme == QLatin1String("http") && currentApiEnvironment() == ApiEnvironment::development
        && url.host().compare(appApiBaseUrl().host(), Qt::CaseInsensitive) == 0)
        return url.toString();
    return {};
}

QString orDash(const QString &text)
{
    return text.isEmpty() ? QStringLiteral("--") : text;
}

namespace {
QString toneName(CalendarTone tone)
{
    switch (tone) {
    case CalendarTone::rise:
        return QStringLiteral("rise");
    case CalendarTone::fall:
        return QStringLiteral("fall");
    case CalendarTone::plain:
        break;
    }
    return QStringLiteral("plain");
}
} // namespace

QVariantMap economicCardValues(const EconomicEvent &e)
{
    // The dash is filled in before the tone is taken, so an unreleased value shows "--" in the
    // plain tone.
    const QString released = orDash(e.value);
    return {{QStringLiteral("country"), e.country},
            {QStringLiteral("time"), e.time},
            {QStringLiteral("name"), e.name},
            {QStringLiteral("importance"), importanceCount(e.level)},
            {QStringLiteral("released"), released},
            {QStringLiteral("releasedTone"), toneName(releasedValueTone(released))},
            {QStringLiteral("forecast"), orDash(e.forecastValue)},
            {QStringLiteral("previous"), orDash(e.previousValue)}};
}

QVariantMap earningsCardValues(const EarningsEvent &e)
{
    // The tones are taken from the raw texts, not the dashed ones: compareWithPrevious() treats an
    // empty current figure as plain, whereas "--" would be read as zero and compared.
    return {{QStringLiteral("name"), e.name},
            {QStringLiteral("logo"), calendarLogoSource(e.logo)},
            {QStringLiteral("ticker"), e.ticker},
            {QStringLiteral("cap"), QStringLiteral("Cap ") + orDash(e.value)},
            {QStringLiteral("eps"), orDash(e.earnings)},
            {QStringLiteral("epsPrevious"), orDash(e.earningsPrevious)},
            {QStringLiteral("epsTone"), toneName(compareWithPrevious(e.earnings, e.earningsPrevious))},
            {QStringLiteral("revenue"), orDash(e.revenue)},
            {QStringLiteral("revenuePrevious"), orDash(e.revenuePrevious)},
            {QStringLiteral("revenueTone"), toneName(compareWithPrevious(e.revenue, e.revenuePrevious))}};
}

} // namespace quorvi
