/*
 * Keeps a date range that is empty, has only a start, or is complete, and moves between these by
 * clicks or by a range set from outside. Changes of the two dates go through set(), which raises
 * the revision and signals only when a date differs, so writing the same range back does not set
 * off another round. The first selectable day can move; the last is fixed.
 */
#include "daterangeselection.h"

#include <QDateTime>
#include <QJSValue>
#include <QVariantMap>

namespace quorvi {

namespace {

QDate toDate(const QVariant &v)
{
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate();
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime().date();
    return {};
}

} // namespace

DateRangeSelection::DateRangeSelection(QObject *parent) : QObject(parent) {}

QString DateRangeSelection::formatDate(QDate date)
{
    return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QVariant DateRangeSelection::range() const
{
    if (!complete())
        return {};
    return QVariantMap{{QStringLiteral("start"), m_start.startOfDay()}, {QStringLiteral("end"), m_end.startOfDay()}};
}

void DateRangeSelection::setRange(const QVariant &range)
{
    // An object from QML can arrive wrapped in a QJSValue and is unwrapped first. Null gives an
    // empty map, hence two invalid dates, which clear the range.
    QVariant v = range;
    if (v.metaType() == QMetaType::fromType<QJSValue>())
        v = v.value<QJSValue>().toVariant();
    const QVariantMap map = v.toMap();
    setRange(toDate(map.value(QStringLiteral("start"))), toDate(map.value(QStringLiteral("end"))));
}

void DateRangeSelection::setRange(QDate start, QDate end)
{
    if (!isSelectable(start) || !isSelectable(end) || end < start) {
        set({}, {});
        return;
    }
    set(start, end);
}

bool DateRangeSelection::isSelectable(QDate day) const
{
    return day.isValid() && day >= m_firstDate && day <= lastDate();
}

void DateRangeSelection::setFirstDate(QDate day)
{
    // An invalid day resets the bound; one before 1 January 2024 becomes that date.
    const QDate first = day.isValid() ? qBound(earliestDate(), day, lastDate()) : earliestDate();
    if (first == m_firstDate)
        return;
    m_firstDate = first;
    ++m_revision;
    // The end needs no check, as it is never before the start. set() signals the change here, so
    // the function returns without a second signal.
    if (m_start.isValid() && m_start < m_firstDate) {
        set({}, {});
        return;
    }
    emit changed();
}

bool DateRangeSelection::contains(QDate day) const
{
    if (!m_start.isValid() || !day.isValid())
        return false;
    if (!m_end.isValid())
        return day == m_start;
    return day >= m_start && day <= m_end;
}

void DateRangeSelection::pick(QDate day)
{
    if (!isSelectable(day))
        return;
    // Clicks on the 10th and 15th give 10 to 15; the 12th then starts over. With only the 10th
    // chosen, the 8th becomes the new start, and the 10th again makes a one-day range.
    if (!m_start.isValid() || m_end.isValid() || day < m_start)
        set(day, {});
    else
        set(m_start, day);
}

void DateRangeSelection::clear()
{
    set({}, {});
}

void DateRangeSelection::set(QDate start, QDate end)
{
    if (start == m_start && end == m_end)
        return;
    m_start = start;
    m_end = end;
    ++m_revision;
    emit changed();
}

} // namespace quorvi
