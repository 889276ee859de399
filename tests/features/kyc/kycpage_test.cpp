// The KYC page's controller against the sandbox: the step views for each
// review status, the step actions and their forms, the stage pushes that
// move the account opening on, and openKycPage.
#include "accountgate.h"
#include "accountopening.h"
#include "appnavigator.h"
#include "kycpagecontroller.h"
#include "publicconfigcontroller.h"
#include "sandboxfixture.h"
#include "stages.h"
#include "sessionservices.h"
#include "toastcenter.h"
#include "translationtable.h"
#include "userstatuscontroller.h"

#include "qtprinters.h"

#include <QJSEngine>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>

using namespace quorvi;
using namespace quorvi::test;

namespace {

// Checks the KYC page's controller and the account gate against a sandbox whose user records,
// requests and socket the tests can reach. A test normally signs in with start(), which loads the
// public configuration and the user status, and then calls openPage(), which needs both. From
// there a status reaches the page in three ways: applied directly, fired as a push on the event
// bus, or decided on the reviewer side and sent over the socket. Web forms are replaced by a
// recorder, so a step's action finishes at once and its follow-up requests can be counted.
const QString kStatusPath = sandbox::appPath(QStringLiteral("/app-api/v1/public/get-user-status"));

// The controllers belong to the locator and the fixture only borrows them. After a test removes
// them there, start() and openPage() must run again before the pointers are used.
class KycPageTest : public SandboxTest {
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        AppNavigator::instance()->clear();
        setPlatformWebPageOpener([this](const QString &url) -> QCoro::Task<> {
            opened << url;
            // The number of requests so far marks the moment of opening; refreshedAfterTheForm()
            // starts its search at this index.
            openedAt = int(sandbox().requests().size());
            co_return;
        });
    }
    void TearDown() override
    {
        // The opener captures the fixture, so it is taken away before the fixture goes.
        setPlatformWebPageOpener({});
        AppNavigator::instance()->clear();
        SandboxTest::TearDown();
    }
    // The user signed in with the status loaded and the public configuration.
    UserStatusController *start(const QString &email)
    {
        // With false, the per-user services, the socket among them, are not started; the status
        // controller is put in place by hand below.
        signInAs(email, false);
        runTask(locator().put(new PublicConfigController)->loadPublicConfig());
        status = locator().put(new UserStatusController, sessionPermanent());
        runTask(status->refreshUserStatus(true)); // newer than the start hook's, so it wins
        return status;
    }
    // The page opens; its forced refresh has been answered when this returns.
    KycPageController *openPage()
    {
        // Requests from signing in are dropped first, so the one counted below can only come from
        // the page.
        sandbox().clearRequests();
        page = locator().put(new KycPageController);
        EXPECT_TRUE(waitUntil([&] { return sandbox().countTo(kStatusPath) >= 1; }));
        // The request is counted when it reaches the sandbox; this short spin lets the client take
        // in the answer as well.
        spin(20);
        return page;
    }
    QString link(const char *name)
    {
        return sandbox().url(QStringLiteral("/pages/") + QLatin1String(name)).toString();
    }
    // A user-status request arrived after the form was opened.
    bool refreshedAfterTheForm()
    {
        // If the form opened after 3 requests, the search begins at index 3, the first one to
        // arrive later. Clearing the requests in between would make the index meaningless.
        const auto &all = sandbox().requests();
        for (int i = openedAt; i < all.size(); ++i)
            if (all.at(i).path == kStatusPath)
                return true;
        return false;
    }
    // Returns the sandbox's live record, so a change to it shows in later answers. The address
    // must belong to a seeded user, as the lookup is dereferenced unchecked.
    sandbox::DemoUser &user(const char *email)
    {
        return *sandbox().state<sandbox::AccountState>().userByEmail(QLatin1String(email));
    }

    UserStatusController *status = nullptr;
    KycPageController *page = nullptr;
    QStringList opened;
    int openedAt = 0;
};

