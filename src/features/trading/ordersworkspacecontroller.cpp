#include "ordersworkspacecontroller.h"

#include "accountevents.h"
#include "applogger.h"
#include "marketmodels.h"
#include "positionrowsmodel.h"
#include "publicconfigcontroller.h"
#include "servicelocator.h"
#include "socketevents.h"
#include "storekeys.h"
#include "timing.h"
#include "toastcenter.h"
#include "tradeapi.h"
#include "translationtable.h"
#include "userstatuscontroller.h"
#include "userstore.h"

#include <QPointer>
#include <QQmlEngine>
#include <QSet>

namespace quorvi {

namespace {

const QList<LivePositionRow> &noRows()
{
    static const QList<LivePositionRow> empty;
    return empty;
}

template <typename T>
T *registered()
{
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

} // namespace

QVariantMap livePositionRowMap(const LivePositionRow &r)
{
    QVariantMap m = r.row.toJson().toVariantMap();
    m.insert(QStringLiteral("floatProfit"), r.floatProfit ? r.floatProfit->toString() : QString());
    m.insert(QStringLiteral("livePrice"), r.livePrice ? r.livePrice->toString() : QString());
    m.insert(QStringLiteral("hasFollow"), r.row.hasFollow.value_or(false));
    m.insert(QStringLiteral("followNickname"), r.row.followNickname.value_or(QString()));
    m.insert(QStringLiteral("pricePrecision"), r.row.pricePrecision ? QVariant(*r.row.pricePrecision) : QVariant());
    return m;
}

OrdersWorkspaceController::OrdersWorkspaceController(QObject *parent)
    : PositionsKindSelection(parent), QuoteSubscriptionHolder("OrdersWorkspaceController")
{
    for (const auto &[name, kind] : bucketKinds())
        m_rows.insert(name, {});
    m_model = new PositionRowsModel(this);
}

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
    if (auto *store = registered<UserStore>())
        m_bucketOrder = store->readUserValue<QStringList>(UserStoreKey::tradeOrderBy);
    if (auto *config = registered<PublicConfigController>())
        connect(config, &PublicConfigController::enabledMarketKindsChanged, this, &OrdersWorkspaceController::enabledPositionsKindsChanged);

    auto &bus = appEventBus();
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
             });
    loadPositionsByKind();
}

void OrdersWorkspaceController::onClose()
{
    if (!m_started)
        return;
    m_started = false;
    m_panel.closeOrderResultDialog();
    m_bus.cancelAll();
    closeQuoteHolder();
}

// ---- buckets -------------------------------------------------------------------

std::optional<MarketType> OrdersWorkspaceController::bucketKind(const QString &bucket) const
{
    for (const auto &[name, kind] : bucketKinds()) {
        if (name == bucket)
            return kind;
    }
    return std::nullopt;
}

QString OrdersWorkspaceController::bucketOfMarket(const QString &marketText) const
{
    for (const auto &[name, kind] : bucketKinds()) {
        if (marketTypeKey(kind) == marketText)
            return name;
    }
    return QString();
}

QStringList OrdersWorkspaceController::enabledPositionsKinds() const
{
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

QString OrdersWorkspaceController::currentPositionsKind() const
{
    const QStringList names = enabledPositionsKinds();
    if (names.isEmpty())
        return QString();
    return names.at(std::clamp(m_bucketIndex, 0, int(names.size()) - 1));
}

void OrdersWorkspaceController::switchPositionsKind(int index)
{
    if (index == m_bucketIndex)
        return;
    removeHolderTopics();
    suspendQuotes();
    m_bucketIndex = index;
    Q_EMIT selectedPositionsKindChanged();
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
        const std::optional<MarketType> kind = bucketKind(names.at(i));
        if (!kind)
            continue;
        const std::optional<MarketType> parent = parentKind(*kind);
        if (marketTypeKey(*kind) == marketKey || (parent && marketTypeKey(*parent) == marketKey)) {
            switchPositionsKind(i);
            return;
        }
    }
    // A kind whose parent is a bucket's kind (etf and fund go to Stock).
    if (const auto kind = marketTypeFromKey(marketKey)) {
        if (const auto parent = parentKind(*kind))
            selectBucketForMarket(marketTypeKey(*parent));
    }
}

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
    Q_EMIT enabledPositionsKindsChanged();
    Q_EMIT selectedPositionsKindChanged();
}

const QList<LivePositionRow> &OrdersWorkspaceController::bucketRows(const QString &bucket) const
{
    const auto it = m_rows.constFind(bucket);
    return it == m_rows.cend() ? noRows() : *it;
}

QVariantList OrdersWorkspaceController::currentRowsList() const
{
    QVariantList out;
    for (const LivePositionRow &r : bucketRows(currentPositionsKind()))
        out.append(livePositionRowMap(r));
    return out;
}

