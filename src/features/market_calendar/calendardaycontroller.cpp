/*
 * Loads the events of one day and one kind and presents them as card values with a status. Kind
 * and day are set first; the load then fixes both, so the list it fills is the one that cards()
 * and eventCount() read. The status leaves loading for ready or error when the reply is judged,
 * and no path here sets it back.
 */
#include "calendardaycontroller.h"

#include "applogger.h"
#include "apiprovider.h"
#include "calendarapi.h"
#include "liveawait.h"
#include "sessionservices.h"
#include "timing.h"

namespace quorvi {

CalendarDayController::CalendarDayController(QObject *parent)
    : QObject(parent), m_day(timing::now().date()), m_api(legacyApiProvider())
{
}

void CalendarDayController::setKindIndex(int index)
{
    const auto kind = index == 1 ? FinancialCalendarType::financial : FinancialCalendarType::economic;
    // Frozen once a load has begun: cards() picks its list by m_kind, and a late change would make
    // it read the list the load did not fill.
    if (kind == m_kind || m_started)
        return;
    m_kind = kind;
    Q_EMIT kindChanged();
}

void CalendarDayController::setDay(const QDate &day)
{
    if (!day.isValid() || day == m_day || m_started)
        return;
    m_day = day;
    Q_EMIT dayChanged();
}

qint64 CalendarDayController::dayMs() const
{
    return calendarDayStart(m_day).toMSecsSinceEpoch();
}

void CalendarDayController::setDayMs(qint64 ms)
{
    // Any moment of a local day stands for that day, so dayMs() answers its start: 15:30 goes in,
    // 00:00 comes out.
    setDay(QDateTime::fromMSecsSinceEpoch(ms).toLocalTime().date());
}

QString CalendarDayController::statusName() const
{
    switch (m_status) {
    case Status::ready:
        return QStringLiteral("ready");
    case Status::error:
        return QStringLiteral("error");
    case Status::loading:
        break;
    }
    return QStringLiteral("loading");
}

void CalendarDayController::setStatus(Status status)
{
    if (status == m_status)
        return;
    m_status = status;
    Q_EMIT statusChanged();
}

QVariantList CalendarDayController::cards() const
{
    QVariantList out;
    if (m_kind == FinancialCalendarType::economic) {
        for (const EconomicEvent &e : m_economic)
            out << economicCardValues(e);
    } else {
        for (const EarningsEvent &e : m_earnings)
            out << earningsCardValues(e);
    }
    return out;
}

int CalendarDayController::eventCount() const
{
    return int(m_kind == FinancialCalendarType::economic ? m_economic.size() : m_earnings.size());
}

QCoro::Task<> CalendarDayController::loadDayEvents()
{
    // Set before the first wait, so that a second start() and later changes of day or kind are
    // turned away while the request runs.
    m_started = true;
    const QString date = calendarQueryDate(m_day);
    const bool economic = m_kind == FinancialCalendarType::economic;
    QUORVI_AWAIT_ALIVE(const auto replied,
                       fetchCalendarKind(
                           economic, [&] { return fetchEconomicCalendarByDate(m_api, date); },
                           [&] { return fetchFinancialCalendarByDate(m_api, date); }));
    const auto &reply = replied.value();
    const bool failed = reply.failed();
    if (failed)
        qCWarning(lcMarket) << "calendar day" << date << "failed:" << reply.failure;
    // The reply's members are read only when the request did not fail. A refusal is a reply that
    // arrived with success false.
    const bool accepted = !failed && (economic ? reply.economic->success : reply.earnings->success);
    if (!accepted) {
        if (!failed)
            qCWarning(lcMarket) << "calendar day" << date << "refused";
        setStatus(Status::error);
        co_return;
    }
    // A successful reply without data counts as a day with no events and still ends in ready.
    if (economic)
        m_economic = reply.economic->data.value_or(QList<EconomicEvent>());
    else
        m_earnings = reply.earnings->data.value_or(QList<EarningsEvent>());
    // Announced before the status, so whoever reacts to ready already finds the new cards.
    Q_EMIT eventsChanged();
    setStatus(Status::ready);
}

void CalendarDayController::start()
{
    if (m_started)
        return;
    startInBackground(loadDayEvents(), QStringLiteral("calendar day"));
}

} // namespace quorvi
