// The pilot detail's controller against the sandbox: the tagged start and
// the detail it loads, the copiers trend against the copier count, periods
// switched faster than the server answers, follow and unfollow by the one
// follow rule, the follower count's arithmetic, one's own page, and failed
// loads.
#include "pilotapi.h"
#include "pilotdata.h"
#include "pilotdetailcontroller.h"
#include "sandboxfixture.h"
#include "translationtable.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QMap>

#include "qtprinters.h"

using namespace quorvi;
using namespace quorvi::test;

namespace {

// Both the replies queued and the requests counted below are matched by path, so a name goes
// through the same prefix and sandbox::appPath everywhere.
QString pilotPath(const char *name)
{
    return sandbox::appPath(QStringLiteral("/app-api/v1/pilot/") + QLatin1String(name));
}

// These four are built during static initialization, before a fixture is set up, so pilotPath and
// what it calls must not depend on the running sandbox.
const QString kDetail = pilotPath("detail");
const QString kStats = pilotPath("get-stat-data");
const QString kFollow = pilotPath("follow-pilot");
const QString kUnfollow = pilotPath("unfollow-pilot");

// The rank is a QVariant rather than an int so that a test can hand over a value of the wrong
// kind, such as text or a fraction.
QVariantMap pilotArgs(const QString &id, const QVariant &rank = 3)
{
    return {{QStringLiteral("userId"), id},
            {QStringLiteral("userName"), QStringLiteral("Lena Hoffmann")},
            {QStringLiteral("avatarUrl"), QStringLiteral("https://static.quorvi.test/a.png")},
            {QStringLiteral("rank"), rank}};
}

// A statistics answer whose ROI names its period.
sandbox::Reply statsFor(int days, int delayMs)
{
    // The period is written into both figures, so a test can tell whose answer is on the page: 7
    // days gives an ROI shown as "7.00" and 70 copiers. The delay decides the order in which
    // answers arrive, whatever the order of the requests.
    return sandbox::Reply::ok(QJsonObject{{QStringLiteral("roi"), QString::number(days)},
                                          {QStringLiteral("copiers"), QString::number(days * 10)}})
        .after(delayMs);
}

// Signs in a demo account for each test and gives short ways to open a page, run a follow to its
// end and read the sandbox's own pilot state. Tests that need another account sign in again
// themselves.
class PilotDetailTest : public SandboxTest {
protected:
    // The base set-up comes first, as the sign-in works on what it prepares. The locale is fixed
    // to US English because the tests compare finished texts such as "48,210.50" and "Followed".
    void SetUp() override
    {
        SandboxTest::SetUp();
        setTranslationLocale(QLocale(QLocale::English, QLocale::UnitedStates));
        signInAs(QStringLiteral("demo@quorvi.test"), false);
    }
    void TearDown() override
    {
        // The locale set in SetUp is global state, so it is cleared here to keep it from reaching
        // the next test.
        clearTranslationLocale();
        SandboxTest::TearDown();
    }
    // With wait, the event loop runs until the detail has loaded or failed; a timeout is reported
    // as a failure but the controller is still returned. Without it the caller gets the page still
    // loading, which is needed to act before the detail's answer arrives.
    PilotDetailController *open(const QVariantMap &arguments, bool wait = true)
    {
        PilotDetailController *c = registerPilotDetailController(arguments);
        if (wait)
            EXPECT_TRUE(waitUntil([&] { return !c->isLoading(); }));
        return c;
    }
    // Runs one follow toggle to its end.
    void toggle(PilotDetailController *c)
    {
        // The task form returns only when the follow has finished, so flag and count can be read
        // right after it. Tests that need a request still on its way call
        // togglePilotDetailFollow() instead.
        runTask(c->togglePilotDetailFollowTask());
    }
    // This is the text as shown, with two decimals: an answer of "15" reads "15.00" here.
    QString roi(PilotDetailController *c) { return c->statisticsView().value(QStringLiteral("roi")).toString(); }
    // The server's side of a follow, used to check that a change on the page also reached the
    // sandbox.
    sandbox::PilotSandbox &pilots() { return sandbox().state<sandbox::PilotSandbox>(); }
};

} // namespace

