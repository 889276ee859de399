#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace quorvi::sandbox {

// The k-line bars of the sandbox: deterministic per ticker, interval and
// bar time, on a grid of the interval's period ending at the current
// period. Each interval has a finite history (historyBars bars); every
// 17th bar repeats the open and close of the one before it; the newest 60
// bars lead to where the ticker's live quotes are.
//
// A request answers the newest `limit` bars at or before `startTime` (the
// bound is inclusive, as the platform's is), oldest first.
struct KlineSandbox {
    int historyBars = 1000;
    std::optional<qint64> nowMs; // the clock the grid ends at; real time when absent

    // Period of an interval code in milliseconds ("rt" is a minute); none
    // for an unknown code.
    static std::optional<qint64> periodMs(const QString &interval);
    // The bar of a ticker and interval at a grid time, with the newest bar at
    // `newestTime`: the newest bars lead to the ticker's quote.
    static QJsonObject bar(const QString &ticker, const QString &interval, qint64 time, qint64 newestTime);
    // The answer's bars; none for an unknown interval.
    std::optional<QJsonArray> bars(const QString &ticker, const QString &interval, qint64 startTime, int limit) const;
    // The grid time of the newest bar.
    qint64 newestTime(qint64 period) const;
};

} // namespace quorvi::sandbox
