/*
 * Loads closed orders page by page, turns each record into a row and keeps the rows, total and
 * filter state behind a QML list. A reload raises a generation number, clears the old state, then
 * requests page 1 and the total side by side; an answer is applied only if its generation is still
 * the current one. Scrolling near the end asks for the next page within the same generation.
 * Changes of market, currency or filter made here end in that same reload.
 */
#include "tradehistorycontroller.h"

#include "applogger.h"
#include "apiprovider.h"
#include "enummeta.h"
#include "liveawait.h"
#include "publicconfigcontroller.h"
#include "quoteformats.h"
#include "servicelocator.h"
#include "sessionservices.h"
#include "silentrequest.h"
#include "toastcenter.h"
#include "tradeapi.h"
#include "tradeformats.h"
#include "translationtable.h"
#include "uiformatters.h"
#include "userstatuscontroller.h"

#include <QJSValue>
#include <QTimeZone>

#include <QCoroTask>

namespace quorvi {

namespace {

// Null until the service has been created, so callers must test the result. Asking isCreated first
// keeps find from being called too early.
template <typename T>
T *registered()
{
    return locator().isCreated<T>() ? locator().find<T>() : nullptr;
}

Decimal orZero(const std::optional<Decimal> &d)
{
    return d ? *d : Decimal();
}

qint64 cut(const std::optional<Decimal> &d)
{
    return d ? d->toInt64() : 0;
}

// Keeps the day and drops the time. Any other type, a text included, gives an invalid date, which
// applyFilter takes as no range.
QDate toDate(const QVariant &v)
{
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate();
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime().date();
    return {};
}

std::optional<MarketTypeEnum> marketEnumFromText(const QString &text)
{
    static const std::pair<const char *, MarketTypeEnum> names[] = {
        {"stock", MarketTypeEnum::stock}, {"forex", MarketTypeEnum::forex}, {"spot", MarketTypeEnum::spot},
        {"crypto", MarketTypeEnum::crypto}, {"indices", MarketTypeEnum::indices}, {"etf", MarketTypeEnum::etf},
        {"fund", MarketTypeEnum::fund}};
    const QString lower = text.toLower();
    // Compared in lower case, so "ETF" and "etf" both match. An unknown name gives none and gets
    // no bucket.
    for (const auto &[name, kind] : names) {
        if (lower == QLatin1String(name))
            return kind;
    }
    return std::nullopt;
}

} // namespace

// ---- records -------------------------------------------------------------------

ClosedPosition closedPositionFromOrder(const OrderRecord &order)
{
    // Missing numbers become 0 and missing texts become empty, while closeFee and the follow
    // fields stay optional, so a row can still tell "absent" from zero.
    ClosedPosition p;
    p.id = order.orderId.value_or(QString());
    // The kind's label ("外汇"), shown when the order has no name.
    const std::optional<MarketTypeEnum> kind = order.marketType ? enumFromCode<MarketTypeEnum>(*order.marketType) : std::nullopt;
    p.market = kind ? enumLabel(*kind) : QString();
    p.ticker = order.ticker.value_or(QString());
    p.icon = order.tickerLogo.value_or(QString());
    p.fullName = order.tickerName.value_or(QString());
    p.marginRatio = cut(order.marginRate);
    p.isCreate = true;
    // Side 1 and coin type 0 are the codes buildTradeHistoryQuery sends for buy and USD; the two
    // places must agree.
    p.isBuy = order.orderSide == 1;
    p.isUsd = order.coinType == 0;
    p.quantity = cut(order.closeQty);
    p.openQty = cut(order.qty);
    p.closeQty = cut(order.closeQty);
    p.openPrice = orZero(order.price);
    p.closePrice = orZero(order.closePrice);
    p.amount = orZero(order.totalAmount);
    p.lossProfit = orZero(order.profit);
    // One clock reading serves both times. It is stored in the position, so the row key built from
    // closeTime does not change while the row stays loaded.
    const QDateTime now = QDateTime::currentDateTime();
    p.openTime = order.gmtOpen.value_or(now);
    p.closeTime = order.gmtClose.value_or(now);
    p.fee = orZero(order.fee);
    p.interestRatio = orZero(order.interestRate);
    p.margin = orZero(order.marginAmount);
    p.stopLoss = orZero(order.stopLose);
    p.takeProfit = orZero(order.stopProfit);
    p.hasFollow = order.hasFollow;
    p.followNickname = order.followNickname;
    p.followAvatar = order.followAvatar;
    p.closeFee = order.closeFee;
    return p;
}

QString closedOrderRowKey(const ClosedPosition &position, int index)
{
    // One order can be closed in several parts, so its id may repeat; time and index tell the rows
    // apart. Appending pages never shifts earlier indexes, so the keys of loaded rows stay valid.
    return position.id + QLatin1Char('_') + QString::number(position.closeTime.toMSecsSinceEpoch()) + QLatin1Char('_')
        + QString::number(index);
}

QString shortDateTimeText(const QDateTime &time)
{
    // An invalid time gives an empty text, which passes through the steps below unchanged.
    QString iso = time.toLocalTime().toString(Qt::ISODateWithMs);
    // Drop the fraction and any zone suffix: the text before the first ".".
    const qsizetype dot = iso.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        iso.truncate(dot);
    return iso.replace(QLatin1Char('T'), QLatin1Char(' '));
}

QVariantMap closedOrderRowMap(const ClosedPosition &p, int index)
{
    QString description = p.fullName;
    if (description.isEmpty())
        description = p.market;
    if (description.isEmpty())
        description = QStringLiteral("--");
    const QString letters = p.ticker.isEmpty() ? QStringLiteral("--") : p.ticker.left(4);
    // Picks one of five colours, 0 to 4, from the first character, so a ticker keeps its colour:
    // "A" is 65 and gives 0, "B" is 66 and gives 1.
    const int letterColor = p.ticker.isEmpty() ? 0 : int(p.ticker.at(0).unicode() % 5);
    QVariantMap m{
        {QStringLiteral("key"), closedOrderRowKey(p, index)},
        {QStringLiteral("ticker"), p.ticker},
        {QStringLiteral("description"), description},
        {QStringLiteral("icon"), p.icon},
        {QStringLiteral("letters"), letters},
        {QStringLiteral("letterColor"), letterColor},
        {QStringLiteral("isBuy"), p.isBuy},
        {QStringLiteral("profit"), formatSignedUsd(p.lossProfit)},
        {QStringLiteral("profitNegative"), p.lossProfit.isNegative()},
        {QStringLiteral("shortCloseTime"), shortDateTimeText(p.closeTime)},
        {QStringLiteral("openPrice"), p.openPrice.toString()},
        {QStringLiteral("closePrice"), p.closePrice.toString()},
        {QStringLiteral("fee"), formatMoney(p.fee)},
        {QStringLiteral("closeQty"), QString::number(p.closeQty)},
        {QStringLiteral("openQty"), QString::number(p.openQty)},
        {QStringLiteral("cost"), formatPositiveOrDash(p.margin)},
        {QStringLiteral("interest"), formatPositiveOrDash(p.interestRatio)},
        {QStringLiteral("marginRate"), QString::number(p.marginRatio) + QStringLiteral(" x")},
        {QStringLiteral("stopLoss"), formatPositiveOrDash(p.stopLoss)},
        {QStringLiteral("takeProfit"), formatPositiveOrDash(p.takeProfit)},
        {QStringLiteral("openTime"), formatDayMonthYearTime(p.openTime)},
        {QStringLiteral("closeTime"), formatDayMonthYearTime(p.closeTime)},
        {QStringLiteral("orderNo"), p.id},
        {QStringLiteral("hasFollow"), p.hasFollow.value_or(false)},
        {QStringLiteral("followNickname"), p.followNickname.value_or(QString())},
        {QStringLiteral("followAvatar"), followAvatarAddress(p.followAvatar)},
    };
    // The key is left out when there is no closing fee, so the detail can tell that from a fee of
    // zero.
    if (p.closeFee)
        m.insert(QStringLiteral("closeFee"), formatMoney(*p.closeFee));
    return m;
}

// The order id is taken by value because the coroutine still needs it after the request, when the
// caller's string may be gone.
QCoro::Task<std::optional<ClosedPosition>> fetchClosedPart(QString orderId, qint64 closedQty, bool usd)
{
    OrderListQuery query;
    query.coinType = usd ? 0 : 100;
    const PageQuery<OrderListQuery> body{1, TradeHistoryController::kPageSize, query};
    // Stays empty when the request throws and when the answer has no data, so one test covers
    // both.
    std::optional<OrderPage> page;
    try {
        const ApiResponse<OrderPage> reply = co_await runSilently([&] { return fetchTradeHistory(apiProvider(), body); });
        page = reply.data;
    } catch (const std::exception &e) {
        qCWarning(lcTrading) << "closed part of" << orderId << "not fetched:" << e.what();
    }
    if (!page)
        co_return std::nullopt;
    for (const OrderRecord &record : page->list.records) {
        // The id alone could match another part of the same order. With parts of 3 and 5 closed
        // and closedQty 5, the record of 3 is skipped; of two equal parts the first listed wins.
        if (record.orderId == orderId && cut(record.closeQty) == closedQty)
            co_return closedPositionFromOrder(record);
    }
    co_return std::nullopt;
}

// ---- rows model ------------------------------------------------------------------

int ClosedOrderRowsModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: rows have no children, so a valid parent counts none.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant ClosedOrderRowsModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::UserRole || !index.isValid() || index.row() >= m_rows.size())
        return {};
    // The map is built anew on each request, so its texts follow the stored record and the current
    // row.
    return closedOrderRowMap(m_rows.at(index.row()), index.row());
}

