// Registration and password recovery against the sandbox, with the code
// page played by the test's flow layer.
#include "authtesting.h"
#include "logincontroller.h"
#include "passwordrecovery.h"
#include "registercontroller.h"
#include "translationtable.h"

using namespace quorvi;
using namespace quorvi::test;
using quorvi::sandbox::Reply;
using quorvi::sandbox::appPath;
using namespace quorvi::test::authpaths;

namespace {

// The account is part of the path, so each kind of account has an endpoint of its own, and the
// counts below show which one a lookup used.
const QString kQuestionByEmail = appPath(QStringLiteral("/api/mob/ucenter/user/getPasswordQuestionByEmail/demo@quorvi.test"));
const QString kQuestionByPhone = appPath(QStringLiteral("/api/mob/ucenter/user/getPasswordQuestionByPhoneNumber/+819012345678"));

// Hands the controller to the locator, which then owns it, so tests do not delete it. The tag
// "test" is the name to remove it by, as one test does to play a closing dialog.
template <typename T>
T *registered(T *controller)
{
    return locator().put(controller, Registration{QStringLiteral("test"), false, Scope::Session});
}

// These tests drive the controllers directly, and the fixture's layer stands in for the pages: it
// answers the code page with its code and records the pages opened and the steps back.
class FlowsTest : public AuthTest {
protected:
    // Signs in on a fresh login controller; true when it reached "/home".
    bool signsIn(const QString &email, const QString &password)
    {
        LoginController login;
        login.account()->setEmail(email);
        login.setPassword(password);
        try {
            // A refused sign-in can come out as an exception; it is swallowed because the caller
            // only wants the yes or no read from the app below.
            runTask(login.submit());
        } catch (...) {
        }
        const bool in = app->isSignedIn();
        // Signing out again lets a test ask twice in a row. Without it, a rejected old password
        // tried after a good new one would still find the app signed in and count as accepted.
        if (in) {
            app->setIsSignedIn(false);
            app->finishPendingSignOut();
        }
        AppNavigator::instance()->clear();
        return in;
    }

