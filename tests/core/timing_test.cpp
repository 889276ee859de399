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

// A change of speed reaches the timers already running: each keeps its app
// due time, and a repeating one runs whole intervals at the new speed after
// the rest of the one it was in.
TEST(Timing, RunningTimersFollowAChangeOfSpeed)
{
    AppTimer single;
    single.setSingleShot(true);
    AppTimer repeating;
    int shots = 0, ticks = 0;
    QObject::connect(&single, &AppTimer::timeout, [&] { ++shots; });
    QObject::connect(&repeating, &AppTimer::timeout, [&] { ++ticks; });
    bool slept = false, shot = false, woke = false;
    QObject context;
    auto sleeper = [](bool &done) -> QCoro::Task<> {
        co_await timing::sleepFor(std::chrono::hours(1));
        done = true;
    }(slept);
    auto waiter = [](QObject *c, bool &done) -> QCoro::Task<> {
        done = co_await sleepWhileAlive(std::chrono::hours(1), c);
    }(&context, woke);
    timing::singleShot(std::chrono::hours(1), &context, [&] { shot = true; });
    // Started on the real clock: each would fire in an hour if it kept the
    // speed it started at.
    single.start(std::chrono::hours(1));
    repeating.start(std::chrono::hours(1));

    test::ClockSpeed fast(3600 * 1000); // an hour lasts a millisecond
    ASSERT_TRUE(test::waitUntil([&] { return shots == 1 && slept && shot && woke && ticks >= 3; }));
    EXPECT_EQ(shots, 1);
    EXPECT_FALSE(single.isActive());
    EXPECT_TRUE(repeating.isActive());
    EXPECT_LE(repeating.remaining(), std::chrono::hours(1));

    // Back to real time: the repeating timer's next tick is an hour away again.
    {
        test::ClockSpeed real(test::buildSlowdown());
        const int before = ticks;
        test::spin(50);
        EXPECT_LE(ticks, before + 1); // at most the tick that was due as the speed changed
    }
}

// A timer never fires before its app interval (a coarse Qt timer may fire 5 %
// early, and a rounded-down real duration would too): lower bounds of app
// time are what tests may rely on.
TEST(Timing, ATimerNeverFiresBeforeItsInterval)
{
    test::ClockSpeed fast(50);
    for (const int ms : {3000, 1000, 777, 35}) {
        for (const bool viaSleep : {false, true}) {
            const qint64 start = timing::monotonicMs();
            if (viaSleep) {
                test::runTask(timing::sleepFor(timing::Ms(ms)));
            } else {
                AppTimer timer;
                timer.setSingleShot(true);
                bool fired = false;
                QObject::connect(&timer, &AppTimer::timeout, [&] { fired = true; });
                timer.start(timing::Ms(ms));
                ASSERT_TRUE(test::waitUntil([&] { return fired; }));
            }
            EXPECT_GE(timing::monotonicMs() - start, ms) << ms << (viaSleep ? " sleep" : " timer");
        }
    }
}