QHash<int, QByteArray> ClosedOrderRowsModel::roleNames() const
{
    return {{Qt::UserRole, "row"}};
}

void ClosedOrderRowsModel::replace(const QList<ClosedPosition> &rows)
{
    // Replacing nothing with nothing skips the model reset and the signal.
    if (rows.isEmpty() && m_rows.isEmpty())
        return;
    beginResetModel();
    m_rows = rows;
    endResetModel();
    Q_EMIT countChanged();
}

void ClosedOrderRowsModel::append(const QList<ClosedPosition> &rows)
{
    if (rows.isEmpty())
        return;
    // The last row is inclusive: 30 rows added to 100 are announced as 100 to 129. An empty list
    // would put the last before the first, hence the early return.
    beginInsertRows({}, int(m_rows.size()), int(m_rows.size() + rows.size()) - 1);
    m_rows.append(rows);
    endInsertRows();
    Q_EMIT countChanged();
}

// ---- controller ------------------------------------------------------------------

TradeHistoryController::TradeHistoryController(QObject *parent) : QObject(parent)
{
    // Changes are forwarded only from services that exist by now, while the getters look the
    // service up again on each call.
    if (auto *user = registered<UserStatusController>())
        connect(user, &UserStatusController::selectedCoinChanged, this, &TradeHistoryController::currencyChanged);
    if (auto *config = registered<PublicConfigController>())
        connect(config, &PublicConfigController::enabledMarketKindsChanged, this, &TradeHistoryController::marketBucketsChanged);
}

