// The sign-in pages rendered offscreen at both window sizes in both themes
// (<build>/test-output/auth/), failing on any QML error or warning; and the
// login page's layout rule.
#include "appnavigator.h"
#include "authcontrollers.h"
#include "authtesting.h"
#include "logincontroller.h"
#include "pagerender.h"
#include "sandboxfixture.h"
#include "toastcenter.h"

#include <QFile>
#include <QPointer>
#include <QSignalSpy>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QQuickWindow>
#include <QTest>

using namespace quorvi;
using namespace quorvi::test;

namespace {

// Shared by the tests that open the login page by itself; the end-to-end test at the bottom
// reaches it through AppRoot.qml instead.
const QUrl kLoginPage(QStringLiteral("qrc:/Quorvi/Auth/LoginPage.qml"));

class AuthPages : public SandboxTest {
protected:
    void SetUp() override
    {
        // The base goes first here and last in TearDown, so the locator and the navigator are
        // touched only while the sandbox stands.
        SandboxTest::SetUp();
        locator().put(new LoginController);
        AppNavigator::instance()->clear();
    }
    void TearDown() override
    {
        AppNavigator::instance()->clear();
        SandboxTest::TearDown();
    }
    // As a member it exists before SetUp runs and goes after TearDown, so "/home" can be opened
    // for the whole test. The sign-in test waits for this route.
    StandInRoute home{QStringLiteral("/home")};
    // The common starting point, returned by value so that each test can change its own copy.
    // Tests that check state rather than pictures cut the settling time from 250 ms to 30.
    RenderOptions options(QSize size = {1280, 800}) const
    {
        RenderOptions o;
        o.size = size;
        o.frame = QStringLiteral("AppRouteFrame");
        o.settleMs = 250;
        return o;
    }
    // Four files are two window sizes times two themes, so a smaller number means that a render
    // failed. The renderer comes by reference and the file list is computed before the body runs,
    // so errors() already includes what that render reported. EXPECT is used so that a test of
    // several pages goes on to the next one.
    void expectClean(PageRenderer &r, const QStringList &files)
    {
        EXPECT_EQ(files.size(), 4) << r.errorText().toStdString();
        EXPECT_TRUE(r.errors().isEmpty()) << r.errorText().toStdString();
    }
};

TEST_F(AuthPages, LoginPage)
{
    PageRenderer r;
    expectClean(r, r.renderAll(kLoginPage, QStringLiteral("auth"), QStringLiteral("login"), options()));
    // The whole compact column, for looking at below the fold.
    const QImage tall = r.render(kLoginPage, options({393, 1900}));
    // A null image means the render failed, and there would be nothing to save. The size keeps the
    // phone's width of 393 and only stretches the height.
    ASSERT_FALSE(tall.isNull());
    tall.save(outputDir(QStringLiteral("auth")) + QStringLiteral("/login-phone-full.png"));
}

// The wide layout needs a width of at least 1120 and a height of at least 760. The cases sit on
// both edges: 1119x900 is one pixel too narrow and 1400x759 one pixel too low, so both are
// compact, while 1120x760 is just enough.
TEST_F(AuthPages, LoginLayoutFollowsTheWindow)
{
    struct Case {
        QSize size;
        bool compact;
    } cases[] = {{{1119, 900}, true}, {{1120, 760}, false}, {{1400, 759}, true}, {{393, 851}, true}, {{1280, 800}, false}};
    for (const Case &c : cases) {
        PageRenderer r;
        RenderOptions o = options(c.size);
        // The property is read from the root item below, so the page is rendered without a frame.
        // A property that an item does not have would read as false, which is why the cases
        // expecting true matter as much as the others.
        o.frame.clear();
        o.settleMs = 30;
        ASSERT_FALSE(r.render(kLoginPage, o).isNull()) << r.errorText().toStdString();
        EXPECT_EQ(r.rootItem()->property("compact").toBool(), c.compact) << c.size.width() << "x" << c.size.height();
    }
}

// A page of the flows opened in the auth layer over an empty page stack.
QByteArray layerWith(const QByteArray &open)
{
    // The text in open is pasted in as it stands, so it must be valid JavaScript; it can use the
    // ids flows and root. "flows.showRecoveryChooser()" becomes the body of the callLater
    // function. Qt.callLater puts the call off until the whole tree has been created, so the layer
    // and the route host are complete when the page opens. The session property is there for
    // RenderOptions::properties to fill and for the snippets to read as root.session.
    return "import QtQuick\nimport Quorvi.Ui\nimport Quorvi.Auth\nItem {\n  id: root\n  property var session: null\n"
           "  RouteHost { anchors.fill: parent; initialRoute: \"\" }\n"
           "  AuthFlowLayer { id: flows\n    Component.onCompleted: Qt.callLater(() => { " + open + " })\n  }\n}\n";
}

TEST_F(AuthPages, RegistrationDialog)
{
    PageRenderer r;
    // Qt.resolvedUrl leaves an absolute qrc address as it is, so this names the page in the same
    // way as the plain strings in the tests below.
    expectClean(r, r.renderAllInline(layerWith("flows.showAuthDialog(Qt.resolvedUrl('qrc:/Quorvi/Auth/RegisterPage.qml'), {embedded: true})"),
                                     QStringLiteral("auth"), QStringLiteral("register-dialog"), options()));
}

TEST_F(AuthPages, RecoveryDialogsAndChooser)
{
    PageRenderer r;
    expectClean(r, r.renderAllInline(layerWith("flows.showRecoveryChooser()"), QStringLiteral("auth"),
                                     QStringLiteral("recovery-chooser"), options()));
    // The recovery page has two modes, chosen by the pair of properties. Here loginType 1 is the
    // mobile account and the code goes by SMS; the next render uses 0, the e-mail account, with
    // the security question.
    expectClean(r, r.renderAllInline(
                       layerWith("flows.showAuthDialog('qrc:/Quorvi/Auth/ForgotPasswordPage.qml', "
                                 "{loginType: 1, useSecurityQuestion: false, embedded: true})"),
                       QStringLiteral("auth"), QStringLiteral("forgot-by-sms"), options()));
    expectClean(r, r.renderAllInline(
                       layerWith("flows.showAuthDialog('qrc:/Quorvi/Auth/ForgotPasswordPage.qml', "
                                 "{loginType: 0, useSecurityQuestion: true, embedded: true})"),
                       QStringLiteral("auth"), QStringLiteral("forgot-by-question"), options()));
}

TEST_F(AuthPages, CodeSecurityQuestionAndResetPages)
{
    // The test keeps its own hold on the session from here to release() at the end, so the same
    // session serves all three pages through every size and theme.
    auto *session = OtpSessionController::obtain();
    session->setLoginType(LoginType::mobile);
    session->setMobile(QStringLiteral("+819012345678"));
    session->setPurpose(OtpPurpose::passwordReset);
    session->startOtpCountdown(); // a code was sent just now: the page sends none
    PageRenderer r;
    RenderOptions o = options();
    // Wrapped as a plain QObject pointer, which the var property of the inline root takes; the
    // snippets then read it as root.session.
    o.properties = {{QStringLiteral("session"), QVariant::fromValue<QObject *>(session)}};
    // The request goes through AuthFlowHost and not through flows, so the way from the host to the
    // layer's sheet is exercised too.
    expectClean(r, r.renderAllInline(layerWith("AuthFlowHost.otpPageRequested(1, root.session)"),
                                     QStringLiteral("auth"), QStringLiteral("otp-sheet"), o));
    // This page is described by the query values alone: queryType 0 goes with queryEmail. The
    // session is still set on the root, but the snippet does not pass it on.
    expectClean(r, r.renderAllInline(
                       layerWith("flows.pushPage('qrc:/Quorvi/Auth/SecurityQuestionPage.qml', "
                                 "{queryType: 0, queryEmail: 'demo@quorvi.test'})"),
                       QStringLiteral("auth"), QStringLiteral("security-question"), o));
    expectClean(r, r.renderAllInline(layerWith("flows.pushPage('qrc:/Quorvi/Auth/ResetPasswordPage.qml', "
                                               "{session: root.session})"),
                                     QStringLiteral("auth"), QStringLiteral("reset-password"), o));
    // Released only after the last render, because the pages above read the session while they are
    // shown.
    session->release();
}

// The toast of a refused code, registration or answer must be visible over
// the sheet or dialog the flow is in.
TEST_F(AuthPages, TheFlowsErrorToastsShowOverTheirSheetsAndDialogs)
{
    auto *session = OtpSessionController::obtain();
    session->setLoginType(LoginType::email);
    session->setEmail(QStringLiteral("demo@quorvi.test"));
    session->setPurpose(OtpPurpose::registration);
    // The running countdown keeps the code sheet from sending a code of its own when it opens.
    session->startOtpCountdown();
    struct Case {
        const char *name;
        QByteArray open;
        const char *toast;
    } cases[] = {
        {"code sheet", "AuthFlowHost.otpPageRequested(1, root.session)", "The code is not correct"},
        {"registration dialog", "flows.showAuthDialog('qrc:/Quorvi/Auth/RegisterPage.qml', {embedded: true})",
         "This account is already registered"},
        {"recovery dialog", "flows.showAuthDialog('qrc:/Quorvi/Auth/ForgotPasswordPage.qml', "
                            "{loginType: 0, useSecurityQuestion: true, embedded: true})", "The answer is not correct"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PageRenderer r;
        RenderOptions o = options();
        // Light only, because the check below tells the toast from the surface behind it by its
        // darkness.
        o.themeMode = QStringLiteral("light");
        o.settleMs = 400; // the popup's enter transition
        o.properties = {{QStringLiteral("session"), QVariant::fromValue<QObject *>(session)}};
        ASSERT_FALSE(r.renderInline(layerWith(c.open), o).isNull()) << r.errorText().toStdString();
        // As the HTTP layer's toast sink shows it (this fixture records the sink).
        ToastCenter::instance()->showToast(QString::fromLatin1(c.toast), 3000);
        // Searched from the window, so the lookup does not depend on the toast being inside the
        // page's root item.
        auto *box = r.window()->findChild<QQuickItem *>(QStringLiteral("toastBox"));
        ASSERT_TRUE(box);
        // A box still fading in would let the light surface show through and spoil the colour
        // check, so full opacity is waited for.
        ASSERT_TRUE(waitUntil([&] { return box->opacity() >= 1.0; }));
        spin(50);
        const QImage shot = r.window()->grabWindow();
        // Saved before the colour is checked, so the picture is there to look at when the check
        // fails. The case name makes the file name: "code sheet" gives toast-over-code-sheet.png.
        shot.save(outputDir(QStringLiteral("auth")) + QStringLiteral("/toast-over-%1.png")
                                                         .arg(QString::fromLatin1(c.name).replace(' ', '-')));
        // Scene coordinates are used directly as image pixels, which holds at a device pixel ratio
        // of 1.
        const QPointF topLeft = box->mapToScene(QPointF(0, 0));
        // Samples one point just inside the box: with its corner at (500.5, 40) that is pixel
        // (508, 46). Lightness runs from 0 to 255, so below 60 is the dark toast; a light sheet or
        // dialog lying over it would give a much higher value.
        EXPECT_LT(QColor(shot.pixel(int(topLeft.x()) + 8, int(topLeft.y()) + 6)).lightness(), 60);
        // The toast centre outlives the renderer, so the toast is cleared before the next case
        // puts up its own.
        ToastCenter::instance()->reset();
    }
    session->release();
}

TEST_F(AuthPages, RecoveryPagesGoOnThePageStackAndEveryWayBackClosesThem)
{
    // Declared before the route and the renderer, so it is destroyed after them and the page file
    // stays on disk for as long as they can use it.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile base(dir.filePath(QStringLiteral("BasePage.qml")));
    ASSERT_TRUE(base.open(QIODevice::WriteOnly));
    base.write("import QtQuick\nItem {}\n");
    // Closing writes the buffered text to disk before the QML engine reads the file.
    base.close();
    StandInRoute baseRoute(QStringLiteral("/t/base"), QUrl::fromLocalFile(base.fileName()));

    PageRenderer r;
    RenderOptions o = options();
    o.settleMs = 30;
    ASSERT_FALSE(r.renderInline("import QtQuick\nimport Quorvi.Ui\nimport Quorvi.Auth\nItem {\n"
                                "  RouteHost { objectName: \"stack\"; anchors.fill: parent; initialRoute: \"/t/base\" }\n"
                                "  AuthFlowLayer {}\n}\n",
                                o)
                     .isNull())
        << r.errorText().toStdString();
    AppNavigator *nav = AppNavigator::instance();
    QQuickItem *stack = findItem(r.rootItem(), QStringLiteral("stack"));
    ASSERT_TRUE(stack);
    // Depth 1 is the base page alone and depth 2 one flow page above it. The depth can be right
    // while the stack is still moving, so busy is waited for too; the next step then starts from a
    // stack at rest.
    auto depthIs = [&](int depth) {
        return waitUntil([&] { return stack->property("depth").toInt() == depth && !stack->property("busy").toBool(); });
    };
    AuthFlowHost *host = AuthFlowHost::instance();
    SecurityQuestionQuery query;
    query.type = LoginType::email;
    query.email = QStringLiteral("demo@quorvi.test");

    // The page's own back button.
    host->showSecurityQuestionPage(query);
    ASSERT_TRUE(depthIs(2));
    // A flow page stands on the navigator under its bare page name, while a registered route keeps
    // its path, such as "/t/base".
    EXPECT_EQ(nav->currentRoute(), QStringLiteral("SecurityQuestionPage"));
    // Searched from the current item, so the button belongs to the page in front.
    QQuickItem *back = findItem(stack->property("currentItem").value<QQuickItem *>(), QStringLiteral("flowPageBack"));
    ASSERT_TRUE(back);
    QMetaObject::invokeMethod(back, "clicked");
    ASSERT_TRUE(depthIs(1));
    EXPECT_EQ(nav->currentRoute(), QStringLiteral("/t/base"));

    // The flow's back (after a checked code) and the page asking to close.
    auto *session = OtpSessionController::obtain();
    // Set directly in place of a code being checked, since only the way back matters here.
    session->setOtpToken(QStringLiteral("otp-token"));
    host->showResetPasswordPage(session);
    ASSERT_TRUE(depthIs(2));
    EXPECT_EQ(nav->currentRoute(), QStringLiteral("ResetPasswordPage"));
    host->backOnce();
    ASSERT_TRUE(depthIs(1));

    host->showSecurityQuestionPage(query);
    ASSERT_TRUE(depthIs(2));
    // The pages are nested: the stack's item holds the flow page in its page property, and that
    // one holds the actual page in its own. The close request is emitted on the innermost, as if
    // the page had asked for it itself.
    QQuickItem *page = stack->property("currentItem").value<QQuickItem *>()->property("page").value<QQuickItem *>();
    ASSERT_TRUE(page);
    QMetaObject::invokeMethod(page->property("page").value<QQuickItem *>(), "closeRequested");
    ASSERT_TRUE(depthIs(1));
    // Nothing of the layer is left to go back to.
    host->backOnce();
    // The extra backOnce() must do nothing: if it popped whatever is on top, the base route would
    // be gone from this list.
    EXPECT_EQ(nav->routes(), QStringList{QStringLiteral("/t/base")});
    session->release();
    EXPECT_TRUE(r.errors().isEmpty()) << r.errorText().toStdString();
}

} // namespace

namespace {

// Types into a field of the page as a user does.
void typeInto(QQuickItem *root, const char *fieldName, const QString &text)
{
    auto *field = findItem(root, QString::fromLatin1(fieldName));
    // A failed ASSERT leaves only this helper; the test that called it goes on with its next line.
    ASSERT_TRUE(field) << fieldName;
    QVariant input = field->property("inputItem");
    // property() gives an invalid QVariant for a name the item does not have, and that tells the
    // two kinds of field apart.
    if (!input.isValid()) // the account field holds its input one level down
        input = field->property("field").value<QQuickItem *>()->property("inputItem");
    auto *item = input.value<QQuickItem *>();
    ASSERT_TRUE(item) << fieldName;
    // Key events are sent to the window, which passes them to the item with focus, so the focus
    // has to be set first.
    item->forceActiveFocus();
    // toLatin1() gives 0 for a character outside Latin-1, so keep the typed text within that
    // range.
    for (const QChar ch : text)
        QTest::keyClick(item->window(), ch.toLatin1());
}

// Emits the clicked signal by name and sends no mouse event. The handler runs even if the item is
// covered or disabled, so a test using this does not show that a user could reach the button.
void click(QQuickItem *root, const char *name)
{
    auto *item = findItem(root, QString::fromLatin1(name));
    ASSERT_TRUE(item) << name;
    QMetaObject::invokeMethod(item, "clicked");
}

// The flow pages make their own controllers from what they are given: the
// question page asks for the question of the account it was opened for and
// checks the answer it holds; the reset page holds the session it was given
// while it is open; each controller goes with its page.
TEST_F(AuthPages, FlowPagesMakeTheirControllersFromWhatTheyAreGiven)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile base(dir.filePath(QStringLiteral("BasePage.qml")));
    ASSERT_TRUE(base.open(QIODevice::WriteOnly));
    base.write("import QtQuick\nItem {}\n");
    base.close();
    StandInRoute baseRoute(QStringLiteral("/t/flows"), QUrl::fromLocalFile(base.fileName()));
    PageRenderer r;
    RenderOptions o = options();
    o.settleMs = 30;
    ASSERT_FALSE(r.renderInline("import QtQuick\nimport Quorvi.Ui\nimport Quorvi.Auth\nItem {\n"
                                "  RouteHost { objectName: \"stack\"; anchors.fill: parent; initialRoute: \"/t/flows\" }\n"
                                "  AuthFlowLayer {}\n}\n",
                                o)
                     .isNull())
        << r.errorText().toStdString();
    AppNavigator *nav = AppNavigator::instance();
    QQuickItem *stack = findItem(r.rootItem(), QStringLiteral("stack"));
    ASSERT_TRUE(stack);
    // Steps through the holder and the flow page to the actual page and gives null as soon as one
    // of them is not there yet, so it can be polled while a page is still loading.
    auto topPage = [&]() -> QQuickItem * {
        auto *holder = stack->property("currentItem").value<QQuickItem *>();
        auto *flowPage = holder ? holder->property("page").value<QQuickItem *>() : nullptr;
        return flowPage ? flowPage->property("page").value<QQuickItem *>() : nullptr;
    };
    auto controllerOf = [](QQuickItem *page) { return page ? page->property("controller").value<QObject *>() : nullptr; };
    AuthFlowHost *host = AuthFlowHost::instance();

