/*
 * Keeps a paged ranking list and the user's own row in step with a chosen tab and market filter.
 * Route arguments or a tab choice set that choice and go through restart(), which empties the rows
 * and starts two independent loads. Scrolling near the end adds pages, and a pull starts the list
 * over at page 1. The list loads share one generation counter: a first page or a refresh raises
 * it, a further page only reads it, and an answer whose number is out of date changes nothing.
 */
#include "pilotrankinglistcontroller.h"

#include "applogger.h"
#include "liveawait.h"
#include "pilotapi.h"
#include "pilotfigures.h"
#include "pilotstatus.h"
#include "sessionservices.h"

namespace quorvi {

namespace {

// A whole number from a route argument (QML hands numbers over as doubles);
// none for anything else.
std::optional<int> intArgument(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return v.toInt();
    case QMetaType::Double: {
        const double d = v.toDouble();
        // The round trip through int keeps whole values only: 3.0 gives 3, while 2.5 becomes 2,
        // differs, and ends in the warning below.
        if (d == double(int(d)))
            return int(d);
        break;
    }
    default:
        break;
    }
    qCWarning(lcPilot) << "ranking list: a whole-number argument of another kind is ignored:" << v;
    return std::nullopt;
}

std::optional<QString> textArgument(const QVariant &v)
{
    // A missing argument is normal and gives none silently; only a value of the wrong type is
    // logged.
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    if (v.typeId() != QMetaType::QString) {
        qCWarning(lcPilot) << "ranking list: a text argument of another kind is ignored:" << v;
        return std::nullopt;
    }
    return v.toString();
}

} // namespace

PilotRankingListController::PilotRankingListController(QVariantMap arguments, QObject *parent)
    : QObject(parent), m_api(&apiProvider()), m_startArguments(std::move(arguments))
{
}

PilotRankingListController::~PilotRankingListController() = default;

void PilotRankingListController::onInit()
{
    applyArguments(m_startArguments);
}

// The order here is the order of the chips, and selectedTabIndex counts in it: profitStar is 0,
// lostPilot is 5.
const QList<PilotRankingTabEnum> &PilotRankingListController::offeredTabs()
{
    using T = PilotRankingTabEnum;
    static const QList<T> tabs{T::profitStar,      T::preciseTrader,  T::diligentTrader,
                               T::longLivedTrader, T::longTermTrader, T::lostPilot};
    return tabs;
}

QVariantList PilotRankingListController::rankingTabs() const
{
    QVariantList out;
    for (PilotRankingTabEnum tab : offeredTabs())
        out << QVariantMap{{QStringLiteral("code"), enumCode(tab)}, {QStringLiteral("titleKey"), pilotRankingTabTitleKey(tab)}};
    return out;
}

int PilotRankingListController::selectedTabCode() const
{
    return enumCode(m_selectedTab);
}

int PilotRankingListController::selectedTabIndex() const
{
    return int(offeredTabs().indexOf(m_selectedTab));
}

QVariantMap PilotRankingListController::myRankView() const
{
    return m_myRank ? rankingRowView(*m_myRank) : QVariantMap();
}

QString PilotRankingListController::titleKey() const
{
    // applyArguments and selectRankingTab fill this key from the tab when the route gives none, so
    // the two fallbacks below count only while that key is empty too.
    if (!m_rankingTitleKey.isEmpty())
        return m_rankingTitleKey;
    if (!m_tabName.isEmpty())
        return m_tabName;
    return QStringLiteral("pilotRanking_title");
}

PilotRankingQuery PilotRankingListController::rankingQuery() const
{
    return PilotRankingQuery{m_marketType, enumCode(m_selectedTab), std::nullopt};
}

