#pragma once

#include <QDate>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>

namespace quorvi::sandbox {

// The calendar side of one sandbox: macro releases and earnings releases
// made up per day, the same for every run (a day's events depend on its
// date only), over any range of months.
//
// A day has 0, 1, 3, 5, 7 or 12 events (dayEventCount). Range rows carry
// their time alternately as 13-digit milliseconds and 10-digit seconds;
// the economic list sends `total` as a number, the financial list as a
// text. The legacy one-date answers carry strict records dated
// "yyyy-MM-dd".
//
// Scripting (tests): a day in malformedDays answers its legacy one-date
// request with one broken record; rangeDelayMs holds every range answer
// back (real milliseconds).
struct CalendarSandbox {
    QSet<QDate> malformedDays;
    int rangeDelayMs = 0;

    static int dayEventCount(const QDate &day);
    // The range rows of one day, in the order the server sends them.
    static QList<QJsonObject> economicRows(const QDate &day);
    // Logos point below logoBase (none when it is empty; every third row has none).
    static QList<QJsonObject> earningsRows(const QDate &day, const QString &logoBase);
    // The legacy records of one day.
    static QList<QJsonObject> economicRecords(const QDate &day);
    static QList<QJsonObject> earningsRecords(const QDate &day, const QString &logoBase);
    // The local time of the i-th event of a day.
    static QDateTime eventTime(const QDate &day, int i);
};

} // namespace quorvi::sandbox
