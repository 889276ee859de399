// The trade history page rendered from the sandbox's closed orders at both
// window sizes in both themes (PNGs under <test-output>/trading), with a row
// expanded, and the filter's marks.
#include "pagerender.h"
#include "sandboxfixture.h"
#include "servicelocator.h"
#include "sessionservices.h"
#include "tradeapi.h"
#include "tradehistorycontroller.h"
#include "userstatuscontroller.h"

#include <QBuffer>
#include <QQuickItem>
#include <QJsonObject>
#include <QQuickWindow>

#include "qtprinters.h"

using namespace quorvi;
using namespace quorvi::test;

namespace {

// Drives the page through a PageRenderer whose ready predicate is asked again and again until the
// page's controller has rows, then judges the outcome by visible texts, item counts and the
// requests the sandbox recorded. The helpers reach the controller through the root item's
// "controller" property and give null when the root or the property is not there, so a predicate
// can run before the page is complete. One test uses the predicate itself to move the page forward
// step by step. The last test needs no page and renders two row components from inline QML.
TradeHistoryController *controllerOf(QQuickItem *root)
{
    return root ? qobject_cast<TradeHistoryController *>(root->property("controller").value<QObject *>()) : nullptr;
}

bool loaded(QQuickItem *root)
{
    TradeHistoryController *c = controllerOf(root);
    // A controller that has finished loading but holds no rows is not ready, so a page that stays
    // empty does not meet this condition.
    return c && !c->loading() && c->recordCount() > 0;
}

class TradeHistoryRender : public SandboxTest {
protected:
    // The base fixture is set up first, then the user is signed in, then the status controller is
    // registered, so all three are done before a test builds its page.
    void SetUp() override
    {
        SandboxTest::SetUp();
        signInAs(QStringLiteral("demo@quorvi.test"), false);
        locator().put(new UserStatusController, sessionPermanent());
    }
    const QUrl page{QStringLiteral("qrc:/Quorvi/Trading/TradeHistoryPage.qml")};
};

} // namespace

TEST_F(TradeHistoryRender, ClosedOrdersAtBothSizes)
{
    PageRenderer renderer;
    RenderOptions options;
    options.ready = loaded;
    const QStringList files = renderer.renderAll(page, QStringLiteral("trading"), QStringLiteral("trade-history"), options);
    // Two sizes in two themes give 2 x 2 = 4 files; a lower number means a render failed, and
    // errorText says why.
    EXPECT_EQ(files.size(), 4) << renderer.errorText().toStdString();
    // The texts are read after renderAll returns, so this check sees the state left in the window
    // and not the four pictures one by one.
    const QStringList texts = visibleTexts(renderer.window()->contentItem());
    EXPECT_TRUE(texts.contains(QStringLiteral("EURUSD"))) << texts.join('|').toStdString();
}

TEST_F(TradeHistoryRender, AnExpandedRowAndAFilter)
{
    PageRenderer renderer;
    for (const RenderSize &size : renderSizes()) {
        SCOPED_TRACE(size.name.toStdString());
        RenderOptions options;
        options.size = size.size;
        options.themeMode = QStringLiteral("light");
        // Works as a small state machine, one step per call: wait for rows, set the filter, wait
        // for rows again, open a row, then report ready. Returning false after a step makes the
        // renderer ask again, which gives the controller time to react.
        options.ready = [](QQuickItem *root) {
            TradeHistoryController *c = controllerOf(root);
            if (!loaded(root))
                return false;
            if (!c->hasFilter()) {
                const QDate today = QDate::currentDate();
                // The range runs from the start of the day 40 days ago to the start of today. A
                // direction of -1 names no side; it is also what the search sheet shows when there
                // is no filter.
                c->applyFilter(QVariantMap{{"start", today.addDays(-40).startOfDay()}, {"end", today.startOfDay()}}, -1);
                return false;
            }
            // This check comes before the toggle, so a row that is already open is not toggled a
            // second time.
            if (c->expandedKey())
                return true;
            // first() needs a non-empty list, which loaded() has just confirmed in this same call.
            c->toggleClosedOrderRow(closedOrderRowKey(c->records().first(), 0));
            return false;
        };
        // The predicate turns true as soon as a row key is set, which says nothing about the
        // detail being drawn yet, so some time is left before the picture is taken.
        options.settleMs = 400;
        const QImage image = renderer.render(page, options);
        ASSERT_FALSE(image.isNull()) << renderer.errorText().toStdString();
        image.save(outputDir(QStringLiteral("trading")) + QStringLiteral("/trade-history-expanded-") + size.name + QStringLiteral(".png"));
        QQuickItem *root = renderer.rootItem();
        // Exactly one: the other rows must stay collapsed.
        EXPECT_EQ(countVisibleItems(root, QStringLiteral("closedOrderDetail")), 1);
        const QStringList texts = visibleTexts(root);
        EXPECT_TRUE(texts.contains(controllerOf(root)->records().first().id)) << texts.join('|').toStdString();
        // The text is expected from a width of 960 upward; for a narrower window nothing is
        // claimed about it.
        if (size.size.width() >= 960)
            EXPECT_TRUE(texts.contains(QStringLiteral("Filters On")));
    }
}

