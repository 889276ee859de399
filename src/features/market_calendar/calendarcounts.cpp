/*
 * Turns the calendar summary reply into one counter per kind and back, and sends the request that
 * fetches it. Reading keeps what the reply held, as text or none; the conversion to a usable
 * number waits until count() is asked. An icons value of the wrong type throws out through both
 * fromJson() levels, so one bad kind fails the whole summary.
 */
#include "calendarcounts.h"

#include "apiprovider.h"
#include "jsonread.h"
#include "timehelpers.h"

#include <climits>

namespace quorvi {

int CalendarCounter::count() const
{
    if (!number)
        return 0;
    const auto n = parseIntegerText(number->trimmed());
    // Values outside 0 to INT_MAX give 0, so the narrowing cast cannot overflow: "-3" and
    // "2147483648" both give 0.
    return n && *n >= 0 && *n <= INT_MAX ? int(*n) : 0;
}

QStringList CalendarCounter::iconList() const
{
    return icons.value_or(QStringList());
}

CalendarCounter CalendarCounter::fromJson(const QJsonObject &o)
{
    CalendarCounter c;
    c.number = jsonText(o, u"number");
    const QJsonValue icons = o.value(QStringLiteral("icons"));
    // An empty array is kept as an empty list, distinct from none, and toJson() writes it back as
    // an empty array.
    if (icons.isArray()) {
        QStringList list;
        for (const QJsonValue &v : icons.toArray())
            list << jsonValueText(v);
        c.icons = list;
    } else if (!icons.isUndefined() && !icons.isNull()) {
        throw JsonReadError("icons: expected a list");
    }
    return c;
}

QJsonObject CalendarCounter::toJson() const
{
    QJsonObject o;
    putIfPresent(o, QStringLiteral("number"), number);
    if (icons)
        o.insert(QStringLiteral("icons"), QJsonArray::fromStringList(*icons));
    return o;
}

CalendarCounters CalendarCounters::fromJson(const QJsonObject &o)
{
    CalendarCounters c;
    if (auto f = jsonObject(o, u"financial"))
        c.financial = CalendarCounter::fromJson(*f);
    if (auto e = jsonObject(o, u"economic"))
        c.economic = CalendarCounter::fromJson(*e);
    return c;
}

QJsonObject CalendarCounters::toJson() const
{
    QJsonObject o;
    if (financial)
        o.insert(QStringLiteral("financial"), financial->toJson());
    if (economic)
        o.insert(QStringLiteral("economic"), economic->toJson());
    return o;
}

QCoro::Task<ApiResponse<CalendarCounters>> fetchEconomicCalendarSummary(const ApiProvider &api)
{
    return api.post<CalendarCounters>(QStringLiteral("/app-api/v1/market/get-economic-calendar"));
}

} // namespace quorvi
