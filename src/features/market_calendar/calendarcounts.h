#pragma once

// The calendar summary for other modules (the stock home's calendar
// cards): the counters of both kinds and the one request that fetches them.

#include "apiresponse.h"

#include <QJsonObject>
#include <QStringList>

#include <QCoroTask>

#include <optional>

namespace quorvi {

class ApiProvider;

// One kind's counter: {"number", "icons"}. `number` holds the text form of
// any JSON value, `icons` the text form of every element; none when missing.
struct CalendarCounter {
    std::optional<QString> number;
    std::optional<QStringList> icons;

    // The count: the integer value of `number`, 0 when it is none or not an integer.
    int count() const;
    // The icons, an empty list when none.
    QStringList iconList() const;

    static CalendarCounter fromJson(const QJsonObject &o);
    QJsonObject toJson() const;
};

// The summary reply: {"financial", "economic"}, each none when its key is missing.
struct CalendarCounters {
    std::optional<CalendarCounter> financial;
    std::optional<CalendarCounter> economic;

    int economicCount() const { return economic ? economic->count() : 0; }
    int financialCount() const { return financial ? financial->count() : 0; }

    static CalendarCounters fromJson(const QJsonObject &o);
    QJsonObject toJson() const;
};

// POST "/app-api/v1/market/get-economic-calendar" (no body). Not silent: a
// failure has shown its toast when it arrives here as ApiError.
QCoro::Task<ApiResponse<CalendarCounters>> fetchEconomicCalendarSummary(const ApiProvider &api);

} // namespace quorvi
