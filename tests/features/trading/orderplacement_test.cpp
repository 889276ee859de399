// Placing the sheet's order against the sandbox: what is sent, the rows the
// result will show, and the states of the result panel on acceptance,
// refusal and failure; one order is awaited at a time.
#include "orderplacement.h"
#include "sandboxfixture.h"
#include "servicelocator.h"
#include "sessionservices.h"
#include "tradeapi.h"
#include "tradingdata.h"
#include "translationtable.h"
#include "userstatuscontroller.h"

#include <QJsonDocument>

#include "qtprinters.h"

using namespace quorvi;
using namespace quorvi::test;

namespace {

Decimal d(const char *text)
{
    return Decimal::parse(text);
}

class FakeTarget : public QObject, public OrderPlacementTarget {
public:
    bool awaiting = false;
    int accepted = 0;
    QString ticker;
    QString marketKey;
    QList<OrderResultRow> rows;
    std::optional<Decimal> fee = Decimal::parse("0.1");
    OrderResultController panel;

    bool awaitingOrder() const override { return awaiting; }
    quint64 waitNumber = 0;
    quint64 orderWaitNumber() const override { return waitNumber; }
    bool limit = false;
    void beginOrderWait(const QString &t, const QString &key, const QList<OrderResultRow> &r, bool isLimit) override
    {
        limit = isLimit;
        ++waitNumber;
        awaiting = true;
        ticker = t;
        marketKey = key;
        rows = r;
    }
    void orderAccepted() override { ++accepted; }
    void endOrderWait() override { awaiting = false; }
    OrderResultController *resultPanel() override { return &panel; }
    std::optional<Decimal> feePercent() const override { return fee; }
    // Made on first use, inside the signed-in session the guard belongs to.
    std::unique_ptr<SubmissionGuard> guard;
    SubmissionGuard &orderGuard() override
    {
        if (!guard)
            guard = std::make_unique<SubmissionGuard>(QString::fromLatin1(ordermove::Orders), refreshTradingAfterUnknownOutcome);
        return *guard;
    }
};

TradeEntity euroBuy()
{
    TradeEntity e;
    e.isBuy = true;
    e.market = MarketType::forex;
    e.ticker = QStringLiteral("EURUSD");
    e.quantity = 3;
    e.price = d("1.08625");
    e.marginRatio = 100;
    e.stopLose = d("1.07");
    return e;
}

class OrderPlacement : public SandboxTest {
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        setTranslationLocale(QLocale(QLocale::English, QLocale::UnitedStates));
        OrderResultController::setDialogFactory([](OrderResultController *) { return nullptr; });
        signInAs(QStringLiteral("demo@quorvi.test"), false);
        sandbox().state<sandbox::TradingSandbox>().pushDelayMs = 0;
    }
    void TearDown() override
    {
        OrderResultController::setDialogFactory({});
        clearTranslationLocale();
        SandboxTest::TearDown();
    }
    QString createPath() const { return sandbox::appPath(QLatin1String(tradepath::createOrder)); }

    FakeTarget target;
};

QStringList labelsAndValues(const QList<OrderResultRow> &rows)
{
    QStringList out;
    for (const OrderResultRow &r : rows)
        out << r.label + "=" + r.value;
    return out;
}

} // namespace

TEST_F(OrderPlacement, AcceptedOrderWaitsForItsPush)
{
    runTask(submitOrderFromSheet(target, &target, euroBuy()));
    const auto sent = sandbox().lastRequestTo(createPath());
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->json().value("price").toString(), "1.08625");
    EXPECT_EQ(sent->json().value("qty").toString(), "3");
    EXPECT_EQ(sent->json().value("stopLoss").toString(), "1.07");
    EXPECT_TRUE(sent->json().value("takeProfit").isNull());
    EXPECT_EQ(sent->json().value("coinType").toInt(), 100);

    EXPECT_TRUE(target.awaiting);
    EXPECT_EQ(target.accepted, 1);
    EXPECT_EQ(target.ticker, "EURUSD");
    EXPECT_EQ(target.marketKey, "forex");
    // 3 x 1.08625 x 0.1 % = 0.00325875: a whole cent.
    EXPECT_EQ(labelsAndValues(target.rows),
              (QStringList{"Direction=Buy", "Quantity=3", "Open Price=1.08625", "Account Type=USDT", "Service Fee=0.01"}));
    EXPECT_EQ(target.panel.status(), TradeResultDialogStatus::loading);
    EXPECT_TRUE(target.panel.showing());

    // While it is awaited, another OK sends nothing.
    runTask(submitOrderFromSheet(target, &target, euroBuy()));
    EXPECT_EQ(sandbox().countTo(createPath()), 1);
    // A dismissed sheet sends nothing either.
    target.awaiting = false;
    runTask(submitOrderFromSheet(target, &target, std::nullopt));
    EXPECT_EQ(sandbox().countTo(createPath()), 1);
}