// One row of review stages and what both steps should show for it. An empty string means that the
// icon, text or button is absent.
struct StepCase {
    const char *name;
    std::optional<StageResult> kyc;
    std::optional<StageResult> account;
    // Step 1
    const char *kycIcon, *kycStatusKey, *kycNote, *kycButton;
    bool kycChecklist;
    // Step 2
    const char *accountIcon, *accountStatusKey, *accountNote, *accountButton;
    bool accountEnabled, accountChecklist;
};

// The stage numbers read 0 in review, 1 approved, 2 rejected, 3 returned, 4 unsubmitted; 9 is
// unknown and must look like no stage at all. A failed KYC shows a fixed reason even when a remark
// came with it, while a returned account shows its remark, or no note without one. Step 2 is
// enabled only in the rows where KYC is approved.
const StepCase kSteps[] = {
    {"no stages at all", std::nullopt, std::nullopt,
     "", "", "", "kyc_verifyNow", true,
     "", "", "", "kyc_fillForm", false, true},
    {"KYC pending", stage(0, "KYC"), std::nullopt,
     "spinner", "kyc_verifying", "Usually completed within 10 minutes", "", false,
     "", "", "", "kyc_fillForm", false, true},
    {"KYC approved, account unsubmitted", stage(1, "KYC"), stage(4, "FIRST_REVIEW"),
     "check", "kyc_verificationComplete", "", "", false,
     "", "", "", "kyc_fillForm", true, true},
    {"KYC rejected: the reason ignores the remark", stage(2, "KYC", "server text"), std::nullopt,
     "close", "kyc_verificationFailed", "Reason: The face does not match the ID", "kyc_reverify", false,
     "", "", "", "kyc_fillForm", false, true},
    {"KYC returned", stage(3, "KYC", "server text"), std::nullopt,
     "close", "kyc_verificationFailed", "Reason: The face does not match the ID", "kyc_reverify", false,
     "", "", "", "kyc_fillForm", false, true},
    {"unknown KYC status number", stage(9, "KYC"), std::nullopt,
     "", "", "", "kyc_verifyNow", true,
     "", "", "", "kyc_fillForm", false, true},
    {"account in first review", stage(1, "KYC"), stage(0, "FIRST_REVIEW"),
     "check", "kyc_verificationComplete", "", "", false,
     "spinner", "kyc_verifying", "Usually completed within 10 minutes", "", true, false},
    {"account returned with a remark", stage(1, "KYC"), stage(3, "FIRST_REVIEW", "Address proof too old"),
     "check", "kyc_verificationComplete", "", "", false,
     "close", "kyc_verificationFailed", "Reason : Address proof too old", "kyc_reverify", true, false},
    {"account returned without a remark", stage(1, "KYC"), stage(3, "FIRST_REVIEW"),
     "check", "kyc_verificationComplete", "", "", false,
     "close", "kyc_verificationFailed", "", "kyc_reverify", true, false},
    {"account approved", stage(1, "KYC"), stage(1, "SECOND_REVIEW"),
     "check", "kyc_verificationComplete", "", "", false,
     "check", "kyc_verificationComplete", "", "", true, false},
};

// The checks do not stop at the first mismatch, so one run reports all wrong parts of a step.
// Whether the button is enabled is left to the caller.
void expectStep(const KycStepView &v, const char *icon, const char *statusKey, const char *note, const char *button,
                bool checklist)
{
    EXPECT_EQ(v.icon, QLatin1String(icon));
    EXPECT_EQ(v.statusTextKey, QLatin1String(statusKey));
    EXPECT_EQ(v.noteText(), QString::fromUtf8(note));
    EXPECT_EQ(v.buttonLabelKey, QLatin1String(button));
    EXPECT_EQ(v.showChecklist, checklist);
}

} // namespace

