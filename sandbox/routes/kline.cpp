// The k-line list of the market data: deterministic bars per ticker and
// interval, paged before a start time.
#include "klinedata.h"
#include "marketdata.h"
#include "sandbox.h"

#include <QDateTime>
#include <QHash>

#include <algorithm>
#include <cmath>

namespace quorvi::sandbox {

namespace {

constexpr qint64 kMinute = 60'000;
constexpr qint64 kDay = 24 * 60 * kMinute;

// A number in [0, 1) from a seed and a bar index.
double noise(quint32 seed, qint64 k)
{
    quint64 x = quint64(k) * 0x9E3779B97F4A7C15ull ^ (quint64(seed) << 17);
    x ^= x >> 33;
    x *= 0xFF51AFD7ED558CCDull;
    x ^= x >> 33;
    return double(x % 1'000'000) / 1'000'000.0;
}

double basePrice(const QString &ticker)
{
    // The demo's own instruments start where their quotes are.
    if (const DemoTicker *t = findDemoTicker(ticker))
        return t->price;
    if (ticker.startsWith(QLatin1String("BTC")))
        return 43000;
    if (ticker.startsWith(QLatin1String("ETH")))
        return 2300;
    if (ticker.contains(QLatin1String("JPY")))
        return 148;
    if (ticker.size() == 6 && ticker.toUpper() == ticker && !ticker.contains(QLatin1String("USDT")))
        return 1.08; // a currency pair
    return 50 + double(qHash(ticker) % 400);
}

// How widely a ticker's history swings: as far as its kind's days move (1
// for stocks and crypto, a fifth of that for a currency pair), and bars
// shorter than a day by the square root of their share of it, so that the
// hours of a day move about as far as the day does.
double swingOf(const QString &ticker, qint64 period)
{
    const DemoTicker *t = findDemoTicker(ticker);
    const double kind = t ? demoDayRange(t->marketType) / demoDayRange(3) : 1.0;
    return kind * std::clamp(std::sqrt(double(period) / double(kDay)), 0.1, 1.0);
}

// The close of bar k, on its own.
double freePriceAt(quint32 seed, double base, double swing, qint64 k)
{
    const double wave = 0.06 * std::sin(double(k) * 0.045) + 0.025 * std::sin(double(k) * 0.21 + seed % 7);
    return base * (1 + swing * (wave + 0.012 * (noise(seed, k) - 0.5)));
}

// How many of the newest bars lead the history to the instrument's quote.
constexpr qint64 kLeadBars = 60;

// The close of bar k when bar `newest` is the current one: the last
// kLeadBars bars move step by step to the base price, where the live quotes
// are, so the chart's newest candle meets the price line; older bars are
// left as they are (so an older page reads the same a while later).
double priceAt(quint32 seed, double base, double swing, qint64 k, qint64 newest)
{
    const double free = freePriceAt(seed, base, swing, k);
    const qint64 age = newest - k;
    if (age >= kLeadBars)
        return free;
    const double lead = 1.0 - double(std::max<qint64>(age, 0)) / double(kLeadBars);
    return free + (base - freePriceAt(seed, base, swing, newest)) * lead;
}

QString priceText(double value, double base)
{
    return QString::number(value, 'f', base >= 1000 ? 2 : base >= 10 ? 3 : 5);
}

} // namespace

std::optional<qint64> KlineSandbox::periodMs(const QString &interval)
{
    static const QHash<QString, qint64> periods{
        {QStringLiteral("rt"), kMinute},        {QStringLiteral("1m"), kMinute},
        {QStringLiteral("5m"), 5 * kMinute},    {QStringLiteral("15m"), 15 * kMinute},
        {QStringLiteral("30m"), 30 * kMinute},  {QStringLiteral("1h"), 60 * kMinute},
        {QStringLiteral("2h"), 120 * kMinute},  {QStringLiteral("4h"), 240 * kMinute},
        {QStringLiteral("1d"), kDay},           {QStringLiteral("1w"), 7 * kDay},
        {QStringLiteral("1mo"), 30 * kDay},     {QStringLiteral("1y"), 365 * kDay},
    };
    const auto it = periods.find(interval);
    return it == periods.end() ? std::nullopt : std::optional<qint64>(*it);
}

QJsonObject KlineSandbox::bar(const QString &ticker, const QString &interval, qint64 time, qint64 newestTime)
{
    const qint64 period = periodMs(interval).value_or(kMinute);
    const quint32 seed = quint32(qHash(ticker) ^ (qHash(interval) << 1));
    const double base = basePrice(ticker);
    const qint64 k = time / period;
    const qint64 newest = newestTime / period;
    // Every 17th bar repeats the open and close of the bar before it.
    const qint64 closeIndex = k % 17 == 0 ? k - 1 : k;
    const double swing = swingOf(ticker, period);
    const double close = priceAt(seed, base, swing, closeIndex, newest);
    const double open = priceAt(seed, base, swing, closeIndex - 1, newest);
    const double high = std::max(open, close) * (1 + swing * 0.004 * noise(seed + 1, k));
    const double low = std::min(open, close) * (1 - swing * 0.004 * noise(seed + 2, k));
    // A bar trades its share of the ticker's day (the 24-hour volume of its
    // quotes), from 0.4 to 1.6 times the mean.
    const double volume = demoDayTurnover(ticker) / base * double(period) / double(kDay) * (0.4 + 1.2 * noise(seed + 3, k));
    return QJsonObject{
        {QStringLiteral("ticker"), ticker},
        {QStringLiteral("open"), priceText(open, base)},
        {QStringLiteral("close"), priceText(close, base)},
        {QStringLiteral("high"), priceText(high, base)},
        {QStringLiteral("low"), priceText(low, base)},
        {QStringLiteral("volume"), demoQuantityText(volume)},
        {QStringLiteral("quoteVolume"), QString::number(volume * close, 'f', 2)},
        {QStringLiteral("quote"), priceText(close, base)},
        {QStringLiteral("time"), QString::number(time)},
    };
}

qint64 KlineSandbox::newestTime(qint64 period) const
{
    const qint64 now = nowMs.value_or(QDateTime::currentMSecsSinceEpoch());
    return now - now % period;
}

std::optional<QJsonArray> KlineSandbox::bars(const QString &ticker, const QString &interval, qint64 startTime,
                                             int limit) const
{
    const std::optional<qint64> period = periodMs(interval);
    if (!period)
        return std::nullopt;
    const qint64 newest = newestTime(*period);
    const qint64 oldest = newest - qint64(std::max(0, historyBars - 1)) * *period;
    // The newest grid time at or before the start.
    qint64 last = std::min(newest, startTime - ((startTime % *period) + *period) % *period);
    QJsonArray out;
    if (last < oldest || limit <= 0)
        return out;
    const qint64 first = std::max(oldest, last - qint64(limit - 1) * *period);
    for (qint64 t = first; t <= last; t += *period)
        out.append(bar(ticker, interval, t, newest));
    return out;
}

QUORVI_SANDBOX_ROUTES(klineRoutes)
{
    routes.post(appPath(QStringLiteral("/app-api/v1/market/kline-list")), [](Sandbox &sb, const RecordedRequest &req) {
        const QJsonObject body = req.json();
        const QString ticker = body.value(QStringLiteral("ticker")).toString();
        const QString interval = body.value(QStringLiteral("interval")).toString();
        bool ok = false;
        const qint64 start = body.value(QStringLiteral("startTime")).toString().toLongLong(&ok);
        const int limit = body.value(QStringLiteral("limit")).toInt(0);
        if (ticker.isEmpty() || !ok || limit <= 0 || limit > 1000)
            return Reply::businessError(400, QStringLiteral("Invalid k-line request"));
        const std::optional<QJsonArray> bars = sb.state<KlineSandbox>().bars(ticker, interval, start, limit);
        if (!bars)
            return Reply::businessError(400, QStringLiteral("Unknown interval"));
        return Reply::ok(*bars);
    });
}

} // namespace quorvi::sandbox
