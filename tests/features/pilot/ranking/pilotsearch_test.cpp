// Pilot search against the sandbox: the debounce, the newest search
// winning, the history rules, one history per user across a sign-out, and
// following from a result row.
#include "keyvaluestore.h"
#include "pilotdata.h"
#include "pilotsearchcontroller.h"
#include "sandboxfixture.h"
#include "translationtable.h"

#include "qtprinters.h"

using namespace quorvi;
using namespace quorvi::test;

namespace {

// Queued replies and request counts both go by this path, so it has to match the one the
// controller's search is sent to.
const QString kSearch = sandbox::appPath(QStringLiteral("/app-api/v1/pilot/search-pilot"));

class PilotSearchTest : public SandboxTest {
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        // Fixes the language, because the toasts are compared with English text.
        setTranslationLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    void TearDown() override
    {
        clearTranslationLocale();
        SandboxTest::TearDown();
    }
    // Always a new controller, with its history read for the user signed in at that moment, so
    // call it after signInAs(). A pointer from an earlier call must not be used afterwards.
    PilotSearchController *controller()
    {
        locator().remove<PilotSearchController>();
        return locator().put(new PilotSearchController);
    }
    // Searches directly, without going through the field's keyword and its half-second delay, and
    // returns when the search has ended.
    void search(PilotSearchController *c, const QString &keyword)
    {
        runTask(c->searchPilots(keyword));
    }
    // The keywords as the sandbox received them, in order of arrival, so a half-typed one that
    // slipped out would show up here.
    QStringList sentKeywords()
    {
        QStringList out;
        for (const auto &r : sandbox().requestsTo(kSearch))
            out << r.json().value(QStringLiteral("nickname")).toString();
        return out;
    }
};

} // namespace

TEST_F(PilotSearchTest, TheKeywordIsSearchedHalfASecondAfterItsLastChange)
{
    signInAs(QStringLiteral("demo@quorvi.test"), false);
    // Time runs five times faster until the test ends: the half second takes about 100 ms, which
    // the 150 ms spin below outlasts.
    ClockSpeed fast(5);
    PilotSearchController *c = controller();
    c->setKeyword(QStringLiteral("M"));
    c->setKeyword(QStringLiteral("Me"));
    c->setKeyword(QStringLiteral("Mei"));
    EXPECT_EQ(sandbox().countTo(kSearch), 0);
    ASSERT_TRUE(waitUntil([&] { return c->results()->count() > 0; }));
    // One request for three changes: each change starts the wait again, so "M" and "Me" are never
    // sent.
    EXPECT_EQ(sentKeywords(), QStringList{"Mei"});
    EXPECT_EQ(c->history(), QStringList{"Mei"});

    // Clearing the field shows the history again and sends nothing.
    c->clearKeyword();
    spin(150);
    EXPECT_EQ(c->results()->count(), 0);
    EXPECT_EQ(sandbox().countTo(kSearch), 1);
}

TEST_F(PilotSearchTest, OnlyTheNewestSearchFillsTheResults)
{
    signInAs(QStringLiteral("demo@quorvi.test"), false);
    PilotSearchController *c = controller();
    const QJsonObject stale{{QStringLiteral("id"), QStringLiteral("1")}, {QStringLiteral("userName"), QStringLiteral("Stale")}};
    // The queued reply serves one request only. The search for "Lena" takes it and is answered 400
    // ms late, while "Omar" gets the sandbox's normal answer.
    sandbox().queueReply(kSearch, sandbox::Reply::ok(QJsonArray{stale}).after(400));
    c->chooseHistory(QStringLiteral("Lena"));
    // Gives the first request time to go out and take the queued reply before the second one
    // follows.
    spin(20);
    c->chooseHistory(QStringLiteral("Omar"));
    // Well beyond the 400 ms delay, so the late answer has had its chance to overwrite the newer
    // results.
    spin(1200);
    ASSERT_GT(c->results()->count(), 0);
    for (const QVariantMap &row : c->results()->rows())
        EXPECT_TRUE(row.value(QStringLiteral("userName")).toString().startsWith(QStringLiteral("Omar")));
    EXPECT_FALSE(c->isSearching());
    // The superseded keyword is not recorded either.
    EXPECT_FALSE(c->history().contains(QStringLiteral("Lena")));
}

