#pragma once

#include "enums.h"
#include "eventbus.h"
#include "instrumentmodels.h"
#include "marketmodels.h"
#include "pagedlist.h"
#include "pushmodels.h"
#include "quotesubscriptions.h"
#include "timing.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <optional>

namespace quorvi {

class PublicConfigController;
class UserStatusController;
struct OrderFailedEvent;
struct OrderFilledEvent;

// The controller behind one open instrument page: one ticker of one market
// kind. It holds the live quote, the order book, the best ask and bid used
// as order prices, the running 24-hour range, the ticker detail's settings,
// the ticker's news pages, its top traders, the favourite flag and the
// order-entry state that the order sheet reads and writes; it turns the
// ticker's pushes into k-line ticks for the chart.
//
// As a quote holder it subscribes its ticker (and the USD cross of a forex
// cross) for quotes and, where the kind's style enables depth, for the order
// book; it withdraws them while its page is not shown, while the app is
// paused (unless the order sheet is open) and when it closes.
//
// The order wait: the order sheet sets awaitingOrderResult and the last
// order's ticker, market key and summary rows, and calls startOrderWait once
// the server accepted the order. The first fill or failure push of that
// order, or the wait's own 10 s time-out, ends the wait (orderFilled,
// orderFailed); pushes of another ticker leave it alone.
//
// Registered in the locator under tagFor(kind, ticker) by the instrument
// page (InstrumentPages); the locator runs onInit and onClose.
class InstrumentDetailController : public QObject, public QuoteSubscriptionHolder {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by InstrumentPages.openController")
    Q_PROPERTY(QString marketKey READ marketKey CONSTANT)
    Q_PROPERTY(QString ticker READ ticker CONSTANT)
    Q_PROPERTY(QVariantMap openingRow READ openingRowMap CONSTANT)
    Q_PROPERTY(QString parentKindKey READ parentKindKey CONSTANT)
    Q_PROPERTY(bool isCrypto READ isCrypto CONSTANT)
    Q_PROPERTY(bool isStockFamily READ isStockFamily CONSTANT)
    Q_PROPERTY(QString usdCrossTicker READ usdCrossTicker CONSTANT)
    Q_PROPERTY(QString symbol READ symbol NOTIFY detailChanged)
    Q_PROPERTY(QString orderTicker READ orderTicker NOTIFY detailChanged)
    Q_PROPERTY(bool canOrder READ canOrder NOTIFY detailChanged)
    Q_PROPERTY(bool detailLoaded READ detailLoaded NOTIFY detailChanged)
    Q_PROPERTY(QVariantMap quote READ quoteMap NOTIFY quoteChanged)
    Q_PROPERTY(QString quoteVolumeText READ quoteVolumeText NOTIFY quoteChanged)
    Q_PROPERTY(bool hasPricePrecision READ hasPricePrecision NOTIFY quoteChanged)
    Q_PROPERTY(int pricePrecision READ pricePrecisionOr2 NOTIFY quoteChanged)
    Q_PROPERTY(QString bestAsk READ bestAskText NOTIFY bestPricesChanged)
    Q_PROPERTY(QString bestBid READ bestBidText NOTIFY bestPricesChanged)
    Q_PROPERTY(double high24h READ high24h NOTIFY rangeChanged)
    Q_PROPERTY(double low24h READ low24h NOTIFY rangeChanged)
    Q_PROPERTY(int depthRevision READ depthRevision NOTIFY depthChanged)
    Q_PROPERTY(QString usdCrossAsk READ usdCrossAskText NOTIFY usdCrossChanged)
    Q_PROPERTY(QString usdCrossBid READ usdCrossBidText NOTIFY usdCrossChanged)
    Q_PROPERTY(bool isFavourite READ isFavourite NOTIFY isFavouriteChanged)
    Q_PROPERTY(bool favouriteBusy READ favouriteBusy NOTIFY favouriteBusyChanged)
    Q_PROPERTY(QVariantList news READ news NOTIFY newsChanged)
    Q_PROPERTY(bool newsNoMore READ newsNoMore NOTIFY newsChanged)
    Q_PROPERTY(bool newsLoading READ newsLoading NOTIFY newsLoadingChanged)
    // A pull-to-refresh of the news runs (refreshTickerNews until its first
    // page has come or failed): the page shows its refresh indicator.
    Q_PROPERTY(bool newsRefreshing READ newsRefreshing NOTIFY newsLoadingChanged)
    // The news paging (the app's one rule): the view loads near the end and
    // while the list does not fill its pane.
    Q_PROPERTY(quorvi::PagedList *newsPaging READ newsPaging CONSTANT)
    Q_PROPERTY(QVariantList topTraders READ topTraders NOTIFY topTradersChanged)
    Q_PROPERTY(bool topTradersLoading READ topTradersLoading NOTIFY topTradersLoadingChanged)
    // Order entry (the order sheet's fields).
    Q_PROPERTY(bool isBuy READ isBuy WRITE setIsBuy NOTIFY isBuyChanged)
    Q_PROPERTY(qint64 orderQty READ orderQty WRITE setOrderQty NOTIFY orderQtyChanged)
    Q_PROPERTY(int coinType READ coinTypeIndex WRITE setCoinTypeIndex NOTIFY coinTypeChanged)
    Q_PROPERTY(QString limitPrice READ limitPriceText WRITE setLimitPriceText NOTIFY limitPriceChanged)
    Q_PROPERTY(bool isLimitOrder READ isLimitOrder WRITE setIsLimitOrder NOTIFY isLimitOrderChanged)
    Q_PROPERTY(int marginRate READ marginRate WRITE setMarginRate NOTIFY marginRateChanged)
    Q_PROPERTY(QList<int> marginRates READ marginRatesForMarket NOTIFY detailChanged)
    Q_PROPERTY(bool hasFeeConfig READ hasFeeConfig NOTIFY detailChanged)
    Q_PROPERTY(QVariantMap feeConfig READ feeConfigMap NOTIFY detailChanged)
    Q_PROPERTY(bool sheetOpen READ sheetOpen WRITE setSheetOpen NOTIFY sheetOpenChanged)
    Q_PROPERTY(bool awaitingOrderResult READ awaitingOrderResult WRITE setAwaitingOrderResult NOTIFY awaitingOrderResultChanged)
    Q_PROPERTY(QString lastOrderTicker READ lastOrderTicker WRITE setLastOrderTicker NOTIFY lastOrderChanged)
    Q_PROPERTY(QString lastOrderMarketKey READ lastOrderMarketKey WRITE setLastOrderMarketKey NOTIFY lastOrderChanged)
    Q_PROPERTY(QVariantList orderSummaryRows READ orderSummaryRows WRITE setOrderSummaryRows NOTIFY lastOrderChanged)

public:
    static constexpr int kNewsPageSize = 20;
    static constexpr timing::Ms kOrderWait{10000};

