#pragma once

#include "calendarmodels.h"

#include <QDate>
#include <QList>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

namespace quorvi {

class LegacyApiProvider;

// The state behind the page of one day: that day's events of one kind from
// the legacy one-date request, loaded once. A failed request, a refusal or a
// reply that is not a list of complete records ends in the error state.
class CalendarDayController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int kind READ kindIndex WRITE setKindIndex NOTIFY kindChanged)
    Q_PROPERTY(qint64 dayMs READ dayMs WRITE setDayMs NOTIFY dayChanged)
    Q_PROPERTY(QString dayText READ dayText NOTIFY dayChanged) // "2024-3-5"
    Q_PROPERTY(QString status READ statusName NOTIFY statusChanged) // "loading", "ready", "error"
    Q_PROPERTY(QVariantList cards READ cards NOTIFY eventsChanged)
    Q_PROPERTY(int eventCount READ eventCount NOTIFY eventsChanged)

public:
    enum class Status { loading, ready, error };

    explicit CalendarDayController(QObject *parent = nullptr);

    FinancialCalendarType kind() const { return m_kind; }
    int kindIndex() const { return int(m_kind); }
    void setKindIndex(int index);
    QDate day() const { return m_day; }
    void setDay(const QDate &day);
    qint64 dayMs() const;
    void setDayMs(qint64 ms);
    QString dayText() const { return calendarQueryDate(m_day); }
    Status status() const { return m_status; }
    QString statusName() const;
    const QList<EconomicEvent> &economicEvents() const { return m_economic; }
    const QList<EarningsEvent> &earningsEvents() const { return m_earnings; }
    QVariantList cards() const;
    int eventCount() const;

    QCoro::Task<> loadDayEvents();
    // Loads once; later calls do nothing.
    Q_INVOKABLE void start();

Q_SIGNALS:
    void kindChanged();
    void dayChanged();
    void statusChanged();
    void eventsChanged();

private:
    void setStatus(Status status);

    FinancialCalendarType m_kind = FinancialCalendarType::economic;
    QDate m_day;
    Status m_status = Status::loading;
    QList<EconomicEvent> m_economic;
    QList<EarningsEvent> m_earnings;
    bool m_started = false;
    const LegacyApiProvider &m_api;
};

} // namespace quorvi
