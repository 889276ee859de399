/*
 * Loads the data of the ranking home, shapes it for QML and opens the pages reached from it.
 * onInit records the user and pilot status, then starts three background loads. Each load takes a
 * number from its own counter, awaits the answer, stores it if that number is still the newest,
 * and emits a change signal. The view methods then build maps from the stored answers, with
 * placeholders for absent values.
 */
#include "pilotrankinghomecontroller.h"

#include "applogger.h"
#include "appstatecontroller.h"
#include "liveawait.h"
#include "pilotapi.h"
#include "pilotchartgeometry.h"
#include "pilotdetailcontroller.h"
#include "pilotnavigation.h"
#include "pilotstatus.h"
#include "servicelocator.h"
#include "sessionservices.h"

#include <algorithm>
#include <utility>

namespace quorvi {

namespace {

// Negative values are raised to 0 before the cast, since a negative int turned into size_t becomes
// huge and would clamp to the last category instead of the first. With four categories, -1 gives
// index 0 and 9 gives index 3.
PilotRankingCategoryEnum categoryAt(int index)
{
    const std::vector<PilotRankingCategoryEnum> all = enumValues<PilotRankingCategoryEnum>();
    return all.at(std::clamp<std::size_t>(std::size_t(std::max(index, 0)), 0, all.size() - 1));
}

} // namespace

PilotRankingHomeController::PilotRankingHomeController(QObject *parent) : QObject(parent), m_api(&apiProvider()) {}

PilotRankingHomeController::~PilotRankingHomeController() = default;

void PilotRankingHomeController::onInit()
{
    auto *app = locator().find<AppStateController>();
    // PilotPages::homeController compares this with the current user to decide whether the home
    // must be made again.
    m_startedForUser = app ? app->userId() : QString();
    // Read once, before the loads: isPilot is a CONSTANT property, so bindings would not notice a
    // later change.
    m_isPilot = isOpenedPilot();
    m_showBecomePilotBanner = !m_isPilot;
    loadRankingHome();
}

QVariantList PilotRankingHomeController::categories() const
{
    // The index is the position in enumValues, which categoryAt uses to find the category again,
    // so both must keep the same order.
    QVariantList out;
    int index = 0;
    for (PilotRankingCategoryEnum c : enumValues<PilotRankingCategoryEnum>())
        out << QVariantMap{{QStringLiteral("index"), index++}, {QStringLiteral("tabKey"), pilotCategoryTabKey(c)}};
    return out;
}

QString PilotRankingHomeController::selectedTabKey() const
{
    return pilotCategoryTabKey(categoryAt(m_selectedCategoryIndex));
}

namespace {

// An entry without a pilot (no id, or an empty one) opens nothing.
bool namesItsPilot(const LeaderboardEntry &e)
{
    return !e.userId.value_or(QString()).isEmpty();
}

} // namespace

QVariantList PilotRankingHomeController::leaderboardView() const
{
    QVariantList out;
    // One map per entry in the same order, even for entries that cannot be opened, because
    // openRankingListFromLeaderboard takes the position as its index.
    for (const LeaderboardEntry &e : m_leaderboard) {
        const auto tab = e.rankingType ? parsePilotRankingTab(*e.rankingType) : std::nullopt;
        out << QVariantMap{{QStringLiteral("rankingType"), e.rankingType.value_or(-1)},
                           {QStringLiteral("userId"), e.userId.value_or(QString())},
                           {QStringLiteral("userName"), e.userName.value_or(QStringLiteral("--"))},
                           {QStringLiteral("avatarUrl"), pilotPictureUrl(e.avatarUrl.value_or(QString()))},
                           {QStringLiteral("symbol"), tab ? pilotRankingTabSymbol(*tab) : QString()},
                           {QStringLiteral("titleKey"), tab ? pilotRankingTabTitleKey(*tab) : QString()},
                           {QStringLiteral("canOpen"), namesItsPilot(e)}};
    }
    return out;
}

QVariantMap PilotRankingHomeController::productDistributionView() const
{
    QVariantMap view = distributionView(m_productDistribution);
    // True only when both lists are empty; a single filled list is enough to show the
    // distribution.
    view.insert(QStringLiteral("empty"), view.value(QStringLiteral("market")).toList().isEmpty()
                                             && view.value(QStringLiteral("ticker")).toList().isEmpty());
    return view;
}

QVariantMap PilotRankingHomeController::profitLossRatioChartView() const
{
    QVariantList days;
    for (const ProfitLossBarDay &d : profitLossBarDays(m_profitLossRatioChart))
        days << QVariantMap{{QStringLiteral("label"), d.label},
                            {QStringLiteral("profitCount"), d.profitCount},
                            {QStringLiteral("lossCount"), d.lossCount}};
    // An absent ratio becomes "--", while a real zero stays "0".
    const auto ratio = [](const std::optional<int> &v) { return v ? QString::number(*v) : QStringLiteral("--"); };
    return QVariantMap{{QStringLiteral("days"), days},
                       {QStringLiteral("profitRatio"), ratio(m_profitLossRatioChart.profitRatio)},
                       {QStringLiteral("lossRatio"), ratio(m_profitLossRatioChart.lossRatio)},
                       {QStringLiteral("empty"), days.isEmpty()}};
}

void PilotRankingHomeController::selectRankingCategory(int index)
{
    const int count = int(enumValues<PilotRankingCategoryEnum>().size());
    // An index out of range is ignored here, not clamped as in categoryAt, so a bad call leaves
    // the selection and the board alone.
    if (index < 0 || index >= count)
        return;
    if (m_selectedCategoryIndex != index) {
        m_selectedCategoryIndex = index;
        Q_EMIT selectedCategoryChanged();
    }
    // Runs for the already selected category too, so choosing it again refreshes its board without
    // a selection signal.
    startInBackground(loadLeaderboard(index), QStringLiteral("leaderboard"));
}

void PilotRankingHomeController::hideBecomePilotBanner()
{
    if (!m_showBecomePilotBanner)
        return;
    m_showBecomePilotBanner = false;
    Q_EMIT showBecomePilotBannerChanged();
}

void PilotRankingHomeController::loadRankingHome()
{
    startInBackground(loadProductDistribution(), QStringLiteral("product distribution"));
    startInBackground(loadProfitLossRatioChart(), QStringLiteral("profit-loss ratio chart"));
    startInBackground(loadLeaderboard(m_selectedCategoryIndex), QStringLiteral("leaderboard"));
}

void PilotRankingHomeController::pageBuilt()
{
    // std::exchange returns the old flag while setting it: the first call gets false and loads
    // nothing, the second and later ones get true and reload.
    if (std::exchange(m_builtBefore, true))
        loadRankingHome();
}

QCoro::Task<> PilotRankingHomeController::loadLeaderboard(int categoryIndex)
{
    // Taken before the await. If request 4 is pending when request 5 starts, the counter reads 5,
    // so the answer to 4 no longer matches and is dropped, whichever arrives first.
    const quint64 request = ++m_leaderboardRequest;
    // Only the market filter is set; ranking type and days go out as null.
    const PilotRankingQuery query{pilotCategoryMarketCode(categoryAt(categoryIndex)), std::nullopt, std::nullopt};
    QUORVI_AWAIT_ALIVE(const auto reply, fetchLeaderboardList(*m_api, query));
    if (!reply)
        qCWarning(lcPilot) << "leaderboard failed:" << reply.errorText();
    // A failure, an answer without a list, or a superseded answer keeps the board.
    if (request != m_leaderboardRequest || !reply || !reply->data)
        co_return;
    m_leaderboard = *reply->data;
    Q_EMIT leaderboardChanged();
}

QCoro::Task<> PilotRankingHomeController::loadProfitLossRatioChart()
{
    const quint64 request = ++m_chartRequest;
    QUORVI_AWAIT_ALIVE(const auto reply, fetchProfitLossRatioChart(*m_api, PilotRankingQuery{}));
    if (!reply)
        qCWarning(lcPilot) << "profit-loss ratio chart failed:" << reply.errorText();
    if (request != m_chartRequest)
        co_return;
    // Unlike the leaderboard, a failure or an answer without data clears the chart, so the view
    // reports it as empty with "--" for both ratios.
    m_profitLossRatioChart = reply ? reply->data.value_or(ProfitLossRatioChart{}) : ProfitLossRatioChart{};
    Q_EMIT profitLossRatioChartChanged();
}

QCoro::Task<> PilotRankingHomeController::loadProductDistribution()
{
    const quint64 request = ++m_distributionRequest;
    QUORVI_AWAIT_ALIVE(const auto reply, fetchProductDistribution(*m_api, PilotDistributionQuery{}));
    if (!reply)
        qCWarning(lcPilot) << "product distribution failed:" << reply.errorText();
    if (request != m_distributionRequest)
        co_return;
    // A failed newest request clears the distribution as well; the signal is emitted either way so
    // that the page follows.
    m_productDistribution = reply ? reply->data.value_or(PilotProductDistribution{}) : PilotProductDistribution{};
    Q_EMIT productDistributionChanged();
}

// Absent values are passed as invalid QVariants, which keeps "none" apart from code 0. An entry
// with an unknown ranking code still passes that code as category, but has no title key.
QVariantMap PilotRankingHomeController::rankingListArguments(const LeaderboardEntry &entry) const
{
    const PilotRankingCategoryEnum category = categoryAt(m_selectedCategoryIndex);
    const auto tab = entry.rankingType ? parsePilotRankingTab(*entry.rankingType) : std::nullopt;
    const auto market = pilotCategoryMarketCode(category);
    return QVariantMap{{QStringLiteral("category"), entry.rankingType ? QVariant(*entry.rankingType) : QVariant()},
                       {QStringLiteral("marketType"), market ? QVariant(*market) : QVariant()},
                       {QStringLiteral("tabName"), pilotCategoryTabKey(category)},
                       {QStringLiteral("rankingTitleKey"), tab ? QVariant(pilotRankingTabTitleKey(*tab)) : QVariant()}};
}

void PilotRankingHomeController::openRankingListFromLeaderboard(int index)
{
    // The bounds are tested first because QList::at requires a valid index; the short-circuit
    // keeps the last test from reading outside the list.
    if (index < 0 || index >= m_leaderboard.size() || !namesItsPilot(m_leaderboard.at(index)))
        return;
    openPilotPage(QString::fromLatin1(pilotroute::RankingList), rankingListArguments(m_leaderboard.at(index)));
}

void PilotRankingHomeController::openRankingList()
{
    openPilotPage(QString::fromLatin1(pilotroute::RankingList));
}

void PilotRankingHomeController::openFollowCentre()
{
    openPilotPage(QString::fromLatin1(pilotroute::FollowCentre));
}

void PilotRankingHomeController::openPilotSearch()
{
    openPilotPage(QString::fromLatin1(pilotroute::Search));
}

void PilotRankingHomeController::openPilotProgramme()
{
    // Uses the status noted in onInit, so a user who becomes a pilot later still gets the
    // application page from this home.
    openPilotPage(QString::fromLatin1(m_isPilot ? pilotroute::Settings : pilotroute::Application));
}

void PilotRankingHomeController::openPilotApplication()
{
    openPilotPage(QString::fromLatin1(pilotroute::Application));
}

} // namespace quorvi
