// Conversation ids and the one order of server message ids, in code and in
// the chat store's newest-message select.

#include "chatids.h"
#include "chatstoretest.h"

#include <QHash>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using namespace quorvi;
using quorvi::test::runTask;

TEST(BuildChannelId, LargerNumberFirstOrEmpty)
{
    struct Case {
        const char *a;
        const char *b;
        const char *expected;
    };
    const Case cases[] = {
        {"9", "12", "129"},
        {"12", "9", "129"},
        {"7", "7", "77"},
        {"007", "12", "127"},            // written back as numbers
        {"x7", "7", ""},                 // not a number
        {"7", "", ""},                   // nothing to read
        {"1.5", "2", ""},
        {" 7", "1", ""},                 // no blanks
        {"-5", "3", "3-5"},              // signed: 3 is the larger
        {"9223372036854775807", "1", "92233720368547758071"},
        {"9223372036854775808", "1", ""}, // beyond 64 bits
    };
    for (const Case &c : cases) {
        EXPECT_EQ(buildChannelId(QString::fromUtf8(c.a), QString::fromUtf8(c.b)), QString::fromUtf8(c.expected))
            << c.a << " / " << c.b;
    }
}

TEST(ServerIdOrder, PairsCompareAsTheOrderSays)
{
    struct Case {
        const char *a;
        const char *b;
        int expected; // sign
    };
    const Case cases[] = {
        {"9", "10", -1},   // by number, not by text
        {"10", "9", 1},
        {"99", "100", -1}, // a read position of 100 covers 99
        {"95", "10", 1},
        {"10", "10", 0},
        {"120", "125", -1},
        {"", "1", -1},     // a message the server never numbered comes first
        {"", "", 0},
        {"007", "7", -1},  // one number: by the whole text
        {"0", "00", -1},
        {"18446744073709551616", "9223372036854775808", 1}, // beyond 64 bits still by number
        {"99999999999999999999", "a", -1},                  // digits before every other id
        {"1a", "2", 1},
        {"-1", "1", 1},    // a sign makes it a text
        {"a", "b", -1},
        {"ab", "a", 1},
        {"\xef\xbc\xa1", "\xf0\x9f\x98\x80", -1}, // U+FF21 before U+1F600 (code points, not UTF-16 units)
    };
    for (const Case &c : cases) {
        const QString a = QString::fromUtf8(c.a);
        const QString b = QString::fromUtf8(c.b);
        const int got = compareServerIds(a, b);
        EXPECT_EQ((got > 0) - (got < 0), c.expected) << c.a << " vs " << c.b;
        const int back = compareServerIds(b, a);
        EXPECT_EQ((back > 0) - (back < 0), -c.expected) << c.b << " vs " << c.a;
    }
}

// Every id of the list, in the order they must sort to.
QStringList orderedIds()
{
    return {QString(),
            QStringLiteral("0"),
            QStringLiteral("00"),
            QStringLiteral("007"),
            QStringLiteral("7"),
            QStringLiteral("9"),
            QStringLiteral("10"),
            QStringLiteral("11"),
            QStringLiteral("099"),
            QStringLiteral("99"),
            QStringLiteral("100"),
            QStringLiteral("9223372036854775808"),
            QStringLiteral("18446744073709551616"),
            QStringLiteral("-1"),
            QStringLiteral("1a"),
            QStringLiteral("a"),
            QStringLiteral("a1"),
            QStringLiteral("b"),
            QString::fromUtf8("\xc3\xa9"),
            QString::fromUtf8("\xef\xbc\xa1"),
            QString::fromUtf8("\xf0\x9f\x98\x80")};
}

TEST(ServerIdOrder, MixedIdsSortAlikeFromAnyStartOrder)
{
    const QStringList expected = orderedIds();
    std::mt19937 random(48);
    for (int round = 0; round < 50; ++round) {
        QStringList ids = expected;
        std::shuffle(ids.begin(), ids.end(), random);
        std::sort(ids.begin(), ids.end(), [](const QString &a, const QString &b) { return serverIdLess(a, b); });
        ASSERT_EQ(ids, expected) << "round " << round;
    }
}

// The chat store's newest-message select orders as the code does: for
// random subsets of the ids, stored in random order, it finds the greatest.
class NewestStoredId : public test::ChatStoreTest {};

TEST_F(NewestStoredId, AgreesWithTheOrderForAnySubset)
{
    const QStringList all = orderedIds();
    std::mt19937 random(4810);
    std::vector<test::Msg> rows;
    QHash<QString, QString> expected; // conversation -> its greatest id
    for (int conversation = 0; conversation < 60; ++conversation) {
        QStringList ids = all;
        std::shuffle(ids.begin(), ids.end(), random);
        ids = ids.mid(0, 1 + int(random() % std::uint32_t(ids.size())));
        const QString channel = QString::number(1000 + conversation);
        for (qsizetype k = 0; k < ids.size(); ++k)
            rows.push_back(test::Msg{.id = channel + QLatin1Char('-') + QString::number(k), .serverId = ids[k],
                                     .channelId = channel});
        expected.insert(channel, *std::max_element(ids.begin(), ids.end(), [](const QString &a, const QString &b) {
            return serverIdLess(a, b);
        }));
    }
    insertAll(rows);
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        const auto newest = runTask(db->getNewestChannelRecord(it.key()));
        ASSERT_TRUE(newest);
        EXPECT_EQ(newest->serverId, it.value()) << "conversation " << it.key().toStdString();
    }
    EXPECT_FALSE(runTask(db->getNewestChannelRecord(QStringLiteral("404"))).has_value());
}
