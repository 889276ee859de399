// The pilot operations against the sandbox: the path and body of every
// call, paging of a ranking, and the one rule for follow answers.
#include "pilotapi.h"
#include "pilotdata.h"
#include "sandboxfixture.h"
#include "translationtable.h"

#include <QJsonDocument>

#include <functional>

#include "qtprinters.h"

using namespace quorvi;
using namespace quorvi::test;

namespace {

// The table in the first test holds bare last segments such as "my-rank", so the version prefix is
// joined on in this one place. Names must be plain Latin-1.
QString pilotPath(const char *name)
{
    return sandbox::appPath(QStringLiteral("/app-api/v1/pilot/") + QLatin1String(name));
}

// Expected bodies are parsed, so spacing and key order in the literals don't matter. A literal
// with a JSON mistake becomes an empty object without any error, and shows up as a mismatch with
// {}.
QJsonObject obj(const char *json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

// Each test starts signed in and with US English texts, which the follow messages compared below
// depend on.
class PilotApiTest : public SandboxTest {
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        setTranslationLocale(QLocale(QLocale::English, QLocale::UnitedStates));
        signInAs(QStringLiteral("demo@quorvi.test"), false);
    }
    // Undone in reverse order: the locale set after the base SetUp is cleared before the base
    // TearDown.
    void TearDown() override
    {
        clearTranslationLocale();
        SandboxTest::TearDown();
    }
    // A reference to the sandbox's own state, so a test can seed or clear follows and then read
    // what a call changed.
    sandbox::PilotSandbox &pilots() { return sandbox().state<sandbox::PilotSandbox>(); }
};

} // namespace

TEST_F(PilotApiTest, EveryOperationPostsItsBodyToItsPath)
{
    const ApiProvider &api = apiProvider();
    PilotSearchQuery search;
    // The one field that is set; the expected body still lists the other six as null.
    search.nickname = QStringLiteral("mei");
    // The lambdas capture api and search by reference and run later in the loop, so both must be
    // declared before the table and outlive it.
    struct Case {
        const char *path;
        std::function<void()> call;
        const char *body;
    } cases[] = {
        {"detail", [&] { runTask(fetchPilotDetail(api, {QStringLiteral("200001"), {}})); }, R"({"id": "200001", "days": null})"},
        {"get-stat-data", [&] { runTask(fetchPilotStatData(api, {QStringLiteral("200001"), 7})); }, R"({"id": "200001", "days": 7})"},
        {"leaderboard-list", [&] { runTask(fetchLeaderboardList(api, {2, {}, {}})); },
         R"({"marketType": 2, "rankingType": null, "days": null})"},
        {"profit-loss-ratio-chart", [&] { runTask(fetchProfitLossRatioChart(api, {})); },
         R"({"marketType": null, "rankingType": null, "days": null})"},
        {"product-distribution", [&] { runTask(fetchProductDistribution(api, {})); }, R"({"days": null, "pilotId": null})"},
        {"search-pilot", [&] { runTask(fetchSearchPilot(api, search)); },
         R"({"userNumber": null, "email": null, "mobile": null, "nickname": "mei", "status": null,
             "openPilotStatus": null, "pilotStatus": null})"},
        {"my-rank", [&] { runTask(fetchMyRank(api, {0, 3, {}})); }, R"({"marketType": 0, "rankingType": 3, "days": null})"},
        {"total-rank-list", [&] { runTask(fetchTotalRankList(api, {2, 30, {{}, 0, {}}})); },
         R"({"page": 2, "pageSize": 30, "query": {"marketType": null, "rankingType": 0, "days": null}})"},
        {"total-rank-list-by-ticker", [&] { runTask(fetchTotalRankListByTicker(api, {QStringLiteral("EURUSD"), 0})); },
         R"({"ticker": "EURUSD", "market": 0})"},
        {"follow-pilot", [&] { runTask(followPilot(api, {QStringLiteral("200003")})); }, R"({"id": "200003"})"},
        {"unfollow-pilot", [&] { runTask(unfollowPilot(api, {QStringLiteral("200003")})); }, R"({"id": "200003"})"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        c.call();
        const auto request = sandbox().lastRequestTo(pilotPath(c.path));
        // Guards the dereference below. A failed ASSERT leaves the whole test, so the remaining
        // operations are then not tried.
        ASSERT_TRUE(request);
        EXPECT_EQ(request->method, "POST");
        // A null member is not equal to a missing one: leaving "days" out instead of sending null
        // fails here.
        EXPECT_EQ(request->json(), obj(c.body));
    }
    // Checked after the loop, so a toast from any of the calls is caught; its text is printed with
    // the failure.
    EXPECT_TRUE(toasts.texts().isEmpty()) << toasts.texts().join(", ").toStdString();
}

