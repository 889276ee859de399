#include "daterangeselection.h"
#include "filterselection.h"

#include <QSignalSpy>

#include "qtprinters.h"

#include <gtest/gtest.h>

using namespace quorvi;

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
