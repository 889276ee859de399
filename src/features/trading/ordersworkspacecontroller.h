#pragma once

#include "accountevents.h"
#include "eventbus.h"
#include "homesources.h"
#include "orderresultcontroller.h"
#include "positionrowsmodel.h"
#include "quotesubscriptions.h"
#include "traderecords.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <optional>

namespace quorvi {

struct TickerPush;
struct DepthPush;

// One row of the workspace: the order and its live figures (none until the
// first push).
struct LivePositionRow {
    PositionRow row;
    std::optional<Decimal> floatProfit;
    std::optional<Decimal> livePrice;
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
//   them); a margin push the one order's floating profit.
//
// Registered by the workspace page's route (lazily); its start hook loads
// and subscribes.
class OrdersWorkspaceController : public PositionsKindSelection, public QuoteSubscriptionHolder {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("registered by the orders workspace")
    Q_PROPERTY(int selectedStatus READ selectedStatusIndex WRITE selectStatus NOTIFY selectedStatusChanged)
    Q_PROPERTY(QString currentBucket READ currentPositionsKind NOTIFY selectedPositionsKindChanged)
    Q_PROPERTY(QVariantList rows READ currentRowsList NOTIFY rowsChanged)
    Q_PROPERTY(quorvi::PositionRowsModel *rowsModel READ rowsModel CONSTANT)
    Q_PROPERTY(int totalRows READ totalRows NOTIFY rowsChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    Q_PROPERTY(bool isBusy READ isBusy NOTIFY isBusyChanged)
    Q_PROPERTY(bool hasMore READ hasMore NOTIFY rowsChanged)

public:
    static inline const QStringList kDefaultBuckets{QStringLiteral("Stock"), QStringLiteral("Forex"), QStringLiteral("Spot"),
                                                    QStringLiteral("Crypto"), QStringLiteral("Indices")};
    static constexpr int kPageSize = 100;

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
    QString currentPositionsKind() const;
    void saveTradeTabOrder(const QStringList &names) override;
    const std::optional<QStringList> &bucketOrder() const { return m_bucketOrder; }

    // The rows of a bucket ("Forex" ...), in the server's order.
    const QList<LivePositionRow> &bucketRows(const QString &bucket) const;
    bool isLoading() const { return m_loading; }
    bool isBusy() const { return m_busy; }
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

    // Push handlers (the bus delivers them; tests call them directly).
    void onFloatProfit(const FloatProfitItem &item);
    void onTicker(const TickerPush &push);
    void onDepth(const DepthPush &push);
    void onOrdersChanged();
    void onOrderClosed(const QString &orderId);
    void onOrderForceClosed(const QString &orderId);
    void onOrderPartlyClosed(const QString &orderId, const std::optional<Decimal> &qty);

    // The page: shown, hidden, left.
    Q_INVOKABLE void showPositionsPage();
    Q_INVOKABLE void hidePositionsPage();

    // The registered controller selects the bucket of a market kind ("View Order").
    static void notifyOrdersWorkspace(const QString &marketKey);

Q_SIGNALS:
    void selectedStatusChanged();
    // Rows of a bucket changed: all of them (indexes empty) or those listed.
    void rowsChanged(const QString &bucket = {}, const QList<int> &indexes = {});
    void isLoadingChanged();
    void isBusyChanged();

protected:
    void resumeQuotes() override;

private:
    QCoro::Task<> runLoad(int page);
    void applyQuote(int marketTypeCode, const QString &ticker, const Decimal &ask, const Decimal &bid);
    std::optional<MarketType> bucketKind(const QString &bucket) const;
    QString bucketOfMarket(const QString &marketText) const;
    QStringList shownTickers() const;
    void setLoading(bool on);
    void setBusy(bool on);
    QVariantList currentRowsList() const;
    int indexInBucket(const QString &bucket, const QString &orderId) const;

    TradeOrderStatus m_status = TradeOrderStatus::holding;
    int m_bucketIndex = 0;
    std::optional<QStringList> m_bucketOrder;
    QHash<QString, QList<LivePositionRow>> m_rows;
    bool m_loading = false;
    bool m_busy = false;
    bool m_hasMore = false;
    int m_page = 1;
    quint64 m_loadSerial = 0;
    bool m_started = false;
    OrderResultController m_panel;
    SubscriptionList m_bus;
    PositionRowsModel *m_model = nullptr;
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
    Q_INVOKABLE QObject *ordersWorkspace() const { return findOrCreateOrdersWorkspaceController(); }
};

} // namespace quorvi
