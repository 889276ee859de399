/*
 * Opens the calendar and a single day, the start of today in milliseconds, computed when the table
 * is built.
 */
#include "lifetimecases.h"

#include <QDate>
#include <QDateTime>

QUORVI_LIFETIME_CASES(market_calendar)
{
    return {
        {"/market/calendar", {{"kind", "economic"}}},
        {"/market/calendar/day",
         {{"kind", "financial"}, {"dayMs", QDate::currentDate().startOfDay().toMSecsSinceEpoch()}}},
    };
}
