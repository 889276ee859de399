#pragma once

#include "accountevents.h"
#include "eventbus.h"
#include "homesources.h"
#include "orderresultcontroller.h"
#include "submissionguard.h"
#include "positionrowsmodel.h"
#include "quotesubscriptions.h"
#include "timing.h"
#include "traderecords.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <functional>
#include <optional>

namespace quorvi {

struct TickerPush;
struct DepthPush;
struct OrderFailedEvent;
class AppTimer;

// The latest quote of the order a close or modify sheet shows.
struct LiveQuote {
    Decimal ask;
    Decimal bid;
};

// One row of the workspace: the order and its live figures (none until the
// first push).
struct LivePositionRow {
    PositionRow row;
    std::optional<Decimal> floatProfit;
    std::optional<Decimal> livePrice;
    // The list the row came from: what it is (a position, a limit order, a
    // completed order) and so which actions it has, whatever segment is
    // selected when it is drawn or acted on.
    TradeOrderStatus status = TradeOrderStatus::holding;
    // The map of the order's own fields as QML reads them, made on the first
    // read and kept: a push changes the live figures only. Whoever changes
    // `row` clears it.
    mutable QVariantMap orderFields;
};

// One market bucket of the workspace: its rows in the server's order and
// where each ticker's and each order's rows are, so that a push goes
// straight to its rows. The positions are made again whenever the rows
// change (setRows, removeAt).
struct PositionBucket {
    QString name;       // "Stock", "Forex", ...
    MarketType kind{};  // the kind its rows are of
    std::optional<int> pushCode; // the market type code of that kind's pushes
    QList<LivePositionRow> rows;
    QHash<QString, QList<int>> rowsOfTicker;
    QHash<QString, int> rowOfOrder;

