// The ranking home and the ranking list against the sandbox: paging with
// full and short pages, failures, my rank, arguments, and answers that
// arrive after the choice they were made for has changed.
#include "appnavigator.h"
#include "pilotapi.h"
#include "pilotdata.h"
#include "pilotfigures.h"
#include "pilotnavigation.h"
#include "pilotrankinghomecontroller.h"
#include "pilotrankinglistcontroller.h"
#include "rankingcardfollow.h"
#include "routestage.h"
#include "routetable.h"
#include "sandboxfixture.h"
#include "sessionservices.h"
#include "translationtable.h"
#include "userstatuscontroller.h"

#include <QJsonDocument>
#include <QPointer>
#include <QQuickItem>

#include "qtprinters.h"

using namespace quorvi;
using namespace quorvi::test;

namespace {

QString pilotPath(const char *name)
{
    return sandbox::appPath(QStringLiteral("/app-api/v1/pilot/") + QLatin1String(name));
}

const QString kRankList = pilotPath("total-rank-list");
const QString kMyRank = pilotPath("my-rank");
const QString kLeaderboard = pilotPath("leaderboard-list");

// A one-row page whose pilot is called "Stale": what a superseded answer would show.
sandbox::Reply stalePage(int delayMs)
{
    const QJsonObject row{{QStringLiteral("rank"), 1}, {QStringLiteral("userId"), QStringLiteral("1")},
                          {QStringLiteral("userName"), QStringLiteral("Stale")}};
    return sandbox::Reply::ok(QJsonObject{{QStringLiteral("total"), 1}, {QStringLiteral("items"), QJsonArray{row}}}).after(delayMs);
}

QStringList names(PilotRowModel *rows)
{
    QStringList out;
    for (const QVariantMap &r : rows->rows())
        out << r.value(QStringLiteral("userName")).toString();
    return out;
}

class PilotRankingsTest : public SandboxTest {
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        setTranslationLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    void TearDown() override
    {
        clearTranslationLocale();
        SandboxTest::TearDown();
    }
    // Signs in with the user's status loaded, as sign-in leaves it.
    void start(const QString &email)
    {
        signInAs(email, false);
        auto *status = locator().put(new UserStatusController, sessionPermanent());
        runTask(status->refreshUserStatus(true));
    }
    PilotRankingListController *list(const QVariantMap &arguments = {})
    {
        auto *c = new PilotRankingListController;
        locator().put(c);
        c->applyArguments(arguments);
        EXPECT_TRUE(waitUntil([&] { return !c->isLoading(); }));
        settle();
        return c;
    }
    // Waits until every request the sandbox received has been answered and applied.
    void settle() { spin(50); }
    void scrollToEnd(PilotRankingListController *c)
    {
        c->listScrolled(1000, 1000);
        EXPECT_TRUE(waitUntil([&] { return !c->isLoadingMore(); }));
    }
    QJsonObject lastQuery(const QString &path)
    {
        const auto r = sandbox().lastRequestTo(path);
        return r ? r->json() : QJsonObject();
    }
    sandbox::PilotSandbox &pilots() { return sandbox().state<sandbox::PilotSandbox>(); }
};

} // namespace

TEST_F(PilotRankingsTest, PagesOfThirtyUntilAShortOrEmptyPage)
{
    start(QStringLiteral("demo@quorvi.test"));
    struct Case {
        int tab;
        QList<int> countsAfterEachScroll; // rows after the first page, then after each scroll to the end
        int requests;                     // total-rank-list requests of the tab in all
    } cases[] = {
        {0, {30, 60, 65, 65}, 3}, // 30, 30, 5: the short page ends paging
        {2, {30, 30, 30}, 2},     // exactly 30: the empty second page ends it, rows unchanged
        {3, {29, 29}, 1},         // 29: no second request at all
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tab);
        locator().remove<PilotRankingListController>();
        // The start loads the default ranking; the arguments then choose the tab.
        PilotRankingListController *l = list();
        sandbox().clearRequests();
        l->applyArguments({{QStringLiteral("category"), c.tab}});
        ASSERT_TRUE(waitUntil([&] { return !l->isLoading(); }));
        settle();
        QList<int> counts{l->rows()->count()};
        for (int i = 1; i < c.countsAfterEachScroll.size(); ++i) {
            scrollToEnd(l);
            counts << l->rows()->count();
        }
        EXPECT_EQ(counts, c.countsAfterEachScroll);
        EXPECT_FALSE(l->hasMore());
        int requests = 0;
        for (const auto &r : sandbox().requestsTo(kRankList))
            requests += r.json().value(QStringLiteral("query")).toObject().value(QStringLiteral("rankingType")).toInt() == c.tab;
        EXPECT_EQ(requests, c.requests);
        EXPECT_EQ(lastQuery(kRankList).value(QStringLiteral("query")).toObject().value(QStringLiteral("rankingType")).toInt(),
                  c.tab);
    }
}

