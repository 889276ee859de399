// The calendar endpoints: the economic and financial range lists (paged),
// the summary counters, the legacy one-date lists, and the company logos
// the earnings rows point at.
#include "calendardata.h"
#include "sandbox.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

namespace quorvi::sandbox {

namespace {

// The figures are display texts, not numbers, and an empty one stands for a figure that is not
// given. The level is numeric because economicRows may add a fraction to it.
struct Indicator {
    const char *country;
    const char *name;
    int level;
    const char *value;
    const char *forecast;
    const char *previous;
};

// Rows are picked by seedOf modulo the table length, so adding, removing or moving an entry
// changes which events every day shows.
const Indicator kIndicators[] = {
    {"US", "Nonfarm Payrolls", 3, "272K", "185K", "165K"},
    {"US", "CPI (YoY)", 3, "3.3%", "3.4%", "3.4%"},
    {"EU", "ECB Interest Rate Decision", 3, "4.25%", "4.25%", "4.50%"},
    {"JP", "GDP (QoQ)", 2, "-0.5%", "-0.3%", "0.1%"},
    {"CN", "Caixin Manufacturing PMI", 2, "51.7", "51.5", "51.4"},
    {"GB", "Retail Sales (MoM)", 2, "-2.3%", "-1.5%", "1.9%"},
    {"DE", "ZEW Economic Sentiment", 1, "47.5", "", "47.1"},
    {"US", "Initial Jobless Claims", 2, "", "225K", "229K"},
    {"AU", "Unemployment Rate", 2, "4.0%", "3.9%", "4.1%"},
    {"CA", "BoC Rate Decision", 3, "4.75%", "4.75%", "5.00%"},
    {"US", "Crude Oil Inventories", 1, "3.730M", "-2.200M", "1.233M"},
    {"JP", "Tankan Large Manufacturers Index", 1, "13", "12", "11"},
    {"EU", "Consumer Confidence", 1, "-14.0", "-14.0", "-14.3"},
};

// The ticker also names the logo file, so it must stay within one to four capital letters or
// logo() answers 404 for it.
struct Company {
    const char *name;
    const char *ticker;
    const char *cap;
    const char *eps;
    const char *epsPrevious;
    const char *revenue;
    const char *revenuePrevious;
};

// The figures vary in form on purpose of coverage: empty texts, "--", a thousands separator as in
// "3,400M" and negative amounts. Code that reads these rows has to cope with each of them.
const Company kCompanies[] = {
    {"Northwind Semiconductors", "NWSC", "2.87T", "5.98", "5.16", "26.04B", "22.10B"},
    {"Harbor Street Bancorp", "HSBK", "512.4B", "4.44", "4.63", "41.93B", "42.40B"},
    {"Lumen Retail Group", "LMRG", "88.1B", "1.25", "1.10", "3,400M", "3,150M"},
    {"Cobalt Aerospace Holdings", "CBAH", "132.9B", "-0.12", "0.35", "-2.1B", "1.5B"},
    {"Tidewater Energy Partners", "TWEP", "", "1.10", "1.10", "9.8B", "10.2B"},
    {"Greenfield Agritech International Corporation", "GFAI", "4.2B", "", "0.22", "612M", "598M"},
    {"Orbit Streaming", "ORBS", "276.3B", "--", "0.5", "9.37B", "8.16B"},
    {"Meridian Health Systems", "MHSY", "61.7B", "2.31", "2.05", "", "14.2B"},
};

// Indexed by the event's position in the day and not by company, so one company can appear under
// different countries. earningsRows uses a literal 8 for the index, so the length must stay in
// step with it.
const char *const kCountries[] = {"US", "US", "GB", "US", "JP", "US", "CN", "US"};

// 0, 1, 3, 5, 7 and 12 events on a fixed weekly-shifting pattern.
const int kCounts[] = {3, 7, 0, 12, 3, 5, 0, 7, 1, 3, 12};

qint64 ms(const QDateTime &t)
{
    return t.toMSecsSinceEpoch();
}

// Even events as 13-digit milliseconds, odd ones as 10-digit seconds.
QJsonValue wireTime(const QDateTime &t, int i, bool asText)
{
    // The same moment goes out as 1710000000000 at an even position and as 1710000000 at an odd
    // one. A double holds either value exactly.
    const qint64 v = i % 2 == 0 ? ms(t) : ms(t) / 1000;
    return asText ? QJsonValue(QString::number(v)) : QJsonValue(double(v));
}

QString legacyDate(const QDate &day)
{
    return day.toString(QStringLiteral("yyyy-MM-dd"));
}

// Depends on nothing but the day and the position, so every endpoint picks the same table row for
// the same event. Julian day 2460000 gives 0 for the first event, 3 for the second and 6 for the
// third, before the caller reduces it to its table length.
int seedOf(const QDate &day, int i)
{
    return int((day.toJulianDay() * 7 + i * 3) % 1000);
}

// A day of a date text "2024-3-5" (leading zeros allowed), or an invalid date.
QDate dayOfQuery(const QString &text)
{
    static const QRegularExpression shape(QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})$"));
    const auto m = shape.match(text);
    // The pattern checks the shape alone. A text such as "2024-2-30" matches it but makes an
    // invalid QDate, so callers test isValid for both cases.
    return m.hasMatch() ? QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()) : QDate();
}

