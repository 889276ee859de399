// The copy-trade settings page rendered at both window sizes in both
// themes (PNGs under <build>/test-output/pilot): the fixed and the
// percentage forms with an amount error, the pilot agreement, one's own
// page without follow, and what the controls do to the controller.
#include "copytradesettingscontroller.h"
#include "daterangeselection.h"
#include "pagerender.h"
#include "publicconfigcontroller.h"
#include "sandboxfixture.h"
#include "sessionservices.h"
#include "storekeys.h"
#include "userstatuscontroller.h"

#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>

#include "qtprinters.h"

using namespace quorvi;
using namespace quorvi::test;

namespace {

// Renders the settings page in its several states and works its controls by invoking their
// signals, then checks the controller and which named items are visible. The fixture signs in and
// loads what the page needs before a render; settings() then supplies the route arguments and a
// ready test, which can also run a preparation step on the page's own controller. Items and
// controllers belong to the latest render, so the tests look them up again after each one.
const QString kSubdir = QStringLiteral("pilot");
const QUrl kPage(QStringLiteral("qrc:/Quorvi/CopyTrade/CopyTradeSettingsPage.qml"));

class CopyTradeRender : public SandboxTest {
protected:
    void start(bool agreed = true)
    {
        // The old session is cleared before signing in, so the controllers put below are new ones
        // that load for this user.
        locator().clearSession();
        signInAs(QStringLiteral("demo@quorvi.test"), false);
        auto *config = locator().put(new PublicConfigController, sessionPermanent());
        runTask(config->loadWebConfig());
        runTask(config->loadMakerInfo());
        runTask(config->loadSupportedCoins());
        auto *status = locator().put(new UserStatusController, sessionPermanent());
        runTask(status->refreshUserStatus(true));
        // Written for false as well as true, so the page starts from a stated answer and not from
        // whatever was stored before.
        users->writeUserValue(UserStoreKey::agreePilot, agreed);
    }
    // prepare runs on the page's controller once its brief is in.
    RenderOptions settings(const QString &userId, std::function<void(CopyTradeSettingsController *)> prepare = {},
                           QSize size = {1280, 800})
    {
        RenderOptions o;
        o.frame = QStringLiteral("AppRouteFrame");
        o.size = size;
        o.properties = {{"routeArguments", QVariantMap{{"userId", userId}, {"userName", "Lena Hoffmann"}, {"avatarUrl", ""}, {"rank", 2}}}};
        // Once per page: each render makes a page (and a controller) of its own.
        o.ready = [prepare, last = std::make_shared<QPointer<QObject>>()](QQuickItem *root) {
            QQuickItem *p = findItem(root, QStringLiteral("copyTradeSettingsPage"));
            auto *c = p ? p->property("controller").value<CopyTradeSettingsController *>() : nullptr;
            // The sharing rate is 0% until the pilot's brief is in. One's own page is exempt from
            // that wait, since it is recognised by isSelf() instead.
            if (!c || (!c->isSelf() && c->sharingRateText() == QStringLiteral("0%")))
                return false;
            if (prepare && *last != c) {
                *last = c;
                prepare(c);
            }
            return true;
        };
        o.settleMs = 200;
        return o;
    }
    CopyTradeSettingsController *controllerOfPage() const
    {
        QQuickItem *p = findItem(renderer.rootItem(), QStringLiteral("copyTradeSettingsPage"));
        return p ? p->property("controller").value<CopyTradeSettingsController *>() : nullptr;
    }
    // Looks from the window's content item and not from the page's root, so that content laid over
    // the page, such as the agreement, is found too. An item that does not exist counts as not
    // shown.
    bool shown(const char *name) const
    {
        QQuickItem *item = findItem(renderer.window()->contentItem(), QString::fromLatin1(name));
        return item && item->isVisible();
    }
    void expectFour(const QStringList &files) { EXPECT_EQ(files.size(), 4) << renderer.errorText().toStdString(); }

    PageRenderer renderer;
};

} // namespace

