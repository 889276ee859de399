#pragma once

#include "decimal.h"
#include "enums.h"

#include <QDate>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace quorvi {

// The two kinds of calendar are core's FinancialCalendarType. The kind is
// never sent: it picks the endpoint, the record type and every
// kind-dependent text.

// One row of the economic range list. Text fields hold the text form of
// whatever JSON value stands under their key (none when the key is
// missing); `level` is a JSON number cut to an integer. `date` is read with
// the server-time rule (10 digits or fewer seconds, more
// milliseconds); a date that cannot be read stays none.
struct EconomicEventRow {
    std::optional<QDateTime> date;
    std::optional<QString> country;
    std::optional<int> level;
    std::optional<QString> name;
    std::optional<QString> value;
    std::optional<QString> forecastValue;
    std::optional<QString> previousValue;

    // Throws JsonReadError for a level that is neither a number nor null.
    static EconomicEventRow fromJson(const QJsonObject &o);
    QJsonObject toJson() const; // `date` as integer milliseconds
};

// One row of the financial (earnings) range list, read the same way.
struct EarningsEventRow {
    std::optional<QDateTime> date;
    std::optional<QString> country;
    std::optional<QString> name;
    std::optional<QString> logo;
    std::optional<QString> value; // market capitalisation
    std::optional<QString> earnings;
    std::optional<QString> earningsPrevious;
    std::optional<QString> revenue;
    std::optional<QString> revenuePrevious;

    static EarningsEventRow fromJson(const QJsonObject &o);
    QJsonObject toJson() const;
};

// An economic event as the pages show it; also the record of the legacy
// one-date reply.
struct EconomicEvent {
    QDateTime date; // local time
    QString time;
    QString country;
    QString level;
    QString name;
    QString value;
    QString forecastValue;
    QString previousValue;
    qint64 total = 0;

    // Strict legacy reader: every text key a JSON string, `total` a JSON
    // integer, `date` a "yyyy-MM-dd" text; anything else throws JsonReadError.
    static EconomicEvent fromJson(const QJsonObject &o);
    QJsonObject toJson() const; // `date` as "yyyy-MM-dd" at UTC-05:00
    static EconomicEvent fromRow(const EconomicEventRow &row, qint64 total);
};

// An earnings event as the pages show it; also the legacy record.
struct EarningsEvent {
    QDateTime date;
    QString name;
    QString logo;
    QString ticker;
    QString earnings;
    QString earningsPrevious;
    QString revenue;
    QString revenuePrevious;
    QString value;
    QString isBefore;
    QString country;
    qint64 total = 0;

    static EarningsEvent fromJson(const QJsonObject &o);
    QJsonObject toJson() const;
    static EarningsEvent fromRow(const EarningsEventRow &row, qint64 total);
};

// The query of a range request: {"type": null, "startDate", "endDate"},
// the bounds as decimal texts of milliseconds since the epoch.
struct CalendarRangeQuery {
    QString startDate;
    QString endDate;

    static CalendarRangeQuery between(const QDateTime &start, const QDateTime &end);
    QJsonObject toJson() const;
};

// The date of a legacy record: "yyyy-MM-dd" (four, two and two digits) read
// as midnight at the fixed offset UTC-05:00, in local time. None for any
// other text.
std::optional<QDateTime> legacyCalendarDate(const QString &text);

// The `date` of a one-date request: year, month and day without leading
// zeros ("2024-3-5").
QString calendarQueryDate(const QDate &day);

// The local start of a day; days are stepped with QDate::addDays, never by
// adding 24 hours, so a daylight-saving change neither skips nor repeats one.
QDateTime calendarDayStart(const QDate &day);
// The local day an event belongs to.
QDate calendarDayOf(const QDateTime &date);

// The colour meaning of a figure on a card.
enum class CalendarTone { plain, rise, fall };

// Released value of an economic card: "--" or "" plain, a value starting
// with "-" fall, anything else rise.
CalendarTone releasedValueTone(const QString &value);

// A figure such as "-2.1B", "3,400M", "$1.25" or "0.8%" as a signed exact
// value with its K/M/B/T unit applied (thousands separators, currency signs
// and blanks dropped). "" and texts holding "--" read as 0; none when no
// number can be read ("N/A", "1.2.3").
std::optional<Decimal> calendarFigureValue(const QString &text);

// Earnings and revenue against the previous release: plain when the current
// text is empty or unreadable; rise when the current value is strictly
// greater than the previous one (an unreadable previous one counts as 0),
// fall otherwise.
CalendarTone compareWithPrevious(const QString &current, const QString &previous);

// The importance of an economic event: the integer value of `level`
// clamped to 1..3 (0 and unreadable levels give 1).
int importanceCount(const QString &level);

// The address a company logo may be loaded from: https with a host, or
// http on the development host while the development environment is on;
// "" for anything else (the card then shows its company icon).
QString calendarLogoSource(const QString &logo);

// "--" for an empty text, the text otherwise.
QString orDash(const QString &text);

// What the cards show of an event, for QML.
QVariantMap economicCardValues(const EconomicEvent &e);
QVariantMap earningsCardValues(const EarningsEvent &e);

} // namespace quorvi
