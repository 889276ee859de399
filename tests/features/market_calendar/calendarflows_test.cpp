// The calendar against the sandbox: paging of the range lists, the first
// window, its growth at both ends, jumps and back to today, loads that
// outlive their window, failures, daylight-saving days and the one-day
// page's loader.
#include "calendarapi.h"
#include "calendarcontroller.h"
#include "calendardata.h"
#include "calendardaycontroller.h"
#include "localzone.h"
#include "sandboxfixture.h"

#include <QJsonArray>

#include "qtprinters.h"

using namespace quorvi;
using namespace quorvi::test;

namespace {

// The range paths are checked through their JSON body, which holds "query", "page" and "pageSize",
// and answer with "items" and "total". The two day paths below are checked as GET requests with a
// "date" in the query string.
const QString kEconomicRange = sandbox::appPath("/app-api/v1/market/economic-calendar-list-by-between");
const QString kFinancialRange = sandbox::appPath("/app-api/v1/market/financial-calendar-list-by-between");
const QString kEconomicDay = sandbox::appPath("/api/mob/market/economic-calendar-entity/getEconomicListByDate");
const QString kFinancialDay = sandbox::appPath("/api/mob/market/financial-calendar-entity/getCalendarListByDate");

// Uses the local zone at the time of the call, so a test that sets a LocalZone must do so before
// it calls this. The result is what the controller is expected to send as a range bound.
qint64 midnight(const QDate &d)
{
    return d.startOfDay().toMSecsSinceEpoch();
}

// Consecutive days counted from the first one: run(31 May, 10) ends on 9 June. Stepping by
// calendar days keeps clock changes out of the expected lists.
QList<QDate> run(const QDate &first, int count)
{
    QList<QDate> out;
    for (int i = 0; i < count; ++i)
        out << first.addDays(i);
    return out;
}

// Fixture for the flows: it runs the sandbox for a test, builds controllers set to a fixed today,
// and compares their filed events with what the sandbox generates per day.
class CalendarFlows : public SandboxTest {
protected:
    void SetUp() override
    {
        // The base is set up first and torn down last, so the clock speed is changed only while
        // the sandbox fixture is in place.
        SandboxTest::SetUp();
        speed = std::make_unique<ClockSpeed>(2);
    }
    void TearDown() override
    {
        speed.reset();
        SandboxTest::TearDown();
    }
    // The sandbox's own calendar state by reference: tests write rangeDelayMs and malformedDays
    // here to steer its next replies.
    sandbox::CalendarSandbox &data() { return sandbox().state<sandbox::CalendarSandbox>(); }

    // Kind and today are set before the test starts a load, because the kind picks the endpoint
    // and today fixes the window. The caller starts loadInitialWindow() itself.
    std::unique_ptr<CalendarController> controller(const QDate &today,
                                                   FinancialCalendarType kind = FinancialCalendarType::economic)
    {
        auto c = std::make_unique<CalendarController>();
        c->setKind(kind);
        c->setToday(today);
        return c;
    }
    // The days of the window have the sandbox's events of each day, no more.
    void expectSandboxEvents(const CalendarController &c)
    {
        // Looks at the days of the window one by one, so it finds missing or doubled events there
        // but cannot see an event filed under a day outside the window.
        for (const QDate &d : c.earlierDays() + c.laterDays())
            EXPECT_EQ(c.eventCountOf(d), sandbox::CalendarSandbox::dayEventCount(d)) << d.toString().toStdString();
        // The total over the whole map closes that gap: an event under a foreign day makes the sum
        // larger than expected. It reads economicByDay(), so this check suits controllers of the
        // economic kind.
        int filed = 0;
        for (const auto &list : c.economicByDay())
            filed += int(list.size());
        int expected = 0;
        for (const QDate &d : c.earlierDays() + c.laterDays())
            expected += sandbox::CalendarSandbox::dayEventCount(d);
        EXPECT_EQ(filed, expected);
    }
    // A missing query gives an empty object. The bounds inside are milliseconds written as text,
    // which is why callers read them with toString().toLongLong().
    QJsonObject rangeOf(const sandbox::RecordedRequest &r) { return r.json().value("query").toObject(); }