TEST_F(PilotRankingsTest, FailedPagesAndRefreshes)
{
    start(QStringLiteral("pilot@quorvi.test"));
    PilotRankingListController *l = list();
    ASSERT_EQ(l->rows()->count(), 30);
    ASSERT_TRUE(waitUntil([&] { return l->hasMyRank(); }));

    // A failed next page is asked for again, with the same number.
    sandbox().queueReply(kRankList, sandbox::Reply::empty(500));
    scrollToEnd(l);
    EXPECT_EQ(l->rows()->count(), 30);
    EXPECT_EQ(lastQuery(kRankList).value(QStringLiteral("page")).toInt(), 2);
    EXPECT_TRUE(l->hasMore());
    scrollToEnd(l);
    EXPECT_EQ(lastQuery(kRankList).value(QStringLiteral("page")).toInt(), 2);
    EXPECT_EQ(l->rows()->count(), 60);

    // A failed refresh keeps the rows and does not ask for my rank.
    const int myRankRequests = sandbox().countTo(kMyRank);
    sandbox().queueReply(kRankList, sandbox::Reply::businessError(50001, QStringLiteral("Busy")));
    runTask(l->refresh());
    EXPECT_EQ(l->rows()->count(), 60);
    EXPECT_TRUE(l->hasMore());
    EXPECT_EQ(sandbox().countTo(kMyRank), myRankRequests);
    EXPECT_FALSE(l->isRefreshing());

    // A good refresh starts again at page 1; my rank without data removes the own row.
    pilots().myRankOff = true;
    runTask(l->refresh());
    EXPECT_EQ(l->rows()->count(), 30);
    EXPECT_FALSE(l->hasMyRank());

    // A failed first page shows nothing and pages no further.
    sandbox().queueReply(kRankList, sandbox::Reply::malformedJson());
    l->selectRankingTab(4);
    ASSERT_TRUE(waitUntil([&] { return !l->isLoading(); }));
    EXPECT_EQ(l->rows()->count(), 0);
    EXPECT_FALSE(l->hasMore());
    const int before = sandbox().countTo(kRankList);
    l->listScrolled(0, 0);
    settle();
    EXPECT_EQ(sandbox().countTo(kRankList), before);
}

TEST_F(PilotRankingsTest, MyRankOnlyForAnOpenedPilot)
{
    start(QStringLiteral("demo@quorvi.test"));
    PilotRankingListController *l = list();
    EXPECT_EQ(sandbox().countTo(kMyRank), 0);
    EXPECT_FALSE(l->hasMyRank());

    locator().clearSession();
    locator().remove<PilotRankingListController>();
    start(QStringLiteral("pilot@quorvi.test"));
    l = list();
    ASSERT_TRUE(waitUntil([&] { return l->hasMyRank(); }));
    EXPECT_EQ(l->myRankView().value(QStringLiteral("rank")).toInt(), 8);
    EXPECT_TRUE(l->myRankView().value(QStringLiteral("isSelf")).toBool());
    EXPECT_EQ(lastQuery(kMyRank), QJsonDocument::fromJson(R"({"marketType": null, "rankingType": 0, "days": null})").object());
}