    SecurityQuestionQuery query;
    query.type = LoginType::mobile;
    query.mobile = QStringLiteral("+819012345678");
    host->showSecurityQuestionPage(query);
    // Both conditions are needed: the route name can be in place before the page is, and the
    // controller is read from the page.
    ASSERT_TRUE(waitUntil([&] { return nav->currentRoute() == QStringLiteral("SecurityQuestionPage") && topPage(); }));
    QQuickItem *questionPage = topPage();
    // A QPointer turns null when its object is deleted, which is how the test later sees that the
    // controller went with its page.
    QPointer<QObject> question = controllerOf(questionPage);
    ASSERT_TRUE(question);
    EXPECT_EQ(question->property("queryType").toInt(), 1);
    EXPECT_EQ(question->property("queryMobile").toString(), query.mobile);
    // The question comes from the sandbox in its own time. The count that follows shows that it
    // was asked for once, on the phone number's path.
    ASSERT_TRUE(waitUntil([&] { return !question->property("question").toString().isEmpty(); }));
    EXPECT_EQ(sandbox().countTo(sandbox::appPath(
        QStringLiteral("/api/mob/ucenter/user/getPasswordQuestionByPhoneNumber/+819012345678"))),
              1);
    EXPECT_FALSE(question->property("answerError").toString().isEmpty()) << "no answer yet";

