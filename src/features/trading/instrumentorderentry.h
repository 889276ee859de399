#pragma once

#include "orderentryport.h"
#include "orderplacement.h"
#include "orderresultcontroller.h"

#include <QObject>
#include <QPointer>

namespace quorvi {

class InstrumentDetailController;
class OrderSheetController;
class PublicConfigController;
class UserStatusController;

// An instrument page's controller as the order sheet and order placement
// see it: its order fields (read and written through), the funds of the
// selected coin, its order wait and the result panel of its orders. One per
// controller, a child of it (forController), so it ends with the page.
class InstrumentOrderEntry : public QObject, public OrderEntryPort, public OrderPlacementTarget {
    Q_OBJECT
public:
    static InstrumentOrderEntry *forController(InstrumentDetailController &controller);

    // OrderEntryPort
    OrderInputs orderInputs() const override;
    QString orderTicker() const override;
    QString displayName() const override;
    QString logo() const override;
    CoinType selectedCoin() const override;
    QList<CoinType> offeredCoins() const override;
    QString coinLabel(CoinType coin) const override;
    QList<int> marginRates() const override;
    QVariantMap feeConfigMap() const override;
    std::optional<int> serverPriceDigits() const override;
    void setIsBuy(bool buy) override;
    void setOrderQuantity(qint64 quantity) override;
    void setLimitOrder(bool on) override;
    void setLimitPrice(const Decimal &price) override;
    void setMarginRate(int rate) override;
    void setCoin(CoinType coin) override;

    // OrderPlacementTarget
    bool awaitingOrder() const override;
    void beginOrderWait(const QString &ticker, const QString &marketKey, const QList<OrderResultRow> &rows, bool limit) override;
    quint64 orderWaitNumber() const override { return m_waitNumber; }
    void orderAccepted() override;
    void endOrderWait() override;
    OrderResultController *resultPanel() override { return &m_panel; }
    SubmissionGuard &orderGuard() override { return m_guard; }
    SubmissionGuard *submissionGuard() const override { return const_cast<SubmissionGuard *>(&m_guard); }
    std::optional<Decimal> feePercent() const override;

    // The trade action: opens the sheet (dialog at desktop width, else a
    // page) and places what it returns.
    void showOrderSheet();
    // The sheet closed with or without an order.
    void sheetClosed(OrderSheetController *sheet);

private:
    explicit InstrumentOrderEntry(InstrumentDetailController &controller);
    void watch(OrderSheetController *sheet);

    QPointer<InstrumentDetailController> m_controller;
    QPointer<UserStatusController> m_userStatus;
    QPointer<PublicConfigController> m_config;
    QPointer<OrderSheetController> m_sheet;
    QList<OrderResultRow> m_rows;
    QString m_rowsTitle;
    quint64 m_waitNumber = 0;
    bool m_limitOrder = false; // the awaited order waits for its price once accepted
    OrderResultController m_panel;
    SubmissionGuard m_guard;
};

// Fills the instrument page's order-sheet hook (the trading module's entry
// point calls it).
void installOrderSheetHook();

} // namespace quorvi
