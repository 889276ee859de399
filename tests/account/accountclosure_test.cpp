// The account closure against the sandbox: both flows end to end with the
// page stack after each step, the one request per press, the request's body
// and headers, the refusals of the account form (the signed-in account
// only), the failures that keep the user signed in, and what is left after
// a closure (nothing of the session, no chat file, a fresh flow for the
// next user).
#include "../features/auth/authtesting.h"
#include "accountclosurecontroller.h"
#include "accountpages.h"
#include "appnavigator.h"
#include "authapi.h"
#include "chatdatabase.h"
#include "otpcodeentrycontroller.h"
#include "otpsessioncontroller.h"
#include "sessionrecords.h"
#include "sessionservices.h"
#include "storekeys.h"
#include "translationtable.h"
#include "apierror.h"
#include "apiprovider.h"
#include "keyvaluestore.h"

#include <QFile>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "qtprinters.h"

using namespace quorvi;
using namespace quorvi::test;

namespace {

const QString kDeleteUser = sandbox::appPath(QStringLiteral("/app-api/v1/public/delete-user"));
const QString kUserStatus = sandbox::appPath(QStringLiteral("/app-api/v1/public/get-user-status"));
const QString kPersonalInfo = QStringLiteral("/test/personal-info");
const QString kReasonRoute = QString::fromLatin1(accountroute::ClosureReason);
const QString kAccountRoute = QString::fromLatin1(accountroute::ClosureAccount);
const QString kLogin = QStringLiteral("/login");

class ClosureTest : public AuthTest {
protected:
    void SetUp() override
    {
        AuthTest::SetUp();
        ASSERT_TRUE(m_chatDir.isValid());
        appRegistrations = locator().registrations();
        // The app root's part: a sign-out shows the sign-in page alone.
        QObject::connect(app, &AppStateController::replaceRouteRequested, app,
                         [](const QString &route) { AppNavigator::instance()->replaceAll(route); });
    }

    // Signs in as a seeded user with the login info stored, the chat
    // database in the test's own folder, on the personal-info page.
    void signIn(const QString &email)
    {
        userId = signInAs(email);
        const sandbox::DemoUser *user = sandbox().state<sandbox::AccountState>().userByEmail(email);
        ASSERT_TRUE(user);
        users->saveLoginInfo(LoginInfo::fromJson(user->loginInfoJson()));
        locator().remove<ChatDatabase>({}, true);
        auto *db = locator().put(new ChatDatabase(userId, m_chatDir.path()), sessionPermanent());
        ASSERT_NO_THROW(runTask(db->countUnreadMessages(userId))); // the file is made at the first statement
        chatFile = db->filePath();
        ASSERT_TRUE(QFile::exists(chatFile));
        AppNavigator::instance()->replaceAll(QStringLiteral("/home"));
        AppNavigator::instance()->push(kPersonalInfo);
    }

    static QStringList stack() { return AppNavigator::instance()->routes(); }
    // The registrations less the sign-in page's controller, which the
    // sign-out's "/login" brings.
    static std::vector<std::pair<std::string, QString>> withoutSignInPage(std::vector<std::pair<std::string, QString>> r)
    {
        std::erase_if(r, [](const auto &e) { return e.first.find("LoginController") != std::string::npos; });
        return r;
    }
    QStringList flowStack(const QStringList &pages) const { return QStringList{"/home", kPersonalInfo} + pages; }

    // What a code page does with the code typed: asks for it, checks it.
    bool typeCode(AccountClosureController *c, const QString &code)
    {
        OtpCodeEntryController entry(c->session());
        c->attachCodePage();
        runTask(c->session()->sendOtpWithCountdown());
        entry.updateCode(code);
        QSignalSpy confirm(c, &AccountClosureController::closureConfirmRequested);
        runTask(entry.checkOtpAndContinue());
        return confirm.count() == 1;
    }

