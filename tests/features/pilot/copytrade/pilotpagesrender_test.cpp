// The follow centre, the pilot application (form, returned, under review)
// and the pilot settings rendered at both window sizes in both themes (PNGs
// under <build>/test-output/pilot), and what their controls do.
#include "followcentrecontroller.h"
#include "pagerender.h"
#include "pilotapplicationcontroller.h"
#include "pilotprogrammedata.h"
#include "pilotsettingscontroller.h"
#include "publicconfigcontroller.h"
#include "sandboxfixture.h"
#include "sessionservices.h"
#include "storekeys.h"
#include "userstatuscontroller.h"

#include <QQuickItem>
#include <QQuickWindow>

#include "qtprinters.h"

using namespace quorvi;
using namespace quorvi::test;

namespace {

// Opens the three pages in a PageRenderer and then works their controls by emitting signals on
// items found by name. A test signs in through start() before it renders, because the pages need
// the session's controllers. The predicates given to options() do two jobs: they hold a render
// back until the data is there, and they put the page into the state to be pictured. item() and
// shown() read the renderer's window, so they are of use only after a render.
const QString kSubdir = QStringLiteral("pilot");
const QUrl kFollowCentre(QStringLiteral("qrc:/Quorvi/CopyTrade/FollowCentrePage.qml"));
const QUrl kApply(QStringLiteral("qrc:/Quorvi/CopyTrade/ApplyPilotPage.qml"));
const QUrl kSettings(QStringLiteral("qrc:/Quorvi/CopyTrade/PilotSettingsPage.qml"));

class PilotPagesRender : public SandboxTest {
protected:
    // Clearing the session first keeps the controllers of the user before from serving this one;
    // the application test signs in three times in a row. Both controllers are put and loaded
    // before a page opens, so the page finds its coins and statuses ready.
    void start(const QString &email)
    {
        locator().clearSession();
        signInAs(email, false);
        auto *config = locator().put(new PublicConfigController, sessionPermanent());
        runTask(config->loadSupportedCoins());
        auto *status = locator().put(new UserStatusController, sessionPermanent());
        runTask(status->refreshUserStatus(true));
        runTask(status->refreshPilotApplyStatus(true));
    }
    static RenderOptions options(std::function<bool(QQuickItem *)> ready, int settleMs = 200, QSize size = {1280, 800})
    {
        RenderOptions o;
        o.frame = QStringLiteral("AppRouteFrame");
        o.size = size;
        o.ready = std::move(ready);
        o.settleMs = settleMs;
        return o;
    }
    QQuickItem *item(const char *name) const { return findItem(renderer.window()->contentItem(), QString::fromLatin1(name)); }
    // A missing item counts as not shown, so a test that expects false should first see the same
    // name shown, as settingsShareError is.
    bool shown(const char *name) const
    {
        QQuickItem *i = item(name);
        return i && i->isVisible();
    }
    // Two window sizes times two themes make four files.
    void expectFour(const QStringList &files) { EXPECT_EQ(files.size(), 4) << renderer.errorText().toStdString(); }

    PageRenderer renderer;
};

} // namespace

