// Calendar records and rules: range rows, the strict legacy records, the
// counters, the card figures and the rows of the timeline.
#include "calendarcounts.h"
#include "calendarmodels.h"
#include "calendartimelinemodel.h"
#include "jsonread.h"
#include "localzone.h"

#include <QJsonDocument>
#include <QSignalSpy>
#include <QTimeZone>

#include <gtest/gtest.h>

#include "qtprinters.h"

using namespace quorvi;
using quorvi::test::LocalZone;

namespace {

// Text that does not parse gives an empty object, so a typing error in a literal shows up as
// missing keys and not as a parse failure.
QJsonObject obj(const char *json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

// A complete, valid legacy record. Tests break one key of a copy at a time, so a failure can be
// traced to that key.
QJsonObject legacyEconomic()
{
    return obj(R"({"date":"2024-03-05","time":"08:30","country":"US","level":"3","name":"CPI","value":"3.1%",
                   "forecastValue":"3.0%","previousValue":"2.9%","total":12})");
}

} // namespace

// Range rows are read leniently: numbers and texts are accepted for each other and missing keys
// are allowed. Only a level that cannot be read as a number throws.
TEST(CalendarRows, DatesLevelsAndMissingKeys)
{
    // One instant written as 13-digit milliseconds and as 10-digit seconds.
    const auto ms = EconomicEventRow::fromJson(obj(R"({"date":1709631000000,"level":2.7,"name":"CPI"})"));
    const auto s = EarningsEventRow::fromJson(obj(R"({"date":"1709631000","name":7})"));
    // Both dates are optional and are dereferenced below, so the test has to stop here if one is
    // missing.
    ASSERT_TRUE(ms.date && s.date);
    EXPECT_EQ(*ms.date, *s.date);
    EXPECT_EQ(calendarDayOf(*ms.date), calendarDayOf(*s.date));
    EXPECT_EQ(ms.date->toMSecsSinceEpoch(), 1709631000000);

    // level 2.7 reads as 2; a missing level gives "" in the record, a
    // missing text stays empty, a number under a text key is its text.
    EXPECT_EQ(EconomicEvent::fromRow(ms, 40).level, "2");
    EXPECT_EQ(EconomicEvent::fromRow(ms, 40).total, 40);
    EXPECT_EQ(EconomicEvent::fromRow(EconomicEventRow::fromJson(obj(R"({"date":1})")), 0).level, "");
    EXPECT_EQ(EconomicEvent::fromRow(ms, 0).country, "");
    EXPECT_EQ(EarningsEvent::fromRow(s, 0).name, "7");
    EXPECT_EQ(EarningsEvent::fromRow(s, 0).ticker, "");

    // An unreadable date stays none (the loader drops such a row); a level
    // that is not a number fails the row.
    EXPECT_FALSE(EconomicEventRow::fromJson(obj(R"({"date":"soon"})")).date);
    EXPECT_FALSE(EconomicEventRow::fromJson(obj(R"({"name":"x"})")).date);
    EXPECT_THROW(EconomicEventRow::fromJson(obj(R"({"level":"high"})")), JsonReadError);

    // The writer emits the date as integer milliseconds.
    EXPECT_EQ(ms.toJson().value("date").toInteger(), 1709631000000);
    // Reading back what the writer produced must give the same instant, which ties the two
    // directions together.
    EXPECT_EQ(EconomicEventRow::fromJson(ms.toJson()).date, ms.date);
}

// The bounds go out as milliseconds in text form, not as numbers. The two instants are exactly 25
// days apart.
TEST(CalendarRows, RangeQueryBody)
{
    const QDateTime start = QDateTime::fromMSecsSinceEpoch(1717106400000);
    const QDateTime end = QDateTime::fromMSecsSinceEpoch(1719266400000);
    const QJsonObject q = CalendarRangeQuery::between(start, end).toJson();
    // The key must be present with the value null; leaving it out would be a different request
    // body.
    EXPECT_TRUE(q.contains("type") && q.value("type").isNull());
    EXPECT_EQ(q.value("startDate"), QJsonValue("1717106400000"));
    EXPECT_EQ(q.value("endDate"), QJsonValue("1719266400000"));
}