    void setRows(QList<LivePositionRow> list);
    void removeAt(int index);
    // -1 when no row holds the order.
    int indexOf(const QString &orderId) const { return rowOfOrder.value(orderId, -1); }
};

// The orders workspace: the user's open positions, waiting limit orders or
// completed orders (selectedStatus), in five market buckets, each row priced
// live from the quotes of the shown bucket and the trade pushes.
//
// - A load replaces the rows when its answer arrives; the old rows stay until
//   then. Every load has a serial: an answer of an older load (a segment
//   tapped meanwhile) is dropped and only the newest one is applied.
// - Lists come in pages of 100; `hasMore` says the server holds more than
//   were loaded, and loadMore() appends the next page.
// - The shown bucket's tickers are subscribed once each, through the
//   market's quote subscription manager, and withdrawn while the page is not
//   shown or the app is paused.
// - A quote push updates the rows of its ticker only (rowsChanged names
//   them); a margin push the one order's floating profit. Both find their
//   rows through the shown bucket's positions by ticker and by order id,
//   made again with every change of its rows; the shown bucket itself is
//   found again when the selected index, the bucket order or the enabled
//   kinds change (and the quotes then follow its tickers).
// - Closing a position awaits its result push (awaitingClose): the closed or
//   partly-closed push that names the closed order ends the wait with the
//   success state, its failure push with the failure state, and the close's
//   own 5 s timer with the time-out. Pushes of other orders (other devices,
//   copy trades, the instrument page's new orders) only change the lists,
//   and a reload never touches the close's timer.
//
// Registered by the workspace page's route (lazily); its start hook loads
// and subscribes.
class OrdersWorkspaceController : public quorvi::PositionsKindSelection, public QuoteSubscriptionHolder {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("registered by the orders workspace")
    Q_PROPERTY(int selectedStatus READ selectedStatusIndex WRITE selectStatus NOTIFY selectedStatusChanged)
    Q_PROPERTY(QString currentBucket READ currentPositionsKind NOTIFY selectedPositionsKindChanged)
    Q_PROPERTY(QVariantList rows READ currentRowsList NOTIFY rowsChanged)
    Q_PROPERTY(quorvi::PositionRowsModel *rowsModel READ rowsModel CONSTANT)
    Q_PROPERTY(int totalRows READ totalRows NOTIFY rowCountsChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    // A close, modify or cancel on its way, or one of unknown outcome not yet
    // settled (guard): no further order action goes out.
    Q_PROPERTY(bool isBusy READ isBusy NOTIFY isBusyChanged)
    Q_PROPERTY(quorvi::SubmissionGuard *guard READ guard CONSTANT)
    Q_PROPERTY(bool hasMore READ hasMore NOTIFY rowCountsChanged)
    Q_PROPERTY(bool awaitingClose READ awaitingClose NOTIFY awaitingCloseChanged)
    // The price an open close or modify sheet shows ("" without a quote).
    Q_PROPERTY(QString actingReferencePrice READ actingReferencePriceText NOTIFY actingQuoteChanged)
    // The expanded card of the shown bucket (-1: none); one per bucket.
    Q_PROPERTY(int expandedCard READ expandedCard WRITE setExpandedCard NOTIFY expandedCardChanged)

public:
    static inline const QStringList kDefaultBuckets{QStringLiteral("Stock"), QStringLiteral("Forex"), QStringLiteral("Spot"),
                                                    QStringLiteral("Crypto"), QStringLiteral("Indices")};
    static constexpr int kPageSize = 100;
    static constexpr timing::Ms kCloseWait{5000};
    // How often and how far apart the closed part's record is asked for.
    static constexpr int kClosedPartTries = 4;
    static constexpr timing::Ms kClosedPartRetry{1000};

    explicit OrdersWorkspaceController(QObject *parent = nullptr);
    ~OrdersWorkspaceController() override;

    // Start hook: the stored bucket order, the first load, the pushes.
    void onInit();
    // Close hook: the result dialog, the subscriptions and the pushes end.
    void onClose();

    TradeOrderStatus selectedStatus() const { return m_status; }
    int selectedStatusIndex() const { return int(m_status); }
    // A status segment: the list of that status is loaded.
    void selectStatus(int statusIndex);
    int selectedBucketIndex() const { return m_bucketIndex; }
    int selectedPositionsKind() const override { return m_bucketIndex; }
    void switchPositionsKind(int index) override;
    // The bucket of a market kind key ("forex", or a kind whose parent has it).
    Q_INVOKABLE void selectBucketForMarket(const QString &marketKey);
    // The bucket names to show, in the user's order, filtered to the
    // enabled market kinds (all five while those are not known).
    QStringList enabledPositionsKinds() const override;
    // The shown bucket: the enabled bucket at the selected index (clamped),
    // "" when none is enabled. Found again whenever the index, the order or
    // the enabled kinds change, not on each push.
    const QString &currentPositionsKind() const { return m_shownName; }
    void saveTradeTabOrder(const QStringList &names) override;
    const std::optional<QStringList> &bucketOrder() const { return m_bucketOrder; }

    // The rows of a bucket ("Forex" ...), in the server's order.
    const QList<LivePositionRow> &bucketRows(const QString &bucket) const;
    const QList<LivePositionRow> &shownRows() const;
    bool isLoading() const { return m_loading; }
    bool isBusy() const { return m_guard.locked(); }
    SubmissionGuard *guard() { return &m_guard; }
    bool hasMore() const { return m_hasMore; }

    // Reloads the selected list (page 1); awaitable.
    QCoro::Task<> loadPositionsByKind();
    Q_INVOKABLE void reload() { loadPositionsByKind(); }
    PositionRowsModel *rowsModel() const { return m_model; }
    // The rows of every enabled bucket.
    int totalRows() const;
    // The next page of the selected list, appended.
    Q_INVOKABLE void loadMore();
    // Cancels a waiting limit order (one request at a time); answers shown
    // as a toast: a false answer is a failure.
    QCoro::Task<bool> cancelPosition(QString orderId);
    Q_INVOKABLE void cancelOrderById(const QString &orderId);

    OrderResultController *resultPanel() { return &m_panel; }
    Q_INVOKABLE quorvi::OrderResultController *closeResultPanel() { return &m_panel; }

    // ---- close and modify ----
    // The row of an order in the shown bucket.
    std::optional<LivePositionRow> shownRow(const QString &orderId) const;
    // A close or modify sheet opened for an order of the shown bucket / gone.
    Q_INVOKABLE void beginActing(const QString &orderId);
    Q_INVOKABLE void endActing();
    const QString &actingTicker() const { return m_actingTicker; }
    bool actingIsBuy() const { return m_actingIsBuy; }
    const std::optional<LiveQuote> &actingQuote() const { return m_actingQuote; }
    // The acting quote's ask for a buy, its bid for a sell; 0 without one.
    Decimal actingReferencePrice() const;
    // The sheets' price: the acting reference price, else the row's price.
    Decimal referencePriceFor(const LivePositionRow &row) const;

    bool awaitingClose() const { return m_awaitingClose; }
    bool closeTimerActive() const;
    const QString &closingOrderId() const { return m_closingOrderId; }
    // Closes quantity units of the position; true when the server accepted
    // it (the result push, or the time-out, ends the wait later).
    QCoro::Task<bool> closePositionOrder(LivePositionRow row, qint64 quantity);
    // The rows the close's success will show.
    void prepareCloseResultRows(const LivePositionRow &row, qint64 quantity);
    const QList<OrderResultRow> &closeResultRows() const { return m_closeRows; }
    const std::optional<QString> &closeResultTitle() const { return m_closeTitle; }
    // Sets the position's stops from the form's texts; true when nothing
    // changed or the server accepted the change.
    QCoro::Task<bool> modifyPositionOrder(LivePositionRow row, QString stopLossText, QString takeProfitText);
    void applyOrderModification(const QString &orderId, const Decimal &stopLoss, const Decimal &takeProfit);

    // A market kind text ("forex") is open for trading (true while the
    // public configuration is not known), and its closed notice.
    Q_INVOKABLE bool isMarketOpen(const QString &market) const;
    Q_INVOKABLE QString marketClosedNotice(const QString &market) const;

    int expandedCard() const;
    void setExpandedCard(int index);

    // Push handlers (the bus delivers them; tests call them directly).
    void onFloatProfit(const FloatProfitItem &item);
    void onTicker(const TickerPush &push);
    void onDepth(const DepthPush &push);
    void onOrdersChanged();
    void onOrderClosed(const QString &orderId);
    void onOrderForceClosed(const QString &orderId);
    void onOrderPartlyClosed(const QString &orderId, const std::optional<Decimal> &qty);
    void onOrderFailed(const OrderFailedEvent &event);

    // The page: shown, hidden, left.
    Q_INVOKABLE void showPositionsPage();
    Q_INVOKABLE void hidePositionsPage();

    // The registered controller selects the bucket of a market kind ("View Order").
    static void notifyOrdersWorkspace(const QString &marketKey);

Q_SIGNALS:
    void selectedStatusChanged();
    // Rows of a bucket changed: all of them (indexes empty) or those listed.
    void rowsChanged(const QString &bucket = {}, const QList<int> &indexes = {});
    // Rows came or went (a load, a removal): totalRows and hasMore.
    void rowCountsChanged();
    void isLoadingChanged();
    void isBusyChanged();
    void awaitingCloseChanged();
    void actingQuoteChanged();
    void expandedCardChanged();
    // The result of a close reached the success state (partial: qty below
    // the position's quantity; its profit follows from the history).
    void closeSucceeded(const QString &orderId, qint64 closedQuantity, bool partial);

protected:
    void resumeQuotes() override;

private:
    QCoro::Task<> runLoad(int page);
    void applyQuote(int marketTypeCode, const QString &ticker, const Decimal &ask, const Decimal &bid);
    int bucketOfMarket(const QString &marketText) const;
    const PositionBucket *findBucket(const QString &name) const;
    PositionBucket *shownBucket() { return m_shown < 0 ? nullptr : &m_buckets[m_shown]; }
    const PositionBucket *shownBucket() const { return m_shown < 0 ? nullptr : &m_buckets[m_shown]; }
    void followConfig();
    bool findShownBucket();
    void bucketListChanged();
    std::optional<int> shownIndexOf(const QString &orderId) const;
    // rowsChanged of the shown bucket: all its rows (no indexes) or those.
    void shownRowsChanged(QList<int> indexes);
    void removeShownRow(int index);
    void replaceShownRow(int index, const std::function<void(PositionRow &)> &change);
    QStringList shownTickers() const;
    void setLoading(bool on);
    void clearRows();
    QVariantList currentRowsList() const;
    QString actingReferencePriceText() const;
    void setAwaitingClose(bool on);
    void endCloseWait();
    void closeTimeoutTick();
    void showCloseSuccess(bool partial);
    QCoro::Task<> fillClosedPartProfit(QString orderId, qint64 quantity, quint64 closeSerial);
    void collapseShownCards();

    TradeOrderStatus m_status = TradeOrderStatus::holding;
    int m_bucketIndex = 0;
    std::optional<QStringList> m_bucketOrder;
    QList<PositionBucket> m_buckets; // one per market bucket, in the default order
    int m_shown = -1;                // the shown one in m_buckets
    QString m_shownName;
    bool m_loading = false;
    bool m_hasMore = false;
    int m_page = 1;
    quint64 m_loadSerial = 0;
    bool m_started = false;
    OrderResultController m_panel;
    SubmissionGuard m_guard;
    SubscriptionList m_bus;
    PositionRowsModel *m_model = nullptr;

    QString m_actingTicker;
    bool m_actingIsBuy = false;
    std::optional<LiveQuote> m_actingQuote;
    bool m_awaitingClose = false;
    QString m_closingOrderId;
    QString m_closingTicker;
    qint64 m_closingQuantity = 0;
    bool m_closingPartial = false;
    quint64 m_closeSerial = 0;
    AppTimer *m_closeTimer = nullptr;
    std::optional<QString> m_closeTitle;
    QList<OrderResultRow> m_closeRows;
    QHash<QString, int> m_expanded; // bucket -> expanded card position
};

QVariantMap livePositionRowMap(const LivePositionRow &row);

// The registered workspace controller, made and registered (session scope)
// when none is; the QML pages reach it through TradingPages.
OrdersWorkspaceController *findOrCreateOrdersWorkspaceController();

class TradingPages : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    Q_INVOKABLE quorvi::OrdersWorkspaceController *ordersWorkspace() const { return findOrCreateOrdersWorkspaceController(); }
};

} // namespace quorvi