TEST_F(PilotPagesRender, FollowCentreBothTabs)
{
    start(QStringLiteral("demo@quorvi.test"));
    const auto loaded = [](int tab) {
        // The tab is captured by value, as the outer call has returned by the time the renderer
        // asks.
        return [tab](QQuickItem *root) {
            QQuickItem *p = findItem(root, QStringLiteral("followCentrePage"));
            auto *c = p ? p->property("controller").value<FollowCentreController *>() : nullptr;
            if (!c)
                return false;
            // Selecting a tab starts its load, and the predicate may be asked many times, so it
            // selects only when the tab differs.
            if (c->selectedTab() != tab)
                c->selectFollowCentreTab(tab);
            // Not loading is not enough: the tab's own list must have rows too, or a page that has
            // not begun its load would pass as ready.
            if (c->isLoading() || (tab == 0 ? c->followSettings() : c->followedPilots())->count() == 0)
                return false;
            // The compact tiles: the first one opened.
            if (QQuickItem *tile = findItem(root, QStringLiteral("followSettingTile0")))
                tile->setProperty("expanded", true);
            return true;
        };
    };
    expectFour(renderer.renderAll(kFollowCentre, kSubdir, QStringLiteral("follow-centre-settings"), options(loaded(0))));
    expectFour(renderer.renderAll(kFollowCentre, kSubdir, QStringLiteral("follow-centre-pilots"), options(loaded(1))));

    // The compact rows' figures stay on one line, whole, at every compact
    // width ("10.00 %" broke into "10.00" over "%" on a phone); names break
    // between words instead of ending in "...".
    for (const QSize size : {QSize(393, 851), QSize(600, 800), QSize(959, 800)}) {
        SCOPED_TRACE(size.width());
        // One image per width is enough here; the render is made for the live window that the
        // checks below measure.
        ASSERT_FALSE(renderer.render(kFollowCentre, options(loaded(1), 200, size)).isNull()) << renderer.errorText().toStdString();
        int seen = 0;
        for (int row = 0; row < 20; ++row) {
            // The Latin-1 copy lives until the end of this full expression, so the pointer is good
            // for the call to item() and no longer.
            QQuickItem *r = item(QStringLiteral("followedPilotRow%1").arg(row).toLatin1().constData());
            if (!r || !r->isVisible())
                continue;
            EXPECT_FALSE(findItem(r, QStringLiteral("followedPilotName"))->property("truncated").toBool()) << row;
            for (int column = 0; column < 3; ++column) {
                QQuickItem *figure = findItem(r, QStringLiteral("followedPilotFigure%1").arg(column));
                ASSERT_TRUE(figure);
                SCOPED_TRACE(figure->property("text").toString().toStdString());
                EXPECT_EQ(figure->property("lineCount").toInt(), 1);
                EXPECT_FALSE(figure->property("truncated").toBool());
                // Half a pixel is allowed for fractional text widths: 40.3 in a width of 40
                // passes, 40.6 does not.
                EXPECT_LE(figure->property("contentWidth").toReal(), figure->width() + 0.5);
            }
            ++seen;
        }
        // Rows absent or hidden are skipped above, so without this count the loop could pass
        // having measured nothing.
        EXPECT_GE(seen, 5);
    }
    // The copy settings' summary lines: name, mode and direction whole on a phone.
    ASSERT_FALSE(renderer.render(kFollowCentre, options(loaded(0), 200, QSize(393, 851))).isNull()) << renderer.errorText().toStdString();
    for (int row = 0; row < 5; ++row) {
        QQuickItem *tile = item(QStringLiteral("followSettingTile%1").arg(row).toLatin1().constData());
        ASSERT_TRUE(tile) << row;
        for (const char *part : {"followSettingName", "followSettingMode", "followSettingDirection"}) {
            QQuickItem *text = findItem(tile, QString::fromLatin1(part));
            ASSERT_TRUE(text) << part;
            EXPECT_FALSE(text->property("truncated").toBool()) << row << " " << part << " " << text->property("text").toString().toStdString();
        }
    }

    // The desktop card's unfollow asks first, then sends; the counts follow.
    ASSERT_FALSE(renderer.render(kFollowCentre, options(loaded(1))).isNull()) << renderer.errorText().toStdString();
    auto *c = findFollowCentreController();
    ASSERT_EQ(c->followedPilots()->count(), 20);
    // Emitting the signal skips the mouse, so position and overlap play no part. Which pilot's
    // button is found does not matter, as only the counts are compared.
    QMetaObject::invokeMethod(item("unfollowPilot"), "clicked");
    spin(50);
    EXPECT_TRUE(shown("followCentreConfirmContent"));
    QMetaObject::invokeMethod(item("confirmOkButton"), "clicked");
    ASSERT_TRUE(waitUntil([&] { return c->followedPilots()->count() == 19; }, 3000));
    // The count drawn on the page must follow the controller's list, from 20 to 19.
    EXPECT_EQ(item("pilotsCount")->property("count").toInt(), 19);
    QMetaObject::invokeMethod(item("followTab0"), "clicked");
    EXPECT_EQ(c->selectedTab(), 0);
}