int OrdersWorkspaceController::indexInBucket(const QString &bucket, const QString &orderId) const
{
    const QList<LivePositionRow> &rows = bucketRows(bucket);
    for (int i = 0; i < rows.size(); ++i) {
        if (rows.at(i).row.id == orderId)
            return i;
    }
    return -1;
}

// ---- loading -------------------------------------------------------------------

void OrdersWorkspaceController::selectStatus(int statusIndex)
{
    const auto status = enumFromCode<TradeOrderStatus>(statusIndex);
    if (!status || *status == m_status)
        return;
    m_status = *status;
    Q_EMIT selectedStatusChanged();
    loadPositionsByKind();
}

void OrdersWorkspaceController::setLoading(bool on)
{
    if (m_loading == on)
        return;
    m_loading = on;
    Q_EMIT isLoadingChanged();
}

void OrdersWorkspaceController::setBusy(bool on)
{
    if (m_busy == on)
        return;
    m_busy = on;
    Q_EMIT isBusyChanged();
}

QCoro::Task<> OrdersWorkspaceController::loadPositionsByKind()
{
    m_page = 1;
    return runLoad(1);
}

void OrdersWorkspaceController::loadMore()
{
    if (!m_hasMore || m_loading)
        return;
    runLoad(m_page + 1);
}

QCoro::Task<> OrdersWorkspaceController::runLoad(int page)
{
    const quint64 serial = ++m_loadSerial;
    const TradeOrderStatus status = m_status;
    setLoading(true);
    OrderListQuery query;
    query.orderType = status == TradeOrderStatus::limit ? 1 : 0;
    const auto *user = registered<UserStatusController>();
    query.coinType = user && user->isUsdSelected() ? 0 : 100;
    PageQuery<OrderListQuery> body{page, kPageSize, query};

    QPointer<OrdersWorkspaceController> self(this);
    std::optional<OrderPage> answer;
    try {
        auto call = status == TradeOrderStatus::completed ? fetchTradeHistory(apiProvider(), body)
                                                          : fetchHoldingOrders(apiProvider(), body);
        const ApiResponse<OrderPage> reply = co_await std::move(call);
        answer = reply.data.value_or(OrderPage{});
    } catch (const std::exception &e) {
        logCaughtError(e); // the response layer has shown its toast
    }
    if (!self || serial != m_loadSerial)
        co_return; // a newer load (another segment, a reload) owns the list now
    setLoading(false);
    if (!answer)
        co_return;

    QHash<QString, QList<LivePositionRow>> rows;
    for (const auto &[name, kind] : bucketKinds())
        rows.insert(name, page == 1 ? QList<LivePositionRow>() : m_rows.value(name));
    for (const OrderRecord &order : answer->list.records) {
        PositionRow row;
        try {
            row = positionRowFromOrder(order);
        } catch (const OrderRecordError &e) {
            qCWarning(lcTrading) << "orders workspace: dropped an order:" << e.what();
            continue;
        }
        const QString bucket = bucketOfMarket(row.market);
        if (bucket.isEmpty())
            continue; // fund, etf and unknown kinds have no bucket
        QList<LivePositionRow> &list = rows[bucket];
        bool replaced = false;
        for (LivePositionRow &existing : list) {
            if (existing.row.id == row.id) {
                existing = LivePositionRow{row, {}, {}};
                replaced = true;
                break;
            }
        }
        if (!replaced)
            list.append(LivePositionRow{row, {}, {}});
    }
    m_rows = rows;
    m_page = page;
    const qint64 loaded = qint64(page - 1) * kPageSize + answer->list.rawCount;
    m_hasMore = answer->list.rawCount >= kPageSize || answer->total > loaded;
    if (page == 1 && answer->list.rawCount == 0)
        appEventBus().publish(OrderFloatProfitEvent{FloatProfitItem{}});
    Q_EMIT rowsChanged();
    removeHolderTopics();
    if (!suspended())
        resumeQuotes();
}

// ---- quotes --------------------------------------------------------------------

QStringList OrdersWorkspaceController::shownTickers() const
{
    QStringList out;
    QSet<QString> seen;
    for (const LivePositionRow &r : bucketRows(currentPositionsKind())) {
        if (!r.row.ticker.isEmpty() && !seen.contains(r.row.ticker)) {
            seen.insert(r.row.ticker);
            out << r.row.ticker;
        }
    }
    return out;
}

