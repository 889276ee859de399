// The follow centre against the sandbox: both lists' paging (one page, a
// page exactly full, empty), tab switches and refreshes while a load runs
// (each tab pages on its own; a superseded answer is dropped), failed
// pages, the removals judged by the server's yes or no, and the rows as the
// page draws them.
#include "appnavigator.h"
#include "copytradedata.h"
#include "followcentrecontroller.h"
#include "followcentremodels.h"
#include "pilotapi.h"
#include "pilotdata.h"
#include "pilotnavigation.h"
#include "publicconfigcontroller.h"
#include "routestage.h"
#include "sandboxfixture.h"
#include "sessionservices.h"
#include "translationtable.h"

#include <QJsonArray>
#include <QQuickItem>

#include "qtprinters.h"

using namespace quorvi;
using namespace quorvi::test;
using sandbox::Reply;

namespace {

const QString kSettings = sandbox::appPath(QStringLiteral("/app-api/v1/pilot/follow-settings"));
const QString kPilots = sandbox::appPath(QStringLiteral("/app-api/v1/pilot/followed-pilots"));
const QString kCancel = sandbox::appPath(QStringLiteral("/app-api/v1/pilot/del-follow-settings"));
const QString kUnfollow = sandbox::appPath(QStringLiteral("/app-api/v1/pilot/unfollow-pilot"));

// A page of n followed pilots named after the page ("p<page>-<i>").
QJsonObject pilotPage(int page, int n)
{
    QJsonArray items;
    for (int i = 0; i < n; ++i)
        items.append(QJsonObject{{"pilotId", QStringLiteral("p%1-%2").arg(page).arg(i)}, {"name", "x"}, {"totalProfit", "1"}});
    return QJsonObject{{"total", 999}, {"items", items}};
}

class FollowCentreTest : public SandboxTest {
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        setTranslationLocale(QLocale(QLocale::English, QLocale::UnitedStates));
        signInAs(QStringLiteral("demo@quorvi.test"), false);
        config = locator().put(new PublicConfigController, sessionPermanent());
        runTask(config->loadSupportedCoins());
    }
    void TearDown() override
    {
        clearTranslationLocale();
        SandboxTest::TearDown();
    }
    FollowCentreController *open()
    {
        FollowCentreController *c = findFollowCentreController();
        EXPECT_TRUE(waitUntil([&] { return !c->isLoading(); }, 3000));
        return c;
    }
    static void settle(FollowCentreController *c)
    {
        EXPECT_TRUE(waitUntil([&] { return !c->isTabLoading(0) && !c->isTabLoading(1); }, 3000));
    }
    int pageAsked(const QString &path) { return sandbox().lastRequestTo(path)->json().value("page").toInt(); }
    sandbox::CopyTradeSandbox &copy() { return sandbox().state<sandbox::CopyTradeSandbox>(); }

    PublicConfigController *config = nullptr;
};

} // namespace

TEST_F(FollowCentreTest, BothListsPageByTwenty)
{
    // The demo user: 25 follow settings (20 + 5) and 23 followed pilots (20 + 3).
    FollowCentreController *c = open();
    EXPECT_EQ(c->selectedTab(), 0);
    ASSERT_EQ(c->followSettings()->count(), 20);
    EXPECT_FALSE(c->noMore());
    const QJsonObject body = sandbox().lastRequestTo(kSettings)->json();
    EXPECT_EQ(body.value("pageSize").toInt(), 20);
    EXPECT_EQ(body.value("query").toObject().keys(), (QStringList{"coinType", "marketType", "orderSide", "userIds"}));
    for (const QJsonValue v : body.value("query").toObject())
        EXPECT_TRUE(v.isNull());
    runTask(c->loadFollowCentrePage());
    EXPECT_EQ(c->followSettings()->count(), 25);
    EXPECT_TRUE(c->noMore());
    runTask(c->loadFollowCentrePage()); // past the end: nothing asked
    EXPECT_EQ(sandbox().countTo(kSettings), 2);

    c->selectFollowCentreTab(1);
    settle(c);
    EXPECT_EQ(c->followedPilots()->count(), 20);
    EXPECT_TRUE(sandbox().lastRequestTo(kPilots)->json().value("query").toObject().value("id").isNull());
    runTask(c->loadFollowCentrePage());
    EXPECT_EQ(c->followedPilots()->count(), 23);
    EXPECT_EQ(pageAsked(kPilots), 2);
    EXPECT_TRUE(c->noMore());
    EXPECT_EQ(c->followSettings()->count(), 25); // the other tab keeps its rows
}

