/*
 * Loads candle pages, merges live ticks into them and keeps the indicators in step.
 * switchKlineInterval() empties the list and loads a first page through loadKlinePage(); ticks are
 * followed once that has worked, and applyKlineTick() then moves the newest candle or appends one.
 * Coroutines remember m_generation before they wait and compare it afterwards, since the interval
 * may have changed meanwhile. m_beforeNewest must match the candle list without its last entry, so
 * code that changes earlier candles has to go through recomputeAll().
 */
#include "klinechartcontroller.h"

#include "apierror.h"
#include "apiprovider.h"
#include "applogger.h"
#include "klineapi.h"
#include "liveawait.h"
#include "sessionservices.h"
#include "timing.h"

#include <algorithm>

namespace quorvi {

using kline::CandleEntity;

namespace {

// Names for the QML property, read in both directions; a state without a row would be reported as
// "NONE".
constexpr std::pair<kline::SecondaryState, const char *> kSecondaryNames[] = {
    {kline::SecondaryState::MACD, "MACD"}, {kline::SecondaryState::KDJ, "KDJ"}, {kline::SecondaryState::RSI, "RSI"},
    {kline::SecondaryState::WR, "WR"},     {kline::SecondaryState::CCI, "CCI"}, {kline::SecondaryState::NONE, "NONE"},
};

bool isMinuteInterval(KlineTypeEnum i)
{
    return i == KlineTypeEnum::oneMinute || i == KlineTypeEnum::fiveMinute || i == KlineTypeEnum::fifteenMinute ||
           i == KlineTypeEnum::thirtyMinute;
}

bool isHourInterval(KlineTypeEnum i)
{
    return i == KlineTypeEnum::oneHour || i == KlineTypeEnum::twoHour || i == KlineTypeEnum::fortHour;
}

bool isDayInterval(KlineTypeEnum i)
{
    return i == KlineTypeEnum::oneDay || i == KlineTypeEnum::oneWeek;
}

// Whole units of the interval's group between the newest candle's time and
// a tick, both in local time truncated to the group's unit.
qint64 elapsedUnits(KlineTypeEnum interval, qint64 lastMs, const QDateTime &tickTime)
{
    const QDateTime last = QDateTime::fromMSecsSinceEpoch(lastMs);
    const QDateTime tick = tickTime.toLocalTime();
    const auto truncated = [](const QDateTime &t, bool keepMinutes) {
        // Drops seconds, and minutes for hour intervals, so that unit borders are counted and not
        // full durations: 10:00:50 to 10:01:05 is one minute, 10:59 to 11:01 one hour.
        return QDateTime(t.date(), QTime(t.time().hour(), keepMinutes ? t.time().minute() : 0));
    };
    if (isMinuteInterval(interval))
        return truncated(last, true).secsTo(truncated(tick, true)) / 60;
    if (isHourInterval(interval))
        return truncated(last, false).secsTo(truncated(tick, false)) / 3600;
    // Calendar days, whatever the time of day: 23:59 to 00:01 counts as 1.
    if (isDayInterval(interval))
        return last.date().daysTo(tick.date());
    // Either 0 or a fixed 30, not a real distance: 31 January to 1 February already gives 30.
    // Years work the same way with 365.
    if (interval == KlineTypeEnum::oneMonth)
        return last.date().year() == tick.date().year() && last.date().month() == tick.date().month() ? 0 : 30;
    if (interval == KlineTypeEnum::oneYear)
        return last.date().year() == tick.date().year() ? 0 : 365;
    return 0;
}

bool timeBefore(const CandleEntity &c, qint64 time)
{
    return c.time < time;
}

} // namespace

// The drawings object is a child of this controller, so Qt deletes it together with the
// controller.
KlineChartController::KlineChartController(MarketType marketType, QString ticker, QObject *parent)
    : QObject(parent), m_marketType(marketType), m_ticker(std::move(ticker)), m_drawings(new ChartDrawingController(this))
{
}

KlineChartController::~KlineChartController() = default;

QString KlineChartController::tagFor(MarketType marketType, const QString &ticker)
{
    return marketTypeKey(marketType) + QLatin1Char('-') + ticker + QStringLiteral("-kline");
}

std::function<KlineChartController *()> KlineChartController::factoryFor(MarketType marketType, QString ticker)
{
    // The ticker is copied on each call, so the factory can be used more than once.
    return [marketType, ticker = std::move(ticker)] { return new KlineChartController(marketType, ticker); };
}

QString KlineChartController::marketKey() const
{
    return marketTypeKey(m_marketType);
}

void KlineChartController::onInit()
{
    // The ticks are followed once the first page is in (switchKlineInterval).
    startInBackground(switchKlineInterval(m_interval), QStringLiteral("chart start"));
}

void KlineChartController::subscribeTicks()
{
    // Each successful interval switch comes through here; a second subscription would apply every
    // tick twice.
    if (followsTicks())
        return;
    m_subscriptions << appEventBus().subscribe<KlineTickEvent>(this, [this](const KlineTickEvent &e) { applyKlineTick(e); });
}

void KlineChartController::onClose()
{
    m_subscriptions.cancelAll();
    m_drawings->clearDrawings();
    m_drawings->setDrawTool(kline::ChartDrawTool::none);
}

void KlineChartController::setBusy(bool busy)
{
    // m_busy starts as true, so the first load sends no signal until it ends.
    if (busy == m_busy)
        return;
    m_busy = busy;
    Q_EMIT isBusyChanged();
}

QCoro::Task<> KlineChartController::switchKlineInterval(KlineTypeEnum interval)
{
    // From here on answers still under way are out of date, and pageLoading() is false again
    // because the loading mark carries the older number.
    const quint64 generation = ++m_generation;
    setBusy(true);
    const bool intervalChanged = interval != m_interval;
    m_interval = interval;
    m_candles.clear();
    // The running values describe candles that are gone.
    m_beforeNewest = {};
    const bool realTime = interval == KlineTypeEnum::realTime;
    // Worked out before the fields below are overwritten. Real time shows a plain line without
    // overlays; leaving it ends line mode but doesn't bring the overlays back.
    const bool settingsDiffer = m_lineMode != realTime || (realTime && (m_maOverlayOn || m_bollOverlayOn));
    m_lineMode = realTime;
    if (realTime) {
        m_maOverlayOn = false;
        m_bollOverlayOn = false;
    }
    m_drawings->setHoverAnchor(std::nullopt);
    m_noMoreHistory = false;
    m_lastLoadedCount = 0;
    // Signals go out after all fields are set, so a slot that reads several of them sees one
    // consistent state with an empty list.
    if (intervalChanged)
        Q_EMIT selectedIntervalChanged();
    if (settingsDiffer)
        Q_EMIT settingsChanged();
    Q_EMIT candlesChanged();

    QUORVI_AWAIT_ALIVE(const auto loaded, loadKlinePage(false));
    // A newer switch has its own load running and clears the flag itself. This comes before
    // rethrow(), otherwise a failed load would leave the chart busy and deaf to ticks.
    if (generation == m_generation)
        setBusy(false);
    loaded.rethrow();
    if (generation != m_generation)
        co_return;
    // A chart whose first load failed at the start follows the ticks from
    // the first interval that loads.
    subscribeTicks();
}

void KlineChartController::selectInterval(const QString &code)
{
    const auto interval = enumFromCode<KlineTypeEnum>(code);
    // The current interval and its candles stay as they are.
    if (!interval) {
        qCWarning(lcChart) << "chart: unknown interval" << code;
        return;
    }
    startInBackground(switchKlineInterval(*interval), QStringLiteral("chart interval switch"));
}

void KlineChartController::loadMore()
{
    startInBackground(loadKlinePage(true), QStringLiteral("chart older page"));
}

QCoro::Task<QList<KlineBar>> KlineChartController::fetchBars(qint64 startTime, int limit)
{
    KlineRequest request{marketTypeEnumOf(m_marketType), m_ticker, m_interval, startTime, limit};
    QUORVI_AWAIT_ALIVE_OR(QList<KlineBar>(), const auto answer, fetchKlineList(apiProvider(), std::move(request)));
    answer.rethrow();
    // Raised as an error because an empty list would look like the end of the history to
    // loadKlinePage().
    if (!answer->data)
        throw ApiError(-2, QStringLiteral("k-line answer without data"));
    co_return *answer->data;
}

QCoro::Task<> KlineChartController::loadKlinePage(bool more)
{
    // Without this, scrolling could request the same older page several times.
    if (pageLoading() || m_noMoreHistory)
        co_return;
    const quint64 generation = m_generation;
    m_loadingGeneration = generation;
    const std::optional<qint64> oldest = oldestLoadedTime();
    // An empty list has no oldest candle, so the page then ends at the present, even with more =
    // true.
    const qint64 startTime = oldest ? *oldest : timing::nowMs();

    QUORVI_AWAIT_ALIVE(auto fetched, fetchBars(startTime, kPageSize));
    // A newer generation may have set its own mark, which has to stay. The mark is released before
    // the result is unpacked, so a failed page can be requested again.
    if (m_loadingGeneration == generation)
        m_loadingGeneration.reset();
    const QList<KlineBar> bars = std::move(fetched).value();
    if (generation != m_generation) {
        qCDebug(lcChart) << "chart: dropped a page of an earlier interval";
        co_return;
    }

    // Every bar becomes a candle with its own time; one candle per time.
    std::vector<CandleEntity> page;
    page.reserve(size_t(bars.size()));
    for (const KlineBar &bar : std::as_const(bars))
        page.push_back(bar.toCandle());
    // unique() only compares neighbours, so the page must be sorted first. The sort is stable: of
    // several bars with one time, the first in the answer is kept.
    std::stable_sort(page.begin(), page.end(), [](const CandleEntity &a, const CandleEntity &b) { return a.time < b.time; });
    page.erase(std::unique(page.begin(), page.end(),
                           [](const CandleEntity &a, const CandleEntity &b) { return a.time == b.time; }),
               page.end());
    if (!m_candles.empty()) {
        // Only candles beyond those loaded: the server's bound is inclusive.
        const qint64 first = m_candles.front().time;
        const qint64 last = m_candles.back().time;
        // With candles loaded from time 1000 on, an older page of 800, 900 and 1000 keeps 800 and
        // 900.
        std::erase_if(page, [&](const CandleEntity &c) { return more ? c.time >= first : c.time <= last; });
    }
    // Also reached when the answer held nothing but the candle at the bound. Further requests
    // return at once until the interval is switched or the candles are reset.
    if (page.empty()) {
        m_noMoreHistory = true;
        co_return;
    }
    if (more)
        m_candles.insert(m_candles.begin(), page.begin(), page.end());
    else
        m_candles.insert(m_candles.end(), page.begin(), page.end());
    // Candles in front change the sums and smoothed values of those after them, so the indicators
    // can't be continued from the old state.
    recomputeAll();
    m_lastLoadedCount = int(m_candles.size());
    Q_EMIT candlesChanged();
}

void KlineChartController::resetCandles(std::vector<CandleEntity> candles)
{
    // A page still loading belongs to the replaced list and is dropped when it arrives.
    ++m_generation;
    m_loadingGeneration.reset();
    std::stable_sort(candles.begin(), candles.end(), [](const CandleEntity &a, const CandleEntity &b) { return a.time < b.time; });
    m_candles = std::move(candles);
    recomputeAll();
    m_lastLoadedCount = int(m_candles.size());
    m_noMoreHistory = false;
    // Needed here because a switch overtaken by this reset no longer clears the flag itself.
    setBusy(false);
    Q_EMIT candlesChanged();
}

std::optional<qint64> KlineChartController::oldestLoadedTime() const
{
    if (m_candles.empty())
        return std::nullopt;
    return m_candles.front().time;
}

void KlineChartController::recomputeAll()
{
    m_beforeNewest = {};
    // The size − 1 below would wrap around on an empty list.
    if (m_candles.empty())
        return;
    // Stops before the newest candle, whose values can still change with each tick. With a single
    // candle this writes nothing and the state stays at its start.
    kline::advanceIndicators(m_candles, m_beforeNewest, m_candles.size() - 1);
    updateNewestIndicators();
}

void KlineChartController::updateNewestIndicators()
{
    // Works on a copy: m_beforeNewest must not take in the newest candle, or the next tick would
    // add it a second time.
    kline::IndicatorState state = m_beforeNewest;
    kline::advanceIndicators(m_candles, state, m_candles.size());
}

void KlineChartController::applyKlineTick(const KlineTickEvent &event)
{
    const KlinePush &p = event.push;
    // The bus delivers ticks of other instruments as well.
    if (p.ticker != m_ticker || p.market != marketKey())
        return;
    // While the first page of an interval loads, its newest bar is on the
    // way: a candle made from a tick now would end up before older ones.
    if (m_busy)
        return;
    // The push carries the current price in its open field.
    const double price = p.open.toDouble();
    if (m_candles.empty()) {
        appendTickCandle(p);
        return;
    }
    const CandleEntity &last = m_candles.back();
    if (last.open == price && last.close == price)
        return;
    // With 5 units on a five-minute chart, a candle of 10:00 takes a tick at 10:04:50 (4 units
    // elapsed), while one at 10:05:00 starts the next candle.
    if (elapsedUnits(m_interval, last.time, p.time) < klineUnits(m_interval)) {
        CandleEntity &newest = m_candles.back();
        newest.close = price;
        newest.high = std::max(newest.high, price);
        newest.low = std::min(newest.low, price);
        updateNewestIndicators();
        Q_EMIT candlesChanged();
    } else {
        m_lastLoadedCount = int(m_candles.size());
        // Read before appending, which can move the vector's storage and leave references into it
        // dangling.
        const qint64 previousTime = m_candles.back().time;
        appendTickCandle(p);
        // The finished candle gets its volume from the server; the request runs in the background,
        // so the new candle shows without waiting for it.
        if (!isRealTimeInterval())
            startInBackground(refreshCandleVolume(previousTime, m_generation), QStringLiteral("chart newest bar"));
    }
    fireEvent(KlineUpdatedEvent{});
}

void KlineChartController::appendTickCandle(const KlinePush &p)
{
    const double price = p.open.toDouble();
    // The candle opens flat: all four prices are the tick's price, and later ticks widen its
    // range.
    m_candles.emplace_back(price, price, price, price, 0.0, p.quoteVolume.toDouble(), p.time.toMSecsSinceEpoch());
    // At 10001 points 1 + 1000 are dropped and 9000 stay, so the next trim comes 1001 points
    // later.
    if (isRealTimeInterval() && m_candles.size() > size_t(kRealTimeCap)) {
        // Dropped in batches, so that the whole-list pass runs once per
        // thousand points and not at every one.
        const size_t drop = m_candles.size() - size_t(kRealTimeCap) + kRealTimeCap / 10;
        m_candles.erase(m_candles.begin(), m_candles.begin() + std::ptrdiff_t(drop));
        m_lastLoadedCount = std::max(0, m_lastLoadedCount - int(drop));
        // The averages were built on the dropped candles too, so they start again from the new
        // first one.
        recomputeAll();
    } else {
        // The candle that was newest gets its final values, then the new one.
        kline::advanceIndicators(m_candles, m_beforeNewest, m_candles.size() - 1);
        updateNewestIndicators();
    }
    Q_EMIT candlesChanged();
}

// The volume of the candle that was newest before a tick started the next
// one, from the server's newest bar. The candle is found by its time: pages
// put in front meanwhile move it.
QCoro::Task<> KlineChartController::refreshCandleVolume(qint64 candleTime, quint64 generation)
{
    if (m_candles.empty() || isRealTimeInterval() || m_lastLoadedCount == 0)
        co_return;
    QUORVI_AWAIT_ALIVE(const auto bars, fetchBars(timing::nowMs(), 1));
    bars.rethrow();
    // After an interval switch the same time could belong to a candle of another length.
    if (generation != m_generation || bars->isEmpty())
        co_return;
    // The list is sorted by time, which the binary search relies on. It stops at the first candle
    // not older than the time, so an exact match still has to be checked.
    const auto it = std::lower_bound(m_candles.begin(), m_candles.end(), candleTime, timeBefore);
    if (it == m_candles.end() || it->time != candleTime)
        co_return;
    it->vol = bars->front().volume ? bars->front().volume->toDouble() : 0.0;
    // This candle's old volume is already in the sums of m_beforeNewest; updating the newest
    // candle alone would carry it on.
    recomputeAll();
    Q_EMIT candlesChanged();
}

kline::MainState KlineChartController::mainState() const
{
    // Both switches can be on at once; MA then wins.
    if (m_maOverlayOn)
        return kline::MainState::MA;
    if (m_bollOverlayOn)
        return kline::MainState::BOLL;
    return kline::MainState::NONE;
}

QString KlineChartController::mainStateName() const
{
    switch (mainState()) {
    case kline::MainState::MA:
        return QStringLiteral("MA");
    case kline::MainState::BOLL:
        return QStringLiteral("BOLL");
    case kline::MainState::NONE:
        break;
    }
    return QStringLiteral("NONE");
}

QString KlineChartController::secondaryStateName() const
{
    for (const auto &[state, name] : kSecondaryNames) {
        if (state == m_secondary)
            return QLatin1String(name);
    }
    return QStringLiteral("NONE");
}

void KlineChartController::setSecondaryState(kline::SecondaryState state)
{
    // Sends no signal for an unchanged value, so a binding that writes back what it read comes to
    // rest.
    if (state == m_secondary)
        return;
    m_secondary = state;
    Q_EMIT settingsChanged();
}

void KlineChartController::setSecondaryStateName(const QString &name)
{
    for (const auto &[state, text] : kSecondaryNames) {
        if (name == QLatin1String(text)) {
            setSecondaryState(state);
            return;
        }
    }
    // The current choice is kept.
    qCWarning(lcChart) << "chart: unknown secondary indicator" << name;
}

// Takes one of the setting members by reference, so the setters share the rule that
// settingsChanged() follows a real change.
void KlineChartController::setFlag(bool &flag, bool on)
{
    if (flag == on)
        return;
    flag = on;
    Q_EMIT settingsChanged();
}

// Lasts until the next interval switch, which sets line mode from the interval.
void KlineChartController::setLineMode(bool on) { setFlag(m_lineMode, on); }
void KlineChartController::setGridHidden(bool on) { setFlag(m_gridHidden, on); }
void KlineChartController::setShowLastPrice(bool on) { setFlag(m_showLastPrice, on); }
void KlineChartController::setVolumeHidden(bool on) { setFlag(m_volumeHidden, on); }
// Turning one overlay on doesn't turn the other off; mainState() decides between them.
void KlineChartController::setMaOverlayOn(bool on) { setFlag(m_maOverlayOn, on); }
void KlineChartController::setBollOverlayOn(bool on) { setFlag(m_bollOverlayOn, on); }
void KlineChartController::setFullScreen(bool on) { setFlag(m_fullScreen, on); }

} // namespace quorvi
