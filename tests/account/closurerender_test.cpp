// The closure pages rendered for the sandbox's users at both window sizes
// in both themes (PNGs under <test-output>/account), and what they show and
// do: the reason rows and their Next, the balance of the chosen coin with
// the agreement, the account form's refusal under its field, the code
// page's masked account and its confirmation.
#include "../features/auth/authtesting.h"
#include "accountclosurecontroller.h"
#include "otpsessioncontroller.h"
#include "pagerender.h"
#include "sessionrecords.h"
#include "translationtable.h"
#include "userstatuscontroller.h"

#include <QDir>
#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

#include "qtprinters.h"

using namespace quorvi;
using namespace quorvi::test;

namespace {

// Names the folder for every picture of these tests: renderAll gets it directly, and the
// confirmation's own grab resolves it through outputDir.
const QString kSubdir = QStringLiteral("account");
const QSize kDesktop{1280, 800};
const QSize kPhone{393, 851};

// Takes the bare page name, without folder or ending: "AccountClosureCodePage" becomes
// "qrc:/Quorvi/Account/closure/AccountClosureCodePage.qml".
QUrl pageUrl(const QString &file)
{
    return QUrl(QStringLiteral("qrc:/Quorvi/Account/closure/") + file + QStringLiteral(".qml"));
}

// Fixture that signs a sandbox user in and renders one closure page at a time. The tests then work
// on two sides of the same flow: the page's items, found by object name, and the
// AccountClosureController the page is bound to.
class ClosureRender : public AuthTest {
protected:
    // Stores the login info as well as the token, since the account form compares a typed address
    // with the stored contact. A failed ASSERT leaves only this helper, and the test body goes on.
    void signIn(const QString &email)
    {
        signInAs(email);
        const sandbox::DemoUser *user = sandbox().state<sandbox::AccountState>().userByEmail(email);
        ASSERT_TRUE(user);
        users->saveLoginInfo(LoginInfo::fromJson(user->loginInfoJson()));
        // The status is fetched to its end before a page is rendered, so the balance page has
        // amounts from its first frame. Without a registered controller this step is skipped,
        // which is why the balance test asserts that there is one.
        if (auto *status = locator().find<UserStatusController>())
            runTask(status->refreshOpenedAccountData());
    }
    static RenderOptions options(QSize size = kDesktop)
    {
        RenderOptions o;
        o.frame = QStringLiteral("AppRouteFrame");
        o.size = size;
        o.settleMs = 120;
        // A counting balance is grabbed once it shows its amount.
        o.ready = [](QQuickItem *root) {
            // Pages without a balance item, or whose item has no animator, count as ready at once;
            // only a running animator holds the grab back.
            QQuickItem *balance = findItem(root, QStringLiteral("closureBalance"));
            auto *animator = balance ? balance->property("animator").value<QObject *>() : nullptr;
            return !animator || !animator->property("running").toBool();
        };
        return o;
    }
    bool renderAt(const QString &page, QSize size)
    {
        // A picture alone is not enough: a page that renders but reports errors fails too. The
        // page stays in the renderer afterwards, where item(), valueOf() and tap() look for it.
        return !renderer.render(pageUrl(page), options(size)).isNull() && renderer.errors().isEmpty();
    }
    QQuickItem *item(const QString &name) const { return findItem(renderer.rootItem(), name); }
    QVariant valueOf(const QString &name, const char *property) const
    {
        // A missing item yields a text with its name instead of a null access, so the failed
        // comparison says which item was not found.
        QQuickItem *found = item(name);
        return found ? found->property(property) : QVariant(QStringLiteral("(missing %1)").arg(name));
    }
    void tap(const QString &name)
    {
        QQuickItem *found = item(name);
        ASSERT_TRUE(found) << name.toStdString();
        // Emits the item's clicked signal by name, with no mouse event. Position, overlap and the
        // enabled state play no part, so a test that cares whether a button is locked has to read
        // "enabled" itself.
        ASSERT_TRUE(QMetaObject::invokeMethod(found, "clicked")) << name.toStdString();
    }
    QStringList texts() const { return visibleTexts(renderer.rootItem()); }

    PageRenderer renderer;
};

} // namespace