    // Held by pointer so that its lifetime can start in SetUp and end in TearDown, not with the
    // fixture object.
    std::unique_ptr<ClockSpeed> speed;
};

// A range page of `rows` rows inside the query's range, with `total` as given.
sandbox::Handler pages(QList<int> rowsPerPage, QJsonValue total)
{
    // Captured by value, because the sandbox calls the handler after pages() has returned.
    return [rowsPerPage, total](sandbox::Sandbox &, const sandbox::RecordedRequest &req) {
        const QJsonObject body = req.json();
        const int page = body.value("page").toInt();
        const qint64 start = body.value("query").toObject().value("startDate").toString().toLongLong();
        // Pages count from 1, so page 1 reads index 0. A page beyond the list answers with no
        // rows, which keeps a loader that asks too often from failing here and lets the request
        // count show it.
        const int n = page <= rowsPerPage.size() ? rowsPerPage.at(page - 1) : 0;
        QJsonArray items;
        // Rows start one hour after the range's start, one second apart: row 0 at 01:00:00, row 99
        // at 01:01:39. A full page therefore stays within the first day of the range.
        for (int i = 0; i < n; ++i)
            items.append(QJsonObject{{"date", double(start + 3600000 + i * 1000)}, {"name", "row"}, {"level", 2}});
        QJsonObject data{{"items", items}};
        // An undefined total leaves the key out, which is how the "no total" case differs from an
        // unreadable one.
        if (!total.isUndefined())
            data.insert("total", total);
        return sandbox::Reply::ok(data);
    };
}

} // namespace

// Another page is requested only after a full page of 100, and only while a readable total says
// that more rows exist. With a total of 250 that means pages 1, 2 and 3.
TEST_F(CalendarFlows, PagesOfAHundred)
{
    struct Case {
        const char *what;
        // Rows served per page. The list may hold more pages than the loader should ask for, so
        // that one request too many would also change the event count.
        QList<int> rows;
        QJsonValue total;
        int requests;
    };
    // In "a short page ends it" the 99 rows stop the loading although the total promises 500.
    // Without a usable total, one full page is all that is loaded, even with a second one waiting.
    const Case cases[] = {
        {"100 rows of 100", {100}, 100, 1},
        {"250 in three pages", {100, 100, 50}, 250, 3},
        {"total as text", {100, 100, 50}, "250", 3},
        {"a short page ends it", {99, 100}, 500, 1},
        {"no total", {100, 100}, QJsonValue(QJsonValue::Undefined), 1},
        {"total not a number", {100, 100}, "lots", 1},
    };
    for (const Case &c : cases) {
        sandbox().clearRequests();
        sandbox().setHandler(kEconomicRange, pages(c.rows, c.total));
        // A new controller per case, so rows filed by the case before cannot add to the count.
        auto cal = controller(QDate(2024, 6, 10));
        runTask(cal->loadInitialWindow());
        const auto sent = sandbox().requestsTo(kEconomicRange);
        // Must stop the test on a mismatch, since the loop below indexes both the requests and the
        // rows by this count.
        ASSERT_EQ(sent.size(), c.requests) << c.what;
        int expected = 0;
        for (int i = 0; i < c.requests; ++i) {
            EXPECT_EQ(sent.at(i).json().value("page").toInt(), i + 1) << c.what;
            EXPECT_EQ(sent.at(i).json().value("pageSize").toInt(), 100) << c.what;
            // Adds up only the pages that should have been requested: 99 for the short page, not
            // 199.
            expected += c.rows.at(i);
        }
        // Every row of every page is filed under the first window's first day.
        EXPECT_EQ(cal->eventCountOf(QDate(2024, 5, 31)), expected) << c.what;
        EXPECT_EQ(cal->status(), CalendarController::Status::ready) << c.what;
    }
}

