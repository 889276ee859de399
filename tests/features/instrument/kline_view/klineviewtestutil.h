#pragma once

// Helpers of the chart view tests: indicator comparison and scripted bars.

#include "klinecandle.h"
#include "klineindicators.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <gtest/gtest.h>

#include <span>
#include <tuple>
#include <vector>

namespace quorvi::test {

// Every indicator field of a candle, for exact comparison.
inline auto indicatorsOf(const kline::CandleEntity &c)
{
    return std::make_tuple(c.maValues, c.bollMa, c.bollMiddle, c.bollUpper, c.bollLower, c.volumeMa5, c.volumeMa10,
                           c.kdjK, c.kdjD, c.kdjJ, c.macdDif, c.macdDea, c.macdBar, c.rsi, c.wr, c.cci);
}

// The candles' indicators equal those of one pass over the whole list.
inline ::testing::AssertionResult indicatorsAreWholeList(std::span<const kline::CandleEntity> candles)
{
    std::vector<kline::CandleEntity> fresh(candles.begin(), candles.end());
    kline::computeIndicators(fresh);
    for (size_t i = 0; i < fresh.size(); ++i) {
        if (indicatorsOf(fresh[i]) != indicatorsOf(candles[i]))
            return ::testing::AssertionFailure() << "candle " << i << " of " << fresh.size() << " differs";
    }
    return ::testing::AssertionSuccess();
}

// A bar of the k-line list answer at a time.
inline QJsonObject barAt(qint64 timeMs, double open, double close, double volume = 100)
{
    return QJsonObject{{QStringLiteral("ticker"), QStringLiteral("T")},
                       {QStringLiteral("open"), QString::number(open)},
                       {QStringLiteral("close"), QString::number(close)},
                       {QStringLiteral("high"), QString::number(std::max(open, close) + 1)},
                       {QStringLiteral("low"), QString::number(std::min(open, close) - 1)},
                       {QStringLiteral("volume"), QString::number(volume)},
                       {QStringLiteral("quoteVolume"), QString::number(volume * close)},
                       {QStringLiteral("time"), QString::number(timeMs)}};
}

inline qint64 localMs(int y, int mo, int d, int h, int mi, int s = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s)).toMSecsSinceEpoch();
}

} // namespace quorvi::test