TEST_F(PilotDetailTest, StartsUnderItsOwnTagAndLoadsTheDetail)
{
    PilotDetailController *a = open(pilotArgs(QStringLiteral("200001")));
    PilotDetailController *b = open(pilotArgs(QStringLiteral("200001")));
    // Two openings of one pilot: two controllers under two tags.
    EXPECT_NE(a, b);
    // The user id is the same for both, so the part after "pilot_ranking_detail_200001_" has to
    // differ, or the second opening would take the first one's place in the locator.
    EXPECT_NE(a->tag(), b->tag());
    EXPECT_TRUE(a->tag().startsWith(QStringLiteral("pilot_ranking_detail_200001_")));
    EXPECT_EQ(locator().find<PilotDetailController>(a->tag()), a);
    // The first load names no period but sends an explicit null for days; the controller still
    // reports 30 as the period shown.
    EXPECT_EQ(sandbox().lastRequestTo(kDetail)->json(), QJsonDocument::fromJson(R"({"id": "200001", "days": null})").object());

    EXPECT_EQ(a->userName(), QStringLiteral("Lena Hoffmann"));
    EXPECT_EQ(a->rank(), 3);
    EXPECT_EQ(a->days(), 30);
    EXPECT_TRUE(a->hasDetail());
    EXPECT_FALSE(a->isFollowed());
    EXPECT_EQ(a->userStats().value(QStringLiteral("daysJoined")).toString(), QStringLiteral("412"));
    // The three counts in one form, the one the page writes after a follow.
    EXPECT_EQ(a->userStats().value(QStringLiteral("followers")).toString(), QStringLiteral("1800"));
    // One copier count on the whole page.
    const auto digits = [](QString t) { return t.remove(u','); };
    // The two figures may be grouped differently, so they are compared by digits alone: "5,400"
    // and "5400" both pass. The lambda takes its text by value because remove() changes it in
    // place.
    EXPECT_EQ(digits(a->userStats().value(QStringLiteral("totalCopiers")).toString()), QStringLiteral("5400"));
    EXPECT_EQ(digits(a->statisticsView().value(QStringLiteral("copiers")).toString()), QStringLiteral("5400"));
    EXPECT_EQ(a->profitLoss().value(QStringLiteral("maxProfit")).toString(), QStringLiteral("48,210.50"));
    EXPECT_EQ(a->statisticsView().value(QStringLiteral("roi")).toString(), QStringLiteral("4.94"));
    // Winning and losing trades share the whole.
    EXPECT_EQ(a->statisticsView().value(QStringLiteral("winLoss")).toString(), QStringLiteral("82.00 : 18.00"));
    EXPECT_EQ(a->copiersSeries().size(), 10);
    EXPECT_EQ(a->profitLossSeries().size(), 10);
    EXPECT_EQ(a->distributionView().value(QStringLiteral("market")).toList().first().toMap().value(QStringLiteral("name")),
              QStringLiteral("Forex"));

    // Removing one by its tag leaves the other.
    removePilotDetailController(a->tag());
    EXPECT_EQ(locator().find<PilotDetailController>(b->tag()), b);

    // A pilot without a trend chart: two empty series; without a description: "".
    PilotDetailController *noTrend = open(pilotArgs(QStringLiteral("200002")));
    EXPECT_TRUE(noTrend->hasDetail());
    EXPECT_TRUE(noTrend->copiersSeries().isEmpty());
    EXPECT_TRUE(noTrend->profitLossSeries().isEmpty());
    EXPECT_EQ(open(pilotArgs(QStringLiteral("200003")))->description(), QString());
}