TEST_F(PilotRankingsTest, ArgumentsChooseTheRankingAndNewArgumentsRebuildIt)
{
    start(QStringLiteral("demo@quorvi.test"));
    // A tab that is not offered as a chip is still the ranking shown.
    PilotRankingListController *l = list({{QStringLiteral("category"), 1.0},
                                          {QStringLiteral("marketType"), 2},
                                          {QStringLiteral("tabName"), QStringLiteral("pilotRanking_tabCryptoExpert")},
                                          {QStringLiteral("rankingTitleKey"), QVariant()}});
    EXPECT_EQ(l->selectedTabCode(), 1);
    EXPECT_EQ(l->selectedTabIndex(), -1);
    EXPECT_EQ(l->titleKey(), QStringLiteral("pilotRanking_heatMapDoubleMaster"));
    EXPECT_EQ(lastQuery(kRankList).value(QStringLiteral("query")).toObject(),
              QJsonDocument::fromJson(R"({"marketType": 2, "rankingType": 1, "days": null})").object());

    // The same arguments again send nothing; other ones rebuild the list.
    const int requests = sandbox().countTo(kRankList);
    l->applyArguments({{QStringLiteral("category"), 1.0},
                       {QStringLiteral("marketType"), 2},
                       {QStringLiteral("tabName"), QStringLiteral("pilotRanking_tabCryptoExpert")},
                       {QStringLiteral("rankingTitleKey"), QVariant()}});
    settle();
    EXPECT_EQ(sandbox().countTo(kRankList), requests);
    l->applyArguments({{QStringLiteral("category"), 99}, {QStringLiteral("tabName"), QStringLiteral("pilotRanking_tabForexMaster")}});
    ASSERT_TRUE(waitUntil([&] { return !l->isLoading(); }));
    EXPECT_EQ(l->selectedTabCode(), 0); // an unknown code keeps the default tab
    EXPECT_FALSE(l->marketType());
    EXPECT_EQ(l->titleKey(), QStringLiteral("pilotRanking_heatMapProfitStar"));
    EXPECT_EQ(sandbox().countTo(kRankList), requests + 1);

    // The selected tab again sends nothing.
    l->selectRankingTab(0);
    settle();
    EXPECT_EQ(sandbox().countTo(kRankList), requests + 1);
}

TEST_F(PilotRankingsTest, ALateAnswerNeverReplacesANewerChoice)
{
    start(QStringLiteral("demo@quorvi.test"));
    PilotRankingListController *l = list();
    // The first tab's page answers late; the second tab's answer comes first.
    sandbox().queueReply(kRankList, stalePage(400));
    l->selectRankingTab(2);
    spin(20);
    l->selectRankingTab(3);
    ASSERT_TRUE(waitUntil([&] { return !l->isLoading(); }));
    spin(600);
    EXPECT_EQ(l->rows()->count(), 29);
    EXPECT_FALSE(names(l->rows()).contains(QStringLiteral("Stale")));
    EXPECT_FALSE(l->isLoading());

    // The same for a next page that answers after a tab change.
    l->selectRankingTab(0);
    ASSERT_TRUE(waitUntil([&] { return !l->isLoading() && l->rows()->count() == 30; }));
    sandbox().queueReply(kRankList, stalePage(400));
    l->listScrolled(1000, 1000);
    ASSERT_TRUE(l->isLoadingMore());
    spin(20);
    l->selectRankingTab(2);
    ASSERT_TRUE(waitUntil([&] { return !l->isLoading(); }));
    spin(600);
    EXPECT_EQ(l->rows()->count(), 30);
    EXPECT_FALSE(names(l->rows()).contains(QStringLiteral("Stale")));

    // A pull-to-refresh overtaken by a tab change: its spinner ends with it.
    sandbox().queueReply(kRankList, stalePage(0).heldBack());
    l->refreshRankingList();
    ASSERT_TRUE(waitUntil([&] { return sandbox().heldCount(kRankList) == 1; }));
    EXPECT_TRUE(l->isRefreshing());
    l->selectRankingTab(3);
    ASSERT_TRUE(waitUntil([&] { return !l->isLoading(); }));
    ASSERT_TRUE(sandbox().releaseHeld(kRankList));
    settle();
    EXPECT_FALSE(l->isRefreshing());
    EXPECT_EQ(l->rows()->count(), 29);
    EXPECT_FALSE(names(l->rows()).contains(QStringLiteral("Stale")));
}