void PilotRankingListController::applyArguments(const QVariantMap &arguments)
{
    // m_arguments starts out empty, so without m_applied a first call with an empty map would look
    // like a repeat and load nothing.
    if (m_applied && arguments == m_arguments)
        return;
    m_applied = true;
    m_arguments = arguments;

    // The tab is reset before the arguments are read; comparing with the earlier one at the end
    // signals a real change only, not the passing reset.
    const PilotRankingTabEnum before = m_selectedTab;
    m_selectedTab = PilotRankingTabEnum::profitStar;
    m_marketType.reset();
    m_tabName.clear();
    m_rankingTitleKey.clear();
    bool centre = false;
    if (const auto code = intArgument(arguments.value(QStringLiteral("category")))) {
        if (const auto tab = parsePilotRankingTab(*code)) {
            m_selectedTab = *tab;
            // A tab that parses but is not among the offered ones is still selected; its index is
            // -1, so there is no chip to centre.
            centre = offeredTabs().contains(*tab);
        }
    }
    m_marketType = intArgument(arguments.value(QStringLiteral("marketType")));
    m_tabName = textArgument(arguments.value(QStringLiteral("tabName"))).value_or(QString());
    m_rankingTitleKey = textArgument(arguments.value(QStringLiteral("rankingTitleKey"))).value_or(QString());
    if (m_rankingTitleKey.isEmpty())
        applySelectedTabTitle();
    if (before != m_selectedTab)
        Q_EMIT selectedTabChanged();
    Q_EMIT titleChanged();
    // Sent after selectedTabChanged, so that a listener reads the new index when it is told to
    // centre.
    if (centre)
        Q_EMIT centreSelectedTab();
    // Runs even when the tab is the same, because the market filter may have changed.
    restart();
}

void PilotRankingListController::selectRankingTab(int code)
{
    const auto tab = parsePilotRankingTab(code);
    if (!tab || *tab == m_selectedTab)
        return;
    m_selectedTab = *tab;
    Q_EMIT selectedTabChanged();
    // Replaces a title key that came with the route, which belonged to the earlier tab.
    applySelectedTabTitle();
    Q_EMIT titleChanged();
    restart();
}

void PilotRankingListController::restart()
{
    m_page = 1;
    setHasMore(true);
    // The old ranking's rows go at once, so they never stand under the new tab while its first
    // page loads. My rank stays until its own answer comes.
    m_rows.replace({});
    // A QCoro task runs from the call up to its first suspension, so the new generation and the
    // loading flag are set before the my-rank request goes out.
    startInBackground(loadFirstRankingPage(), QStringLiteral("ranking list"));
    startInBackground(loadMyRank(), QStringLiteral("my rank"));
}

void PilotRankingListController::applySelectedTabTitle()
{
    m_rankingTitleKey = pilotRankingTabTitleKey(m_selectedTab);
}

void PilotRankingListController::refreshRankingList()
{
    startInBackground(refresh(), QStringLiteral("ranking list refresh"));
}

void PilotRankingListController::listScrolled(qreal offset, qreal maxOffset)
{
    // With maxOffset 1000, an offset of 799 is too early and 800 loads. Scroll events come in
    // bursts; the flag that loadMoreRankings sets before it waits turns away the rest.
    if (offset < maxOffset - 200 || m_isLoadingMore || !m_hasMore || m_isLoading)
        return;
    startInBackground(loadMoreRankings(), QStringLiteral("ranking list page"));
}

void PilotRankingListController::showRows(const QList<PilotRankingRow> &rows, bool append)
{
    QList<QVariantMap> views;
    views.reserve(rows.size());
    for (const PilotRankingRow &row : rows)
        views << rankingRowView(row);
    if (append)
        m_rows.append(views);
    else
        m_rows.replace(std::move(views));
}

void PilotRankingListController::showFirstPage(const std::optional<PilotRankingPage> &page)
{
    if (page && !page->page.items.isEmpty()) {
        showRows(page->page.items, false);
        // A full page means there may be more: 30 rows keep paging on, 29 end it. With exactly 60
        // pilots page 3 is still asked for, and its empty answer ends the paging in
        // loadMoreRankings.
        setHasMore(page->page.items.size() >= kPageSize);
    } else {
        // A failed first load arrives here as no page and looks like an empty ranking. A failed
        // refresh never gets here.
        m_rows.replace({});
        setHasMore(false);
    }
}

QCoro::Task<> PilotRankingListController::loadFirstRankingPage()
{
    // Raising the counter outdates every list request still in flight, further pages and refreshes
    // included.
    const quint64 generation = ++m_listGeneration;
    setLoading(true);
    // An outdated page load returns before it clears its own flag, so the flag is cleared here;
    // left set, it would block all further paging.
    setLoadingMore(false);
    // A pull-to-refresh still in flight is superseded: its answer is dropped,
    // so its spinner ends here.
    setRefreshing(false);
    m_page = 1;
    QUORVI_AWAIT_ALIVE(const auto reply, fetchTotalRankList(*m_api, {1, kPageSize, rankingQuery()}));
    // Return without touching the flags: by now they describe the newer load.
    if (generation != m_listGeneration)
        co_return;
    if (!reply)
        qCWarning(lcPilot) << "ranking list: the first page failed:" << reply.errorText();
    showFirstPage(reply ? reply->data : std::nullopt);
    setLoading(false);
}

