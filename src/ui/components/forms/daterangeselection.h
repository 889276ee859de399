#pragma once

#include <QDate>
#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace quorvi {

// A date range being chosen, between firstDate (1 January 2024 unless the
// owner sets a later one, e.g. today for a range that must lie ahead) and
// 1 January 2100.
// The picker's clicks go through pick(): the first click starts a range,
// the second ends it (a day before the start starts a new range instead);
// a third click starts over. Dates outside the bounds are refused.
//
// QML sees the range as null or {start: Date, end: Date}.
class DateRangeSelection : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QDate start READ start NOTIFY changed)
    Q_PROPERTY(QDate end READ end NOTIFY changed)
    Q_PROPERTY(bool hasStart READ hasStart NOTIFY changed)
    Q_PROPERTY(bool complete READ complete NOTIFY changed)
    Q_PROPERTY(QVariant range READ range WRITE setRange NOTIFY changed)
    Q_PROPERTY(QString startText READ startText NOTIFY changed)
    Q_PROPERTY(QString endText READ endText NOTIFY changed)
    Q_PROPERTY(QDate firstDate READ firstDate WRITE setFirstDate NOTIFY changed)
    Q_PROPERTY(QDate lastDate READ lastDate CONSTANT)
    // Counts the changes; bindings that ask contains() and the like read it
    // so that they are evaluated again.
    Q_PROPERTY(int revision READ revision NOTIFY changed)
public:
    explicit DateRangeSelection(QObject *parent = nullptr);

    static QDate earliestDate() { return QDate(2024, 1, 1); }
    QDate firstDate() const { return m_firstDate; }
    // A range that starts before the new first day is cleared.
    Q_INVOKABLE void setFirstDate(QDate day);
    static QDate lastDate() { return QDate(2100, 1, 1); }
    // "dd/MM/yyyy"; empty for no date.
    Q_INVOKABLE static QString formatDate(QDate date);

    int revision() const { return m_revision; }
    QDate start() const { return m_start; }
    QDate end() const { return m_end; }
    bool hasStart() const { return m_start.isValid(); }
    bool complete() const { return m_start.isValid() && m_end.isValid(); }
    QString startText() const { return formatDate(complete() ? m_start : QDate()); }
    QString endText() const { return formatDate(complete() ? m_end : QDate()); }

    // null, or {start, end} of a complete range.
    QVariant range() const;
    // Takes null/undefined (no range) or an object with start and end
    // dates; anything else, or a range outside the bounds, clears it.
    void setRange(const QVariant &range);
    void setRange(QDate start, QDate end);

    Q_INVOKABLE bool isSelectable(QDate day) const;
    Q_INVOKABLE bool contains(QDate day) const;
    Q_INVOKABLE bool isStart(QDate day) const { return day.isValid() && day == m_start; }
    Q_INVOKABLE bool isEnd(QDate day) const { return day.isValid() && day == m_end; }
    Q_INVOKABLE void pick(QDate day);
    Q_INVOKABLE void clear();

Q_SIGNALS:
    void changed();

private:
    void set(QDate start, QDate end);

    QDate m_firstDate = earliestDate();
    QDate m_start;
    QDate m_end;
    int m_revision = 0;
};

} // namespace quorvi
