#include "daterangeselection.h"
#include "filterselection.h"
#include "servicelocator.h"
#include "submissionguard.h"
#include "testutil.h"
#include "timing.h"

#include <QSignalSpy>

#include "qtprinters.h"

#include <gtest/gtest.h>

using namespace quorvi;
using namespace quorvi::test;

TEST(DateRangeSelection, PicksARangeWithinItsBounds)
{
    DateRangeSelection s;
    const QDate a(2024, 3, 5), b(2024, 3, 9);

    s.pick(b);
    EXPECT_TRUE(s.hasStart());
    EXPECT_FALSE(s.complete());
    EXPECT_EQ(s.startText(), ""); // the fields show only a whole range
    s.pick(a); // before the start: starts again
    EXPECT_EQ(s.start(), a);
    EXPECT_FALSE(s.complete());
    s.pick(b);
    EXPECT_TRUE(s.complete());
    EXPECT_EQ(s.startText(), "05/03/2024");
    EXPECT_EQ(s.endText(), "09/03/2024");
    EXPECT_TRUE(s.contains(QDate(2024, 3, 7)));
    EXPECT_FALSE(s.contains(QDate(2024, 3, 10)));
    s.pick(QDate(2024, 4, 1)); // a third click starts over
    EXPECT_FALSE(s.complete());
    s.pick(QDate(2024, 4, 1)); // one day is a range too
    EXPECT_TRUE(s.complete());

    // Nothing before 1 January 2024 or after 1 January 2100.
    s.clear();
    s.pick(QDate(2023, 12, 31));
    EXPECT_FALSE(s.hasStart());
    EXPECT_TRUE(s.isSelectable(QDate(2024, 1, 1)));
    EXPECT_TRUE(s.isSelectable(QDate(2100, 1, 1)));
    EXPECT_FALSE(s.isSelectable(QDate(2100, 1, 2)));
    EXPECT_FALSE(s.isSelectable(QDate()));
}

TEST(DateRangeSelection, ALaterFirstDayRefusesTheDaysBeforeIt)
{
    DateRangeSelection s;
    s.setRange(QDate(2026, 10, 1), QDate(2026, 10, 20));
    ASSERT_TRUE(s.complete());
    // A range that starts before the new first day goes.
    s.setFirstDate(QDate(2026, 10, 10));
    EXPECT_FALSE(s.hasStart());
    EXPECT_FALSE(s.isSelectable(QDate(2026, 10, 9)));
    EXPECT_TRUE(s.isSelectable(QDate(2026, 10, 10)));
    s.pick(QDate(2026, 10, 9));
    EXPECT_FALSE(s.hasStart());
    s.setRange(QDate(2026, 10, 9), QDate(2026, 10, 12));
    EXPECT_FALSE(s.complete());
    s.setRange(QDate(2026, 10, 10), QDate(2026, 10, 12));
    EXPECT_TRUE(s.complete());
    // No first day (or one before the earliest) is the earliest again.
    s.setFirstDate(QDate());
    EXPECT_EQ(s.firstDate(), QDate(2024, 1, 1));
    EXPECT_TRUE(s.complete());
}

TEST(DateRangeSelection, TakesAndGivesRangesAsValues)
{
    DateRangeSelection s;
    QSignalSpy changed(&s, &DateRangeSelection::changed);
    EXPECT_FALSE(s.range().isValid());

    s.setRange(QVariantMap{{"start", QDateTime(QDate(2024, 5, 1), QTime(0, 0))}, {"end", QDate(2024, 5, 31)}});
    EXPECT_TRUE(s.complete());
    const QVariantMap r = s.range().toMap();
    EXPECT_EQ(r.value("start").toDateTime().date(), QDate(2024, 5, 1));
    EXPECT_EQ(r.value("end").toDateTime().date(), QDate(2024, 5, 31));

    s.setRange(QVariantMap{{"start", QDate(2024, 5, 1)}, {"end", QDate(2023, 5, 31)}}); // reversed
    EXPECT_FALSE(s.hasStart());
    s.setRange(QVariantMap{{"start", QDate(2020, 1, 1)}, {"end", QDate(2024, 5, 31)}}); // before the bounds
    EXPECT_FALSE(s.hasStart());
    s.setRange(QVariant());
    EXPECT_EQ(changed.count(), 2); // set, then cleared once; clearing nothing says nothing
}

