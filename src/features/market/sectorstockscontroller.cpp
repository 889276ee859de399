#include "sectorstockscontroller.h"

#include "applogger.h"
#include "boardapi.h"
#include "instrumentopener.h"
#include "liveawait.h"
#include "servicelocator.h"
#include "sessionservices.h"


namespace quorvi {

namespace {
QVariantMap figureView(const std::optional<SectorStockRow> &row)
{
    if (!row)
        return {};
    return QVariantMap{{QStringLiteral("ticker"), row->ticker},
                       {QStringLiteral("name"), row->name},
                       {QStringLiteral("percentText"), sectorPercentText(row->percent)}};
}
} // namespace

SectorStocksController::SectorStocksController(QObject *parent) : QObject(parent) {}

void SectorStocksController::setIndustryId(const QString &id)
{
    if (m_industryId == id)
        return;
    m_industryId = id;
    Q_EMIT industryIdChanged();
}

QVariantMap SectorStocksController::topPerformer() const
{
    return figureView(m_figures.topPerformer);
}

QVariantMap SectorStocksController::laggingName() const
{
    return figureView(m_figures.laggingName);
}

void SectorStocksController::start()
{
    if (m_started)
        return;
    m_started = true;
    loadMore();
}

void SectorStocksController::setLoading(bool on)
{
    if (m_loading == on)
        return;
    m_loading = on;
    Q_EMIT isLoadingChanged();
}

QCoro::Task<> SectorStocksController::loadMoreSectorStocks()
{
    if (m_loading || m_noMore)
        co_return;
    setLoading(true);
    PageQuery<QString> query;
    query.page = m_page;
    query.pageSize = kPageSize;
    query.query = m_industryId;
    QUORVI_AWAIT_ALIVE(const auto reply, fetchStockListByIndustry(apiProvider(), query));
    std::optional<QList<TickerQuote>> items;
    if (reply) {
        items = reply->data ? reply->data->items : QList<TickerQuote>();
    } else {
        // The toast has been shown; the same page is asked for next time.
        qCWarning(lcMarket) << "sector" << m_industryId << "page" << query.page << "failed:" << reply.errorText();
    }
    if (items) {
        if (items->isEmpty()) {
            m_noMore = true;
            Q_EMIT noMoreChanged();
        } else {
            for (const TickerQuote &q : *items) {
                m_rows.append(SectorStockRow::fromQuote(q));
                m_views.append(sectorRowView(m_rows.last()));
            }
            ++m_page;
            m_figures = sectorFigures(m_rows);
            Q_EMIT rowsChanged();
        }
    }
    setLoading(false);
}

void SectorStocksController::loadMore()
{
    startInBackground(loadMoreSectorStocks(), QStringLiteral("sector stocks"));
}

bool SectorStocksController::openRow(int index) const
{
    if (index < 0 || index >= m_rows.size())
        return false;
    const SectorStockRow &r = m_rows.at(index);
    QuoteListRow row;
    row.logo = r.logo;
    row.ticker = r.ticker;
    row.name = r.name;
    row.percent = r.percent;
    row.change = r.change;
    row.ask = r.price;
    return openInstrumentPage(MarketType::stock, row);
}

} // namespace quorvi
