// The orders workspace page rendered from the sandbox's order book at both
// window sizes in both themes (PNGs under <test-output>/trading), and the
// cards it shows.
#include "homecontroller.h"
#include "ordersworkspacecontroller.h"
#include "tradeformats.h"
#include "pagerender.h"
#include "sandboxfixture.h"
#include "servicelocator.h"
#include "sessionservices.h"
#include "userstatuscontroller.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include "qtprinters.h"

using namespace quorvi;
using namespace quorvi::test;

// The sign goes before the dollar symbol, thousands are grouped, and two decimals are shown. The
// last case pins down cutting over rounding: 0.009 gives $0.00, where rounding would give $0.01.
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
    // Both halves matter: not loading could also hold before a load begins or after one that
    // brought nothing, while a row count above zero proves the order book has arrived.
    ASSERT_TRUE(waitUntil([&] { return !ws->isLoading() && ws->totalRows() > 0; }));
    ws->selectBucketForMarket(QStringLiteral("forex"));

    PageRenderer renderer;
    const QStringList files = renderer.renderAll(QUrl(QStringLiteral("qrc:/Quorvi/Trading/OrdersWorkspacePage.qml")),
                                                 QStringLiteral("trading"), QStringLiteral("orders-workspace"));
    // One file for each pairing of two sizes with two themes, 2 x 2 = 4.
    EXPECT_EQ(files.size(), 4) << renderer.errorText().toStdString();
    const QStringList texts = visibleTexts(renderer.window()->contentItem());
    EXPECT_TRUE(texts.contains(QStringLiteral("EURUSD"))) << texts.join('|').toStdString();
}

namespace {

// The home route as the app shows it: in the route frame, on the page stack.
const QByteArray kHomeOnRouteStack = "import QtQuick\nimport Quorvi.Ui\n"
                                     "RouteHost { objectName: \"routeHost\"; initialRoute: \"/home\" }\n";

// The button's press, wherever the desk has scrolled it.
void clickItem(QQuickWindow *, QQuickItem *target)
{
    // Emitting the signal directly bypasses pointer hit testing, so it would also work on a hidden
    // or disabled button. A caller that cares whether the user could press it must check that
    // first.
    QMetaObject::invokeMethod(target, "clicked");
    spin(60);
}

} // namespace

TEST_F(OrdersWorkspaceRender, TradeSectionOfTheHomeFrameWithItsSheets)
{
    signInAs(QStringLiteral("demo@quorvi.test"), false);
    locator().put(new UserStatusController, sessionPermanent());
    OrdersWorkspaceController *ws = findOrCreateOrdersWorkspaceController();
    ASSERT_TRUE(waitUntil([&] { return !ws->isLoading() && ws->totalRows() > 0; }));

    // The workspace controller is created once and shared by the four passes, while the renderer
    // and its window are new in each. So every pass selects the bucket and card again, and must
    // close its sheets before it ends.
    for (const RenderSize &size : renderSizes()) {
        for (const QString &theme : renderThemes()) {
            SCOPED_TRACE((size.name + " " + theme).toStdString());
            PageRenderer renderer;
            RenderOptions o;
            o.size = size.size;
            o.themeMode = theme;
            o.frame = QStringLiteral("AppRouteFrame");
            // The shot waits for the home frame to exist and for the route stack to finish its
            // work. The null check on the stack comes before its property is read, because the
            // callback may run before the item is there.
            o.ready = [](QQuickItem *root) {
                QQuickItem *stack = findItem(root, QStringLiteral("routeHost"));
                return findItem(root, QStringLiteral("homeFrame")) && stack && !stack->property("busy").toBool();
            };
            ASSERT_FALSE(renderer.renderInline(kHomeOnRouteStack, o).isNull()) << renderer.errorText().toStdString();
            auto *home = locator().find<HomeController>();
            ASSERT_TRUE(home);
            // The Trade section has index 2 on the phone and 1 at the other size, so one fixed
            // index would open a different section on one of them.
            home->switchHomeTab(size.name == QLatin1String("phone") ? 2 : 1); // the Trade section
            ws->selectBucketForMarket(QStringLiteral("forex"));
            ws->setExpandedCard(0);
            spin(500); // the bucket pages move to the selected bucket
            QQuickWindow *window = renderer.window();
            QQuickItem *root = window->contentItem();
            ASSERT_TRUE(findItem(root, QStringLiteral("ordersWorkspacePage")));
            // Size and theme are part of the name, so the three images of one pass do not
            // overwrite those of another.
            const QString base = outputDir(QStringLiteral("trading")) + QStringLiteral("/trade-section-") + size.name + QLatin1Char('-') + theme;
            window->grabWindow().save(base + QStringLiteral(".png"));
            const QStringList texts = visibleTexts(root);
            EXPECT_TRUE(texts.contains(QStringLiteral("EURUSD"))) << texts.join('|').toStdString();
            EXPECT_TRUE(texts.contains(QStringLiteral("Edit"))) << texts.join('|').toStdString();

            // The card's Close and Edit open their sheets over the frame.
            QQuickItem *closeButton = findItem(root, QStringLiteral("closeOrder"));
            // Visibility is checked here because clickItem would trigger a hidden button just the
            // same.
            ASSERT_TRUE(closeButton && closeButton->isVisible());
            clickItem(window, closeButton);
            ASSERT_TRUE(waitUntil([&] { return findItem(root, QStringLiteral("closeSheetConfirm")) != nullptr; }, 2000));
            EXPECT_EQ(ws->actingTicker(), "EURUSD");
            spin(300);
            window->grabWindow().save(base + QStringLiteral("-close-sheet.png"));
            QTest::keyClick(window, Qt::Key_Escape);
            // The acting ticker empties once the controller has let go of the order. Waiting for
            // it keeps the edit step from starting while the close sheet still holds that state,
            // which both sheets share.
            ASSERT_TRUE(waitUntil([&] { return ws->actingTicker().isEmpty(); }, 2000));

            clickItem(window, findItem(root, QStringLiteral("editOrder")));
            ASSERT_TRUE(waitUntil([&] { return findItem(root, QStringLiteral("modifySheetConfirm")) != nullptr; }, 2000));
            spin(300);
            window->grabWindow().save(base + QStringLiteral("-modify-sheet.png"));
            QTest::keyClick(window, Qt::Key_Escape);
            ASSERT_TRUE(waitUntil([&] { return ws->actingTicker().isEmpty(); }, 2000));
            // Checked last, so that errors raised while the sheets open and close count as well as
            // those from the first render.
            EXPECT_TRUE(renderer.errors().isEmpty()) << renderer.errorText().toStdString();
        }
    }
}