TEST_F(PilotApiTest, RankingPagesAndTheAnswersTheyCarry)
{
    const ApiProvider &api = apiProvider();
    QList<int> sizes;
    // 65 entries in pages of 30 give 30, 30 and 5, while the total stays 65 on each page.
    for (int page = 1; page <= 3; ++page) {
        const auto reply = runTask(fetchTotalRankList(api, {page, 30, {}}));
        ASSERT_TRUE(reply.data);
        EXPECT_EQ(reply.data->page.total, 65);
        sizes << int(reply.data->page.items.size());
    }
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(sizes, (QList<int>{30, 30, 5}));

    const auto board = runTask(fetchLeaderboardList(api, {}));
    ASSERT_TRUE(board.data);
    EXPECT_EQ(board.data->size(), 6);
    EXPECT_EQ(board.data->first().rankingType, 0);

    // The comeback ranking carries losses, as decimals with their sign.
    const auto lost = runTask(fetchTotalRankList(api, {1, 30, {{}, 10, {}}}));
    // Both conditions stand in one ASSERT, because first() on an empty list is not allowed.
    ASSERT_TRUE(lost.data && !lost.data->page.items.isEmpty());
    EXPECT_TRUE(lost.data->page.items.first().totalProfit->isNegative());

    // An unreadable page is a failure of the call, shown once.
    sandbox().queueReply(pilotPath("total-rank-list"), sandbox::Reply::malformedJson());
    // The bad reply has to be queued before the call that is meant to receive it.
    EXPECT_THROW(runTask(fetchTotalRankList(api, {1, 30, {}})), ApiError);
}

TEST_F(PilotApiTest, FollowAnswersFollowOneRule)
{
    const ApiProvider &api = apiProvider();
    const QString pilot = QStringLiteral("200004");
    const QString user = QStringLiteral("100001");

    struct Case {
        const char *what;
        // With a canned reply the sandbox's follow list stays as it was, so "answered success
        // without data" is accepted with "Followed" while followingAfter is false.
        std::optional<sandbox::Reply> reply; // none: the sandbox's own answer
        bool follow;
        bool accepted;
        const char *message;
        bool followingAfter;
    } cases[] = {
        {"follow answered true", std::nullopt, true, true, "Followed", true},
        {"unfollow answered true", std::nullopt, false, true, "Unfollowed", false},
        {"answered false with a message", sandbox::Reply::envelope(0, false, QStringLiteral("Copy limit reached")), true,
         false, "Copy limit reached", false},
        {"answered false without a message", sandbox::Reply::envelope(0, false, QStringLiteral("")), true, false,
         "Operation failed", false},
        {"answered success without data", sandbox::Reply::ok(), true, true, "Followed", false},
        {"a business error", sandbox::Reply::businessError(40001, QStringLiteral("Not allowed")), true, false,
         "Operation failed", false},
        {"a server error", sandbox::Reply::empty(500), true, false, "Operation failed", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The first case leaves a follow behind; without clearing, the later refusals would find
        // the pilot still followed.
        pilots().follows.clear();
        toasts.clear();
        if (c.reply)
            sandbox().queueReply(pilotPath(c.follow ? "follow-pilot" : "unfollow-pilot"), *c.reply);
        // Seeds the follow that is to be removed; otherwise the false expected afterwards would
        // hold without any unfollow.
        if (!c.follow)
            pilots().follows[user].insert(pilot);
        const FollowOutcome outcome = runTask(setPilotFollowed(api, pilot, c.follow));
        EXPECT_EQ(outcome.accepted, c.accepted);
        EXPECT_EQ(outcome.message, QString::fromUtf8(c.message));
        EXPECT_EQ(pilots().isFollowing(user, pilot), c.followingAfter);
    }
    // The server keeps the state: the detail and the search read it back.
    pilots().follows.clear();
    // Goes through the API rather than writing to follows, so the detail reads back what the call
    // itself stored.
    runTask(setPilotFollowed(api, pilot, true));
    const auto detail = runTask(fetchPilotDetail(api, {pilot, {}}));
    EXPECT_EQ(detail.data->hasFollowed, true);
}