void TradeHistoryController::componentComplete()
{
    // Queued, so the first reload runs from the event loop after the page's own setup and uses the
    // values set there.
    QMetaObject::invokeMethod(this, &TradeHistoryController::start, Qt::QueuedConnection);
}

void TradeHistoryController::start()
{
    // A second call does not reload. The flag also keeps onTradeHistoryScroll quiet before the
    // first load.
    if (m_started)
        return;
    m_started = true;
    reload();
}

bool TradeHistoryController::usdSelected() const
{
    const auto *user = registered<UserStatusController>();
    // Without the user status service this is false, and queries then carry coin type 100.
    return user && user->isUsdSelected();
}

QVariant TradeHistoryController::filterRange() const
{
    if (!m_filter || !m_filter->range)
        return {};
    // Both days go out as their first moment, unlike the query's end time, so toDate reads back
    // the same two days.
    return QVariantMap{{QStringLiteral("start"), m_filter->range->first.startOfDay()},
                       {QStringLiteral("end"), m_filter->range->second.startOfDay()}};
}

int TradeHistoryController::filterDirection() const
{
    return m_filter && m_filter->direction ? int(*m_filter->direction) : -1;
}

QString TradeHistoryController::totalProfitShown() const
{
    return formatSignedUsd(m_totals.totalProfit);
}