// The first window is ten days before today, then today and the fourteen after it: 31 May to 9
// June and 10 to 24 June. Later loads add ten days above or fifteen below.
TEST_F(CalendarFlows, FirstWindowGrowsBothWays)
{
    auto cal = controller(QDate(2024, 6, 10));
    // Loading is the status before any load has started, so a failed first load can simply stay in
    // it.
    EXPECT_EQ(cal->status(), CalendarController::Status::loading);
    runTask(cal->loadInitialWindow());
    EXPECT_EQ(cal->earlierDays(), run(QDate(2024, 5, 31), 10));
    // Today is the first of the later days and is not among the earlier ones, so joining both
    // lists gives the window without a repeated day.
    EXPECT_EQ(cal->laterDays(), run(QDate(2024, 6, 10), 15));
    EXPECT_EQ(cal->status(), CalendarController::Status::ready);
    EXPECT_EQ(cal->selectedDate(), QDate(2024, 6, 10));
    const auto first = sandbox().requestsTo(kEconomicRange);
    ASSERT_FALSE(first.isEmpty());
    EXPECT_EQ(rangeOf(first.first()).value("startDate").toString().toLongLong(), midnight(QDate(2024, 5, 31)));
    // The end is exclusive: midnight of 25 June closes a window whose last day is 24 June.
    EXPECT_EQ(rangeOf(first.first()).value("endDate").toString().toLongLong(), midnight(QDate(2024, 6, 25)));
    // The key has to be sent with an explicit null. A missing key reads as undefined, for which
    // isNull() is false.
    EXPECT_TRUE(rangeOf(first.first()).value("type").isNull());
    expectSandboxEvents(*cal);
    const int pagesOfFirst = int(first.size());

    // The top: ten more days above, requested as exactly those days.
    sandbox().clearRequests();
    // Taken before growing and compared at the end, to tell inserted rows from a rebuilt model.
    const int resets = cal->timeline()->resets();
    runTask(cal->loadEarlierDays());
    EXPECT_EQ(cal->earlierDays(), run(QDate(2024, 5, 21), 20));
    auto sent = sandbox().requestsTo(kEconomicRange);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(rangeOf(sent.at(0)).value("startDate").toString().toLongLong(), midnight(QDate(2024, 5, 21)));
    // The end of the new range is the start of the first window. The two ranges meet without
    // sharing a day, so no event is loaded twice.
    EXPECT_EQ(rangeOf(sent.at(0)).value("endDate").toString().toLongLong(), midnight(QDate(2024, 5, 31)));
    EXPECT_FALSE(cal->loadingEarlier());

    // The bottom: fifteen more below.
    sandbox().clearRequests();
    runTask(cal->loadLaterDays());
    EXPECT_EQ(cal->laterDays(), run(QDate(2024, 6, 10), 30));
    sent = sandbox().requestsTo(kEconomicRange);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(rangeOf(sent.at(0)).value("startDate").toString().toLongLong(), midnight(QDate(2024, 6, 25)));
    EXPECT_EQ(rangeOf(sent.at(0)).value("endDate").toString().toLongLong(), midnight(QDate(2024, 7, 10)));
    expectSandboxEvents(*cal);
    // The timeline grew in place: the view keeps its position.
    EXPECT_EQ(cal->timeline()->resets(), resets);
    // The anchor follows today's first row, whose index has moved down by the rows inserted above
    // it.
    EXPECT_EQ(cal->anchorRow(), cal->timeline()->firstRowOf(QDate(2024, 6, 10)));
    EXPECT_GT(pagesOfFirst, 0);
}

