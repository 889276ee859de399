// The rows of an order-book side: bar lengths against the largest shown
// volume, the cut of a collapsed book, prices with the instrument's digits
// and volumes shown as sent when they are no number.
#include "depthbookmodel.h"
#include "instrumenttesting.h"

#include <QAbstractItemModelTester>
#include <gtest/gtest.h>

#include "qtprinters.h"

using namespace quorvi;

namespace {

DepthPush bookOf(const QList<std::pair<const char *, const char *>> &asks)
{
    DepthPush p;
    p.marketType = 2;
    p.ticker = QStringLiteral("BTCUSDT");
    for (const auto &[price, volume] : asks)
        p.ask << DepthLevel{Decimal::parse(price), QString::fromLatin1(volume)};
    p.bid = p.ask;
    return p;
}

class DepthBookTest : public test::InstrumentTest {};

TEST_F(DepthBookTest, BarsFollowTheLargestShownVolumeAndTheCutOfTheBook)
{
    InstrumentDetailController *c = open(MarketType::crypto, row(QStringLiteral("BTCUSDT")));
    DepthBookModel asks;
    QAbstractItemModelTester tester(&asks, QAbstractItemModelTester::FailureReportingMode::Fatal);
    asks.setController(c);
    EXPECT_EQ(asks.count(), 0);

    struct Case {
        const char *name;
        QList<std::pair<const char *, const char *>> levels;
        int limit;
        QList<double> ratios;
        QList<double> bars;
        QStringList volumes;
    };
    const Case cases[] = {
        {"half, full, none", {{"1", "2"}, {"2", "4"}, {"3", ""}}, 0, {0.5, 1, 0}, {0.5, 1, 0}, {"2.00", "4.00", "--"}},
        {"five percent shows a sliver", {{"1", "5"}, {"2", "100"}}, 0, {0.05, 1}, {0.08, 1}, {"5.00", "100.00"}},
        {"no volume at all", {{"1", "0"}, {"2", "x"}}, 0, {0, 0}, {0, 0}, {"0.00", "x"}},
        {"the cut measures the shown levels", {{"1", "10"}, {"2", "20"}, {"3", "40"}}, 2, {0.5, 1}, {0.5, 1}, {"10.00", "20.00"}},
        {"large volumes abbreviated", {{"1", "1250000"}}, 0, {1}, {1}, {"1.25M"}},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        asks.setLimit(k.limit);
        c->onDepthPush(bookOf(k.levels));
        ASSERT_EQ(asks.count(), k.ratios.size());
        EXPECT_EQ(asks.levelCount(), k.levels.size());
        for (int i = 0; i < asks.count(); ++i) {
            const QModelIndex at = asks.index(i);
            EXPECT_DOUBLE_EQ(asks.data(at, DepthBookModel::RatioRole).toDouble(), k.ratios[i]) << i;
            EXPECT_DOUBLE_EQ(asks.data(at, DepthBookModel::BarRole).toDouble(), k.bars[i]) << i;
            EXPECT_EQ(asks.data(at, DepthBookModel::VolumeTextRole).toString(), k.volumes[i]) << i;
        }
    }
    // A push of a thousand levels shows at most fifty rows, expanded or cut
    // beyond that; the levels it carried still count for the book's toggle.
    DepthPush deep;
    deep.marketType = 2;
    deep.ticker = QStringLiteral("BTCUSDT");
    for (int i = 0; i < 1000; ++i)
        deep.ask << DepthLevel{Decimal(67000 + i), QString::number(i + 1)};
    for (const int limit : {0, 6, 5000}) {
        SCOPED_TRACE(limit);
        asks.setLimit(limit);
        c->onDepthPush(deep);
        EXPECT_EQ(asks.count(), limit == 6 ? 6 : DepthBookModel::kMaxShownLevels);
        EXPECT_EQ(asks.levelCount(), 1000);
        // The bars measure the shown rows only.
        EXPECT_DOUBLE_EQ(asks.data(asks.index(asks.count() - 1), DepthBookModel::RatioRole).toDouble(), 1.0);
    }

    // Prices show the instrument's digits (BTCUSDT: 2).
    asks.setLimit(0);
    c->onDepthPush(bookOf({{"67250.5", "1"}}));
    EXPECT_EQ(asks.data(asks.index(0), DepthBookModel::PriceTextRole).toString(), QStringLiteral("67250.50"));
    // A closed page's book stays as it was.
    close(c);
    EXPECT_EQ(asks.count(), 1);
}

} // namespace