    InstrumentDetailController(MarketType kind, QuoteListRow openingRow, QObject *parent = nullptr);
    ~InstrumentDetailController() override;

    // The locator tag: the kind's key, "-", the ticker and "Detail".
    static QString tagFor(MarketType kind, const QString &ticker);

    // Start hook: seeds from the opening row, subscribes, loads news (the
    // stock family: the kinds whose page has a news tab), top traders and
    // the ticker detail.
    void onInit();
    // Close hook: ends the order wait silently, cancels the bus
    // subscriptions and withdraws the quote subscriptions.
    void onClose();
    // The start's awaited part (tests await it): detail and what follows it.
    QCoro::Task<> loadTickerDetail();

    MarketType marketType() const { return m_kind; }
    QString marketKey() const { return marketTypeKey(m_kind); }
    const QString &ticker() const { return m_ticker; }
    const QuoteListRow &openingRow() const { return m_openingRow; }
    QVariantMap openingRowMap() const;
    // The key of the kind's parent kind (etf and fund: stock), else "".
    QString parentKindKey() const;
    bool isCrypto() const { return m_kind == MarketType::crypto; }
    bool isStockFamily() const;
    const QString &usdCrossTicker() const { return m_usdCrossTicker; }
    const QStringList &subscribedTickers() const { return m_subscribedTickers; }
    // The kind whose code the pushes of this page carry: the kind the page
    // was opened with, or the kind the ticker detail names.
    MarketType pushKind() const { return m_pushKind; }

    const QString &symbol() const { return m_symbol; }
    // The ticker the order sheet orders: the detail's symbol, else the
    // ticker; empty until the detail has loaded.
    QString orderTicker() const;
    bool canOrder() const { return m_canOrder; }
    bool detailLoaded() const { return m_detailLoaded; }

