// The orders workspace page rendered from the sandbox's order book at both
// window sizes in both themes (PNGs under <test-output>/trading), and the
// cards it shows.
#include "ordersworkspacecontroller.h"
#include "tradeformats.h"
#include "pagerender.h"
#include "sandboxfixture.h"
#include "servicelocator.h"
#include "sessionservices.h"
#include "userstatuscontroller.h"

#include <QQuickItem>
#include <QQuickWindow>

#include "qtprinters.h"

using namespace quorvi;
using namespace quorvi::test;

TEST(OrdersWorkspaceRenderFormats, SignedUsd)
{
    EXPECT_EQ(formatSignedUsd(Decimal::parse("-1234.5")), "-$1,234.50");
    EXPECT_EQ(formatSignedUsd(Decimal()), "$0.00");
    EXPECT_EQ(formatSignedUsd(Decimal::parse("0.009")), "$0.00");
}

class OrdersWorkspaceRender : public SandboxTest {};

TEST_F(OrdersWorkspaceRender, HoldingsAtBothSizes)
{
    signInAs(QStringLiteral("demo@quorvi.test"), false);
    locator().put(new UserStatusController, sessionPermanent());
    OrdersWorkspaceController *ws = findOrCreateOrdersWorkspaceController();
    ASSERT_TRUE(waitUntil([&] { return !ws->isLoading() && ws->totalRows() > 0; }));
    ws->selectBucketForMarket(QStringLiteral("forex"));

    PageRenderer renderer;
    const QStringList files = renderer.renderAll(QUrl(QStringLiteral("qrc:/Quorvi/Trading/OrdersWorkspacePage.qml")),
                                                 QStringLiteral("trading"), QStringLiteral("orders-workspace"));
    EXPECT_EQ(files.size(), 4) << renderer.errorText().toStdString();
    const QStringList texts = visibleTexts(renderer.window()->contentItem());
    EXPECT_TRUE(texts.contains(QStringLiteral("EURUSD"))) << texts.join('|').toStdString();
}