    // The controller is known here only as a QObject, so the signal is given in its string form. A
    // wrong name would compile and leave the count at 0, which the check below would catch.
    QSignalSpy answerErrors(question.data(), SIGNAL(answerChanged()));
    typeInto(questionPage, "answerField", QStringLiteral("mochi"));
    EXPECT_EQ(question->property("answer").toString(), QStringLiteral("mochi"));
    EXPECT_TRUE(question->property("answerError").toString().isEmpty());
    // Only the fact of a change is fixed, not one signal for each of the five letters.
    EXPECT_GE(answerErrors.count(), 1);

    // The granted answer opens the reset page with a session of its own.
    click(questionPage, "verifyButton");
    // The test does not open the reset page itself; the accepted answer has to lead there.
    ASSERT_TRUE(waitUntil([&] { return nav->currentRoute() == QStringLiteral("ResetPasswordPage") && topPage(); }));
    EXPECT_TRUE(waitUntil([&] { return !question; })) << "the question page's controller goes with its page";
    QPointer<QObject> reset = controllerOf(topPage());
    ASSERT_TRUE(reset);
    // A QPointer only watches the session and takes no hold, so the count of 1 below belongs to
    // the controller alone.
    QPointer<OtpSessionController> session = reset->property("session").value<OtpSessionController *>();
    ASSERT_TRUE(session);
    EXPECT_FALSE(session->otpToken().isEmpty());
    EXPECT_EQ(session->holdCount(), 1) << "the reset page's controller holds it";

