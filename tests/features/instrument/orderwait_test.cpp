// The order wait of the instrument page: which result push ends the wait of
// this page's order, its own 10 s time-out, and the trade action's hook.
#include "eventbus.h"
#include "instrumenttesting.h"
#include "ordersheethook.h"
#include "socketevents.h"
#include "toastsink.h"
#include "translationtable.h"

#include <gtest/gtest.h>

#include "qtprinters.h"

using namespace quorvi;
using namespace std::chrono_literals;

namespace {

class OrderWaitTest : public test::InstrumentTest {
protected:
    void SetUp() override
    {
        test::InstrumentTest::SetUp();
        c = open(MarketType::crypto, row(QStringLiteral("BTCUSDT")));
        connect();
    }
    void connect()
    {
        QObject::connect(c, &InstrumentDetailController::orderFilled, c, [this] { outcome << QStringLiteral("filled"); });
        QObject::connect(c, &InstrumentDetailController::orderFailed, c,
                         [this](const QString &m) { outcome << QStringLiteral("failed: ") + m; });
    }
    // The order sheet's part: an order of the ticker sent and accepted.
    void awaitOrder(const QString &ticker = QStringLiteral("BTCUSDT"))
    {
        c->setLastOrderTicker(ticker);
        c->setLastOrderMarketKey(QStringLiteral("crypto"));
        c->setAwaitingOrderResult(true);
        c->startOrderWait();
    }

    InstrumentDetailController *c = nullptr;
    QStringList outcome;
};

TEST_F(OrderWaitTest, OnlyAResultOfThisPagesOrderEndsTheWait)
{
    const QString timeout = QStringLiteral("failed: ") + translate(QStringLiteral("marketPage_timeoutTip"));
    struct Case {
        const char *name;
        std::function<void()> push;
        QString outcome; // empty: the wait goes on
    };
    const auto fill = [](std::optional<QString> ticker) {
        return [ticker] { appEventBus().publish(OrderFilledEvent{QStringLiteral("o1"), ticker}); };
    };
    const auto fail = [](std::optional<QString> reason, std::optional<QString> symbol, std::optional<QString> id) {
        return [=] { appEventBus().publish(OrderFailedEvent{reason, id, symbol}); };
    };
    const Case cases[] = {
        {"fill naming no ticker", fill(std::nullopt), QStringLiteral("filled")},
        {"fill of this ticker", fill(QStringLiteral("BTCUSDT")), QStringLiteral("filled")},
        {"fill of this ticker, other case", fill(QStringLiteral("btcusdt")), QStringLiteral("filled")},
        {"fill of another ticker", fill(QStringLiteral("ETHUSDT")), {}},
        {"failure of this symbol", fail(QStringLiteral("Insufficient margin"), QStringLiteral("BTCUSDT"), QStringLiteral("o1")),
         QStringLiteral("failed: Insufficient margin")},
        {"failure without a reason", fail(std::nullopt, QStringLiteral("BTCUSDT"), QStringLiteral("o1")), timeout},
        {"failure of another symbol", fail(QStringLiteral("Rejected"), QStringLiteral("ETHUSDT"), QStringLiteral("o2")), {}},
        {"another screen's time-out (names nothing)", fail(std::nullopt, std::nullopt, std::nullopt), {}},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        outcome.clear();
        awaitOrder();
        k.push();
        appEventBus().flush();
        if (k.outcome.isEmpty()) {
            EXPECT_TRUE(outcome.isEmpty());
            EXPECT_TRUE(c->awaitingOrderResult());
            EXPECT_TRUE(c->orderWaitTimerActive());
        } else {
            EXPECT_EQ(outcome, QStringList{k.outcome});
            EXPECT_FALSE(c->awaitingOrderResult());
            EXPECT_FALSE(c->orderWaitTimerActive());
            // The later pushes of the same order find nothing awaited.
            k.push();
            appEventBus().publish(OrderFilledEvent{});
            appEventBus().flush();
            EXPECT_EQ(outcome.size(), 1);
        }
        c->setAwaitingOrderResult(false);
    }
}

TEST_F(OrderWaitTest, TheWaitTimesOutAfterTenSecondsOfItsOwnOrderAndPublishesNothing)
{
    test::ClockSpeed fast(100);
    int failuresOnBus = 0;
    auto sub = appEventBus().subscribe<OrderFailedEvent>(c, [&](const OrderFailedEvent &) { ++failuresOnBus; });

    // Order A is filled; its timer stops with it and later fires nothing.
    awaitOrder();
    appEventBus().publish(OrderFilledEvent{});
    appEventBus().flush();
    ASSERT_TRUE(test::spinAppTime(15s));
    EXPECT_EQ(outcome, QStringList{QStringLiteral("filled")});

    // Order B accepted 5 s after order A: B fails 10 s after its own
    // acceptance, so more than 10 s after the first one. (Measured from
    // before each acceptance: a busy machine only makes the wait longer.)
    qint64 failedAt = 0;
    QObject scope;
    QObject::connect(c, &InstrumentDetailController::orderFailed, &scope, [&] { failedAt = timing::monotonicMs(); });
    awaitOrder();
    ASSERT_TRUE(test::spinAppTime(5s));
    const qint64 second = timing::monotonicMs();
    awaitOrder(); // a newer acceptance starts the wait again
    ASSERT_TRUE(test::waitUntil([&] { return outcome.size() == 2; }));
    // Coarse timers may fire up to 5 % early.
    EXPECT_GE(failedAt - second, 10'000 * 0.94);
    EXPECT_EQ(outcome.last(), QStringLiteral("failed: ") + translate(QStringLiteral("marketPage_timeoutTip")));
    // The time-out is this page's own: nothing went out on the app bus.
    EXPECT_EQ(failuresOnBus, 0);
    // A push after the time-out changes nothing.
    appEventBus().publish(OrderFilledEvent{});
    appEventBus().flush();
    EXPECT_EQ(outcome.size(), 2);
}

TEST_F(OrderWaitTest, ClosingThePageEndsTheWaitSilently)
{
    awaitOrder();
    QSignalSpy closing(c, &InstrumentDetailController::closing);
    close(c);
    EXPECT_EQ(closing.count(), 1);
    appEventBus().publish(OrderFilledEvent{});
    appEventBus().flush();
    EXPECT_TRUE(outcome.isEmpty());
}

TEST_F(OrderWaitTest, TheTradeActionOpensTheRegisteredSheetAndStocksGetStayTuned)
{
    int opened = 0;
    QObject context;
    setOrderSheetHooks({[&](InstrumentDetailController &controller, QObject *ctx) {
                            ++opened;
                            EXPECT_EQ(&controller, c);
                            EXPECT_EQ(ctx, &context);
                        },
                        {}});
    c->openOrderSheet(&context);
    EXPECT_EQ(opened, 1);

    InstrumentDetailController *stock = open(MarketType::stock, row(QStringLiteral("AAPL")));
    stock->openOrderSheet(&context); // orders on stocks are not offered ("StayTuned")
    EXPECT_EQ(opened, 1);

    setOrderSheetHooks({});
    c->openOrderSheet(&context); // no sheet registered: nothing happens
    EXPECT_EQ(opened, 1);
}

} // namespace