// A legacy date stands for midnight at UTC-5, whatever the local zone. For 5 March that is 05:00
// UTC, or 13:00 in Shanghai at UTC+8.
TEST(CalendarLegacy, DatesAtMinusFiveHours)
{
    // Fixed so that the local time checked below does not depend on the machine.
    LocalZone zone("Asia/Shanghai");
    const auto at = legacyCalendarDate("2024-03-05");
    ASSERT_TRUE(at);
    EXPECT_EQ(at->toUTC(), QDateTime(QDate(2024, 3, 5), QTime(5, 0), Qt::UTC));
    EXPECT_EQ(at->time(), QTime(13, 0));
    // Reading needs the full form with four, two and two digits, dashes and nothing around it. 30
    // February has the right form but is no real day and is refused as well.
    for (const char *bad : {"2024-3-5", "2024-03-5", "24-03-05", "2024/03/05", "2024-02-30", "", "2024-03-05 "})
        EXPECT_FALSE(legacyCalendarDate(QString::fromLatin1(bad))) << bad;
    // Queries use the form without leading zeros, which the reader above refuses, so the two
    // formats cannot stand in for each other.
    EXPECT_EQ(calendarQueryDate(QDate(2024, 3, 5)), "2024-3-5");
    EXPECT_EQ(calendarQueryDate(QDate(2024, 11, 25)), "2024-11-25");
}

// Unlike range rows, legacy records convert nothing: a key that is missing, null or of the wrong
// type throws.
TEST(CalendarLegacy, RecordsAreStrict)
{
    const EconomicEvent e = EconomicEvent::fromJson(legacyEconomic());
    EXPECT_EQ(e.time, "08:30");
    EXPECT_EQ(e.total, 12);
    // The date survives writing and reading although it is stored as an instant and written as a
    // plain day.
    EXPECT_EQ(EconomicEvent::fromJson(e.toJson()).date, e.date);

    struct Case {
        const char *what;
        const char *key;
        QJsonValue value; // undefined: the key is removed
    };
    const Case cases[] = {
        {"missing text", "name", QJsonValue(QJsonValue::Undefined)},
        {"number as text", "level", 3},
        {"null text", "value", QJsonValue(QJsonValue::Null)},
        {"total as text", "total", "12"},
        {"fractional total", "total", 1.5},
        {"date without zeros", "date", "2024-3-5"},
    };
    for (const Case &c : cases) {
        // Starts from a new copy, so the changes of earlier cases do not pile up.
        QJsonObject o = legacyEconomic();
        if (c.value.isUndefined())
            o.remove(QLatin1String(c.key));
        else
            o.insert(QLatin1String(c.key), c.value);
        EXPECT_THROW(EconomicEvent::fromJson(o), JsonReadError) << c.what;
    }

    // One bad record fails the whole legacy reply.
    QJsonObject bad = legacyEconomic();
    bad.remove("country");
    // The envelope itself reports success and its first record is valid, so only the second record
    // can cause the failure.
    const QJsonObject envelope{{"code", 200},
                               {"data", QJsonObject{{"list", QJsonArray{legacyEconomic(), bad}}}},
                               {"message", "ok"},
                               {"success", true}};
    // The caller sees an ApiError here, not the JsonReadError that a single record throws.
    EXPECT_THROW(parseLegacyApiResponse<QList<EconomicEvent>>(envelope), ApiError);

    // The empty logo is accepted: a text may be empty, but its key may not be missing, as the
    // removed ticker shows.
    const QJsonObject earnings = obj(R"({"date":"2024-03-05","name":"A","logo":"","ticker":"A","earnings":"1",
        "earningsPrevious":"1","revenue":"1","revenuePrevious":"1","value":"1","isBefore":"1","country":"US","total":1})");
    EXPECT_EQ(EarningsEvent::fromJson(earnings).ticker, "A");
    QJsonObject noTicker = earnings;
    noTicker.remove("ticker");
    EXPECT_THROW(EarningsEvent::fromJson(noTicker), JsonReadError);
}

// Counters are lenient: a count may come as text or as a whole number, and whatever cannot be read
// as one gives 0 without throwing.
TEST(CalendarCounts, NumberAndIcons)
{
    const auto c = CalendarCounters::fromJson(
        obj(R"({"economic":{"number":"37","icons":["US",2]},"financial":{"number":12.0}})"));
    EXPECT_EQ(c.economicCount(), 37);
    // An icon sent as a number is kept as its text, so the list keeps its length and order.
    EXPECT_EQ(c.economic->iconList(), (QStringList{"US", "2"}));
    EXPECT_EQ(c.financialCount(), 12);
    EXPECT_TRUE(c.financial->iconList().isEmpty());
    // From no block at all to a fraction: 2.5 gives 0 and is not cut to 2, unlike the level of a
    // range row.
    for (const char *json : {R"({})", R"({"economic":{}})", R"({"economic":{"number":"many"}})",
                             R"({"economic":{"number":2.5}})"})
        EXPECT_EQ(CalendarCounters::fromJson(obj(json)).economicCount(), 0) << json;
    EXPECT_EQ(CalendarCounters::fromJson(c.toJson()).economicCount(), 37);
}