TEST_F(TradeHistoryRender, TheSearchSheetAppliesOnlyThroughSearch)
{
    PageRenderer renderer;
    RenderOptions options;
    options.ready = loaded;
    ASSERT_FALSE(renderer.render(page, options).isNull()) << renderer.errorText().toStdString();
    QQuickItem *root = renderer.rootItem();
    TradeHistoryController *c = controllerOf(root);
    // The sheet is looked up by object name in the QObject tree, not among the visual items,
    // because a popup is not itself an item.
    QObject *sheet = root->findChild<QObject *>(QStringLiteral("tradeHistorySearchSheet"));
    ASSERT_TRUE(sheet);

    // Opened and closed without Search: nothing changes, nothing is sent.
    const int sent = sandbox().countTo(sandbox::appPath(QLatin1String(tradepath::tradeHistory)));
    QMetaObject::invokeMethod(root, "openSearch");
    // A popup reports "opened" once its enter transition has ended, so the test acts on a sheet
    // that is fully open.
    ASSERT_TRUE(waitUntil([&] { return sheet->property("opened").toBool(); }));
    // 0 differs from the unfiltered -1, so a value leaking out of the closed sheet would show up
    // as a filter.
    sheet->setProperty("direction", 0);
    QMetaObject::invokeMethod(sheet, "close");
    // "visible" stays true while the exit transition runs; waiting for "opened" to turn false
    // would return too early.
    ASSERT_TRUE(waitUntil([&] { return !sheet->property("visible").toBool(); }));
    // A request that must not happen cannot be waited for, so a late one gets this time to arrive
    // before the count is compared.
    spin(100);
    EXPECT_FALSE(c->hasFilter());
    EXPECT_EQ(sandbox().countTo(sandbox::appPath(QLatin1String(tradepath::tradeHistory))), sent);

    // Opened again it starts from the (empty) filter; Search applies its values.
    QMetaObject::invokeMethod(root, "openSearch");
    ASSERT_TRUE(waitUntil([&] { return sheet->property("opened").toBool(); }));
    // The 0 set before closing is gone, so the sheet was filled afresh from the controller on
    // opening.
    EXPECT_EQ(sheet->property("direction").toInt(), -1);
    sheet->setProperty("direction", 1);
    // The search starts at the popup's own content item, since popup content is shown in the
    // window's overlay and not below the page root.
    QQuickItem *search = findItem(qobject_cast<QQuickItem *>(sheet->property("contentItem").value<QObject *>()), "searchButton");
    ASSERT_TRUE(search);
    // Emits the button's signal directly, so no mouse position or focus is involved.
    QMetaObject::invokeMethod(search, "clicked");
    // Both conditions are needed: the filter can be set while its request is still under way.
    ASSERT_TRUE(waitUntil([&] { return c->hasFilter() && !c->loading(); }));
    EXPECT_EQ(c->filterDirection(), 1);
    EXPECT_EQ(sandbox().lastRequestTo(sandbox::appPath(QLatin1String(tradepath::tradeHistory)))->json()
                  .value("query").toObject().value("orderSide").toInt(), 1);
}