// jumpToDate() returns true if the day is already in the window and false if a new window has to
// be loaded around it. restoreInitialWindow() undoes the second kind.
TEST_F(CalendarFlows, JumpsAndBackToToday)
{
    auto cal = controller(QDate(2024, 6, 10));
    runTask(cal->loadInitialWindow());
    // Copies of the loaded first window, to be compared after each return to today.
    const auto firstEvents = cal->economicByDay();
    const auto firstEarlier = cal->earlierDays();
    const auto firstLater = cal->laterDays();

    // Back to today before any jump: nothing happens.
    sandbox().clearRequests();
    cal->restoreInitialWindow();
    EXPECT_EQ(sandbox().requests().size(), 0);
    EXPECT_FALSE(cal->windowMoved());

    // A day inside the window: selected, no request.
    EXPECT_TRUE(cal->jumpToDate(QDate(2024, 6, 2)));
    EXPECT_EQ(cal->selectedDate(), QDate(2024, 6, 2));
    EXPECT_FALSE(cal->windowMoved());
    EXPECT_EQ(sandbox().requests().size(), 0);

    // One target after the first window and one before it. Both lie far enough away that the new
    // window shares no day with the first.
    for (const QDate target : {QDate(2024, 9, 1), QDate(2023, 12, 24)}) {
        sandbox().clearRequests();
        EXPECT_FALSE(cal->jumpToDate(target));
        EXPECT_TRUE(cal->windowMoved());
        EXPECT_EQ(cal->status(), CalendarController::Status::loading);
        // The jump starts its load itself and returns a bool, so there is no task to run and the
        // status has to be polled.
        ASSERT_TRUE(waitUntil([&] { return cal->status() == CalendarController::Status::ready; }));
        EXPECT_EQ(cal->selectedDate(), target);
        EXPECT_EQ(cal->laterDays().first(), target);
        // The target takes the place of today in the layout. For 1 September the earlier days run
        // from 22 to 31 August and the request ends at midnight of 16 September.
        EXPECT_EQ(cal->earlierDays(), run(target.addDays(-10), 10));
        const auto sent = sandbox().requestsTo(kEconomicRange);
        ASSERT_FALSE(sent.isEmpty());
        EXPECT_EQ(rangeOf(sent.first()).value("startDate").toString().toLongLong(), midnight(target.addDays(-10)));
        EXPECT_EQ(rangeOf(sent.first()).value("endDate").toString().toLongLong(), midnight(target.addDays(15)));
        EXPECT_FALSE(cal->economicByDay().contains(QDate(2024, 6, 10)));
        expectSandboxEvents(*cal);

        // Back to today brings the first window with its first events, without a request.
        sandbox().clearRequests();
        cal->restoreInitialWindow();
        EXPECT_EQ(sandbox().requests().size(), 0);
        EXPECT_EQ(cal->status(), CalendarController::Status::ready);
        EXPECT_FALSE(cal->windowMoved());
        EXPECT_EQ(cal->selectedDate(), QDate(2024, 6, 10));
        EXPECT_EQ(cal->earlierDays(), firstEarlier);
        EXPECT_EQ(cal->laterDays(), firstLater);
        // The number of days shows any day added to the map, and the loop shows any day whose
        // event count changed.
        EXPECT_EQ(cal->economicByDay().keys().size(), firstEvents.keys().size());
        for (auto it = firstEvents.cbegin(); it != firstEvents.cend(); ++it)
            EXPECT_EQ(cal->eventCountOf(it.key()), int(it->size()));
    }
}

