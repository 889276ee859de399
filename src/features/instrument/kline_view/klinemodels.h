#pragma once

#include "decimal.h"
#include "enums.h"
#include "klinecandle.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace quorvi {

// The body of the k-line list call.
struct KlineRequest {
    std::optional<MarketTypeEnum> market; // null on the wire for a kind without one
    QString ticker;
    KlineTypeEnum interval = KlineTypeEnum::oneHour;
    qint64 startTime = 0; // milliseconds since the epoch, sent as decimal text
    int limit = 200;

    QJsonObject toJson() const;
};

// One bar of the k-line list answer. Prices and volumes are exact decimals
// from the wire; the chart turns them into doubles at its edge (toCandle).
struct KlineBar {
    std::optional<QString> ticker;
    std::optional<Decimal> high, low, open, close, volume, quoteVolume, quote;
    std::optional<QDateTime> time;

    static KlineBar fromJson(const QJsonObject &o);
    QJsonObject toJson() const;

    // Prices and volume as doubles (0 when absent), quoteVolume as the
    // amount (absent when absent), the time in whole milliseconds (0 when
    // absent).
    kline::CandleEntity toCandle() const;
};

// The live price of the instrument as the instrument page publishes it
// with every accepted ticker push.
struct KlinePush {
    QString market; // a MarketType key
    QString ticker;
    QDateTime time;
    Decimal open, close, high, low, volume, quoteVolume, quote;
    bool formKline = false;

    QJsonObject toJson() const;
};

// Published on the app event bus by the instrument page for every tick.
struct KlineTickEvent {
    KlinePush push;
};

// Published by the chart controller after a tick has changed the candles.
struct KlineUpdatedEvent {};

} // namespace quorvi