    // Gives a form that passes validation: an e-mail address, two equal passwords with letters and
    // digits, and the agreement ticked. The tests then change only what they are about.
    RegisterController *filledRegistration(const QString &email, const QString &password = QStringLiteral("Fresh1234"))
    {
        auto *r = registered(new RegisterController);
        r->account()->setEmail(email);
        r->setPassword(password);
        r->setConfirmPassword(password);
        r->setAgreed(true);
        return r;
    }
};

TEST_F(FlowsTest, RegistrationSendsOneCodeChecksItAndRegistersWithTheGrantedToken)
{
    RegisterController *r = filledRegistration(QStringLiteral("fresh@quorvi.test"));
    int closed = 0;
    QObject scope; // the connection must not outlive this body's locals
    QObject::connect(r, &RegisterController::closeRequested, &scope, [&] { ++closed; });
    // Runs the flow to its end: the code is sent, the layer has it checked and the account is
    // registered. The checks below therefore see the final state.
    runTask(r->start());

    EXPECT_EQ(layer->results, QList<bool>{true});
    EXPECT_EQ(sandbox().countTo(kSendRegister), 1); // the code page sent no second code
    const auto submit = sandbox().lastRequestTo(kRegister);
    // There may be no such request, so this stands before the pointer is used.
    ASSERT_TRUE(submit);
    const QJsonObject body = submit->json();
    EXPECT_EQ(body.value(QStringLiteral("email")).toString(), QStringLiteral("fresh@quorvi.test"));
    // A null, an absent key and an empty text all read as an empty string here, so this shows only
    // that no number was sent.
    EXPECT_EQ(body.value(QStringLiteral("mobile")).toString(), QString());
    EXPECT_EQ(body.value(QStringLiteral("type")).toInt(), 0);
    EXPECT_EQ(body.value(QStringLiteral("password")), body.value(QStringLiteral("confirmPassword")));
    // Needs the key to be there with the value null: for an absent key QJsonObject gives an
    // undefined value, and isNull() is false for that.
    EXPECT_TRUE(body.value(QStringLiteral("inviterCode")).isNull());
    EXPECT_FALSE(submit->header("otp-token").isEmpty());
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(r->busy());
    EXPECT_FALSE(r->submitting());
    EXPECT_EQ(AuthFlowHost::instance()->successText(), translate(QStringLiteral("successTip_register")));
    EXPECT_TRUE(AuthFlowHost::instance()->successShowing());
    EXPECT_FALSE(app->isSignedIn()); // registering does not sign in

    // Signing in with the new credentials shows that the sandbox kept the account, beyond having
    // accepted the request.
    EXPECT_TRUE(signsIn(QStringLiteral("fresh@quorvi.test"), QStringLiteral("Fresh1234")));
}

TEST_F(FlowsTest, RegistrationByMobileSendsTheFullNumberAndKeepsAnEarlierEmail)
{
    RegisterController *r = filledRegistration(QStringLiteral("typed@quorvi.test"));
    // An earlier press in e-mail mode whose code page was closed unchecked.
    layer->code.reset();
    // Without a code the layer closes its page unchecked. start() then ends without an exception,
    // sends no registration and leaves the controller free for another press.
    runTask(r->start());
    EXPECT_EQ(sandbox().countTo(kRegister), 0);
    EXPECT_FALSE(r->busy());

    // The same controller goes on, which is why the address typed earlier is still there after the
    // switch to mobile.
    layer->code = QStringLiteral("123456");
    r->account()->select(1);
    // The prefix and the number are joined for sending: "+81" and "8011112222" give
    // "+818011112222", both for the code and for the registration.
    r->account()->setPhone(QVariantMap{{QStringLiteral("isoCode"), QStringLiteral("JP")},
                            {QStringLiteral("dialPrefix"), QStringLiteral("+81")},
                            {QStringLiteral("number"), QStringLiteral("8011112222")}});
    runTask(r->start());
    const QJsonObject body = sandbox().lastRequestTo(kRegister)->json();
    EXPECT_EQ(body.value(QStringLiteral("mobile")).toString(), QStringLiteral("+818011112222"));
    // Both accounts are sent, and type 1 tells that the mobile number is the one being registered.
    EXPECT_EQ(body.value(QStringLiteral("email")).toString(), QStringLiteral("typed@quorvi.test"));
    EXPECT_EQ(body.value(QStringLiteral("type")).toInt(), 1);
    EXPECT_EQ(sandbox().lastRequestTo(kSendRegister)->json().value(QStringLiteral("account")).toString(),
              QStringLiteral("+818011112222"));
}

TEST_F(FlowsTest, RegistrationStopsBeforeTheCodePageOnInvalidFieldsAndRefusals)
{
    struct Case {
        const char *what;
        // Each case starts from a valid form and breaks one thing in it, so a refusal has a single
        // cause.
        std::function<void(RegisterController &)> spoil;
    } cases[] = {
        {"agreement unchecked", [](RegisterController &r) { r.setAgreed(false); }},
        {"confirmation differs", [](RegisterController &r) { r.setConfirmPassword(QStringLiteral("Fresh12345")); }},
        {"password without a digit", [](RegisterController &r) {
             // Both fields change together; otherwise the differing confirmation could be the
             // reason for the refusal.
             r.setPassword(QStringLiteral("FreshFresh"));
             r.setConfirmPassword(QStringLiteral("FreshFresh"));
         }},
    };
    for (const Case &c : cases) {
        RegisterController r;
        // This controller lives on the stack and does not go through the locator, so the test
        // starts it by hand.
        r.onInit();
        r.account()->setEmail(QStringLiteral("fresh@quorvi.test"));
        r.setPassword(QStringLiteral("Fresh1234"));
        r.setConfirmPassword(QStringLiteral("Fresh1234"));
        r.setAgreed(true);
        c.spoil(r);
        int refused = 0;
        QObject::connect(&r, &RegisterController::validationFailed, [&] { ++refused; });
        runTask(r.start());
        EXPECT_EQ(refused, 1) << c.what;
    }
    EXPECT_EQ(sandbox().countTo(kSendRegister), 0);

    // An account that exists already: the send is refused, no code page.
    RegisterController *taken = filledRegistration(QStringLiteral("demo@quorvi.test"));
    // The refusal reaches the caller as an ApiError and the user as a toast, and busy has to be
    // cleared on this path too.
    EXPECT_THROW(runTask(taken->start()), ApiError);
    EXPECT_FALSE(taken->busy());
    EXPECT_EQ(layer->codePages, 0);
    EXPECT_EQ(toasts.texts(), QStringList{QStringLiteral("This account is already registered")});
}

TEST_F(FlowsTest, ARefusedRegistrationClearsTheOverlayAndStartsOverWithANewCode)
{
    RegisterController *r = filledRegistration(QStringLiteral("fresh@quorvi.test"));
    // A queued reply is used up by one request, so the second start below gets the sandbox's
    // normal answer.
    sandbox().queueReply(kRegister, Reply::businessError(1010, QStringLiteral("Registration closed")));
    EXPECT_THROW(runTask(r->start()), ApiError);
    EXPECT_FALSE(r->submitting());
    EXPECT_FALSE(r->busy());
    EXPECT_EQ(toasts.texts(), QStringList{QStringLiteral("Registration closed")});

    runTask(r->start());
    // The second attempt asks for a new code and does not reuse the token granted for the first.
    EXPECT_EQ(sandbox().countTo(kSendRegister), 2);
    EXPECT_EQ(sandbox().countTo(kRegister), 2);
}

TEST_F(FlowsTest, ResetByCodeGoesOnAfterTheRecoveryPageHasClosed)
{
    auto *forgot = registered(new ForgotPasswordController);
    int closed = 0;
    QObject scope; // the connection must not outlive this body's locals
    QObject::connect(forgot, &ForgotPasswordController::closeRequested, &scope, [&] {
        // The controller is removed in the middle of its own signal, and the flow must carry on
        // without it. From then on forgot may point to a deleted object, so nothing below uses it.
        ++closed;
        // The dialog closes: its page and controller go.
        locator().remove<ForgotPasswordController>(QStringLiteral("test"));
    });
    forgot->account()->setEmail(QStringLiteral("demo@quorvi.test"));
    // Returns at once and leaves the work running, so the test waits for the reset page to be
    // opened.
    forgot->startResetByCode(0);
    ASSERT_TRUE(waitUntil([&] { return !layer->pages.isEmpty(); }));
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(layer->backs, 1);
    EXPECT_TRUE(layer->pages.last().first.toString().endsWith(QStringLiteral("ResetPasswordPage.qml")));
    // Everything but the reset page has let go of the session by now.
    spin(20);
    // Objects given to deleteLater() would otherwise stay until the event loop got to them.
    // Deleting them now makes the hold count below show only who really still holds the session.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ResetPasswordController *reset = layer->lastResetPage();
    ASSERT_TRUE(reset);
    QPointer<OtpSessionController> session = reset->session();
    ASSERT_TRUE(session);
    EXPECT_EQ(session->holdCount(), 1);
    EXPECT_EQ(session->purpose(), OtpPurpose::passwordReset);

    int resetClosed = 0;
    QObject resetScope; // the connection must not outlive this body's locals
    QObject::connect(reset, &ResetPasswordController::closeRequested, &resetScope, [&] { ++resetClosed; });
    reset->setNewPassword(QStringLiteral("Renewed99"));
    reset->setConfirmPassword(QStringLiteral("Renewed99"));
    reset->submit();
    ASSERT_TRUE(waitUntil([&] { return resetClosed == 1; }));
    const auto sent = sandbox().lastRequestTo(kReset);
    // The session must be compared here, while the reset page still keeps it alive.
    EXPECT_EQ(QString::fromUtf8(sent->header("otp-token")), session->otpToken());
    EXPECT_FALSE(session->otpToken().isEmpty());
    layer->resetPages.clear(); // the page closes: the session goes with it
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(session);
    EXPECT_EQ(AuthFlowHost::instance()->successText(), translate(QStringLiteral("Success")));
    EXPECT_TRUE(signsIn(QStringLiteral("demo@quorvi.test"), QStringLiteral("Renewed99")));
    // The old password has to be refused as well; the sign-in above alone would not show that it
    // was replaced.
    EXPECT_FALSE(signsIn(QStringLiteral("demo@quorvi.test"), QStringLiteral("Demo1234")));
}

TEST_F(FlowsTest, ResetSendsOneRequestAndRefusesUnsentPasswords)
{
    // A session on the stack with a token the sandbox did not issue: enough for the checks made
    // before sending, and refused once a request goes out.
    OtpSessionController session;
    session.setOtpToken(QStringLiteral("not-granted"));
    ResetPasswordController reset(&session);
    int refused = 0;
    QObject::connect(&reset, &ResetPasswordController::validationFailed, [&] { ++refused; });
    // A blank inside a password is refused before any request.
    reset.setNewPassword(QStringLiteral("Renewed 99"));
    reset.setConfirmPassword(QStringLiteral("Renewed 99"));
    reset.submit();
    reset.setNewPassword(QStringLiteral("Renewed99"));
    // The second refusal has another cause: the new password is now valid, but the confirmation
    // ends in 98 and not 99.
    reset.setConfirmPassword(QStringLiteral("Renewed98"));
    reset.submit();
    EXPECT_EQ(refused, 2);
    EXPECT_EQ(sandbox().countTo(kReset), 0);

    reset.setConfirmPassword(QStringLiteral("Renewed99"));
    // The first reset is still under way when the second is asked for. The second then ends
    // quietly with no request of its own, and only the first carries the server's refusal.
    auto first = reset.submitPasswordReset();
    auto second = reset.submitPasswordReset();
    runTask(std::move(second));
    EXPECT_THROW(runTask(std::move(first)), ApiError); // the token was never granted
    EXPECT_EQ(sandbox().countTo(kReset), 1);
    EXPECT_FALSE(reset.busy());
}

TEST_F(FlowsTest, SecurityQuestionGrantsTheResetToken)
{
    SecurityQuestionQuery query;
    query.type = LoginType::mobile;
    query.mobile = QStringLiteral("+819012345678");
    // The test makes no call to load the question; the controller fetches it by itself once it is
    // registered.
    auto *question = registered(new SecurityQuestionController(query));
    ASSERT_TRUE(waitUntil([&] { return !question->question().isEmpty(); }));
    EXPECT_EQ(question->question(), QStringLiteral("What was the name of your first pet?"));
    EXPECT_EQ(sandbox().countTo(kQuestionByPhone), 1);

    // A wrong answer is dealt with inside the controller: it shows a toast, throws nothing and
    // opens no page, so the same controller can take the right answer next.
    runTask(question->verifyAnswer(QStringLiteral("Rex")));
    EXPECT_EQ(toasts.texts(), QStringList{QStringLiteral("The answer is not correct")});
    EXPECT_TRUE(layer->pages.isEmpty());
    EXPECT_FALSE(question->busy());

    runTask(question->verifyAnswer(QStringLiteral("mochi")));
    ASSERT_EQ(layer->pages.size(), 1);
    spin(20);
    ResetPasswordController *reset = layer->lastResetPage();
    ASSERT_TRUE(reset);
    reset->setNewPassword(QStringLiteral("Answered7"));
    reset->setConfirmPassword(QStringLiteral("Answered7"));
    // No code was sent in this flow; the token for this request was granted by the answer, and the
    // sign-in below shows that it was accepted.
    runTask(reset->submitPasswordReset());
    EXPECT_TRUE(signsIn(QStringLiteral("demo@quorvi.test"), QStringLiteral("Answered7")));
}

TEST_F(FlowsTest, QuestionLookupsUseThePathOfTheirKindAndDropStaleOrFailedAnswers)
{
    SecurityQuestionQuery byEmail;
    // The type is left at its default, which is e-mail, as the requests counted on the e-mail path
    // show.
    byEmail.email = QStringLiteral("demo@quorvi.test");
    SecurityQuestionController question(byEmail);
    // The queued reply goes to the first lookup and arrives 150 ms late; the second lookup gets
    // the sandbox's own answer well before that.
    sandbox().queueReply(kQuestionByEmail, Reply::legacy(QJsonObject{{QStringLiteral("question"), QStringLiteral("Old?")}}).after(150));
    question.fetchSecurityQuestion(); // answered late
    question.fetchSecurityQuestion(); // the newer lookup
    ASSERT_TRUE(waitUntil([&] { return !question.question().isEmpty(); }));
    // Waits longer than the 150 ms delay, so the late "Old?" has arrived by now and must have been
    // dropped in favour of the newer lookup.
    spin(250);
    EXPECT_EQ(question.question(), QStringLiteral("What was the name of your first pet?"));
    EXPECT_EQ(sandbox().countTo(kQuestionByEmail), 2);
}

TEST_F(FlowsTest, FailedQuestionLookupShowsNothingAndKeepsTheQuestion)
{
    SecurityQuestionQuery unknown;
    unknown.email = QStringLiteral("nobody@quorvi.test");
    SecurityQuestionController question(unknown);
    // An unknown account is no error for the caller: the task ends normally and the question stays
    // empty.
    runTask(question.loadQuestion());
    EXPECT_TRUE(question.question().isEmpty());
    sandbox().setReply(appPath(QStringLiteral("/api/mob/ucenter/user/getPasswordQuestionByEmail/nobody@quorvi.test")),
                       Reply::malformedJson());
    // An unreadable reply does throw, unlike the unknown account above, but it also leaves the
    // question empty and shows no toast.
    EXPECT_THROW(runTask(question.loadQuestion()), ApiError);
    EXPECT_TRUE(question.question().isEmpty());
    EXPECT_TRUE(toasts.list.isEmpty());
}

} // namespace
