/*
 * Loads the stock home in three awaited steps and keeps the index rows live from ticker pushes.
 * The load generation ties the steps together: each load takes a new number, and an answer is
 * filed only while that number is still the current one. Closing raises it as well, then cancels
 * the bus subscriptions and closes the quote holder. Index tickers are subscribed as soon as their
 * rows are in, and pushes for other market kinds are ignored.
 */
#include "stockhomecontroller.h"

#include "applogger.h"
#include "boardapi.h"
#include "calendarcounts.h"
#include "instrumentopener.h"
#include "liveawait.h"
#include "marketlistcontroller.h"
#include "servicelocator.h"
#include "sessionservices.h"
#include "socketevents.h"

namespace quorvi {

namespace {
QVariant countsView(const std::optional<CalendarCountSummary> &s)
{
    if (!s)
        return {};
    return QVariantMap{{QStringLiteral("number"), s->number}, {QStringLiteral("icons"), s->icons}};
}
} // namespace

StockHomeController::StockHomeController(QObject *parent)
    : QObject(parent), QuoteSubscriptionHolder("StockHomeController")
{
}

StockHomeController::~StockHomeController()
{
    // Covers an owner that deletes the controller without calling onClose; the flag keeps the
    // teardown from running twice.
    if (!m_closed)
        onClose();
}

void StockHomeController::onInit()
{
    observeAppLifecycleOnInit(this);
    m_bus << appEventBus().subscribe<TickerEvent>(this, [this](const TickerEvent &e) { applyIndexTickerPush(e.push); });
    startInBackground(loadStockHome(), QStringLiteral("stock home"));
}

void StockHomeController::onClose()
{
    if (m_closed)
        return;
    m_closed = true;
    ++m_loadGeneration; // a load still running files nothing more
    m_bus.cancelAll();
    closeQuoteHolder();
}

QVariant StockHomeController::financialCountsView() const
{
    return countsView(m_financial);
}

QVariant StockHomeController::economicCountsView() const
{
    return countsView(m_economic);
}

void StockHomeController::setIndustries(QList<IndustryNode> nodes)
{
    // The view maps are rebuilt along with the records, before the signal, so a handler reads both
    // in the same state.
    m_industries = std::move(nodes);
    m_industryViews.clear();
    for (const IndustryNode &n : m_industries)
        m_industryViews.append(industryNodeView(n));
    Q_EMIT industryNodesChanged();
}

QCoro::Task<> StockHomeController::loadStockHome()
{
    if (m_closed)
        co_return;
    // If load 1 is waiting when a refresh starts load 2, the member becomes 2 while load 1 still
    // holds 1, so its next answer is dropped.
    const quint64 generation = ++m_loadGeneration;
    const ApiProvider &api = apiProvider();
    // A failure stops the load: the toast has been shown; what was not
    // reached keeps its values. A newer load drops this one's answers.
    const auto stopped = [this, generation](const AwaitedFailure &reply) {
        // Checked ahead of the error, so a superseded load ends without logging a failure that no
        // longer matters.
        if (generation != m_loadGeneration)
            return true;
        if (reply.error())
            qCWarning(lcMarket) << "stock home load stopped:" << reply.errorText();
        return bool(reply.error());
    };
    QUORVI_AWAIT_ALIVE(const auto indexReply, fetchRecommendedIndexList(api));
    if (stopped(indexReply))
        co_return;
    // The rows are not cleared first: a reload upserts into the rows already there.
    for (const TickerQuote &q : indexReply->data.value_or(QList<TickerQuote>()))
        m_indexRows.upsert(quoteListRowFromTicker(q));
    m_indexRows.refresh();
    Q_EMIT indexRowsChanged();
    // Done before the next request, so index quotes go live even if the calendar or industry step
    // fails.
    subscribeIndexTickers();

    QUORVI_AWAIT_ALIVE(const auto counts, fetchEconomicCalendarSummary(api));
    if (stopped(counts))
        co_return;
    const CalendarCounters counters = counts->data.value_or(CalendarCounters{});
    // A successful reply without data sets both counts to none, and countsLoading then reads true.
    m_financial = counts->data ? CalendarCountSummary::fromCounter(counters.financial) : std::nullopt;
    m_economic = counts->data ? CalendarCountSummary::fromCounter(counters.economic) : std::nullopt;
    Q_EMIT countsChanged();

    QUORVI_AWAIT_ALIVE(const auto industryReply, fetchIndustryList(api));
    if (stopped(industryReply))
        co_return;
    QList<IndustryNode> nodes;
    for (const IndustryCategory &c : industryReply->data.value_or(QList<IndustryCategory>()))
        nodes.append(IndustryNode::fromCategory(c));
    setIndustries(std::move(nodes));
}

void StockHomeController::refreshStockHome()
{
    // One missing count is enough for countsLoading to read true; the economic count keeps its old
    // value until the new answer arrives.
    m_financial.reset();
    Q_EMIT countsChanged();
    setIndustries({});
    startInBackground(loadStockHome(), QStringLiteral("stock home"));
    // Only a stock list that is already registered is restarted; none is made for the purpose.
    if (auto *list = locator().find<MarketListController>(MarketListController::listTag(MarketType::stock, false)))
        list->refreshMarketList();
}

void StockHomeController::subscribeIndexTickers()
{
    const QStringList tickers = m_indexRows.tickers();
    if (tickers.isEmpty())
        return;
    addHolderTopicTickers(MarketType::indices, tickers);
    // The tickers are added in any case but published only while the holder is visible and the app
    // is not paused. resumeQuotes adds them and publishes without this check.
    if (quoteHolderVisible() && !appPaused())
        QuoteSubscriptionManager::instance().publishKind(MarketType::indices);
}

void StockHomeController::resumeQuotes()
{
    const QStringList tickers = m_indexRows.tickers();
    if (tickers.isEmpty())
        return;
    addHolderTopicTickers(MarketType::indices, tickers);
    QuoteSubscriptionManager::instance().publishKind(MarketType::indices);
}

void StockHomeController::applyIndexTickerPush(const TickerPush &push)
{
    const std::optional<int> code = marketTypeCode(MarketType::indices);
    if (!code || push.marketType != *code)
        return;
    if (m_indexRows.applyPush(push))
        m_indexRows.refresh();
}

bool StockHomeController::openIndex(int index) const
{
    const QuoteListRow *shown = m_indexRows.rowAt(index);
    if (!shown)
        return false;
    // Only these six fields are handed over, the percent rounded to 2 decimals and the change to
    // 4; the others keep their defaults.
    QuoteListRow row;
    row.logo = shown->logo;
    row.ticker = shown->ticker;
    row.name = shown->name;
    row.percent = shown->percent.rounded(2);
    row.change = shown->change.rounded(4);
    row.ask = shown->ask;
    return openInstrumentPage(MarketType::indices, row);
}

StockHomeController *stockHomeController()
{
    // Looking for a registered instance first keeps the load and the push subscription shared
    // instead of starting a second set.
    if (auto *existing = locator().find<StockHomeController>())
        return existing;
    return locator().put(new StockHomeController, Registration{{}, false, Scope::Session});
}

} // namespace quorvi
