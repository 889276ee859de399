// The trading-account desk rendered behind each gate state: an opened
// account with its figures beside (desktop) or above (phone) the orders
// workspace, an account without a bank card, and one in review. PNGs under
// <test-output>/trading.
#include "accountdata.h"
#include "pagerender.h"
#include "publicconfigcontroller.h"
#include "sandboxfixture.h"
#include "servicelocator.h"
#include "sessionservices.h"
#include "translationtable.h"
#include "userstatus.h"
#include "userstatuscontroller.h"

#include <QQuickItem>
#include <QQuickWindow>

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

    RenderOptions desktop;
    desktop.settleMs = 1200;
    ASSERT_FALSE(renderer.render(page, desktop).isNull()) << renderer.errorText().toStdString();
    root = renderer.rootItem();
    EXPECT_EQ(countVisibleItems(root, QStringLiteral("tradingDeskPanel")), 1);
    EXPECT_EQ(countVisibleItems(root, QStringLiteral("accountMonitorPanel")), 1);
    const QStringList texts = visibleTexts(root);
    EXPECT_TRUE(texts.contains(QStringLiteral("********567"))) << texts.join('|').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("USDT")));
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
