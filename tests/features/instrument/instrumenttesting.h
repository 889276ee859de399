#pragma once

// The instrument tests' fixture: the sandbox, a signed-in demo user, the
// maker configuration loaded (depth on for forex and crypto, leverage
// 1/5/10/20) and the controller of one instrument made as its page makes it.
#include "instrumentdetailcontroller.h"
#include "networkmonitor.h"
#include "publicconfigcontroller.h"
#include "quotesubscriptions.h"
#include "sandbox.h"
#include "sandboxfixture.h"
#include "servicelocator.h"
#include "sessionservices.h"
#include "testutil.h"
#include "websocketservice.h"

#include <QSignalSpy>

namespace quorvi::test {

class InstrumentTest : public SandboxTest {
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        signInAs(QStringLiteral("demo@quorvi.test"), false);
        QuoteSubscriptionManager::instance().clear();
        config = locator().put(new PublicConfigController);
        runTask(config->loadMakerInfo());
    }
    void TearDown() override
    {
        QuoteSubscriptionManager::instance().clear();
        SandboxTest::TearDown();
    }

    static QuoteListRow row(const QString &ticker, const char *ask = "1.5", const char *bid = "1.4",
                            std::optional<int> precision = std::nullopt)
    {
        QuoteListRow r;
        r.ticker = ticker;
        r.name = ticker + QStringLiteral(" name");
        r.ask = Decimal::parse(ask);
        r.bid = Decimal::parse(bid);
        r.percent = Decimal::parse("1.234");
        r.change = Decimal::parse("0.0012345678");
        r.pricePrecision = precision;
        return r;
    }

    // Registers the controller as the page does and waits for its ticker detail.
    InstrumentDetailController *open(MarketType kind, const QuoteListRow &opening)
    {
        auto *c = new InstrumentDetailController(kind, opening);
        QSignalSpy detail(c, &InstrumentDetailController::detailChanged);
        locator().put(c, Registration{InstrumentDetailController::tagFor(kind, opening.ticker), false, Scope::Session});
        EXPECT_TRUE(waitUntil([&] { return detail.count() > 0; }));
        waitUntil([&] { return !c->topTradersLoading() && !c->newsLoading(); });
        return c;
    }
    void close(InstrumentDetailController *c)
    {
        locator().remove<InstrumentDetailController>(InstrumentDetailController::tagFor(c->marketType(), c->ticker()));
    }

    // A connected socket service of the signed-in user, as sign-in starts it.
    WebSocketService *startSocket()
    {
        WebSocketService::Environment env;
        env.network = std::make_shared<ManualNetworkMonitor>();
        env.isSignedIn = [] { return true; };
        env.observeAppLifecycle = false;
        env.readyWait = std::chrono::hours(1);
        auto *socket = locator().put(new WebSocketService(env), sessionPermanent());
        EXPECT_TRUE(waitUntil([&] { return socket->connected() && sandbox().sockets().clientCount() == 1; }));
        return socket;
    }

    PublicConfigController *config = nullptr;
};

} // namespace quorvi::test