// Where the company logos are served: "<origin>/quorvi-bff-app/static/logo/".
QString logoBase(Sandbox &sb)
{
    return sb.url(appPath(QStringLiteral("/static/logo/"))).toString();
}

// The rows of [start, end) from the query of a range request, page by page.
Reply rangePage(Sandbox &sb, const RecordedRequest &req, bool economic)
{
    const QJsonObject body = req.json();
    const QJsonObject query = body.value(QStringLiteral("query")).toObject();
    bool okStart = false, okEnd = false;
    // The bounds are millisecond values sent as text. A JSON number yields an empty string here,
    // fails the conversion and is refused below.
    const qint64 start = query.value(QStringLiteral("startDate")).toString().toLongLong(&okStart);
    const qint64 end = query.value(QStringLiteral("endDate")).toString().toLongLong(&okEnd);
    const int page = body.value(QStringLiteral("page")).toInt(1);
    const int pageSize = body.value(QStringLiteral("pageSize")).toInt(20);
    if (!okStart || !okEnd || end < start || page < 1 || pageSize < 1 || pageSize > 500)
        return Reply::businessError(400, QStringLiteral("Invalid date range"));
    // Every row of the range is built before a page is cut from it, so the limit of 400 days
    // bounds the work of one request.
    if (end - start > qint64(400) * 24 * 3600 * 1000)
        return Reply::businessError(400, QStringLiteral("Range too long"));

    QJsonArray all;
    // Both end days are walked in full, in local time as eventTime uses it, and the test on each
    // event then trims the hours outside the range.
    const QDate first = QDateTime::fromMSecsSinceEpoch(start).date();
    const QDate last = QDateTime::fromMSecsSinceEpoch(end).date();
    for (QDate d = first; d <= last; d = d.addDays(1)) {
        const QList<QJsonObject> rows =
            economic ? CalendarSandbox::economicRows(d) : CalendarSandbox::earningsRows(d, logoBase(sb));
        for (int i = 0; i < rows.size(); ++i) {
            const qint64 at = ms(CalendarSandbox::eventTime(d, i));
            // The end is exclusive: an event exactly at the end is left out, so two adjoining
            // ranges don't both return it.
            if (at >= start && at < end)
                all.append(rows.at(i));
        }
    }
    QJsonArray items;
    // Page 2 with a size of 20 covers indexes 20 to 39. A page past the last row gives an empty
    // list with the full total. The multiplication is done in qsizetype so that a large page
    // number doesn't overflow int.
    for (qsizetype i = qsizetype(page - 1) * pageSize; i < all.size() && i < qsizetype(page) * pageSize; ++i)
        items.append(all.at(i));
    // The two lists differ in type here: the economic total is a number, the earnings total a
    // text.
    const QJsonValue total = economic ? QJsonValue(double(all.size())) : QJsonValue(QString::number(all.size()));
    Reply reply = Reply::ok(QJsonObject{{QStringLiteral("total"), total}, {QStringLiteral("items"), items}});
    return reply.after(sb.state<CalendarSandbox>().rangeDelayMs);
}