TEST_F(CopyTradeRender, BothFormsAndTheirErrors)
{
    start();
    // The preparation is repeated for each of the four renders, because every one makes a new
    // controller with an empty form.
    expectFour(renderer.renderAll(kPage, kSubdir, QStringLiteral("copytrade-fixed"), settings(QStringLiteral("200001"), [](auto *c) {
        c->setFixedAmountInput(QStringLiteral("9000")); // above the funds: the error shows
        c->selectMarginRate(10);
        c->toggleProfitShareConfirmed();
        c->toggleEnvironmentNotice();
    })));
    expectFour(renderer.renderAll(kPage, kSubdir, QStringLiteral("copytrade-percentage"), settings(QStringLiteral("200001"), [](auto *c) {
        c->selectFollowType(1);
        c->setPercentageInput(QStringLiteral("25"));
        c->selectOrderSide(1);
    })));
    // These renders get no preparation: the form is changed after the page is up, which shows that
    // the visible items follow the controller. Both sizes are used since the layout may place the
    // controls differently.
    for (QSize size : {QSize(1280, 800), QSize(393, 851)}) {
        SCOPED_TRACE(size.width());
        ASSERT_FALSE(renderer.render(kPage, settings(QStringLiteral("200001"), {}, size)).isNull()) << renderer.errorText().toStdString();
        CopyTradeSettingsController *c = controllerOfPage();
        ASSERT_TRUE(c);
        EXPECT_TRUE(shown("followButton"));
        EXPECT_TRUE(shown("marginSelector"));
        EXPECT_FALSE(shown("pilotAgreementContent"));
        c->setFixedAmountInput(QStringLiteral("9000"));
        // The event loop runs briefly so that the page can take up the change before visibility is
        // read.
        spin(30);
        EXPECT_TRUE(shown("amountError"));
        c->selectFollowType(1);
        spin(30);
        EXPECT_FALSE(shown("marginSelector")); // the percentage form has no margin ratio
        EXPECT_FALSE(shown("amountError"));
        // The signals are invoked directly, so no mouse position is involved and the same steps
        // work at both sizes. A new form starts with currency code 100, so reading 0 afterwards
        // proves that the click arrived.
        QMetaObject::invokeMethod(findItem(renderer.rootItem(), QStringLiteral("wallet0")), "clicked");
        QMetaObject::invokeMethod(findItem(renderer.rootItem(), QStringLiteral("coin0")), "clicked");
        EXPECT_EQ(c->coinTypeCode(), 0);
    }
    // The period picker offers no day before today.
    QQuickItem *page = findItem(renderer.rootItem(), QStringLiteral("copyTradeSettingsPage"));
    ASSERT_TRUE(page);
    QMetaObject::invokeMethod(page, "pickPeriod");
    QObject *picker = page->findChild<QObject *>(QStringLiteral("periodPicker"));
    ASSERT_TRUE(picker);
    EXPECT_TRUE(picker->property("visible").toBool());
    auto *selection = picker->findChild<DateRangeSelection *>();
    ASSERT_TRUE(selection);
    // The first date, the selectable range and the preset start must agree on today. The
    // controller refuses a start before today as well, so the picker does not offer what would be
    // turned down.
    EXPECT_EQ(selection->firstDate(), QDate::currentDate());
    EXPECT_FALSE(selection->isSelectable(QDate::currentDate().addDays(-1)));
    EXPECT_EQ(selection->start(), QDate::currentDate());
    QMetaObject::invokeMethod(picker, "close");
}

TEST_F(CopyTradeRender, TheAgreementFirstAndOnesOwnPage)
{
    start(false);
    // No preparation is passed, and the longer settling time lets the agreement finish opening
    // before the shot.
    RenderOptions o = settings(QStringLiteral("200001"));
    o.settleMs = 400;
    expectFour(renderer.renderAll(kPage, kSubdir, QStringLiteral("copytrade-agreement"), o));
    // Rendered once more on its own, because the steps below act on this one live page and change
    // the stored acceptance; after that a new page would no longer ask.
    ASSERT_FALSE(renderer.render(kPage, o).isNull());
    ASSERT_TRUE(waitUntil([&] { return shown("pilotAgreementContent"); }));
    // OK does nothing until the box is ticked; then it stores the acceptance and closes.
    QMetaObject::invokeMethod(findItem(renderer.window()->contentItem(), QStringLiteral("agreementOk")), "clicked");
    EXPECT_TRUE(shown("pilotAgreementContent"));
    QMetaObject::invokeMethod(findItem(renderer.window()->contentItem(), QStringLiteral("agreementAccept")), "clicked");
    QMetaObject::invokeMethod(findItem(renderer.window()->contentItem(), QStringLiteral("agreementOk")), "clicked");
    ASSERT_TRUE(waitUntil([&] { return !shown("pilotAgreementContent"); }));
    EXPECT_EQ(users->readUserValue<bool>(UserStoreKey::agreePilot), true);

    // The account is switched first, so that userId() below names the pilot and the page opened is
    // that user's own.
    signInAs(QStringLiteral("pilot@quorvi.test"), false);
    ASSERT_FALSE(renderer.render(kPage, settings(app->userId())).isNull());
    EXPECT_FALSE(shown("followButton"));
}