    host->backOnce();
    // The controller goes first and lets go of the session, which then has no holder left and is
    // deleted.
    ASSERT_TRUE(waitUntil([&] { return !reset; }));
    EXPECT_TRUE(waitUntil([&] { return !session; })) << "the last holder has let go";
    EXPECT_TRUE(r.errors().isEmpty()) << r.errorText().toStdString();
}

TEST_F(AuthPages, TheFormSignsInByEmailAndByMobile)
{
    // An e-mail address is sent as typed. A mobile number is typed without its prefix and sent
    // with it: 9012345678 becomes +819012345678.
    struct Case {
        bool mobile;
        QString account;
        QString expectedUsername;
    } cases[] = {
        {false, QStringLiteral("demo@quorvi.test"), QStringLiteral("demo@quorvi.test")},
        {true, QStringLiteral("9012345678"), QStringLiteral("+819012345678")},
    };
    for (const Case &c : cases) {
        // SetUp, or the pass before, has already put one in. It is replaced before the page loads,
        // so that the page takes up a controller without the last account, password or mode.
        locator().remove<LoginController>();
        locator().put(new LoginController);
        PageRenderer r;
        RenderOptions o = options();
        o.frame.clear();
        o.settleMs = 30;
        ASSERT_FALSE(r.render(kLoginPage, o).isNull()) << r.errorText().toStdString();
        QQuickItem *root = r.rootItem();
        if (c.mobile)
            locator().find<LoginController>()->account()->select(1);
        // Gives the page time to follow the switch to mobile before its account field is looked up
        // and typed into.
        spin(30);
        typeInto(root, "loginAccountField", c.account);
        typeInto(root, "loginPasswordField", QStringLiteral("Demo1234"));
        click(root, "loginButton");
        ASSERT_TRUE(waitUntil([&] { return AppNavigator::instance()->currentRoute() == QStringLiteral("/home"); }))
            << c.expectedUsername.toStdString();
        const auto token = sandbox().lastRequestTo(sandbox::authPath(QStringLiteral("/oauth2/token")));
        // The plus sign is sent as %2B, which the default decoding of QUrlQuery leaves as it is;
        // full decoding turns it back into "+".
        EXPECT_EQ(token->form().queryItemValue(QStringLiteral("username"), QUrl::FullyDecoded), c.expectedUsername);
        EXPECT_TRUE(r.errors().isEmpty()) << r.errorText().toStdString();
        // Puts everything back for the next pass. The pending sign-out is finished now so that it
        // cannot run in the middle of the next sign-in, and the routes are cleared because a
        // leftover "/home" would satisfy the wait at once.
        app->setIsSignedIn(false);
        app->finishPendingSignOut();
        AppNavigator::instance()->clear();
    }
}

} // namespace