TEST_F(KycPageTest, StepViewsFollowTheReviewStatuses)
{
    start(QStringLiteral("unknown@quorvi.test")); // a status that changes nothing
    openPage();
    for (const StepCase &c : kSteps) {
        SCOPED_TRACE(c.name);
        UserStatus record;
        record.openStatus = 0;
        record.kyc = c.kyc;
        record.account = c.account;
        // Applying an approved KYC stage opens this status, and it would otherwise carry over: the
        // rejected row follows an approved one and expects step 2 to be disabled.
        status->setKycStatus(OpenStatusEnum::unopened);
        ASSERT_TRUE(status->applyUserStatus(record)); // an approved KYC stage opens the KYC status

        const KycStepView kyc = page->kycStep();
        expectStep(kyc, c.kycIcon, c.kycStatusKey, c.kycNote, c.kycButton, c.kycChecklist);
        // Step 1 stays enabled in all rows, even those where it has no button label.
        EXPECT_TRUE(kyc.buttonEnabled);
        const KycStepView account = page->accountStep();
        expectStep(account, c.accountIcon, c.accountStatusKey, c.accountNote, c.accountButton, c.accountChecklist);
        EXPECT_EQ(account.buttonEnabled, c.accountEnabled);
    }
}

TEST_F(KycPageTest, OverviewAndBadge)
{
    start(QStringLiteral("unknown@quorvi.test"));
    openPage();
    // Reads the property anew on each call and flattens a row to "label/colour", with KYC first
    // and the account second.
    const auto rows = [&] {
        QStringList out;
        for (const QVariant &row : page->property("overviewRows").toList())
            out << row.toMap().value("labelKey").toString() + "/" + row.toMap().value("colorRole").toString();
        return out;
    };
    // Without any stage both rows read as unverified in the plain text colour.
    EXPECT_EQ(rows(), (QStringList{"kyc_unverified/text", "kyc_unverified/text"}));
    EXPECT_TRUE(page->showUnverifiedBadge());

    UserStatus record;
    record.openStatus = 0;
    record.kyc = stage(1, "KYC");
    record.account = stage(2, "FIRST_REVIEW");
    status->applyUserStatus(record);
    EXPECT_EQ(rows(), (QStringList{"kyc_verificationComplete/approved", "kyc_verificationFailed/failed"}));
    EXPECT_TRUE(page->showUnverifiedBadge()); // the account has not passed

    // Only the account stage changes; the approved KYC stage stays in the record. With both passed
    // the badge goes away.
    record.account = stage(1, "SECOND_REVIEW");
    status->applyUserStatus(record);
    EXPECT_FALSE(page->showUnverifiedBadge());

    // A stale KYC open status from the login info keeps step 2 closed.
    status->setKycStatus(OpenStatusEnum::unopened);
    // The record still holds an approved KYC stage, so this shows that step 2 and the badge also
    // depend on the separate KYC status.
    EXPECT_FALSE(page->accountStep().buttonEnabled);
    EXPECT_TRUE(page->showUnverifiedBadge());
    EXPECT_EQ(page->nickName(), "User"); // none stored
    users->writeUserValue(UserStoreKey::nickName, QStringLiteral("Kim"));
    EXPECT_EQ(page->nickName(), "Kim");
}

TEST_F(KycPageTest, OpeningThePageRefreshesEvenAnOpenedAccount)
{
    start(QStringLiteral("demo@quorvi.test"));
    ASSERT_EQ(status->openStatus(), OpenStatusEnum::opened);
    sandbox().clearRequests();
    // For an opened account, an unforced refresh sends no status request. That makes the request
    // seen by openPage() proof that the page forces its own.
    runTask(status->refreshUserStatus()); // not forced: the wallet instead
    // Gives a wrongly sent request time to arrive before the count is checked.
    spin(20);
    EXPECT_EQ(sandbox().countTo(kStatusPath), 0);
    openPage(); // waits for its forced refresh
}

TEST_F(KycPageTest, StepOneOpensTheKycFormThenRefreshesWithForce)
{
    start(QStringLiteral("demo@quorvi.test"));
    openPage();
    runTask(page->runKycStep());
    EXPECT_EQ(opened, QStringList{link("kyc")});
    // An unforced refresh would send nothing for this user, so a status request after the form
    // shows that the step forces it.
    EXPECT_TRUE(refreshedAfterTheForm()); // forced: the account is opened
}