TEST_F(PilotSearchTest, HistoryRules)
{
    signInAs(QStringLiteral("demo@quorvi.test"), false);
    PilotSearchController *c = controller();
    for (const char *k : {"gamma", "alpha", "beta"})
        c->addPilotSearchHistory(QString::fromLatin1(k));
    // Newest first, the reverse of the order in which they were added.
    ASSERT_EQ(c->history(), (QStringList{"beta", "alpha", "gamma"}));

    // A search that finds someone moves its keyword to the front; one that finds nobody changes nothing.
    sandbox().queueReply(kSearch, sandbox::Reply::ok(QJsonArray{QJsonObject{{QStringLiteral("id"), QStringLiteral("7")}}}));
    search(c, QStringLiteral("alpha"));
    EXPECT_EQ(c->history(), (QStringList{"alpha", "beta", "gamma"}));
    search(c, QStringLiteral("nobody-is-called-this"));
    EXPECT_EQ(c->results()->count(), 0);
    EXPECT_EQ(c->history(), (QStringList{"alpha", "beta", "gamma"}));

    // Blanks are kept as typed; the eleventh keyword drops the oldest.
    c->addPilotSearchHistory(QStringLiteral("  "));
    // Three keywords and the blank one make 4, and eight more make 12. The limit of 10 drops
    // "gamma" and then "beta", which leaves "alpha" as the oldest.
    for (int i = 0; i < 8; ++i)
        c->addPilotSearchHistory(QStringLiteral("k%1").arg(i));
    EXPECT_EQ(c->history().size(), 10);
    EXPECT_EQ(c->history().last(), QStringLiteral("alpha"));
    EXPECT_TRUE(c->history().contains(QStringLiteral("  ")));
    auto *store = locator().find<KeyValueStore>();
    // The stored list matches the one in memory, order included, so it would survive the
    // controller.
    EXPECT_EQ(store->readTextList(PilotSearchController::historyKey()), c->history());

    // An empty keyword sends nothing; a failed search empties the results.
    const int sent = sandbox().countTo(kSearch);
    search(c, QString());
    // Compared with the count taken just before, since the searches above have already sent
    // requests.
    EXPECT_EQ(sandbox().countTo(kSearch), sent);
    sandbox().queueReply(kSearch, sandbox::Reply::malformedJson());
    search(c, QStringLiteral("Mei"));
    EXPECT_EQ(c->results()->count(), 0);
    EXPECT_FALSE(c->isSearching());

    c->clearPilotSearchHistory();
    EXPECT_TRUE(c->history().isEmpty());
    // Clearing removes the stored entry itself and does not leave an empty list behind.
    EXPECT_FALSE(store->contains(PilotSearchController::historyKey()));
}

TEST_F(PilotSearchTest, EachUserKeepsTheirOwnHistoryAcrossASignOut)
{
    signInAs(QStringLiteral("demo@quorvi.test"), false);
    PilotSearchController *c = controller();
    search(c, QStringLiteral("Yuna"));
    ASSERT_EQ(c->history(), QStringList{"Yuna"});

    // Another user on the same machine sees none of it.
    locator().remove<PilotSearchController>();
    // An empty user id stands for the sign-out.
    app->setUserId({});
    signInAs(QStringLiteral("pilot@quorvi.test"), false);
    // Created only after the second sign-in, because historyKey() takes no argument and has to
    // follow the current user.
    c = controller();
    EXPECT_TRUE(c->history().isEmpty());
    search(c, QStringLiteral("Hana"));
    EXPECT_EQ(c->history(), QStringList{"Hana"});

    // The first user finds theirs again.
    app->setUserId({});
    signInAs(QStringLiteral("demo@quorvi.test"), false);
    c = controller();
    EXPECT_EQ(c->history(), QStringList{"Yuna"});
    // The shared key of earlier builds is neither read nor written.
    EXPECT_FALSE(locator().find<KeyValueStore>()->contains(QStringLiteral("pilot_search_history")));
}

TEST_F(PilotSearchTest, FollowingFromAResultRow)
{
    signInAs(QStringLiteral("demo@quorvi.test"), false);
    PilotSearchController *c = controller();
    search(c, QStringLiteral("Kenji Watanabe"));
    ASSERT_GT(c->results()->count(), 0);
    const QString id = c->results()->at(0).value(QStringLiteral("id")).toString();

    runTask(c->toggleSearchResultFollow(id));
    EXPECT_TRUE(c->results()->at(0).value(QStringLiteral("hasFollowed")).toBool());
    // The sandbox's own record is checked as well as the row, so a row that changed without
    // reaching the server would fail.
    EXPECT_TRUE(sandbox().state<sandbox::PilotSandbox>().isFollowing(QStringLiteral("100001"), id));
    EXPECT_EQ(toasts.texts().last(), QStringLiteral("Followed"));

    // A refusal shows the server's message and leaves the row.
    sandbox().state<sandbox::PilotSandbox>().followRefusal = QStringLiteral("Try again later");
    // The row is followed by now, so this toggle asks to unfollow; hasFollowed staying true shows
    // that the refusal changed nothing.
    runTask(c->toggleSearchResultFollow(id));
    EXPECT_TRUE(c->results()->at(0).value(QStringLiteral("hasFollowed")).toBool());
    EXPECT_EQ(toasts.texts().last(), QStringLiteral("Try again later"));

    // One's own row sends nothing.
    const int sent = sandbox().countTo(sandbox::appPath(QStringLiteral("/app-api/v1/pilot/unfollow-pilot")));
    // The result carries the id of the signed-in demo user, which is what makes the row isSelf.
    sandbox().queueReply(kSearch, sandbox::Reply::ok(QJsonArray{QJsonObject{{QStringLiteral("id"), QStringLiteral("100001")}}}));
    search(c, QStringLiteral("me"));
    EXPECT_TRUE(c->results()->at(0).value(QStringLiteral("isSelf")).toBool());
    runTask(c->toggleSearchResultFollow(QStringLiteral("100001")));
    // The 1 is the follow from the start of this test. Both paths are counted, so a toggle in
    // either direction would be noticed.
    EXPECT_EQ(sandbox().countTo(sandbox::appPath(QStringLiteral("/app-api/v1/pilot/follow-pilot"))), 1);
    EXPECT_EQ(sandbox().countTo(sandbox::appPath(QStringLiteral("/app-api/v1/pilot/unfollow-pilot"))), sent);
}
