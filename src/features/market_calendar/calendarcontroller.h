#pragma once

#include "calendarmodels.h"
#include "calendartimelinemodel.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QLocale>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

namespace quorvi {

class ApiProvider;

// Texts of a day in the app locale: the full date ("yMMMMd": "March 5,
// 2024" in English), the short weekday ("EEE") and the short month ("MMM").
QString calendarFullDate(const QDate &day, const QLocale &locale);
QString calendarWeekday(const QDate &day, const QLocale &locale);
QString calendarMonth(const QDate &day, const QLocale &locale);
// The app's locale for these texts (the translation locale, else en_US).
QLocale calendarLocale();

// The state behind one calendar page: a window of days around a base day,
// the events of the page's kind filed by local day, growing by ten days at
// the top and fifteen at the bottom, movable to another day and back.
//
// Every window (the first one, a jump's, a restore) starts a new
// generation; a range load or an extension that was running for an older
// one adds nothing to the new window, and the window's loading flags start
// clear. Range rows without a readable date are dropped (logged).
//
// The page creates it, sets `kind` and calls start(); it goes with the page.
class CalendarController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int kind READ kindIndex WRITE setKindIndex NOTIFY kindChanged) // 0 economic, 1 financial
    Q_PROPERTY(qint64 todayMs READ todayMs NOTIFY todayChanged)
    Q_PROPERTY(qint64 selectedDayMs READ selectedDayMs NOTIFY selectedDateChanged)
    Q_PROPERTY(bool todaySelected READ todaySelected NOTIFY selectedDateChanged)
    Q_PROPERTY(QString selectedDateText READ selectedDateText NOTIFY selectedDateChanged)
    Q_PROPERTY(int selectedEventCount READ selectedEventCount NOTIFY selectionCountChanged)
    Q_PROPERTY(bool loadingEarlier READ loadingEarlier NOTIFY loadingChanged)
    Q_PROPERTY(bool loadingLater READ loadingLater NOTIFY loadingChanged)
    Q_PROPERTY(bool loading READ isLoading NOTIFY statusChanged)
    Q_PROPERTY(bool windowMoved READ windowMoved NOTIFY statusChanged)
    Q_PROPERTY(int anchorRow READ anchorRow NOTIFY daysChanged)
    Q_PROPERTY(qint64 anchorDayMs READ anchorDayMs NOTIFY daysChanged) // the first day below the anchor
    Q_PROPERTY(int eventsRevision READ eventsRevision NOTIFY eventsChanged)
    Q_PROPERTY(quorvi::CalendarTimelineModel *timeline READ timeline CONSTANT)

public:
    enum class Status { loading, ready };

    explicit CalendarController(QObject *parent = nullptr);

    FinancialCalendarType kind() const { return m_kind; }
    void setKind(FinancialCalendarType kind);
    int kindIndex() const { return int(m_kind); }
    void setKindIndex(int index);
    // The base day (tests; the page's controller takes the app clock's day).
    void setToday(const QDate &day);
    QDate today() const { return m_today; }
    qint64 todayMs() const;

    QDate selectedDate() const { return m_selected; }
    qint64 selectedDayMs() const;
    bool todaySelected() const { return m_selected == m_today; }
    QString selectedDateText() const;
    int selectedEventCount() const { return eventCountOf(m_selected); }

    const QList<QDate> &earlierDays() const { return m_earlier; }
    const QList<QDate> &laterDays() const { return m_later; }
    const QHash<QDate, QList<EconomicEvent>> &economicByDay() const { return m_economic; }
    const QHash<QDate, QList<EarningsEvent>> &earningsByDay() const { return m_earnings; }
    int eventCountOf(const QDate &day) const;

    bool loadingEarlier() const { return m_loadingEarlier; }
    bool loadingLater() const { return m_loadingLater; }
    Status status() const { return m_status; }
    bool isLoading() const { return m_status == Status::loading; }
    bool windowMoved() const { return m_windowMoved; }
    int anchorRow() const;
    qint64 anchorDayMs() const;
    int eventsRevision() const { return m_eventsRevision; }
    CalendarTimelineModel *timeline() const { return m_timeline; }

    // The first window: ten days above today, today and fourteen below,
    // loaded as one range; kept for back-to-today once loaded.
    QCoro::Task<> loadInitialWindow();
    // One range, page by page (100 rows); `fresh` empties the events first.
    // Answers whether every page arrived for the current window.
    QCoro::Task<bool> loadCalendarRange(QDateTime start, QDateTime end, bool fresh);
    // Ten more days above / fifteen more below (one at a time each).
    QCoro::Task<> loadEarlierDays();
    QCoro::Task<> loadLaterDays();
    // A day inside the window is selected (true); any other day replaces the
    // window around it and loads it (false; selected once loaded).
    bool jumpToDate(const QDate &day);
    // The first window again, with its first events (after a jump).
    void restoreInitialWindow();
    void selectDate(const QDate &day);

    // QML side.
    Q_INVOKABLE void start();
    Q_INVOKABLE void reachedTop();
    Q_INVOKABLE void reachedBottom();
    Q_INVOKABLE bool pickDay(qint64 dayMs);
    Q_INVOKABLE void backToToday();
    Q_INVOKABLE void pinDay(qint64 dayMs);
    Q_INVOKABLE int rowOfDay(qint64 dayMs) const;
    Q_INVOKABLE int dayEventCount(qint64 dayMs) const;
    Q_INVOKABLE QString fullDate(qint64 dayMs) const;
    Q_INVOKABLE QString weekday(qint64 dayMs) const;
    Q_INVOKABLE QString month(qint64 dayMs) const;
    Q_INVOKABLE int dayOfMonth(qint64 dayMs) const;

Q_SIGNALS:
    void kindChanged();
    void todayChanged();
    void selectedDateChanged();
    void selectionCountChanged();
    void loadingChanged();
    void statusChanged();
    void daysChanged();
    void eventsChanged();

private:
    QCoro::Task<> loadJumpWindow(QDate day);
    void setStatus(Status status);
    void setLoadingEarlier(bool on);
    void setLoadingLater(bool on);
    void setWindowMoved(bool on);
    void setWindow(const QList<QDate> &earlier, const QList<QDate> &later);
    void clearEvents();
    // Files one page's rows under their days; answers the rows read.
    template <typename Row>
    int fileRows(const QList<Row> &rows, qint64 total);
    void syncTimeline();
    // The event map changed: the timeline follows, the counts are announced.
    void eventsUpdated();

    FinancialCalendarType m_kind = FinancialCalendarType::economic;
    QDate m_today;
    QDate m_selected;
    QList<QDate> m_earlier;
    QList<QDate> m_later;
    QHash<QDate, QList<EconomicEvent>> m_economic;
    QHash<QDate, QList<EarningsEvent>> m_earnings;

    QList<QDate> m_initialEarlier;
    QList<QDate> m_initialLater;
    QHash<QDate, QList<EconomicEvent>> m_initialEconomic;
    QHash<QDate, QList<EarningsEvent>> m_initialEarnings;
    bool m_initialKept = false;

    bool m_windowMoved = false;
    bool m_loadingEarlier = false;
    bool m_loadingLater = false;
    Status m_status = Status::loading;
    bool m_started = false;
    quint64 m_generation = 0;
    int m_eventsRevision = 0;
    const ApiProvider &m_api;
    CalendarTimelineModel *m_timeline;
};

} // namespace quorvi
