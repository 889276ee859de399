#pragma once

#include "apiresponse.h"
#include "calendarcounts.h"
#include "calendarmodels.h"
#include "requestbodies.h"

#include <QList>
#include <QString>

#include <QCoroTask>

#include <exception>
#include <optional>
#include <type_traits>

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

// The answer of one kind's call, economic or earnings (the one asked for),
// or the text of its failure.
template <typename Economic, typename Earnings>
struct CalendarKindReply {
    std::optional<Economic> economic;
    std::optional<Earnings> earnings;
    QString failure;
    bool failed() const { return !economic && !earnings; }
};

// Makes the economic call (economic true) or the earnings call and awaits
// it; a failure (a std::exception) is the reply's failure text.
template <typename AskEconomic, typename AskEarnings>
QCoro::Task<CalendarKindReply<typename std::invoke_result_t<AskEconomic>::value_type,
                              typename std::invoke_result_t<AskEarnings>::value_type>>
fetchCalendarKind(bool economic, AskEconomic askEconomic, AskEarnings askEarnings)
{
    CalendarKindReply<typename std::invoke_result_t<AskEconomic>::value_type,
                      typename std::invoke_result_t<AskEarnings>::value_type>
        out;
    try {
        if (economic)
            out.economic = co_await askEconomic();
        else
            out.earnings = co_await askEarnings();
    } catch (const std::exception &e) {
        out.failure = QString::fromUtf8(e.what());
    }
    co_return out;
}

} // namespace quorvi