// The pilots the demo user follows are followed on every screen from the
// user's first request, whichever page comes first (they were added only when
// the follow centre's list was first asked for: a pilot's page opened before
// said "Follow", opened after, "Following").
TEST_F(FollowCentreTest, APilotItListsIsFollowedOnItsPageOpenedBefore)
{
    const auto detail = runTask(fetchPilotDetail(apiProvider(), {QStringLiteral("200002"), {}}));
    ASSERT_TRUE(detail.data);
    EXPECT_EQ(detail.data->hasFollowed, true);
    FollowCentreController *c = open();
    c->selectFollowCentreTab(1);
    settle(c);
    ASSERT_GT(c->followedPilots()->count(), 0);
    EXPECT_EQ(c->followedPilots()->at(0).value("pilotId").toString(), QStringLiteral("200002"));
}

TEST_F(FollowCentreTest, PageSizesDecideTheEnd)
{
    struct Case {
        int firstPage, secondPage;
        int rowsAfterFirst;
        bool endAfterFirst;
        int rowsAfterSecond;
        int requests; // after two scrolls to the bottom
    } cases[] = {
        {20, 0, 20, false, 20, 2}, // exactly full: page 2 asked, found empty
        {20, 7, 20, false, 27, 2},
        {19, 5, 19, true, 19, 1},  // short at once: nothing more asked
        {0, 5, 0, true, 0, 1},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.firstPage);
        locator().remove<FollowCentreController>();
        sandbox().clearRequests();
        sandbox().setHandler(kSettings, [k](sandbox::Sandbox &, const sandbox::RecordedRequest &req) {
            const int page = req.json().value("page").toInt();
            return Reply::ok(pilotPage(page, page == 1 ? k.firstPage : page == 2 ? k.secondPage : 0));
        });
        FollowCentreController *c = open();
        EXPECT_EQ(c->followSettings()->count(), k.rowsAfterFirst);
        EXPECT_EQ(c->noMore(), k.endAfterFirst);
        runTask(c->loadFollowCentrePage());
        runTask(c->loadFollowCentrePage());
        EXPECT_EQ(c->followSettings()->count(), k.rowsAfterSecond);
        EXPECT_TRUE(c->noMore());
        EXPECT_EQ(sandbox().countTo(kSettings), k.requests);
    }
}

TEST_F(FollowCentreTest, EachTabPagesOnItsOwnAndLateAnswersAreDropped)
{
    // Tab 0's first page is slow; the user switches to tab 1 meanwhile.
    sandbox().setHandler(kSettings, [](sandbox::Sandbox &, const sandbox::RecordedRequest &req) {
        const int page = req.json().value("page").toInt();
        return Reply::ok(pilotPage(page, 20)).after(page == 1 ? 400 : 0);
    });
    sandbox().setHandler(kPilots, [](sandbox::Sandbox &, const sandbox::RecordedRequest &req) {
        return Reply::ok(pilotPage(req.json().value("page").toInt(), 20));
    });
    FollowCentreController *c = findFollowCentreController();
    ASSERT_TRUE(c->isLoading());
    c->selectFollowCentreTab(1);
    EXPECT_EQ(c->selectedTab(), 1);
    // The switch loads tab 1 at once although tab 0 still loads.
    ASSERT_TRUE(waitUntil([&] { return c->followedPilots()->count() == 20; }, 3000));
    runTask(c->loadFollowCentrePage());
    EXPECT_EQ(c->followedPilots()->count(), 40);
    EXPECT_EQ(c->nextPage(1), 3);
    settle(c);
    // Tab 0's slow answer filled its own list; its paging was not moved by tab 1's.
    EXPECT_EQ(c->followSettings()->count(), 20);
    EXPECT_EQ(c->nextPage(0), 2);

    // A refresh supersedes a running next page: the late page 2 is dropped.
    sandbox().setHandler(kPilots, [](sandbox::Sandbox &, const sandbox::RecordedRequest &req) {
        const int page = req.json().value("page").toInt();
        return Reply::ok(pilotPage(page, page == 1 ? 5 : 20)).after(page == 1 ? 0 : 400);
    });
    c->loadMore();
    EXPECT_TRUE(c->isLoading());
    runTask(c->reloadFollowCentre());
    EXPECT_EQ(c->followedPilots()->count(), 5);
    settle(c);
    EXPECT_EQ(c->followedPilots()->count(), 5);
    EXPECT_EQ(c->followedPilots()->at(4).value("pilotId").toString(), QStringLiteral("p1-4"));
    EXPECT_TRUE(c->noMore());
    EXPECT_FALSE(c->isLoading());

    // Back on tab 0: it starts again from page 1.
    c->selectFollowCentreTab(0);
    settle(c);
    EXPECT_EQ(pageAsked(kSettings), 1);
    EXPECT_EQ(c->nextPage(0), 2);
}

