/*
 * Turns calendar lookups into typed requests: ranges go as paged POST bodies through the current
 * API, single dates as a GET query through the legacy one. Each call chooses a path and a result
 * type, and the provider does the sending. Range replies are read by the page reader defined here,
 * which hands each row to its model's own reader.
 */
#include "calendarapi.h"

#include "apiprovider.h"

#include <QUrlQuery>

namespace quorvi {

// A range page: its rows read with their model's reader.
template <typename T>
struct JsonReader<PageResult<T>> {
    // Works for a row type with a static fromJson. The specialisation has to stand above the post
    // calls below, because it must be declared before a use that would instantiate the general
    // template.
    static PageResult<T> read(const QJsonValue &v)
    {
        // A list, a text or a null is rejected here rather than read as an empty page.
        if (!v.isObject())
            throw JsonReadError("expected a page object");
        return parsePageResult<T>(v.toObject(), [](const QJsonObject &o) { return T::fromJson(o); });
    }
};

namespace {

const QString kEconomicRangePath = QStringLiteral("/app-api/v1/market/economic-calendar-list-by-between");
const QString kFinancialRangePath = QStringLiteral("/app-api/v1/market/financial-calendar-list-by-between");
const QString kEconomicDatePath = QStringLiteral("/api/mob/market/economic-calendar-entity/getEconomicListByDate");
const QString kFinancialDatePath = QStringLiteral("/api/mob/market/financial-calendar-entity/getCalendarListByDate");

// The date is added exactly as given, so the caller has to format it.
QUrlQuery dateQuery(const QString &date)
{
    QUrlQuery q;
    q.addQueryItem(QStringLiteral("date"), date);
    return q;
}

} // namespace

QCoro::Task<ApiResponse<PageResult<EconomicEventRow>>>
fetchEconomicCalendarRange(const ApiProvider &api, const PageQuery<CalendarRangeQuery> &query)
{
    return api.post<PageResult<EconomicEventRow>>(kEconomicRangePath, pageQueryToJson(query));
}

QCoro::Task<ApiResponse<PageResult<EarningsEventRow>>>
fetchFinancialCalendarRange(const ApiProvider &api, const PageQuery<CalendarRangeQuery> &query)
{
    return api.post<PageResult<EarningsEventRow>>(kFinancialRangePath, pageQueryToJson(query));
}

QCoro::Task<LegacyApiResponse<QList<EconomicEvent>>> fetchEconomicCalendarByDate(const LegacyApiProvider &api,
                                                                                 const QString &date)
{
    return api.get<QList<EconomicEvent>>(kEconomicDatePath, dateQuery(date));
}

QCoro::Task<LegacyApiResponse<QList<EarningsEvent>>> fetchFinancialCalendarByDate(const LegacyApiProvider &api,
                                                                                  const QString &date)
{
    return api.get<QList<EarningsEvent>>(kFinancialDatePath, dateQuery(date));
}

} // namespace quorvi
