#include "timing.h"

#include "signalawait.h"

#include "testutil.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <memory>
#include <optional>

using namespace quorvi;
using namespace std::chrono_literals;

TEST(Timing, RealTimeByDefault)
{
    EXPECT_DOUBLE_EQ(timing::speed(), 1.0);
    const qint64 diff = timing::nowMs() - QDateTime::currentMSecsSinceEpoch();
    EXPECT_LE(std::abs(diff), 5);
    EXPECT_EQ(timing::realDuration(1500ms), 1500ms);
    EXPECT_EQ(timing::realDuration(0ms), 0ms);
}

TEST(Timing, SpeedShortensWaitsAndAdvancesTheClock)
{
    test::ClockSpeed fast(1000 * test::buildSlowdown()); // 1000 in every build
    EXPECT_EQ(timing::realDuration(10s), 10ms);
    EXPECT_EQ(timing::realDuration(1ms), 1ms) << "a non-zero wait never becomes zero";

    const qint64 before = timing::monotonicMs();
    QElapsedTimer real;
    real.start();
    test::runTask(timing::sleepFor(10s));
    EXPECT_LT(real.elapsed(), 1000);
    EXPECT_GE(timing::monotonicMs() - before, 9000);
}

// A wait tied to an object: it runs its duration while the object lives
// and ends at once, answering false, when the object goes first.
TEST(Timing, AWaitTiedToAnObjectEndsWithIt)
{
    test::ClockSpeed fast(1000);
    auto context = std::make_unique<QObject>();
    EXPECT_TRUE(test::runTask(sleepWhileAlive(10s, context.get())));

    std::optional<bool> answer;
    auto wait = [](QObject *c, std::optional<bool> &out) -> QCoro::Task<> {
        out = co_await sleepWhileAlive(std::chrono::hours(1), c);
    };
    auto running = wait(context.get(), answer);
    EXPECT_FALSE(answer);
    context.reset();
    ASSERT_TRUE(answer) << "the wait ends inside the object's destruction";
    EXPECT_FALSE(*answer);
}

TEST(Timing, ClockStaysContinuousAcrossSpeedChanges)
{
    const qint64 a = timing::nowMs();
    {
        test::ClockSpeed fast(100);
        test::spin(20);
    }
    const qint64 b = timing::nowMs();
    EXPECT_GE(b, a);
    test::spin(5);
    EXPECT_GE(timing::nowMs(), b);
}

TEST(Timing, AppTimerFiresAtAppIntervalsAndSingleShotHonoursContext)
{
    test::ClockSpeed fast(1000);
    AppTimer timer;
    timer.setInterval(5s);
    int ticks = 0;
    QObject::connect(&timer, &AppTimer::timeout, [&] { ++ticks; });
    timer.start();
    EXPECT_TRUE(timer.isActive());
    EXPECT_GT(timer.remaining().count(), 0);
    ASSERT_TRUE(test::waitUntil([&] { return ticks >= 3; }, 2000));
    timer.stop();
    EXPECT_EQ(timer.remaining(), 0ms);

    bool fired = false, firedDead = false;
    timing::singleShot(2s, &timer, [&] { fired = true; });
    {
        QObject dead;
        timing::singleShot(1s, &dead, [&] { firedDead = true; });
    }
    ASSERT_TRUE(test::waitUntil([&] { return fired; }, 2000));
    EXPECT_FALSE(firedDead);
}