TEST_F(FollowCentreTest, FailedPages)
{
    FollowCentreController *c = open();
    ASSERT_EQ(c->followSettings()->count(), 20);
    // A failed next page keeps the rows and the paging: the next scroll asks page 2 again.
    const Reply faults[] = {Reply::empty(500), Reply::malformedJson(), Reply::businessError(50001, QStringLiteral("busy")),
                            Reply::ok(), Reply::ok(QJsonObject{{"items", QJsonArray{QJsonObject{{"amount", "12x"}}}}})};
    for (const Reply &fault : faults) {
        sandbox().queueReply(kSettings, fault);
        runTask(c->loadFollowCentrePage());
        EXPECT_EQ(c->followSettings()->count(), 20);
        EXPECT_FALSE(c->noMore());
        EXPECT_EQ(pageAsked(kSettings), 2);
    }
    runTask(c->loadFollowCentrePage());
    EXPECT_EQ(c->followSettings()->count(), 25);
    EXPECT_EQ(pageAsked(kSettings), 2);
    // A failed refresh empties the list.
    sandbox().queueReply(kSettings, Reply::empty(500));
    runTask(c->reloadFollowCentre());
    EXPECT_EQ(c->followSettings()->count(), 0);
    EXPECT_FALSE(c->isLoading());
}

TEST_F(FollowCentreTest, RemovalsCountOnlyWhenTheServerSaysYes)
{
    FollowCentreController *c = open();
    c->selectFollowCentreTab(1);
    settle(c);
    const QString pilot = c->followedPilots()->at(0).value("pilotId").toString();
    const QString setting = c->followSettings()->at(0).value("id").toString();

    // Refused (data false): nothing removed, the failure shown.
    sandbox().state<sandbox::PilotSandbox>().followRefusal = QStringLiteral("Not now");
    copy().cancelRefusal = QStringLiteral("Not now");
    toasts.clear();
    runTask(c->unfollowPilotTask(pilot));
    runTask(c->cancelFollowSettingTask(setting));
    EXPECT_EQ(c->followedPilots()->count(), 20);
    EXPECT_EQ(c->followSettings()->count(), 20);
    EXPECT_EQ(toasts.texts().count(translate(QStringLiteral("common_operationFailed"))), 2);

    // An HTTP failure: the same.
    sandbox().queueReply(kUnfollow, Reply::empty(502));
    toasts.clear();
    runTask(c->unfollowPilotTask(pilot));
    EXPECT_EQ(c->followedPilots()->count(), 20);
    EXPECT_TRUE(toasts.texts().contains(translate(QStringLiteral("common_operationFailed"))));

    // Taken: the rows go, the other list stays.
    sandbox().state<sandbox::PilotSandbox>().followRefusal.clear();
    copy().cancelRefusal.clear();
    toasts.clear();
    runTask(c->unfollowPilotTask(pilot));
    EXPECT_EQ(c->followedPilots()->count(), 19);
    EXPECT_EQ(c->followSettings()->count(), 20);
    // Each says what happened, not its button's label again.
    EXPECT_EQ(toasts.texts().last(), QStringLiteral("Unfollowed"));
    EXPECT_NE(toasts.texts().last(), translate(QStringLiteral("pilotFollowedList_unfollowPilot")));
    runTask(c->cancelFollowSettingTask(setting));
    EXPECT_EQ(c->followSettings()->count(), 19);
    EXPECT_EQ(toasts.texts().last(), QStringLiteral("Copy settings removed"));
    EXPECT_NE(toasts.texts().last(), translate(QStringLiteral("pilotFollowedList_cancelFollow")));
    // The same setting again: the server no longer holds it (data false).
    runTask(c->cancelFollowSettingTask(setting));
    EXPECT_EQ(toasts.texts().last(), translate(QStringLiteral("common_operationFailed")));

    // A row without an id names nothing: nothing is sent.
    const int sent = sandbox().countTo(kCancel);
    runTask(c->cancelFollowSettingTask(QString()));
    EXPECT_EQ(sandbox().countTo(kCancel), sent);

    // Two presses while the first is on its way send one request.
    sandbox().setHandler(kUnfollow, [](sandbox::Sandbox &, const sandbox::RecordedRequest &) { return Reply::ok(true).after(200); });
    const QString next = c->followedPilots()->at(0).value("pilotId").toString();
    const int before = sandbox().countTo(kUnfollow);
    c->unfollowPilot(next);
    c->unfollowPilot(next);
    ASSERT_TRUE(waitUntil([&] { return c->followedPilots()->count() == 18; }, 3000));
    EXPECT_EQ(sandbox().countTo(kUnfollow), before + 1);
}