TEST_F(OrderPlacement, RefusedOrFailedOrdersEndTheWait)
{
    struct Case {
        const char *what;
        sandbox::Reply reply;
        const char *message;
        int toasts;
    } cases[] = {
        {"refused", sandbox::Reply::ok(false), "The order could not be placed. Please try again later.", 0},
        {"no data", sandbox::Reply::ok(), "The order could not be placed. Please try again later.", 0},
        {"business error", sandbox::Reply::businessError(30012, QStringLiteral("Market closed")),
         "Network error. Please check your connection and try again.", 1},
        {"server error", sandbox::Reply::empty(502), "Network error. Please check your connection and try again.", 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        toasts.clear();
        target.awaiting = false;
        target.accepted = 0;
        sandbox().queueReply(createPath(), c.reply);
        runTask(submitOrderFromSheet(target, &target, euroBuy()));
        EXPECT_FALSE(target.awaiting);
        EXPECT_EQ(target.accepted, 0);
        EXPECT_EQ(target.panel.status(), TradeResultDialogStatus::failure);
        EXPECT_EQ(target.panel.title(), "Transaction Failed");
        EXPECT_EQ(target.panel.message(), c.message);
        EXPECT_EQ(target.panel.actionLabels(), QStringList{"Done"});
        EXPECT_EQ(toasts.count(), c.toasts);
    }
}

TEST_F(OrderPlacement, ResultRowsAndPanelStates)
{
    TradeEntity sell = euroBuy();
    sell.isBuy = false;
    sell.isUsd = true;
    EXPECT_EQ(labelsAndValues(buildOrderResultRows(sell, Decimal())),
              (QStringList{"Direction=Sell", "Quantity=3", "Open Price=1.08625", "Account Type=USD"})); // no fee, no row

    OrderResultController panel;
    int viewed = 0;
    panel.showOrderSuccess(buildOrderResultRows(sell, std::nullopt), QStringLiteral("EURUSD"), false, [&] { ++viewed; });
    EXPECT_EQ(panel.status(), TradeResultDialogStatus::success);
    EXPECT_EQ(panel.actionLabels(), (QStringList{"View Order", "Done"}));
    EXPECT_TRUE(panel.showing());
    panel.triggerAction(0);
    EXPECT_EQ(viewed, 1);
    EXPECT_FALSE(panel.showing()); // closed before the action ran

    // Shown from the orders workspace: shareable, only Done.
    panel.showOrderSuccess({}, QStringLiteral("EURUSD"), true);
    EXPECT_EQ(panel.actionLabels(), QStringList{"Done"});
    EXPECT_TRUE(panel.shareable());
    // Two failures in a row: the second message in the one open dialog.
    panel.showOrderFailure("first");
    panel.showOrderFailure("second");
    EXPECT_EQ(panel.message(), "second");
    EXPECT_TRUE(panel.showing());
    panel.closeOrderResultDialog();
    EXPECT_FALSE(panel.showing());
    panel.closeOrderResultDialog(); // nothing open: only clears the flag
    EXPECT_FALSE(panel.showing());
}

// The push can come before the order's answer. An answer that comes after its
// wait ended changes nothing: the success its push showed stays, and a later
// order's wait is neither ended nor given a new time-out by it.
TEST_F(OrderPlacement, ALateAnswerLeavesAWaitThatEndedAlone)
{
    struct Case {
        const char *what;
        sandbox::Reply reply;
    } cases[] = {
        {"refused", sandbox::Reply::ok(false)},
        {"server error", sandbox::Reply::empty(502)},
        {"accepted", sandbox::Reply::ok(true)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        target.awaiting = false;
        target.accepted = 0;
        // Order A's answer comes late; its push ends its wait meanwhile.
        sandbox().queueReply(createPath(), sandbox::Reply(c.reply).after(50));
        auto a = submitOrderFromSheet(target, &target, euroBuy());
        ASSERT_TRUE(target.awaiting);
        target.endOrderWait();
        target.panel.showOrderSuccess(target.rows, target.ticker, false);
        runTask(std::move(a));
        EXPECT_EQ(target.panel.status(), TradeResultDialogStatus::success);
        EXPECT_EQ(target.accepted, 0);

        // Order B, pressed while A's answer is still on its way, sends nothing
        // (one request at a time); once A's answer came, B goes out.
        sandbox().queueReply(createPath(), sandbox::Reply(c.reply).after(50));
        auto late = submitOrderFromSheet(target, &target, euroBuy());
        target.endOrderWait();
        const int sent = sandbox().countTo(createPath());
        runTask(submitOrderFromSheet(target, &target, euroBuy()));
        EXPECT_EQ(sandbox().countTo(createPath()), sent);
        runTask(std::move(late));
        EXPECT_FALSE(target.awaiting);
        EXPECT_EQ(target.accepted, 0);
        sandbox().queueReply(createPath(), sandbox::Reply::ok(true));
        runTask(submitOrderFromSheet(target, &target, euroBuy()));
        EXPECT_EQ(target.accepted, 1); // only B's own answer starts its time-out
        target.endOrderWait();
    }
}

// An order the server booked whose answer never came (after the receive
// timeout, or the connection dropped): not shown as failed; the page's
// orders stay locked, so a second OK sends nothing, until the positions and
// balances were read again and the user starts anew.
TEST_F(OrderPlacement, AnOrderOfUnknownOutcomeIsPlacedOnce)
{
    locator().put(new UserStatusController, sessionPermanent());
    auto &trading = sandbox().state<sandbox::TradingSandbox>();
    const QString holdingPath = sandbox::appPath(QLatin1String(tradepath::holdingOrders));
    runTask(fetchHoldingOrders(apiProvider(), {})); // the user's book is made
    ASSERT_EQ(trading.books.size(), 1);
    for (const bool held : {true, false}) {
        SCOPED_TRACE(held ? "answer held past the receive timeout" : "connection dropped after the booking");
        toasts.clear();
        target.awaiting = false;
        const int sent = sandbox().countTo(createPath());
        const int loads = sandbox().countTo(holdingPath);
        const auto positions = [&] { return trading.books.begin().value().holding.size(); };
        const qsizetype before = positions();
        (held ? trading.actionHeld : trading.actionDropsConnection) = true;
        auto placing = submitOrderFromSheet(target, &target, euroBuy());
        if (held) {
            ASSERT_TRUE(waitUntil([&] { return sandbox().heldCount(createPath()) == 1; }));
            ClockSpeed fast(100);
            runTask(std::move(placing));
        } else {
            runTask(std::move(placing));
        }
        trading.actionHeld = trading.actionDropsConnection = false;
        while (sandbox().releaseHeld(createPath())) {
        }
        EXPECT_EQ(positions(), before + 1); // booked
        EXPECT_TRUE(toasts.texts().isEmpty()) << toasts.texts().join(" | ").toStdString();
        EXPECT_FALSE(target.awaiting);
        EXPECT_EQ(target.accepted, 0);
        EXPECT_EQ(target.panel.title(), "Result not confirmed");
        EXPECT_TRUE(target.panel.message().startsWith("No answer came in time, so your order may have gone through"));
        EXPECT_TRUE(target.orderGuard().outcomeUnknown());

        runTask(submitOrderFromSheet(target, &target, euroBuy()));
        EXPECT_EQ(sandbox().countTo(createPath()), sent + 1);
        ASSERT_TRUE(waitUntil([&] { return target.orderGuard().canStartAnew(); }));
        EXPECT_GT(sandbox().countTo(holdingPath), loads);
        EXPECT_TRUE(target.orderGuard().locked());
        EXPECT_TRUE(target.orderGuard().startAnew());
        EXPECT_FALSE(target.orderGuard().locked());
    }
    // Started anew, the next order goes out.
    target.awaiting = false;
    runTask(submitOrderFromSheet(target, &target, euroBuy()));
    EXPECT_EQ(target.accepted, 1);
}
