// The trading-account desk rendered behind each gate state: an opened
// account with its figures beside (desktop) or above (phone) the orders
// workspace, an account without a bank card, and one in review; and its
// wallet form, with the wallet module's accounts below the account card
// (this program links the wallet module) and without them. PNGs under
// <test-output>/trading.
#include "accountdata.h"
#include "accountgate.h"
#include "appnavigator.h"
#include "homepages.h"
#include "pagerender.h"
#include "publicconfigcontroller.h"
#include "routestage.h"
#include "sandboxfixture.h"
#include "servicelocator.h"
#include "sessionservices.h"
#include "translationtable.h"
#include "userstatus.h"
#include "userstatuscontroller.h"

#include <QQuickItem>
#include <functional>
#include <QQuickWindow>
#include <QScopeGuard>

#include <utility>

#include "qtprinters.h"

using namespace quorvi;
using namespace quorvi::test;

namespace {

class TradingDeskRender : public SandboxTest {
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        signInAs(QStringLiteral("demo@quorvi.test"), false);
        status = locator().put(new UserStatusController, sessionPermanent());
        auto *config = locator().put(new PublicConfigController);
        runTask(config->loadMakerInfo());
        runTask(config->loadSupportedCoins());
    }
    sandbox::DemoUser *demo() { return sandbox().state<sandbox::AccountState>().userByEmail(QStringLiteral("demo@quorvi.test")); }
    void open(bool bank)
    {
        demo()->hasBindBank = bank;
        status->setOpenStatus(OpenStatusEnum::opened);
        status->setKycStatus(OpenStatusEnum::opened);
        status->setHasBindBank(bank);
        runTask(status->refreshOpenedAccountData());
    }
    static RenderOptions walletForm()
    {
        RenderOptions options;
        options.properties = {{QStringLiteral("tradingForm"), false}};
        options.settleMs = 1200;
        return options;
    }
    const QUrl page{QStringLiteral("qrc:/Quorvi/Trading/TradingAccountDeskPage.qml")};
    UserStatusController *status = nullptr;
};

} // namespace

TEST_F(TradingDeskRender, OpenedAccountAtBothSizes)
{
    open(true);
    ASSERT_TRUE(status->spotWallet());
    PageRenderer renderer;
    RenderOptions options;
    options.settleMs = 1200; // the count-up figures reach their values
    const QStringList files = renderer.renderAll(page, QStringLiteral("trading"), QStringLiteral("trading-desk"), options);
    EXPECT_EQ(files.size(), 4) << renderer.errorText().toStdString();
    QQuickItem *root = renderer.rootItem();
    EXPECT_EQ(countVisibleItems(root, QStringLiteral("accountCard")), 1); // the phone layout, rendered last
    EXPECT_EQ(countVisibleItems(root, QStringLiteral("ordersWorkspacePage")), 1);
    // On a phone (the page 361 wide inside the route frame) the app bar's
    // title stays one word beside the currency pill and the three tools.
    RenderOptions phone = options;
    phone.size = {361, 851};
    ASSERT_FALSE(renderer.render(page, phone).isNull()) << renderer.errorText().toStdString();
    QQuickItem *title = findItem(renderer.rootItem(), QStringLiteral("deskTitle"));
    ASSERT_TRUE(title);
    EXPECT_EQ(title->property("lineCount").toInt(), 1);
    EXPECT_FALSE(title->property("truncated").toBool());
    // As the frame's Trade section the positions list leaves the room the
    // frame gives for its floating tab bar below its last card, and follows
    // it when the bar grows with the window.
    QQuickItem *desk = findItem(renderer.rootItem(), QStringLiteral("tradingAccountDeskPage"));
    QQuickItem *cards = findItem(renderer.rootItem(), QStringLiteral("workspaceCards"));
    ASSERT_TRUE(desk && cards);
    for (qreal clearance : {90.0, 118.0}) {
        desk->setProperty("bottomClearance", clearance);
        EXPECT_EQ(cards->property("bottomMargin").toReal(), clearance);
    }

    RenderOptions desktop;
    desktop.settleMs = 1200;
    ASSERT_FALSE(renderer.render(page, desktop).isNull()) << renderer.errorText().toStdString();
    root = renderer.rootItem();
    EXPECT_EQ(countVisibleItems(root, QStringLiteral("tradingDeskPanel")), 1);
    EXPECT_EQ(countVisibleItems(root, QStringLiteral("accountMonitorPanel")), 1);
    const QStringList texts = visibleTexts(root);
    EXPECT_TRUE(texts.contains(QStringLiteral("********567"))) << texts.join('|').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("USDT")));
    // The available funds and the balance are two figures: one label each.
    EXPECT_EQ(texts.count(QStringLiteral("Balance")), 1) << texts.join('|').toStdString();
    EXPECT_EQ(texts.count(QStringLiteral("Available Funds")), 1);
}

