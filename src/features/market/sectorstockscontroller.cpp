/*
 * Collects one industry's stocks page by page and derives the sector figures from them. Each load
 * takes a ticket from the pager, requests that page, appends the quotes as records and as view
 * maps, and then settles the ticket as finished or failed. The two lists grow together, so an
 * index means the same stock in both. The industry id is read when a request is made and a change
 * of it does not reset the rows, so it belongs before start.
 */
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

SectorStocksController::SectorStocksController(QObject *parent) : QObject(parent)
{
    m_paging.setLoader([this] { loadMore(); });
    connect(&m_paging, &PagedList::changed, this, &SectorStocksController::isLoadingChanged);
    connect(&m_paging, &PagedList::changed, this, &SectorStocksController::noMoreChanged);
}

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
    // Set before the load and kept after a failed one: later attempts come through loadMore, not
    // through a second start.
    m_started = true;
    loadMore();
}

QCoro::Task<> SectorStocksController::loadMoreSectorStocks()
{
    const std::optional<PagedList::Ticket> ticket = m_paging.begin();
    if (!ticket)
        co_return;
    PageQuery<QString> query;
    query.page = ticket->page;
    query.pageSize = kPageSize;
    query.query = m_industryId;
    QUORVI_AWAIT_ALIVE(const auto reply, fetchStockListByIndustry(apiProvider(), query));
    if (!reply) {
        // The toast has been shown; the same page is asked for next time.
        qCWarning(lcMarket) << "sector" << m_industryId << "page" << query.page << "failed:" << reply.errorText();
        m_paging.fail(*ticket);
        co_return;
    }
    const QList<TickerQuote> items = reply->data ? reply->data->items : QList<TickerQuote>();
    for (const TickerQuote &q : items) {
        m_rows.append(SectorStockRow::fromQuote(q));
        m_views.append(sectorRowView(m_rows.last()));
    }
    // The figures are worked out over all rows loaded so far, not over the new page alone.
    if (!items.isEmpty())
        m_figures = sectorFigures(m_rows);
    // What the server sent decides the next page and the end, whatever of
    // it could be read.
    const int pageBefore = m_paging.page();
    m_paging.finish(*ticket, reply->data ? reply->data->sent : 0);
    // page is notified through rowsChanged too, so a page that sent records of which none could be
    // read still has to signal when it moved the page number.
    if (!items.isEmpty() || m_paging.page() != pageBefore)
        Q_EMIT rowsChanged();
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
    // The record has a single price, which is handed to the instrument page as the ask.
    row.ask = r.price;
    return openInstrumentPage(MarketType::stock, row);
}

} // namespace quorvi
