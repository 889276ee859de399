/*
 * Loads, keeps and live-updates the rows of a market list, and ties the list's life to the views
 * that hold it. A load takes a ticket from the paging, awaits the API, stores the quotes in the
 * rows model and finishes the ticket, which moves the paging on. Storing also records the tickers
 * for quote subscription; pushes from the event bus then change rows in place, and a single-shot
 * timer gathers the redraws. A source waits until its QML properties are set, then holds the
 * controller under the tag of its kind and mode.
 */
#include "marketlistcontroller.h"

#include "applogger.h"
#include "liveawait.h"
#include "marketapi.h"
#include "servicelocator.h"
#include "sessionservices.h"
#include "socketevents.h"
#include "websocketservice.h"

#include <QTimer>

namespace quorvi {

MarketListController::MarketListController(MarketType kind, bool isFocus, QObject *parent)
    : QObject(parent), QuoteSubscriptionHolder("MarketListController"), m_kind(kind), m_isFocus(isFocus)
{
    // Lists are made only while signed in: the socket service is looked up
    // here, as the subscriptions will go through it.
    if (!findSocketServiceIfRegistered())
        qCDebug(lcMarket) << "market list" << listTag(kind, isFocus) << "made without a socket service";
    // The view's near-end loads come through the paging.
    m_paging.setLoader([this] { loadMore(); });
    connect(&m_paging, &PagedList::changed, this, &MarketListController::loadingChanged);
    connect(&m_paging, &PagedList::changed, this, &MarketListController::pageChanged);
    m_refreshTimer.setSingleShot(true);
    connect(&m_refreshTimer, &AppTimer::timeout, this, [this] { m_rows.refresh(); });
}

// A list deleted without an onClose is closed here, while its members still exist.
MarketListController::~MarketListController()
{
    if (!m_closed)
        onClose();
}

// The crypto kind gives "cryptoList", or "cryptoFocusList" for favourites. Lookups elsewhere build
// the tag with this method too; a tag spelled differently would miss the registered list.
QString MarketListController::listTag(MarketType kind, bool isFocus)
{
    return marketTypeKey(kind) + (isFocus ? QStringLiteral("Focus") : QString()) + QStringLiteral("List");
}

void MarketListController::onInit()
{
    observeAppLifecycleOnInit(this);
    QPointer<MarketListController> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self && !self->m_closed)
            self->loadMore();
    });
    m_bus << appEventBus().subscribe<TickerEvent>(this, [this](const TickerEvent &e) { onMarketTickerPush(e.push); })
          << appEventBus().subscribe<TickerFavouriteEvent>(this, [this](const TickerFavouriteEvent &e) { onMarketFavouriteChanged(e); });
}

void MarketListController::onClose()
{
    if (m_closed)
        return;
    // Makes a second call do nothing, such as the destructor's after a normal close, and stops a
    // first load that is still queued.
    m_closed = true;
    m_bus.cancelAll();
    closeQuoteHolder();
}

QCoro::Task<> MarketListController::loadMarketList()
{
    const std::optional<int> code = marketTypeCode(m_kind);
    if (!code)
        co_return;
    // Favourites come in one piece: a load after a complete one asks for all
    // of them again (rows already shown are replaced in place).
    if (m_isFocus && m_paging.noMore() && !m_paging.loading())
        m_paging.restart();
    // The ticket names the page to ask for and lets the code after the await tell whether the list
    // was restarted meanwhile.
    const std::optional<PagedList::Ticket> ticket = m_paging.begin();
    if (!ticket)
        co_return;
    QList<TickerQuote> quotes;
    qsizetype sent = 0;
    // A failure is kept here instead of thrown at once, because the paging has to be told first;
    // otherwise it would go on counting this load as running and refuse the next one.
    std::exception_ptr failure;
    if (m_isFocus) {
        QUORVI_AWAIT_ALIVE(const auto reply, fetchFavoriteList(apiProvider(), MarketTypeQuery{*code}));
        failure = reply.error();
        if (reply)
            quotes = reply->data.value_or(QList<TickerQuote>());
    } else {
        PageQuery<MarketTypeQuery> query;
        query.page = ticket->page;
        query.pageSize = kPageSize;
        query.query = MarketTypeQuery{*code};
        QUORVI_AWAIT_ALIVE(const auto reply, fetchTickerList(apiProvider(), query));
        failure = reply.error();
        if (reply && reply->data) {
            quotes = reply->data->items;
            // Counts what the server sent, not what could be read: with 20 records sent and 2
            // unreadable, 18 rows are stored but the paging is told 20.
            sent = reply->data->sent;
        }
    }
    // A refresh emptied the list meanwhile: this answer belongs to the list
    // as it was, and the refresh's own load follows.
    if (!m_paging.isCurrent(*ticket))
        co_return;
    if (failure) {
        m_paging.fail(*ticket);
        // Only a failure of the current load reaches the caller; that of a load overtaken by a
        // refresh has already ended quietly at the ticket check.
        std::rethrow_exception(failure);
    }
    if (!quotes.isEmpty())
        storeRows(quotes);
    // The records the server sent decide the next page and the end, whatever
    // of them could be read; the favourites are complete with one answer.
    m_paging.finish(*ticket, m_isFocus ? 0 : sent);
}

