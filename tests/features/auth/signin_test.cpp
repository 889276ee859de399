// Sign-in against the in-process sandbox: the password grant, the login
// info, the signed-in switch and "/home"; every failure leaves the form
// usable with busy reset.
#include "authtesting.h"
#include "logincontroller.h"
#include "userstatuscontroller.h"

#include <buildsettings.h>

using namespace quorvi;
using namespace quorvi::test;
using quorvi::sandbox::Reply;
using quorvi::sandbox::appPath;
using quorvi::sandbox::authPath;

namespace {

const QString kToken = authPath(QStringLiteral("/oauth2/token"));
const QString kLoginInfo = appPath(QStringLiteral("/app-api/v1/public/login-info"));

// The dial prefix and the digits stay separate here. The sign-in joins them, so "9012345678"
// becomes the user name "+819012345678" that the mobile test expects.
QVariantMap japanesePhone(const QString &digits)
{
    return {{QStringLiteral("isoCode"), QStringLiteral("JP")},
            {QStringLiteral("dialPrefix"), QStringLiteral("+81")},
            {QStringLiteral("number"), digits}};
}

class SignInTest : public AuthTest {
protected:
    // The base fixture is set up before the controller is created. Each test gets its own
    // controller, so no input, error or busy flag carries over from one to the next.
    void SetUp() override
    {
        AuthTest::SetUp();
        login = std::make_unique<LoginController>();
    }
    // Only fills in the form. The caller submits, which leaves room to script a sandbox reply
    // first.
    void fillDemo()
    {
        login->account()->setEmail(QStringLiteral("demo@quorvi.test"));
        login->setPassword(QStringLiteral("Demo1234"));
    }
    std::unique_ptr<LoginController> login;
};

TEST_F(SignInTest, DemoUserReachesHomeWithTheStoreFilled)
{
    fillDemo();
    runTask(login->submit());

    EXPECT_FALSE(login->busy());
    EXPECT_EQ(AppNavigator::instance()->routes(), QStringList{QStringLiteral("/home")});
    EXPECT_TRUE(app->isSignedIn());
    EXPECT_EQ(app->userId(), QStringLiteral("100001"));
    // The token's value is not fixed by the test. Below, it is compared with the one the login
    // info request carried.
    EXPECT_FALSE(users->accessToken().isEmpty());
    EXPECT_EQ(users->tokenType(), QStringLiteral("Bearer"));
    EXPECT_EQ(users->readUserValue<QString>(UserStoreKey::nickName), QStringLiteral("Demo Trader"));
    // The stored mobile has the same joined form, prefix plus digits, that the mobile sign-in
    // sends as its user name.
    EXPECT_EQ(users->readUserValue<QString>(UserStoreKey::mobile), QStringLiteral("+819012345678"));
    // The status controller is found through the locator, not created here. The ASSERT stops the
    // test before the lines below would dereference a null pointer.
    auto *status = locator().find<UserStatusController>();
    ASSERT_TRUE(status);
    EXPECT_EQ(status->openStatus(), OpenStatusEnum::opened);
    EXPECT_EQ(status->kycStatus(), OpenStatusEnum::opened);
    EXPECT_TRUE(status->hasBindBank());
    EXPECT_TRUE(toasts.list.isEmpty()) << toasts.list.join(QLatin1Char('|')).toStdString();

    // The token request: form-encoded, HTTP Basic client credentials.
    const auto req = sandbox().lastRequestTo(kToken);
    ASSERT_TRUE(req);
    EXPECT_EQ(req->header("Authorization"), QByteArrayLiteral("Basic ") + build::oauthClientCredential);
    EXPECT_TRUE(req->header("Content-Type").startsWith("application/x-www-form-urlencoded"));
    const QUrlQuery form = req->form();
    // FullyDecoded undoes the percent-encoding, so the comparison is with the text as typed and
    // not with its form on the wire.
    EXPECT_EQ(form.queryItemValue(QStringLiteral("username"), QUrl::FullyDecoded), QStringLiteral("demo@quorvi.test"));
    EXPECT_EQ(form.queryItemValue(QStringLiteral("grant_type")), QStringLiteral("password"));
    // "0" stands for the e-mail mode and "1" for the mobile mode, the same numbers that select()
    // takes.
    EXPECT_EQ(form.queryItemValue(QStringLiteral("type")), QStringLiteral("0"));
    // Only the presence of the field is checked, so the key must be sent whatever its value is.
    EXPECT_TRUE(form.hasQueryItem(QStringLiteral("captchaId")));
    // The login info goes with the new token.
    EXPECT_EQ(sandbox().lastRequestTo(kLoginInfo)->accessToken(), users->accessToken());
}

TEST_F(SignInTest, MobileSignInSendsPlusDialCodeAndDigitsAndIgnoresTheEmail)
{
    login->account()->setEmail(QStringLiteral("someone@else.test"));
    // Index 1 is the mobile mode. The e-mail set just before stays in its field, and the test
    // shows that it does not leak into the request.
    login->account()->select(1);
    login->account()->setPhone(japanesePhone(QStringLiteral("9012345678")));
    login->setPassword(QStringLiteral("Demo1234"));
    EXPECT_EQ(login->account()->loginTypeFlags(), (QVariantList{false, true}));
    runTask(login->submit());

    const QUrlQuery form = sandbox().lastRequestTo(kToken)->form();
    EXPECT_EQ(form.queryItemValue(QStringLiteral("username"), QUrl::FullyDecoded), QStringLiteral("+819012345678"));
    EXPECT_EQ(form.queryItemValue(QStringLiteral("type")), QStringLiteral("1"));
    // The number belongs to the same demo account, so both ways of signing in must end at the same
    // user id.
    EXPECT_EQ(app->userId(), QStringLiteral("100001"));

    // Back on e-mail, the number is ignored.
    LoginController again;
    // Fills in the number in mobile mode and then returns to mode 0. The mode at the time of the
    // submit decides the user name, not the field that was filled in last.
    again.account()->select(1);
    again.account()->setPhone(japanesePhone(QStringLiteral("9012345678")));
    again.account()->select(0);
    again.account()->setEmail(QStringLiteral("nobank@quorvi.test"));
    again.setPassword(QStringLiteral("Demo1234"));
    runTask(again.submit());
    EXPECT_EQ(sandbox().lastRequestTo(kToken)->form().queryItemValue(QStringLiteral("username"), QUrl::FullyDecoded),
              QStringLiteral("nobank@quorvi.test"));
}

TEST_F(SignInTest, InvalidFieldsSendNothing)
{
    // Each row breaks one field and keeps the other good, so a refusal can come only from the
    // fault named. "Demo 1234" is 9 characters long and passes the length rule, which leaves the
    // inner blank as the reason.
    struct Case {
        const char *what;
        QString email;
        QString password;
    } cases[] = {
        {"empty e-mail", QString(), QStringLiteral("Demo1234")},
        {"bad e-mail", QStringLiteral("demo@quorvi"), QStringLiteral("Demo1234")},
        {"7 characters", QStringLiteral("demo@quorvi.test"), QStringLiteral("Demo123")},
        {"17 characters", QStringLiteral("demo@quorvi.test"), QStringLiteral("Demo1234567890123")},
        {"no upper-case letter", QStringLiteral("demo@quorvi.test"), QStringLiteral("demo1234")},
        {"no digit", QStringLiteral("demo@quorvi.test"), QStringLiteral("DemoDemo")},
        {"an inner blank", QStringLiteral("demo@quorvi.test"), QStringLiteral("Demo 1234")},
    };
    for (const Case &c : cases) {
        // A new controller for each row makes the count of refusals this row's alone.
        LoginController controller;
        int refused = 0;
        QObject::connect(&controller, &LoginController::validationFailed, [&] { ++refused; });
        controller.account()->setEmail(c.email);
        controller.setPassword(c.password);
        // Refused input ends the task normally, without an exception. A request that fails makes
        // it throw, as the next test shows.
        runTask(controller.submit());
        EXPECT_EQ(refused, 1) << c.what;
        EXPECT_FALSE(controller.busy()) << c.what;
    }
    LoginController mobile;
    mobile.account()->select(1);
    // A country without digits counts as no number at all, so the form is refused although the
    // phone map is not empty.
    mobile.account()->setPhone(japanesePhone(QString()));
    mobile.setPassword(QStringLiteral("Demo1234"));
    runTask(mobile.submit());
    EXPECT_FALSE(mobile.accountError().isEmpty());
    // One check at the end covers all eight submits, the seven rows and the mobile one.
    EXPECT_EQ(sandbox().countTo(kToken), 0);
}

TEST_F(SignInTest, FailuresLeaveTheFormUsableWithBusyReset)
{
    // A row without a reply function scripts nothing: the sandbox itself then refuses a wrong
    // password. The other rows replace the answer of one path, so the same form meets a fault at
    // the token or at the login info.
    struct Case {
        const char *what;
        QString path;
        std::function<Reply()> reply;
        int toastsShown;
    } cases[] = {
        {"wrong password", QString(), nullptr, 1},
        {"token refused with a business code", kToken,
         [] { return Reply::businessError(1009, QStringLiteral("Account locked")); }, 1},
        {"login info refused", kLoginInfo, [] { return Reply::businessError(500, QStringLiteral("Try later")); }, 1},
        {"login info without data", kLoginInfo, [] { return Reply::ok(); }, 1},
        {"login info unreadable", kLoginInfo, [] { return Reply::malformedJson(); }, 1},
        {"token never answered", kToken, [] { return Reply::noAnswer(); }, 1},
    };
    ClockSpeed fast(50); // the 10 s wait for an answer passes in 200 ms
    for (const Case &c : cases) {
        // Scripts and toasts of the row before are dropped first. Otherwise an old fault would
        // still answer, and the toast count would include earlier messages.
        sandbox().clearScripts();
        toasts.clear();
        if (c.reply)
            sandbox().setReply(c.path, c.reply());
        LoginController controller;
        controller.account()->setEmail(QStringLiteral("demo@quorvi.test"));
        // "Wrong1234" satisfies the local password rules, so it reaches the sandbox. A password
        // that broke them would be stopped in the form and the task would not throw.
        controller.setPassword(c.reply ? QStringLiteral("Demo1234") : QStringLiteral("Wrong1234"));
        // The failure leaves the task as an exception. The busy flag is looked at afterwards, so
        // it must be reset on that path as well.
        EXPECT_THROW(runTask(controller.submit()), std::exception) << c.what;
        EXPECT_FALSE(controller.busy()) << c.what;
        EXPECT_FALSE(app->isSignedIn()) << c.what;
        EXPECT_TRUE(AppNavigator::instance()->routes().isEmpty()) << c.what;
        EXPECT_EQ(toasts.count(), c.toastsShown) << c.what << ": " << toasts.list.join(QLatin1Char('|')).toStdString();
        // The form is kept: the same controller signs in once the fault is gone.
        sandbox().clearScripts();
        controller.setPassword(QStringLiteral("Demo1234"));
        runTask(controller.submit());
        EXPECT_TRUE(app->isSignedIn()) << c.what;
        // Undoes the successful sign-in before the next row. A switch left on or a route left in
        // the list would fail that row's checks for "still signed out".
        app->setIsSignedIn(false);
        AppNavigator::instance()->clear();
        app->finishPendingSignOut();
    }
}

TEST_F(SignInTest, LoginInfoWithoutAUserIdStaysSignedOutWithoutAMessage)
{
    // The answer is a success with a user in it, but without an id. This is not treated as a
    // failure: the task ends without an exception, a toast or a route.
    sandbox().setReply(kLoginInfo, Reply::ok(QJsonObject{{QStringLiteral("userInfo"),
                                                          QJsonObject{{QStringLiteral("nickName"), QStringLiteral("x")}}}}));
    fillDemo();
    runTask(login->submit());
    EXPECT_FALSE(login->busy());
    EXPECT_FALSE(app->isSignedIn());
    EXPECT_TRUE(AppNavigator::instance()->routes().isEmpty());
    EXPECT_TRUE(toasts.list.isEmpty());
    EXPECT_FALSE(users->accessToken().isEmpty()); // the token stays stored
}

TEST_F(SignInTest, AbsentAndUnknownStatusCodesCountAsNotOpened)
{
    // Starts from the demo user's real login info and changes three fields, so whatever differs
    // from the first test comes from those. Untouched, the same user gives opened, opened and a
    // bound bank.
    QJsonObject info = sandbox().state<sandbox::AccountState>().userByEmail(QStringLiteral("demo@quorvi.test"))->loginInfoJson();
    QJsonObject user = info.value(QStringLiteral("userInfo")).toObject();
    user.remove(QStringLiteral("kycStatus"));
    user.remove(QStringLiteral("hasBindBank"));
    // insert() replaces the value already there. 7 plays the unknown code and the two removed keys
    // the absent ones; both must end as unopened.
    user.insert(QStringLiteral("openStatus"), 7);
    info.insert(QStringLiteral("userInfo"), user);
    sandbox().setReply(kLoginInfo, Reply::ok(info));
    // The user-status refresh would bring the real state; keep it away.
    sandbox().setReply(appPath(QStringLiteral("/app-api/v1/public/get-user-status")), Reply::noAnswer());

    fillDemo();
    runTask(login->submit());
    auto *status = locator().find<UserStatusController>();
    ASSERT_TRUE(status);
    EXPECT_EQ(status->openStatus(), OpenStatusEnum::unopened);
    EXPECT_EQ(status->kycStatus(), OpenStatusEnum::unopened);
    EXPECT_FALSE(status->hasBindBank());
    // Missing or unknown status codes do not stop the sign-in, which still ends at "/home".
    EXPECT_EQ(AppNavigator::instance()->currentRoute(), QStringLiteral("/home"));
}

TEST_F(SignInTest, ADoubleSubmitSendsOneRequest)
{
    fillDemo();
    // A QCoro task starts at the call and runs to its first wait, so the first submit has already
    // set the busy flag when the second one looks at it.
    auto first = login->submit();
    auto second = login->submit();
    // The second task is run first on purpose. It must end at once without touching the flag,
    // which still belongs to the first and is checked on the next line.
    runTask(std::move(second));
    EXPECT_TRUE(login->busy());
    runTask(std::move(first));
    EXPECT_EQ(sandbox().countTo(kToken), 1);
    EXPECT_FALSE(login->busy());
}

// The busy flag has a cap: a hung sign-in leaves the button usable again.
// A press after the cap starts a new sign-in, and the late answer of the
// one it superseded is dropped: it neither signs in nor clears the newer
// press's flag.
TEST_F(SignInTest, TheBusyCapEnablesTheButtonAndALaterPressSupersedesTheHungSignIn)
{
    // The answers are held back and released in turn, and the app clock
    // decides the caps: the order of events is the test's, whatever the
    // machine's load.
    LoginController capped(timing::Ms(600));
    // Runs the normal token route on a copy of the request and holds its answer back. The reply is
    // therefore a real one, and releaseHeld() decides when it arrives.
    sandbox().setHandler(kToken, [](sandbox::Sandbox &sb, const sandbox::RecordedRequest &req) {
        sandbox::RecordedRequest copy = req;
        return (*sb.routes().match(copy))(sb, copy).heldBack();
    });
    capped.account()->setEmail(QStringLiteral("demo@quorvi.test"));
    capped.setPassword(QStringLiteral("Demo1234"));
    bool firstEnded = false;
    // The lambda captures nothing and takes its inputs as parameters. It is a temporary, so
    // captures would be gone after the first wait, while parameters live in the coroutine's frame.
    // "ended" is a reference, so firstEnded must outlive the task.
    auto first = [](QCoro::Task<> t, bool &ended) -> QCoro::Task<> {
        co_await std::move(t);
        ended = true;
    }(capped.submit(), firstEnded);
    EXPECT_TRUE(capped.busy());
    // Waits until the request has arrived before the clock is sped up, so that the cap runs out
    // during a sign-in that is really hanging.
    ASSERT_TRUE(waitUntil([&] { return sandbox().heldCount(kToken) == 1; }));
    {
        // At a hundred times the speed, the 600 ms cap passes in about 6 ms. The block limits the
        // fast clock to this wait.
        ClockSpeed fast(100); // the cap runs out; the answer is still held
        ASSERT_TRUE(waitUntil([&] { return !capped.busy(); }));
    }
    // The cap resets the flag only. The first task itself still waits for its answer.
    EXPECT_FALSE(firstEnded);

    // The second press's cap does not run out while the test looks: the
    // clock runs at a hundredth of real time from here.
    ClockSpeed slow(0.01);
    // At a hundredth of the speed, this press's 600 ms cap would take 60 s of real time, so a busy
    // flag that goes off early can only be the late answer's doing.
    auto second = capped.submit();
    EXPECT_TRUE(capped.busy());
    ASSERT_TRUE(waitUntil([&] { return sandbox().heldCount(kToken) == 2; }));
    ASSERT_TRUE(sandbox().releaseHeld(kToken)); // the first press's answer, late
    // firstEnded is set only if the awaited task does not throw, so the superseded sign-in ends
    // quietly and not as a failure.
    ASSERT_TRUE(waitUntil([&] { return firstEnded; }));
    EXPECT_TRUE(capped.busy());
    EXPECT_FALSE(app->isSignedIn());
    // The late token is dropped before it is stored, and no login info is asked for with it.
    EXPECT_TRUE(users->accessToken().isEmpty());
    EXPECT_EQ(sandbox().countTo(kLoginInfo), 0);

    ASSERT_TRUE(sandbox().releaseHeld(kToken));
    runTask(std::move(second));
    EXPECT_FALSE(capped.busy());
    EXPECT_TRUE(app->isSignedIn());
    // Two presses give two token requests but one login info request, the one of the press that
    // counted.
    EXPECT_EQ(sandbox().countTo(kToken), 2);
    EXPECT_EQ(sandbox().countTo(kLoginInfo), 1);
}

// Outer blanks of a password pass the check and are sent as typed.
TEST_F(SignInTest, APasswordWithOuterBlanksIsSentAsTyped)
{
    login->account()->setEmail(QStringLiteral("demo@quorvi.test"));
    login->setPassword(QStringLiteral(" Demo1234 "));
    // The check removes the outer blanks first: 10 characters as typed, 8 without them.
    EXPECT_TRUE(login->passwordError().isEmpty());
    EXPECT_THROW(runTask(login->submit()), std::exception); // the demo password has no blanks
    // One request shows that the exception came from the sandbox's refusal and not from the form's
    // own check.
    ASSERT_EQ(sandbox().countTo(kToken), 1);
    EXPECT_EQ(sandbox().lastRequestTo(kToken)->form().queryItemValue(QStringLiteral("password"), QUrl::FullyDecoded),
              QStringLiteral(" Demo1234 "));
}

TEST_F(SignInTest, FooterShowsTheYearAndTheBuildNumber)
{
    const QString footer = login->footerText();
    EXPECT_TRUE(footer.contains(QString::number(QDate::currentDate().year())));
    // The build number is written out here, so raising it in the build settings means changing
    // this line too.
    EXPECT_TRUE(footer.endsWith(QStringLiteral("  |  v63")));
}

} // namespace