QCoro::Task<> PilotRankingListController::loadMoreRankings()
{
    if (!m_hasMore || m_isLoadingMore)
        co_return;
    // Read, not raised: a further page belongs to the list already shown and must not outdate it.
    const quint64 generation = m_listGeneration;
    setLoadingMore(true);
    const int next = ++m_page;
    QUORVI_AWAIT_ALIVE(const auto reply, fetchTotalRankList(*m_api, {next, kPageSize, rankingQuery()}));
    if (generation != m_listGeneration)
        co_return;
    if (!reply)
        qCWarning(lcPilot) << "ranking list: page" << next << "failed:" << reply.errorText();
    if (!reply || !reply->data) {
        // Asked again at the next trigger.
        if (reply)
            qCWarning(lcPilot) << "ranking list: page" << next << "came without data";
        // The page was counted before the request, so a failure counts it back: if page 3 fails,
        // m_page returns to 2 and the next trigger asks for page 3 again.
        m_page = next - 1;
    } else if (reply->data->page.items.isEmpty()) {
        setHasMore(false);
    } else {
        showRows(reply->data->page.items, true);
        setHasMore(reply->data->page.items.size() >= kPageSize);
    }
    setLoadingMore(false);
}

QCoro::Task<> PilotRankingListController::refresh()
{
    // Takes over from a first load or a further page still running. Those return early once
    // outdated, so their flags are cleared below on their behalf.
    const quint64 generation = ++m_listGeneration;
    m_page = 1;
    setHasMore(true);
    setLoadingMore(false);
    setLoading(false);
    setRefreshing(true);
    QUORVI_AWAIT_ALIVE(const auto reply, fetchTotalRankList(*m_api, {1, kPageSize, rankingQuery()}));
    if (generation != m_listGeneration)
        co_return;
    if (!reply) {
        qCWarning(lcPilot) << "ranking list: the refresh failed:" << reply.errorText();
        // The rows stay, and so does paging; my rank is not asked for.
        setRefreshing(false);
        co_return;
    }
    // A reply without data counts as an empty ranking and clears the rows, unlike a failed one.
    showFirstPage(reply->data);
    // The refresh spinner covers this second request as well, so it ends only when both answers
    // are in.
    QUORVI_AWAIT_ALIVE(const auto ranked, loadMyRank());
    ranked.rethrow();
    // A tab change or another refresh may have come during the my-rank wait; the spinner is then
    // the newer load's to end.
    if (generation == m_listGeneration)
        setRefreshing(false);
}

QCoro::Task<> PilotRankingListController::loadMyRank()
{
    if (!isOpenedPilot())
        co_return;
    // A counter apart from the list's, since restart() runs both loads side by side and either may
    // finish first.
    const quint64 request = ++m_myRankRequest;
    QUORVI_AWAIT_ALIVE(const auto reply, fetchMyRank(*m_api, rankingQuery()));
    if (request != m_myRankRequest)
        co_return;
    if (!reply)
        qCWarning(lcPilot) << "ranking list: my rank failed:" << reply.errorText();
    // A failure clears the row as an empty answer does, so a rank from an earlier tab does not
    // linger.
    setMyRank(reply ? reply->data : std::nullopt);
}

// The four flag setters share loadingChanged and signal only a real change, so callers may set a
// flag without checking it first.
void PilotRankingListController::setLoading(bool loading)
{
    if (m_isLoading == loading)
        return;
    m_isLoading = loading;
    Q_EMIT loadingChanged();
}

void PilotRankingListController::setLoadingMore(bool loading)
{
    if (m_isLoadingMore == loading)
        return;
    m_isLoadingMore = loading;
    Q_EMIT loadingChanged();
}

void PilotRankingListController::setRefreshing(bool refreshing)
{
    if (m_isRefreshing == refreshing)
        return;
    m_isRefreshing = refreshing;
    Q_EMIT loadingChanged();
}

void PilotRankingListController::setHasMore(bool more)
{
    if (m_hasMore == more)
        return;
    m_hasMore = more;
    Q_EMIT loadingChanged();
}

void PilotRankingListController::setMyRank(std::optional<PilotRankingRow> row)
{
    // Only none after none is silent; a new row is signalled even when it equals the old one.
    if (!row && !m_myRank)
        return;
    m_myRank = std::move(row);
    Q_EMIT myRankChanged();
}

} // namespace quorvi