// The sign decides the tone, with zero on the rising side. Text that is no number stays plain.
TEST(CalendarCards, ReleasedValueAndImportance)
{
    EXPECT_EQ(releasedValueTone("-0.3%"), CalendarTone::fall);
    EXPECT_EQ(releasedValueTone("0.3%"), CalendarTone::rise);
    EXPECT_EQ(releasedValueTone("0"), CalendarTone::rise);
    EXPECT_EQ(releasedValueTone("--"), CalendarTone::plain);

    // A record with nothing filled in must still give a full card, with "--" in place of the empty
    // figures.
    const QVariantMap empty = economicCardValues(EconomicEvent{});
    EXPECT_EQ(empty.value("released"), "--");
    EXPECT_EQ(empty.value("releasedTone"), "plain");
    EXPECT_EQ(empty.value("forecast"), "--");

    // The level is limited to 1 to 3: "5" gives 3 while "0" and "-2" give 1. Text that is no
    // number also gives 1, so a card has at least one mark.
    const std::pair<const char *, int> levels[] = {{"1", 1}, {"2", 2}, {"3", 3}, {"5", 3}, {"0", 1},
                                                   {"", 1},  {"high", 1}, {"-2", 1}};
    for (const auto &[level, stars] : levels)
        EXPECT_EQ(importanceCount(QString::fromLatin1(level)), stars) << level;
}

// The tone is rise only if the current figure is strictly greater, so an equal figure falls. An
// unreadable current figure is plain, whereas an unreadable previous one still allows a
// comparison.
TEST(CalendarCards, EarningsAgainstPrevious)
{
    struct Case {
        const char *current;
        const char *previous;
        CalendarTone tone;
    };
    // Signs, currency marks, thousands separators and unit letters are resolved before comparing:
    // "3,400M" is 3.4e9 and stays below 3.5e9, and "0.8K" is 800 and beats 799. Comparing the
    // digits alone would get both wrong.
    const Case cases[] = {
        {"1.25", "1.10", CalendarTone::rise},
        {"1.10", "1.10", CalendarTone::fall},
        {"", "1.10", CalendarTone::plain},
        {"--", "0.5", CalendarTone::fall},   // "--" counts as 0
        {"-2.1B", "1.5B", CalendarTone::fall}, // signed: a loss is below a gain
        {"-0.12", "0.35", CalendarTone::fall},
        {"-0.10", "-0.12", CalendarTone::rise},
        {"1.2B", "900M", CalendarTone::rise},  // units applied: 1.2e9 > 9e8
        {"3,400M", "3.5B", CalendarTone::fall},
        {"$26.04B", "$22.10B", CalendarTone::rise},
        {"0.8K", "799", CalendarTone::rise},
        {"N/A", "1", CalendarTone::plain},
        {"1.2.3", "1", CalendarTone::plain},
        {"5", "N/A", CalendarTone::rise},      // an unreadable previous counts as 0
    };
    for (const Case &c : cases)
        EXPECT_EQ(compareWithPrevious(QString::fromUtf8(c.current), QString::fromUtf8(c.previous)), c.tone)
            << c.current << " vs " << c.previous;

    // The earnings figures are left unset, so their side of the card has to be plain while the
    // revenue, -2.1e9 against 1.5e9, falls.
    EarningsEvent e;
    e.value = "";
    e.revenue = "-2.1B";
    e.revenuePrevious = "1.5B";
    const QVariantMap card = earningsCardValues(e);
    EXPECT_EQ(card.value("cap"), "Cap --");
    EXPECT_EQ(card.value("eps"), "--");
    EXPECT_EQ(card.value("epsTone"), "plain");
    EXPECT_EQ(card.value("revenueTone"), "fall");
}

// Only https addresses pass through unchanged. Other schemes, bare names and the empty text give
// an empty source.
TEST(CalendarCards, LogoAddresses)
{
    EXPECT_EQ(calendarLogoSource("https://cdn.example.com/a.png"), "https://cdn.example.com/a.png");
    for (const char *bad : {"http://cdn.example.com/a.png", "file:///etc/passwd", "", "logo.png", "ftp://x/a.png"})
        EXPECT_EQ(calendarLogoSource(QString::fromLatin1(bad)), "") << bad;
}

