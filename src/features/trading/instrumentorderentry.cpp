/*
 * Links one InstrumentDetailController to the order sheet and to submitOrderFromSheet. Getters
 * read the controller at each call and setters write to it, so the order fields live there and not
 * here. An order runs from showOrderSheet to sheetClosed, then through submitOrderFromSheet to
 * beginOrderWait and on to orderAccepted or endOrderWait. The controller's orderFilled and
 * orderFailed signals drive the panel, using the rows kept by beginOrderWait. m_sheet marks the
 * one open sheet, and both the dialog and the page end in sheetClosed.
 */
#include "instrumentorderentry.h"

#include "appnavigator.h"
#include "applogger.h"
#include "instrumentdetailcontroller.h"
#include "mediaassetpicker.h"
#include "ordersheetcontroller.h"
#include "ordersheethook.h"
#include "publicconfigcontroller.h"
#include "qmlmodule.h"
#include "screenadapter.h"
#include "servicelocator.h"
#include "toastcenter.h"
#include "tradeapi.h"
#include "userstatuscontroller.h"

#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>

namespace quorvi {

namespace {

QUrl tradingPage(const char *file)
{
    return moduleQmlUrl(u"Quorvi.Trading", QLatin1String(file));
}

// Asks isCreated first, so looking for a service here does not bring it into being; one that does
// not exist yet gives null.
template <typename T>
T *foundInLocator()
{
    return locator().isCreated<T>() ? locator().find<T>() : nullptr;
}

} // namespace

// The services are looked up once, here. One created later is not picked up, so the methods must
// cope with a null m_userStatus or m_config for the whole life of the entry.
InstrumentOrderEntry::InstrumentOrderEntry(InstrumentDetailController &controller)
    : QObject(&controller), m_controller(&controller), m_userStatus(foundInLocator<UserStatusController>()),
      m_config(foundInLocator<PublicConfigController>()),
      m_guard(QString::fromLatin1(ordermove::Orders), refreshTradingAfterUnknownOutcome)
{
    setObjectName(QStringLiteral("instrumentOrderEntry"));
    // The page's result handlers end the wait; the panel shows the outcome.
    connect(&controller, &InstrumentDetailController::orderFilled, this, [this] {
        // The action is kept by the panel and may run much later, so it holds a QPointer and does
        // nothing once the controller is gone.
        QPointer<InstrumentDetailController> c(m_controller);
        const auto viewOrder = [c] {
            if (c)
                c->viewOrder(ScreenAdapter::instance()->desktop());
        };
        // A limit order's push says it was accepted: it waits for its price.
        if (m_limitOrder)
            m_panel.showLimitOrderPlaced(m_rows, m_rowsTitle, viewOrder);
        else
            m_panel.showOrderSuccess(m_rows, m_rowsTitle, false, viewOrder);
    });
    connect(&controller, &InstrumentDetailController::orderFailed, this,
            [this](const QString &message) { m_panel.showOrderFailure(message); });
    connect(&controller, &InstrumentDetailController::closing, this, [this] { m_panel.closeOrderResultDialog(); });
}

InstrumentOrderEntry *InstrumentOrderEntry::forController(InstrumentDetailController &controller)
{
    // The object name set in the constructor is the key of this search; changing it in one place
    // only would make a second entry, with its own guard and panel, at each call.
    if (auto *existing = controller.findChild<InstrumentOrderEntry *>(QStringLiteral("instrumentOrderEntry"),
                                                                       Qt::FindDirectChildrenOnly))
        return existing;
    return new InstrumentOrderEntry(controller);
}

OrderInputs InstrumentOrderEntry::orderInputs() const
{
    OrderInputs in;
    // With the controller gone the inputs keep the defaults of OrderInputs.
    if (!m_controller)
        return in;
    const InstrumentDetailController &c = *m_controller;
    in.marketType = c.marketType();
    in.ticker = c.ticker();
    in.isBuyOrder = c.isBuy();
    in.askPrice = c.bestAsk();
    in.bidPrice = c.bestBid();
    in.crossAskPrice = c.usdCrossAsk();
    in.crossBidPrice = c.usdCrossBid();
    in.orderQuantity = c.orderQty();
    in.marginRate = c.marginRate();
    // Only the funds of the selected coin count: with usd selected, a USDT balance adds nothing.
    if (m_userStatus)
        in.availableFunds = c.coinType() == CoinType::usd ? m_userStatus->availableUsdFunds() : m_userStatus->availableUsdtFunds();
    in.isLimitOrder = c.isLimitOrder();
    in.limitPrice = c.limitPrice();
    if (c.feeConfig())
        in.feePercent = c.feeConfig()->fee;
    const MarketQuote &q = c.quote();
    in.quote = OrderQuoteLimits{q.pricePrecision, q.tickSize, q.maxQty, q.minAmount, q.maxAmount};
    return in;
}

QString InstrumentOrderEntry::orderTicker() const
{
    return m_controller ? m_controller->orderTicker() : QString();
}

QString InstrumentOrderEntry::displayName() const
{
    return m_controller ? m_controller->quote().name : QString();
}

QString InstrumentOrderEntry::logo() const
{
    return m_controller ? m_controller->quote().logo : QString();
}

CoinType InstrumentOrderEntry::selectedCoin() const
{
    return m_controller ? m_controller->coinType() : CoinType::usdt;
}

QList<CoinType> InstrumentOrderEntry::offeredCoins() const
{
    // The order of the two checks is the menu order, USD before USDT; without a config service the
    // list is empty.
    QList<CoinType> out;
    if (m_config && m_config->isUsdCoinEnabled())
        out << CoinType::usd;
    if (m_config && m_config->isUsdtCoinEnabled())
        out << CoinType::usdt;
    return out;
}

QString InstrumentOrderEntry::coinLabel(CoinType coin) const
{
    const CoinTypeEnum member = coin == CoinType::usd ? CoinTypeEnum::usd : CoinTypeEnum::usdt;
    if (m_config)
        return m_config->coinTypeLabel(member);
    return coin == CoinType::usd ? QStringLiteral("USD") : QStringLiteral("USDT");
}

QList<int> InstrumentOrderEntry::marginRates() const
{
    // The fallback is a single rate of 1, so a caller still finds one entry.
    return m_controller ? m_controller->marginRatesForMarket() : QList<int>{1};
}

QVariantMap InstrumentOrderEntry::feeConfigMap() const
{
    return m_controller ? m_controller->feeConfigMap() : QVariantMap();
}

void InstrumentOrderEntry::setIsBuy(bool buy)
{
    if (m_controller)
        m_controller->setIsBuy(buy);
}

void InstrumentOrderEntry::setOrderQuantity(qint64 quantity)
{
    // A negative quantity becomes 0: -5 is written as 0, while 5 goes through unchanged.
    if (m_controller)
        m_controller->setOrderQty(std::max<qint64>(quantity, 0));
}

void InstrumentOrderEntry::setLimitOrder(bool on)
{
    if (m_controller)
        m_controller->setIsLimitOrder(on);
}

void InstrumentOrderEntry::setLimitPrice(const Decimal &price)
{
    if (m_controller)
        m_controller->setLimitPrice(price);
}

void InstrumentOrderEntry::setMarginRate(int rate)
{
    if (m_controller)
        m_controller->setMarginRate(rate);
}

void InstrumentOrderEntry::setCoin(CoinType coin)
{
    // The page and the user status each hold a coin, and orderInputs picks the funds by the page's
    // one. Both are written so that they stay in step.
    if (m_controller)
        m_controller->setCoinType(coin);
    if (m_userStatus)
        m_userStatus->selectCoinType(coin); // the user's funding coin, stored and announced
}

std::optional<int> InstrumentOrderEntry::serverPriceDigits() const
{
    // Asks for the side being traded, so the answer can change when the direction does.
    return m_controller ? m_controller->serverPriceDigits(m_controller->isBuy()) : std::nullopt;
}

bool InstrumentOrderEntry::awaitingOrder() const
{
    return m_controller && m_controller->awaitingOrderResult();
}

void InstrumentOrderEntry::beginOrderWait(const QString &ticker, const QString &marketKey, const QList<OrderResultRow> &rows,
                                          bool limit)
{
    if (!m_controller)
        return;
    // The awaiting flag alone cannot tell two waits apart. If order 1 has ended and order 2 is
    // awaited, the flag is true again, but a late answer to order 1 holds number 1, finds 2 and
    // leaves the newer wait alone.
    ++m_waitNumber;
    m_limitOrder = limit;
    // Kept for the orderFilled handler, which runs long after the caller's list may be gone.
    m_rows = rows;
    m_rowsTitle = ticker;
    QVariantList summary;
    for (const OrderResultRow &r : rows)
        summary.append(QVariantMap{{QStringLiteral("label"), r.label}, {QStringLiteral("value"), r.value}});
    m_controller->setLastOrderTicker(ticker);
    m_controller->setLastOrderMarketKey(marketKey);
    m_controller->setOrderSummaryRows(summary);
    // Set last, so whoever reacts to the wait finds the ticker, market key and summary of this
    // order already in place.
    m_controller->setAwaitingOrderResult(true);
}

void InstrumentOrderEntry::orderAccepted()
{
    if (m_controller)
        m_controller->startOrderWait();
}

void InstrumentOrderEntry::endOrderWait()
{
    if (m_controller)
        m_controller->setAwaitingOrderResult(false);
}

std::optional<Decimal> InstrumentOrderEntry::feePercent() const
{
    if (m_controller && m_controller->feeConfig())
        return m_controller->feeConfig()->fee;
    return std::nullopt;
}

void InstrumentOrderEntry::watch(OrderSheetController *sheet)
{
    // The sheet is the receiver of these connections, so they end with it and need no
    // disconnecting when the next sheet is watched. Price moves go to quotesChanged and the rest
    // to fieldsChanged, the split that OrderEntryPort asks for.
    InstrumentDetailController *c = m_controller;
    connect(c, &InstrumentDetailController::bestPricesChanged, sheet, &OrderSheetController::quotesChanged);
    const auto fields = [sheet] { sheet->fieldsChanged(); };
    connect(c, &InstrumentDetailController::detailChanged, sheet, fields);
    connect(c, &InstrumentDetailController::quoteChanged, sheet, fields);
    connect(c, &InstrumentDetailController::usdCrossChanged, sheet, fields);
    connect(c, &InstrumentDetailController::orderQtyChanged, sheet, fields);
    connect(c, &InstrumentDetailController::coinTypeChanged, sheet, fields);
    connect(c, &InstrumentDetailController::marginRateChanged, sheet, fields);
    connect(c, &InstrumentDetailController::limitPriceChanged, sheet, fields);
    connect(c, &InstrumentDetailController::isLimitOrderChanged, sheet, fields);
    if (m_userStatus)
        connect(m_userStatus, &UserStatusController::figuresChanged, sheet, fields);
}

void InstrumentOrderEntry::showOrderSheet()
{
    // A second press while a sheet is open does nothing; sheetClosed clears m_sheet and so allows
    // the next one.
    if (!m_controller || m_sheet)
        return;
    auto *sheet = new OrderSheetController(this, this); // resets direction, quantity and the limit flag
    // Must be set before anything can close the sheet, since sheetClosed ignores a sheet that is
    // not m_sheet.
    m_sheet = sheet;
    watch(sheet);
    connect(sheet, &OrderSheetController::toastRequested, this,
            [](const QString &text, int ms) { showTradeToast(text, ms); });
    m_controller->setSheetOpen(true);

    QQuickWindow *window = appDialogWindow();
    // The width is read once, at opening; a later resize does not turn a dialog into a page.
    if (window && ScreenAdapter::isDesktopWidth(window->width())) {
        QQmlEngine *engine = qmlEngineOfWindow(window);
        QQmlComponent component(engine, tradingPage("OrderSheetDialog.qml"));
        QObject *dialog = component.createWithInitialProperties(
            {{QStringLiteral("parent"), QVariant::fromValue(window->contentItem())},
             {QStringLiteral("sheet"), QVariant::fromValue(sheet)}});
        if (!dialog) {
            qCWarning(lcTrading).noquote() << "order sheet: the dialog could not be made:" << component.errorString();
            // Takes the normal way out, which clears m_sheet and the controller's open flag;
            // otherwise no further sheet could be opened.
            sheetClosed(sheet);
            return;
        }
        // The parent property above is the visual parent. This QObject parent owns the dialog,
        // which then ends with the window's content item at the latest.
        dialog->setParent(window->contentItem());
        // The dialog is known here only as a QObject, so its closed() signal is connected by name.
        connect(dialog, SIGNAL(closed()), dialog, SLOT(deleteLater()));
        // Waits for destroyed and not for closed(), so a dialog deleted without closing ends the
        // sheet too. The QPointer is null when the sheet went first.
        connect(dialog, &QObject::destroyed, this, [this, guard = QPointer<OrderSheetController>(sheet)] {
            if (guard)
                sheetClosed(guard);
        });
        QMetaObject::invokeMethod(dialog, "open");
        return;
    }
    AppNavigator *nav = AppNavigator::instance();
    const int entry = nav->pushPage(tradingPage("OrderSheetPage.qml"), {{QStringLiteral("sheet"), QVariant::fromValue(sheet)}},
                                    QStringLiteral("OrderSheetPage"));
    // The signal reports whichever page entry was left, so the number from pushPage picks out this
    // one. With the sheet as context, the connection ends with it.
    connect(nav, &AppNavigator::entryLeft, sheet, [this, entry, sheet](int left) {
        if (left == entry)
            sheetClosed(sheet);
    });
    // OK closes the page (and with it the sheet); a page already gone is no matter.
    connect(sheet, &OrderSheetController::submitted, this, [this, nav, entry, sheet] {
        // When closeEntry succeeds, the entryLeft handler above calls sheetClosed; calling it
        // directly is for the case where no entry was closed.
        if (!nav->closeEntry(entry)) // the first page stays: the order goes all the same
            sheetClosed(sheet);
    });
}

void InstrumentOrderEntry::sheetClosed(OrderSheetController *sheet)
{
    // Several signals can report the same closing. The first call clears m_sheet, so a later one
    // fails this test and the order is submitted once.
    if (!sheet || sheet != m_sheet)
        return;
    m_sheet.clear();
    sheet->detach();
    // Taken as a copy before the sheet is given up; an empty result means no order, and
    // submitOrderFromSheet then returns at once.
    const std::optional<TradeEntity> entity = sheet->result();
    sheet->deleteLater();
    if (m_controller)
        m_controller->setSheetOpen(false);
    // Passes this twice: as the target, and as the QObject whose end tells the coroutine to stop
    // touching that target.
    submitOrderFromSheet(*this, this, entity);
}

void installOrderSheetHook()
{
    OrderSheetHooks hooks;
    // The hook keeps no entry of its own; forController finds or makes the one that belongs to the
    // page.
    hooks.showOrderSheet = [](InstrumentDetailController &controller, QObject *) {
        InstrumentOrderEntry::forController(controller)->showOrderSheet();
    };
    setOrderSheetHooks(std::move(hooks));
}

} // namespace quorvi