// Upserting by row keeps a ticker from showing twice when pages overlap or the favourites are
// loaded again. The model is refreshed once for the whole batch, and the subscription follows
// because the set of tickers may have grown.
void MarketListController::storeRows(const QList<TickerQuote> &quotes)
{
    for (const TickerQuote &q : quotes) {
        QuoteListRow row = quoteListRowFromTicker(q);
        row.pricePrecision = q.pricePrecision;
        m_rows.upsert(row);
    }
    m_rows.refresh();
    refreshListSubscription();
}

void MarketListController::loadMore()
{
    startInBackground(loadMarketList(), QStringLiteral("market list ") + listTag(m_kind, m_isFocus));
}

void MarketListController::refreshMarketList()
{
    m_rows.clear();
    // The restart has to come before the load: it outdates the ticket of a running load, so the
    // new load gets a ticket of its own instead of being turned away.
    m_paging.restart();
    loadMore();
}

void MarketListController::onMarketTickerPush(const TickerPush &push)
{
    const std::optional<int> code = marketTypeCode(m_kind);
    if (!code || push.marketType != *code)
        return;
    if (!m_rows.applyPush(push))
        return;
    // A running timer is not started again, so a steady stream of pushes cannot keep putting the
    // redraw off: pushes at 0, 50 and 150 ms are all drawn at about 200 ms.
    if (!m_refreshTimer.isActive())
        m_refreshTimer.start(kRedrawInterval);
}

void MarketListController::onMarketFavouriteChanged(const TickerFavouriteEvent &event)
{
    // Only a favourite taken away changes the rows here; an added one appears with the next load.
    if (!m_isFocus || event.marketType != m_kind || event.isFavourite)
        return;
    if (m_rows.remove(event.ticker))
        refreshListSubscription();
}

void MarketListController::refreshListSubscription()
{
    const QStringList tickers = m_rows.tickers();
    addHolderTopicTickers(m_kind, tickers);
    // A hidden or paused list has recorded its tickers but publishes nothing; resumeQuotes
    // publishes them later.
    if (quoteHolderVisible() && !appPaused())
        QuoteSubscriptionManager::instance().publishKind(m_kind);
}

void MarketListController::resumeQuotes()
{
    const QStringList tickers = m_rows.tickers();
    if (tickers.isEmpty())
        return;
    addHolderTopicTickers(m_kind, tickers);
    QuoteSubscriptionManager::instance().publishKind(m_kind);
}

MarketListController *registerMarketListController(MarketType kind, bool isFocus)
{
    const QString tag = MarketListController::listTag(kind, isFocus);
    if (auto *existing = locator().find<MarketListController>(tag))
        return existing;
    return locator().put(new MarketListController(kind, isFocus), Registration{tag, false, Scope::Session});
}

MarketListSource::MarketListSource(QObject *parent) : QObject(parent) {}

MarketListSource::~MarketListSource() = default;

void MarketListSource::setKindKey(const QString &key)
{
    if (key == m_kindKey)
        return;
    m_kindKey = key;
    Q_EMIT inputsChanged();
    bind();
}

void MarketListSource::setIsFocus(bool focus)
{
    if (focus == m_isFocus)
        return;
    m_isFocus = focus;
    Q_EMIT inputsChanged();
    bind();
}

void MarketListSource::componentComplete()
{
    m_complete = true;
    bind();
}

void MarketListSource::bind()
{
    // QML sets the properties one by one before completion. Binding on each would briefly hold the
    // wrong list, such as the full list of a source whose isFocus is still to be set.
    if (!m_complete)
        return;
    MarketListController *before = m_list.get();
    const std::optional<MarketType> kind = marketTypeFromKey(m_kindKey);
    if (kind && marketTypeEnumOf(*kind)) {
        const MarketType k = *kind;
        const bool focus = m_isFocus;
        m_list.hold(MarketListController::listTag(k, focus), [k, focus] { return new MarketListController(k, focus); },
                    Registration{{}, false, Scope::Session});
    } else {
        // A key that names no list kind gives up the hold, so the controller turns null rather
        // than staying on the previous kind's list.
        m_list.reset();
    }
    // Signalled only when the pointer differs, so a rebind that ends on the same controller does
    // not make views rebuild.
    if (m_list.get() != before)
        Q_EMIT controllerChanged();
}

} // namespace quorvi