// The copiers trend is the copier count over the last days: its last point is
// today's count, the one the page's "total copiers" and statistics show.
TEST_F(PilotDetailTest, TheCopiersTrendEndsTodayAtTheCopierCountThePageShows)
{
    // The label is midnight UTC of the current UTC day, turned into local time, and so not simply
    // the local date. Five hours west of UTC, midnight of 10 March is 19:00 on 9 March, and the
    // label reads "03/09".
    const QString today =
        QDateTime(QDateTime::currentDateTimeUtc().date(), QTime(0, 0), Qt::UTC).toLocalTime().toString(QStringLiteral("MM/dd"));
    // The pilots cover a rising series, a level one and a single point. With one point the loop
    // over neighbours does not run and the first-to-last comparison is skipped.
    const struct {
        const char *pilot;
        qsizetype points;
        bool flat; // the same count every day
    } cases[] = {{"200001", 10, false}, {"200003", 7, true}, {"200004", 1, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.pilot);
        PilotDetailController *d = open(pilotArgs(QString::fromLatin1(c.pilot)));
        QString total = d->userStats().value(QStringLiteral("totalCopiers")).toString();
        total.remove(u',');
        // Without this stop, a missing total and a missing copiers figure would be two empty texts
        // and count as equal.
        ASSERT_FALSE(total.isEmpty());
        EXPECT_EQ(d->statisticsView().value(QStringLiteral("copiers")).toString().remove(u','), total);
        const QList<TrendChartPoint> &series = d->copiersSeries();
        ASSERT_EQ(series.size(), c.points);
        // The point's value is made a whole number so that it prints as plain digits, like the
        // total without its commas.
        EXPECT_EQ(QString::number(qint64(series.last().value)), total);
        EXPECT_EQ(series.last().label, today);
        // Neighbouring labels must differ, so one day cannot appear twice in a row. A series that
        // is not flat may dip on the way, but no point may lie above today's.
        for (qsizetype i = 1; i < series.size(); ++i) {
            EXPECT_NE(series.at(i).label, series.at(i - 1).label) << i;
            if (c.flat)
                EXPECT_EQ(series.at(i).value, series.last().value) << i;
            else
                EXPECT_LE(series.at(i).value, series.last().value) << i;
        }
        // The loop alone would accept a level series, since it allows equal values; the strict
        // comparison demands a real rise from first to last.
        if (!c.flat && series.size() > 1)
            EXPECT_LT(series.first().value, series.last().value);
        // The profit-loss trend covers the same days.
        ASSERT_EQ(d->profitLossSeries().size(), c.points);
        EXPECT_EQ(d->profitLossSeries().last().label, today);
    }
}

namespace {

// A figure as the page writes it, as a number ("-1,234.50").
double figure(QString text)
{
    return text.remove(u',').toDouble();
}

} // namespace

// Each period's analysis is of that period: its own profit, below the
// all-time total, and an ROI that is that profit of one and the same capital.
TEST_F(PilotDetailTest, EachPeriodShowsItsOwnProfitAndTheRoiOfIt)
{
    PilotDetailController *c = open(pilotArgs(QStringLiteral("200001")));
    // Read before the loop as the upper bound for the three periods.
    const double allTime = figure(c->profitLoss().value(QStringLiteral("totalProfit")).toString());
    ASSERT_GT(allTime, 0);
    QMap<int, double> profit, rate;
    // Each load replaces the statistics view, so profit and rate are copied out before the next
    // period is asked for.
    for (int days : {7, 15, 30}) {
        SCOPED_TRACE(days);
        runTask(c->loadPilotStatisticsTask(days));
        profit[days] = figure(c->statisticsView().value(QStringLiteral("totalProfit")).toString());
        rate[days] = figure(roi(c));
        EXPECT_GT(profit[days], 0);
        EXPECT_LT(profit[days], allTime);
    }
    // For this pilot a longer period must have earned strictly more, so one answer served for two
    // periods would fail here.
    EXPECT_LT(profit[7], profit[15]);
    EXPECT_LT(profit[15], profit[30]);
    // With one capital, rate divided by profit is the same for each period. If the 30-day rate is
    // 4.94 and the 7-day profit a quarter of the 30-day one, the 7-day rate must be near 1.235.
    // Both rates are read from two-decimal text, each up to 0.005 off, so the tolerance lies just
    // above 0.01.
    for (int days : {7, 15})
        EXPECT_NEAR(rate[days], profit[days] * rate[30] / profit[30], 0.011) << days;
}

