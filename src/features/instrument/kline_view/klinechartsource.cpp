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
    if (m_controller)
        disconnect(m_controller, nullptr, this, nullptr);
    if (m_ownedTag)
        locator().remove<KlineChartController>(*m_ownedTag);
    m_ownedTag.reset();
    m_controller = nullptr;
}

void KlineChartSource::bind()
{
    if (!m_complete)
        return;
    const std::optional<MarketType> kind = marketTypeFromKey(m_marketKey);
    KlineChartController *found = nullptr;
    std::optional<QString> owned;
    if (kind && !m_ticker.isEmpty()) {
        const QString tag = KlineChartController::tagFor(*kind, m_ticker);
        if (m_controller && m_controller->marketType() == *kind && m_controller->ticker() == m_ticker)
            return;
        found = locator().find<KlineChartController>(tag);
        if (!found) {
            found = locator().put(new KlineChartController(*kind, m_ticker), Registration{tag});
            owned = tag;
        }
    } else if (!m_marketKey.isEmpty() && !kind) {
        qCWarning(lcChart) << "chart: unknown market kind" << m_marketKey;
    }
    release();
    m_controller = found;
    m_ownedTag = owned;
    if (m_controller)
        connect(m_controller, &KlineChartController::selectedIntervalChanged, this, &KlineChartSource::selectedTabChanged);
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
    const MarketType kind = m_controller ? m_controller->marketType() : marketTypeFromKey(m_marketKey).value_or(MarketType::forex);
    m_tabIntervals = klineTabIntervals(offered, kind);
    m_tabs.clear();
    for (KlineTypeEnum interval : std::as_const(m_tabIntervals))
        m_tabs << QVariantMap{{QStringLiteral("code"), enumCode(interval)}, {QStringLiteral("label"), enumLabel(interval)}};
    Q_EMIT tabsChanged();
    Q_EMIT selectedTabChanged();
}

int KlineChartSource::selectedTab() const
{
    return m_controller ? int(m_tabIntervals.indexOf(m_controller->selectedInterval())) : -1;
}

void KlineChartSource::selectTab(int index)
{
    if (!m_controller || index < 0 || index >= m_tabIntervals.size())
        return;
    if (m_tabIntervals[index] == m_controller->selectedInterval() && !m_controller->isBusy() && m_controller->candleCount() > 0)
        return;
    m_controller->selectInterval(enumCode(m_tabIntervals[index]));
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