TEST_F(KycPageTest, StepTwoPicksItsFormOrAsksForStepOne)
{
    // One user with an optional change to the account stage, and the form that step 2 should open.
    struct Case {
        const char *email;
        std::optional<int> accountStatus; // rewrite the seeded account stage
        const char *form;                 // "" = nothing opens
    };
    const Case cases[] = {
        {"unopen@quorvi.test", std::nullopt, ""},           // KYC not passed
        {"pending@quorvi.test", 4, "open-account"},         // unsubmitted: the first form
        {"pending@quorvi.test", std::nullopt, "edit-open-account"}, // in review
        {"returned@quorvi.test", std::nullopt, "edit-open-account"},
    };
    // Toasts need an item to appear on, and these tests have no application window of their own.
    QQuickWindow window; // the toast host
    window.show();
    ToastCenter::instance()->reset();
    ToastCenter::instance()->attachHost(window.contentItem());
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.email) + " " + c.form);
        // Each case signs in another user, so the controllers of the previous one are removed
        // first, the page before the status it reads. start() and openPage() then put new ones in.
        locator().remove<KycPageController>({}, true);
        locator().remove<UserStatusController>({}, true);
        locator().remove<PublicConfigController>({}, true);
        opened.clear();
        ToastCenter::instance()->reset();
        sandbox::DemoUser &u = user(c.email);
        // A copy, because the record is changed in place and two of the cases share the same user.
        const QJsonObject seeded = u.accountStage;
        // This must happen before start(), which loads the status from the record.
        if (c.accountStatus)
            u.accountStage.insert("status", *c.accountStatus);
        start(QLatin1String(c.email));
        openPage();
        runTask(page->runAccountStep());
        // Without putting the stage back, the next case would still find "pending" unsubmitted and
        // get the first form instead of the one for editing.
        u.accountStage = seeded;
        if (c.form[0] == '\0') {
            EXPECT_TRUE(opened.isEmpty());
            // The message holds title and text, separated by a line break.
            EXPECT_EQ(ToastCenter::instance()->message(), "Tip\nPlease complete step 1 first");
            continue;
        }
        EXPECT_EQ(opened, QStringList{link(c.form)});
        EXPECT_TRUE(refreshedAfterTheForm());
        EXPECT_FALSE(ToastCenter::instance()->showing());
    }
    // The toast centre outlives this test, while its host item goes with the local window, so the
    // host is detached first.
    ToastCenter::instance()->detachHost(window.contentItem());
    ToastCenter::instance()->reset();
}

TEST_F(KycPageTest, StagePushesMoveTheOpeningForward)
{
    start(QStringLiteral("unopen@quorvi.test"));
    openPage();
    AccountOpening &gate = *AccountOpening::instance();
    ASSERT_EQ(gate.gateState(), "unopen");
    QSignalSpy pageChanges(page, &KycPageController::statusChanged);
    QSignalSpy gateChanges(&gate, &AccountOpening::statusChanged);

    // Fires a push as the socket would and flushes the bus, so the handlers have run when it
    // returns and the results can be read without waiting.
    const auto push = [](int application, const char *stageCode, int stageStatus, const char *remark = "") {
        StageStatusPush p;
        p.status = application;
        p.currentStage = QLatin1String(stageCode);
        p.currentStageStatus = stageStatus;
        p.remark = QLatin1String(remark);
        fireEvent(StageStatusEvent{p});
        appEventBus().flush();
    };
    // The pushes build on each other: each row is applied to the state the row before it left
    // behind.
    struct Step {
        int application;
        const char *stage;
        int stageStatus;
        const char *remark;
        const char *gateState;
        int reviewStage;
        const char *kycIcon;
        const char *accountIcon;
    };
    // The gate follows the account and not step 1: with KYC passed, the icon is already a check
    // while the gate still says "unopen" at review stage 0. A returned second review gives
    // "openFail" with its remark. Application status 6 completes the opening, clears the remark
    // and moves the gate on to "notBindBank".
    const Step steps[] = {
        {2, "KYC", 1, "", "unopen", 0, "check", ""},            // KYC passed; the first review not yet sent
        {2, "FIRST_REVIEW", 0, "", "pending", 1, "check", "spinner"},
        {2, "SECOND_REVIEW", 0, "", "pending", 2, "check", "spinner"},
        {3, "SECOND_REVIEW", 3, "Sign page 4", "openFail", 2, "check", "close"},
        {6, "SECOND_REVIEW", 1, "", "notBindBank", 2, "check", "check"}, // completed: opened
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(std::string(s.stage) + " " + std::to_string(s.stageStatus));
        const qsizetype before = pageChanges.size();
        push(s.application, s.stage, s.stageStatus, s.remark);
        // Each push must announce a change, but it may do so more than once, so the count only has
        // to grow.
        EXPECT_GT(pageChanges.size(), before);
        EXPECT_EQ(gate.gateState(), QLatin1String(s.gateState));
        EXPECT_EQ(gate.reviewStage(), s.reviewStage);
        EXPECT_EQ(gate.reviewRemark(), QLatin1String(s.remark));
        EXPECT_EQ(page->kycStep().icon, QLatin1String(s.kycIcon));
        EXPECT_EQ(page->accountStep().icon, QLatin1String(s.accountIcon));
    }
    // For the gate only the total is checked: at least one signal for each of the five pushes.
    EXPECT_GE(gateChanges.size(), qsizetype(std::size(steps)));
}