OrderListQuery TradeHistoryController::buildTradeHistoryQuery(const std::optional<TradeHistoryFilter> &filter) const
{
    OrderListQuery q;
    // Market, side and times are set only when chosen; the coin type is always set.
    if (m_market)
        q.marketType = int(*m_market);
    q.coinType = usdSelected() ? 0 : 100;
    if (filter && filter->direction)
        q.orderSide = *filter->direction == TradeBuySellType::buy ? 1 : 0;
    if (filter && filter->range) {
        q.startTime = filter->range->first.startOfDay();
        // Runs to the last millisecond so that the end day is included. A range of one day covers
        // 00:00:00.000 to 23:59:59.999 instead of a single moment.
        q.endTime = QDateTime(filter->range->second, QTime(23, 59, 59, 999));
    }
    return q;
}

void TradeHistoryController::setLoading(bool on)
{
    if (m_loading == on)
        return;
    m_loading = on;
    Q_EMIT loadingChanged();
}

void TradeHistoryController::setTotals(const Decimal &total)
{
    if (m_totals.totalProfit == total)
        return;
    m_totals.totalProfit = total;
    Q_EMIT totalsChanged();
}

void TradeHistoryController::resetTradeHistoryPaging()
{
    // Raised first, so that answers still under way no longer match and are dropped.
    ++m_serial;
    m_page = 1;
    m_noMore = false;
    m_pageFailed = false;
    Q_EMIT pagingChanged();
    // A dropped answer returns without touching the loading flag, so it is cleared here. Otherwise
    // loadTradeHistoryPage would refuse to start the new first page.
    setLoading(false);
    if (m_expanded) {
        // The key belongs to a row that is about to go.
        m_expanded.reset();
        Q_EMIT expandedKeyChanged();
    }
    setTotals(Decimal());
    if (m_rows.count() > 0) {
        m_rows.replace({});
        Q_EMIT recordsChanged();
    }
}

QCoro::Task<> TradeHistoryController::reloadTradeHistory()
{
    resetTradeHistoryPaging();
    // QCoro tasks start running when called, so both requests are under way before either is
    // awaited. The reset must come before them, since each load copies the serial at its start.
    auto page = loadTradeHistoryPage();
    auto stats = loadTradeHistoryStats();
    QUORVI_AWAIT_ALIVE(const auto paged, std::move(page));
    QUORVI_AWAIT_ALIVE(const auto counted, std::move(stats));
    // Errors are passed on only after both loads have ended, so a failing page does not cut the
    // total short.
    paged.rethrow();
    counted.rethrow();
}