// An extension is started and its answer delayed; then the window is replaced. The late answer
// must neither add days or events to the new window nor leave a loading flag set.
TEST_F(CalendarFlows, LoadsThatOutliveTheirWindowAddNothing)
{
    auto cal = controller(QDate(2024, 6, 10));
    runTask(cal->loadInitialWindow());

    struct Case {
        const char *what;
        bool earlier;
        bool jump; // else back to today after a jump
    };
    for (const Case c : {Case{"earlier, then a jump", true, true}, Case{"later, then a jump", false, true},
                         Case{"earlier, then back to today", true, false}}) {
        // Going back to today does nothing while the first window is shown, so this case has to
        // move away before its extension starts.
        if (!c.jump) {
            ASSERT_FALSE(cal->jumpToDate(QDate(2025, 1, 15)));
            ASSERT_TRUE(waitUntil([&] { return !cal->isLoading(); }));
        }
        // Kept because the extension's range is worked out from the old window's ends, which are
        // gone after the jump.
        const auto earlierBefore = cal->earlierDays();
        const auto laterBefore = cal->laterDays();
        // The extension's answer is held back; the new window's is not.
        sandbox().clearRequests();
        data().rangeDelayMs = 300;
        bool extensionDone = false;
        // The lambda is called at once, so this variable holds the started task. The lambda object
        // dies with this statement, which is why the coroutine gets its values as parameters and
        // not as captures. The flag is passed by reference and must outlive the wait below.
        auto extending = [](CalendarController *cc, bool earlier, bool &done) -> QCoro::Task<> {
            auto t = earlier ? cc->loadEarlierDays() : cc->loadLaterDays();
            co_await std::move(t);
            done = true;
        }(cal.get(), c.earlier, extensionDone);
        // The extension's request has to reach the sandbox before the delay is removed; otherwise
        // it could be answered without one.
        ASSERT_TRUE(waitUntil([&] { return sandbox().countTo(kEconomicRange) > 0; }));
        data().rangeDelayMs = 0;
        const QDate target(2024, 11, 20);
        if (c.jump)
            EXPECT_FALSE(cal->jumpToDate(target));
        else
            cal->restoreInitialWindow();
        // Checked before the late answer is in: replacing the window clears the flags itself and
        // does not wait for the old load.
        EXPECT_FALSE(cal->loadingEarlier() || cal->loadingLater()) << c.what;
        // Waits for both loads. Checking as soon as the new window is ready could miss damage done
        // by the late answer.
        ASSERT_TRUE(waitUntil([&] { return extensionDone && !cal->isLoading(); })) << c.what;

        const QDate anchor = c.jump ? target : QDate(2024, 6, 10);
        EXPECT_EQ(cal->earlierDays(), run(anchor.addDays(-10), 10)) << c.what;
        EXPECT_EQ(cal->laterDays(), run(anchor, 15)) << c.what;
        EXPECT_FALSE(cal->loadingEarlier() || cal->loadingLater()) << c.what;
        // Nothing of the extension's range was filed into the new window.
        const QDate extFirst = c.earlier ? earlierBefore.first().addDays(-10) : laterBefore.last().addDays(1);
        for (const QDate &d : run(extFirst, c.earlier ? 10 : 15))
            EXPECT_FALSE(cal->economicByDay().contains(d)) << c.what << " " << d.toString().toStdString();
        expectSandboxEvents(*cal);

        // The new window grows again: the old load left no flag behind.
        runTask(cal->loadLaterDays());
        EXPECT_EQ(cal->laterDays().size(), 30) << c.what;
        // The jump cases return to the first window, so the next case starts from there.
        if (c.jump)
            cal->restoreInitialWindow();
        sandbox().clearRequests();
    }
}

// A failed first load leaves the status at loading, while a failed extension leaves it at ready
// with the days already shown.
TEST_F(CalendarFlows, FailuresLeaveTheWindowAsItWas)
{
    // A refused first window: its toast, and the progress indicator stays.
    sandbox().queueReply(kEconomicRange, sandbox::Reply::businessError(5001, QStringLiteral("Calendar unavailable")));
    auto cal = controller(QDate(2024, 6, 10));
    runTask(cal->loadInitialWindow());
    EXPECT_EQ(cal->status(), CalendarController::Status::loading);
    EXPECT_EQ(toasts.texts(), QStringList{"Calendar unavailable"});

    // A jump that fails too, then back to today: the first window is loaded
    // now, since there is no loaded copy to restore.
    sandbox().queueReply(kEconomicRange, sandbox::Reply::html(500));
    EXPECT_FALSE(cal->jumpToDate(QDate(2024, 8, 1)));
    // The refused first load was request one, so the jump's request makes two.
    ASSERT_TRUE(waitUntil([&] { return sandbox().countTo(kEconomicRange) >= 2; }));
    // The request is counted on arrival, before its failure is handled. Since loading is also the
    // status while waiting, checking at once would prove nothing.
    spin(50);
    EXPECT_EQ(cal->status(), CalendarController::Status::loading);
    cal->restoreInitialWindow();
    ASSERT_TRUE(waitUntil([&] { return cal->status() == CalendarController::Status::ready; }));
    EXPECT_EQ(cal->laterDays().first(), QDate(2024, 6, 10));
    expectSandboxEvents(*cal);

    // Failed extensions add no days and clear their flags.
    struct Case {
        const char *what;
        sandbox::Reply reply;
    };
    const Case cases[] = {
        {"business error", sandbox::Reply::businessError(7, QStringLiteral("busy"))},
        {"server error", sandbox::Reply::html(502)},
        {"bad JSON", sandbox::Reply::malformedJson()},
        {"no items", sandbox::Reply::ok(QJsonObject{{"total", 3}})},
    };
    for (const Case &c : cases) {
        const auto earlier = cal->earlierDays();
        const auto later = cal->laterDays();
        // Queued twice: one reply for the earlier load and one for the later load.
        sandbox().queueReply(kEconomicRange, c.reply);
        sandbox().queueReply(kEconomicRange, c.reply);
        runTask(cal->loadEarlierDays());
        runTask(cal->loadLaterDays());
        EXPECT_EQ(cal->earlierDays(), earlier) << c.what;
        EXPECT_EQ(cal->laterDays(), later) << c.what;
        EXPECT_FALSE(cal->loadingEarlier() || cal->loadingLater()) << c.what;
        EXPECT_EQ(cal->status(), CalendarController::Status::ready) << c.what;
    }
}