// Answers the older one-date lists. The whole day is returned without paging, and a day without
// events gives an empty list rather than a refusal.
Reply oneDay(Sandbox &sb, const RecordedRequest &req, bool economic)
{
    const QDate day = dayOfQuery(req.query.queryItemValue(QStringLiteral("date")));
    if (!day.isValid())
        return Reply::legacy(QJsonObject{}, 400, QStringLiteral("Invalid date"), false);
    QList<QJsonObject> records =
        economic ? CalendarSandbox::economicRecords(day) : CalendarSandbox::earningsRecords(day, logoBase(sb));
    // Spoils the middle record alone, index 1 of 3, so a client can be tested on one bad row among
    // good ones. The check for an empty list keeps the index valid on days without events.
    if (sb.state<CalendarSandbox>().malformedDays.contains(day) && !records.isEmpty())
        records[records.size() / 2].insert(QStringLiteral("total"), QStringLiteral("many")); // not an integer
    QJsonArray list;
    for (const QJsonObject &r : records)
        list.append(r);
    return Reply::legacy(QJsonObject{{QStringLiteral("list"), list}});
}

// A round badge with the ticker's first letters.
Reply logo(const RecordedRequest &req)
{
    // Only one to four capital letters pass, so the text put into the SVG below can't contain
    // markup.
    static const QRegularExpression safe(QStringLiteral("^([A-Z]{1,4})\\.svg$"));
    const auto m = safe.match(req.params.value(QStringLiteral("file")));
    if (!m.hasMatch())
        return Reply::html(404);
    const QString ticker = m.captured(1);
    // The hash is unsigned, so the hue lies between 0 and 359, and a ticker keeps its colour from
    // one request to the next. "NWSC.svg" gives a badge with the letters "NW".
    const int hue = int(qHash(ticker) % 360);
    const QByteArray svg = QStringLiteral(
                               "<svg xmlns='http://www.w3.org/2000/svg' width='84' height='84' viewBox='0 0 84 84'>"
                               "<rect width='84' height='84' rx='18' fill='hsl(%1,55%%,42%%)'/>"
                               "<text x='42' y='52' font-family='sans-serif' font-size='26' font-weight='700' "
                               "fill='white' text-anchor='middle'>%2</text></svg>")
                               .arg(hue)
                               .arg(ticker.left(2))
                               .toUtf8();
    return Reply::raw(svg, "image/svg+xml");
}

} // namespace

int CalendarSandbox::dayEventCount(const QDate &day)
{
    // The pattern has 11 entries, which is no multiple of 7, so the same weekday gets a different
    // entry from week to week. Julian day 2460000 leaves a remainder of 4 and has 3 events.
    return kCounts[day.toJulianDay() % (sizeof kCounts / sizeof kCounts[0])];
}

// The time follows from the position alone, so callers must pass the row's index in its day.
// Position 11, the highest in use, falls at 16:40 local time.
QDateTime CalendarSandbox::eventTime(const QDate &day, int i)
{
    // From 07:30 every 50 minutes: twelve events end before 17:00.
    return QDateTime(day, QTime(7, 30)).addSecs(qint64(i) * 50 * 60);
}

