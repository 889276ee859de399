#pragma once

#include "calendarmodels.h"

#include <QDate>

namespace quorvi {

// The calendar's pages on the page stack. The calendar page takes the
// argument {kind: 0 economic, 1 financial}; the one-day page {kind, dayMs}
// (the day's local midnight in milliseconds since the epoch).
namespace calendarroute {
inline constexpr char Calendar[] = "/market/calendar";
inline constexpr char CalendarDay[] = "/market/calendar/day";
} // namespace calendarroute

// Pushes the calendar page of a kind (the entry cards of the boards).
bool openCalendarPage(FinancialCalendarType kind);
// Pushes the page of one day's events.
bool openCalendarDayPage(FinancialCalendarType kind, const QDate &day);

} // namespace quorvi
