/*
 * Keeps one instrument's page up to date from its opening row, a detail request and live pushes,
 * and carries its news, top traders, favourite mark and order entry. onInit() seeds the quote,
 * follows the event bus and subscribes before the detail is asked for, so pushes and the detail
 * can arrive in either order. The detail may correct the kind used for subscriptions and requests,
 * which is held apart from the kind the page was opened with. onClose() ends the subscriptions,
 * and the closed flag then stops late pushes and new loads.
 */
#include "instrumentdetailcontroller.h"

#include "accountgate.h"
#include "applogger.h"
#include "appnavigator.h"
#include "homecontroller.h"
#include "instrumentapi.h"
#include "klinemodels.h"
#include "liveawait.h"
#include "ordersheethook.h"
#include "pilotapi.h"
#include "publicconfigcontroller.h"
#include "quoteformats.h"
#include "servicelocator.h"
#include "sessionservices.h"
#include "socketevents.h"
#include "toastsink.h"
#include "translationtable.h"
#include "userstatuscontroller.h"

namespace quorvi {

InstrumentDetailController::InstrumentDetailController(MarketType kind, QuoteListRow openingRow, QObject *parent)
    : QObject(parent),
      QuoteSubscriptionHolder("InstrumentDetailController"),
      m_kind(kind),
      m_pushKind(kind),
      m_ticker(openingRow.ticker),
      m_openingRow(std::move(openingRow)),
      m_config(locator().find<PublicConfigController>()),
      m_userStatus(locator().find<UserStatusController>())
{
    // Only a pair without USD at either end needs this second quote. The last branch takes a
    // ticker that is neither slashed nor six characters long as the base itself and appends
    // "/USD".
    if (needsUsdCrossQuote()) {
        // EUR/GBP -> EUR/USD; a pair written without the slash likewise
        // (EURGBP -> EURUSD).
        const qsizetype slash = m_ticker.indexOf(QLatin1Char('/'));
        if (slash >= 0)
            m_usdCrossTicker = m_ticker.left(slash) + QStringLiteral("/USD");
        else if (m_ticker.size() == 6)
            m_usdCrossTicker = m_ticker.left(3) + QStringLiteral("USD");
        else
            m_usdCrossTicker = m_ticker + QStringLiteral("/USD");
    }
    // The list calls this loader when it wants another page; reloadTickerNews() calls the same
    // method directly.
    m_newsPaging.setLoader([this] { loadTickerNewsPage(); });
    connect(&m_newsPaging, &PagedList::changed, this, [this] {
        // The list's changed signal can come without a change of loading, so the last state is
        // remembered and only a flip is passed on.
        if (m_newsPaging.loading() != m_newsWasLoading) {
            m_newsWasLoading = m_newsPaging.loading();
            // A refresh is over once its first page has come or failed.
            if (!m_newsWasLoading)
                m_newsRefreshing = false;
            Q_EMIT newsLoadingChanged();
        }
    });
    m_orderTimer = new AppTimer(this);
    m_orderTimer->setSingleShot(true);
    connect(m_orderTimer, &AppTimer::timeout, this, [this] {
        // The wait may have ended otherwise by the time the timeout is handled; without this test
        // a settled order could be reported as failed too.
        if (!m_awaitingOrderResult)
            return;
        qCInfo(lcInstrument) << "order of" << m_lastOrderTicker << "timed out";
        endOrderWait();
        Q_EMIT orderFailed(translate(QStringLiteral("marketPage_timeoutTip")));
    });
}

InstrumentDetailController::~InstrumentDetailController()
{
    // A page closed through onClose() has already done this work; otherwise the subscriptions are
    // withdrawn here while the members still exist.
    if (!m_closed)
        onClose();
}

QString InstrumentDetailController::tagFor(MarketType kind, const QString &ticker)
{
    // For ticker EUR/USD the result is the kind's key followed by "-EUR/USDDetail", so the same
    // ticker under two kind keys gets two tags.
    return marketTypeKey(kind) + QLatin1Char('-') + ticker + QStringLiteral("Detail");
}

void InstrumentDetailController::onInit()
{
    if (m_started)
        return;
    m_started = true;

    // Seeded from the opening row. Its prices keep the digits their texts
    // carry until the instrument's precision is known.
    m_quote.percent = m_openingRow.percent.rounded(2);
    // Forex changes are small, so they keep six decimals: 0.00123 would become 0.00 at two.
    m_quote.change = m_openingRow.change.rounded(m_kind == MarketType::forex ? 6 : 2);
    m_quote.ask = m_openingRow.ask;
    m_quote.bid = m_openingRow.bid;
    m_quote.pricePrecision = m_openingRow.pricePrecision;
    Q_EMIT quoteChanged();
    // No depth has come yet, so the row's own prices serve as the best ones. A later empty side of
    // the book falls back to them.
    setBestPrices(m_quote.ask, m_quote.bid);

    // Results and the app's pause are followed from the start, whatever the
    // ticker detail's outcome.
    m_bus << appEventBus().subscribe<OrderFilledEvent>(this, [this](const OrderFilledEvent &e) { onOrderFilled(e); })
          << appEventBus().subscribe<OrderFailedEvent>(this, [this](const OrderFailedEvent &e) { onOrderFailed(e); })
          << appEventBus().subscribe<TickerEvent>(this, [this](const TickerEvent &e) { onTickerPush(e.push); })
          << appEventBus().subscribe<DepthEvent>(this, [this](const DepthEvent &e) { onDepthPush(e.push); });
    observeAppLifecycleOnInit(this);

    subscribeDetailQuotes();
    // Every kind whose page has a news tab (stock, etf, fund) has its first
    // page at once: a tab that waited for a scroll would spin for good.
    if (isStockFamily())
        reloadTickerNews();
    // For the stock family reloadTickerNews() has asked for the traders already, and the loading
    // flag turns this second call away while that request runs. Other kinds get their only opening
    // request here.
    loadTopTraders();

    if (m_userStatus)
        setCoinType(m_userStatus->selectedCoin());
    // This comes after the user's own choice so that it can override it: without a config, or with
    // USDT switched off, the coin ends as USD.
    if (!m_config || !m_config->isUsdtCoinEnabled())
        setCoinType(CoinType::usd);

    startInBackground(loadTickerDetail(), QStringLiteral("ticker detail ") + m_ticker);
}

void InstrumentDetailController::onClose()
{
    if (m_closed)
        return;
    // The flag is set before closing() is emitted, so a handler that calls back into the page
    // finds it closed and cannot start new loads.
    m_closed = true;
    Q_EMIT closing();
    m_orderTimer->stop();
    // Set directly rather than through the setter, so closing sends no awaitingOrderResultChanged.
    m_awaitingOrderResult = false;
    m_bus.cancelAll();
    closeQuoteHolder();
}

QCoro::Task<> InstrumentDetailController::loadTickerDetail()
{
    QUORVI_AWAIT_ALIVE(const auto reply, fetchTickerDetail(apiProvider(), marketQuery()));
    // The page can be closed while the request runs and the object still lives; going on would
    // subscribe again through followDetailKind().
    if (m_closed)
        co_return;
    std::optional<TickerDetail> detail;
    if (!reply)
        qCWarning(lcInstrument) << "ticker detail of" << m_ticker << "failed:" << reply.errorText();
    else if (!(detail = reply->data))
        qCWarning(lcInstrument) << "ticker detail of" << m_ticker << "came without data";
    if (detail) {
        // The kind is settled first because updateDetailBestBidAsk() below asks depthEnabled(),
        // which goes by that kind.
        followDetailKind(*detail);
        applyTickerDetail(*detail);
        // The detail sets both ends of the range outright, with 0 for a figure it lacks; ticker
        // pushes that follow can only widen the range or fill a low of 0.
        m_high24h = detail->high.value_or(Decimal()).toDouble();
        m_low24h = detail->low.value_or(Decimal()).toDouble();
        Q_EMIT rangeChanged();
        if (m_isFavourite != m_quote.isFocus) {
            m_isFavourite = m_quote.isFocus;
            Q_EMIT isFavouriteChanged();
        }
        updateDetailBestBidAsk();
        m_feeConfig = TradeFeeConfig::fromDetail(*detail);
        m_detailLoaded = true;
    }
    // This runs after a failed detail as well, since the rates come from the public config. The
    // first rate of the kind becomes the choice, and detailChanged tells the page that the attempt
    // is over.
    setMarginRate(marginRatesForMarket().value(0, 1));
    Q_EMIT detailChanged();
}

void InstrumentDetailController::applyTickerDetail(const TickerDetail &d)
{
    // Without a symbol the ticker stands in, which orderTicker() and the matching of order results
    // then use.
    m_symbol = d.symbol.value_or(m_ticker);
    m_canOrder = d.canOrder.value_or(false);
    m_quote.ticker = d.ticker.value_or(m_ticker);
    m_quote.name = d.name.value_or(QString());
    m_quote.fullName = d.fullName.value_or(QString());
    m_quote.logo = d.logo.value_or(QString());
    m_quote.maxAmount = d.maxAmount;
    m_quote.minAmount = d.minAmount;
    m_quoteVolumeText = abbreviateDecimal(d.quoteVolume.value_or(Decimal()));
    // Figures a push has set already stay.
    const auto fill = [](Decimal &field, const std::optional<Decimal> &value) {
        if (field.isZero())
            field = value.value_or(Decimal());
    };
    fill(m_quote.open, d.open);
    fill(m_quote.close, d.close);
    fill(m_quote.high, d.high);
    fill(m_quote.low, d.low);
    // The volume is kept as text, so its unset state is the string "0" rather than a zero number.
    if (m_quote.volume == QLatin1String("0"))
        m_quote.volume = QString::number(d.volume.value_or(0));
    if (m_quote.number == 0)
        m_quote.number = d.number.value_or(0);
    m_quote.isFocus = d.hasFocus.value_or(false);
    // Stored without a default, because an unknown precision has its own meaning in
    // formatDetailPrice(): the price keeps the digits it came with.
    m_quote.pricePrecision = d.pricePrecision;
    m_quote.tickSize = d.tickSize;
    m_askDigits = d.askDigits;
    m_bidDigits = d.bidDigits;
    m_quote.maxQty = d.maxQty;
    Q_EMIT quoteChanged();
}

void InstrumentDetailController::followDetailKind(const TickerDetail &detail)
{
    // A page opened from a search row guesses its kind; the detail knows it.
    if (!detail.marketType)
        return;
    const std::optional<MarketType> kind = listKindOfCode(*detail.marketType);
    // An unknown code keeps the present kind, and an equal kind returns early so that the topics
    // are not withdrawn and sent again for nothing.
    if (!kind || *kind == m_pushKind)
        return;
    qCInfo(lcInstrument) << m_ticker << "is of kind" << marketTypeKey(*kind) << "by its detail, opened as"
                         << marketTypeKey(m_pushKind);
    // Withdraw under the guessed kind, then subscribe under the detail's.
    removeHolderTopics();
    suspendQuotes();
    // Only the push kind moves. Forex rules, margin rates and the order sheet still go by the
    // opening kind in m_kind.
    m_pushKind = *kind;
    subscribeDetailQuotes();
}

void InstrumentDetailController::updateDetailBestBidAsk()
{
    // With depth on, the first level of each side is the best price, and an empty side keeps its
    // last one. Asks starting at 101 with no bids give ask 101 and leave a former bid of 99
    // standing.
    if (depthEnabled()) {
        setBestPrices(m_askLevels.isEmpty() ? m_bestAsk : m_askLevels.first().price,
                      m_bidLevels.isEmpty() ? m_bestBid : m_bidLevels.first().price);
    } else {
        setBestPrices(m_quote.ask, m_quote.bid);
    }
}

void InstrumentDetailController::setBestPrices(const Decimal &ask, const Decimal &bid)
{
    // Digits are compared as well as values, since 1.5 and 1.50 may be equal in value but show
    // different texts while no precision is known.
    if (ask == m_bestAsk && bid == m_bestBid && ask.fractionDigits() == m_bestAsk.fractionDigits()
        && bid.fractionDigits() == m_bestBid.fractionDigits())
        return;
    m_bestAsk = ask;
    m_bestBid = bid;
    Q_EMIT bestPricesChanged();
}

// ---- subscriptions ----------------------------------------------------------

bool InstrumentDetailController::depthEnabled() const
{
    return isDepthEnabledForMarket(m_config, m_pushKind) && depthKind(m_pushKind).has_value();
}

void InstrumentDetailController::subscribeDetailQuotes()
{
    // The list is built afresh, so subscribing again after a change of kind does not add a ticker
    // twice. The cross pair travels under the same kind as the instrument.
    m_subscribedTickers = QStringList{m_ticker};
    if (!m_usdCrossTicker.isEmpty())
        m_subscribedTickers << m_usdCrossTicker;
    sendSubscriptions(true);
}

void InstrumentDetailController::sendSubscriptions(bool own)
{
    if (m_subscribedTickers.isEmpty())
        return;
    QList<MarketType> kinds{m_pushKind};
    // depthEnabled() includes the test that depthKind() has a value, which makes the dereference
    // valid. Depth is a kind of its own, so it needs its own message.
    if (depthEnabled())
        kinds << *depthKind(m_pushKind);
    for (MarketType kind : kinds) {
        if (own)
            addHolderTopicTickers(kind, m_subscribedTickers);
        // A kind's message carries every holder's tickers of the kind (the
        // server replaces the kind's set with it), sent even when unchanged.
        QuoteSubscriptionManager::instance().publishKind(kind, true);
    }
}

void InstrumentDetailController::resumeQuotes()
{
    sendSubscriptions(true);
}

void InstrumentDetailController::suspendQuotes()
{
    for (MarketType kind : topicKinds())
        QuoteSubscriptionManager::instance().publishKind(kind, true);
}

// ---- pushes -------------------------------------------------------------------

std::optional<int> InstrumentDetailController::pushCode() const
{
    return marketTypeCode(m_pushKind);
}

void InstrumentDetailController::onTickerPush(const TickerPush &push)
{
    if (m_closed)
        return;
    // The cross quote is matched by ticker alone and handled before the filter below, which would
    // drop it because its ticker is not the page's.
    if (!m_usdCrossTicker.isEmpty() && push.ticker == m_usdCrossTicker) {
        m_usdCrossAsk = push.ask;
        m_usdCrossBid = push.bid;
        Q_EMIT usdCrossChanged();
    }
    // The code is compared along with the ticker, since two kinds may use the same ticker. After
    // followDetailKind() this is the corrected kind's code.
    if (push.marketType != pushCode() || push.ticker != m_ticker)
        return;
    m_quote.percent = push.percent;
    m_quote.ask = push.ask;
    m_quote.bid = push.bid;
    m_quote.change = push.change;
    m_quote.high = push.high;
    m_quote.low = push.low;
    m_quote.volume = push.volume;
    m_quote.number = push.number;
    m_quote.open = push.open;
    m_quote.close = push.close;

    const double high = push.high.toDouble();
    const double low = push.low.toDouble();
    bool rangeMoved = false;
    // With a stored range of 0 to 108, a push of high 110 and low 95 gives 95 to 110; a following
    // low of 97 changes nothing. A high of 0 is ignored.
    if (high > 0 && high > m_high24h) {
        m_high24h = high;
        rangeMoved = true;
    }
    // A low of 0 means "none yet": the first positive low takes its place.
    if (low > 0 && (m_low24h <= 0 || low < m_low24h)) {
        m_low24h = low;
        rangeMoved = true;
    }
    if (rangeMoved)
        Q_EMIT rangeChanged();
    // When no abbreviation comes back, the last text stays on show instead of going blank.
    if (const std::optional<QString> volume = abbreviateDecimalText(push.quoteVolume))
        m_quoteVolumeText = *volume;
    Q_EMIT quoteChanged();
    // This must follow the assignments above, because without depth it reads the ask and bid from
    // the quote.
    updateDetailBestBidAsk();
    publishKlineTick(push);
}

void InstrumentDetailController::publishKlineTick(const TickerPush &push)
{
    KlineTickEvent tick;
    tick.push.market = marketTypeKey(m_kind);
    tick.push.ticker = m_ticker;
    tick.push.time = push.time;
    // The tick is a single point: all four prices are the current ask. The push's own open, high
    // and low cover a longer span and would distort a candle.
    tick.push.open = push.ask;
    tick.push.close = push.ask;
    tick.push.high = push.ask;
    tick.push.low = push.ask;
    // A volume that cannot be read counts as 0, so the price still reaches the chart.
    tick.push.volume = Decimal::tryParse(push.volume).value_or(Decimal());
    tick.push.quoteVolume = Decimal(push.number);
    appEventBus().publish(tick);
}

void InstrumentDetailController::onDepthPush(const DepthPush &push)
{
    if (m_closed || push.marketType != pushCode() || push.ticker != m_ticker)
        return;
    // A push replaces both sides whole. The levels and the revision are in place before
    // depthChanged, as DepthBookModel rebuilds from them in its handler.
    m_askLevels = push.ask;
    m_bidLevels = push.bid;
    ++m_depthRevision;
    Q_EMIT depthChanged();
    updateDetailBestBidAsk();
}

// ---- order wait ---------------------------------------------------------------

bool InstrumentDetailController::namesAnotherTicker(const std::optional<QString> &ticker) const
{
    // A result that names no ticker cannot be ruled out, so it is taken as belonging to the
    // awaited order.
    if (!ticker || ticker->trimmed().isEmpty())
        return false;
    const QString t = ticker->trimmed();
    // Empty names never match; orderTicker() is empty until the detail is in, for instance. Case
    // is ignored, so "eurusd" matches a symbol "EURUSD".
    const auto same = [&t](const QString &other) { return !other.isEmpty() && t.compare(other, Qt::CaseInsensitive) == 0; };
    return !same(m_lastOrderTicker) && !same(orderTicker()) && !same(m_ticker) && !same(m_symbol);
}

void InstrumentDetailController::onOrderFilled(const OrderFilledEvent &event)
{
    if (!m_awaitingOrderResult || namesAnotherTicker(event.ticker))
        return;
    // The wait ends before the signal, so a handler sees no order awaited and may begin a new one.
    endOrderWait();
    Q_EMIT orderFilled();
}

void InstrumentDetailController::onOrderFailed(const OrderFailedEvent &event)
{
    if (!m_awaitingOrderResult)
        return;
    // A failure that names nothing (no reason, order or symbol) is another
    // screen's time-out; this page's wait has its own.
    if (!event.reason && !event.orderId && !event.symbol)
        return;
    if (namesAnotherTicker(event.symbol))
        return;
    endOrderWait();
    const QString reason = event.reason.value_or(QString()).trimmed();
    // A failure that names an order or symbol but gives a blank reason shows the time-out text
    // instead of an empty message.
    Q_EMIT orderFailed(reason.isEmpty() ? translate(QStringLiteral("marketPage_timeoutTip")) : reason);
}

void InstrumentDetailController::startOrderWait()
{
    // setAwaitingOrderResult(true) has to come first; a timer started without it would run out
    // with nothing to report.
    if (!m_awaitingOrderResult) {
        qCWarning(lcInstrument) << "order wait started with no order awaited";
        return;
    }
    // Starting a running timer begins the full wait again.
    m_orderTimer->start(kOrderWait);
}

bool InstrumentDetailController::orderWaitTimerActive() const
{
    return m_orderTimer->isActive();
}

void InstrumentDetailController::endOrderWait()
{
    m_orderTimer->stop();
    setAwaitingOrderResult(false);
}

void InstrumentDetailController::setAwaitingOrderResult(bool awaiting)
{
    // The timer is stopped before the equality test, so a call with false leaves no timer running
    // even if the flag was down already.
    if (!awaiting)
        m_orderTimer->stop();
    if (m_awaitingOrderResult == awaiting)
        return;
    m_awaitingOrderResult = awaiting;
    Q_EMIT awaitingOrderResultChanged();
}

void InstrumentDetailController::setLastOrderTicker(const QString &ticker)
{
    if (m_lastOrderTicker == ticker)
        return;
    m_lastOrderTicker = ticker;
    Q_EMIT lastOrderChanged();
}

void InstrumentDetailController::setLastOrderMarketKey(const QString &key)
{
    if (m_lastOrderMarketKey == key)
        return;
    m_lastOrderMarketKey = key;
    Q_EMIT lastOrderChanged();
}

void InstrumentDetailController::setOrderSummaryRows(const QVariantList &rows)
{
    // The rows are not compared with the old ones, so each call signals, through the same signal
    // as the last order's ticker and market.
    m_orderSummaryRows = rows;
    Q_EMIT lastOrderChanged();
}

// ---- news, top traders, favourite ---------------------------------------------

TickerMarketQuery InstrumentDetailController::marketQuery() const
{
    // The corrected kind is used, so requests made after the detail can carry another market code
    // than those made at the opening.
    return TickerMarketQuery{m_ticker, marketTypeCode(m_pushKind)};
}

void InstrumentDetailController::reloadTickerNews()
{
    // A page still on its way belongs to the old list: the restart drops it.
    m_news.clear();
    m_newsPaging.restart();
    // Signalled before the load starts, so views show the emptied list and not the old stories
    // while page 1 is on its way.
    Q_EMIT newsChanged();
    loadTickerNewsPage();
    loadTopTraders();
}

void InstrumentDetailController::refreshTickerNews()
{
    if (m_closed)
        return;
    reloadTickerNews();
    // Over when the reload's first page has come or failed (runNewsPage).
    if (m_newsPaging.loading() && !m_newsRefreshing) {
        m_newsRefreshing = true;
        Q_EMIT newsLoadingChanged();
    }
}

void InstrumentDetailController::loadTickerNewsPage()
{
    if (m_closed || !m_newsPaging.canLoad())
        return;
    startInBackground(runNewsPage(), QStringLiteral("ticker news ") + m_ticker);
}

QCoro::Task<> InstrumentDetailController::runNewsPage()
{
    // The ticket holds the page number to ask for and later proves that the answer still belongs
    // to this run of the list.
    const std::optional<PagedList::Ticket> ticket = m_newsPaging.begin();
    if (!ticket)
        co_return;
    PageQuery<TickerMarketQuery> query;
    query.page = ticket->page;
    query.pageSize = kNewsPageSize;
    query.query = marketQuery();
    QUORVI_AWAIT_ALIVE(const auto reply, fetchTickerNews(apiProvider(), query));
    // A restart in the meantime makes the ticket stale; its answer must neither add stories to the
    // new list nor finish the new load.
    if (!m_newsPaging.isCurrent(*ticket))
        co_return;
    if (!reply) {
        // A failure ends paging until a reload, as an empty page does.
        qCWarning(lcInstrument) << "ticker news of" << m_ticker << "failed:" << reply.errorText();
        m_newsPaging.finish(*ticket, 0);
        Q_EMIT newsChanged();
        co_return;
    }
    const QList<TickerNewsItem> items = reply->data ? reply->data->items : QList<TickerNewsItem>();
    for (const TickerNewsItem &item : items)
        m_news.append(tickerNewsStory(item));
    // The stories are appended before finish(), so whoever hears that loading has ended finds them
    // in the list. The count of this page, not of the whole list, is handed over.
    m_newsPaging.finish(*ticket, items.size());
    Q_EMIT newsChanged();
}

void InstrumentDetailController::loadTopTraders()
{
    if (m_topTradersLoading || m_closed)
        return;
    startInBackground(runTopTraders(), QStringLiteral("top traders ") + m_ticker);
}

QCoro::Task<> InstrumentDetailController::runTopTraders()
{
    setTopTradersLoading(true);
    TickerMarketQuery query = marketQuery();
    // A kind without a market code of its own asks under its parent's code; with no parent either,
    // the market stays null.
    if (!query.market)
        if (const std::optional<MarketType> parent = parentKind(m_pushKind))
            query.market = marketTypeCode(*parent);
    QUORVI_AWAIT_ALIVE(const auto reply, fetchTotalRankListByTicker(apiProvider(), query));
    if (!reply)
        qCWarning(lcInstrument) << "top traders of" << m_ticker << "failed:" << reply.errorText();
    // Success with no data empties the cards, while a failure or another code keeps the last ones.
    // Loading is switched off on both paths, or no later request could start.
    if (reply && (reply->code == 0 || reply->code == 200)) {
        QVariantList cards;
        for (const TopTraderRow &row : reply->data.value_or(QList<TopTraderRow>()))
            cards.append(topTraderCard(row));
        m_topTraders = cards;
        Q_EMIT topTradersChanged();
    }
    setTopTradersLoading(false);
}

void InstrumentDetailController::setTopTradersLoading(bool on)
{
    if (m_topTradersLoading == on)
        return;
    m_topTradersLoading = on;
    Q_EMIT topTradersLoadingChanged();
}

void InstrumentDetailController::toggleTickerFavourite()
{
    // onInit() does not seed the quote's ticker, so the toggle does nothing until a detail has
    // been applied. The busy flag keeps a second tap from sending a contrary request.
    if (m_quote.ticker.isEmpty() || m_favouriteBusy || m_closed)
        return;
    startInBackground(runFavourite(!m_quote.isFocus), QStringLiteral("favourite ") + m_ticker);
}

QCoro::Task<> InstrumentDetailController::runFavourite(bool favourite)
{
    setFavouriteBusy(true);
    const TickerMarketQuery query = marketQuery();
    auto call = favourite ? favoriteTicker(apiProvider(), query) : unfavoriteTicker(apiProvider(), query);
    QUORVI_AWAIT_ALIVE(const auto reply, std::move(call));
    // Cleared before the outcome is looked at, so the early returns below cannot leave the toggle
    // locked.
    setFavouriteBusy(false);
    if (!reply) {
        // The failed call has shown its toast already.
        qCWarning(lcInstrument) << "favourite of" << m_ticker << "failed:" << reply.errorText();
        co_return;
    }
    // A plain "no" is a refusal; any other success answer took effect.
    if (reply->data && reply->data->isBool() && !reply->data->toBool()) {
        showErrorToast(translate(QStringLiteral("common_operationFailed")));
        co_return;
    }
    // The mark changes only after the server has agreed, so a failure or refusal needs nothing
    // undone.
    m_quote.isFocus = favourite;
    Q_EMIT quoteChanged();
    if (m_isFavourite != favourite) {
        m_isFavourite = favourite;
        Q_EMIT isFavouriteChanged();
    }
    // The lists of the instrument's kind as its detail names it, not as a
    // search row guessed it, hold its row.
    appEventBus().publish(TickerFavouriteEvent{m_ticker, m_pushKind, favourite});
}

void InstrumentDetailController::setFavouriteBusy(bool on)
{
    if (m_favouriteBusy == on)
        return;
    m_favouriteBusy = on;
    Q_EMIT favouriteBusyChanged();
}

// ---- order entry ----------------------------------------------------------------

void InstrumentDetailController::setIsBuy(bool buy)
{
    if (m_isBuy == buy)
        return;
    m_isBuy = buy;
    Q_EMIT isBuyChanged();
}

void InstrumentDetailController::setOrderQty(qint64 qty)
{
    if (m_orderQty == qty)
        return;
    m_orderQty = qty;
    Q_EMIT orderQtyChanged();
}

void InstrumentDetailController::setCoinType(CoinType coin)
{
    if (m_coinType == coin)
        return;
    m_coinType = coin;
    Q_EMIT coinTypeChanged();
}

void InstrumentDetailController::setCoinTypeIndex(int index)
{
    // An index that is no coin's code is ignored and the present coin stays.
    if (const std::optional<CoinType> coin = enumFromCode<CoinType>(index))
        setCoinType(*coin);
}

void InstrumentDetailController::setLimitPrice(const Decimal &price)
{
    // A change from 1.5 to 1.50 counts as a change, so the field's text can follow what was typed.
    if (m_limitPrice == price && m_limitPrice.fractionDigits() == price.fractionDigits())
        return;
    m_limitPrice = price;
    Q_EMIT limitPriceChanged();
}

void InstrumentDetailController::setLimitPriceText(const QString &text)
{
    // Empty or unreadable text becomes a price of 0 rather than keeping the previous price, so an
    // old limit cannot linger behind a cleared field.
    setLimitPrice(Decimal::tryParse(text.trimmed()).value_or(Decimal()));
}

void InstrumentDetailController::setIsLimitOrder(bool on)
{
    if (m_isLimitOrder == on)
        return;
    m_isLimitOrder = on;
    Q_EMIT isLimitOrderChanged();
}

void InstrumentDetailController::setMarginRate(int rate)
{
    if (m_marginRate == rate)
        return;
    m_marginRate = rate;
    Q_EMIT marginRateChanged();
}

void InstrumentDetailController::setSheetOpen(bool open)
{
    // There is no separate field for the open sheet: the holder's keep-when-hidden flag is the
    // state, so an open sheet and that flag cannot disagree.
    if (keepWhenHidden() == open)
        return;
    setKeepWhenHidden(open);
    Q_EMIT sheetOpenChanged();
}

QList<int> InstrumentDetailController::marginRatesForMarket() const
{
    // Each level of the config may be absent, and an empty list counts as absent. The result
    // therefore has at least one rate, which loadTickerDetail() takes as the default.
    if (m_config && m_config->makerInfo() && m_config->makerInfo()->marginRateList)
        if (const QList<int> *rates = m_config->makerInfo()->marginRateList->pick(marketTypeKey(m_kind)))
            if (!rates->isEmpty())
                return *rates;
    return QList<int>{1};
}

bool InstrumentDetailController::needsUsdCrossQuote() const
{
    // "USD/JPY" and "EUR/USD" need no second quote, as USD is on one side already; "EUR/GBP" does.
    if (m_kind != MarketType::forex || m_ticker.startsWith(QLatin1String("USD")))
        return false;
    return !tickerEndsWithUsd();
}

bool InstrumentDetailController::tickerEndsWithUsd() const
{
    return m_ticker.endsWith(QLatin1String("USD"));
}

QString InstrumentDetailController::parentKindKey() const
{
    const std::optional<MarketType> parent = parentKind(m_kind);
    return parent ? marketTypeKey(*parent) : QString();
}

bool InstrumentDetailController::isStockFamily() const
{
    return m_kind == MarketType::stock || parentKind(m_kind) == MarketType::stock;
}

QString InstrumentDetailController::orderTicker() const
{
    // Empty means "not known yet": before the detail, the ticker might not be the symbol that
    // orders go by.
    if (!m_detailLoaded)
        return {};
    return m_symbol.isEmpty() ? m_ticker : m_symbol;
}

QVariantMap InstrumentDetailController::openingRowMap() const
{
    return m_openingRow.toJson().toVariantMap();
}

QVariantMap InstrumentDetailController::quoteMap() const
{
    QVariantMap m = m_quote.toJson().toVariantMap();
    // Inserted by hand so that the key is present even when the precision is unknown, with an
    // invalid value in that case.
    m.insert(QStringLiteral("pricePrecision"), m_quote.pricePrecision ? QVariant(*m_quote.pricePrecision) : QVariant());
    return m;
}

QString InstrumentDetailController::formatDetailPrice(const Decimal &price) const
{
    // A zero price means no quote and shows as a dash. With precision 2 a price of 1.5 reads
    // "1.50"; without a precision it reads "1.5".
    if (price.isZero())
        return QStringLiteral("--");
    if (!m_quote.pricePrecision)
        return price.toString();
    return price.toFixed(*m_quote.pricePrecision);
}

QString InstrumentDetailController::formatDetailPrice(const QString &price) const
{
    // Unreadable text becomes zero and so shows "--" as well.
    return formatDetailPrice(Decimal::tryParse(price.trimmed()).value_or(Decimal()));
}

// ---- actions ----------------------------------------------------------------------

void InstrumentDetailController::placeOrder(QObject *context)
{
    if (!m_userStatus) {
        qCWarning(lcInstrument) << "trade action without a user status";
        return;
    }
    // The gate may call back after the page or the context object has gone; the guarded pointers
    // turn that into no action, or a null context, instead of a dangling access.
    QPointer<InstrumentDetailController> self(this);
    QPointer<QObject> ctx(context);
    runAccountGate(*m_userStatus, [self, ctx] {
        if (self)
            self->openOrderSheet(ctx.data());
    });
}

void InstrumentDetailController::openOrderSheet(QObject *context)
{
    if (m_closed)
        return;
    if (m_kind == MarketType::stock || m_kind == MarketType::fund || m_kind == MarketType::etf) {
        HomeController::showStayTuned(); // orders on these kinds are not offered
        return;
    }
    // The sheet is reached through a registered hook, so this controller does not depend on it;
    // the hook may be unset and has to be tested before the call.
    const OrderSheetHooks &hooks = orderSheetHooks();
    if (!hooks.showOrderSheet) {
        qCInfo(lcInstrument) << "no order sheet is registered: the trade action of" << m_ticker << "does nothing";
        return;
    }
    hooks.showOrderSheet(*this, context);
}

void InstrumentDetailController::viewOrder(bool desktopLayout)
{
    // The home frame's trade section: desktop rail index 1, compact tab 2.
    const int tradeIndex = desktopLayout ? int(HomeSection::trade) : 2;
    // Copied because popping routes below may destroy this controller; the lambda and the code
    // after the pops use only local values.
    const QString marketKey = m_lastOrderMarketKey;
    const auto notify = [marketKey] {
        if (const auto &hook = orderSheetHooks().notifyOrdersWorkspace)
            hook(marketKey);
    };
    AppNavigator *nav = AppNavigator::instance();
    if (locator().isCreated<HomeController>()) {
        // Stops at the home route, or at the last remaining route if home is not on the stack.
        while (nav->depth() > 1 && nav->currentRoute() != QLatin1String("/home"))
            nav->pop();
        if (auto *home = locator().isCreated<HomeController>() ? locator().find<HomeController>() : nullptr)
            home->switchHomeTab(tradeIndex);
        notify();
        return;
    }
    nav->push(QStringLiteral("/home"));
    // The pushed home page needs a moment to create its controller, so the switch waits 80 ms and
    // tests again. The orders workspace is notified even if there is still no controller.
    timing::singleShot(timing::Ms(80), nav, [tradeIndex, notify] {
        if (locator().isCreated<HomeController>())
            if (auto *home = locator().find<HomeController>())
                home->switchHomeTab(tradeIndex);
        notify();
    });
}

} // namespace quorvi