// Builds the rows afresh from the day on each call, with no stored state. Row i belongs to
// eventTime(day, i), and both rangePage and economicRecords depend on that order.
QList<QJsonObject> CalendarSandbox::economicRows(const QDate &day)
{
    QList<QJsonObject> out;
    const int n = dayEventCount(day);
    for (int i = 0; i < n; ++i) {
        const Indicator &x = kIndicators[seedOf(day, i) % (sizeof kIndicators / sizeof kIndicators[0])];
        QJsonObject row{{QStringLiteral("date"), wireTime(eventTime(day, i), i, false)},
                        {QStringLiteral("country"), QLatin1String(x.country)},
                        {QStringLiteral("name"), QLatin1String(x.name)},
                        {QStringLiteral("value"), QLatin1String(x.value)},
                        {QStringLiteral("forecastValue"), QLatin1String(x.forecast)},
                        {QStringLiteral("previousValue"), QLatin1String(x.previous)}};
        // Only the fifth event of a day gets the fraction, so a level of 2 goes out as 2.7. Days
        // with fewer than five events have whole levels throughout.
        row.insert(QStringLiteral("level"), i == 4 ? x.level + 0.7 : double(x.level)); // the server sends 2.7 at times
        out << row;
    }
    return out;
}

// Works like economicRows but over the companies, with the same number of events and the same
// times for a given day.
QList<QJsonObject> CalendarSandbox::earningsRows(const QDate &day, const QString &logoBase)
{
    QList<QJsonObject> out;
    const int n = dayEventCount(day);
    for (int i = 0; i < n; ++i) {
        const Company &c = kCompanies[seedOf(day, i) % (sizeof kCompanies / sizeof kCompanies[0])];
        // The date goes out as text here, while the economic rows send a number. Positions 2, 5, 8
        // and 11 get no logo, and neither does any row when the base is empty, so clients also
        // meet rows without a picture.
        out << QJsonObject{{QStringLiteral("date"), wireTime(eventTime(day, i), i, true)},
                           {QStringLiteral("country"), QLatin1String(kCountries[i % 8])},
                           {QStringLiteral("name"), QLatin1String(c.name)},
                           {QStringLiteral("logo"), i % 3 == 2 || logoBase.isEmpty()
                                                      ? QString()
                                                      : logoBase + QLatin1String(c.ticker) + QStringLiteral(".svg")},
                           {QStringLiteral("value"), QLatin1String(c.cap)},
                           {QStringLiteral("earnings"), QLatin1String(c.eps)},
                           {QStringLiteral("earningsPrevious"), QLatin1String(c.epsPrevious)},
                           {QStringLiteral("revenue"), QLatin1String(c.revenue)},
                           {QStringLiteral("revenuePrevious"), QLatin1String(c.revenuePrevious)}};
    }
    return out;
}

// Recasts the rows of economicRows in the older format, so both endpoints show the same events for
// a day. The single timestamp becomes a date text and a time text, the latter worked out again
// from the position.
QList<QJsonObject> CalendarSandbox::economicRecords(const QDate &day)
{
    QList<QJsonObject> out;
    const QList<QJsonObject> rows = economicRows(day);
    for (int i = 0; i < rows.size(); ++i) {
        const QJsonObject &r = rows.at(i);
        // The level is cut to a whole number, so 2.7 becomes "2". The total repeats the size of
        // the whole day in every record.
        out << QJsonObject{{QStringLiteral("date"), legacyDate(day)},
                           {QStringLiteral("time"), eventTime(day, i).toString(QStringLiteral("HH:mm"))},
                           {QStringLiteral("country"), r.value(QStringLiteral("country"))},
                           {QStringLiteral("level"), QString::number(int(r.value(QStringLiteral("level")).toDouble()))},
                           {QStringLiteral("name"), r.value(QStringLiteral("name"))},
                           {QStringLiteral("value"), r.value(QStringLiteral("value"))},
                           {QStringLiteral("forecastValue"), r.value(QStringLiteral("forecastValue"))},
                           {QStringLiteral("previousValue"), r.value(QStringLiteral("previousValue"))},
                           {QStringLiteral("total"), double(rows.size())}};
    }
    return out;
}