// The profit-loss trend is the profit made since the detail's period began:
// today's point is the period's profit the analysis shows beside it, and the
// week's rise is the 7-day profit.
TEST_F(PilotDetailTest, TheProfitTrendEndsAtTheProfitOfThePeriodShown)
{
    const struct {
        const char *pilot;
        qsizetype points;
        bool losses; // a pilot losing every day
    } cases[] = {{"200001", 10, false}, {"200003", 7, true}, {"200004", 1, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.pilot);
        PilotDetailController *d = open(pilotArgs(QString::fromLatin1(c.pilot)));
        const QList<TrendChartPoint> &series = d->profitLossSeries();
        ASSERT_EQ(series.size(), c.points);
        const double period = figure(d->statisticsView().value(QStringLiteral("totalProfit")).toString());
        // The tolerance is below one cent, so a trend that ends a whole cent away from the
        // analysis fails.
        EXPECT_NEAR(series.last().value, period, 0.005);
        for (qsizetype i = 1; i < series.size(); ++i) {
            if (c.losses)
                EXPECT_LT(series.at(i).value, series.at(i - 1).value) << i;
        }
        // Together with the strict fall checked above, a first point below zero means the whole
        // series is negative.
        if (c.losses)
            EXPECT_LT(series.first().value, 0);
        if (series.size() == 10) {
            // With ten points the last is index 9, and index 2 is the close of the day seven days
            // earlier, so the difference holds the profits of indices 3 to 9. It is taken before
            // the 7-day load because series refers to the controller's own list.
            const double weekRise = series.last().value - series.at(2).value;
            runTask(d->loadPilotStatisticsTask(7));
            EXPECT_NEAR(weekRise, figure(d->statisticsView().value(QStringLiteral("totalProfit")).toString()), 0.005);
        }
    }
}

TEST_F(PilotDetailTest, ArgumentsOfTheWrongKindAndAnEmptyUser)
{
    // No user: nothing is asked and the page leaves its loading state.
    PilotDetailController *none = open({});
    EXPECT_EQ(sandbox().countTo(kDetail), 0);
    EXPECT_FALSE(none->hasDetail());
    // Asking for a period by hand must be as silent as the opening was: no user, no request, and
    // the view keeps its zero form.
    runTask(none->loadPilotStatisticsTask(7));
    EXPECT_EQ(sandbox().countTo(kStats), 0);
    EXPECT_EQ(none->statisticsView().value(QStringLiteral("winLoss")).toString(), QStringLiteral("0.00 : 0.00"));

    // A whole number counts whether it is held as an int or a double, so 7.0 gives 7. A fraction,
    // a missing value and even the readable text "3" give 0.
    struct Case {
        QVariant rank;
        int expected;
    } cases[] = {{5, 5}, {QVariant(7.0), 7}, {QStringLiteral("3"), 0}, {QVariant(2.5), 0}, {QVariant(), 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rank.toString().toStdString());
        // The page is not waited for: the rank comes from the arguments and must be there before
        // the detail's answer.
        PilotDetailController *d = open(pilotArgs(QStringLiteral("200001"), c.rank), false);
        EXPECT_EQ(d->rank(), c.expected);
    }
    // A user id that is no text is left out: nothing loads.
    sandbox().clearRequests();
    // The pages opened in the loop ask for their detail too, so the count of 0 holds only because
    // the record was cleared just before.
    open({{QStringLiteral("userId"), 200001}});
    EXPECT_EQ(sandbox().countTo(kDetail), 0);
}