TEST_F(PilotRankingsTest, RankingHomeLoadsAndKeepsTheBoardOfTheSelectedCategory)
{
    start(QStringLiteral("demo@quorvi.test"));
    // The chart fails: it shows empty while the board and the distribution load.
    sandbox().queueReply(pilotPath("profit-loss-ratio-chart"), sandbox::Reply::empty(500));
    auto *home = locator().put(new PilotRankingHomeController);
    ASSERT_TRUE(waitUntil([&] { return home->leaderboardCount() == 6 && !home->productDistributionView().value("empty").toBool(); }));
    settle();
    EXPECT_TRUE(home->profitLossRatioChartView().value(QStringLiteral("empty")).toBool());
    EXPECT_TRUE(home->showBecomePilotBanner());
    EXPECT_EQ(lastQuery(kLeaderboard), QJsonDocument::fromJson(R"({"marketType": null, "rankingType": null, "days": null})").object());
    EXPECT_EQ(lastQuery(pilotPath("product-distribution")), QJsonDocument::fromJson(R"({"days": null, "pilotId": null})").object());

    // Forex answers late, crypto at once: the board stays crypto's.
    const QJsonObject stale{{QStringLiteral("rankingType"), 0}, {QStringLiteral("userId"), QStringLiteral("1")},
                            {QStringLiteral("userName"), QStringLiteral("Stale")}};
    sandbox().queueReply(kLeaderboard, sandbox::Reply::ok(QJsonArray{stale}).after(400));
    home->selectRankingCategory(1);
    spin(20);
    home->selectRankingCategory(3);
    spin(700);
    EXPECT_EQ(home->selectedCategoryIndex(), 3);
    EXPECT_EQ(home->leaderboardCount(), 6);
    EXPECT_EQ(lastQuery(kLeaderboard).value(QStringLiteral("marketType")).toInt(), 2);

    // A failed board keeps the last one.
    sandbox().queueReply(kLeaderboard, sandbox::Reply::businessError(50001, QStringLiteral("Busy")));
    home->selectRankingCategory(3);
    settle();
    EXPECT_EQ(home->leaderboardCount(), 6);

    // A card opens the ranking list of its type within the selected category.
    LeaderboardEntry known{3, QStringLiteral("200004"), {}, {}};
    EXPECT_EQ(home->rankingListArguments(known),
              (QVariantMap{{"category", 3}, {"marketType", 2}, {"tabName", "pilotRanking_tabCryptoExpert"},
                           {"rankingTitleKey", "pilotRanking_heatMapDiligentTrader"}}));
    const QVariantMap unknown = home->rankingListArguments(LeaderboardEntry{42, QStringLiteral("200004"), {}, {}});
    EXPECT_EQ(unknown.value("category"), QVariant(42));
    EXPECT_TRUE(unknown.value("rankingTitleKey").isNull());

    // Only an entry that names its pilot can be opened: an empty id is none.
    sandbox().queueReply(kLeaderboard, sandbox::Reply::ok(QJsonArray{
                                           QJsonObject{{"rankingType", 0}, {"userId", ""}, {"userName", "Blank"}},
                                           QJsonObject{{"rankingType", 1}, {"userName", "Missing"}},
                                           QJsonObject{{"rankingType", 2}, {"userId", "200004"}, {"userName", "Named"}}}));
    home->selectRankingCategory(0);
    ASSERT_TRUE(waitUntil([&] { return home->leaderboardCount() == 3; }));
    QList<bool> canOpen;
    for (const QVariant &entry : home->leaderboardView())
        canOpen << entry.toMap().value(QStringLiteral("canOpen")).toBool();
    EXPECT_EQ(canOpen, (QList<bool>{false, false, true}));
}

TEST_F(PilotRankingsTest, AnOpenedPilotSeesNoBanner)
{
    start(QStringLiteral("pilot@quorvi.test"));
    auto *home = locator().put(new PilotRankingHomeController);
    EXPECT_FALSE(home->showBecomePilotBanner());
    EXPECT_TRUE(home->isPilot());
}

TEST_F(PilotRankingsTest, RankingCardSendsOneRequestPerPressAndTakesOnlyAcceptedAnswers)
{
    start(QStringLiteral("demo@quorvi.test"));
    RankingCardFollow card;
    card.setUserId(QStringLiteral("200005"));
    sandbox().queueReply(pilotPath("follow-pilot"), sandbox::Reply::ok(true).after(200));
    card.toggle();
    card.toggle();
    ASSERT_TRUE(waitUntil([&] { return !card.busy(); }));
    EXPECT_EQ(sandbox().countTo(pilotPath("follow-pilot")), 1);
    EXPECT_TRUE(card.followed());
    EXPECT_EQ(toasts.texts().last(), QStringLiteral("Followed"));

    // Refused: the flag stays and the server's message shows.
    pilots().followRefusal = QStringLiteral("Unfollow is closed during settlement");
    card.toggle();
    ASSERT_TRUE(waitUntil([&] { return !card.busy(); }));
    EXPECT_TRUE(card.followed());
    EXPECT_EQ(toasts.texts().last(), QStringLiteral("Unfollow is closed during settlement"));

    // One's own card sends nothing.
    card.setUserId(QStringLiteral("100001"));
    card.toggle();
    settle();
    EXPECT_EQ(sandbox().countTo(pilotPath("unfollow-pilot")), 1);
}

