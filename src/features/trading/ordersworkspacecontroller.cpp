/*
 * Keeps the session's order lists, sorted into one bucket per market kind, and carries out closes,
 * stop changes and cancels on them. onInit subscribes to the event bus and starts a load; runLoad
 * refills the buckets, after which quotes and trade pushes edit rows of the shown bucket in place.
 * A close ends by its result push, a failure or a time-out, so its details are kept in members
 * from before the request is sent. Serial numbers tell a late answer from the current load or
 * close, and m_guard holds off further order actions while one is open.
 */
#include "ordersworkspacecontroller.h"

#include "tradehistorycontroller.h"

#include "accountevents.h"
#include "applogger.h"
#include "liveawait.h"
#include "marketlists.h"
#include "marketmodels.h"
#include "positionrowsmodel.h"
#include "publicconfigcontroller.h"
#include "servicelocator.h"
#include "socketevents.h"
#include "storekeys.h"
#include "timing.h"
#include "toastcenter.h"
#include "tradeapi.h"
#include "tradeformats.h"
#include "tradehistorycontroller.h"
#include "translationtable.h"
#include "userstatuscontroller.h"
#include "userstore.h"

#include <QPointer>
#include <QQmlEngine>
#include <QSet>

namespace quorvi {

namespace {

// The row accessors return references, so the empty case needs a list that outlives the call.
const QList<LivePositionRow> &noRows()
{
    static const QList<LivePositionRow> empty;
    return empty;
}

template <typename T>
T *registered()
{
    // Asks isCreated first, so looking for a service does not bring it into being. Callers must
    // handle null.
    return locator().isCreated<T>() ? locator().find<T>() : nullptr;
}

// The buckets' market kinds, in the default order.
const QList<std::pair<QString, MarketType>> &bucketKinds()
{
    static const QList<std::pair<QString, MarketType>> kinds{
        {QStringLiteral("Stock"), MarketType::stock},   {QStringLiteral("Forex"), MarketType::forex},
        {QStringLiteral("Spot"), MarketType::spot},     {QStringLiteral("Crypto"), MarketType::crypto},
        {QStringLiteral("Indices"), MarketType::indices}};
    return kinds;
}

// The lists' query: market orders (limit orders with 1) of the selected
// funding currency.
OrderListQuery listQuery(int orderType)
{
    OrderListQuery query;
    query.orderType = orderType;
    const auto *user = registered<UserStatusController>();
    // Without a registered user controller the query falls back to 100, as it does when USD is not
    // selected. fillClosedPartProfit reads this choice back by comparing coinType with 0.
    query.coinType = user && user->isUsdSelected() ? 0 : 100;
    return query;
}

// Zero has its own tone: a profit of exactly 0 is shown neither as a gain nor as a loss.
TradeResultDialogDetailTone toneOf(const Decimal &amount)
{
    return amount.sign() > 0   ? TradeResultDialogDetailTone::positive
           : amount.sign() < 0 ? TradeResultDialogDetailTone::negative
                               : TradeResultDialogDetailTone::normal;
}

} // namespace

// Builds the row's map in two parts. The order's own fields are converted once and kept in
// orderFields; the figures that move with quotes are added to a copy on each call. Code that
// changes r.row must clear orderFields, as replaceShownRow does, or the page goes on getting the
// old values.
QVariantMap livePositionRowMap(const LivePositionRow &r)
{
    if (r.orderFields.isEmpty()) {
        QVariantMap fields = r.row.toJson().toVariantMap();
        fields.insert(QStringLiteral("hasFollow"), r.row.hasFollow.value_or(false));
        fields.insert(QStringLiteral("followNickname"), r.row.followNickname.value_or(QString()));
        fields.insert(QStringLiteral("followAvatar"), followAvatarAddress(r.row.followAvatar));
        fields.insert(QStringLiteral("pricePrecision"), r.row.pricePrecision ? QVariant(*r.row.pricePrecision) : QVariant());
        fields.insert(QStringLiteral("closePrice"), r.row.closePrice ? r.row.closePrice->toString() : QString());
        r.orderFields = std::move(fields);
    }
    // The live figures go into this copy and not into the kept map, so a later call starts again
    // from order fields alone. A figure not known yet goes out as an empty text, which differs
    // from a real 0.
    QVariantMap m = r.orderFields;
    m.insert(QStringLiteral("floatProfit"), r.floatProfit ? r.floatProfit->toString() : QString());
    m.insert(QStringLiteral("livePrice"), r.livePrice ? r.livePrice->toString() : QString());
    m.insert(QStringLiteral("status"), int(r.status));
    return m;
}

// Both lookups store positions in rows, so they hold just as long as the list keeps its order and
// length. Adding or removing rows has to go through here; editing a row in place is fine while its
// id and ticker stay the same.
void PositionBucket::setRows(QList<LivePositionRow> list)
{
    rows = std::move(list);
    rowsOfTicker.clear();
    rowOfOrder.clear();
    for (int i = 0; i < rows.size(); ++i) {
        const PositionRow &r = rows.at(i).row;
        rowsOfTicker[r.ticker].append(i);
        rowOfOrder.insert(r.id, i);
    }
}

// Removal shifts the rows behind it, so the lookups are rebuilt instead of patched: taking index 1
// out of four rows turns 2 and 3 into 1 and 2. The index must be valid.
void PositionBucket::removeAt(int index)
{
    QList<LivePositionRow> rest = std::move(rows);
    rest.removeAt(index);
    setRows(std::move(rest));
}

OrdersWorkspaceController::OrdersWorkspaceController(QObject *parent)
    : PositionsKindSelection(parent), QuoteSubscriptionHolder("OrdersWorkspaceController"),
      m_guard(QString::fromLatin1(ordermove::Orders), refreshTradingAfterUnknownOutcome)
{
    connect(&m_guard, &SubmissionGuard::changed, this, &OrdersWorkspaceController::isBusyChanged);
    // The buckets must exist before findShownBucket runs below, since it searches them by name.
    // Their order here is fixed; the user's order of tabs is a separate list of names.
    for (const auto &[name, kind] : bucketKinds())
        m_buckets.append(PositionBucket{name, kind, quorvi::marketTypeCode(kind), {}, {}, {}});
    // Called again in onInit for a configuration registered later. The unique connection keeps a
    // second call from delivering the signal twice.
    followConfig();
    findShownBucket();
    m_model = new PositionRowsModel(this);
    m_closeTimer = new AppTimer(this);
    m_closeTimer->setSingleShot(true);
    connect(m_closeTimer, &AppTimer::timeout, this, &OrdersWorkspaceController::closeTimeoutTick);
}

// Counts the rows of enabled kinds alone. Rows of a disabled kind are still sorted into their
// bucket by a load but do not appear in this sum.
int OrdersWorkspaceController::totalRows() const
{
    int n = 0;
    for (const QString &name : enabledPositionsKinds())
        n += int(bucketRows(name).size());
    return n;
}

OrdersWorkspaceController *findOrCreateOrdersWorkspaceController()
{
    OrdersWorkspaceController *c = locator().isCreated<OrdersWorkspaceController>()
        ? locator().find<OrdersWorkspaceController>()
        : locator().put(new OrdersWorkspaceController, Registration{{}, false, Scope::Session});
    // The locator owns it; QML, which receives it from an invokable, must not.
    QQmlEngine::setObjectOwnership(c, QQmlEngine::CppOwnership);
    return c;
}

// m_started makes the clean-up run once: after an explicit onClose there is nothing left to do
// here.
OrdersWorkspaceController::~OrdersWorkspaceController()
{
    if (m_started)
        onClose();
}

void OrdersWorkspaceController::onInit()
{
    if (m_started)
        return;
    m_started = true;
    observeAppLifecycleOnInit(this);
    // The saved order has to be read before findShownBucket, because the selected index is a
    // position in that order. With nothing saved, the default names apply.
    if (auto *store = registered<UserStore>())
        m_bucketOrder = store->readUserValue<QStringList>(UserStoreKey::tradeOrderBy);
    followConfig();
    findShownBucket();

    auto &bus = appEventBus();
    // The subscriptions are collected in m_bus, so onClose ends them together with cancelAll. A
    // push without an order id is passed on as an empty text, which the handlers refuse to match
    // with an awaited close.
    m_bus << bus.subscribe<OrderFloatProfitEvent>(this, [this](const OrderFloatProfitEvent &e) { onFloatProfit(e.item); })
          << bus.subscribe<OrdersChangedEvent>(this, [this](const OrdersChangedEvent &) { onOrdersChanged(); })
          << bus.subscribe<TickerEvent>(this, [this](const TickerEvent &e) { onTicker(e.push); })
          << bus.subscribe<DepthEvent>(this, [this](const DepthEvent &e) { onDepth(e.push); })
          << bus.subscribe<CoinTypeChangedEvent>(this, [this](const CoinTypeChangedEvent &) { loadPositionsByKind(); })
          << bus.subscribe<OrderClosedEvent>(this, [this](const OrderClosedEvent &e) { onOrderClosed(e.push.orderId.value_or(QString())); })
          << bus.subscribe<OrderForceClosedEvent>(this, [this](const OrderForceClosedEvent &e) {
                 onOrderForceClosed(e.push.orderId.value_or(QString()));
             })
          << bus.subscribe<OrderPartlyClosedEvent>(this, [this](const OrderPartlyClosedEvent &e) {
                 onOrderPartlyClosed(e.push.orderId.value_or(QString()), e.push.qty);
             })
          << bus.subscribe<OrderFailedEvent>(this, [this](const OrderFailedEvent &e) { onOrderFailed(e); });
    loadPositionsByKind();
}

void OrdersWorkspaceController::onClose()
{
    if (!m_started)
        return;
    // Cleared first, so a second call, such as the destructor's, returns at once. The timer is
    // stopped so that no time-out notice comes up after the workspace has closed.
    m_started = false;
    m_closeTimer->stop();
    m_panel.closeOrderResultDialog();
    m_bus.cancelAll();
    closeQuoteHolder();
}

// ---- buckets -------------------------------------------------------------------

int OrdersWorkspaceController::bucketOfMarket(const QString &marketText) const
{
    for (int i = 0; i < m_buckets.size(); ++i) {
        if (marketTypeKey(m_buckets.at(i).kind) == marketText)
            return i;
    }
    return -1;
}

const PositionBucket *OrdersWorkspaceController::findBucket(const QString &name) const
{
    for (const PositionBucket &b : m_buckets) {
        if (b.name == name)
            return &b;
    }
    return nullptr;
}

QStringList OrdersWorkspaceController::enabledPositionsKinds() const
{
    // The result keeps the user's order and drops names the configuration lacks. With the order
    // Forex, Stock, Crypto and the enabled kinds stock and crypto, it is Stock, Crypto. Names are
    // put in lower case for the comparison, so the configuration's entries must be lower case to
    // match.
    const QStringList names = m_bucketOrder.value_or(kDefaultBuckets);
    const PublicConfigController *config = registered<PublicConfigController>();
    if (!config || !config->enabledMarketKinds())
        return names; // not known yet: every bucket
    const QStringList enabled = *config->enabledMarketKinds();
    QStringList out;
    for (const QString &name : names) {
        if (enabled.contains(name.toLower()))
            out << name;
    }
    return out;
}

// The enabled kinds of the configuration choose the buckets. The app
// registers its configuration before any workspace is made.
void OrdersWorkspaceController::followConfig()
{
    if (auto *config = registered<PublicConfigController>())
        connect(config, &PublicConfigController::enabledMarketKindsChanged, this, &OrdersWorkspaceController::bucketListChanged,
                Qt::UniqueConnection);
}

// Answers whether another bucket is shown now.
bool OrdersWorkspaceController::findShownBucket()
{
    const QStringList names = enabledPositionsKinds();
    // The index is clamped for this lookup but m_bucketIndex itself stays: with index 4 and three
    // names the last one, at 2, is shown, and the old choice returns once five names are enabled
    // again. With no names, the name is empty and m_shown becomes -1.
    const QString name = names.isEmpty() ? QString() : names.at(std::clamp(m_bucketIndex, 0, int(names.size()) - 1));
    const PositionBucket *shown = findBucket(name);
    // findBucket returns a pointer into m_buckets itself, so the difference to the list's start is
    // the bucket's index. An index is kept rather than the pointer, which would not survive the
    // list's storage being moved.
    m_shown = shown ? int(shown - m_buckets.constData()) : -1;
    // Names are compared, not indexes: after a reorder the same index can mean another bucket, and
    // another index the same one.
    const bool moved = name != m_shownName;
    m_shownName = name;
    return moved;
}

// The user's order or the enabled kinds changed: the selected index may
// name another bucket now, whose tickers the quotes then follow.
void OrdersWorkspaceController::bucketListChanged()
{
    const bool moved = findShownBucket();
    // The quotes are moved only if a different bucket is shown and onInit has run. Before that
    // there are no loaded rows whose tickers could be followed.
    if (moved && m_started) {
        removeHolderTopics();
        suspendQuotes();
        if (!suspended())
            resumeQuotes();
    }
    Q_EMIT enabledPositionsKindsChanged();
    if (moved) {
        Q_EMIT selectedPositionsKindChanged();
        Q_EMIT expandedCardChanged();
    }
}

void OrdersWorkspaceController::switchPositionsKind(int index)
{
    if (index == m_bucketIndex)
        return;
    // The old bucket's topics are dropped before m_shown moves, because resumeQuotes subscribes
    // for whichever bucket is shown at that moment. No load is needed on a switch: each load fills
    // all buckets at once.
    removeHolderTopics();
    suspendQuotes();
    m_bucketIndex = index;
    // The index given is not checked against the number of tabs; findShownBucket clamps it when it
    // looks up the name.
    findShownBucket();
    Q_EMIT selectedPositionsKindChanged();
    Q_EMIT expandedCardChanged();
    Q_EMIT rowsChanged();
    resumeHolderSubscription();
    if (!suspended())
        resumeQuotes();
}

void OrdersWorkspaceController::selectBucketForMarket(const QString &marketKey)
{
    if (marketKey.isEmpty())
        return;
    const QStringList names = enabledPositionsKinds();
    for (int i = 0; i < names.size(); ++i) {
        const PositionBucket *bucket = findBucket(names.at(i));
        if (!bucket)
            continue;
        // A bucket fits if its own kind or that kind's parent has the key. The first fit in the
        // user's tab order wins, so the result can depend on that order.
        const MarketType kind = bucket->kind;
        const std::optional<MarketType> parent = parentKind(kind);
        if (marketTypeKey(kind) == marketKey || (parent && marketTypeKey(*parent) == marketKey)) {
            switchPositionsKind(i);
            return;
        }
    }
    // A kind whose parent is a bucket's kind (etf and fund go to Stock).
    if (const auto kind = marketTypeFromKey(marketKey)) {
        // Climbs one parent at a time and searches the tabs again with it. A kind without a parent
        // ends the climb, and an unknown key leaves the selection as it is.
        if (const auto parent = parentKind(*kind))
            selectBucketForMarket(marketTypeKey(*parent));
    }
}

// Does nothing when no workspace has been created; a notice does not create one.
void OrdersWorkspaceController::notifyOrdersWorkspace(const QString &marketKey)
{
    if (marketKey.isEmpty())
        return;
    if (auto *c = registered<OrdersWorkspaceController>())
        c->selectBucketForMarket(marketKey);
}

void OrdersWorkspaceController::saveTradeTabOrder(const QStringList &names)
{
    m_bucketOrder = names;
    if (auto *store = registered<UserStore>())
        store->writeUserValue(UserStoreKey::tradeOrderBy, names);
    // bucketListChanged announces the selected kind just when the shown name moved. The check
    // below covers the other case, where the name stayed but its place among the tabs may have
    // changed, so the signal goes out once either way.
    const QString shownBefore = m_shownName;
    bucketListChanged();
    if (m_shownName == shownBefore)
        Q_EMIT selectedPositionsKindChanged();
}

// The reference is good until the bucket's rows change next. Code that waits or emits signals in
// between should take a copy, as shownRow does.
const QList<LivePositionRow> &OrdersWorkspaceController::bucketRows(const QString &bucket) const
{
    const PositionBucket *b = findBucket(bucket);
    return b ? b->rows : noRows();
}

const QList<LivePositionRow> &OrdersWorkspaceController::shownRows() const
{
    const PositionBucket *b = shownBucket();
    return b ? b->rows : noRows();
}

QVariantList OrdersWorkspaceController::currentRowsList() const
{
    QVariantList out;
    for (const LivePositionRow &r : shownRows())
        out.append(livePositionRowMap(r));
    return out;
}

// Searches the shown bucket alone. Pushes that look up their row here therefore change nothing for
// an order in another bucket; that row gets its new state with the next load.
std::optional<int> OrdersWorkspaceController::shownIndexOf(const QString &orderId) const
{
    const PositionBucket *b = shownBucket();
    const int i = b ? b->indexOf(orderId) : -1;
    return i < 0 ? std::nullopt : std::optional<int>(i);
}

// The name and the list go out as copies (shared, so cheap): a receiver may
// change the rows or show another bucket.
void OrdersWorkspaceController::shownRowsChanged(QList<int> indexes)
{
    const QString bucket = m_shownName;
    Q_EMIT rowsChanged(bucket, indexes);
}

// The index must come from a lookup in the shown bucket made just before, as there is no check
// here. No row index is sent along, since the removal also moves the rows behind it.
void OrdersWorkspaceController::removeShownRow(int index)
{
    shownBucket()->removeAt(index);
    shownRowsChanged({});
    Q_EMIT rowCountsChanged();
}

// The change may touch any field except id and ticker: the bucket's lookups are keyed by those and
// are not rebuilt here.
void OrdersWorkspaceController::replaceShownRow(int index, const std::function<void(PositionRow &)> &change)
{
    LivePositionRow &live = shownBucket()->rows[index];
    change(live.row);
    // Drops the kept map, so the next livePositionRowMap call builds it from the changed row.
    live.orderFields.clear();
    shownRowsChanged({index});
}

// ---- loading -------------------------------------------------------------------

void OrdersWorkspaceController::selectStatus(int statusIndex)
{
    const auto status = enumFromCode<TradeOrderStatus>(statusIndex);
    if (!status || *status == m_status)
        return;
    m_status = *status;
    // Open cards are kept by row index, and those indexes mean nothing in the new segment's list.
    m_expanded.clear();
    // The rows of the segment left go with it: they never stand under the
    // new segment while its list loads, nor after that load failed.
    clearRows();
    Q_EMIT selectedStatusChanged();
    Q_EMIT expandedCardChanged();
    loadPositionsByKind();
}

void OrdersWorkspaceController::clearRows()
{
    for (PositionBucket &b : m_buckets)
        b.setRows({});
    // Also blocks loadMore, which would otherwise ask for a further page of a list that no longer
    // stands.
    m_hasMore = false;
    Q_EMIT rowsChanged();
    Q_EMIT rowCountsChanged();
    removeHolderTopics();
}

void OrdersWorkspaceController::setLoading(bool on)
{
    if (m_loading == on)
        return;
    m_loading = on;
    Q_EMIT isLoadingChanged();
}

QCoro::Task<> OrdersWorkspaceController::loadPositionsByKind()
{
    // Set before the request starts, so a reload that fails still leaves the next loadMore asking
    // for page 2.
    m_page = 1;
    return runLoad(1);
}

void OrdersWorkspaceController::loadMore()
{
    if (!m_hasMore || m_loading)
        return;
    // m_page moves on only once the page has arrived, so a page that failed is the one asked for
    // next time.
    runLoad(m_page + 1);
}

QCoro::Task<> OrdersWorkspaceController::runLoad(int page)
{
    // Each load takes a new number and compares it after the wait. If load 7 is running when a
    // currency change starts load 8, the answer to 7 is dropped whenever it comes, and the loading
    // flag is left to 8.
    const quint64 serial = ++m_loadSerial;
    // Copied because the user may choose another segment during the wait; the rows must carry the
    // status they were asked for.
    const TradeOrderStatus status = m_status;
    setLoading(true);
    const OrderListQuery query = listQuery(status == TradeOrderStatus::limit ? 1 : 0);
    PageQuery<OrderListQuery> body{page, kPageSize, query};

    auto call = status == TradeOrderStatus::completed ? fetchTradeHistory(apiProvider(), body)
                                                      : fetchHoldingOrders(apiProvider(), body);
    QUORVI_AWAIT_ALIVE(const auto reply, std::move(call));
    // Stays empty just for a failed request. A reply without data counts as an empty page and
    // clears the list on page 1, while a failure leaves the rows, the page and m_hasMore as they
    // were.
    std::optional<OrderPage> answer;
    if (reply)
        answer = reply->data.value_or(OrderPage{});
    else
        logCaughtError(reply.error()); // the response layer has shown its toast
    if (serial != m_loadSerial)
        co_return; // a newer load (another segment, a reload) owns the list now
    setLoading(false);
    if (!answer)
        co_return;

    // A later page adds to the rows; an order already listed takes its new
    // form in its place. A completed record is one close: a partly closed
    // order has one under its order id for each close, each listed.
    const auto keyOf = [status](const PositionRow &row) {
        // An order closed in two parts gives, for example, the keys "A|1.10|2|5" and "A|1.12|3|8",
        // so both records are listed. By id alone the second would replace the first.
        if (status != TradeOrderStatus::completed)
            return row.id;
        return row.id + u'|' + (row.closePrice ? row.closePrice->toString() : QString()) + u'|'
            + QString::number(row.quantity) + u'|' + row.profit.toString();
    };
    // The new lists are put together apart from the buckets and handed over at the end. Page 1
    // starts from nothing; a later page starts from the rows already there, with listed giving the
    // position of each key.
    QList<QList<LivePositionRow>> rows;
    QList<QHash<QString, int>> listed;
    for (const PositionBucket &b : std::as_const(m_buckets)) {
        rows.append(page == 1 ? QList<LivePositionRow>() : b.rows);
        QHash<QString, int> keys;
        for (int i = 0; i < rows.last().size(); ++i)
            keys.insert(keyOf(rows.last().at(i).row), i);
        listed.append(keys);
    }
    for (const OrderRecord &order : answer->list.records) {
        const PositionRow row = positionRowFromOrder(order);
        const int bucket = bucketOfMarket(row.market);
        if (bucket < 0)
            continue; // fund, etf and unknown kinds have no bucket
        QList<LivePositionRow> &list = rows[bucket];
        const QString key = keyOf(row);
        const auto at = listed[bucket].constFind(key);
        if (at != listed[bucket].constEnd()) {
            // A fresh row has no live price or floating profit, even if the old one had. Both come
            // back with the next quote or push, and until then readers fall back on the order's
            // own figures.
            list[*at] = LivePositionRow{row, {}, {}, status, {}};
        } else {
            listed[bucket].insert(key, int(list.size()));
            list.append(LivePositionRow{row, {}, {}, status, {}});
        }
    }
    for (int i = 0; i < m_buckets.size(); ++i)
        m_buckets[i].setRows(std::move(rows[i]));
    m_page = page;
    // Either sign is enough: a full page, or a total above what has been loaded. If kPageSize were
    // 20, page 2 with 5 records would make 25 loaded, and a total of 30 would still mean more.
    const qint64 loaded = qint64(page - 1) * kPageSize + answer->list.rawCount;
    m_hasMore = answer->list.rawCount >= kPageSize || answer->total > loaded;
    // Only an empty first page means there are no orders at all in this list; an empty later page
    // says nothing about the rows already shown, so it sends no blank profit item.
    if (page == 1 && answer->list.rawCount == 0)
        appEventBus().publish(OrderFloatProfitEvent{FloatProfitItem{}});
    Q_EMIT rowsChanged();
    Q_EMIT rowCountsChanged();
    // The loaded rows may have other tickers than before, so the topics are built anew. While the
    // holder is suspended they are only removed.
    removeHolderTopics();
    if (!suspended())
        resumeQuotes();
}

// ---- quotes --------------------------------------------------------------------

QStringList OrdersWorkspaceController::shownTickers() const
{
    // Several orders of one instrument give a single entry, in the order of the rows, so its
    // ticker is subscribed once.
    QStringList out;
    QSet<QString> seen;
    for (const LivePositionRow &r : shownRows()) {
        if (!r.row.ticker.isEmpty() && !seen.contains(r.row.ticker)) {
            seen.insert(r.row.ticker);
            out << r.row.ticker;
        }
    }
    return out;
}

void OrdersWorkspaceController::resumeQuotes()
{
    const PositionBucket *shown = shownBucket();
    if (!shown)
        return;
    const QStringList tickers = shownTickers();
    QList<MarketType> kinds{shown->kind};
    // With depth enabled the same tickers are followed under the depth kind as well. Both kinds of
    // push end in applyQuote, which keeps whichever came last.
    if (isDepthEnabledForMarket(registered<PublicConfigController>(), shown->kind)) {
        if (const auto depth = depthKind(shown->kind))
            kinds << *depth;
    }
    for (MarketType k : kinds) {
        if (!tickers.isEmpty())
            addHolderTopicTickers(k, tickers);
        // Runs for an empty bucket too: the callers may just have removed this kind's topics, and
        // that change has to be published as well.
        QuoteSubscriptionManager::instance().publishKind(k);
    }
}

void OrdersWorkspaceController::showPositionsPage()
{
    activateQuoteHolder();
    // The workspace is the session's: shown again (the Trade section, the
    // desk opened anew), it loads its list afresh rather than keeping what
    // an earlier load had, or had not after it failed.
    if (m_started && !m_loading)
        loadPositionsByKind();
}

void OrdersWorkspaceController::hidePositionsPage()
{
    deactivateQuoteHolder();
}

void OrdersWorkspaceController::applyQuote(int marketTypeCode, const QString &ticker, const Decimal &ask, const Decimal &bid)
{
    PositionBucket *shown = shownBucket();
    if (!shown || shown->pushCode != marketTypeCode)
        return;
    // Done before the row lookup, so an open sheet keeps getting its quote even when the order has
    // meanwhile left the list.
    if (!m_actingTicker.isEmpty() && ticker == m_actingTicker) {
        m_actingQuote = LiveQuote{ask, bid};
        Q_EMIT actingQuoteChanged();
    }
    // Goes through the ticker lookup, which names each row of that instrument, so one quote
    // updates them all without a search of the whole list.
    const auto found = shown->rowsOfTicker.constFind(ticker);
    if (found == shown->rowsOfTicker.constEnd())
        return;
    for (int i : *found) {
        // A buy is valued at the bid it would close at, a sell at the ask.
        LivePositionRow &r = shown->rows[i];
        r.livePrice = r.row.isBuy ? bid : ask;
    }
    shownRowsChanged(*found);
}

void OrdersWorkspaceController::onTicker(const TickerPush &push)
{
    applyQuote(push.marketType, push.ticker, push.ask, push.bid);
}

void OrdersWorkspaceController::onDepth(const DepthPush &push)
{
    // A quote needs both sides, so a book with one side empty is passed over and the last prices
    // stay. Otherwise the first level of each side serves as the quote.
    if (push.ask.isEmpty() || push.bid.isEmpty())
        return;
    applyQuote(push.marketType, push.ticker, push.ask.first().price, push.bid.first().price);
}

// ---- trade pushes ----------------------------------------------------------------

void OrdersWorkspaceController::onFloatProfit(const FloatProfitItem &item)
{
    const std::optional<int> i = shownIndexOf(item.orderId);
    if (!i)
        return;
    // The floating profit is not part of the kept order fields, so they need not be cleared here.
    shownBucket()->rows[*i].floatProfit = item.profitFloat;
    shownRowsChanged({*i});
}

void OrdersWorkspaceController::onOrdersChanged()
{
    QPointer<OrdersWorkspaceController> self(this);
    // Each event starts its own delayed load. When several come close together, the serial in
    // runLoad lets only the latest one fill the list.
    timing::singleShot(timing::Ms(500), this, [self] {
        if (self)
            self->loadPositionsByKind();
    });
}

void OrdersWorkspaceController::onOrderClosed(const QString &orderId)
{
    // The row can go before the result is shown, because the dialog uses the rows prepared when
    // the close was sent and not the list.
    if (const std::optional<int> i = shownIndexOf(orderId))
        removeShownRow(*i);
    if (m_awaitingClose && !orderId.isEmpty() && orderId == m_closingOrderId)
        showCloseSuccess(false);
    UserStatusController::scheduleFloatProfitReset();
}

void OrdersWorkspaceController::onOrderForceClosed(const QString &orderId)
{
    if (const std::optional<int> i = shownIndexOf(orderId))
        removeShownRow(*i);
    UserStatusController::scheduleFloatProfitReset();
}

void OrdersWorkspaceController::onOrderPartlyClosed(const QString &orderId, const std::optional<Decimal> &qty)
{
    // Comes before the row lookup, since the return below would otherwise skip it when the order
    // is not in the shown bucket or the push has no quantity.
    if (m_awaitingClose && !orderId.isEmpty() && orderId == m_closingOrderId)
        showCloseSuccess(true);
    const std::optional<int> i = shownIndexOf(orderId);
    if (!i || !qty)
        return;
    // The push names the quantity that stays open (its whole part); the
    // list's next load brings the server's figure either way.
    const qint64 open = qty->toInt64();
    replaceShownRow(*i, [open](PositionRow &row) { row.quantity = open; });
    UserStatusController::scheduleFloatProfitReset();
    onOrdersChanged();
}

void OrdersWorkspaceController::onOrderFailed(const OrderFailedEvent &event)
{
    if (!m_awaitingClose)
        return; // failures of new orders are the instrument page's
    // Only the close's own failure ends its wait: the push names the closed
    // order, or (without an order id) its ticker. A failure naming nothing is
    // another screen's time-out.
    bool ours = false;
    // The order id decides if there is one: a failure of order B does not end the wait for order
    // A, even when both have the same ticker. The ticker counts only for a push without an id.
    if (event.orderId && !event.orderId->trimmed().isEmpty())
        ours = event.orderId->trimmed() == m_closingOrderId;
    else if (event.symbol && !event.symbol->trimmed().isEmpty())
        ours = event.symbol->trimmed().compare(m_closingTicker, Qt::CaseInsensitive) == 0;
    if (!ours)
        return;
    endCloseWait();
    const QString reason = event.reason.value_or(QString()).trimmed();
    m_panel.showOrderFailure(reason.isEmpty() ? translate(QStringLiteral("marketPage_timeoutTip")) : reason);
}

// ---- close and modify ------------------------------------------------------------

std::optional<LivePositionRow> OrdersWorkspaceController::shownRow(const QString &orderId) const
{
    const std::optional<int> i = shownIndexOf(orderId);
    if (!i)
        return std::nullopt;
    // Returned as a copy, so a coroutine can hold it across a wait in which the list is reloaded.
    return shownRows().at(*i);
}

void OrdersWorkspaceController::beginActing(const QString &orderId)
{
    const std::optional<LivePositionRow> row = shownRow(orderId);
    if (!row)
        return;
    m_actingTicker = row->row.ticker;
    m_actingIsBuy = row->row.isBuy;
    // A quote left from an earlier sheet may belong to another instrument. Until the next quote
    // arrives there is no reference price.
    m_actingQuote.reset();
    Q_EMIT actingQuoteChanged();
}

void OrdersWorkspaceController::endActing()
{
    m_actingTicker.clear();
    m_actingQuote.reset();
    Q_EMIT actingQuoteChanged();
}

// Zero stands for "no quote yet"; referencePriceFor and actingReferencePriceText both test for it,
// so it must not be taken as a price.
Decimal OrdersWorkspaceController::actingReferencePrice() const
{
    if (!m_actingQuote)
        return Decimal();
    return m_actingIsBuy ? m_actingQuote->ask : m_actingQuote->bid;
}

Decimal OrdersWorkspaceController::referencePriceFor(const LivePositionRow &row) const
{
    // The acting quote belongs to one ticker. A row of another instrument, or one asked about
    // before the first quote, gets the order's own price instead.
    const Decimal acting = row.row.ticker == m_actingTicker ? actingReferencePrice() : Decimal();
    return acting.isZero() ? row.row.price : acting;
}

QString OrdersWorkspaceController::actingReferencePriceText() const
{
    const Decimal price = actingReferencePrice();
    return price.isZero() ? QString() : price.toString();
}

bool OrdersWorkspaceController::closeTimerActive() const
{
    return m_closeTimer->isActive();
}

void OrdersWorkspaceController::setAwaitingClose(bool on)
{
    if (m_awaitingClose == on)
        return;
    m_awaitingClose = on;
    Q_EMIT awaitingCloseChanged();
}

// The timer goes with the wait. Left running, it could fire during a later close and report that
// one as timed out.
void OrdersWorkspaceController::endCloseWait()
{
    m_closeTimer->stop();
    setAwaitingClose(false);
}

// Ends the wait but not the order: a result push that comes later still takes the row off the
// list, just without the success dialog.
void OrdersWorkspaceController::closeTimeoutTick()
{
    if (!m_awaitingClose)
        return;
    qCInfo(lcTrading) << "close of order" << m_closingOrderId << "timed out";
    endCloseWait();
    m_panel.showOrderFailure(translate(QStringLiteral("marketPage_timeoutTip")));
}

namespace {
// A negative precision counts as 0 digits. Without a precision the price is written as it stands.
QString rowPriceText(const PositionRow &row, const Decimal &price)
{
    return row.pricePrecision ? price.toFixed(std::max(0, *row.pricePrecision)) : price.toString();
}
} // namespace

// Called before the request is sent, as the result push may remove the row before the dialog needs
// it. The profit must stay the last entry: the partial case below and fillClosedPartProfit both
// reach it with last().
void OrdersWorkspaceController::prepareCloseResultRows(const LivePositionRow &row, qint64 quantity)
{
    const PositionRow &r = row.row;
    m_closeTitle = r.ticker;
    const Decimal profit = row.floatProfit.value_or(r.profit);
    const auto tone = toneOf(profit);
    m_closeRows = {
        {translate(QStringLiteral("tradeOrder_historySearch_isBuy")),
         translate(r.isBuy ? QStringLiteral("tradeOrder_collectBuy") : QStringLiteral("tradeOrder_collectSell"))},
        {translate(QStringLiteral("tradeOrder_holdingList_qty")), QString::number(quantity)},
        {translate(QStringLiteral("tradeOrder_holdingList_price")), rowPriceText(r, r.price)},
        {translate(QStringLiteral("noticeCenter_tpl_closeTradeSuccessful_p5")), rowPriceText(r, row.livePrice.value_or(r.price))},
        {translate(QStringLiteral("tradeOrder_accountType")), r.isUsd ? QStringLiteral("USD") : QStringLiteral("USDT")},
        {translate(QStringLiteral("tradeOrder_profitLoss")), formatSignedUsd(profit), tone},
    };
    // A partial close: the whole position's profit is not the closed part's.
    // That figure comes from the trade history once the close is done.
    if (quantity < r.quantity) {
        m_closeRows.last().value = QStringLiteral("--");
        m_closeRows.last().tone = TradeResultDialogDetailTone::normal;
    }
}

// Sends the close and leaves the result to the pushes. True means the request was accepted, not
// that the position is closed; that follows through closeSucceeded. The row is taken by value
// because the list may change while the coroutine waits.
QCoro::Task<bool> OrdersWorkspaceController::closePositionOrder(LivePositionRow row, qint64 quantity)
{
    // A close whose result is still awaited blocks further closes.
    if (m_guard.locked() || m_awaitingClose || row.row.id.isEmpty() || quantity <= 0 || row.status != TradeOrderStatus::holding)
        co_return false;
    if (!m_guard.begin())
        co_return false;
    // The sheet hands over the row as it was when the sheet opened; the
    // result shows the live price and profit as they stand at the close.
    if (const std::optional<LivePositionRow> shown = shownRow(row.row.id)) {
        row.livePrice = shown->livePrice;
        row.floatProfit = shown->floatProfit;
    }
    // Marks this close, so that its late reply, or its search in the history, can tell that a
    // newer one has taken over the members set below.
    const quint64 serial = ++m_closeSerial;
    m_closingOrderId = row.row.id;
    m_closingTicker = row.row.ticker;
    m_closingQuantity = quantity;
    // Closing 2 of 5 is partial, 5 of 5 is not. It is settled now because the row may be changed
    // or gone when the result arrives.
    m_closingPartial = quantity < row.row.quantity;
    // Must be on before the request goes out: the result push can overtake the reply, and the
    // handlers ignore it unless a close is awaited.
    setAwaitingClose(true);
    prepareCloseResultRows(row, quantity);
    m_panel.showOrderLoading();

    const CloseOrderRequest request{std::nullopt, row.row.id, Decimal(quantity)};
    QUORVI_AWAIT_ALIVE_OR(false, const auto judgement,
                          sendOrderAction([request] { return closeOrder(apiProvider(), request); }));
    const RequestOutcome outcome = judgement.value().outcome;
    // The guard is told the outcome whatever it is, before the early return below. Otherwise a
    // refused close would leave it held.
    m_guard.finish(outcome);
    if (outcome != RequestOutcome::accepted) {
        // Only a wait still open for this close ends here: its result push
        // may have ended it already (the success stays), or a later close
        // may be awaited (its own reply or push ends it). A close of unknown
        // outcome may have been carried out: it is not shown as failed.
        if (serial == m_closeSerial && m_awaitingClose) {
            endCloseWait();
            if (outcome == RequestOutcome::unknown)
                m_panel.showOrderOutcomeUnknown(translate(QStringLiteral("tradeOrder_outcomeUnknownTip")));
            else
                m_panel.showOrderFailure(translate(QStringLiteral("errorTip_closeFail")));
        }
        co_return false;
    }
    // The result push may have come before the answer; otherwise the wait
    // gets its own time-out, replacing an earlier close's.
    if (serial == m_closeSerial && m_awaitingClose)
        m_closeTimer->start(kCloseWait);
    UserStatusController::scheduleFloatProfitReset();
    co_return true;
}

void OrdersWorkspaceController::showCloseSuccess(bool partial)
{
    // Ends the wait first, so a second push for the same order finds none and the dialog is not
    // shown twice.
    endCloseWait();
    collapseShownCards();
    m_panel.showOrderSuccess(m_closeRows, m_closeTitle, true);
    // Either source is enough: the push may say the close was partial, or the quantity sent was
    // below the whole.
    const bool partly = partial || m_closingPartial;
    Q_EMIT closeSucceeded(m_closingOrderId, m_closingQuantity, partly);
    if (partly)
        fillClosedPartProfit(m_closingOrderId, m_closingQuantity, m_closeSerial);
}

// The closed part's profit is the history's record of this close. The
// history may list it a moment after the close's push, so it is asked again
// a few times; silently, as the dialog does without the figure ("--").
QCoro::Task<> OrdersWorkspaceController::fillClosedPartProfit(QString orderId, qint64 quantity, quint64 closeSerial)
{
    // Read once before the waits, so all tries search the same account even if the user switches
    // currency meanwhile.
    const bool usd = listQuery(0).coinType == 0;
    std::optional<ClosedPosition> part;
    // The first try is made at once and only the later ones wait. With three tries, for example,
    // there would be two pauses.
    for (int attempt = 0; attempt < kClosedPartTries && !part; ++attempt) {
        if (attempt > 0) {
            QUORVI_AWAIT_ALIVE(const auto waited, timing::sleepFor(kClosedPartRetry));
            (void)waited;
        }
        if (closeSerial != m_closeSerial)
            co_return; // another close shows its own figures
        // Two levels can be empty: found itself when the request failed, and its content when the
        // history has no such record yet. Both lead to another try.
        QUORVI_AWAIT_ALIVE(const auto found, fetchClosedPart(orderId, quantity, usd));
        if (found && *found)
            part = **found;
    }
    // Checked again because another close may have begun during the last request and replaced
    // m_closeRows; this figure would then land in the wrong dialog.
    if (closeSerial != m_closeSerial || m_closeRows.isEmpty())
        co_return;
    if (!part) {
        qCInfo(lcTrading) << "closed part of" << orderId << "not in the history yet";
        co_return;
    }
    OrderResultRow &row = m_closeRows.last();
    row.value = formatSignedUsd(part->lossProfit);
    row.tone = toneOf(part->lossProfit);
    m_panel.updateSuccessRows(m_closeRows);
}

QCoro::Task<bool> OrdersWorkspaceController::modifyPositionOrder(LivePositionRow row, QString stopLossText, QString takeProfitText)
{
    // Both texts must be readable numbers, with spaces around them allowed. If one is not, nothing
    // is sent, so a change cannot go out with half of its stops.
    const std::optional<Decimal> stopLoss = Decimal::tryParse(QStringView(stopLossText).trimmed());
    const std::optional<Decimal> takeProfit = Decimal::tryParse(QStringView(takeProfitText).trimmed());
    if (!stopLoss || !takeProfit)
        co_return false;
    if (row.status == TradeOrderStatus::completed)
        co_return false; // a completed order has no stops to change
    // Unchanged stops count as success without a request or a toast. Decimals are compared, not
    // the texts typed.
    if (row.row.stopLoss == *stopLoss && row.row.takeProfit == *takeProfit)
        co_return true; // nothing changed
    if (!m_guard.begin())
        co_return false;
    ModifyOrderRequest body;
    body.orderId = row.row.id;
    body.stopLose = *stopLoss;
    body.stopProfit = *takeProfit;
    QUORVI_AWAIT_ALIVE_OR(false, const auto judgement, sendOrderAction([body] { return modifyOrder(apiProvider(), body); }));
    const OrderActionAnswer answer = judgement.value();
    const bool accepted = answer.accepted();
    m_guard.finish(answer.outcome);
    if (accepted) {
        // Puts the accepted stops into the row at once, without waiting for a reload.
        applyOrderModification(row.row.id, *stopLoss, *takeProfit);
        showTradeToast(translate(QStringLiteral("Success")));
    } else if (answer.answered) {
        // Shown only for a reply that refused the change. When no answer came, this method shows
        // no message of its own.
        showTradeToast(translate(QStringLiteral("common_operationFailed")));
    }
    co_return accepted;
}

void OrdersWorkspaceController::applyOrderModification(const QString &orderId, const Decimal &stopLoss, const Decimal &takeProfit)
{
    // The lookup comes after the wait, by order id, because the row may have moved or left the
    // list. If it is gone there is nothing to update.
    if (const std::optional<int> i = shownIndexOf(orderId)) {
        replaceShownRow(*i, [&](PositionRow &row) {
            row.stopLoss = stopLoss;
            row.takeProfit = takeProfit;
        });
    }
}

bool OrdersWorkspaceController::isMarketOpen(const QString &market) const
{
    const PublicConfigController *config = registered<PublicConfigController>();
    // Without a configuration the market counts as open, so a missing one does not block trading
    // here.
    return !config || config->isMarketKindTextOpen(market);
}

QString OrdersWorkspaceController::marketClosedNotice(const QString &market) const
{
    return marketClosedNoticeForKind(registered<PublicConfigController>(), market);
}

// ---- expanded cards --------------------------------------------------------------

int OrdersWorkspaceController::expandedCard() const
{
    // Each bucket remembers its own open card under its name; -1 means none is open.
    return m_expanded.value(currentPositionsKind(), -1);
}

void OrdersWorkspaceController::setExpandedCard(int index)
{
    const QString bucket = currentPositionsKind();
    if (expandedCard() == index)
        return;
    // One card of a bucket is open at a time.
    m_expanded.insert(bucket, index);
    Q_EMIT expandedCardChanged();
}

void OrdersWorkspaceController::collapseShownCards()
{
    setExpandedCard(-1);
}

// ---- cancel --------------------------------------------------------------------

QCoro::Task<bool> OrdersWorkspaceController::cancelPosition(QString orderId)
{
    if (m_guard.locked() || orderId.isEmpty())
        co_return false;
    // Only a limit order is cancelled; a position is closed.
    const std::optional<LivePositionRow> shown = shownRow(orderId);
    // The status comes from the segment the row was loaded for. An order not in the shown bucket
    // is refused as well, since its kind cannot be confirmed here.
    if (!shown || shown->status != TradeOrderStatus::limit) {
        qCWarning(lcTrading) << "cancel of" << orderId << "refused: not a listed limit order";
        co_return false;
    }
    if (!m_guard.begin())
        co_return false;
    const CancelOrderRequest request{std::nullopt, orderId};
    QUORVI_AWAIT_ALIVE_OR(false, const auto judgement, sendOrderAction([request] { return cancelOrder(apiProvider(), request); }));
    const OrderActionAnswer answer = judgement.value();
    const bool accepted = answer.accepted();
    m_guard.finish(answer.outcome);
    if (accepted) {
        showTradeToast(translate(QStringLiteral("Success")));
        // Tells the rest of the app to refresh the account, as the cancelled order no longer
        // stands against it.
        appEventBus().publish(AccountRefreshEvent{});
        if (const std::optional<int> i = shownIndexOf(orderId))
            removeShownRow(*i);
        // The open card is a row index, so after the removal it would name the row that moved up
        // into its place.
        collapseShownCards();
    } else if (answer.answered) {
        showTradeToast(translate(QStringLiteral("common_operationFailed")));
    }
    co_return accepted;
}

// For callers that do not wait: the answer is dropped, and the user learns the outcome from
// cancelPosition's toasts.
void OrdersWorkspaceController::cancelOrderById(const QString &orderId)
{
    cancelPosition(orderId);
}

} // namespace quorvi