TEST_F(ClosureRender, EveryPageInBothLayoutsAndThemes)
{
    signIn(QStringLiteral("demo@quorvi.test"));
    struct Page {
        const char *file, *name;
    };
    const QList<Page> pages{
        {"AccountClosureReasonPage", "closure-reason"},   {"AccountClosureNoticePage", "closure-notice"},
        {"AccountClosureBalancePage", "closure-balance"}, {"AccountClosureCompletePage", "closure-complete"},
        {"AccountClosureCodePage", "closure-code"}, {"AccountClosureAccountPage", "closure-account"},
        {"AccountClosureSubmittedPage", "closure-submitted"},
    };
    for (const Page &page : pages) {
        SCOPED_TRACE(page.file);
        // The account page's end takes the flow's controller with it.
        findOrCreateClosureController()->account()->setEmail(QStringLiteral("demo@quorvi.test"));
        // Four pictures are two window sizes times two themes.
        EXPECT_EQ(renderer.renderAll(pageUrl(page.file), kSubdir, page.name, options()).size(), 4)
            << renderer.errorText().toStdString();
        // Renders each layout once more through renderAt, which adds the demand that the error
        // list is empty.
        for (QSize size : {kDesktop, kPhone})
            EXPECT_TRUE(renderAt(page.file, size)) << size.width() << renderer.errorText().toStdString();
    }
}

TEST_F(ClosureRender, TheReasonPageNeedsATextForTheOtherReason)
{
    signIn(QStringLiteral("demo@quorvi.test"));
    AccountClosureController *c = findOrCreateClosureController();
    for (QSize size : {kPhone, kDesktop}) {
        SCOPED_TRACE(size.width());
        // The controller outlives the first pass, which leaves the third reason chosen and fifty
        // characters typed. Both are reset before the render, so the second size starts from the
        // same state.
        c->selectClosureReason(0);
        c->setOtherReasonText(QString());
        ASSERT_TRUE(renderAt("AccountClosureReasonPage", size)) << renderer.errorText().toStdString();
        EXPECT_EQ(valueOf("closureReasonNext", "enabled"), true);
        EXPECT_EQ(valueOf("closureOtherReason", "enabled"), false);
        // A tap on the third row's box chooses it; Next waits for a text.
        tap("closureReasonBox2");
        EXPECT_EQ(c->reasonIndex(), 2);
        EXPECT_EQ(valueOf("closureReasonNext", "enabled"), false);
        EXPECT_EQ(valueOf("closureOtherReason", "enabled"), true);
        QQuickItem *field = item("closureOtherReason");
        // Five characters over the limit: of 55 the controller keeps the first 50, and the counter
        // shows "50/50" rather than the typed length.
        field->setProperty("text", QString(55, QLatin1Char('y')));
        EXPECT_EQ(c->otherReason(), QString(50, QLatin1Char('y')));
        EXPECT_EQ(valueOf("closureOtherReasonCount", "text").toString(), QStringLiteral("50/50"));
        EXPECT_EQ(valueOf("closureReasonNext", "enabled"), true);
        if (size == kDesktop) // the summary names the reason, not the text
            EXPECT_EQ(valueOf("closureReasonSummary", "text").toString(), translate("deleteAccount_reason_p3"));
    }
}

TEST_F(ClosureRender, TheBalanceFollowsTheCoinAndTheAgreementUnlocksTheClosure)
{
    signIn(QStringLiteral("demo@quorvi.test"));
    auto *status = locator().find<UserStatusController>();
    ASSERT_TRUE(status);
    // Reads both expected amounts from the controller instead of fixing them here. They have to
    // differ, or the check after the coin switch would also pass with a balance that never
    // changed. The selection then goes back to USDT, the coin the page is expected to open with.
    status->selectCoinType(CoinType::usdt);
    const QString usdt = status->spotAmountForCoin().toString();
    status->selectCoinType(CoinType::usd);
    const QString usd = status->spotAmountForCoin().toString();
    ASSERT_NE(usdt, usd);
    status->selectCoinType(CoinType::usdt);
    AccountClosureController *c = findOrCreateClosureController();
    ASSERT_TRUE(renderAt("AccountClosureBalancePage", kDesktop)) << renderer.errorText().toStdString();
    EXPECT_EQ(valueOf("closureBalance", "animator").value<QObject *>()->property("value").toString(), usdt);
    tap("closureCoin1");
    EXPECT_TRUE(status->isUsdSelected());
    // Compared right after the tap, with no wait: the animator's value has to be the new amount at
    // once, even if the shown number is still counting.
    EXPECT_EQ(valueOf("closureBalance", "animator").value<QObject *>()->property("value").toString(), usd);
    // The button follows the agreement in both directions, so a second tap on the box locks it
    // again. It is never pressed here, and the account stays open.
    EXPECT_EQ(valueOf("closureSubmit", "enabled"), false);
    tap("closureAgreeBox");
    EXPECT_TRUE(c->agreed());
    EXPECT_EQ(valueOf("closureSubmit", "enabled"), true);
    tap("closureAgreeBox");
    EXPECT_EQ(valueOf("closureSubmit", "enabled"), false);
}

