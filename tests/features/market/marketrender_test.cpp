// The market workspace rendered with live quotes from the sandbox at both
// window sizes in both themes (PNGs under <build>/test-output/market), and
// what it shows: the kinds, the board of the selected kind, the cards of
// its style with the values the pushes bring, and the side column.
#include "homecontroller.h"
#include "marketlistcontroller.h"
#include "networkmonitor.h"
#include "pagerender.h"
#include "publicconfigcontroller.h"
#include "quotesubscriptions.h"
#include "sandboxfixture.h"
#include "servicelocator.h"
#include "sessionservices.h"
#include "websocketservice.h"

#include <QQuickItem>
#include <QQuickWindow>

#include "qtprinters.h"

using namespace quorvi;
using namespace quorvi::test;

namespace {

const QString kSubdir = QStringLiteral("market");
const QUrl kWorkspace(QStringLiteral("qrc:/Quorvi/Market/MarketWorkspace.qml"));

class MarketRender : public SandboxTest {
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        signInAs(QStringLiteral("demo@quorvi.test"), false);
        QuoteSubscriptionManager::instance().clear();
        config = locator().put(new PublicConfigController, Registration{{}, true, Scope::App});
        runTask(config->loadMakerInfo());
        runTask(config->loadMarketStatus());

        WebSocketService::Environment env;
        env.network = std::make_shared<ManualNetworkMonitor>();
        env.isSignedIn = [] { return true; };
        env.observeAppLifecycle = false;
        env.readyWait = std::chrono::hours(1);
        socket = locator().put(new WebSocketService(env), sessionPermanent());
        ASSERT_TRUE(waitUntil([&] { return socket->connected(); }));
        sandbox().sockets().setLiveQuotes(true, 50);
        home = locator().put(new HomeController);
    }
    void TearDown() override
    {
        sandbox().sockets().setLiveQuotes(false);
        QuoteSubscriptionManager::instance().clear();
        SandboxTest::TearDown();
    }

    // Waits until the kind's list shows cards and the sandbox pushes them.
    RenderOptions live(const QString &kindKey)
    {
        RenderOptions o;
        o.settleMs = 700; // long enough for redraws and a few flashes
        o.ready = [this, kindKey](QQuickItem *root) {
            auto *list = locator().find<MarketListController>(kindKey + QStringLiteral("List"));
            return list && list->rows()->count() >= 20 && countVisibleItems(root, QStringLiteral("compactCard")) + countVisibleItems(root, QStringLiteral("desktopCard")) > 0
                && sandbox().sockets().activeTickers(1).contains(list->rowsModel().rowAt(0)->ticker);
        };
        return o;
    }

    PublicConfigController *config = nullptr;
    WebSocketService *socket = nullptr;
    HomeController *home = nullptr;
    PageRenderer renderer;
};

} // namespace

TEST_F(MarketRender, TheWorkspaceShowsLiveQuotesOfEveryKind)
{
    // The maker's kinds in the display order.
    ASSERT_EQ(home->marketKinds(), (QStringList{"stock", "forex", "spot", "crypto", "indices"}));
    const QStringList kinds = home->marketKinds();
    for (int i = 0; i < kinds.size(); ++i) {
        home->setMarketIndex(i);
        const QStringList files = renderer.renderAll(kWorkspace, kSubdir, QStringLiteral("workspace-") + kinds[i], live(kinds[i]));
        EXPECT_EQ(files.size(), 4) << kinds[i].toStdString() << renderer.errorText().toStdString();
    }

    // Forex on the desktop: its board, FX cards with live values, only its tickers subscribed.
    home->setMarketIndex(1);
    RenderOptions o = live(QStringLiteral("forex"));
    ASSERT_FALSE(renderer.render(kWorkspace, o).isNull()) << renderer.errorText().toStdString();
    QQuickItem *root = renderer.rootItem();
    const QStringList shown = visibleTexts(root);
    EXPECT_TRUE(shown.contains("Forex Board")) << shown.join("|").toStdString();
    EXPECT_TRUE(shown.contains("Depth"));
    EXPECT_TRUE(shown.contains("K-Line"));
    EXPECT_TRUE(shown.contains("FX"));
    EXPECT_FALSE(findItem(root, QStringLiteral("marketSideColumn"))->isVisible()); // 1280 is narrow
    auto *forex = locator().find<MarketListController>(QStringLiteral("forexList"));
    ASSERT_TRUE(forex);
    const QString first = forex->rowsModel().rowAt(0)->ticker;
    EXPECT_TRUE(shown.contains(first));
    // The pushes reach the rows: the shown bid follows the row.
    ASSERT_TRUE(waitUntil([&] { return forex->rowsModel().rowAt(0)->bidFlash != 0; }));
    EXPECT_FALSE(QuoteSubscriptionManager::instance().entry(MarketType::forex)->tickerList.isEmpty());
    // The stock board went out of view: its tickers are no longer subscribed.
    EXPECT_TRUE(QuoteSubscriptionManager::instance().entry(MarketType::stock)->tickerList.isEmpty());

    // Wide: the side column with the session status; stock is closed in the demo.
    home->setMarketIndex(0);
    o = live(QStringLiteral("stock"));
    o.size = {1700, 1000};
    const QImage wide = renderer.render(kWorkspace, o);
    ASSERT_FALSE(wide.isNull()) << renderer.errorText().toStdString();
    wide.save(outputDir(kSubdir) + QStringLiteral("/workspace-stock-wide-dark.png"));
    root = renderer.rootItem();
    EXPECT_TRUE(findItem(root, QStringLiteral("marketSideColumn"))->isVisible());
    const QStringList side = visibleTexts(findItem(root, QStringLiteral("marketSideColumn")));
    EXPECT_TRUE(side.contains("Closed")) << side.join("|").toStdString();
    EXPECT_TRUE(std::any_of(side.begin(), side.end(), [](const QString &t) { return t.startsWith("Closed: "); }));
    // The notice moved to the side column: the board shows no banner.
    EXPECT_FALSE(findItem(findItem(root, QStringLiteral("marketBoard")), QStringLiteral("closedBanner"))->isVisible());
}