// Rests on one rule: only the answer to the newest request may change the figures, whether that
// request succeeds or fails.
TEST_F(PilotDetailTest, PeriodsSwitchedQuicklyShowTheLastChoice)
{
    PilotDetailController *c = open(pilotArgs(QStringLiteral("200001")));
    // 7 days answers late, 15 at once: the 7-day answer must not land on top.
    sandbox().queueReply(kStats, statsFor(7, 400));
    // Queued replies are handed out in the order of the requests, so the 7-day reply goes to the
    // first call below and this one to the second.
    sandbox().queueReply(kStats, statsFor(15, 0));
    c->loadPilotStatistics(7);
    c->loadPilotStatistics(15);
    // Period and label change at the press, before an answer has come.
    EXPECT_EQ(c->days(), 15);
    EXPECT_EQ(c->periodLabelKey(), QStringLiteral("pilotRanking_days15"));
    ASSERT_TRUE(waitUntil([&] { return roi(c) == QStringLiteral("15.00"); }));
    // The wait outlasts the 400 ms of the late answer, so the second look happens after it has
    // arrived and been dropped. Without it the test would end too early to notice a wrong
    // overwrite.
    spin(600);
    EXPECT_EQ(roi(c), QStringLiteral("15.00"));
    const auto requests = sandbox().requestsTo(kStats);
    // The earlier request is really sent and not held back; it is its answer that is ignored.
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests.at(1).json(), QJsonDocument::fromJson(R"({"id": "200001", "days": 15})").object());

    // A failed period keeps the figures while the picker shows the new period.
    sandbox().queueReply(kStats, sandbox::Reply::empty(500));
    runTask(c->loadPilotStatisticsTask(30));
    EXPECT_EQ(c->days(), 30);
    EXPECT_EQ(roi(c), QStringLiteral("15.00"));
    // A failed newest request does not let an older late answer in either.
    sandbox().queueReply(kStats, statsFor(7, 300));
    sandbox().queueReply(kStats, sandbox::Reply::empty(500));
    c->loadPilotStatistics(7);
    c->loadPilotStatistics(15);
    // Longer than the 300 ms of the 7-day answer, which would show as "7.00" if the failure of the
    // newer request had made the older one valid again.
    spin(500);
    EXPECT_EQ(roi(c), QStringLiteral("15.00"));
}

TEST_F(PilotDetailTest, APeriodChosenWhileTheDetailLoadsKeepsItsFigures)
{
    // The detail carries statistics of its own, with an ROI of 99, and comes 400 ms late, after
    // the 7-day answer. Once it lands, the rest of it must be taken over but not those statistics,
    // or the page would show 99.00 under a 7-day label.
    sandbox().queueReply(kDetail, sandbox::Reply::ok(QJsonObject{{QStringLiteral("statisticsInfo"),
                                                                  QJsonObject{{QStringLiteral("roi"), QStringLiteral("99")}}}})
                                      .after(400));
    sandbox().queueReply(kStats, statsFor(7, 0));
    // Must not wait here, as the period has to be chosen while the detail is still on its way.
    PilotDetailController *c = open(pilotArgs(QStringLiteral("200001")), false);
    c->loadPilotStatistics(7);
    ASSERT_TRUE(waitUntil([&] { return !c->isLoading(); }));
    EXPECT_TRUE(c->hasDetail());
    EXPECT_EQ(roi(c), QStringLiteral("7.00"));
}