TEST_F(TradingDeskRender, WithoutABankCardAndInReview)
{
    open(false);
    PageRenderer renderer;
    for (const RenderSize &size : renderSizes()) {
        SCOPED_TRACE(size.name.toStdString());
        RenderOptions options;
        options.size = size.size;
        options.themeMode = QStringLiteral("light");
        const QImage image = renderer.render(page, options);
        ASSERT_FALSE(image.isNull()) << renderer.errorText().toStdString();
        image.save(outputDir(QStringLiteral("trading")) + QStringLiteral("/trading-desk-nobank-") + size.name + QStringLiteral(".png"));
        EXPECT_EQ(countVisibleItems(renderer.rootItem(), QStringLiteral("bankCardPanel")), 1);
        EXPECT_EQ(countVisibleItems(renderer.rootItem(), QStringLiteral("ordersWorkspacePage")), 1);
    }

    // In review: the review view under the review title, no desk.
    demo()->openStatus = 0;
    demo()->accountStage = QJsonObject{{"status", 0}, {"code", "FIRST_REVIEW"}, {"remark", ""}, {"errorData", ""}};
    runTask(status->refreshUserStatus(true));
    ASSERT_EQ(status->openStatus(), OpenStatusEnum::unopened);
    RenderOptions options;
    const QImage image = renderer.render(page, options);
    ASSERT_FALSE(image.isNull()) << renderer.errorText().toStdString();
    image.save(outputDir(QStringLiteral("trading")) + QStringLiteral("/trading-desk-review-desktop.png"));
    setTranslationLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    const QString title = translate(QStringLiteral("openAccount_audit_title"));
    clearTranslationLocale();
    const QStringList texts = visibleTexts(renderer.rootItem());
    EXPECT_TRUE(texts.contains(title)) << texts.join('|').toStdString();
    EXPECT_EQ(countVisibleItems(renderer.rootItem(), QStringLiteral("ordersWorkspacePage")), 0);
    EXPECT_EQ(countVisibleItems(renderer.rootItem(), QStringLiteral("deskAppBar")), 1);
}

TEST_F(TradingDeskRender, WalletFormShowsTheWalletAccounts)
{
    open(true);
    PageRenderer renderer;
    const QStringList files = renderer.renderAll(page, QStringLiteral("trading"), QStringLiteral("trading-desk-wallet"), walletForm());
    EXPECT_EQ(files.size(), 4) << renderer.errorText().toStdString();

    // Both layouts: the account card above the two accounts, with every
    // action of an opened account; no orders workspace.
    for (const RenderSize &size : renderSizes()) {
        SCOPED_TRACE(size.name.toStdString());
        RenderOptions options = walletForm();
        options.size = size.size;
        ASSERT_FALSE(renderer.render(page, options).isNull()) << renderer.errorText().toStdString();
        QQuickItem *root = renderer.rootItem();
        EXPECT_EQ(countVisibleItems(root, QStringLiteral("accountCard")), 1);
        EXPECT_EQ(countVisibleItems(root, QStringLiteral("walletAccountsView")), 1);
        EXPECT_EQ(countVisibleItems(root, QStringLiteral("usdAccountCard")), 1);
        EXPECT_EQ(countVisibleItems(root, QStringLiteral("usdtAccountCard")), 1);
        EXPECT_EQ(countVisibleItems(root, QStringLiteral("transferTile")), 2);
        EXPECT_EQ(countVisibleItems(root, QStringLiteral("moreTile")), 2);
        EXPECT_EQ(countVisibleItems(root, QStringLiteral("addBankCardButton")), 0);
        EXPECT_EQ(countVisibleItems(root, QStringLiteral("ordersWorkspacePage")), 0);
        EXPECT_EQ(countVisibleItems(root, QStringLiteral("tradingDeskPanel")), 0);
        // Below them the funds in process, without a bar of their own, with
        // the way on to the account history.
        EXPECT_EQ(countVisibleItems(root, QStringLiteral("fundsInProcessPage")), 1);
        EXPECT_EQ(countVisibleItems(root, QStringLiteral("fundsInProcessBar")), 0);
        EXPECT_EQ(countVisibleItems(root, QStringLiteral("accountHistoryAction")), 1);
        const QStringList texts = visibleTexts(root);
        // Money as money: grouped, in cents.
        EXPECT_TRUE(texts.contains(QStringLiteral("$3,000.00"))) << texts.join('|').toStdString();
        EXPECT_TRUE(texts.contains(QStringLiteral("10,250.75 USDT")));
        EXPECT_TRUE(texts.contains(QStringLiteral("$2,812.18")));
        EXPECT_TRUE(texts.contains(QStringLiteral("3,283.80 USDT")));
        EXPECT_TRUE(texts.contains(QStringLiteral("$10.00")));
        EXPECT_FALSE(texts.contains(QStringLiteral("QV8001234567"))); // hidden until revealed
    }

    // On a phone (the page 361 wide inside the route frame) the three
    // actions of an account keep their labels whole.
    RenderOptions phone = walletForm();
    phone.size = {361, 851};
    ASSERT_FALSE(renderer.render(page, phone).isNull()) << renderer.errorText().toStdString();
    int labels = 0;
    const std::function<void(QQuickItem *)> labelsWhole = [&](QQuickItem *item) {
        if (!item->isVisible())
            return;
        if (item->objectName() == QLatin1String("actionTileLabel")) {
            ++labels;
            EXPECT_FALSE(item->property("truncated").toBool()) << item->property("text").toString().toStdString();
        }
        for (QQuickItem *child : item->childItems())
            labelsWhole(child);
    };
    labelsWhole(renderer.rootItem());
    EXPECT_EQ(labels, 6);
}

