#pragma once

namespace quorvi {

// The registration entry point of the calendar: the QML types of
// Quorvi.MarketCalendar and the calendar's pages.
void registerMarketCalendarModule();

} // namespace quorvi