// The rows' pictures go through the server-picture rule: an address off the
// development host (http on "localhost") is never requested and the
// letters or the initial stand in; the allowed one is loaded and decoded at
// the drawn size.
TEST_F(TradeHistoryRender, RowPicturesLoadOnlyAllowedAddresses)
{
    QImage big(400, 400, QImage::Format_RGB32);
    big.fill(Qt::darkYellow);
    QByteArray png;
    QBuffer buffer(&png);
    // The image can be written only into an open device; the bytes end up in png, which the buffer
    // points to.
    buffer.open(QIODevice::WriteOnly);
    big.save(&buffer, "PNG");
    sandbox().setReply(QStringLiteral("/pictures/logo.png"), sandbox::Reply::raw(png, "image/png"));
    sandbox().setReply(QStringLiteral("/pictures/pilot.png"), sandbox::Reply::raw(png, "image/png"));
    const auto at = [&](const char *host, const char *path) {
        return QStringLiteral("http://%1:%2%3").arg(QLatin1String(host)).arg(sandbox().port()).arg(QLatin1String(path));
    };
    struct Case {
        QString host;
        bool loads;
    };
    // Both names lead to the same sandbox on this machine, so zero requests for "localhost" come
    // from the address rule and not from an unreachable server.
    for (const Case &c : {Case{QStringLiteral("localhost"), false}, Case{QStringLiteral("127.0.0.1"), true}}) {
        SCOPED_TRACE(c.host.toStdString());
        // Each case counts from zero; otherwise the second would include requests of the first.
        sandbox().clearRequests();
        // The temporary behind constData() lives until the end of the full expression, so the
        // pointer is valid while at() builds the address.
        const QByteArray logo = at(c.host.toLatin1().constData(), "/pictures/logo.png").toUtf8();
        const QByteArray pilot = at(c.host.toLatin1().constData(), "/pictures/pilot.png").toUtf8();
        PageRenderer renderer;
        RenderOptions options;
        options.size = {400, 200};
        options.settleMs = 300;
        const QByteArray qml = "import QtQuick\nimport Quorvi.Trading\nColumn { width: 300\n"
                               "  TickerAvatar { row: ({ icon: '" + logo + "', letters: 'BTCU', letterColor: 1, hasFollow: true }) }\n"
                               "  PilotTargetRow { width: 300; row: ({ followAvatar: '" + pilot + "', followNickname: 'ava' }) }\n}";
        ASSERT_FALSE(renderer.renderInline(qml, options).isNull()) << renderer.errorText().toStdString();
        QQuickItem *root = renderer.rootItem();
        // A loaded picture shows itself by the letters disappearing, which can be waited for. When
        // nothing may be loaded there is no such sign, so a fixed time passes instead.
        if (c.loads)
            EXPECT_TRUE(waitUntil([&] { return countVisibleItems(root, QStringLiteral("tickerLetters")) == 0; }));
        else
            spin(200);
        EXPECT_EQ(sandbox().countTo(QStringLiteral("/pictures/logo.png")), c.loads ? 1 : 0);
        EXPECT_EQ(sandbox().countTo(QStringLiteral("/pictures/pilot.png")), c.loads ? 1 : 0);
        EXPECT_EQ(countVisibleItems(root, QStringLiteral("tickerLetters")), c.loads ? 0 : 1);
        const QStringList texts = visibleTexts(root);
        EXPECT_EQ(texts.contains(QStringLiteral("A")), !c.loads) << texts.join('|').toStdString(); // the pilot's initial
        if (c.loads) {
            QQuickItem *picture = findItem(findItem(root, QStringLiteral("pilotTargetAvatar")), QStringLiteral("avatarPicture"));
            ASSERT_TRUE(picture);
            // decodedSize is not valid until the picture has been decoded, which may be later than
            // the request counted above.
            ASSERT_TRUE(waitUntil([&] { return picture->property("decodedSize").toSize().isValid(); }));
            EXPECT_EQ(picture->property("decodedSize").toSize(), QSize(22, 22)); // 400 x 400 drawn at 22
        }
    }
}
