#pragma once

#include "boardmodels.h"
#include "eventbus.h"
#include "pushmodels.h"
#include "quotelistmodel.h"
#include "quotesubscriptions.h"

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <optional>

namespace quorvi {

// The stock home's data: the recommended indices with live quotes, the
// calendar counts of both kinds and the industries of the board.
//
// One instance per signed-in user, registered without a tag in the session
// scope (stockHomeController), shared by the compact stock home and the
// desktop workspace's calendar panel. Its start hook loads everything once.
// A load asks strictly in order (indices, then their subscription, the
// calendar summary, the industries); a failure stops it at that step and
// the later values stay as they were. A newer load supersedes an older one
// still running: the older one's later answers are dropped.
class StockHomeController : public QObject, public QuoteSubscriptionHolder {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("found or made by MarketBoards.stockHome")
    Q_PROPERTY(quorvi::QuoteListModel *indexRows READ indexRows CONSTANT)
    Q_PROPERTY(int indexCount READ indexCount NOTIFY indexRowsChanged)
    // {number, icons}, or null while not loaded.
    Q_PROPERTY(QVariant financialCounts READ financialCountsView NOTIFY countsChanged)
    Q_PROPERTY(QVariant economicCounts READ economicCountsView NOTIFY countsChanged)
    Q_PROPERTY(bool countsLoading READ countsLoading NOTIFY countsChanged)
    // {id, name, iconUrl, pec, tone, pecText, mood, badge, description}.
    Q_PROPERTY(QVariantList industryNodes READ industryViews NOTIFY industryNodesChanged)

public:
    explicit StockHomeController(QObject *parent = nullptr);
    ~StockHomeController() override;

    void onInit();
    void onClose();

    QuoteListModel *indexRows() { return &m_indexRows; }
    const QuoteListModel &indexRowsModel() const { return m_indexRows; }
    int indexCount() const { return m_indexRows.count(); }
    const std::optional<CalendarCountSummary> &financialCounts() const { return m_financial; }
    const std::optional<CalendarCountSummary> &economicCounts() const { return m_economic; }
    QVariant financialCountsView() const;
    QVariant economicCountsView() const;
    bool countsLoading() const { return !m_financial || !m_economic; }
    const QList<IndustryNode> &industryNodes() const { return m_industries; }
    QVariantList industryViews() const { return m_industryViews; }

    QCoro::Task<> loadStockHome();
    // Pull-to-refresh: empties the industries and the financial count, loads
    // again without waiting, and restarts the stock list.
    Q_INVOKABLE void refreshStockHome();
    void subscribeIndexTickers();
    void applyIndexTickerPush(const TickerPush &push);

    Q_INVOKABLE void reportVisible(bool shown) { setQuoteHolderVisible(shown); }
    // Opens the instrument page of an index tile (kind indices).
    Q_INVOKABLE bool openIndex(int index) const;

Q_SIGNALS:
    void indexRowsChanged();
    void countsChanged();
    void industryNodesChanged();

protected:
    void resumeQuotes() override;

private:
    void setIndustries(QList<IndustryNode> nodes);

    QuoteListModel m_indexRows;
    std::optional<CalendarCountSummary> m_financial, m_economic;
    QList<IndustryNode> m_industries;
    QVariantList m_industryViews;
    SubscriptionList m_bus;
    quint64 m_loadGeneration = 0;
    bool m_closed = false;
};

// The registered stock home controller, made and registered (session scope,
// started) when there is none; null while signed out.
StockHomeController *stockHomeController();

} // namespace quorvi
