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
    m_refreshTimer.setSingleShot(true);
    connect(&m_refreshTimer, &AppTimer::timeout, this, [this] { m_rows.refresh(); });
}

MarketListController::~MarketListController()
{
    if (!m_closed)
        onClose();
}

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
    m_closed = true;
    m_bus.cancelAll();
    closeQuoteHolder();
}

void MarketListController::setLoading(bool on)
{
    if (m_loading == on)
        return;
    m_loading = on;
    Q_EMIT loadingChanged();
}

void MarketListController::setPage(int page)
{
    if (m_page == page)
        return;
    m_page = page;
    Q_EMIT pageChanged();
}

QCoro::Task<> MarketListController::loadMarketList()
{
    if (m_loading)
        co_return;
    const std::optional<int> code = marketTypeCode(m_kind);
    if (!code)
        co_return;
    setLoading(true);
    const quint64 generation = m_generation;
    QList<TickerQuote> quotes;
    std::exception_ptr failure;
    if (m_isFocus) {
        QUORVI_AWAIT_ALIVE(const auto reply, fetchFavoriteList(apiProvider(), MarketTypeQuery{*code}));
        failure = reply.error();
        if (reply)
            quotes = reply->data.value_or(QList<TickerQuote>());
    } else {
        PageQuery<MarketTypeQuery> query;
        query.page = m_page;
        query.pageSize = kPageSize;
        query.query = MarketTypeQuery{*code};
        QUORVI_AWAIT_ALIVE(const auto reply, fetchTickerList(apiProvider(), query));
        failure = reply.error();
        if (reply && reply->data)
            quotes = reply->data->items;
    }
    setLoading(false);
    if (generation != m_generation) {
        // A refresh emptied the list meanwhile: this answer belongs to the
        // list as it was. Drop it and load the first page now.
        const bool reload = m_reloadAfterLoad;
        m_reloadAfterLoad = false;
        if (reload && !m_closed)
            loadMore();
        co_return;
    }
    if (failure)
        std::rethrow_exception(failure);
    if (quotes.isEmpty())
        co_return; // the end of the list; the same page is asked for again next time
    storeRows(quotes);
}

void MarketListController::storeRows(const QList<TickerQuote> &quotes)
{
    for (const TickerQuote &q : quotes) {
        QuoteListRow row = quoteListRowFromTicker(q);
        row.pricePrecision = q.pricePrecision;
        m_rows.upsert(row);
    }
    m_rows.refresh();
    if (!m_isFocus)
        setPage(m_page + 1);
    refreshListSubscription();
}

void MarketListController::loadMore()
{
    startInBackground(loadMarketList(), QStringLiteral("market list ") + listTag(m_kind, m_isFocus));
}

void MarketListController::refreshMarketList()
{
    ++m_generation;
    m_rows.clear();
    setPage(1);
    if (m_loading)
        m_reloadAfterLoad = true;
    else
        loadMore();
}

void MarketListController::onMarketTickerPush(const TickerPush &push)
{
    const std::optional<int> code = marketTypeCode(m_kind);
    if (!code || push.marketType != *code)
        return;
    if (!m_rows.applyPush(push))
        return;
    if (!m_refreshTimer.isActive())
        m_refreshTimer.start(kRedrawInterval);
}

void MarketListController::onMarketFavouriteChanged(const TickerFavouriteEvent &event)
{
    if (!m_isFocus || event.marketType != m_kind || event.isFavourite)
        return;
    if (m_rows.remove(event.ticker))
        refreshListSubscription();
}

void MarketListController::refreshListSubscription()
{
    const QStringList tickers = m_rows.tickers();
    addHolderTopicTickers(m_kind, tickers);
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
        m_list.reset();
    }
    if (m_list.get() != before)
        Q_EMIT controllerChanged();
}

} // namespace quorvi
