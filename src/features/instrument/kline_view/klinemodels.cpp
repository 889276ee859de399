/*
 * Converts chart data between JSON, exact decimals and the doubles the chart draws. A bar is read
 * by fromJson, which keeps absent fields as empty optionals, and becomes a candle in toCandle,
 * where an absent price turns into 0. The toJson methods write the request, the bar and the live
 * push, with decimals as text so that no digits are lost to a double.
 */
#include "klinemodels.h"

#include "jsonread.h"

namespace quorvi {

namespace {

// Absent and zero become the same here and digits beyond a double's precision are lost, so only
// toCandle uses it.
double asDouble(const std::optional<Decimal> &v)
{
    return v ? v->toDouble() : 0.0;
}

QJsonValue decimalValue(const std::optional<Decimal> &v)
{
    return v ? QJsonValue(v->toString()) : QJsonValue(QJsonValue::Null);
}

} // namespace

QJsonObject KlineRequest::toJson() const
{
    // startTime is text but limit stays a JSON number: 1700000000000 goes out as "1700000000000",
    // 200 as 200.
    return QJsonObject{
        {QStringLiteral("market"), market ? QJsonValue(enumCode(*market)) : QJsonValue(QJsonValue::Null)},
        {QStringLiteral("ticker"), ticker},
        {QStringLiteral("interval"), enumCode(interval)},
        {QStringLiteral("startTime"), QString::number(startTime)},
        {QStringLiteral("limit"), limit},
    };
}

KlineBar KlineBar::fromJson(const QJsonObject &o)
{
    KlineBar b;
    b.ticker = jsonText(o, u"ticker");
    b.high = jsonDecimal(o, u"high");
    b.low = jsonDecimal(o, u"low");
    b.open = jsonDecimal(o, u"open");
    b.close = jsonDecimal(o, u"close");
    b.volume = jsonDecimal(o, u"volume");
    b.quoteVolume = jsonDecimal(o, u"quoteVolume");
    b.quote = jsonDecimal(o, u"quote");
    b.time = jsonTimestamp(o, u"time");
    return b;
}

QJsonObject KlineBar::toJson() const
{
    // An absent field is written as an explicit null, so the object has the same keys for every
    // bar.
    return QJsonObject{
        {QStringLiteral("ticker"), ticker ? QJsonValue(*ticker) : QJsonValue(QJsonValue::Null)},
        {QStringLiteral("high"), decimalValue(high)},
        {QStringLiteral("low"), decimalValue(low)},
        {QStringLiteral("open"), decimalValue(open)},
        {QStringLiteral("close"), decimalValue(close)},
        {QStringLiteral("volume"), decimalValue(volume)},
        {QStringLiteral("quoteVolume"), decimalValue(quoteVolume)},
        {QStringLiteral("quote"), decimalValue(quote)},
        {QStringLiteral("time"), time ? QJsonValue(time->toMSecsSinceEpoch()) : QJsonValue(QJsonValue::Null)},
    };
}

kline::CandleEntity KlineBar::toCandle() const
{
    // Kept optional, unlike the prices, so that a candle without an amount differs from one whose
    // amount is 0.
    std::optional<double> amount;
    if (quoteVolume)
        amount = quoteVolume->toDouble();
    return kline::CandleEntity(asDouble(open), asDouble(high), asDouble(low), asDouble(close), asDouble(volume),
                               amount, time ? time->toMSecsSinceEpoch() : 0);
}

QJsonObject KlinePush::toJson() const
{
    return QJsonObject{
        {QStringLiteral("market"), market},
        {QStringLiteral("ticker"), ticker},
        {QStringLiteral("open"), open.toString()},
        {QStringLiteral("close"), close.toString()},
        {QStringLiteral("high"), high.toString()},
        {QStringLiteral("low"), low.toString()},
        {QStringLiteral("formKline"), formKline},
        {QStringLiteral("volume"), volume.toString()},
        {QStringLiteral("quoteVolume"), quoteVolume.toString()},
        {QStringLiteral("quote"), quote.toString()},
        {QStringLiteral("time"), time.toMSecsSinceEpoch()},
    };
}

} // namespace quorvi