TEST_F(KycPageTest, OpenKycPageIsSkippedWhenItIsOnTop)
{
    start(QStringLiteral("unopen@quorvi.test"));
    AppNavigator *nav = AppNavigator::instance();
    openKycPage();
    ASSERT_EQ(nav->currentRoute(), "/kyc");
    ASSERT_TRUE(locator().isRegistered<KycPageController>()); // the route's binding
    // The depth is taken after the first opening; neither of the two ways to open the page may add
    // a second copy on top.
    const int depth = nav->depth();
    openKycPage();
    AccountOpening::instance()->openKycPage();
    EXPECT_EQ(nav->depth(), depth);
}

namespace {

// A reviewer's decision through the sandbox's reviewer side, for the user of token.
int decide(sandbox::Sandbox &sb, const QString &token, const QJsonObject &decision)
{
    QNetworkAccessManager nam;
    QNetworkRequest request(sb.url(QStringLiteral("/sandbox/account/stage")));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
    QNetworkReply *reply = nam.post(request, QJsonDocument(decision).toJson());
    EXPECT_TRUE(waitUntil([&] { return reply->isFinished(); }));
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    reply->deleteLater();
    return status;
}

} // namespace

TEST_F(KycPageTest, AReviewersDecisionArrivesOverTheSocket)
{
    // start() is not used here: it would sign in without the services, and no socket would be open
    // to receive the push.
    signInAs(QStringLiteral("pending@quorvi.test")); // the per-user services start, the socket among them
    // A decision made before the socket is connected would have no client to reach, and the waits
    // below would run out.
    ASSERT_TRUE(waitUntil([&] { return sandbox().sockets().clientCount() == 1; }));
    // The services have already registered the controller, so it is looked up instead of put in a
    // second time.
    status = locator().find<UserStatusController>();
    ASSERT_TRUE(status);
    openPage();
    AccountOpening &gate = *AccountOpening::instance();
    ASSERT_EQ(gate.reviewStage(), 1);

    EXPECT_EQ(decide(sandbox(), accessToken, {{"stage", "SECOND_REVIEW"}, {"status", 0}}), 200);
    // The 200 only says that the decision was accepted; the new stage comes separately over the
    // socket and has to be waited for.
    ASSERT_TRUE(waitUntil([&] { return gate.reviewStage() == 2; }));
    EXPECT_EQ(page->accountStep().icon, "spinner");

    EXPECT_EQ(decide(sandbox(), accessToken, {{"stage", "SECOND_REVIEW"}, {"status", 3}, {"remark", "Sign page 4"}}),
              200);
    ASSERT_TRUE(waitUntil([&] { return gate.gateState() == "openFail"; }));
    EXPECT_EQ(gate.reviewRemark(), "Sign page 4");
    EXPECT_EQ(page->accountStep().noteText(), "Reason : Sign page 4");

    // The stage approval alone does not carry the completion; application status 6 is sent with
    // it, and that opens the account.
    EXPECT_EQ(decide(sandbox(), accessToken, {{"stage", "SECOND_REVIEW"}, {"status", 1}, {"applicationStatus", 6}}),
              200);
    ASSERT_TRUE(waitUntil([&] { return gate.gateState() == "notBindBank"; }));
    EXPECT_EQ(status->openStatus(), OpenStatusEnum::opened);

    // A decision the reviewers cannot make is refused and pushes nothing.
    EXPECT_EQ(decide(sandbox(), accessToken, {{"stage", "THIRD_REVIEW"}, {"status", 1}}), 400);
    // An unknown stage is answered with 400 and an unknown token with 401.
    EXPECT_EQ(decide(sandbox(), QStringLiteral("no-such-token"), {{"stage", "KYC"}, {"status", 1}}), 401);
}