namespace {

QVariantList directions()
{
    return {QVariantMap{{"value", 1}, {"label", "buy"}}, QVariantMap{{"value", 0}, {"label", "sell"}}};
}

} // namespace

TEST(FilterSelection, ReportsNewChoicesOnly)
{
    FilterSelection f;
    f.setAllLabel("all");
    f.setOptions(directions());
    QSignalSpy chosen(&f, &FilterSelection::chosen);
    EXPECT_EQ(f.itemLabels(), (QStringList{"all", "buy", "sell"}));
    EXPECT_EQ(f.selectedLabel(), "all");

    f.toggleOpen();
    EXPECT_TRUE(f.isOpen());
    f.choose(2);
    EXPECT_FALSE(f.isOpen());
    EXPECT_EQ(f.selectedLabel(), "sell");
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.takeFirst().at(0), QVariant(0));

    f.toggleOpen();
    f.choose(2); // the one already selected
    EXPECT_FALSE(f.isOpen());
    EXPECT_EQ(chosen.count(), 0);

    f.choose(0); // "all" reports no value
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_FALSE(chosen.takeFirst().at(0).isValid());
    EXPECT_EQ(f.selectedLabel(), "all");

    f.choose(7); // out of range
    EXPECT_EQ(chosen.count(), 0);
    EXPECT_EQ(f.selectedIndex(), 0);
}

TEST(FilterSelection, ShowsTheOwnersValueWhenItPassesOne)
{
    FilterSelection f;
    f.setAllLabel("all");
    f.setOptions(directions());
    f.setCurrentValue(1);
    EXPECT_EQ(f.selectedLabel(), "buy");

    QSignalSpy chosen(&f, &FilterSelection::chosen);
    f.choose(2); // the owner does not take "sell" over
    EXPECT_EQ(chosen.count(), 1);
    EXPECT_EQ(f.selectedLabel(), "buy");

    f.setCurrentValue(0);
    EXPECT_EQ(f.selectedLabel(), "sell");
    // Without a current value the drop-down keeps its own choice.
    f.setCurrentValue(QVariant());
    EXPECT_EQ(f.selectedLabel(), "sell");
    f.choose(1);
    EXPECT_EQ(f.selectedLabel(), "buy");
}

namespace {

// The refresh of a request of unknown outcome, scripted: each run waits a
// little, then answers the next of `answers` (true when none is left);
// "throw" fails as a reply that could not be read.
class SubmissionGuardTest : public ::testing::Test {
protected:
    void SetUp() override { locator().clearAll(); }
    void TearDown() override
    {
        waitUntil([&] { return running == 0; });
        locator().clearAll();
    }
    SubmissionGuard::Refresh refresh()
    {
        return [this]() -> QCoro::Task<bool> {
            ++runs;
            ++running;
            co_await timing::sleepFor(timing::Ms(20));
            --running;
            const QString answer = answers.isEmpty() ? QStringLiteral("true") : answers.takeFirst();
            if (answer == QLatin1String("throw"))
                throw std::runtime_error("unreadable");
            co_return answer == QLatin1String("true");
        };
    }
    QStringList answers;
    int runs = 0;
    int running = 0;
};

} // namespace

