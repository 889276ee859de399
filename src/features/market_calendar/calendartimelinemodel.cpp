/*
 * Keeps a flat list of day rows for a QML view and brings it up to date with as few model signals
 * as it can. A caller hands sync the wanted days and a callback that yields the rows of one day;
 * rowsFor builds such rows from card values. sync compares the new days with those of the last
 * call, then either resets or inserts and replaces rows in place. The row list and the day list
 * must change together, because the next sync finds its place by the stored days.
 */
#include "calendartimelinemodel.h"

#include "calendarmodels.h"

namespace quorvi {

CalendarTimelineModel::CalendarTimelineModel(QObject *parent) : QAbstractListModel(parent) {}

int CalendarTimelineModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant CalendarTimelineModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row &r = m_rows.at(index.row());
    switch (role) {
    case RowKindRole:
        return r.kind;
    case DayMsRole:
        return calendarDayStart(r.day).toMSecsSinceEpoch();
    case SectionRole:
        // Same midnight as DayMsRole, but as text, the form in which a list view compares its
        // sections.
        return QString::number(calendarDayStart(r.day).toMSecsSinceEpoch());
    case EventRole:
        return r.event;
    case DayCountRole:
        return r.dayCount;
    case EarlierRole:
        return r.earlier;
    case FirstOfDayRole:
        // Worked out from the row above rather than stored. Rows inserted above belong to other
        // days, so the answer for an existing day does not change.
        return index.row() == 0 || m_rows.at(index.row() - 1).day != r.day;
    default:
        return {};
    }
}

QHash<int, QByteArray> CalendarTimelineModel::roleNames() const
{
    return {{RowKindRole, "rowKind"}, {DayMsRole, "dayMs"},       {SectionRole, "section"},
            {EventRole, "event"},     {DayCountRole, "dayCount"}, {EarlierRole, "earlier"},
            {FirstOfDayRole, "firstOfDay"}};
}

QList<CalendarTimelineModel::Row> CalendarTimelineModel::rowsFor(const QDate &day, bool earlier,
                                                                 const QList<QVariantMap> &cards)
{
    const int n = int(cards.size());
    // A day without cards still gets one row, so it stays visible and findable by firstRowOf, and
    // sync has at least one row to insert.
    if (n == 0)
        return {Row{day, QStringLiteral("empty"), {}, 0, earlier}};
    QList<Row> out;
    const int shown = n > kShownCards ? kShownCards : n;
    // Each row carries the full count n: 7 cards give five event rows and one "more" row, all with
    // dayCount 7, while 5 cards give five event rows and no "more".
    for (int i = 0; i < shown; ++i)
        out << Row{day, QStringLiteral("event"), cards.at(i), n, earlier};
    if (n > kShownCards)
        out << Row{day, QStringLiteral("more"), {}, n, earlier};
    return out;
}

int CalendarTimelineModel::firstRowOf(const QDate &day) const
{
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows.at(i).day == day)
            return i;
    return -1;
}

void CalendarTimelineModel::sync(const QList<QDate> &days, int anchor, const DayRows &rowsOf)
{
    const auto rowsOfDay = [&](int i) { return rowsOf(days.at(i), i < anchor); };

    // Where the shown days sit inside the new ones, when they are one run of them.
    qsizetype offset = m_days.isEmpty() ? -1 : days.indexOf(m_days.first());
    // The old days must appear whole and unbroken in the new ones. A window that lost a day at
    // either end, or has a gap, falls through to the reset.
    if (offset >= 0 && (offset + m_days.size() > days.size() || days.mid(offset, m_days.size()) != m_days))
        offset = -1;
    if (offset < 0) {
        beginResetModel();
        m_rows.clear();
        for (int i = 0; i < days.size(); ++i)
            m_rows << rowsOfDay(i);
        m_days = days;
        ++m_resets;
        endResetModel();
        return;
    }

    // Days above the shown ones.
    QList<Row> before;
    for (int i = 0; i < offset; ++i)
        before << rowsOfDay(i);
    if (!before.isEmpty()) {
        beginInsertRows({}, 0, int(before.size()) - 1);
        m_rows = before + m_rows;
        endInsertRows();
    }
    // The shown days: only a day whose rows changed is touched.
    int at = int(before.size());
    // m_days still holds the old window here, and `at` is the first row of day i, already shifted
    // by the rows inserted above.
    for (qsizetype i = offset; i < offset + m_days.size(); ++i) {
        const QList<Row> fresh = rowsOfDay(int(i));
        int oldCount = 0;
        while (at + oldCount < m_rows.size() && m_rows.at(at + oldCount).day == days.at(i))
            ++oldCount;
        // With equal counts, rows are overwritten and one dataChanged spans the first to the last
        // difference. Going from 6 to 7 events keeps six rows, but dayCount differs in all of
        // them.
        if (oldCount == fresh.size()) {
            int first = -1, last = -1;
            for (int k = 0; k < oldCount; ++k) {
                if (m_rows.at(at + k) != fresh.at(k)) {
                    m_rows[at + k] = fresh.at(k);
                    first = first < 0 ? at + k : first;
                    last = at + k;
                }
            }
            if (first >= 0)
                Q_EMIT dataChanged(index(first), index(last));
        } else {
            if (oldCount > 0) {
                beginRemoveRows({}, at, at + oldCount - 1);
                m_rows.remove(at, oldCount);
                endRemoveRows();
            }
            // The range needs at least one fresh row, since its last index may not lie before its
            // first.
            beginInsertRows({}, at, at + int(fresh.size()) - 1);
            for (int k = 0; k < fresh.size(); ++k)
                m_rows.insert(at + k, fresh.at(k));
            endInsertRows();
        }
        at += int(fresh.size());
    }
    // Days below the shown ones.
    QList<Row> after;
    for (qsizetype i = offset + m_days.size(); i < days.size(); ++i)
        after << rowsOfDay(int(i));
    if (!after.isEmpty()) {
        beginInsertRows({}, int(m_rows.size()), int(m_rows.size() + after.size()) - 1);
        m_rows << after;
        endInsertRows();
    }
    m_days = days;
}

} // namespace quorvi
