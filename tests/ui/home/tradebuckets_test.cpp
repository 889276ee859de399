/*
 * Checks how the trade strip picks and reorders its buckets, without a window. The two static
 * functions are tried on plain values; the strip itself is run against the fake orders workspace,
 * which records each switch and save and signals the change back.
 */
#include "homefixture.h"

#include "tradebucketstrip.h"

#include <QSignalSpy>

using namespace quorvi;

namespace {

class TradeBuckets : public test::HomeFixture {
protected:
    void plugWorkspace() { plugOrdersWorkspace(); }
};

} // namespace

TEST_F(TradeBuckets, SelectionIsClampedToTheList)
{
    struct Case {
        int selected, count, shown;
    };
    // Selection 7 of 3 falls back to the last index, 2; a negative one, or an empty list, gives 0.
    for (const Case c : {Case{0, 3, 0}, Case{2, 3, 2}, Case{7, 3, 2}, Case{-1, 3, 0}, Case{4, 0, 0}})
        EXPECT_EQ(TradeBucketStrip::clampedSelection(c.selected, c.count), c.shown) << c.selected << " of " << c.count;
}

TEST_F(TradeBuckets, AMovedRowLandsInTheGapItWasDroppedInto)
{
    const QStringList abc{"a", "b", "c"};
    struct Case {
        int from, to;
        QStringList result;
    };
    // The target is a gap counted before the row is taken out. Moving 0 to gap 3 puts "a" last;
    // gaps 0 and 1 both border row 0, so they change nothing. Rows or gaps outside the list leave
    // it as it was.
    for (const Case &c : {Case{0, 3, {"b", "c", "a"}}, Case{0, 2, {"b", "a", "c"}}, Case{2, 0, {"c", "a", "b"}},
                          Case{1, 0, {"b", "a", "c"}}, Case{0, 1, abc}, Case{1, 1, abc}, Case{3, 0, abc},
                          Case{0, 4, abc}, Case{-1, 2, abc}})
        EXPECT_EQ(TradeBucketStrip::movedBucket(abc, c.from, c.to), c.result) << c.from << " to " << c.to;
}

TEST_F(TradeBuckets, TheStripWorksOnTheOneRegisteredOrdersWorkspace)
{
    plugWorkspace();
    TradeBucketStrip strip;
    TradeBucketStrip second;
    auto *workspace = locator().find<test::FakeOrdersWorkspace>();
    ASSERT_TRUE(workspace);
    EXPECT_EQ(strip.buckets(), workspace->kinds);

    // A chip tap moves the subscription through the workspace.
    QSignalSpy selection(&second, &TradeBucketStrip::selectedIndexChanged);
    strip.select(2);
    EXPECT_EQ(workspace->switched, QList<int>{2});
    EXPECT_EQ(second.selectedIndex(), 2);
    EXPECT_EQ(selection.count(), 1);
    // Index 5 is past the three buckets, so nothing reaches the workspace.
    strip.select(5);
    EXPECT_EQ(workspace->switched, QList<int>{2});

    // Dragging the first bucket behind the third saves the new order at once,
    // and only a real move saves.
    QSignalSpy order(&strip, &TradeBucketStrip::bucketsChanged);
    strip.moveBucket(0, 3);
    // Gap 2 lies directly below row 1, so this is no move.
    strip.moveBucket(1, 2);
    ASSERT_EQ(workspace->saved.size(), 1);
    EXPECT_EQ(workspace->saved.first(), QStringList({"Forex", "Crypto", "Stock"}));
    EXPECT_EQ(strip.buckets(), QStringList({"Forex", "Crypto", "Stock"}));
    EXPECT_EQ(order.count(), 1);

    // A saved list that is shorter than the selection shows its last bucket.
    workspace->kinds = {QStringLiteral("Stock")};
    // Setting the field raises no signal, so the test does. The workspace still holds selection 2,
    // clamped to 0 for one bucket.
    Q_EMIT workspace->enabledPositionsKindsChanged();
    EXPECT_EQ(strip.selectedIndex(), 0);
}

TEST_F(TradeBuckets, WithoutAnOrdersWorkspaceTheStripIsEmpty)
{
    TradeBucketStrip strip;
    EXPECT_TRUE(strip.buckets().isEmpty());
    EXPECT_EQ(strip.selectedIndex(), 0);
    // With no workspace, both calls must simply return.
    strip.select(0);
    strip.moveBucket(0, 1);
}