// Follows the flag, the shown count, the detail held by the controller and the sandbox's record
// through acceptance, refusal and a double press.
TEST_F(PilotDetailTest, FollowAndUnfollowByTheOneRule)
{
    PilotDetailController *c = open(pilotArgs(QStringLiteral("200001")));
    toggle(c);
    EXPECT_TRUE(c->isFollowed());
    EXPECT_EQ(c->userStats().value(QStringLiteral("followers")).toString(), QStringLiteral("1801"));
    // The loaded detail must carry the new flag as well, not just the controller's own
    // isFollowed().
    EXPECT_EQ(c->detail()->hasFollowed, true);
    EXPECT_EQ(toasts.texts(), QStringList{QStringLiteral("Followed")});
    EXPECT_TRUE(pilots().isFollowing(app->userId(), QStringLiteral("200001")));

    toggle(c);
    EXPECT_FALSE(c->isFollowed());
    EXPECT_EQ(c->userStats().value(QStringLiteral("followers")).toString(), QStringLiteral("1800"));
    // The press on a followed pilot goes to the unfollow path. It also leaves the account not
    // following, which the refusals below need so that each press is sent to kFollow and takes the
    // queued reply.
    EXPECT_EQ(sandbox().countTo(kUnfollow), 1);

    // Answers that are no acceptance change neither the flag nor the count.
    struct Case {
        const char *name;
        sandbox::Reply reply;
        QString toast;
    } refusals[] = {
        {"data false", sandbox::Reply::envelope(0, false, QStringLiteral("Follow limit reached")), QStringLiteral("Follow limit reached")},
        {"business error", sandbox::Reply::businessError(40001, QStringLiteral("Not allowed")), QStringLiteral("Not allowed")},
        {"server failure", sandbox::Reply::empty(500), QString()},
    };
    for (const Case &r : refusals) {
        SCOPED_TRACE(r.name);
        // Cleared on each pass, since the "Followed" toast of the first follow or the message of
        // the previous case would otherwise spoil the checks.
        toasts.clear();
        sandbox().queueReply(kFollow, r.reply);
        toggle(c);
        EXPECT_FALSE(c->isFollowed());
        EXPECT_EQ(c->userStats().value(QStringLiteral("followers")).toString(), QStringLiteral("1800"));
        // The server failure has no message of its own to expect; for it only the absence of
        // "Followed" is checked.
        if (!r.toast.isEmpty())
            EXPECT_TRUE(toasts.texts().contains(r.toast)) << toasts.texts().join(u'|').toStdString();
        EXPECT_FALSE(toasts.texts().contains(QStringLiteral("Followed")));
    }

    // One request per press: a second press while the first is on its way sends nothing.
    sandbox().clearRequests();
    sandbox().queueReply(kFollow, sandbox::Reply::ok(true).after(300));
    c->togglePilotDetailFollow();
    // The busy flag must be set before the call returns, because the second press follows at once
    // with no event loop in between.
    EXPECT_TRUE(c->followBusy());
    c->togglePilotDetailFollow();
    ASSERT_TRUE(waitUntil([&] { return !c->followBusy(); }));
    // Both paths are summed: a second press let through might be sent as an unfollow, which a
    // count of follows alone would miss.
    EXPECT_EQ(sandbox().countTo(kFollow) + sandbox().countTo(kUnfollow), 1);
    EXPECT_TRUE(c->isFollowed());
}

TEST_F(PilotDetailTest, OnesOwnPageHasNoFollow)
{
    // The sign-in comes before the opening so that app->userId() already names this pilot and the
    // page is opened for that very id.
    signInAs(QStringLiteral("pilot@quorvi.test"), false);
    PilotDetailController *own = open(pilotArgs(app->userId()));
    EXPECT_TRUE(own->isSelf());
    toggle(own);
    // The toggle still runs to its end, but without a request in either direction. The page of
    // another pilot under the same account is not one's own.
    EXPECT_EQ(sandbox().countTo(kFollow) + sandbox().countTo(kUnfollow), 0);
    EXPECT_FALSE(open(pilotArgs(QStringLiteral("200001")))->isSelf());
}

