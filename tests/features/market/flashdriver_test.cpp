#include "flashdriver.h"

#include "testutil.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace quorvi;

namespace {

// Runs the queued work of the current update (the driver reads its tick
// and colour once the update is through).
void settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

struct Made {
    FlashDriver driver;
    explicit Made(QColor colour = Qt::red)
    {
        driver.classBegin();
        driver.setColour(colour);
        driver.componentComplete();
    }
};

} // namespace

TEST(FlashDriver, ValueRisesInItsFirst600MsAndFallsInThe120After)
{
    struct Case {
        qint64 ms;
        bool curved;
        double value;
    };
    for (const Case &c : {Case{-5, false, 0}, Case{0, false, 0}, Case{300, false, 0.5}, Case{600, false, 1},
                          Case{660, false, 0.5}, Case{720, false, 0}, Case{5000, false, 0}, Case{600, true, 1},
                          Case{720, true, 0}}) {
        SCOPED_TRACE(c.ms);
        EXPECT_NEAR(FlashDriver::valueAt(c.ms, c.curved), c.value, 1e-9);
    }
    // The curve rises fast and settles: well above the straight line halfway.
    EXPECT_GT(FlashDriver::valueAt(300, true), 0.75);
    EXPECT_LT(FlashDriver::valueAt(300, true), 1.0);
}

TEST(FlashDriver, ANewTickFlashesItsColourOnTheSharedClockThenClears)
{
    Made a;
    Made b(Qt::green);
    a.driver.setTick(1);
    b.driver.setTick(1);
    EXPECT_FALSE(a.driver.flashing()) << "read only once the update is through";
    settle();
    ASSERT_TRUE(a.driver.flashing());
    EXPECT_EQ(a.driver.active(), QColor(Qt::red));
    EXPECT_EQ(b.driver.active(), QColor(Qt::green));
    ASSERT_TRUE(test::waitUntil([&] { return a.driver.t() > 0.3; }));
    // Started in the same update, both step together.
    EXPECT_DOUBLE_EQ(a.driver.t(), b.driver.t());
    ASSERT_TRUE(test::waitUntil([&] { return !a.driver.flashing() && !b.driver.flashing(); }));
    EXPECT_EQ(a.driver.t(), 0.0);
    EXPECT_EQ(a.driver.active().alpha(), 0);
}

TEST(FlashDriver, NothingStartsWithoutANewTickOrAColourOrOutOfSight)
{
    {
        Made first(Qt::transparent);
        first.driver.setTick(2);
        settle();
        EXPECT_FALSE(first.driver.flashing()) << "no colour, no flash";
    }
    {
        FlashDriver initial; // the tick a card is made with is no move
        initial.classBegin();
        initial.setColour(Qt::red);
        initial.setTick(7);
        initial.componentComplete();
        settle();
        EXPECT_FALSE(initial.flashing());
    }
    {
        Made hidden;
        hidden.driver.setLive(false);
        hidden.driver.setTick(3);
        settle();
        EXPECT_FALSE(hidden.driver.flashing()) << "out of sight";
    }
    {
        // A flash scrolled out of sight ends at once.
        Made running;
        running.driver.setTick(1);
        settle();
        ASSERT_TRUE(running.driver.flashing());
        ASSERT_TRUE(test::waitUntil([&] { return running.driver.t() > 0; }));
        running.driver.setLive(false);
        EXPECT_FALSE(running.driver.flashing());
        EXPECT_EQ(running.driver.t(), 0.0);
    }
}
