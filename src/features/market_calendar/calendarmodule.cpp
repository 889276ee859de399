/*
 * Registers the two calendar pages with the route table and opens them through the app navigator.
 * Registration and opening share the path constants of calendarroute, so a pushed path is one that
 * registerMarketCalendarModule has added, provided that function ran first. Arguments travel as a
 * map of plain numbers, and both open functions hand back the navigator's own answer.
 */
#include "calendarmodule.h"

#include "appnavigator.h"
#include "calendarroutes.h"
#include "qmlmodule.h"
#include "routetable.h"

// Generated with the QML module Quorvi.MarketCalendar.
void qml_register_types_Quorvi_MarketCalendar();

namespace quorvi {

bool openCalendarPage(FinancialCalendarType kind)
{
    return AppNavigator::instance()->push(QString::fromLatin1(calendarroute::Calendar), {{QStringLiteral("kind"), int(kind)}});
}

bool openCalendarDayPage(FinancialCalendarType kind, const QDate &day)
{
    // The day crosses as its local midnight in milliseconds, from the same calendarDayStart that
    // gives the timeline its dayMs.
    return AppNavigator::instance()->push(QString::fromLatin1(calendarroute::CalendarDay),
                                          {{QStringLiteral("kind"), int(kind)},
                                           {QStringLiteral("dayMs"), calendarDayStart(day).toMSecsSinceEpoch()}});
}

void registerMarketCalendarModule()
{
    keepQmlTypes(&qml_register_types_Quorvi_MarketCalendar);
    // The pages make their own controllers, which go with them.
    RouteTable::instance().add({QString::fromLatin1(calendarroute::Calendar),
                                moduleQmlUrl(u"Quorvi.MarketCalendar", QStringLiteral("CalendarPage.qml")),
                                {}});
    RouteTable::instance().add({QString::fromLatin1(calendarroute::CalendarDay),
                                moduleQmlUrl(u"Quorvi.MarketCalendar", QStringLiteral("CalendarDayPage.qml")),
                                {}});
}

} // namespace quorvi