    const MarketQuote &quote() const { return m_quote; }
    QVariantMap quoteMap() const;
    const QString &quoteVolumeText() const { return m_quoteVolumeText; }
    bool hasPricePrecision() const { return m_quote.pricePrecision.has_value(); }
    int pricePrecisionOr2() const { return m_quote.pricePrecision.value_or(2); }
    const Decimal &bestAsk() const { return m_bestAsk; }
    const Decimal &bestBid() const { return m_bestBid; }
    QString bestAskText() const { return m_bestAsk.toString(); }
    QString bestBidText() const { return m_bestBid.toString(); }
    double high24h() const { return m_high24h; }
    double low24h() const { return m_low24h; }
    const QList<DepthLevel> &askLevels() const { return m_askLevels; }
    const QList<DepthLevel> &bidLevels() const { return m_bidLevels; }
    int depthRevision() const { return m_depthRevision; }
    const Decimal &usdCrossAsk() const { return m_usdCrossAsk; }
    const Decimal &usdCrossBid() const { return m_usdCrossBid; }
    QString usdCrossAskText() const { return m_usdCrossAsk.toString(); }
    QString usdCrossBidText() const { return m_usdCrossBid.toString(); }
    bool isFavourite() const { return m_isFavourite; }
    bool favouriteBusy() const { return m_favouriteBusy; }
    QVariantList news() const { return m_news; }
    bool newsNoMore() const { return m_newsPaging.noMore(); }
    bool newsLoading() const { return m_newsPaging.loading(); }
    bool newsRefreshing() const { return m_newsRefreshing; }
    int newsPage() const { return m_newsPaging.page(); }
    PagedList *newsPaging() { return &m_newsPaging; }
    QVariantList topTraders() const { return m_topTraders; }
    bool topTradersLoading() const { return m_topTradersLoading; }

    bool isBuy() const { return m_isBuy; }
    void setIsBuy(bool buy);
    qint64 orderQty() const { return m_orderQty; }
    // The digits of the side price (ask for a buy, bid for a sell) as the
    // server wrote it in the ticker detail; none before it arrived.
    std::optional<int> serverPriceDigits(bool buy) const { return buy ? m_askDigits : m_bidDigits; }
    void setOrderQty(qint64 qty);
    CoinType coinType() const { return m_coinType; }
    void setCoinType(CoinType coin);
    int coinTypeIndex() const { return enumCode(m_coinType); }
    void setCoinTypeIndex(int index);
    const Decimal &limitPrice() const { return m_limitPrice; }
    void setLimitPrice(const Decimal &price);
    QString limitPriceText() const { return m_limitPrice.toString(); }
    void setLimitPriceText(const QString &text); // an unreadable text is 0
    bool isLimitOrder() const { return m_isLimitOrder; }
    void setIsLimitOrder(bool on);
    int marginRate() const { return m_marginRate; }
    void setMarginRate(int rate);
    const std::optional<TradeFeeConfig> &feeConfig() const { return m_feeConfig; }
    bool hasFeeConfig() const { return m_feeConfig.has_value(); }
    QVariantMap feeConfigMap() const { return m_feeConfig ? m_feeConfig->toVariantMap() : QVariantMap(); }
    // The order sheet is open: the quotes stay subscribed while the page is hidden.
    bool sheetOpen() const { return keepWhenHidden(); }
    void setSheetOpen(bool open);

    bool awaitingOrderResult() const { return m_awaitingOrderResult; }
    // Setting it false ends the wait and its time-out (a refused order).
    void setAwaitingOrderResult(bool awaiting);
    const QString &lastOrderTicker() const { return m_lastOrderTicker; }
    void setLastOrderTicker(const QString &ticker);
    const QString &lastOrderMarketKey() const { return m_lastOrderMarketKey; }
    void setLastOrderMarketKey(const QString &key);
    QVariantList orderSummaryRows() const { return m_orderSummaryRows; }
    void setOrderSummaryRows(const QVariantList &rows);
    // The server accepted the awaited order: its 10 s time-out starts (a
    // running one starts again).
    Q_INVOKABLE void startOrderWait();
    bool orderWaitTimerActive() const;

    // Leverage choices of the kind from the maker configuration; [1] when
    // the configuration, its list or the kind's entry is absent or empty.
    QList<int> marginRatesForMarket() const;
    // A forex ticker that neither starts nor ends with "USD".
    bool needsUsdCrossQuote() const;
    bool tickerEndsWithUsd() const;
    bool depthEnabled() const;

    // Page actions.
    Q_INVOKABLE void reloadTickerNews();
    // The news tab's pull-to-refresh: reloadTickerNews with newsRefreshing
    // on until the first page has come or failed.
    Q_INVOKABLE void refreshTickerNews();
    Q_INVOKABLE void loadTickerNewsPage();
    Q_INVOKABLE void loadTopTraders();
    Q_INVOKABLE void toggleTickerFavourite();
    // The trade button: opens the order sheet through the registered hook
    // (StayTuned for stock, fund and etf); nothing but a log line without one.
    Q_INVOKABLE void placeOrder(QObject *context = nullptr);
    // What the trade action does once the account gate lets the user pass.
    void openOrderSheet(QObject *context);
    // "View Order" of the success panel: back to the home frame's trade
    // section (desktop: Trade, compact: Trade tab) and the orders workspace
    // on the order's market kind.
    Q_INVOKABLE void viewOrder(bool desktopLayout);
    // A price as the page and the order sheet show it: "--" for 0, the
    // plain text while the precision is unknown, else exactly that many digits.
    Q_INVOKABLE QString formatDetailPrice(const QString &price) const;
    QString formatDetailPrice(const Decimal &price) const;
    // bestAsk for a buy, bestBid for a sell.
    Decimal orderSidePrice() const { return m_isBuy ? m_bestAsk : m_bestBid; }
    Q_INVOKABLE QString orderSidePriceText() const { return orderSidePrice().toString(); }
    // The page's visibility watcher.
    Q_INVOKABLE void reportVisible(bool shown) { setQuoteHolderVisible(shown); }