// A day without events still takes one row. A busy day is cut to five events and a closing "more"
// row: 12 events give 6 rows.
TEST(CalendarTimeline, RowsOfADay)
{
    const QDate day(2024, 3, 5);
    const QList<QVariantMap> twelve(12, QVariantMap{{"name", "x"}});
    struct Case {
        int events;
        int rows;
        bool more;
    };
    for (const Case c : {Case{0, 1, false}, Case{3, 3, false}, Case{5, 5, false}, Case{7, 6, true}, Case{12, 6, true}}) {
        const auto rows = CalendarTimelineModel::rowsFor(day, false, twelve.mid(0, c.events));
        EXPECT_EQ(rows.size(), c.rows) << c.events;
        EXPECT_EQ(rows.last().kind, c.events == 0 ? "empty" : c.more ? "more" : "event") << c.events;
        // The last row carries the day's full number of events, not the number shown: 12, although
        // only five are listed.
        EXPECT_EQ(rows.last().dayCount, c.events);
    }
}

// Syncing to a list of days that contains the shown ones must insert rows around and inside them.
// A reset would make an attached view lose its scroll position.
TEST(CalendarTimeline, GrowsWithoutReset)
{
    CalendarTimelineModel model;
    QHash<QDate, int> counts;
    // Captures the counts by reference, so changes made to them between two syncs are seen by the
    // second. A day without an entry counts 0 and gives one "empty" row.
    const auto rowsOf = [&](const QDate &d, bool earlier) {
        return CalendarTimelineModel::rowsFor(d, earlier, QList<QVariantMap>(counts.value(d), QVariantMap{{"n", 1}}));
    };
    const QDate base(2024, 6, 10);
    QList<QDate> days;
    for (int i = -2; i < 3; ++i)
        days << base.addDays(i);
    // The second argument is the number of earlier days at the front of the list; here base is at
    // index 2.
    model.sync(days, 2, rowsOf);
    EXPECT_EQ(model.rowCount(), 5);
    const int resets = model.resets();

    // Attached after the first sync, so it counts only the insertions made by growing.
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QList<QDate> grown{base.addDays(-4), base.addDays(-3)};
    grown << days << base.addDays(3);
    counts[base] = 7;            // a shown day gets its events
    counts[base.addDays(-4)] = 3; // a new day arrives with its own
    model.sync(grown, 4, rowsOf);
    EXPECT_EQ(model.resets(), resets);
    // At least three places gain rows: above the old days, inside base and below the old days.
    EXPECT_GE(inserted.count(), 3);
    // One term per day from base-4 to base+3. Seven events on base give six rows, so the sum is
    // 15.
    EXPECT_EQ(model.rowCount(), 3 + 1 + 1 + 1 + 6 + 1 + 1 + 1);
    // The four days above base take 3 + 1 + 1 + 1 rows, so its first row has index 6 and its
    // "more" row index 11.
    EXPECT_EQ(model.firstRowOf(base), 6);
    EXPECT_EQ(model.rows().at(model.firstRowOf(base) + 5).kind, "more");
    // Equal neighbours are allowed because a day can have several rows; the order of days must not
    // go back.
    for (int i = 1; i < model.rowCount(); ++i)
        EXPECT_LE(model.rows().at(i - 1).day, model.rows().at(i).day);

    // Another window altogether resets.
    model.sync({base.addDays(100)}, 0, rowsOf);
    EXPECT_EQ(model.resets(), resets + 1);
    EXPECT_EQ(model.rowCount(), 1);
}

// calendarDayStart() and calendarDayOf() must undo each other for the days around both clock
// changes.
TEST(CalendarDays, DaylightSavingChangesNeitherSkipNorRepeat)
{
    LocalZone zone("America/New_York"); // clocks go forward on 10 March 2024, back on 3 November
    for (const QDate change : {QDate(2024, 3, 10), QDate(2024, 11, 3)}) {
        QList<QDate> seen;
        // Three days on either side, so the steps into and out of the day of the change are
        // covered.
        for (int i = -3; i <= 3; ++i) {
            const QDateTime start = calendarDayStart(change.addDays(i));
            EXPECT_EQ(start.time(), QTime(0, 0));
            seen << calendarDayOf(start);
        }
        for (int i = 1; i < seen.size(); ++i)
            EXPECT_EQ(seen.at(i - 1).addDays(1), seen.at(i));
        // The day of the change is 23 or 25 hours long: stepping 24 hours would miss midnight.
        const qint64 length = calendarDayStart(change).secsTo(calendarDayStart(change.addDays(1)));
        EXPECT_NE(length, 24 * 3600);
    }
}