QList<QJsonObject> CalendarSandbox::earningsRecords(const QDate &day, const QString &logoBase)
{
    QList<QJsonObject> out;
    const QList<QJsonObject> rows = earningsRows(day, logoBase);
    for (int i = 0; i < rows.size(); ++i) {
        const QJsonObject &r = rows.at(i);
        // The rows carry no ticker field, so the company is looked up again. This expression must
        // stay the same as in earningsRows, or the ticker would belong to another company than the
        // name beside it.
        const Company &c = kCompanies[seedOf(day, i) % (sizeof kCompanies / sizeof kCompanies[0])];
        // Starts from a copy, so the country, name, logo and figures carry over unchanged.
        // Inserting under "date" replaces the timestamp with the day as text.
        QJsonObject rec = r;
        rec.insert(QStringLiteral("date"), legacyDate(day));
        rec.insert(QStringLiteral("ticker"), QLatin1String(c.ticker));
        rec.insert(QStringLiteral("isBefore"), i % 2 == 0 ? QStringLiteral("1") : QStringLiteral("0"));
        rec.insert(QStringLiteral("total"), double(rows.size()));
        out << rec;
    }
    return out;
}

// Each pair of list routes shares one function, and the last argument picks the kind: true for
// economic events, false for earnings.
QUORVI_SANDBOX_ROUTES(calendarRoutes)
{
    routes.post(appPath(QStringLiteral("/app-api/v1/market/economic-calendar-list-by-between")),
                [](Sandbox &sb, const RecordedRequest &req) { return rangePage(sb, req, true); });
    routes.post(appPath(QStringLiteral("/app-api/v1/market/financial-calendar-list-by-between")),
                [](Sandbox &sb, const RecordedRequest &req) { return rangePage(sb, req, false); });
    routes.post(appPath(QStringLiteral("/app-api/v1/market/get-economic-calendar")), [](Sandbox &, const RecordedRequest &) {
        const QDate today = QDate::currentDate();
        int economic = 0, financial = 0;
        // Counts today and the six days after it. Both sums come out equal because dayEventCount
        // makes no difference between the kinds.
        for (int i = 0; i < 7; ++i) {
            economic += CalendarSandbox::dayEventCount(today.addDays(i));
            financial += CalendarSandbox::dayEventCount(today.addDays(i));
        }
        const auto icons = [](const char *const *flags) {
            QJsonArray a;
            // Reads exactly seven entries through a bare pointer, so both arrays below must keep
            // at least that many.
            for (int i = 0; i < 7; ++i)
                a.append(QLatin1String(flags[i]));
            return a;
        };
        static const char *const countries[] = {"US", "EU", "JP", "CN", "GB", "DE", "AU"};
        static const char *const tickers[] = {"NWSC", "HSBK", "LMRG", "CBAH", "TWEP", "ORBS", "MHSY"};
        // The economic number is sent as a number and the financial one as text, the same split as
        // in the totals of rangePage.
        return Reply::ok(QJsonObject{
            {QStringLiteral("economic"), QJsonObject{{QStringLiteral("number"), economic}, {QStringLiteral("icons"), icons(countries)}}},
            {QStringLiteral("financial"),
             QJsonObject{{QStringLiteral("number"), QString::number(financial)}, {QStringLiteral("icons"), icons(tickers)}}}});
    });
    routes.get(appPath(QStringLiteral("/api/mob/market/economic-calendar-entity/getEconomicListByDate")),
               [](Sandbox &sb, const RecordedRequest &req) { return oneDay(sb, req, true); });
    routes.get(appPath(QStringLiteral("/api/mob/market/financial-calendar-entity/getCalendarListByDate")),
               [](Sandbox &sb, const RecordedRequest &req) { return oneDay(sb, req, false); });
    // The path must match the one in logoBase, since the earnings rows link here, and "file" is
    // the parameter name that logo() reads.
    routes.get(appPath(QStringLiteral("/static/logo/{file}")), [](Sandbox &, const RecordedRequest &req) { return logo(req); });
}

} // namespace quorvi::sandbox