TEST_F(ClosureRender, TheAccountFormShowsARefusedAccountUnderItsField)
{
    signIn(QStringLiteral("demo@quorvi.test"));
    ASSERT_TRUE(renderAt("AccountClosureAccountPage", kPhone)) << renderer.errorText().toStdString();
    AccountClosureController *c = findOrCreateClosureController();
    const int depth = AppNavigator::instance()->depth();
    // The named item is a wrapper; the text and the error text belong to the inner item in its
    // "field" property.
    auto *field = valueOf("closureAccountField", "field").value<QQuickItem *>();
    ASSERT_TRUE(field);
    // Empty: the required text, nothing opened.
    tap("closureAccountConfirm");
    EXPECT_EQ(field->property("errorText").toString(), translate("errorTip_required"));
    // Another user's address: refused under the field, no code page.
    field->setProperty("text", QStringLiteral("new@quorvi.test"));
    // The address is set in the controller as well as in the field, so the result does not depend
    // on the page passing on a text that was set from code.
    c->account()->setEmail(QStringLiteral("new@quorvi.test"));
    tap("closureAccountConfirm");
    EXPECT_EQ(c->accountRefusal(), translate("deleteAccount_inputEmail"));
    EXPECT_EQ(field->property("errorText").toString(), translate("deleteAccount_inputEmail"));
    // The depth was taken before the first press, so this covers both the empty and the refused
    // one.
    EXPECT_EQ(AppNavigator::instance()->depth(), depth);
    // The own address opens the code page.
    field->setProperty("text", QStringLiteral("demo@quorvi.test"));
    c->account()->setEmail(QStringLiteral("demo@quorvi.test"));
    tap("closureAccountConfirm");
    EXPECT_EQ(AppNavigator::instance()->currentRoute(), QStringLiteral("AccountClosureCodePage"));
}

TEST_F(ClosureRender, TheCodePageNamesTheMaskedAccountAndAsksForTheConfirmation)
{
    signIn(QStringLiteral("demo@quorvi.test"));
    for (const RenderSize &size : renderSizes()) {
        for (const QString &theme : renderThemes()) {
            SCOPED_TRACE((size.name + " " + theme).toStdString());
            AccountClosureController *c = findOrCreateClosureController();
            c->account()->setEmail(QStringLiteral("demo@quorvi.test"));
            RenderOptions o = options(size.size);
            o.themeMode = theme;
            ASSERT_FALSE(renderer.render(pageUrl("AccountClosureCodePage"), o).isNull()) << renderer.errorText().toStdString();
            EXPECT_TRUE(renderer.errors().isEmpty()) << renderer.errorText().toStdString();
            EXPECT_TRUE(valueOf("closureCodeExplanation", "text").toString().contains(QStringLiteral("*****quorvi.test")));
            // A successful check asks for the confirmation over the page.
            Q_EMIT c->closureConfirmRequested();
            // findChild follows object ownership, not the visual tree, so the dialog may hang
            // below the window's content item or below the page's root; both are tried.
            QObject *dialog = renderer.window()->contentItem()->findChild<QObject *>(QStringLiteral("closureConfirmDialog"));
            if (!dialog)
                dialog = renderer.rootItem()->findChild<QObject *>(QStringLiteral("closureConfirmDialog"));
            ASSERT_TRUE(dialog);
            // The grab below has to wait until the dialog is fully open, or the picture could
            // catch it halfway. The renderer's own picture was taken before the dialog was asked
            // for.
            ASSERT_TRUE(waitUntil([&] { return dialog->property("opened").toBool(); }));
            renderer.window()->grabWindow().save(
                QDir(outputDir(kSubdir)).filePath(QStringLiteral("closure-confirm-%1-%2.png").arg(size.name, theme)));
            // Searched from the window's content item, because the open dialog lies over the page
            // and its button need not be inside the page's root.
            QQuickItem *confirm = findItem(renderer.window()->contentItem(), QStringLiteral("closureConfirm"));
            ASSERT_TRUE(confirm);
            EXPECT_EQ(confirm->property("text").toString(), translate("deleteAccount_confirmBtn"));
            // Each size and theme gets a new controller, so neither the account nor the
            // confirmation request of this pass reaches the next page.
            removeClosureController();
        }
    }
}
