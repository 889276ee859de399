/*
 * Holds a window of consecutive days and the events filed under them, and builds the timeline rows
 * from both. The window is two lists, earlier and later days, which grow at either end or are
 * replaced whole by a jump. Every load runs through loadCalendarRange, which pages through a date
 * range and files the rows by day. A fresh load raises the generation and empties the events, and
 * a load that finds the number changed after waiting drops its answer. The kind and today can be
 * set only before the first window is asked for. A copy of that window allows a return without a
 * new request.
 */
#include "calendarcontroller.h"

#include "applogger.h"
#include "apiprovider.h"
#include "calendarapi.h"
#include "liveawait.h"
#include "sessionservices.h"
#include "timing.h"
#include "translationtable.h"

namespace quorvi {

namespace {

constexpr int kEarlierBlock = 10;
constexpr int kLaterBlock = 15;

QList<QDate> daysFrom(const QDate &first, int count)
{
    QList<QDate> out;
    out.reserve(count);
    for (int i = 0; i < count; ++i)
        out << first.addDays(i);
    return out;
}

// The local time zone decides the date: 0 ms is 1 January 1970 in UTC but still 31 December 1969
// in New York.
QDate dayOfMs(qint64 ms)
{
    return QDateTime::fromMSecsSinceEpoch(ms).toLocalTime().date();
}

template <typename Event>
int countIn(const QHash<QDate, QList<Event>> &map, const QDate &day)
{
    // constFind neither inserts an entry for a day without events nor copies the day's list just
    // to count it.
    const auto it = map.constFind(day);
    return it == map.cend() ? 0 : int(it->size());
}

} // namespace

QString calendarFullDate(const QDate &day, const QLocale &locale)
{
    switch (locale.language()) {
    case QLocale::Chinese:
    case QLocale::Japanese:
        // Numbers are not padded: 5 March 2024 becomes 2024年3月5日.
        return QStringLiteral("%1年%2月%3日").arg(day.year()).arg(day.month()).arg(day.day());
    case QLocale::Korean:
        return QStringLiteral("%1년 %2월 %3일").arg(day.year()).arg(day.month()).arg(day.day());
    default:
        // Other languages get their own month names but keep this English order, as in March 5,
        // 2024.
        return locale.toString(day, QStringLiteral("MMMM d, yyyy"));
    }
}

QString calendarWeekday(const QDate &day, const QLocale &locale)
{
    return locale.toString(day, QStringLiteral("ddd"));
}

QString calendarMonth(const QDate &day, const QLocale &locale)
{
    return locale.toString(day, QStringLiteral("MMM"));
}

QLocale calendarLocale()
{
    return translationLocale().value_or(QLocale(QLocale::English, QLocale::UnitedStates));
}

CalendarController::CalendarController(QObject *parent)
    : QObject(parent), m_today(timing::now().date()), m_selected(m_today), m_api(apiProvider()),
      m_timeline(new CalendarTimelineModel(this))
{
}

void CalendarController::setKind(FinancialCalendarType kind)
{
    if (kind == m_kind || m_started)
        return; // fixed once the first window is asked for
    m_kind = kind;
    Q_EMIT kindChanged();
}

void CalendarController::setKindIndex(int index)
{
    // Only 1 selects the earnings calendar; any other index, a negative one included, means the
    // economic one.
    setKind(index == 1 ? FinancialCalendarType::financial : FinancialCalendarType::economic);
}

void CalendarController::setToday(const QDate &day)
{
    // The first window is built around today, so the day cannot move once that window has been
    // asked for.
    if (m_started || !day.isValid() || day == m_today)
        return;
    m_today = day;
    m_selected = day;
    Q_EMIT todayChanged();
    Q_EMIT selectedDateChanged();
    Q_EMIT selectionCountChanged();
}

qint64 CalendarController::todayMs() const
{
    return calendarDayStart(m_today).toMSecsSinceEpoch();
}

qint64 CalendarController::selectedDayMs() const
{
    return calendarDayStart(m_selected).toMSecsSinceEpoch();
}

QString CalendarController::selectedDateText() const
{
    return calendarFullDate(m_selected, calendarLocale());
}

int CalendarController::eventCountOf(const QDate &day) const
{
    return m_kind == FinancialCalendarType::economic ? countIn(m_economic, day) : countIn(m_earnings, day);
}

int CalendarController::anchorRow() const
{
    // The first later day is today in the first window and the chosen day after a jump. A negative
    // row number is raised to 0.
    return m_later.isEmpty() ? 0 : std::max(0, m_timeline->firstRowOf(m_later.first()));
}

qint64 CalendarController::anchorDayMs() const
{
    return calendarDayStart(m_later.isEmpty() ? m_today : m_later.first()).toMSecsSinceEpoch();
}

void CalendarController::setStatus(Status status)
{
    if (status == m_status)
        return;
    m_status = status;
    Q_EMIT statusChanged();
}

void CalendarController::setLoadingEarlier(bool on)
{
    if (on == m_loadingEarlier)
        return;
    m_loadingEarlier = on;
    Q_EMIT loadingChanged();
}

void CalendarController::setLoadingLater(bool on)
{
    if (on == m_loadingLater)
        return;
    m_loadingLater = on;
    Q_EMIT loadingChanged();
}

void CalendarController::setWindowMoved(bool on)
{
    if (on == m_windowMoved)
        return;
    m_windowMoved = on;
    Q_EMIT statusChanged();
}

void CalendarController::setWindow(const QList<QDate> &earlier, const QList<QDate> &later)
{
    m_earlier = earlier;
    m_later = later;
    // The timeline is rebuilt before the signal, so a handler that asks for a day's row gets its
    // place in the new window.
    syncTimeline();
    Q_EMIT daysChanged();
}

void CalendarController::selectDate(const QDate &day)
{
    if (!day.isValid() || day == m_selected)
        return;
    m_selected = day;
    Q_EMIT selectedDateChanged();
    // The count belongs to the selected day, so it changes with the selection even though no event
    // did.
    Q_EMIT selectionCountChanged();
}

void CalendarController::clearEvents()
{
    m_economic.clear();
    m_earnings.clear();
    eventsUpdated();
}

void CalendarController::eventsUpdated()
{
    // Rows first, then the revision, then the signals: handlers must find the timeline and the
    // revision already up to date.
    syncTimeline();
    ++m_eventsRevision;
    Q_EMIT eventsChanged();
    Q_EMIT selectionCountChanged();
}

void CalendarController::syncTimeline()
{
    const QList<QDate> days = m_earlier + m_later;
    // The size of the earlier list marks where the later days begin. A day without events yields
    // an empty card list and is still passed to rowsFor.
    m_timeline->sync(days, int(m_earlier.size()), [this](const QDate &day, bool earlier) {
        QList<QVariantMap> cards;
        if (m_kind == FinancialCalendarType::economic) {
            for (const EconomicEvent &e : m_economic.value(day))
                cards << economicCardValues(e);
        } else {
            for (const EarningsEvent &e : m_earnings.value(day))
                cards << earningsCardValues(e);
        }
        return CalendarTimelineModel::rowsFor(day, earlier, cards);
    });
}

// Files dated rows under their calendar day, after those already there, and returns how many rows
// it was given, dropped ones included. Of 100 rows with 2 undated, 98 are filed and 100 is
// returned, so the caller still sees a full page.
template <typename Row>
int CalendarController::fileRows(const QList<Row> &rows, qint64 total)
{
    using Event = std::conditional_t<std::is_same_v<Row, EconomicEventRow>, EconomicEvent, EarningsEvent>;
    QHash<QDate, QList<Event>> *map = nullptr;
    // The choice has to be made at compile time, since the map of the other kind has a different
    // type and its assignment would not compile.
    if constexpr (std::is_same_v<Event, EconomicEvent>)
        map = &m_economic;
    else
        map = &m_earnings;
    for (const Row &row : rows) {
        if (!row.date || !row.date->isValid()) {
            qCWarning(lcMarket) << "calendar row dropped: it has no readable date";
            continue;
        }
        (*map)[calendarDayOf(*row.date)].append(Event::fromRow(row, total));
    }
    return int(rows.size());
}

// The times are taken by value because the coroutine goes on after its caller's arguments may be
// gone. Returns true only when the whole range was filed.
QCoro::Task<bool> CalendarController::loadCalendarRange(QDateTime start, QDateTime end, bool fresh)
{
    if (fresh) {
        ++m_generation;
        clearEvents();
    }
    // Read after the raise above, so a fresh load carries its own number, while a load that
    // extends the window carries the current one.
    const quint64 generation = m_generation;
    const CalendarRangeQuery range = CalendarRangeQuery::between(start, end);
    const bool economic = m_kind == FinancialCalendarType::economic;
    logDebug((economic ? QStringLiteral("load economic calendar by between: ")
                       : QStringLiteral("load financial calendar by between: "))
             + range.startDate + QStringLiteral(" -> ") + range.endDate);

    for (int page = 1;; ++page) {
        const PageQuery<CalendarRangeQuery> query{page, kCalendarPageSize, range};
        QUORVI_AWAIT_ALIVE_OR(false, const auto replied,
                              fetchCalendarKind(
                                  economic, [&] { return fetchEconomicCalendarRange(m_api, query); },
                                  [&] { return fetchFinancialCalendarRange(m_api, query); }));
        const auto &reply = replied.value();
        const auto &economicReply = reply.economic;
        const auto &earningsReply = reply.earnings;
        const bool failed = reply.failed();
        if (failed)
            qCWarning(lcMarket) << "calendar range page" << page << "failed:" << reply.failure;
        if (generation != m_generation)
            co_return false; // a newer window took over; nothing of this load goes into it
        if (failed)
            co_return false;
        // Past the failure check the reply of the kind asked for is set, so it can be
        // dereferenced.
        const int code = economic ? economicReply->code : earningsReply->code;
        if (code != 0) {
            qCWarning(lcMarket) << "calendar range page" << page << "refused with code" << code;
            co_return false;
        }
        // A reply without data leaves 0 rows, which ends the loop below as a finished, empty
        // range.
        int rows = 0;
        qint64 total = 0;
        if (economic && economicReply->data) {
            total = economicReply->data->total;
            rows = fileRows(economicReply->data->items, total);
        } else if (!economic && earningsReply->data) {
            total = earningsReply->data->total;
            rows = fileRows(earningsReply->data->items, total);
        }
        // Called for each page, so events appear while later pages are still on their way.
        eventsUpdated();
        // With a total of 250, pages 1 and 2 are full and page 3 brings 50, which ends the loop.
        // With a total of 200, page 2 is full but 2 * 100 reaches the total, so no empty third
        // page is requested.
        if (rows != kCalendarPageSize || qint64(page) * kCalendarPageSize >= total)
            break;
    }
    // reachedTop and reachedBottom extend the window only in this state.
    setStatus(Status::ready);
    co_return true;
}

QCoro::Task<> CalendarController::loadInitialWindow()
{
    // Set before the first wait, so a second start does nothing and the kind and today are fixed
    // from here on.
    m_started = true;
    m_initialKept = false;
    // For 20 May the earlier days are 10 to 19 May and the later ones 20 May to 3 June; today is
    // the first later day.
    m_initialEarlier = daysFrom(m_today.addDays(-kEarlierBlock), kEarlierBlock);
    m_initialLater = daysFrom(m_today, kLaterBlock);
    setLoadingEarlier(false);
    setLoadingLater(false);
    setWindow(m_initialEarlier, m_initialLater);
    auto loading = loadCalendarRange(calendarDayStart(m_today.addDays(-kEarlierBlock)),
                                     calendarDayStart(m_today.addDays(kLaterBlock)), true);
    QUORVI_AWAIT_ALIVE(const auto loaded, std::move(loading));
    // A failed or superseded load keeps no copy, and restoreInitialWindow then loads the window
    // again.
    if (!loaded.value())
        co_return;
    // The copy holds just these 25 days, whatever is added to the live window later. Qt containers
    // share their data until one side changes, so it costs little.
    m_initialEconomic = m_economic;
    m_initialEarnings = m_earnings;
    m_initialKept = true;
}

QCoro::Task<> CalendarController::loadEarlierDays()
{
    if (m_loadingEarlier || m_earlier.isEmpty())
        co_return;
    const quint64 generation = m_generation;
    setLoadingEarlier(true);
    const QDate first = m_earlier.first();
    QUORVI_AWAIT_ALIVE(const auto loaded,
                       loadCalendarRange(calendarDayStart(first.addDays(-kEarlierBlock)), calendarDayStart(first), false));
    loaded.rethrow();
    if (generation != m_generation)
        co_return; // the window was replaced: its flags started clear
    // The days join the window only after their whole range has loaded. With 10 May as the first
    // day, 30 April to 9 May go in front.
    if (*loaded)
        setWindow(daysFrom(first.addDays(-kEarlierBlock), kEarlierBlock) + m_earlier, m_later);
    setLoadingEarlier(false);
}

QCoro::Task<> CalendarController::loadLaterDays()
{
    if (m_loadingLater || m_later.isEmpty())
        co_return;
    const quint64 generation = m_generation;
    setLoadingLater(true);
    // The new block starts the day after the last one shown: after 3 June it covers 4 to 18 June.
    const QDate start = m_later.last().addDays(1);
    QUORVI_AWAIT_ALIVE(const auto loaded,
                       loadCalendarRange(calendarDayStart(start), calendarDayStart(start.addDays(kLaterBlock)), false));
    loaded.rethrow();
    // Whoever replaced the window has cleared the loading flag, and a newer load may have set it
    // again, so it must be left alone here.
    if (generation != m_generation)
        co_return;
    if (*loaded)
        setWindow(m_earlier, m_later + daysFrom(start, kLaterBlock));
    setLoadingLater(false);
}

// True means the day is already in the window and now selected. False means the date is invalid or
// a new window around it is being loaded.
bool CalendarController::jumpToDate(const QDate &day)
{
    if (!day.isValid())
        return false;
    if (m_earlier.contains(day) || m_later.contains(day)) {
        selectDate(day);
        return true;
    }
    setWindowMoved(true);
    setStatus(Status::loading);
    setLoadingEarlier(false);
    setLoadingLater(false);
    // The new days show at once, but the selection moves only after loadJumpWindow has their
    // events.
    setWindow(daysFrom(day.addDays(-kEarlierBlock), kEarlierBlock), daysFrom(day, kLaterBlock));
    startInBackground(loadJumpWindow(day), QStringLiteral("calendar jump"));
    return false;
}

QCoro::Task<> CalendarController::loadJumpWindow(QDate day)
{
    auto loading = loadCalendarRange(calendarDayStart(day.addDays(-kEarlierBlock)),
                                     calendarDayStart(day.addDays(kLaterBlock)), true);
    // A QCoro task runs up to its first wait when it is created. If the generation was 4, the line
    // above has made it 5; reading it earlier would make the check below reject this very load.
    const quint64 generation = m_generation; // the load has started its window
    QUORVI_AWAIT_ALIVE(const auto loaded, std::move(loading));
    if (!loaded.value() || generation != m_generation)
        co_return;
    // The days are those set at the jump. They are signalled again because row positions such as
    // anchorRow can differ now that events are filed.
    Q_EMIT daysChanged();
    selectDate(day);
}

void CalendarController::restoreInitialWindow()
{
    if (!m_windowMoved)
        return;
    setStatus(Status::loading);
    setLoadingEarlier(false);
    setLoadingLater(false);
    selectDate(m_today);
    setWindowMoved(false);
    if (!m_initialKept) {
        // The first window never finished loading (it failed, or a jump
        // came first): load it now instead of showing it empty.
        startInBackground(loadInitialWindow(), QStringLiteral("calendar first window"));
        return;
    }
    // Makes a jump or extension still running drop its answer instead of filing it among the
    // restored events.
    ++m_generation;
    // The events go back before the window, because setWindow builds the timeline from them.
    // eventsUpdated then announces the new counts.
    m_economic = m_initialEconomic;
    m_earnings = m_initialEarnings;
    setWindow(m_initialEarlier, m_initialLater);
    eventsUpdated();
    setStatus(Status::ready);
}

void CalendarController::start()
{
    if (m_started)
        return;
    startInBackground(loadInitialWindow(), QStringLiteral("calendar first window"));
}

void CalendarController::reachedTop()
{
    // Ignored while a window is loading. Repeated calls in the ready state are harmless, as
    // loadEarlierDays leaves when one is already running.
    if (m_status == Status::ready)
        startInBackground(loadEarlierDays(), QStringLiteral("calendar earlier days"));
}

void CalendarController::reachedBottom()
{
    if (m_status == Status::ready)
        startInBackground(loadLaterDays(), QStringLiteral("calendar later days"));
}

bool CalendarController::pickDay(qint64 dayMs)
{
    return jumpToDate(dayOfMs(dayMs));
}

void CalendarController::backToToday()
{
    restoreInitialWindow();
}

void CalendarController::pinDay(qint64 dayMs)
{
    // Moves the selection only: the window stays, and a day outside it is accepted too.
    selectDate(dayOfMs(dayMs));
}

int CalendarController::rowOfDay(qint64 dayMs) const
{
    return m_timeline->firstRowOf(dayOfMs(dayMs));
}

int CalendarController::dayEventCount(qint64 dayMs) const
{
    return eventCountOf(dayOfMs(dayMs));
}

QString CalendarController::fullDate(qint64 dayMs) const
{
    // The locale is looked up on each call, so the text follows the translation in use at that
    // moment.
    return calendarFullDate(dayOfMs(dayMs), calendarLocale());
}

QString CalendarController::weekday(qint64 dayMs) const
{
    return calendarWeekday(dayOfMs(dayMs), calendarLocale());
}

QString CalendarController::month(qint64 dayMs) const
{
    return calendarMonth(dayOfMs(dayMs), calendarLocale());
}

int CalendarController::dayOfMonth(qint64 dayMs) const
{
    return dayOfMs(dayMs).day();
}

} // namespace quorvi