void OrdersWorkspaceController::resumeQuotes()
{
    const std::optional<MarketType> kind = bucketKind(currentPositionsKind());
    if (!kind)
        return;
    const QStringList tickers = shownTickers();
    QList<MarketType> kinds{*kind};
    if (isDepthEnabledForMarket(registered<PublicConfigController>(), *kind)) {
        if (const auto depth = depthKind(*kind))
            kinds << *depth;
    }
    for (MarketType k : kinds) {
        if (!tickers.isEmpty())
            addHolderTopicTickers(k, tickers);
        QuoteSubscriptionManager::instance().publishKind(k);
    }
}

void OrdersWorkspaceController::showPositionsPage()
{
    activateQuoteHolder();
}

void OrdersWorkspaceController::hidePositionsPage()
{
    deactivateQuoteHolder();
}

void OrdersWorkspaceController::applyQuote(int marketTypeCode, const QString &ticker, const Decimal &ask, const Decimal &bid)
{
    const QString bucket = currentPositionsKind();
    const std::optional<MarketType> kind = bucketKind(bucket);
    if (!kind || quorvi::marketTypeCode(*kind) != marketTypeCode)
        return;
    QList<LivePositionRow> &rows = m_rows[bucket];
    QList<int> changed;
    for (int i = 0; i < rows.size(); ++i) {
        if (rows[i].row.ticker != ticker)
            continue;
        // A buy is valued at the bid it would close at, a sell at the ask.
        rows[i].livePrice = rows[i].row.isBuy ? bid : ask;
        changed << i;
    }
    if (!changed.isEmpty())
        Q_EMIT rowsChanged(bucket, changed);
}

void OrdersWorkspaceController::onTicker(const TickerPush &push)
{
    applyQuote(push.marketType, push.ticker, push.ask, push.bid);
}

void OrdersWorkspaceController::onDepth(const DepthPush &push)
{
    if (push.ask.isEmpty() || push.bid.isEmpty())
        return;
    applyQuote(push.marketType, push.ticker, push.ask.first().price, push.bid.first().price);
}

// ---- trade pushes ----------------------------------------------------------------

void OrdersWorkspaceController::onFloatProfit(const FloatProfitItem &item)
{
    const QString bucket = currentPositionsKind();
    const int i = indexInBucket(bucket, item.orderId);
    if (i < 0)
        return;
    m_rows[bucket][i].floatProfit = item.profitFloat;
    Q_EMIT rowsChanged(bucket, {i});
}

void OrdersWorkspaceController::onOrdersChanged()
{
    QPointer<OrdersWorkspaceController> self(this);
    timing::singleShot(timing::Ms(500), this, [self] {
        if (self)
            self->loadPositionsByKind();
    });
}

void OrdersWorkspaceController::onOrderClosed(const QString &orderId)
{
    const QString bucket = currentPositionsKind();
    const int i = indexInBucket(bucket, orderId);
    if (i >= 0) {
        m_rows[bucket].removeAt(i);
        Q_EMIT rowsChanged(bucket);
    }
    UserStatusController::scheduleFloatProfitReset();
}

void OrdersWorkspaceController::onOrderForceClosed(const QString &orderId)
{
    onOrderClosed(orderId);
}

void OrdersWorkspaceController::onOrderPartlyClosed(const QString &orderId, const std::optional<Decimal> &qty)
{
    const QString bucket = currentPositionsKind();
    const int i = indexInBucket(bucket, orderId);
    if (i < 0 || !qty)
        return;
    m_rows[bucket][i].row.quantity = qty->toInt64();
    Q_EMIT rowsChanged(bucket, {i});
    UserStatusController::scheduleFloatProfitReset();
}

// ---- cancel --------------------------------------------------------------------

QCoro::Task<bool> OrdersWorkspaceController::cancelPosition(QString orderId)
{
    if (m_busy || orderId.isEmpty())
        co_return false;
    setBusy(true);
    QPointer<OrdersWorkspaceController> self(this);
    bool accepted = false;
    bool answered = false;
    try {
        auto call = cancelOrder(apiProvider(), CancelOrderRequest{std::nullopt, orderId});
        const ApiResponse<QJsonValue> reply = co_await std::move(call);
        accepted = isAcceptedAnswer(reply);
        answered = true;
    } catch (const std::exception &e) {
        logCaughtError(e); // the response layer has shown its toast
    }
    if (!self)
        co_return accepted;
    setBusy(false);
    if (accepted) {
        showTradeToast(translate(QStringLiteral("Success")));
        appEventBus().publish(AccountRefreshEvent{});
        const QString bucket = currentPositionsKind();
        if (const int i = indexInBucket(bucket, orderId); i >= 0) {
            m_rows[bucket].removeAt(i);
            Q_EMIT rowsChanged(bucket);
        }
    } else if (answered) {
        showTradeToast(translate(QStringLiteral("common_operationFailed")));
    }
    co_return accepted;
}

void OrdersWorkspaceController::cancelOrderById(const QString &orderId)
{
    cancelPosition(orderId);
}

} // namespace quorvi
