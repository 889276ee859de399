/*
 * Turns a typed keyword into result rows and keeps a list of the keywords that found something. A
 * change of keyword starts a timer whose end runs the search; a history entry skips that wait.
 * Each search takes a number, and only the holder of the latest one may fill the results. The
 * records and the view rows are kept side by side, so a follow change is made in the record first
 * and its row is then rebuilt from it.
 */
#include "pilotsearchcontroller.h"

#include "applogger.h"
#include "appstatecontroller.h"
#include "keyvaluestore.h"
#include "liveawait.h"
#include "pilotapi.h"
#include "servicelocator.h"
#include "sessionservices.h"
#include "timing.h"

#include <QJsonArray>

namespace quorvi {

namespace {

KeyValueStore *store()
{
    return locator().find<KeyValueStore>();
}

} // namespace

PilotSearchController::PilotSearchController(QObject *parent)
    : QObject(parent), m_api(&apiProvider()), m_debounce(new AppTimer(this))
{
    m_debounce->setSingleShot(true);
    m_debounce->setInterval(timing::Ms(kDebounceMs));
    connect(m_debounce, &AppTimer::timeout, this,
            [this] { startInBackground(searchPilots(m_keyword), QStringLiteral("pilot search")); });
}

PilotSearchController::~PilotSearchController() = default;

void PilotSearchController::onInit()
{
    loadPilotSearchHistory();
}

void PilotSearchController::setKeyword(const QString &keyword)
{
    if (m_keyword == keyword)
        return;
    m_keyword = keyword;
    Q_EMIT keywordChanged();
    // Each change starts the wait again: typing at 0 and 300 ms gives one search, at 800 ms.
    m_debounce->start();
}

QString PilotSearchController::historyKey()
{
    auto *app = locator().find<AppStateController>();
    const QString user = app ? app->userId() : QString();
    // User id 42 gives "pilot_search_history.42". The empty key tells callers to leave the store
    // alone.
    return user.isEmpty() ? QString() : QString::fromLatin1(kHistoryKey) + QLatin1Char('.') + user;
}

void PilotSearchController::loadPilotSearchHistory()
{
    QStringList history;
    const QString key = historyKey();
    if (KeyValueStore *s = store(); s && !key.isEmpty()) {
        const QStringList stored = s->readTextList(key).value_or(QStringList());
        // What another build may have written is cut back to the rules.
        for (const QString &k : stored) {
            // The stored list is newest first, so keeping the first of two equal texts and
            // stopping at the limit drops the older ones.
            if (!k.isEmpty() && !history.contains(k) && history.size() < kHistoryLimit)
                history << k;
        }
    }
    if (history == m_history)
        return;
    m_history = history;
    Q_EMIT historyChanged();
}

void PilotSearchController::addPilotSearchHistory(const QString &keyword)
{
    if (keyword.isEmpty())
        return;
    // Removing before prepending moves a known keyword to the front: adding c to a, b, c gives c,
    // a, b.
    m_history.removeAll(keyword);
    m_history.prepend(keyword);
    while (m_history.size() > kHistoryLimit)
        m_history.removeLast();
    Q_EMIT historyChanged();
    const QString key = historyKey();
    if (KeyValueStore *s = store(); s && !key.isEmpty())
        s->setValue(key, QJsonArray::fromStringList(m_history));
}

void PilotSearchController::clearPilotSearchHistory()
{
    // The store is cleared before the check on m_history, as it may hold a list that was not
    // loaded here.
    if (KeyValueStore *s = store(); s && !historyKey().isEmpty())
        s->remove(historyKey());
    if (m_history.isEmpty())
        return;
    m_history.clear();
    Q_EMIT historyChanged();
}

void PilotSearchController::chooseHistory(const QString &keyword)
{
    setKeyword(keyword);
    startInBackground(searchPilots(keyword), QStringLiteral("pilot search"));
}

void PilotSearchController::clearKeyword()
{
    // The timer this may start ends in a search for an empty keyword, which sends no request.
    setKeyword(QString());
    ++m_searchRequest; // a search still running no longer counts
    setSearching(false);
    showResults({});
}

// The keyword is taken by value because the coroutine runs on after the caller's string may be
// gone.
QCoro::Task<> PilotSearchController::searchPilots(QString keyword)
{
    // Counted before the check for an empty keyword, so emptying the field also outdates a search
    // still running.
    const quint64 request = ++m_searchRequest;
    if (keyword.isEmpty()) {
        setSearching(false);
        showResults({});
        co_return;
    }
    setSearching(true);
    PilotSearchQuery query;
    query.nickname = keyword;
    QUORVI_AWAIT_ALIVE(const auto reply, fetchSearchPilot(*m_api, query));
    if (!reply)
        qCWarning(lcPilot) << "pilot search failed:" << reply.errorText();
    if (request != m_searchRequest)
        co_return;
    QList<PilotSearchResult> rows = reply ? reply->data.value_or(QList<PilotSearchResult>()) : QList<PilotSearchResult>();
    // Read before the rows are moved away. Only a keyword with at least one result enters the
    // history, so failed and fruitless searches leave no trace there.
    const bool found = !rows.isEmpty();
    showResults(std::move(rows));
    if (found)
        addPilotSearchHistory(keyword);
    setSearching(false);
}

void PilotSearchController::toggleFollow(const QString &userId)
{
    startInBackground(toggleSearchResultFollow(userId), QStringLiteral("pilot follow"));
}

QCoro::Task<> PilotSearchController::toggleSearchResultFollow(QString userId)
{
    // The busy set stops a second tap while the first request runs; it holds user ids rather than
    // row indexes, because a new search can reorder the rows.
    if (userId.isEmpty() || isSelfUserId(userId) || m_followBusy.contains(userId))
        co_return;
    const int index = indexOf(userId);
    if (index < 0)
        co_return;
    // The opposite of what the row shows; an unset state counts as not followed.
    const bool target = !m_records.at(index).hasFollowed.value_or(false);
    m_followBusy.insert(userId);
    // Rebuilt after the insert above, so that the row shows followBusy during the request.
    m_results.set(index, rowView(m_records.at(index)));
    // The message shows also when the search page closed meanwhile.
    QUORVI_AWAIT_ALIVE(const auto answered, setPilotFollowedAndShow(*m_api, userId, target));
    const FollowOutcome &outcome = answered.value();
    m_followBusy.remove(userId);
    // The rows may have changed meanwhile: the pilot's row now, if any.
    const int now = indexOf(userId);
    if (now < 0)
        co_return;
    // A refused change leaves the record as it was, but the row is rebuilt either way to end its
    // busy state.
    if (outcome.accepted)
        m_records[now].hasFollowed = target;
    m_results.set(now, rowView(m_records.at(now)));
}

void PilotSearchController::setSearching(bool searching)
{
    if (m_isSearching == searching)
        return;
    m_isSearching = searching;
    Q_EMIT isSearchingChanged();
}

void PilotSearchController::showResults(QList<PilotSearchResult> rows)
{
    // Records and view rows keep the same order and length, so an index from indexOf is good for
    // both. Replace them only together.
    m_records = std::move(rows);
    QList<QVariantMap> views;
    views.reserve(m_records.size());
    for (const PilotSearchResult &r : m_records)
        views << rowView(r);
    m_results.replace(std::move(views));
}

QVariantMap PilotSearchController::rowView(const PilotSearchResult &row) const
{
    // Missing fields get display defaults: no rate shows "0%", a rate of 12.5 shows "12.5%". The
    // busy state comes from m_followBusy, so a pilot found again by a new search still shows a
    // pending request.
    const QString id = row.id.value_or(QString());
    return QVariantMap{
        {QStringLiteral("id"), id},
        {QStringLiteral("userName"), row.userName.value_or(QString())},
        {QStringLiteral("avatarUrl"), pilotPictureUrl(row.avatar.value_or(QString()))},
        {QStringLiteral("profitShareRateText"), row.profitShareRate ? row.profitShareRate->toString() + QLatin1Char('%') : QStringLiteral("0%")},
        {QStringLiteral("tradingProfitText"), row.tradingProfit ? row.tradingProfit->toString() : QStringLiteral("0")},
        {QStringLiteral("tradingProfitLoss"), row.tradingProfit && row.tradingProfit->isNegative()},
        {QStringLiteral("hasFollowed"), row.hasFollowed.value_or(false)},
        {QStringLiteral("isSelf"), isSelfUserId(id)},
        {QStringLiteral("followBusy"), m_followBusy.contains(id)},
    };
}

int PilotSearchController::indexOf(const QString &userId) const
{
    for (int i = 0; i < m_records.size(); ++i) {
        // A record without an id compares as empty text; toggleSearchResultFollow turns away empty
        // ids beforehand, so it never picks such a row.
        if (m_records.at(i).id.value_or(QString()) == userId)
            return i;
    }
    return -1;
}

} // namespace quorvi
