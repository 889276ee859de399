#pragma once

#include "enums.h"
#include "traderecords.h"

#include <QAbstractListModel>
#include <QDate>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlparserstatus.h>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <optional>
#include <utility>

namespace quorvi {

// The date range and direction the search sheet picks. A filter with
// neither is never kept (the controller stores none).
struct TradeHistoryFilter {
    std::optional<std::pair<QDate, QDate>> range; // start, end (both days included)
    std::optional<TradeBuySellType> direction;
    bool isEmpty() const { return !range && !direction; }
    bool operator==(const TradeHistoryFilter &) const = default;
};

struct TradeHistoryTotals {
    Decimal totalProfit;
};

// A closed order of the trade history as its rows show it.
ClosedPosition closedPositionFromOrder(const OrderRecord &order);

// The row key: id, "_", close time in epoch ms, "_", list index.
QString closedOrderRowKey(const ClosedPosition &position, int index);

// Every text a closed-order row and its detail show, formatted:
// {key, ticker, description, icon, letters, letterColor, isBuy, profit,
//  profitNegative, shortCloseTime, openPrice, closePrice, fee, closeFee
//  (absent when the order has none), closeQty, openQty, cost, interest,
//  marginRate, stopLoss, takeProfit, openTime, closeTime, orderNo,
//  hasFollow, followNickname, followAvatar}.
QVariantMap closedOrderRowMap(const ClosedPosition &position, int index);

// The trade history's record of one close of an order: the first record of
// the newest page (in the currency) with the order's id and exactly that
// closed quantity. A partly closed position's result shows this record's
// profit, never the whole position's. None when the record is not there
// (yet) or the request fails (silently: the caller decides what to show).
QCoro::Task<std::optional<ClosedPosition>> fetchClosedPart(QString orderId, qint64 closedQty, bool usd);

// "2024-03-05 14:07:09": the local date and time without fractions.
QString shortDateTimeText(const QDateTime &time);

// The loaded closed orders for a list view (role "row": closedOrderRowMap).
class ClosedOrderRowsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the rows of a trade history")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    int count() const { return int(m_rows.size()); }
    const QList<ClosedPosition> &records() const { return m_rows; }
    void replace(const QList<ClosedPosition> &rows);
    void append(const QList<ClosedPosition> &rows);

Q_SIGNALS:
    void countChanged();

private:
    QList<ClosedPosition> m_rows;
};