TEST(PilotFigures, ListsKeepTheSignOfALoss)
{
    struct Case {
        const char *json;
        const char *value;
        const char *profit;
        bool profitLoss;
        const char *winRate;
        const char *assets;
    } cases[] = {
        {R"({"value": "12.5", "valueIsRate": true, "totalProfit": "1500", "winRate": "55"})", "12.50%", "1.5K+", false, "55.00%", "0"},
        {R"({"value": "1234", "valueIsRate": false, "totalProfit": "-1500", "userAssetScale": "2500000"})", "1.2K+", "-1.5K+", true, "--", "2.5M+"},
        {R"({"value": "-3.456", "valueIsRate": true, "totalProfit": "-0.4"})", "-3.46%", "0", true, "--", "0"},
        {R"({})", "--", "0", false, "--", "0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.json);
        const QVariantMap view = rankingRowView(PilotRankingRow::fromJson(QJsonDocument::fromJson(c.json).object()));
        EXPECT_EQ(view.value("valueText").toString(), QString::fromUtf8(c.value));
        EXPECT_EQ(view.value("profitText").toString(), QString::fromUtf8(c.profit));
        EXPECT_EQ(view.value("profitLoss").toBool(), c.profitLoss);
        EXPECT_EQ(view.value("winRateText").toString(), QString::fromUtf8(c.winRate));
        EXPECT_EQ(view.value("userAssetScaleText").toString(), QString::fromUtf8(c.assets));
    }
}

TEST_F(PilotRankingsTest, ThePilotRoutesOpenTheirPagesOrSayComingSoon)
{
    for (const char *route : {pilotroute::Home, pilotroute::RankingList, pilotroute::Search, pilotroute::Detail})
        EXPECT_TRUE(RouteTable::instance().contains(QString::fromLatin1(route))) << route;
    // Copy trading, the pilot programme and the follow centre come with their own pages.
    for (const char *route : {pilotroute::CopyTrade, pilotroute::Application, pilotroute::FollowCentre,
                              pilotroute::Settings}) {
        SCOPED_TRACE(route);
        toasts.clear();
        EXPECT_FALSE(openPilotPage(QString::fromLatin1(route), {{QStringLiteral("userId"), QStringLiteral("200001")}}));
        EXPECT_EQ(toasts.texts(), QStringList{QStringLiteral("Coming soon, stay tuned")});
    }
}

// Each ranking page has a controller of its own, made with its arguments: a
// second page with other ones never rebuilds the first one's, so going back
// shows the first page's ranking as it was, without asking again.
TEST_F(PilotRankingsTest, ASecondRankingPageLeavesTheFirstPagesRankingAsItWas)
{
    start(QStringLiteral("demo@quorvi.test"));
    RouteStage stage;
    ASSERT_TRUE(stage.start());
    const auto controllerOnTop = [&] {
        QQuickItem *page = stage.topPage();
        return page ? page->property("controller").value<PilotRankingListController *>() : nullptr;
    };
    const auto open = [&](int category) {
        EXPECT_TRUE(AppNavigator::instance()->push(QString::fromLatin1(pilotroute::RankingList),
                                                   {{QStringLiteral("category"), category}}));
        EXPECT_TRUE(stage.settled());
        PilotRankingListController *c = controllerOnTop();
        EXPECT_TRUE(c && waitUntil([&] { return !c->isLoading(); }));
        settle();
        return c;
    };
    const int precise = enumCode(PilotRankingTabEnum::preciseTrader);
    const int diligent = enumCode(PilotRankingTabEnum::diligentTrader);
    const QPointer<PilotRankingListController> first = open(precise);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->selectedTabCode(), precise);
    const QStringList firstRows = names(first->rows());

    PilotRankingListController *second = open(diligent);
    ASSERT_TRUE(second);
    EXPECT_NE(second, first.data());
    EXPECT_EQ(second->selectedTabCode(), diligent);
    EXPECT_EQ(first->selectedTabCode(), precise);

    const int requests = sandbox().countTo(kRankList);
    AppNavigator::instance()->pop();
    ASSERT_TRUE(stage.settled());
    settle();
    ASSERT_TRUE(first);
    EXPECT_EQ(controllerOnTop(), first.data());
    EXPECT_EQ(first->selectedTabCode(), precise);
    EXPECT_EQ(names(first->rows()), firstRows);
    EXPECT_EQ(sandbox().countTo(kRankList), requests);
}