namespace {

// The page in front has finished moving in (a moving stack takes no input).
bool showsSettled(QQuickItem *root, const char *name)
{
    // Gives false while either item is still to be created, so it can be polled from the first
    // moment.
    QQuickItem *stack = findItem(root, QStringLiteral("routeHost"));
    QQuickItem *item = findItem(root, QString::fromLatin1(name));
    return item && item->isVisible() && stack && !stack->property("busy").toBool();
}

using SignInEndToEnd = SandboxTest;

// The whole way a newcomer goes in the app window: the login page, the demo
// user's credentials typed in, the home frame with the session stored, and
// out again through the rail's logout.
TEST_F(SignInEndToEnd, TheDemoUserSignsInToTheHomeFrameAndOutAgain)
{
    AppNavigator::instance()->clear();
    ASSERT_TRUE(AppNavigator::instance()->replaceAll(QStringLiteral("/login")));
    PageRenderer r;
    RenderOptions o;
    o.ready = [](QQuickItem *root) { return showsSettled(root, "loginAccountField"); };
    ASSERT_FALSE(r.render(QUrl(QStringLiteral("qrc:/Quorvi/Ui/AppRoot.qml")), o).isNull()) << r.errorText().toStdString();
    // The window's content item stays the same while pages come and go beneath it, so this pointer
    // serves for the whole test.
    QQuickItem *root = r.window()->contentItem();

    typeInto(root, "loginAccountField", QStringLiteral("demo@quorvi.test"));
    typeInto(root, "loginPasswordField", QStringLiteral("Demo1234"));
    click(root, "loginButton");
    ASSERT_TRUE(waitUntil([&] { return showsSettled(root, "homeFrame"); }, 10000)) << r.errorText().toStdString();
    // A single entry shows that the login page was replaced and not left underneath, where a step
    // back would reach it.
    EXPECT_EQ(AppNavigator::instance()->routes(), QStringList{QStringLiteral("/home")});
    EXPECT_TRUE(app->isSignedIn());
    EXPECT_EQ(app->userId(), QStringLiteral("100001"));
    EXPECT_EQ(users->readUserValue<QString>(UserStoreKey::nickName), QStringLiteral("Demo Trader"));
    // The login page must be gone from the tree, not just hidden; the same is asked of the home
    // frame after the logout.
    EXPECT_FALSE(findItem(root, QStringLiteral("loginAccountField")));
    spin(200);
    r.window()->grabWindow().save(outputDir(QStringLiteral("auth")) + QStringLiteral("/signed-in-home.png"));

    click(root, "railLogout");
    ASSERT_TRUE(waitUntil([&] { return showsSettled(root, "loginAccountField"); }, 10000));
    EXPECT_FALSE(app->isSignedIn());
    EXPECT_EQ(AppNavigator::instance()->routes(), QStringList{QStringLiteral("/login")});
    EXPECT_FALSE(findItem(root, QStringLiteral("homeFrame")));
    // Covers the whole way in and out: a toast recorded at any step fails the test, and the texts
    // are printed joined by "|".
    EXPECT_TRUE(toasts.list.isEmpty()) << toasts.list.join(QLatin1Char('|')).toStdString();
    AppNavigator::instance()->clear();
}

} // namespace