// Pushed on the stack (the my page's Wallet entry, the account gate) the
// desk has a back control that returns to the page below; as the home
// frame's section it has none.
TEST_F(TradingDeskRender, APushedDeskHasItsWayBack)
{
    open(true);
    PageRenderer renderer;
    ASSERT_FALSE(renderer.render(page, walletForm()).isNull()) << renderer.errorText().toStdString();
    EXPECT_EQ(countVisibleItems(renderer.rootItem(), QStringLiteral("deskBack")), 0);

    RouteStage stage;
    ASSERT_TRUE(stage.start());
    AppNavigator *nav = AppNavigator::instance();
    ASSERT_NE(nav->pushPage(page, {{QStringLiteral("tradingForm"), false}}, QString::fromLatin1(homepage::TradingAccountDesk)), 0);
    ASSERT_TRUE(stage.settled());
    ASSERT_EQ(stage.depth(), 2);
    QQuickItem *back = findItem(stage.topPage(), QStringLiteral("deskBack"));
    ASSERT_TRUE(back && back->isVisible());
    ASSERT_TRUE(QMetaObject::invokeMethod(back, "clicked"));
    ASSERT_TRUE(waitUntil([&] { return stage.depth() == 1; }));
    EXPECT_EQ(nav->currentRoute(), QString::fromLatin1(RouteStage::kBlankRoute));
}

TEST_F(TradingDeskRender, WalletFormWithoutABankCardOrWithoutTheWalletModule)
{
    // No card bound: the binding panel, and the accounts without money moves.
    open(false);
    PageRenderer renderer;
    for (const RenderSize &size : renderSizes()) {
        SCOPED_TRACE(size.name.toStdString());
        RenderOptions options = walletForm();
        options.size = size.size;
        options.themeMode = QStringLiteral("light");
        const QImage image = renderer.render(page, options);
        ASSERT_FALSE(image.isNull()) << renderer.errorText().toStdString();
        image.save(outputDir(QStringLiteral("trading")) + QStringLiteral("/trading-desk-wallet-nobank-") + size.name + QStringLiteral(".png"));
        QQuickItem *root = renderer.rootItem();
        EXPECT_EQ(countVisibleItems(root, QStringLiteral("bankCardPanel")), 1);
        EXPECT_EQ(countVisibleItems(root, QStringLiteral("walletAccountsView")), 1);
        EXPECT_EQ(countVisibleItems(root, QStringLiteral("transferTile")), 0);
        EXPECT_EQ(countVisibleItems(root, QStringLiteral("moreTile")), 0);
        EXPECT_GE(countVisibleItems(root, QStringLiteral("historyTile")), 1); // reading the records stays open
        EXPECT_TRUE(visibleTexts(root).contains(QStringLiteral("10,250.75 USDT")));
    }

    // Without the wallet module's view the form shows the account card alone.
    open(true);
    const QUrl view = std::exchange(accountGatePages().walletAccountsView, QUrl());
    const auto restore = qScopeGuard([&] { accountGatePages().walletAccountsView = view; });
    ASSERT_FALSE(view.isEmpty()); // registered by the wallet module's entry point
    RenderOptions options = walletForm();
    options.size = renderSizes().last().size;
    const QImage image = renderer.render(page, options);
    ASSERT_FALSE(image.isNull()) << renderer.errorText().toStdString();
    image.save(outputDir(QStringLiteral("trading")) + QStringLiteral("/trading-desk-wallet-nohook-") + renderSizes().last().name + QStringLiteral(".png"));
    EXPECT_EQ(countVisibleItems(renderer.rootItem(), QStringLiteral("accountCard")), 1);
    EXPECT_EQ(countVisibleItems(renderer.rootItem(), QStringLiteral("walletAccountsView")), 0);
    EXPECT_EQ(countVisibleItems(renderer.rootItem(), QStringLiteral("ordersWorkspacePage")), 0);
}