// A row whose date is missing or unreadable is left out without failing its page, so the dated row
// next to it is still filed.
TEST_F(CalendarFlows, RowsWithoutADateAreDropped)
{
    sandbox().setHandler(kFinancialRange, [](sandbox::Sandbox &, const sandbox::RecordedRequest &) {
        // The date is 10 June 2024, 10:00 UTC, sent as text. The total of 3 counts the two dropped
        // rows as well.
        const QJsonArray items{QJsonObject{{"date", "1718013600000"}, {"name", "Dated"}},
                               QJsonObject{{"name", "Undated"}},
                               QJsonObject{{"date", "next week"}, {"name", "Unreadable"}}};
        return sandbox::Reply::ok(QJsonObject{{"total", 3}, {"items", items}});
    });
    auto cal = controller(QDate(2024, 6, 10), FinancialCalendarType::financial);
    runTask(cal->loadInitialWindow());
    // Summed over the whole map, so a dropped row filed under some default day would show up here.
    int filed = 0;
    for (const auto &list : cal->earningsByDay())
        filed += int(list.size());
    EXPECT_EQ(filed, 1);
    // Worked out in the local zone, as the day of filing depends on the machine's zone.
    const QDate dated = QDateTime::fromMSecsSinceEpoch(1718013600000).date();
    ASSERT_EQ(cal->eventCountOf(dated), 1);
    EXPECT_EQ(cal->earningsByDay().value(dated).first().name, "Dated");
}

// Windows are counted in calendar days, not in steps of 24 hours, so a clock change inside them
// neither moves a bound off midnight nor repeats a day.
TEST_F(CalendarFlows, DaylightSavingWindow)
{
    // Must come before the controller and before any call of midnight(), as both depend on the
    // local zone.
    LocalZone zone("America/New_York"); // clocks go forward on 10 March 2024
    auto cal = controller(QDate(2024, 3, 5));
    runTask(cal->loadInitialWindow());
    const QList<QDate> days = cal->earlierDays() + cal->laterDays();
    EXPECT_EQ(days, run(QDate(2024, 2, 24), 25));
    const auto sent = sandbox().requestsTo(kEconomicRange);
    ASSERT_FALSE(sent.isEmpty());
    const qint64 start = rangeOf(sent.first()).value("startDate").toString().toLongLong();
    const qint64 end = rangeOf(sent.first()).value("endDate").toString().toLongLong();
    EXPECT_EQ(QDateTime::fromMSecsSinceEpoch(end).time(), QTime(0, 0));
    EXPECT_EQ(QDateTime::fromMSecsSinceEpoch(end).date(), QDate(2024, 3, 20));
    // 25 days less one hour are 599 hours, or 2,156,400,000 ms. That exceeds a 32-bit int, hence
    // the qint64 factor.
    EXPECT_EQ(end - start, (25 * 24 - 1) * 3600 * qint64(1000)); // one hour short: the spring change
    expectSandboxEvents(*cal);

    // Growing across the autumn change: every day once, at its midnight.
    EXPECT_FALSE(cal->jumpToDate(QDate(2024, 10, 28)));
    ASSERT_TRUE(waitUntil([&] { return !cal->isLoading(); }));
    runTask(cal->loadLaterDays());
    const QList<QDate> later = cal->laterDays();
    EXPECT_EQ(later, run(QDate(2024, 10, 28), 30));
    // The instant of midnight on the 25-hour day has to lead to that day's first row, not to a row
    // of the day before.
    EXPECT_EQ(cal->rowOfDay(midnight(QDate(2024, 11, 3))), cal->timeline()->firstRowOf(QDate(2024, 11, 3)));
    expectSandboxEvents(*cal);
}