// The state of the trade history page: the user's closed orders in the
// server's order, in pages of 100, narrowed by a market bucket, the funding
// currency (the user's app-wide choice), a direction and a date range, with
// the server's total profit across the filter.
//
// Every reload starts a new generation (requestSerial): answers of an older
// one are dropped untouched, and only the current generation's page request
// holds `loading`. A failed first page empties the list; a failed later page
// keeps what was loaded, and the list asks for that page again only after a
// new scroll gesture (userScrolled) or a reload, never on every scroll event.
//
// Made by its page; it reloads once the page has set it up.
class TradeHistoryController : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(quorvi::ClosedOrderRowsModel *rows READ rows CONSTANT)
    Q_PROPERTY(int recordCount READ recordCount NOTIFY recordsChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(bool noMore READ noMore NOTIFY pagingChanged)
    Q_PROPERTY(int page READ page NOTIFY pagingChanged)
    Q_PROPERTY(bool hasFilter READ hasFilter NOTIFY filterChanged)
    Q_PROPERTY(QVariant filterRange READ filterRange NOTIFY filterChanged)        // null or {start, end}
    Q_PROPERTY(int filterDirection READ filterDirection NOTIFY filterChanged)     // -1 both, 0 sell, 1 buy
    Q_PROPERTY(int marketFilter READ marketFilterCode NOTIFY marketFilterChanged) // -1 all markets
    Q_PROPERTY(QString marketFilterLabel READ marketFilterLabel NOTIFY marketFilterChanged)
    Q_PROPERTY(QVariantList marketBuckets READ marketBucketList NOTIFY marketBucketsChanged) // [{code, label}]
    Q_PROPERTY(bool usdSelected READ usdSelected NOTIFY currencyChanged)
    Q_PROPERTY(QString totalProfit READ totalProfitText NOTIFY totalsChanged)
    Q_PROPERTY(QString totalProfitText READ totalProfitShown NOTIFY totalsChanged)
    Q_PROPERTY(bool totalNonNegative READ totalNonNegative NOTIFY totalsChanged)
    Q_PROPERTY(QString expandedKey READ expandedKeyText NOTIFY expandedKeyChanged)

public:
    static constexpr int kPageSize = 100;
    static constexpr double kLoadMoreDistance = 240;

    explicit TradeHistoryController(QObject *parent = nullptr);

    ClosedOrderRowsModel *rows() { return &m_rows; }
    const QList<ClosedPosition> &records() const { return m_rows.records(); }
    int recordCount() const { return m_rows.count(); }
    bool loading() const { return m_loading; }
    bool noMore() const { return m_noMore; }
    int page() const { return m_page; }
    quint64 requestSerial() const { return m_serial; }
    const std::optional<TradeHistoryFilter> &filter() const { return m_filter; }
    bool hasFilter() const { return m_filter.has_value(); }
    QVariant filterRange() const;
    int filterDirection() const;
    const std::optional<MarketTypeEnum> &marketFilter() const { return m_market; }
    int marketFilterCode() const { return m_market ? int(*m_market) : -1; }
    QString marketFilterLabel() const { return marketBucketLabel(m_market); }
    const TradeHistoryTotals &totals() const { return m_totals; }
    QString totalProfitText() const { return m_totals.totalProfit.toString(); }
    QString totalProfitShown() const;
    bool totalNonNegative() const { return !m_totals.totalProfit.isNegative(); }
    const std::optional<QString> &expandedKey() const { return m_expanded; }
    QString expandedKeyText() const { return m_expanded.value_or(QString()); }
    bool usdSelected() const;

    // The order-list query of the current bucket and currency with a filter.
    OrderListQuery buildTradeHistoryQuery(const std::optional<TradeHistoryFilter> &filter) const;

    // A new generation: page 1 and the totals, awaited together.
    QCoro::Task<> reloadTradeHistory();
    // The next page; nothing while one loads or after the last.
    QCoro::Task<> loadTradeHistoryPage();
    QCoro::Task<> loadTradeHistoryStats();
    // Stores the filter (none when empty) and reloads, even when unchanged.
    QCoro::Task<> applyTradeHistoryFilter(TradeHistoryFilter filter);
    void selectTradeHistoryMarket(std::optional<MarketTypeEnum> market);
    void selectTradeHistoryCurrency(CoinType coin);

    // All markets (none), then the enabled market kinds of the configuration
    // in its order, each once.
    QList<std::optional<MarketTypeEnum>> tradeHistoryMarketBuckets() const;
    static QString marketBucketLabel(const std::optional<MarketTypeEnum> &market);

    // QML entry points.
    Q_INVOKABLE void reload();
    // range: null or {start, end}; direction: -1 both, 0 sell, 1 buy.
    Q_INVOKABLE void applyFilter(const QVariant &range, int direction);
    Q_INVOKABLE void selectMarket(int code);      // -1 all markets
    Q_INVOKABLE void selectCurrency(bool usd);
    Q_INVOKABLE void toggleClosedOrderRow(const QString &key);
    // The list moved: `remaining` is the distance left below the viewport.
    Q_INVOKABLE void onTradeHistoryScroll(double remaining);
    // A new scroll gesture began: a failed page may be asked for once more.
    Q_INVOKABLE void userScrolled();

    void classBegin() override {}
    // Starts once the page has set it up (queued).
    void componentComplete() override;
    void start();

Q_SIGNALS:
    void recordsChanged();
    void loadingChanged();
    void pagingChanged();
    void filterChanged();
    void marketFilterChanged();
    void marketBucketsChanged();
    void currencyChanged();
    void totalsChanged();
    void expandedKeyChanged();

private:
    void resetTradeHistoryPaging();
    void setLoading(bool on);
    void setTotals(const Decimal &total);
    QVariantList marketBucketList() const;

    ClosedOrderRowsModel m_rows;
    bool m_loading = false;
    bool m_noMore = false;
    int m_page = 1;
    quint64 m_serial = 0;
    std::optional<TradeHistoryFilter> m_filter;
    std::optional<MarketTypeEnum> m_market;
    std::optional<QString> m_expanded;
    TradeHistoryTotals m_totals;
    bool m_pageFailed = false; // a later page failed; no scroll retries until a new gesture
    bool m_started = false;
};

} // namespace quorvi
