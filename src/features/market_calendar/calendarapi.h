#pragma once

#include "apiresponse.h"
#include "calendarcounts.h"
#include "calendarmodels.h"
#include "requestbodies.h"

#include <QList>
#include <QString>

#include <QCoroTask>

namespace quorvi {

class ApiProvider;
class LegacyApiProvider;

// Rows of one range page per request.
inline constexpr int kCalendarPageSize = 100;

// The calendar's endpoint operations.
//
// Range lists (current API, POST, not silent: a failure has shown its toast
// when it arrives as ApiError): the body is a PageQuery of
// CalendarRangeQuery; the data a page {"total", "items"} whose `total` may
// be a number or a text of digits (anything else counts as 0) and whose
// `items` must be a list of row objects.
QCoro::Task<ApiResponse<PageResult<EconomicEventRow>>>
fetchEconomicCalendarRange(const ApiProvider &api, const PageQuery<CalendarRangeQuery> &query);
QCoro::Task<ApiResponse<PageResult<EarningsEventRow>>>
fetchFinancialCalendarRange(const ApiProvider &api, const PageQuery<CalendarRangeQuery> &query);

// One date's events (legacy API, GET with the query {date}, the date as
// calendarQueryDate gives it). The reply's data must be an object with one
// key holding a list of complete records (strict: one bad record fails the
// whole reply with ApiError -2). The legacy client shows no toast.
QCoro::Task<LegacyApiResponse<QList<EconomicEvent>>> fetchEconomicCalendarByDate(const LegacyApiProvider &api,
                                                                                 const QString &date);
QCoro::Task<LegacyApiResponse<QList<EarningsEvent>>> fetchFinancialCalendarByDate(const LegacyApiProvider &api,
                                                                                  const QString &date);

// The registered legacy provider (tag "ApiProviderOld"), or a stateless one.
const LegacyApiProvider &calendarLegacyApi();

} // namespace quorvi