TEST_F(CalendarFlows, OneDayPage)
{
    struct Case {
        const char *what;
        FinancialCalendarType kind;
        QString path;
        // Replaces the sandbox's answer on the path; none keeps the normal one.
        std::optional<sandbox::Reply> fault;
        // Makes the sandbox put a malformed record into the day's list, inside an otherwise normal
        // reply.
        bool malformed;
        CalendarDayController::Status status;
    };
    const QDate day(2024, 3, 5);
    const Case cases[] = {
        {"economic", FinancialCalendarType::economic, kEconomicDay, std::nullopt, false, CalendarDayController::Status::ready},
        {"financial", FinancialCalendarType::financial, kFinancialDay, std::nullopt, false, CalendarDayController::Status::ready},
        {"one bad record", FinancialCalendarType::economic, kEconomicDay, std::nullopt, true, CalendarDayController::Status::error},
        {"server error", FinancialCalendarType::financial, kFinancialDay, sandbox::Reply::html(500), false,
         CalendarDayController::Status::error},
        {"refused", FinancialCalendarType::economic, kEconomicDay,
         sandbox::Reply::legacy(QJsonObject{}, 500, QStringLiteral("no"), false), false, CalendarDayController::Status::error},
        {"data not one list", FinancialCalendarType::economic, kEconomicDay,
         sandbox::Reply::legacy(QJsonObject{{"a", QJsonArray{}}, {"b", QJsonArray{}}}), false,
         CalendarDayController::Status::error},
    };
    for (const Case &c : cases) {
        sandbox().clearRequests();
        // Removes the reply set by an earlier case, which would otherwise answer this one too, as
        // cases share paths. Clearing the requests likewise keeps lastRequestTo() from finding an
        // older request.
        sandbox().clearScripts();
        data().malformedDays.clear();
        if (c.malformed)
            data().malformedDays.insert(day);
        if (c.fault)
            sandbox().setReply(c.path, *c.fault);
        CalendarDayController d;
        d.setKindIndex(int(c.kind));
        d.setDay(day);
        runTask(d.loadDayEvents());
        EXPECT_EQ(d.status(), c.status) << c.what;
        const auto sent = sandbox().lastRequestTo(c.path);
        ASSERT_TRUE(sent) << c.what;
        EXPECT_EQ(sent->method, "GET");
        // Month and day are sent without leading zeros.
        EXPECT_EQ(sent->query.queryItemValue("date"), "2024-3-5") << c.what;
        // On an error the page shows nothing at all: one malformed record costs the whole day, not
        // just itself.
        const int expected = c.status == CalendarDayController::Status::ready ? sandbox::CalendarSandbox::dayEventCount(day) : 0;
        EXPECT_EQ(d.eventCount(), expected) << c.what;
        EXPECT_EQ(d.cards().size(), expected) << c.what;
        EXPECT_EQ(toasts.count(), 0) << c.what; // the legacy client shows none
    }
}

// Fetches the summary directly, without a controller, and reads both counters from the one reply.
TEST_F(CalendarFlows, SummaryCounts)
{
    const auto reply = runTask(fetchEconomicCalendarSummary(apiProvider()));
    ASSERT_TRUE(reply.data);
    EXPECT_GT(reply.data->economicCount(), 0);
    EXPECT_EQ(reply.data->financialCount(), reply.data->economicCount()); // sent as a text, read as a count
    EXPECT_EQ(reply.data->economic->iconList().size(), 7);
}
