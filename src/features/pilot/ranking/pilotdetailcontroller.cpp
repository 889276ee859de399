/*
 * Holds the state behind one pilot's detail page: it fetches the detail and the period statistics
 * in coroutines, keeps the answers in members, and turns them into maps and lists with text ready
 * to show. Views are built anew on each read, with zero text or empty lists where the server gave
 * nothing, so the page sees the same keys before, during and after a load. Request counters decide
 * whether an answer that arrives after an await may still be stored. The detail load, the
 * statistics load and the follow toggle share the cached detail, statistics and followed flag, so
 * their order of writes and signals matters.
 */
#include "pilotdetailcontroller.h"

#include "applogger.h"
#include "appstatecontroller.h"
#include "liveawait.h"
#include "pilotapi.h"
#include "pilotnavigation.h"
#include "pilotorderrowshook.h"
#include "pilotpagecontroller.h"
#include "servicelocator.h"
#include "sessionservices.h"
#include "uiformatters.h"

#include <QColor>
#include <QDateTime>

#include <algorithm>
#include <cmath>

namespace quorvi {

namespace {

// Gives 0 both for a missing rank and for an unusable one; only the unusable one is logged.
int rankArgument(const QVariantMap &arguments)
{
    const QVariant v = arguments.value(QStringLiteral("rank"));
    if (!v.isValid() || v.isNull())
        return 0;
    bool ok = false;
    const double d = v.toDouble(&ok);
    const bool number = v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Double;
    // 2.5 fails the trunc() test, NaN fails it too because it never equals itself, and infinity
    // fails the bound. What is left fits an int, so the cast below is well defined.
    if (!number || !ok || d != std::trunc(d) || std::abs(d) > 2147483647.0) {
        qCWarning(lcPilot) << "pilot detail: argument rank is no whole number:" << v;
        return 0;
    }
    return int(d);
}

// Only an absent text becomes "0"; a text that is present but empty is passed on as it is.
QString textOr0(const std::optional<QString> &text)
{
    return text ? *text : QStringLiteral("0");
}

// An absent amount is formatted exactly like a zero amount, so the page can't tell the two apart.
QString moneyOf(const std::optional<Decimal> &value)
{
    return formatMoney(value.value_or(Decimal()));
}

QVariantList seriesView(const QList<TrendChartPoint> &points)
{
    QVariantList out;
    for (const TrendChartPoint &p : points)
        out << QVariantMap{{QStringLiteral("label"), p.label}, {QStringLiteral("value"), p.value}};
    return out;
}

// An absent series and an empty one both give an empty list.
QList<TrendChartPoint> seriesOf(const std::optional<QList<PilotTrendEntry>> &entries)
{
    QList<TrendChartPoint> out;
    if (entries) {
        for (const PilotTrendEntry &e : *entries)
            out << toTrendChartPoint(e);
    }
    return out;
}

} // namespace

// Reads a count that may carry thousands commas: "1,234" gives 1234, while "12K", blank text and
// absent text give nullopt. Callers must treat nullopt as unknown, not as 0.
std::optional<qint64> parseFollowerCount(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    QString rest = *text;
    rest.remove(QLatin1Char(','));
    rest = rest.trimmed();
    if (rest.isEmpty())
        return std::nullopt;
    bool ok = false;
    const qint64 n = rest.toLongLong(&ok, 10);
    if (!ok)
        return std::nullopt;
    return n;
}

// Any length other than 30 or 15 gets the seven-day key, so a new period needs its own case here.
QString statisticsPeriodLabelKey(int days)
{
    if (days == 30)
        return QStringLiteral("pilotRanking_days30");
    if (days == 15)
        return QStringLiteral("pilotRanking_days15");
    return QStringLiteral("pilotRanking_days7");
}

QString formatTwoDecimals(const std::optional<Decimal> &value)
{
    return value ? value->toFixed(2) : QStringLiteral("0.00");
}

// With market set, names go through distributionMarketLabel() and the logo stays empty; otherwise
// the raw name and the trimmed logo address are used.
QVariantList distributionEntriesView(const std::optional<QList<DistributionEntry>> &entries, bool market)
{
    QVariantList out;
    if (!entries)
        return out;
    int index = 0;
    for (const DistributionEntry &e : *entries) {
        out << QVariantMap{{QStringLiteral("name"), market ? distributionMarketLabel(e.name) : e.name.value_or(QString())},
                           {QStringLiteral("logo"), market ? QString() : pilotPictureUrl(e.logo.value_or(QString()).trimmed())},
                           // A drawn length only; the text comes from the decimal.
                           {QStringLiteral("value"), e.value ? e.value->toDouble() : 0.0},
                           {QStringLiteral("percentText"), distributionPercentText(e.value)},
                           {QStringLiteral("color"), QColor::fromRgba(distributionPaletteColor(index))}};
        // Advances for entries without a value as well, so that a colour follows the entry's
        // position in the list. DistributionDonutItem colours its slices by the same rule, and
        // skipping an entry here would make list and ring disagree.
        ++index;
    }
    return out;
}

QVariantMap distributionView(const PilotProductDistribution &distribution)
{
    return QVariantMap{{QStringLiteral("market"), distributionEntriesView(distribution.marketDistribution, true)},
                       {QStringLiteral("ticker"), distributionEntriesView(distribution.tickerDistribution, false)}};
}

// Reads the page arguments once and fetches nothing; loading starts in onInit(). m_api keeps the
// provider's address, so the provider must outlive this controller.
PilotDetailController::PilotDetailController(QVariantMap arguments, QObject *parent)
    : QObject(parent),
      m_api(&apiProvider()),
      m_userId(pilotTextArgument(arguments, "userId")),
      m_userName(pilotTextArgument(arguments, "userName")),
      m_avatarUrl(pilotTextArgument(arguments, "avatarUrl")),
      m_rank(rankArgument(arguments))
{
}

PilotDetailController::~PilotDetailController() = default;

void PilotDetailController::onInit()
{
    startInBackground(loadPilotDetail(), QStringLiteral("pilot detail"));
}

QString PilotDetailController::avatarSource() const
{
    return pilotPictureUrl(m_avatarUrl.trimmed());
}

bool PilotDetailController::isSelf() const
{
    return isSelfUserId(m_userId);
}

// The index is clamped before it is compared, so asking for 5 while tab 1 is shown changes nothing
// and emits nothing.
void PilotDetailController::setTabIndex(int index)
{
    index = std::clamp(index, 0, 1);
    if (index == m_tabIndex)
        return;
    m_tabIndex = index;
    Q_EMIT tabIndexChanged();
}

QString PilotDetailController::periodLabelKey() const
{
    return statisticsPeriodLabelKey(m_days);
}

QString PilotDetailController::description() const
{
    return m_detail && m_detail->description ? *m_detail->description : QString();
}

QVariantMap PilotDetailController::userStats() const
{
    const std::optional<PilotUserStats> stats = m_detail ? m_detail->userStats : std::nullopt;
    return QVariantMap{{QStringLiteral("daysJoined"), textOr0(stats ? stats->daysJoined : std::nullopt)},
                       {QStringLiteral("followers"), textOr0(stats ? stats->followers : std::nullopt)},
                       {QStringLiteral("totalCopiers"), textOr0(stats ? stats->totalCopiers : std::nullopt)}};
}

QVariantMap PilotDetailController::profitLoss() const
{
    const std::optional<PilotProfitLossData> pl = m_detail ? m_detail->profitLossData : std::nullopt;
    return QVariantMap{{QStringLiteral("totalProfit"), moneyOf(pl ? pl->totalProfit : std::nullopt)},
                       {QStringLiteral("assetScale"), moneyOf(pl ? pl->assetScale : std::nullopt)},
                       {QStringLiteral("maxProfit"), moneyOf(pl ? pl->maxProfit : std::nullopt)},
                       {QStringLiteral("profitShare"), moneyOf(pl ? pl->profitShareRate : std::nullopt)}};
}

QVariantMap PilotDetailController::statisticsView() const
{
    // Until figures have arrived a default PilotStatistics stands in, so the map has all its keys
    // from the start.
    const PilotStatistics s = m_statistics.value_or(PilotStatistics{});
    const QString win = formatTwoDecimals(s.winRatio);
    const QString loss = formatTwoDecimals(s.lossRatio);
    return QVariantMap{{QStringLiteral("totalProfit"), moneyOf(s.totalProfit)},
                       {QStringLiteral("roi"), formatTwoDecimals(s.roi)},
                       {QStringLiteral("copiers"), textOr0(s.copiers)},
                       {QStringLiteral("followAssetScale"), moneyOf(s.followAssetScale)},
                       {QStringLiteral("winRatio"), win},
                       {QStringLiteral("lossRatio"), loss},
                       {QStringLiteral("winLoss"), win + QStringLiteral(" : ") + loss}};
}

QVariantList PilotDetailController::copiersSeriesView() const
{
    return seriesView(m_copiersSeries);
}

QVariantList PilotDetailController::profitLossSeriesView() const
{
    return seriesView(m_profitLossSeries);
}

QVariantMap PilotDetailController::distributionView() const
{
    const PilotProductDistribution empty;
    // The member function hides the free function of the same name, so the namespace must be
    // spelled out for the call to reach the free one.
    return quorvi::distributionView(m_detail && m_detail->productDistribution ? *m_detail->productDistribution : empty);
}

// Emits only on a real change, so callers may set the same state repeatedly.
void PilotDetailController::setLoading(bool on)
{
    if (on == m_isLoading)
        return;
    m_isLoading = on;
    Q_EMIT isLoadingChanged();
}

void PilotDetailController::setFollowed(bool on)
{
    if (on == m_isFollowed)
        return;
    m_isFollowed = on;
    Q_EMIT isFollowedChanged();
}

// Loads the detail and spreads it over the members the views read. Overlapping calls are allowed:
// each takes a new number, and only the holder of the latest one stores its answer.
QCoro::Task<> PilotDetailController::loadPilotDetail()
{
    if (m_userId.isEmpty()) {
        // Without a user id no request is sent, so the flag is cleared here or the page would go
        // on waiting.
        setLoading(false);
        co_return;
    }
    const quint64 request = ++m_detailRequest;
    // Remembers how many statistics requests had been started. If this is 0 and the user picks a
    // period during the load, the counter reads 1 afterwards and the detail's own figures are left
    // out.
    const quint64 statisticsAtStart = m_statisticsRequest;
    setLoading(true);
    QUORVI_AWAIT_ALIVE(const auto reply, fetchPilotDetail(*m_api, PilotDetailQuery{m_userId, std::nullopt}));
    if (!reply)
        qCWarning(lcPilot) << "pilot detail failed:" << reply.errorText();
    // Leaves the loading flag alone, since the newer load that took the number still needs it and
    // clears it itself.
    if (request != m_detailRequest)
        co_return;
    const std::optional<PilotDetail> data = reply ? reply->data : std::nullopt;
    // A failed reply and a reply without data are treated alike: whatever was shown before stays.
    if (data) {
        m_detail = data;
        m_copiersSeries = seriesOf(data->trendChart ? data->trendChart->copiersHistory : std::nullopt);
        m_profitLossSeries = seriesOf(data->trendChart ? data->trendChart->profitLossHistory : std::nullopt);
        // A period chosen while the detail loaded has its own answer; the
        // detail's figures (of no period) must not replace it.
        if (m_statisticsRequest == statisticsAtStart) {
            m_statistics = data->statisticsInfo;
            Q_EMIT statisticsChanged();
        }
        setFollowed(data->hasFollowed.value_or(false));
        m_positionRows = pilotOrderRows(data->orderHoldingList, true);
        m_historyRows = pilotOrderRows(data->orderHistoryList, false);
        Q_EMIT detailChanged();
        Q_EMIT ordersChanged();
    }
    // Cleared after the data signals, so that listeners already find the new detail in place when
    // loading ends.
    setLoading(false);
}

void PilotDetailController::loadPilotStatistics(int days)
{
    startInBackground(loadPilotStatisticsTask(days), QStringLiteral("pilot statistics"));
}

QCoro::Task<> PilotDetailController::loadPilotStatisticsTask(int days)
{
    if (m_userId.isEmpty())
        co_return;
    // The period changes before the request is sent, so the label follows the choice at once while
    // the old figures stay until the answer comes. It also stays changed if the request fails.
    // Choosing the same period again still fetches.
    if (days != m_days) {
        m_days = days;
        Q_EMIT daysChanged();
    }
    const quint64 request = ++m_statisticsRequest;
    QUORVI_AWAIT_ALIVE(const auto reply, fetchPilotStatData(*m_api, PilotDetailQuery{m_userId, days}));
    if (!reply)
        qCWarning(lcPilot) << "pilot statistics failed:" << reply.errorText();
    // Only the newest period's answer counts; a failure keeps what is shown.
    if (request != m_statisticsRequest || !reply)
        co_return;
    m_statistics = reply->data;
    Q_EMIT statisticsChanged();
}

void PilotDetailController::togglePilotDetailFollow()
{
    startInBackground(togglePilotDetailFollowTask(), QStringLiteral("pilot detail follow"));
}

// Asks the server first and changes the shown state only once the change is accepted, so a refusal
// needs no rollback.
QCoro::Task<> PilotDetailController::togglePilotDetailFollowTask()
{
    if (m_userId.isEmpty() || isSelf() || m_followBusy)
        co_return;
    // Must be set before the await: a second tap while the request is under way then stops at the
    // check above instead of sending another change.
    m_followBusy = true;
    Q_EMIT followBusyChanged();
    // Fixed before the await, so the state that was requested is also the one stored and counted
    // afterwards.
    const bool follow = !m_isFollowed;
    QUORVI_AWAIT_ALIVE(const auto answered, setPilotFollowed(*m_api, m_userId, follow));
    const FollowOutcome &outcome = answered.value();
    m_followBusy = false;
    Q_EMIT followBusyChanged();
    if (outcome.accepted) {
        // Must come before the count is adjusted, because adjustPilotFollowerCount() copies
        // m_isFollowed into the cached detail.
        setFollowed(follow);
        adjustPilotFollowerCount(follow ? 1 : -1);
    }
    showPilotMessage(outcome.message);
}

void PilotDetailController::openCopyTrade()
{
    PilotPages::instance()->openCopyTrade(QVariantMap{{QStringLiteral("userId"), m_userId},
                                                      {QStringLiteral("userName"), m_userName},
                                                      {QStringLiteral("avatarUrl"), m_avatarUrl},
                                                      {QStringLiteral("rank"), m_rank}});
}

QUrl PilotDetailController::orderRowComponent() const
{
    return pilotOrderRowsHook().rowComponent;
}

// Moves the cached follower count by delta without fetching the detail again. With no detail, no
// user stats or an unreadable count it does nothing, so a text such as "12K" stays as it was.
void PilotDetailController::adjustPilotFollowerCount(int delta)
{
    if (!m_detail || !m_detail->userStats)
        return;
    const std::optional<qint64> count = parseFollowerCount(m_detail->userStats->followers);
    if (!count)
        return;
    // In 64 bits: the top of the range is 2^31, one past an int.
    const qint64 next = std::clamp<qint64>(*count + delta, 0, kFollowerCountMax);
    PilotDetail detail = *m_detail;
    detail.userStats->followers = QString::number(next);
    detail.hasFollowed = m_isFollowed;
    m_detail = detail;
    Q_EMIT detailChanged();
}

// Fixes the page controller template to this class, as removePilotDetailController() does, so that
// callers need not name the template.
PilotDetailController *registerPilotDetailController(const QVariantMap &arguments)
{
    return registerPilotPageController<PilotDetailController>(arguments);
}

void removePilotDetailController(const QString &tag)
{
    removePilotPageController<PilotDetailController>(tag);
}

} // namespace quorvi