TEST_F(KycPageTest, TheGateFromQml)
{
    // Prompts are collected instead of shown, so a blocked action can be told from one that ran.
    std::vector<QString> prompts;
    setAccountPromptPresenter([&](const AccountPrompt &p) { prompts.push_back(p.message); });
    QJSEngine js;
    js.globalObject().setProperty("ran", 0);
    // The action counts its own runs in a global variable, which must grow only when the gate lets
    // it through.
    const QJSValue action = js.evaluate("(function() { ran = ran + 1 })");
    AccountOpening &gate = *AccountOpening::instance();
    // The key "opened" serves the matching gate state, and "def" serves states without an entry.
    const QVariantMap table{{"opened", "desk"}, {"def", "review"}};

    start(QStringLiteral("demo@quorvi.test"));
    // An opened account runs the action at once and causes no prompt.
    gate.runAccountGate(action);
    EXPECT_EQ(js.globalObject().property("ran").toInt(), 1);
    EXPECT_TRUE(prompts.empty());
    EXPECT_EQ(gate.pick(table), "desk");

    // The gate object stays the same across users, so replacing the controllers shows that it does
    // not hold on to the first user's status.
    locator().remove<UserStatusController>({}, true);
    locator().remove<PublicConfigController>({}, true);
    start(QStringLiteral("pending@quorvi.test")); // a new user's controller is followed
    gate.runAccountGate(action);
    // Still 1: the gate held the action back and showed the prompt instead.
    EXPECT_EQ(js.globalObject().property("ran").toInt(), 1);
    EXPECT_EQ(prompts, std::vector<QString>{"*Your account application is under review"});
    EXPECT_EQ(gate.gateState(), "pending");
    // "pending" has no entry, so the value of "def" is picked; without "def", as in the next
    // check, the result is an invalid value.
    EXPECT_EQ(gate.pick(table), "review");
    EXPECT_FALSE(gate.pick({{"opened", "desk"}}).isValid());
    // The presenter refers to the local list, so it must be removed before the test returns.
    setAccountPromptPresenter({});
}

// The page's controller, handed to QML by AccountOpening, stays the
// locator's when the engine collects garbage.
TEST_F(KycPageTest, TheControllerHandedToQmlStaysTheLocators)
{
    start(QStringLiteral("demo@quorvi.test"));
    QQmlEngine engine;
    std::string error;
    ASSERT_TRUE(evaluateInQml(engine, "Quorvi.Kyc", "AccountOpening.kycPageController() !== null", &error).toBool()) << error;
    // A guarded pointer turns null when its object is deleted, so the check after the collection
    // can detect the loss without touching freed memory.
    QPointer<KycPageController> c = locator().find<KycPageController>();
    ASSERT_TRUE(c);

    // An object without a parent that an invokable method returns to QML normally passes to the
    // engine, which may then delete it. This collection would expose such a transfer.
    collectGarbage(engine);
    EXPECT_TRUE(c);
    EXPECT_EQ(c, locator().find<KycPageController>());
}