TEST_F(PilotPagesRender, ApplicationFormReturnedAndReview)
{
    const auto ready = [](const char *view) {
        // Only the pointer is captured; the callers pass string literals, which outlive the
        // predicate.
        return [view](QQuickItem *root) { return findItem(root, QString::fromLatin1(view)) != nullptr; };
    };
    start(QStringLiteral("demo@quorvi.test"));
    expectFour(renderer.renderAll(kApply, kSubdir, QStringLiteral("apply-form"), options(ready("applyFormView"), 200)));
    start(QStringLiteral("pilotreturned@quorvi.test"));
    RenderOptions returned = options([&](QQuickItem *root) {
        if (!findItem(root, QStringLiteral("applyFormView")))
            return false;
        // Typed inside the predicate so that each rendered form carries it: 12 is over the limit
        // of 10 and brings up the error.
        findPilotApplicationController()->setProfitShareInput(QStringLiteral("12"));
        return true;
    });
    expectFour(renderer.renderAll(kApply, kSubdir, QStringLiteral("apply-returned"), returned));
    ASSERT_FALSE(renderer.render(kApply, returned).isNull());
    EXPECT_TRUE(shown("applyProfitShareError"));
    EXPECT_TRUE(item("applyBanner")->property("text").toString().contains(QStringLiteral("The introduction is too short.")));
    start(QStringLiteral("pilotreview@quorvi.test"));
    expectFour(renderer.renderAll(kApply, kSubdir, QStringLiteral("apply-review"), options(ready("applyReviewView"), 500)));
    // The form must not exist at all here, which is stricter than being hidden.
    EXPECT_FALSE(item("applyFormView"));
}

TEST_F(PilotPagesRender, PilotSettings)
{
    start(QStringLiteral("pilot@quorvi.test"));
    users->writeUserValue(UserStoreKey::email, QStringLiteral("pilot@quorvi.test"));
    const auto loaded = [](QQuickItem *root) {
        QQuickItem *p = findItem(root, QStringLiteral("pilotSettingsPage"));
        auto *c = p ? p->property("controller").value<PilotSettingsController *>() : nullptr;
        // The controller starts with other values, so the rate 12 from the sandbox tells that the
        // load has arrived.
        return c && c->currentShareRate() == QStringLiteral("12");
    };
    // 12 % is out of range: the error shows.
    expectFour(renderer.renderAll(kSettings, kSubdir, QStringLiteral("pilot-settings"), options(loaded)));
    for (QSize size : {QSize(1280, 800), QSize(393, 851)}) {
        SCOPED_TRACE(size.width());
        // The first round saves 5 in the sandbox. Without this the second round would load 5, and
        // the predicate would wait for a 12 that never comes.
        sandbox().state<sandbox::PilotProgrammeSandbox>().settings.clear();
        ASSERT_FALSE(renderer.render(kSettings, options(loaded, 200, size)).isNull()) << renderer.errorText().toStdString();
        EXPECT_TRUE(shown("settingsShareError"));
        // Looked up in each round, because the page is opened anew and the controller of the round
        // before may be gone.
        auto *c = findPilotSettingsController();
        c->setShareRateInput(QStringLiteral("5"));
        spin(30);
        EXPECT_FALSE(shown("settingsShareError"));
        QMetaObject::invokeMethod(item("settingsConfirm"), "clicked");
        // The current rate moves to 5 when the save is taken, not when the text is typed, so this
        // waits for the server's yes.
        ASSERT_TRUE(waitUntil([&] { return c->currentShareRate() == QStringLiteral("5"); }, 3000));
    }
}