    // Pushes and results (the bus delivers them; tests call them directly).
    void onTickerPush(const TickerPush &push);
    void onDepthPush(const DepthPush &push);
    void onOrderFilled(const OrderFilledEvent &event);
    void onOrderFailed(const OrderFailedEvent &event);
    void applyTickerDetail(const TickerDetail &detail);
    void updateDetailBestBidAsk();

Q_SIGNALS:
    void detailChanged();
    void quoteChanged();
    void bestPricesChanged();
    void rangeChanged();
    void depthChanged();
    void usdCrossChanged();
    void isFavouriteChanged();
    void favouriteBusyChanged();
    void newsChanged();
    void newsLoadingChanged();
    void topTradersChanged();
    void topTradersLoadingChanged();
    void isBuyChanged();
    void orderQtyChanged();
    void coinTypeChanged();
    void limitPriceChanged();
    void isLimitOrderChanged();
    void marginRateChanged();
    void sheetOpenChanged();
    void awaitingOrderResultChanged();
    void lastOrderChanged();
    // The awaited order was filled (show the success panel with the rows).
    void orderFilled();
    // The awaited order failed: the push's reason, or the time-out text.
    void orderFailed(const QString &message);
    // The controller closes: its result panel goes with it.
    void closing();

protected:
    void resumeQuotes() override;
    void suspendQuotes() override;

private:
    QCoro::Task<> runNewsPage();
    QCoro::Task<> runTopTraders();
    QCoro::Task<> runFavourite(bool favourite);
    void subscribeDetailQuotes();
    void sendSubscriptions(bool own);
    void followDetailKind(const TickerDetail &detail);
    std::optional<int> pushCode() const;
    TickerMarketQuery marketQuery() const;
    void setBestPrices(const Decimal &ask, const Decimal &bid);
    void setTopTradersLoading(bool on);
    void setFavouriteBusy(bool on);
    void endOrderWait();
    void publishKlineTick(const TickerPush &push);
    bool namesAnotherTicker(const std::optional<QString> &ticker) const;

    MarketType m_kind;
    MarketType m_pushKind;
    QString m_ticker;
    QuoteListRow m_openingRow;
    QString m_usdCrossTicker;
    QStringList m_subscribedTickers;
    QPointer<PublicConfigController> m_config;
    QPointer<UserStatusController> m_userStatus;

    QList<DepthLevel> m_askLevels, m_bidLevels;
    int m_depthRevision = 0;
    Decimal m_bestAsk, m_bestBid;
    MarketQuote m_quote;
    double m_high24h = 0.0;
    double m_low24h = 0.0;
    QString m_quoteVolumeText = QStringLiteral("0");
    QString m_symbol;
    bool m_canOrder = false;
    bool m_detailLoaded = false;
    std::optional<TradeFeeConfig> m_feeConfig;
    Decimal m_usdCrossAsk, m_usdCrossBid;

    bool m_isBuy = true;
    qint64 m_orderQty = 0;
    std::optional<int> m_askDigits, m_bidDigits;
    CoinType m_coinType = CoinType::usdt;
    Decimal m_limitPrice;
    bool m_isLimitOrder = false;
    int m_marginRate = 1;

    bool m_isFavourite = false;
    bool m_favouriteBusy = false;
    QVariantList m_news;
    // Pages of 20; a short page does not end the list, an empty one or a
    // failure does (until a reload).
    PagedList m_newsPaging{kNewsPageSize, PagedList::PageEnd::EmptyPage};
    bool m_newsWasLoading = false;
    bool m_newsRefreshing = false;
    QVariantList m_topTraders;
    bool m_topTradersLoading = false;

    bool m_awaitingOrderResult = false;
    QString m_lastOrderTicker;
    QString m_lastOrderMarketKey;
    QVariantList m_orderSummaryRows;
    AppTimer *m_orderTimer = nullptr;

    SubscriptionList m_bus;
    bool m_started = false;
    bool m_closed = false;
};

} // namespace quorvi