// The count is read from text, changed by the delta and then held within 0 and 2147483648. What
// cannot be read as a whole number is left as it is.
TEST_F(PilotDetailTest, FollowerCountArithmetic)
{
    // A QJsonValue lets one table hold text, a number and a missing key. The order of steps shows
    // in 9000000000 with -1: the sum 8999999999 is cut to 2147483648, while cutting first would
    // give 2147483647. And 2147483647 plus 1 must give 2147483648, so the sum needs more than a
    // 32-bit int.
    struct Case {
        const char *name;
        QJsonValue followers; // undefined: no key
        bool hasStats;
        int delta;
        const char *expected; // the followers figure afterwards
    } cases[] = {
        {"grouped", QStringLiteral("1,234"), true, 1, "1235"},
        {"blanks, at the floor", QStringLiteral(" 0 "), true, -1, "0"},
        {"at the top of the range", QStringLiteral("2147483648"), true, 1, "2147483648"},
        {"one past an int", QStringLiteral("2147483647"), true, 1, "2147483648"},
        {"above the range", QStringLiteral("9000000000"), true, -1, "2147483648"},
        {"a number on the wire", 12, true, 1, "13"},
        {"empty text", QStringLiteral(""), true, 1, ""},
        {"letters", QStringLiteral("many"), true, 1, "many"},
        {"a fraction", QStringLiteral("12.5"), true, 1, "12.5"},
        {"no followers", QJsonValue(QJsonValue::Undefined), true, 1, "0"},
        {"no stats", QJsonValue(QJsonValue::Undefined), false, 1, "0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QJsonObject stats{{QStringLiteral("daysJoined"), QStringLiteral("9")}};
        // An absent key and an empty text are different cases: the first is shown as "0", the
        // second stays empty.
        if (!c.followers.isUndefined())
            stats.insert(QStringLiteral("followers"), c.followers);
        QJsonObject detail{{QStringLiteral("hasFollowed"), false}};
        if (c.hasStats)
            detail.insert(QStringLiteral("userStats"), stats);
        sandbox().queueReply(kDetail, sandbox::Reply::ok(detail));
        PilotDetailController *d = open(pilotArgs(QStringLiteral("200001")));
        ASSERT_TRUE(d->hasDetail());
        // Taken before the change, so that an unreadable count can be shown to leave the whole
        // detail alone, without even adding a key.
        const QJsonObject before = d->detail()->toJson();
        d->adjustPilotFollowerCount(c.delta);
        EXPECT_EQ(d->userStats().value(QStringLiteral("followers")).toString(), QString::fromLatin1(c.expected));
        // The detail may have no userStats at all, so nullopt is passed on instead of reaching
        // through an empty optional. Where the count is readable, the neighbouring daysJoined must
        // survive the rewrite.
        if (!parseFollowerCount(d->detail()->userStats ? d->detail()->userStats->followers : std::nullopt))
            EXPECT_EQ(d->detail()->toJson(), before); // unreadable: the detail is left as it was
        else
            EXPECT_EQ(d->detail()->userStats->daysJoined, QStringLiteral("9"));
    }
}

// A server error, broken JSON, one unreadable figure and an answer without data must all end
// alike. A single bad value, here "lots" as a profit, rejects the whole detail rather than just
// that field.
TEST_F(PilotDetailTest, FailedDetailLeavesTheZeroForms)
{
    for (sandbox::Reply reply : {sandbox::Reply::empty(500), sandbox::Reply::malformedJson(),
                                 sandbox::Reply::ok(QJsonObject{{QStringLiteral("profitLossData"),
                                                                 QJsonObject{{QStringLiteral("totalProfit"), QStringLiteral("lots")}}}}),
                                 sandbox::Reply::ok()}) {
        sandbox().queueReply(kDetail, reply);
        PilotDetailController *c = open(pilotArgs(QStringLiteral("200001")));
        EXPECT_FALSE(c->isLoading());
        EXPECT_FALSE(c->hasDetail());
        EXPECT_EQ(c->userStats().value(QStringLiteral("followers")).toString(), QStringLiteral("0"));
        EXPECT_EQ(c->profitLoss().value(QStringLiteral("totalProfit")).toString(), QStringLiteral("0.00"));
        EXPECT_EQ(c->statisticsView().value(QStringLiteral("copiers")).toString(), QStringLiteral("0"));
        EXPECT_TRUE(c->copiersSeries().isEmpty());
        EXPECT_TRUE(c->distributionView().value(QStringLiteral("ticker")).toList().isEmpty());
        // No detail: a follow changes the flag but no count.
        toggle(c);
        // Following does not depend on the detail, so the accepted answer still sets the flag, and
        // it must not make a detail appear.
        EXPECT_TRUE(c->isFollowed());
        EXPECT_FALSE(c->hasDetail());
        // Takes the follow back, so the next pass does not start with the sandbox holding this
        // account as a follower.
        toggle(c);
    }
}

TEST_F(PilotDetailTest, FiguresAsThePageShowsThem)
{
    sandbox().queueReply(kDetail, sandbox::Reply::ok(QJsonDocument::fromJson(R"({
        "statisticsInfo": {"winRatio": "0.555", "roi": "-0.125", "totalProfit": "1234.567", "copiers": 12},
        "profitLossData": {"profitShareRate": "12.5"},
        "productDistribution": {"tickerDistribution": [{"name": "EURUSD", "logo": "http://cdn.example.com/e.png", "value": "12.25"},
                                                       {"name": "AAPL", "logo": "https://cdn.example.com/a.png"}]}
    })").object()));
    PilotDetailController *c = open(pilotArgs(QStringLiteral("200001")));
    const QVariantMap s = c->statisticsView();
    // The missing losing share is shown as 0.00 and not worked out from the winning one, and 0.555
    // is rounded up to 0.56.
    EXPECT_EQ(s.value(QStringLiteral("winLoss")).toString(), QStringLiteral("0.56 : 0.00"));
    // A half is rounded away from zero, so -0.125 becomes -0.13.
    EXPECT_EQ(s.value(QStringLiteral("roi")).toString(), QStringLiteral("-0.13"));
    // Money is cut and not rounded: 1234.567 gives 1,234.56, where rounding would give 1,234.57.
    EXPECT_EQ(s.value(QStringLiteral("totalProfit")).toString(), QStringLiteral("1,234.56"));
    EXPECT_EQ(s.value(QStringLiteral("copiers")).toString(), QStringLiteral("12"));
    EXPECT_EQ(c->profitLoss().value(QStringLiteral("profitShare")).toString(), QStringLiteral("12.50"));
    const QVariantList tickers = c->distributionView().value(QStringLiteral("ticker")).toList();
    ASSERT_EQ(tickers.size(), 2);
    // Pictures over https only; shares to one digit.
    EXPECT_EQ(tickers.at(0).toMap().value(QStringLiteral("logo")).toString(), QString());
    EXPECT_EQ(tickers.at(1).toMap().value(QStringLiteral("logo")).toString(), QStringLiteral("https://cdn.example.com/a.png"));
    // Shares are rounded, unlike money: 12.25 becomes 12.3%. The second ticker has no value and is
    // listed with 0.0% instead of being dropped.
    EXPECT_EQ(tickers.at(0).toMap().value(QStringLiteral("percentText")).toString(), QStringLiteral("12.3%"));
    EXPECT_EQ(tickers.at(1).toMap().value(QStringLiteral("percentText")).toString(), QStringLiteral("0.0%"));

    // The last pair is a period without a label of its own: 10 falls back to the 7-day key.
    const std::pair<int, const char *> periods[] = {{30, "pilotRanking_days30"}, {15, "pilotRanking_days15"},
                                                    {7, "pilotRanking_days7"}, {10, "pilotRanking_days7"}};
    for (const auto &[days, key] : periods)
        EXPECT_EQ(statisticsPeriodLabelKey(days), QString::fromLatin1(key));
}