QCoro::Task<> TradeHistoryController::loadTradeHistoryPage()
{
    if (m_loading || m_noMore)
        co_return;
    // Copied before the wait, because a reload may change both members meanwhile.
    const quint64 serial = m_serial;
    const int page = m_page;
    setLoading(true);
    const PageQuery<OrderListQuery> body{page, kPageSize, buildTradeHistoryQuery(m_filter)};
    QUORVI_AWAIT_ALIVE(const auto reply, fetchTradeHistory(apiProvider(), body));
    std::optional<OrderPage> answer;
    if (!reply)
        logCaughtError(reply.error()); // the response layer has shown its toast
    else if (!(answer = reply->data))
        qCWarning(lcTrading) << "trade history: page" << page << "answered without data";
    // The loading flag is left alone here: the reset has cleared it, and a newer page request may
    // be holding it.
    if (serial != m_serial)
        co_return; // a newer generation owns the list
    if (!answer) {
        if (page == 1) {
            m_rows.replace({});
            Q_EMIT recordsChanged();
        } else {
            // m_page still names the failed page, so the next request asks for the same one. Until
            // userScrolled or a reload clears this mark, scrolling starts nothing.
            m_pageFailed = true;
        }
        setLoading(false);
        co_return;
    }
    // The query already names a currency; records of the other one are still kept out of the rows.
    const bool usd = usdSelected();
    QList<ClosedPosition> kept;
    for (const OrderRecord &order : answer->list.records) {
        ClosedPosition p = closedPositionFromOrder(order);
        if (p.isUsd == usd)
            kept.append(std::move(p));
    }
    if (page == 1)
        m_rows.replace(kept);
    else
        m_rows.append(kept);
    // A full page counts the items sent, dropped and other-currency ones included.
    if (answer->list.rawCount >= kPageSize)
        m_page = page + 1;
    else
        m_noMore = true;
    m_pageFailed = false;
    Q_EMIT pagingChanged();
    Q_EMIT recordsChanged();
    // Released last, once page number and rows are in place, so a scroll handled during the
    // signals above cannot start a second load.
    setLoading(false);
}

QCoro::Task<> TradeHistoryController::loadTradeHistoryStats()
{
    // The total does not use the loading flag; the serial alone decides whether its answer still
    // counts.
    const quint64 serial = m_serial;
    const OrderListQuery query = buildTradeHistoryQuery(m_filter);
    QUORVI_AWAIT_ALIVE(const auto reply, fetchTradeHistoryStat(apiProvider(), query));
    std::optional<Decimal> total;
    if (!reply)
        logCaughtError(reply.error());
    else if (reply->data)
        total = reply->data->totalProfile.value_or(Decimal());
    else
        qCWarning(lcTrading) << "trade history: totals answered without data";
    if (serial != m_serial)
        co_return;
    // A failed request, an answer without data and a missing figure all show as zero.
    setTotals(total.value_or(Decimal()));
}

QCoro::Task<> TradeHistoryController::applyTradeHistoryFilter(TradeHistoryFilter filter)
{
    std::optional<TradeHistoryFilter> next;
    // An empty filter is stored as none, so hasFilter is true only when something is narrowed.
    if (!filter.isEmpty())
        next = filter;
    if (next != m_filter) {
        // Stored before the reload, because both loads read m_filter when they build their query.
        m_filter = next;
        Q_EMIT filterChanged();
    }
    QUORVI_AWAIT_ALIVE(const auto reloaded, reloadTradeHistory());
    reloaded.rethrow();
}

void TradeHistoryController::selectTradeHistoryMarket(std::optional<MarketTypeEnum> market)
{
    if (market == m_market)
        return;
    m_market = market;
    Q_EMIT marketFilterChanged();
    reload();
}

void TradeHistoryController::selectTradeHistoryCurrency(CoinType coin)
{
    auto *user = registered<UserStatusController>();
    if (!user || user->selectedCoin() == coin)
        return;
    // The choice lives in the user status service, not here. It must be set before the reload,
    // which reads it back through usdSelected.
    user->selectCoinType(coin);
    reload();
}

QList<std::optional<MarketTypeEnum>> TradeHistoryController::tradeHistoryMarketBuckets() const
{
    QList<std::optional<MarketTypeEnum>> out{std::nullopt};
    const auto *config = registered<PublicConfigController>();
    if (!config || !config->enabledMarketKinds())
        return out;
    for (const QString &text : *config->enabledMarketKinds()) {
        const std::optional<MarketTypeEnum> kind = marketEnumFromText(text);
        // Unknown names and repeats are skipped: "forex", "FOREX" and an unlisted name give all
        // markets and one forex bucket.
        if (kind && !out.contains(kind))
            out.append(kind);
    }
    return out;
}

