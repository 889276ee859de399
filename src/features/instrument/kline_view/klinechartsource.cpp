/*
 * Keeps a shared chart controller matched to a market key and ticker, and derives the interval
 * tabs from it. Changes to either input go through bind, which waits for componentComplete, swaps
 * the held controller and then rebuilds the tabs. rebuildTabs fills the tab data and the interval
 * list in the same order, so an index from QML picks the same entry in both.
 */
#include "klinechartsource.h"

#include "applogger.h"
#include "klinemarkets.h"
#include "servicelocator.h"

namespace quorvi {

KlineChartSource::KlineChartSource(QObject *parent) : QObject(parent) {}

KlineChartSource::~KlineChartSource()
{
    release();
}

void KlineChartSource::setMarketType(const QString &key)
{
    if (key == m_marketKey)
        return;
    m_marketKey = key;
    Q_EMIT inputsChanged();
    bind();
}

void KlineChartSource::setTicker(const QString &ticker)
{
    if (ticker == m_ticker)
        return;
    m_ticker = ticker;
    Q_EMIT inputsChanged();
    bind();
}

void KlineChartSource::setIntervals(const QStringList &codes)
{
    if (codes == m_intervals)
        return;
    m_intervals = codes;
    Q_EMIT inputsChanged();
    rebuildTabs();
}

void KlineChartSource::componentComplete()
{
    m_complete = true;
    bind();
}

void KlineChartSource::release()
{
    // The controller can outlive this hold when others share it, so its connections to this object
    // are cut first.
    if (KlineChartController *c = m_chart.get())
        disconnect(c, nullptr, this, nullptr);
    m_chart.reset();
}

void KlineChartSource::bind()
{
    // QML sets properties one at a time; waiting avoids a controller for a half-set pair of market
    // and ticker.
    if (!m_complete)
        return;
    const std::optional<MarketType> kind = marketTypeFromKey(m_marketKey);
    if (kind && !m_ticker.isEmpty()) {
        const QString tag = KlineChartController::tagFor(*kind, m_ticker);
        // With the same tag and a live controller the tabs still stand, and connecting again would
        // deliver selectedIntervalChanged twice.
        if (m_chart.holds(tag) && m_chart.get())
            return;
        if (KlineChartController *old = m_chart.get())
            disconnect(old, nullptr, this, nullptr);
        m_chart.hold(tag, KlineChartController::factoryFor(*kind, m_ticker));
    } else {
        if (!m_marketKey.isEmpty() && !kind)
            qCWarning(lcChart) << "chart: unknown market kind" << m_marketKey;
        release();
    }
    if (KlineChartController *c = m_chart.get())
        connect(c, &KlineChartController::selectedIntervalChanged, this, &KlineChartSource::selectedTabChanged);
    Q_EMIT controllerChanged();
    rebuildTabs();
}

void KlineChartSource::rebuildTabs()
{
    QList<KlineTypeEnum> offered;
    for (const QString &code : std::as_const(m_intervals)) {
        if (const auto interval = enumFromCode<KlineTypeEnum>(code))
            offered << *interval;
        else
            qCWarning(lcChart) << "chart: unknown interval" << code;
    }
    const KlineChartController *c = m_chart.get();
    // Without a controller the tabs follow the key alone, or forex when the key is not recognised.
    const MarketType kind = c ? c->marketType() : marketTypeFromKey(m_marketKey).value_or(MarketType::forex);
    m_tabIntervals = klineTabIntervals(offered, kind);
    m_tabs.clear();
    for (KlineTypeEnum interval : std::as_const(m_tabIntervals))
        m_tabs << QVariantMap{{QStringLiteral("code"), enumCode(interval)}, {QStringLiteral("label"), enumLabel(interval)}};
    Q_EMIT tabsChanged();
    // The index can shift while the interval stays: "1h" at 2 moves to 1 when an earlier tab goes.
    Q_EMIT selectedTabChanged();
}

int KlineChartSource::selectedTab() const
{
    const KlineChartController *c = m_chart.get();
    return c ? int(m_tabIntervals.indexOf(c->selectedInterval())) : -1;
}

void KlineChartSource::selectTab(int index)
{
    KlineChartController *c = m_chart.get();
    if (!c || index < 0 || index >= m_tabIntervals.size())
        return;
    // Choosing the current interval again is dropped when idle with candles; with none loaded, or
    // while busy, it goes through.
    if (m_tabIntervals[index] == c->selectedInterval() && !c->isBusy() && c->candleCount() > 0)
        return;
    c->selectInterval(enumCode(m_tabIntervals[index]));
}

QStringList KlineChartSource::intervalsForMarket(const QString &marketKey)
{
    QStringList codes;
    if (const auto kind = marketTypeFromKey(marketKey)) {
        for (KlineTypeEnum interval : klineIntervalsForMarket(*kind))
            codes << enumCode(interval);
    }
    return codes;
}

} // namespace quorvi