TEST_F(SubmissionGuardTest, AnUnknownOutcomeLocksTheFormUntilARefreshAndANewStart)
{
    SubmissionGuard guard(QStringLiteral("move"), refresh());
    QSignalSpy startedAnew(&guard, &SubmissionGuard::startedAnew);
    // Known outcomes: one request per press, then free again, nothing refreshed.
    for (const RequestOutcome known : {RequestOutcome::refused, RequestOutcome::accepted}) {
        ASSERT_TRUE(guard.begin());
        EXPECT_TRUE(guard.sending());
        EXPECT_FALSE(guard.begin());
        guard.finish(known);
        EXPECT_FALSE(guard.locked());
        EXPECT_FALSE(guard.outcomeUnknown());
    }
    EXPECT_EQ(runs, 0);

    ASSERT_TRUE(guard.begin());
    guard.finish(RequestOutcome::unknown);
    EXPECT_TRUE(guard.outcomeUnknown());
    EXPECT_TRUE(guard.locked());
    EXPECT_TRUE(guard.refreshing());
    EXPECT_FALSE(guard.begin());
    EXPECT_FALSE(guard.startAnew()); // not before the refresh has run
    ASSERT_TRUE(waitUntil([&] { return guard.canStartAnew(); }));
    EXPECT_TRUE(guard.locked()); // until the user starts anew
    EXPECT_FALSE(guard.begin());
    EXPECT_EQ(startedAnew.count(), 0);
    EXPECT_TRUE(guard.startAnew());
    EXPECT_EQ(startedAnew.count(), 1);
    EXPECT_FALSE(guard.locked());
    EXPECT_FALSE(guard.startAnew());
    EXPECT_TRUE(guard.begin());
    EXPECT_EQ(runs, 1);
}

TEST_F(SubmissionGuardTest, AFailedRefreshHoldsEveryFormOfItsKindUntilARetrySucceeds)
{
    for (const char *failure : {"false", "throw"}) {
        SCOPED_TRACE(failure);
        locator().clearAll();
        runs = 0;
        answers = QStringList{QString::fromLatin1(failure)};
        SubmissionGuard first(QStringLiteral("withdrawal"), refresh());
        ASSERT_TRUE(first.begin());
        first.finish(RequestOutcome::unknown);
        ASSERT_TRUE(waitUntil([&] { return first.refreshFailed(); }));
        EXPECT_FALSE(first.canStartAnew());

        // A form of the kind opened now starts locked; one of another kind does not.
        SubmissionGuard second(QStringLiteral("withdrawal"), refresh());
        SubmissionGuard other(QStringLiteral("deposit"), refresh());
        EXPECT_TRUE(second.locked());
        EXPECT_TRUE(second.refreshFailed());
        EXPECT_FALSE(second.begin());
        EXPECT_FALSE(other.locked());

        // Either form retries; both follow; each is started anew by itself.
        second.retryRefresh();
        EXPECT_TRUE(first.refreshing());
        second.retryRefresh(); // a retry while one runs starts none
        ASSERT_TRUE(waitUntil([&] { return first.canStartAnew() && second.canStartAnew(); }));
        EXPECT_EQ(runs, 2);
        EXPECT_TRUE(first.startAnew());
        EXPECT_TRUE(second.locked());
        EXPECT_TRUE(second.startAnew());
        EXPECT_FALSE(other.locked());
    }
}

TEST_F(SubmissionGuardTest, TheRefreshOutlivesTheFormThatStartedIt)
{
    // The page went while its request was out: the sender settles the
    // outcome itself, the refresh runs once, and a form opened meanwhile
    // starts locked.
    auto gone = std::make_unique<SubmissionGuard>(QStringLiteral("move"), refresh());
    ASSERT_TRUE(gone->begin());
    settleUnknownOutcome(QStringLiteral("move"), refresh());
    gone.reset();
    settleUnknownOutcome(QStringLiteral("move"), refresh()); // a second report while it runs
    SubmissionGuard reopened(QStringLiteral("move"), refresh());
    EXPECT_TRUE(reopened.refreshing());
    ASSERT_TRUE(waitUntil([&] { return reopened.canStartAnew(); }));
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(reopened.startAnew());

    // Opened after the refresh ended: free.
    SubmissionGuard later(QStringLiteral("move"), refresh());
    EXPECT_FALSE(later.locked());
}