QString TradeHistoryController::marketBucketLabel(const std::optional<MarketTypeEnum> &market)
{
    if (!market)
        return translate(QStringLiteral("all"));
    // Indexed by the enum's code, so the order must follow the numbering of MarketTypeEnum. The
    // check below keeps the index within the seven entries.
    static const char *const keys[] = {"Forex", "Spot", "Crypto", "Stock", "ETF", "Fund", "Indices"};
    const int code = int(*market);
    if (code < 0 || code > 6)
        return translate(QString());
    return translate(QLatin1String(keys[code]));
}

QVariantList TradeHistoryController::marketBucketList() const
{
    QVariantList out;
    // The codes, -1 for all markets included, are those selectMarket takes back.
    for (const auto &bucket : tradeHistoryMarketBuckets())
        out.append(QVariantMap{{QStringLiteral("code"), bucket ? int(*bucket) : -1},
                               {QStringLiteral("label"), marketBucketLabel(bucket)}});
    return out;
}

void TradeHistoryController::reload()
{
    startInBackground(reloadTradeHistory(), QStringLiteral("trade history"));
}

void TradeHistoryController::applyFilter(const QVariant &range, int direction)
{
    QVariant v = range;
    // An object from QML can arrive wrapped in a QJSValue; it is unwrapped so that both forms are
    // read as a map. A null range gives an empty map and so no dates.
    if (v.metaType() == QMetaType::fromType<QJSValue>())
        v = v.value<QJSValue>().toVariant();
    TradeHistoryFilter filter;
    const QVariantMap map = v.toMap();
    const QDate start = toDate(map.value(QStringLiteral("start")));
    const QDate end = toDate(map.value(QStringLiteral("end")));
    // A range needs both days in order. A half or reversed one is ignored, while the direction
    // still applies.
    if (start.isValid() && end.isValid() && start <= end)
        filter.range = std::pair{start, end};
    // Any value other than 0 or 1 leaves the direction open, so both sides are listed.
    if (direction == 0 || direction == 1)
        filter.direction = TradeBuySellType(direction);
    startInBackground(applyTradeHistoryFilter(filter), QStringLiteral("trade history filter"));
}

void TradeHistoryController::selectMarket(int code)
{
    if (code < 0) {
        selectTradeHistoryMarket(std::nullopt);
        return;
    }
    // Codes above indices are ignored. This relies on indices having the highest code in the enum.
    if (code <= int(MarketTypeEnum::indices))
        selectTradeHistoryMarket(MarketTypeEnum(code));
}

void TradeHistoryController::selectCurrency(bool usd)
{
    selectTradeHistoryCurrency(usd ? CoinType::usd : CoinType::usdt);
}

void TradeHistoryController::toggleClosedOrderRow(const QString &key)
{
    // One key is held at a time, so opening a row closes the one open before; the same key again
    // closes it.
    if (m_expanded == key)
        m_expanded.reset();
    else
        m_expanded = key;
    Q_EMIT expandedKeyChanged();
}

void TradeHistoryController::onTradeHistoryScroll(double remaining)
{
    // Scroll events come in quick succession, so this returns at once while a page loads, after
    // the last page, after a failed later page and before the start.
    if (m_loading || m_noMore || m_pageFailed || !m_started)
        return;
    // An overscroll can make the distance negative; it counts as 0. At 239 the next page is
    // requested, at 240 not yet.
    if (std::max(0.0, remaining) < kLoadMoreDistance)
        startInBackground(loadTradeHistoryPage(), QStringLiteral("trade history page"));
}

void TradeHistoryController::userScrolled()
{
    // Only lifts the block; the request itself waits for the next onTradeHistoryScroll near the
    // end.
    m_pageFailed = false;
}

} // namespace quorvi
