#include "localzone.h"
#include "timehelpers.h"
#include "timing.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>

using namespace quorvi;

TEST(ParseTimestamp, SecondsUpToTenDigitsMillisecondsBeyond)
{
    struct Case {
        const char *text;
        qint64 epochMs;
    };
    const Case cases[] = {
        {"1700000000", 1'700'000'000'000LL},
        {"1700000000000", 1'700'000'000'000LL},
        {"0", 0},
        {"-86400", -86'400'000LL},
        {"9999999999", 9'999'999'999'000LL},       // 10 characters: still seconds
        {"12345678901", 12'345'678'901LL},         // 11 characters: milliseconds
        {"0001700000000", 1'700'000'000LL},        // length decides, not value
        {"+1700000000", 1'700'000'000'000LL},         // the sign is no digit
        {"-1262304000", -1'262'304'000'000LL},        // 1930-01-01: seconds, "-" and 10 digits
        {"-12623040000", -12'623'040'000LL},          // 11 digits: milliseconds
        {"8640000000000000", 8'640'000'000'000'000LL}, // the last representable instant
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const auto t = parseTimestamp(QString::fromLatin1(c.text));
        ASSERT_TRUE(t.has_value());
        EXPECT_EQ(t->toMSecsSinceEpoch(), c.epochMs);
        EXPECT_EQ(t->timeSpec(), Qt::LocalTime);
    }
    EXPECT_EQ(parseTimestamp(QStringLiteral("1700000000")), parseTimestamp(QStringLiteral("1700000000000")));
}

TEST(ParseTimestamp, AbsentEmptyJunkAndOutOfRangeGiveNone)
{
    const char *bad[] = {"",           "abc",  "17000000a0", " 1700000000", "1700000000 ", "1.7e9", "1700000000.5",
                         "+",          "-",    "--1",        "0x10",        "99999999999999999999",
                         "8640000000000001", "-8640000000000001", "9223372036854775808"};
    for (const char *text : bad) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(parseTimestamp(QString::fromLatin1(text)).has_value());
    }
    EXPECT_FALSE(parseTimestamp(QString()).has_value());
}

TEST(ParseTimestamp, ReadsJsonStringsAndWholeNumbers)
{
    const QJsonObject o = QJsonDocument::fromJson(R"({"s":"1700000000","n":1700000000,"ms":1700000000000,
        "e":1.7e12,"frac":1.5,"huge":1e300,"nul":null,"b":true,"o":{}})")
                              .object();
    ASSERT_FALSE(o.isEmpty());
    for (const char *key : {"s", "n", "ms", "e"}) {
        SCOPED_TRACE(key);
        const auto t = parseTimestamp(o[QLatin1String(key)]);
        ASSERT_TRUE(t.has_value());
        EXPECT_EQ(t->toMSecsSinceEpoch(), 1'700'000'000'000LL);
    }
    for (const char *key : {"frac", "huge", "nul", "b", "o", "missing"}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(parseTimestamp(o[QLatin1String(key)]).has_value());
    }
}

TEST(FormatRelativeTime, FullAndCompactUseTheTimesOwnFields)
{
    const QDateTime utc(QDate(2024, 3, 5), QTime(7, 8, 9), QTimeZone::utc());
    EXPECT_EQ(formatRelativeTime(utc, TimeFormatMode::full), QStringLiteral("2024-03-05 07:08:09"));
    EXPECT_EQ(formatRelativeTime(utc, TimeFormatMode::compact), QStringLiteral("2024/03/05 07:08"));
    EXPECT_EQ(formatRelativeTime(utc), QStringLiteral("2024/03/05 07:08")) << "compact is the default";
    EXPECT_EQ(formatRelativeTime(QDateTime(), TimeFormatMode::relative), QString());
    // Years of fewer or more than four digits: as Qt's own format writes them.
    for (const int year : {1, 987, 9999, 10000, -44}) {
        SCOPED_TRACE(year);
        const QDateTime t(QDate(year, 12, 31), QTime(23, 59, 58), QTimeZone::utc());
        EXPECT_EQ(formatRelativeTime(t, TimeFormatMode::full), t.toString(u"yyyy-MM-dd HH:mm:ss"));
        EXPECT_EQ(formatRelativeTime(t, TimeFormatMode::compact), t.toString(u"yyyy/MM/dd HH:mm"));
    }
}

TEST(FormatRelativeTime, RelativeModeCountsWholeDaysElapsed)
{
    constexpr qint64 hour = 3600'000LL;
    struct Case {
        qint64 ago; // app milliseconds before now (negative: in the future)
        const char *pattern;
        bool yesterday;
    };
    const Case cases[] = {
        {0, "HH:mm", false},
        {23 * hour, "HH:mm", false}, // even when it fell on the previous calendar day
        {25 * hour, "HH:mm", true},
        {47 * hour, "HH:mm", true},
        {48 * hour + 60'000, "MM/dd", false},
        {365 * 24 * hour + hour, "MM/dd", false},
        {366 * 24 * hour + hour, "yyyy/MM/dd", false},
        {400 * 24 * hour, "yyyy/MM/dd", false},
        {-2 * hour, "HH:mm", false},
        {-49 * hour, "yyyy/MM/dd HH:mm", false}, // never "yesterday" for a future time
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.ago);
        const QDateTime t = QDateTime::fromMSecsSinceEpoch(timing::nowMs() - c.ago);
        const QString expected = t.toString(QLatin1String(c.pattern)) + (c.yesterday ? QStringLiteral(" yesterday") : QString());
        EXPECT_EQ(formatRelativeTime(t, TimeFormatMode::relative), expected);
    }
}

// The kept offsets answer what Qt answers: every 10 minutes over the days of
// both changes of a year (the skipped hour, both instants of the repeated
// one), twice (the second pass from the kept offsets), and again after the
// zone changed (none of the first zone's offsets may answer).
TEST(InstantOfLocalTime, AgreesWithQtAcrossOffsetChangesAndZones)
{
    QList<QDateTime> starts; // three days around each change of the three zones in 2024
    for (const QDate day : {QDate(2024, 3, 9), QDate(2024, 3, 30), QDate(2024, 4, 6), QDate(2024, 10, 5),
                            QDate(2024, 10, 26), QDate(2024, 11, 2)})
        starts << QDateTime(day, QTime(0, 0), QTimeZone::utc());
    for (const char *zone : {"Europe/Berlin", "America/New_York", "Australia/Lord_Howe"}) {
        SCOPED_TRACE(zone);
        const test::LocalZone local(zone);
        for (int pass = 0; pass < 2; ++pass) {
            for (const QDateTime &start : starts) {
                for (qint64 step = 0; step < 3 * 24 * 6; ++step) {
                    const qint64 ms = start.toMSecsSinceEpoch() + step * 600'000;
                    const QDateTime t = QDateTime::fromMSecsSinceEpoch(ms, Qt::LocalTime);
                    ASSERT_EQ(instantMsOf(t), ms) << t.toString(Qt::ISODate).toStdString();
                    const QDateTime wall(t.date(), t.time(), Qt::LocalTime); // a repeated time: either instant
                    ASSERT_EQ(instantMsOf(wall), wall.toMSecsSinceEpoch()) << wall.toString(Qt::ISODate).toStdString();
                }
            }
        }
    }
    const QDateTime utc = QDateTime::fromMSecsSinceEpoch(1'700'000'000'000LL, QTimeZone::utc());
    EXPECT_EQ(instantMsOf(utc), 1'700'000'000'000LL);
}