TEST_F(FollowCentreTest, RowsAsThePageDrawsThem)
{
    FollowCentreController *c = open();
    runTask(c->loadFollowCentrePage());
    ASSERT_EQ(c->followSettings()->count(), 25);
    const auto row = [&](int i) { return c->followSettings()->at(i); };
    // Row 0: fixed amount, forward, USD, spot, forex.
    EXPECT_EQ(row(0).value("followModeKey"), QStringLiteral("pilotCopyTrade_fixedRatio"));
    EXPECT_EQ(row(0).value("directionKey"), QStringLiteral("pilotCopyTrade_forward"));
    EXPECT_EQ(row(0).value("coinText"), QStringLiteral("USD"));
    EXPECT_EQ(row(0).value("walletKey"), QStringLiteral("walletType_spot"));
    EXPECT_EQ(row(0).value("marketKey"), QStringLiteral("Forex"));
    EXPECT_EQ(row(0).value("amountText"), QStringLiteral("100.50"));
    EXPECT_EQ(row(0).value("marginRateText"), QStringLiteral("10.00"));
    EXPECT_EQ(row(0).value("qtyRateText"), QStringLiteral("--"));
    EXPECT_EQ(row(0).value("profitShareRateText"), QStringLiteral("5.00%"));
    // Row 3: percentage, reverse; row 1 in USDT.
    EXPECT_EQ(row(3).value("followModeKey"), QStringLiteral("pilotCopyTrade_percentageFollow"));
    EXPECT_EQ(row(3).value("direction").toInt(), 1);
    EXPECT_EQ(row(1).value("coinText"), QStringLiteral("USDT"));
    EXPECT_EQ(row(3).value("qtyRateText"), QStringLiteral("19.00%"));
    // A loss keeps its sign.
    EXPECT_EQ(row(5).value("totalProfitText"), QStringLiteral("-1.2M+"));
    EXPECT_TRUE(row(5).value("totalProfitLoss").toBool());
    EXPECT_EQ(row(7).value("marketKey"), QString()); // market code 7 is none
    EXPECT_EQ(row(17).value("endText"), QStringLiteral("--"));
    EXPECT_EQ(row(18).value("startText"), QStringLiteral("--")); // an empty time is no time, not "now"
    EXPECT_EQ(row(19).value("direction").toInt(), -1);
    EXPECT_EQ(row(20).value("coinText"), QStringLiteral("--"));
    EXPECT_FALSE(row(21).value("isFixed").toBool()); // no type: percentage
    EXPECT_EQ(row(22).value("marketKey"), QString());
    EXPECT_EQ(row(23).value("walletKey"), QString());
    EXPECT_EQ(row(24).value("directionKey"), QString());

    const std::pair<const char *, const char *> profits[] = {{"1234567", "1.2M+"}, {"999", "999"}, {nullptr, "0"}};
    for (const auto &[value, text] : profits) {
        FollowedPilot p;
        if (value)
            p.totalProfit = Decimal::parse(QString::fromLatin1(value));
        EXPECT_EQ(followedPilotView(p).value("totalProfitText"), QString::fromLatin1(text));
        EXPECT_EQ(followedPilotView(p).value("profitShareRateText"), QStringLiteral("--"));
    }
}

// The centre's controller goes with its page: opened again after the
// lists changed on the server (a copy setting made meanwhile), the centre
// loads them afresh.
TEST_F(FollowCentreTest, TheCentreOpenedAgainShowsTheListsAsTheyAreNow)
{
    RouteStage stage;
    ASSERT_TRUE(stage.start());
    const auto openCentre = [&]() -> FollowCentreController * {
        EXPECT_TRUE(AppNavigator::instance()->push(QString::fromLatin1(pilotroute::FollowCentre)));
        EXPECT_TRUE(stage.settled());
        QQuickItem *page = stage.topPage();
        auto *c = page ? page->property("controller").value<FollowCentreController *>() : nullptr;
        if (c)
            settle(c);
        return c;
    };
    FollowCentreController *first = openCentre();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->followSettings()->count(), 20);

    sandbox().setReply(kSettings, Reply::ok(pilotPage(1, 3)));
    AppNavigator::instance()->pop();
    ASSERT_TRUE(stage.settled());
    spin(50);
    FollowCentreController *again = openCentre();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->followSettings()->count(), 3);
}
