// The one-time-code session and the code page's controller: endpoints by
// purpose, the 60 s resend wait on the sped-up clock, checks and tokens,
// and the session's lifetime across the pages that hold it.
#include "authapi.h"
#include "authtesting.h"

using namespace quorvi;
using namespace quorvi::test;
using quorvi::sandbox::Reply;
using quorvi::sandbox::appPath;
using namespace quorvi::test::authpaths;

namespace {


class OtpTest : public AuthTest {
protected:
    // A session for the demo user's e-mail.
    std::unique_ptr<OtpSessionController> session(OtpPurpose purpose, const QString &email = QStringLiteral("demo@quorvi.test"))
    {
        auto s = std::make_unique<OtpSessionController>();
        s->setPurpose(purpose);
        s->setEmail(email);
        s->setMobile(QStringLiteral("+819012345678"));
        return s;
    }
};

TEST_F(OtpTest, EachPurposeSendsAndChecksAtItsEndpoints)
{
    signInAs(QStringLiteral("demo@quorvi.test")); // the account change needs a session
    struct Case {
        OtpPurpose purpose;
        QString account;
        QString send;
        QString check;
    } cases[] = {
        {OtpPurpose::registration, QStringLiteral("fresh@quorvi.test"), kSendRegister, kVerifyRegister},
        {OtpPurpose::passwordReset, QStringLiteral("demo@quorvi.test"), kSendCaptcha, kValidCaptcha},
        {OtpPurpose::deleteAccount, QStringLiteral("demo@quorvi.test"), kSendCaptcha, kValidCaptcha},
        {OtpPurpose::accountChange, QStringLiteral("changed@quorvi.test"), kSendChange, kVerifyRegister},
    };
    for (const Case &c : cases) {
        sandbox().clearRequests();
        auto s = session(c.purpose, c.account);
        runTask(s->sendOtp());
        const auto sent = sandbox().lastRequestTo(c.send);
        ASSERT_TRUE(sent) << enumName(c.purpose).toStdString();
        EXPECT_EQ(sent->json(), (QJsonObject{{QStringLiteral("account"), c.account}, {QStringLiteral("type"), 0}}));
        EXPECT_TRUE(runTask(s->checkOtp(QStringLiteral("123456"))));
        const auto checked = sandbox().lastRequestTo(c.check);
        ASSERT_TRUE(checked) << enumName(c.purpose).toStdString();
        EXPECT_EQ(checked->json().value(QStringLiteral("code")).toString(), QStringLiteral("123456"));
        EXPECT_FALSE(s->otpToken().isEmpty());
        EXPECT_EQ(sandbox().countTo(c.send) + sandbox().countTo(c.check), 2);
    }
    // A mobile account sends the full number with type 1.
    auto mobile = session(OtpPurpose::passwordReset);
    mobile->setLoginType(LoginType::mobile);
    runTask(mobile->sendOtp());
    EXPECT_EQ(sandbox().lastRequestTo(kSendCaptcha)->json(),
              (QJsonObject{{QStringLiteral("account"), QStringLiteral("+819012345678")}, {QStringLiteral("type"), 1}}));
}

TEST_F(OtpTest, TheResendWaitCountsDownSixtySecondsInOneSecondTicks)
{
    auto s = session(OtpPurpose::passwordReset);
    QList<int> seen;
    QObject scope; // the connection must not outlive this body's locals
    QObject::connect(s.get(), &OtpSessionController::countdownChanged, &scope, [&] { seen << s->countdown(); });
    // The sends go out on the real clock: on the sped-up one the client's
    // receive timeout would last a few milliseconds.
    runTask(s->sendOtpWithCountdown());
    EXPECT_TRUE(s->sending());
    EXPECT_TRUE(s->isCountdownRunning());
    // A second request during the wait sends nothing.
    runTask(s->sendOtpWithCountdown());
    EXPECT_EQ(sandbox().countTo(kSendCaptcha), 1);

    {
        // The wait once more on a sped-up clock, which a timer takes at its start.
        ClockSpeed fast(200); // 60 s in 300 ms
        s->resetOtpCountdown();
        seen.clear();
        s->startOtpCountdown();
        ASSERT_TRUE(waitUntil([&] { return !s->sending(); }, 3000));
    }
    EXPECT_EQ(s->countdown(), 60);
    QList<int> expected;
    for (int n = 59; n >= 1; --n)
        expected << n;
    expected << 60;
    EXPECT_EQ(seen, expected);
    EXPECT_FALSE(s->isCountdownRunning());

    // Once the wait is over, a new request goes out.
    runTask(s->sendOtpWithCountdown());
    EXPECT_EQ(sandbox().countTo(kSendCaptcha), 2);
}

TEST_F(OtpTest, AFailedSendEndsTheWaitAtOnce)
{
    auto s = session(OtpPurpose::passwordReset, QStringLiteral("nobody@quorvi.test"));
    EXPECT_THROW(runTask(s->sendOtpWithCountdown()), ApiError);
    EXPECT_FALSE(s->sending());
    EXPECT_EQ(s->countdown(), 60);
    EXPECT_FALSE(s->isCountdownRunning());
    EXPECT_EQ(toasts.texts(), QStringList{QStringLiteral("No account is registered with this address")});
}

TEST_F(OtpTest, ChecksKeepTheTokenOnlyWhenTheServerGrantsOne)
{
    auto s = session(OtpPurpose::passwordReset);
    runTask(s->sendOtp());

    // A refused code: the token stays as it was, checking is cleared.
    s->setOtpToken(QStringLiteral("earlier"));
    EXPECT_THROW(runTask(s->checkOtp(QStringLiteral("000000"))), ApiError);
    EXPECT_EQ(s->otpToken(), QStringLiteral("earlier"));
    EXPECT_FALSE(s->checking());

    // A reply without data fails like a refused code, with a message.
    toasts.clear();
    sandbox().queueReply(kValidCaptcha, Reply::ok());
    EXPECT_THROW(runTask(s->checkOtp(QStringLiteral("123456"))), ApiError);
    EXPECT_EQ(s->otpToken(), QStringLiteral("earlier"));
    EXPECT_EQ(toasts.count(), 1);

    // A grant without a token leaves none: no "otp-token" header at all.
    sandbox().queueReply(kValidCaptcha, Reply::ok(QJsonObject{{QStringLiteral("info"), 1}}));
    EXPECT_TRUE(runTask(s->checkOtp(QStringLiteral("123456"))));
    EXPECT_TRUE(s->otpToken().isEmpty());
    EXPECT_TRUE(otpTokenHeader(s->otpToken()).isEmpty());
    EXPECT_EQ(OtpCheckResult::fromJson(QJsonObject{{QStringLiteral("token"), QJsonValue::Null}}).token, std::nullopt);
    EXPECT_EQ(OtpCheckResult::fromJson(QJsonObject{{QStringLiteral("token"), 42}}).token, QStringLiteral("42"));

    // A second check while one runs answers false and sends nothing more.
    sandbox().queueReply(kValidCaptcha, Reply::ok(QJsonObject{{QStringLiteral("token"), QStringLiteral("t")}}).after(100));
    const int before = sandbox().countTo(kValidCaptcha);
    auto first = s->checkOtp(QStringLiteral("123456"));
    EXPECT_TRUE(s->checking());
    EXPECT_FALSE(runTask(s->checkOtp(QStringLiteral("123456"))));
    EXPECT_TRUE(runTask(std::move(first)));
    EXPECT_EQ(sandbox().countTo(kValidCaptcha), before + 1);
    EXPECT_EQ(s->otpToken(), QStringLiteral("t"));

    // Under skipCheck the typed code is the token, without a request.
    s->setSkipCheck(true);
    EXPECT_TRUE(runTask(s->checkOtp(QStringLiteral("654321"))));
    EXPECT_EQ(s->otpToken(), QStringLiteral("654321"));
    EXPECT_EQ(sandbox().countTo(kValidCaptcha), before + 1);
}

TEST_F(OtpTest, TheCodePageSendsOnceWithinTheWaitAndSubmitsAtTheSixthCharacter)
{
    ClockSpeed fast(20);
    OtpSessionController *s = OtpSessionController::obtain();
    s->setPurpose(OtpPurpose::passwordReset);
    s->setEmail(QStringLiteral("demo@quorvi.test"));
    {
        OtpCodeEntryController first(s);
        first.onInit();
        ASSERT_TRUE(waitUntil([&] { return sandbox().countTo(kSendCaptcha) == 1 && s->sending(); }));
    }
    OtpCodeEntryController entry(s);
    entry.onInit();
    spin(50);
    EXPECT_EQ(sandbox().countTo(kSendCaptcha), 1); // the second opening shows the running wait

    int shakes = 0, invalid = 0;
    QList<bool> finished;
    QObject::connect(&entry, &OtpCodeEntryController::shakeRequested, [&] { ++shakes; });
    QObject::connect(&entry, &OtpCodeEntryController::invalid, [&] { ++invalid; });
    QObject::connect(&entry, &OtpCodeEntryController::finished, [&](bool ok) { finished << ok; });

    EXPECT_FALSE(entry.updateCode(QStringLiteral("12345")));
    EXPECT_FALSE(entry.codeComplete());
    EXPECT_FALSE(entry.codeError().isEmpty());
    runTask(entry.checkOtpAndContinue());
    EXPECT_EQ(invalid, 1);
    EXPECT_EQ(sandbox().countTo(kValidCaptcha), 0);

    EXPECT_TRUE(entry.updateCode(QStringLiteral("000000"))); // the sixth character submits
    EXPECT_TRUE(entry.codeError().isEmpty());
    runTask(entry.checkOtpAndContinue());
    EXPECT_EQ(shakes, 1);
    EXPECT_TRUE(finished.isEmpty());

    // A shorter text clears completion but keeps the code entered last.
    entry.updateCode(QStringLiteral("00000"));
    EXPECT_FALSE(entry.codeComplete());
    EXPECT_EQ(entry.enteredCode(), QStringLiteral("000000"));

    entry.updateCode(QStringLiteral("123456"));
    runTask(entry.checkOtpAndContinue());
    EXPECT_EQ(finished, QList<bool>{true});

    // With a follow-up action the page stays and the action runs instead.
    int verified = 0;
    s->setOnVerified([&] { ++verified; });
    s->setSkipCheck(true);
    runTask(entry.checkOtpAndContinue());
    EXPECT_EQ(verified, 1);
    EXPECT_EQ(finished.size(), 1);
    s->release();
}

// Every owner gets a session of its own: account closure after a password
// reset, or a contact change after a registration, never inherits a running
// countdown or a granted token. A session lives while it is held.
TEST_F(OtpTest, EachOwnerGetsAFreshSessionThatLivesWhileHeld)
{
    QPointer<OtpSessionController> first = OtpSessionController::obtain();
    first->setPurpose(OtpPurpose::passwordReset);
    first->startOtpCountdown();
    first->setOtpToken(QStringLiteral("granted"));
    QPointer<OtpSessionController> second = OtpSessionController::obtain();
    ASSERT_NE(first, second);
    EXPECT_FALSE(second->sending());
    EXPECT_EQ(second->countdown(), OtpSessionController::kResendWaitSeconds);
    EXPECT_TRUE(second->otpToken().isEmpty());
    EXPECT_EQ(second->purpose(), OtpPurpose::registration);
    EXPECT_TRUE(first->sending()); // the first flow goes on undisturbed

    {
        OtpCodeEntryController page(first);
        first->release(); // its owner has gone; the page still holds it
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(first);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(first);
    EXPECT_TRUE(second);
    second->release();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(second);
}

TEST_F(OtpTest, AccountsInPathsArePercentEncoded)
{
    EXPECT_EQ(pathSegment(QStringLiteral("+819012345678")), QStringLiteral("%2B819012345678"));
    EXPECT_EQ(pathSegment(QStringLiteral("a.b_c-d@x.test")), QStringLiteral("a.b_c-d%40x.test"));
    EXPECT_EQ(pathSegment(QStringLiteral("a/../b?c#d")), QStringLiteral("a%2F..%2Fb%3Fc%23d"));
    ApiRequest r;
    r.path = QStringLiteral("/api/mob/ucenter/user/getPasswordQuestionByEmail/") + pathSegment(QStringLiteral("x/../y@z.test"));
    const QByteArray url = LegacyApiClient::instance().urlFor(r).toEncoded();
    EXPECT_TRUE(url.endsWith("/getPasswordQuestionByEmail/x%2F..%2Fy%40z.test")) << url.toStdString();
}

} // namespace