    // The sign-out's clean-up, without waiting for its 300 ms.
    void finishSignOut()
    {
        if (app->isSignOutPending())
            app->finishPendingSignOut();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QString userId;
    QString chatFile;
    std::vector<std::pair<std::string, QString>> appRegistrations;
    StandInRoute personalInfo{kPersonalInfo};
    StandInRoute login{kLogin};

private:
    QTemporaryDir m_chatDir;
};

// The session is over and nothing of it is left: no entry of the 53, no
// object of the session scope, no chat file.
#define EXPECT_SESSION_GONE()                                                                          \
    do {                                                                                               \
        EXPECT_FALSE(app->isSignedIn());                                                               \
        for (const UserStoreKeyInfo &k : userStoreKeys())                                              \
            EXPECT_FALSE(locator().find<KeyValueStore>()->contains(QString::fromLatin1(k.text))) << k.text; \
        EXPECT_EQ(withoutSignInPage(locator().registrations()), appRegistrations);                     \
        EXPECT_TRUE(waitUntil([&] { return !QFile::exists(chatFile); }));                              \
        EXPECT_FALSE(QFile::exists(chatFile + "-wal"));                                                \
        EXPECT_FALSE(QFile::exists(chatFile + "-shm"));                                                \
    } while (false)

} // namespace

TEST_F(ClosureTest, AnOpenedAccountClosesWithItsReasonAndTheSessionEnds)
{
    signIn(QStringLiteral("demo@quorvi.test"));
    const QString oldToken = accessToken;
    AppNavigator::instance()->push(kReasonRoute);
    AccountClosureController *c = findOrCreateClosureController();
    QPointer<OtpSessionController> session = c->session();
    c->selectClosureReason(2);
    EXPECT_FALSE(c->isReasonStepComplete());
    c->setOtherReasonText(QStringLiteral("Moving my savings elsewhere"));
    EXPECT_TRUE(c->isReasonStepComplete());
    ClosurePages::instance()->openPage(QString::fromLatin1(closurepage::Notice));
    ClosurePages::instance()->openPage(QString::fromLatin1(closurepage::Balance));
    EXPECT_EQ(stack(), flowStack({kReasonRoute, "AccountClosureNoticePage", "AccountClosureBalancePage"}));
    // The balance page finds the same controller.
    EXPECT_EQ(findOrCreateClosureController(), c);
    c->setAgreed(true);

    // Two quick presses: one request.
    c->submitClosureWithReason();
    EXPECT_TRUE(c->busy());
    c->submitClosureWithReason();
    ASSERT_TRUE(waitUntil([&] { return !app->isSignedIn(); }));
    EXPECT_EQ(sandbox().countTo(kDeleteUser), 1);
    const auto request = sandbox().lastRequestTo(kDeleteUser);
    EXPECT_EQ(request->json(), (QJsonObject{{"userId", QJsonValue::Null}, {"reason", "Moving my savings elsewhere"}}));
    EXPECT_TRUE(request->header("otp-token").isEmpty()); // no code step, no token
    // The completion page over the sign-in page; its Confirm leaves the sign-in page.
    EXPECT_EQ(stack(), (QStringList{kLogin, "AccountClosureCompletePage"}));
    EXPECT_TRUE(toasts.texts().isEmpty());
    AppNavigator::instance()->pop();
    EXPECT_EQ(stack(), QStringList{kLogin});

    finishSignOut();
    EXPECT_TRUE(waitUntil([&] { return session.isNull(); })); // a deferred delete from a deferred delete
    EXPECT_SESSION_GONE();

    // The account is gone on the server: its token signs out, its sign-in is refused.
    users->saveToken(OAuthToken{oldToken, QStringLiteral("refresh"), QStringLiteral("Bearer"), 7200});
    try {
        runTask(apiProvider().fetchUserStatus());
        ADD_FAILURE() << "the closed account's token still works";
    } catch (const UnauthorizedError &) {
        // HTTP 401 with 10010
    }
    PasswordLoginForm form;
    form.username = QStringLiteral("demo@quorvi.test");
    form.password = QString::fromLatin1(sandbox::kDemoPassword);
    EXPECT_ANY_THROW(runTask(requestPasswordToken(apiProvider(), form)));
}

TEST_F(ClosureTest, TheCodeFlowVerifiesTheOwnAccountAndSendsItsToken)
{
    signIn(QStringLiteral("new@quorvi.test"));
    AppNavigator::instance()->push(kAccountRoute);
    AccountClosureController *c = findOrCreateClosureController();
    c->account()->setEmail(QStringLiteral("NEW@quorvi.test"));
    EXPECT_EQ(c->maskedClosureAccount(), QStringLiteral("*****uorvi.test"));
    ASSERT_TRUE(c->startClosureCodeStep());
    EXPECT_EQ(stack(), flowStack({kAccountRoute, "AccountClosureCodePage"}));
    EXPECT_EQ(c->session()->purpose(), OtpPurpose::deleteAccount);

    // The sixth digit checks the code; the confirmation opens over the code page.
    ASSERT_TRUE(typeCode(c, QStringLiteral("123456")));
    EXPECT_EQ(sandbox().countTo(authpaths::kSendCaptcha), 1);
    const QString token = c->session()->otpToken();
    EXPECT_FALSE(token.isEmpty());

    c->submitClosureAfterCode();
    c->submitClosureAfterCode();
    ASSERT_TRUE(waitUntil([&] { return !app->isSignedIn(); }));
    EXPECT_EQ(sandbox().countTo(kDeleteUser), 1);
    const auto request = sandbox().lastRequestTo(kDeleteUser);
    EXPECT_EQ(request->json(), (QJsonObject{{"userId", QJsonValue::Null}, {"reason", QJsonValue::Null}}));
    EXPECT_EQ(request->header("otp-token"), token.toUtf8());
    // Signed out at once: the submitted page over the sign-in page.
    EXPECT_EQ(stack(), (QStringList{kLogin, "AccountClosureSubmittedPage"}));
    finishSignOut();
    EXPECT_SESSION_GONE();

    // Another user's flow starts fresh.
    signIn(QStringLiteral("demo@quorvi.test"));
    AccountClosureController *next = findOrCreateClosureController();
    EXPECT_NE(next->session(), nullptr);
    EXPECT_EQ(next->account()->email(), QString());
    EXPECT_EQ(next->session()->otpToken(), QString());
    EXPECT_EQ(next->reasonIndex(), 0);
    EXPECT_FALSE(next->agreed());
}

TEST_F(ClosureTest, OnlyTheSignedInAccountGetsACode)
{
    signIn(QStringLiteral("demo@quorvi.test")); // demo@quorvi.test, +819012345678
    const int start = AppNavigator::instance()->depth();
    const QString email = translate(QStringLiteral("deleteAccount_inputEmail"));
    const QString mobile = translate(QStringLiteral("deleteAccount_inputMobile"));
    struct Case {
        const char *name;
        int type; // 0 e-mail, 1 mobile
        QString text, dial; // e-mail, or the national number and its dial code
        QString refusal;   // "" when the code page opens
    };
    const QList<Case> cases{
        {"own e-mail in other case", 0, "Demo@Quorvi.TEST", "", ""},
        {"another user's e-mail", 0, "new@quorvi.test", "", email},
        {"own mobile", 1, "9012345678", "+81", ""},
        {"own mobile with its trunk zero", 1, "09012345678", "+81", ""},
        {"own number under another country", 1, "9012345678", "+1", mobile},
        {"another number", 1, "9087654321", "+81", mobile},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        removeClosureController();
        AccountClosureController *c = findOrCreateClosureController();
        c->account()->select(k.type);
        if (k.type == 0)
            c->account()->setEmail(k.text);
        else
            c->account()->setPhone(QVariantMap{{"isoCode", k.dial == "+1" ? "US" : "JP"}, {"dialPrefix", k.dial}, {"number", k.text}});
        const int sent = sandbox().countTo(authpaths::kSendCaptcha);
        const int depth = AppNavigator::instance()->depth();
        EXPECT_EQ(c->startClosureCodeStep(), k.refusal.isEmpty());
        EXPECT_EQ(c->accountRefusal(), k.refusal);
        if (!k.refusal.isEmpty()) {
            EXPECT_EQ(AppNavigator::instance()->depth(), depth);
            EXPECT_EQ(sandbox().countTo(authpaths::kSendCaptcha), sent);
            // The next edit takes the refusal away.
            c->account()->setEmail(QStringLiteral("x@y.test"));
            c->account()->setPhone(QVariantMap{{"isoCode", "JP"}, {"dialPrefix", "+81"}, {"number", "1"}});
            EXPECT_EQ(c->accountRefusal(), QString());
        } else {
            EXPECT_EQ(AppNavigator::instance()->depth(), depth + 1);
            AppNavigator::instance()->pop();
        }
    }
    // An invalid field opens nothing and refuses nothing: the field shows its own text.
    removeClosureController();
    AccountClosureController *c = findOrCreateClosureController();
    EXPECT_FALSE(c->startClosureCodeStep());
    c->account()->setEmail(QStringLiteral("not-an-address"));
    EXPECT_FALSE(c->startClosureCodeStep());
    EXPECT_EQ(c->accountRefusal(), QString());
    EXPECT_EQ(AppNavigator::instance()->depth(), start);
}

TEST(ClosureAccountMatch, ComparesWithTheStoredContact)
{
    const auto phone = [](const char *dial, const char *number) {
        return PhoneEntry{QString(), QString::fromLatin1(dial), QString::fromLatin1(number)};
    };
    struct Case {
        const char *name;
        LoginType type;
        QString email;
        PhoneEntry phone;
        QString storedEmail, storedMobile;
        bool own;
    };
    const QList<Case> cases{
        {"e-mail equal", LoginType::email, "a@b.test", {}, "a@b.test", "", true},
        {"e-mail in other case and blanks", LoginType::email, " A@B.test", {}, "a@b.TEST ", "", true},
        {"e-mail differs", LoginType::email, "c@b.test", {}, "a@b.test", "+8190", false},
        {"e-mail not stored, mobile is", LoginType::email, "a@b.test", {}, "", "+819012345678", false},
        {"mobile equal", LoginType::mobile, "", phone("+81", "9012345678"), "", "+819012345678", true},
        {"typed trunk zero", LoginType::mobile, "", phone("+81", "09012345678"), "", "+819012345678", true},
        {"stored trunk zero", LoginType::mobile, "", phone("+81", "9012345678"), "", "+8109012345678", true},
        {"stored with blanks", LoginType::mobile, "", phone("+81", "9012345678"), "", "+81 90 1234 5678", true},
        {"stored without plus, with dial code", LoginType::mobile, "", phone("+81", "9012345678"), "", "819012345678", true},
        {"stored without plus, number alone", LoginType::mobile, "", phone("+81", "9012345678"), "", "09012345678", true},
        {"stored with plus, number alone", LoginType::mobile, "", phone("+81", "9012345678"), "", "+9012345678", false},
        {"other dial code", LoginType::mobile, "", phone("+1", "9012345678"), "", "+819012345678", false},
        {"other number", LoginType::mobile, "", phone("+81", "9012345679"), "", "+819012345678", false},
        {"mobile not stored, e-mail is", LoginType::mobile, "", phone("+81", "9012345678"), "a@b.test", "", false},
        {"neither stored", LoginType::mobile, "", phone("+81", "1"), "", "", true},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(isOwnClosureAccount(k.type, k.email, k.phone, k.storedEmail, k.storedMobile), k.own);
    }
}

TEST_F(ClosureTest, AFailedClosureKeepsTheUserSignedInOnThePage)
{
    signIn(QStringLiteral("demo@quorvi.test"));
    AppNavigator::instance()->push(kReasonRoute);
    ClosurePages::instance()->openPage(QString::fromLatin1(closurepage::Notice));
    ClosurePages::instance()->openPage(QString::fromLatin1(closurepage::Balance));
    const QStringList pages = stack();
    struct Case {
        const char *name;
        sandbox::Reply reply;
        QString toast;
    };
    const QList<Case> cases{
        {"data false", sandbox::Reply::ok(false), translate(QStringLiteral("common_operationFailed"))},
        {"business error", sandbox::Reply::businessError(2201, QStringLiteral("Open positions must be closed first")),
         QStringLiteral("Open positions must be closed first")},
        {"server error", sandbox::Reply::html(502), QString()},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        toasts.clear();
        sandbox().queueReply(kDeleteUser, k.reply);
        AccountClosureController *c = findOrCreateClosureController();
        c->setAgreed(true);
        EXPECT_FALSE(runTask(c->closeWithReason()));
        EXPECT_FALSE(c->busy());
        EXPECT_TRUE(app->isSignedIn());
        EXPECT_EQ(stack(), pages);
        EXPECT_EQ(findOrCreateClosureController(), c);
        EXPECT_TRUE(c->agreed());
        ASSERT_EQ(toasts.count(), 1);
        if (!k.toast.isEmpty())
            EXPECT_EQ(toasts.texts().first(), k.toast);
    }
    // The account still exists; a press after the failures closes it.
    EXPECT_TRUE(runTask(findOrCreateClosureController()->closeWithReason()));
    EXPECT_EQ(stack(), (QStringList{kLogin, "AccountClosureCompletePage"}));
}

TEST_F(ClosureTest, AClosureWhoseAnswerNeverCameIsSentOnceAndTheAccountIsReadAgain)
{
    // The closure request's answer never reaches the client (no answer in
    // time, an answer that cannot be read): the account may be closed. The
    // page is locked, a press sends nothing more, and the account is read
    // again: still there, the user may ask again; gone, the session ends as
    // after any closure.
    signIn(QStringLiteral("demo@quorvi.test"));
    AppNavigator::instance()->push(kReasonRoute);
    ClosurePages::instance()->openPage(QString::fromLatin1(closurepage::Notice));
    ClosurePages::instance()->openPage(QString::fromLatin1(closurepage::Balance));
    const QStringList pages = stack();
    AccountClosureController *c = findOrCreateClosureController();
    c->setAgreed(true);
    struct Case {
        const char *name;
        sandbox::Reply reply;
    };
    const QList<Case> notClosed{
        {"no answer in time", sandbox::Reply::noAnswer()},
        {"an unreadable answer", sandbox::Reply::malformedJson()},
    };
    for (const Case &k : notClosed) {
        SCOPED_TRACE(k.name);
        toasts.clear();
        const int sent = sandbox().countTo(kDeleteUser);
        sandbox().queueReply(kDeleteUser, k.reply);
        {
            ClockSpeed fast(100);
            EXPECT_FALSE(runTask(c->closeWithReason()));
        }
        EXPECT_TRUE(c->guard()->outcomeUnknown());
        EXPECT_TRUE(c->guard()->locked());
        EXPECT_FALSE(runTask(c->closeWithReason())); // a press while locked
        ASSERT_TRUE(waitUntil([&] { return c->guard()->canStartAnew(); }));
        EXPECT_EQ(sandbox().countTo(kDeleteUser), sent + 1);
        EXPECT_TRUE(toasts.texts().isEmpty()) << toasts.texts().join(" | ").toStdString();
        EXPECT_TRUE(app->isSignedIn());
        EXPECT_EQ(stack(), pages);
        EXPECT_TRUE(c->guard()->startAnew());
        EXPECT_FALSE(c->guard()->locked());
    }

    // The server closes the account, and its answer is held past the
    // client's receive timeout.
    sandbox().setHolding(true);
    auto sending = c->closeWithReason();
    ASSERT_TRUE(waitUntil([&] { return sandbox().heldCount() == 1; }));
    sandbox().setHolding(false);
    {
        ClockSpeed fast(100);
        EXPECT_FALSE(runTask(std::move(sending)));
    }
    EXPECT_FALSE(runTask(c->closeWithReason()));
    EXPECT_EQ(sandbox().countTo(kDeleteUser), 3);
    // Reading the account again finds it gone: signed out, its chats deleted.
    ASSERT_TRUE(waitUntil([&] { return !app->isSignedIn(); }));
    sandbox().releaseAllHeld(sandbox::Sandbox::Release::asAnswered);
    finishSignOut();
    EXPECT_SESSION_GONE();
}

TEST_F(ClosureTest, TheCodeStepRefusesAWrongCodeAndSendsNoTokenItWasNotGiven)
{
    signIn(QStringLiteral("new@quorvi.test"));
    AppNavigator::instance()->push(kAccountRoute);
    AccountClosureController *c = findOrCreateClosureController();
    c->account()->setEmail(QStringLiteral("new@quorvi.test"));
    ASSERT_TRUE(c->startClosureCodeStep());

    // A wrong code: the field shakes, the server's toast, no confirmation.
    OtpCodeEntryController entry(c->session());
    QSignalSpy shakes(&entry, &OtpCodeEntryController::shakeRequested);
    QSignalSpy confirm(c, &AccountClosureController::closureConfirmRequested);
    c->attachCodePage();
    runTask(c->session()->sendOtpWithCountdown());
    entry.updateCode(QStringLiteral("654321"));
    runTask(entry.checkOtpAndContinue());
    EXPECT_EQ(shakes.count(), 1);
    EXPECT_EQ(confirm.count(), 0);
    EXPECT_EQ(toasts.texts(), QStringList{QStringLiteral("The verification code is incorrect or has expired")});

    // A check whose reply grants no token: the closure goes without the header.
    sandbox().queueReply(authpaths::kValidCaptcha, sandbox::Reply::ok(QJsonObject{}));
    entry.updateCode(QStringLiteral("123456"));
    runTask(entry.checkOtpAndContinue());
    EXPECT_EQ(confirm.count(), 1);
    EXPECT_EQ(c->session()->otpToken(), QString());
    EXPECT_TRUE(runTask(c->closeAfterCode()));
    EXPECT_FALSE(sandbox().lastRequestTo(kDeleteUser)->hasHeader("otp-token"));

    // The page went: a later code page on another session closes with its result.
    c->detachCodePage();
}

TEST_F(ClosureTest, AReplyAfterTheSessionEndedChangesNothing)
{
    signIn(QStringLiteral("demo@quorvi.test"));
    AppNavigator::instance()->push(kReasonRoute);
    AccountClosureController *c = findOrCreateClosureController();
    c->submitClosureWithReason();
    EXPECT_TRUE(c->busy());
    // Signed out another way while the request is on its way.
    app->setIsSignedIn(false);
    finishSignOut();
    ASSERT_TRUE(waitUntil([&] { return sandbox().countTo(kDeleteUser) == 1; }));
    SandboxTest::endNetworkWork();
    // The late success pushes nothing over the sign-in page.
    EXPECT_EQ(stack(), QStringList{kLogin});
    EXPECT_FALSE(locator().isRegistered<AccountClosureController>());
}

TEST(ClosureController, ReasonsMaskAndLoginType)
{
    locator().clearAll();
    AccountClosureController c;
    EXPECT_EQ(c.reasons(), (QStringList{translate("deleteAccount_reason_p1"), translate("deleteAccount_reason_p2"),
                                        translate("deleteAccount_reason_p3")}));
    EXPECT_TRUE(c.isReasonStepComplete());
    EXPECT_EQ(c.resolvedReason(), translate("deleteAccount_reason_p1"));
    c.setOtherReasonText(QStringLiteral("typed"));
    c.selectClosureReason(1);
    EXPECT_EQ(c.resolvedReason(), translate("deleteAccount_reason_p2")); // the text stays, unused
    c.selectClosureReason(2);
    EXPECT_EQ(c.resolvedReason(), QStringLiteral("typed"));
    c.setOtherReasonText(QString());
    EXPECT_FALSE(c.isReasonStepComplete());
    c.setOtherReasonText(QString(60, QLatin1Char('x')));
    EXPECT_EQ(c.otherReason().size(), 50);
    c.selectClosureReason(3); // no such reason
    EXPECT_EQ(c.reasonIndex(), 2);

    struct Mask {
        int type;
        QString account, masked;
    };
    const QList<Mask> masks{
        {0, "", ""},
        {0, "abc", "*****"},
        {0, "demo@quorvi.test", "*****quorvi.test"},
        {1, "9012345678", "*****12345678"}, // "+81" and the number: thirteen characters
    };
    for (const Mask &m : masks) {
        c.account()->select(m.type);
        if (m.type == 0)
            c.account()->setEmail(m.account);
        else
            c.account()->setPhone(QVariantMap{{"isoCode", "JP"}, {"dialPrefix", "+81"}, {"number", m.account}});
        EXPECT_EQ(c.maskedClosureAccount(), m.masked) << m.account.toStdString();
    }
    c.account()->select(1);
    EXPECT_EQ(c.account()->loginType(), LoginType::mobile);
    EXPECT_EQ(c.account()->loginTypeFlags(), (QVariantList{false, true}));
}
