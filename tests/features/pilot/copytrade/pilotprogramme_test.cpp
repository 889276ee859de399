// The pilot application and the pilot settings against the sandbox: the
// application status driving the view, the profit share's pattern and
// range, the order of the form's checks, first applications and
// re-applications (refused, failed, the refresh after them failing), the
// nickname editor; the settings' change-only save, its refusals, the empty
// nickname, and the mode switch and the load with answers out of order.
#include "copytradeapi.h"
#include "pilotapplicationcontroller.h"
#include "pilotprogrammedata.h"
#include "pilotsettingscontroller.h"
#include "sandboxfixture.h"
#include "sessionservices.h"
#include "storekeys.h"
#include "translationtable.h"
#include "userstatuscontroller.h"

#include <QJsonArray>
#include <QSignalSpy>

#include "qtprinters.h"

using namespace quorvi;
using namespace quorvi::test;
using sandbox::Reply;

namespace {

// Drives the application and settings controllers through their public calls and compares what
// they hold, what they send and which toast they show. PilotProgrammeTest signs a user in and
// loads the statuses, and PilotSettingsTest adds the opened settings on top. Calls ending in Task
// are run to their end with runTask; their plain twins return at once, which lets a test overlap
// two of them. Answers are steered in three ways: a refusal text in the sandbox's state holds
// until cleared, queueReply() serves one request, and setHandler() stays until it is replaced.
const QString kApply = sandbox::appPath(QStringLiteral("/app-api/v1/pilot/apply-pilot"));
const QString kReapply = sandbox::appPath(QStringLiteral("/app-api/v1/pilot/reapply-pilot"));
const QString kStatus = sandbox::appPath(QStringLiteral("/app-api/v1/pilot/get-applye-status"));
const QString kMySettings = sandbox::appPath(QStringLiteral("/app-api/v1/pilot/get-my-settings"));
const QString kUpdate = sandbox::appPath(QStringLiteral("/app-api/v1/pilot/update-settings"));

// Expected toasts are named by key, so a new English wording does not break the tests that use it.
QString tr(const char *key)
{
    return translate(QString::fromLatin1(key));
}

class PilotProgrammeTest : public SandboxTest {
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        setTranslationLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    // Undone in the reverse order of SetUp(), so the pinned locale does not reach the next test.
    void TearDown() override
    {
        clearTranslationLocale();
        SandboxTest::TearDown();
    }
    // Signs in with the user's status and pilot application status loaded.
    void start(const QString &email)
    {
        signInAs(email, false);
        // Written before any controller is looked up, because both controllers take their first
        // nickname from the user's record.
        users->writeUserValue(UserStoreKey::nickName, QStringLiteral("Stored Name"));
        status = locator().put(new UserStatusController, sessionPermanent());
        runTask(status->refreshUserStatus(true));
        runTask(status->refreshPilotApplyStatus(true));
    }
    // Looks the controller up at each call. After clearSession() a pointer from before must not be
    // used; call this again instead.
    PilotApplicationController *application() { return findPilotApplicationController(); }
    // Fills a form that passes every check, with an introduction to be trimmed and a rate to be
    // shortened on sending. The terms are toggled, not set, so a second call on the same
    // controller would untick them.
    PilotApplicationController *filledApplication()
    {
        PilotApplicationController *c = application();
        c->setIntroInput(QStringLiteral("  Ten years of swing trading.  "));
        c->setProfitShareInput(QStringLiteral("2.50"));
        c->toggleTermsAgreed();
        return c;
    }
    sandbox::PilotProgrammeSandbox &programme() { return sandbox().state<sandbox::PilotProgrammeSandbox>(); }

    // Set anew by each start(), and kept so that a test can refresh the statuses later.
    UserStatusController *status = nullptr;
};

} // namespace

TEST_F(PilotProgrammeTest, TheApplicationStatusChoosesTheView)
{
    // The failed column stands for two answers, reviewFailed() and isPilotReapply(). The declined
    // user has no remark and still counts as failed, so the failure does not hang on the text.
    struct Case {
        const char *email;
        bool inReview, failed;
        const char *remark;
    } cases[] = {
        {"demo@quorvi.test", false, false, ""},
        {"pilotreview@quorvi.test", true, false, ""},
        {"pilotreturned@quorvi.test", false, true, "The introduction is too short."},
        {"pilotdeclined@quorvi.test", false, true, ""},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.email);
        // Drops the controllers of the user before, which would otherwise carry that user's status
        // into this round.
        locator().clearSession();
        start(QString::fromLatin1(k.email));
        PilotApplicationController *c = application();
        EXPECT_EQ(c->inReview(), k.inReview);
        EXPECT_EQ(c->reviewFailed(), k.failed);
        EXPECT_EQ(c->isPilotReapply(), k.failed);
        EXPECT_EQ(c->failRemark(), QString::fromLatin1(k.remark));
    }
    // Statuses 1, 2 and 4: the form without the failure banner.
    for (int code : {1, 2, 4}) {
        // The user left from the loop above is the declined one, so reviewFailed() turning false
        // shows that the queued status was taken over and is not a leftover.
        sandbox().queueReply(kStatus, Reply::ok(QJsonObject{{"openPilotStatus", 1}, {"pilot", QJsonObject{{"status", code}}}}));
        runTask(status->refreshPilotApplyStatus(true));
        EXPECT_FALSE(application()->inReview()) << code;
        EXPECT_FALSE(application()->reviewFailed()) << code;
    }
}

TEST_F(PilotProgrammeTest, ProfitShareAndTheOrderOfTheChecks)
{
    start(QStringLiteral("demo@quorvi.test"));
    PilotApplicationController *c = application();
    EXPECT_EQ(c->profitShareInput(), QStringLiteral("10"));
    EXPECT_EQ(c->nickname(), QStringLiteral("Stored Name"));
    // Kept is what the field holds after typing. A text that does not fit the pattern empties the
    // field: 12.345 has three decimals and leaves nothing, not the 12.34 of the row before. A text
    // that fits is kept even when out of range and is marked: 0.09 is under 0.1, 10.01 over 10.
    // Unfinished numbers such as "10." and ".5" pass, while a lone "." has no value and is marked.
    struct Case {
        const char *typed;
        const char *kept;
        bool invalid;
    } cases[] = {
        {"0.1", "0.1", false}, {"10", "10", false},    {"0.09", "0.09", true}, {"10.01", "10.01", true},
        {"12", "12", true},    {"", "", false},        {"12.34", "12.34", true}, {"12.345", "", false},
        {"1a", "", false},     {"1.2.", "", false},    {"10.", "10.", false},  {".5", ".5", false},
        {".", ".", true},
    };
    for (const Case &k : cases) {
        c->setProfitShareInput(QString::fromLatin1(k.typed));
        EXPECT_EQ(c->profitShareInput(), QString::fromLatin1(k.kept)) << k.typed;
        EXPECT_EQ(c->profitShareInvalid(), k.invalid) << k.typed;
    }
    // The empty text yields no rate here although the field above leaves it unmarked: the mark is
    // for what was typed, this is what submitting needs.
    for (const char *refused : {"", ".", "0.09", "10.01"})
        EXPECT_FALSE(profitShareRate(QString::fromLatin1(refused))) << refused;

    // A blank introduction is named first, even with a bad rate.
    c->setIntroInput(QStringLiteral("   "));
    c->setProfitShareInput(QStringLiteral("12"));
    toasts.clear();
    EXPECT_FALSE(c->validatePilotApplication());
    // The whole list is compared, which is why it was cleared: the check stops at its first
    // failure and shows one toast, though the rate of 12 is bad too.
    EXPECT_EQ(toasts.texts(), QStringList{tr("pilotRanking_pleaseEnterSelfIntro")});
    // An empty rate is refused at the check and marked.
    c->setIntroInput(QStringLiteral("Hello"));
    c->setProfitShareInput(QString());
    // The mark left by 12 goes when the field is emptied and comes back only with the check below.
    EXPECT_FALSE(c->profitShareInvalid());
    EXPECT_FALSE(c->validatePilotApplication());
    EXPECT_TRUE(c->profitShareInvalid());
    EXPECT_EQ(toasts.texts().last(), tr("pilotRanking_invalidProfitShare"));
    // Terms unticked: their message, the rate's mark unchanged.
    c->setProfitShareInput(QStringLiteral("5"));
    EXPECT_FALSE(c->validatePilotApplication());
    EXPECT_FALSE(c->profitShareInvalid());
    EXPECT_EQ(toasts.texts().last(), tr("pilotRanking_pleaseAgreeTerms"));
    // The terms are still unticked, so submitting runs into the same check and no request leaves.
    runTask(c->submitPilotApplicationTask());
    EXPECT_EQ(sandbox().countTo(kApply), 0);
}

TEST_F(PilotProgrammeTest, FirstApplicationAndReapplication)
{
    start(QStringLiteral("demo@quorvi.test"));
    PilotApplicationController *c = filledApplication();
    runTask(c->submitPilotApplicationTask());
    // An assertion that stops the test, as the next line dereferences the last request.
    ASSERT_EQ(sandbox().countTo(kApply), 1);
    const QJsonObject body = sandbox().lastRequestTo(kApply)->json();
    // QJsonObject returns its keys sorted, so the expected list is alphabetical and shows that
    // nothing else is sent.
    EXPECT_EQ(body.keys(), (QStringList{"description", "nickname", "sharingRate", "userId"}));
    // A missing key would give an undefined value, for which isNull() is false, so this also
    // proves that the key is there.
    EXPECT_TRUE(body.value("userId").isNull());
    // The typed 2.50 loses its trailing zero. It travels as a string: toString() on a JSON number
    // would give an empty text.
    EXPECT_EQ(body.value("sharingRate").toString(), QStringLiteral("2.5"));
    EXPECT_EQ(body.value("description").toString(), QStringLiteral("Ten years of swing trading."));
    EXPECT_EQ(body.value("nickname").toString(), QStringLiteral("Stored Name"));
    EXPECT_TRUE(c->successDialogVisible());
    EXPECT_TRUE(c->inReview()); // the refresh after it brought the review
    EXPECT_FALSE(c->isSubmitting());

    locator().clearSession();
    start(QStringLiteral("pilotreturned@quorvi.test"));
    // The controller from the first user's session is not used again; this one belongs to the
    // returned user, whose form goes to the reapply path.
    c = filledApplication();
    c->setProfitShareInput(QStringLiteral("10"));
    runTask(c->submitPilotApplicationTask());
    ASSERT_EQ(sandbox().countTo(kReapply), 1);
    const QJsonObject again = sandbox().lastRequestTo(kReapply)->json();
    EXPECT_TRUE(again.value("pilotId").isNull());
    EXPECT_FALSE(again.contains("userId"));
    // Only zeros after the decimal point are dropped: 10 stays 10 and does not become 1.
    EXPECT_EQ(again.value("sharingRate").toString(), QStringLiteral("10"));
    EXPECT_TRUE(c->successDialogVisible());
}

TEST_F(PilotProgrammeTest, RefusedFailedAndUnrefreshedApplications)
{
    start(QStringLiteral("demo@quorvi.test"));
    PilotApplicationController *c = filledApplication();
    // Data false: a refusal with its message; the user may correct and submit again.
    programme().applyRefusal = QStringLiteral("Applications are closed today");
    runTask(c->submitPilotApplicationTask());
    EXPECT_FALSE(c->successDialogVisible());
    // The flag must fall after a refusal as well, or the submissions that follow would be held
    // back.
    EXPECT_FALSE(c->isSubmitting());
    EXPECT_EQ(toasts.texts().last(), QStringLiteral("Applications are closed today"));
    programme().applyRefusal.clear();
    // An HTTP failure: no dialog.
    sandbox().queueReply(kApply, Reply::empty(500));
    runTask(c->submitPilotApplicationTask());
    EXPECT_FALSE(c->successDialogVisible());
    EXPECT_FALSE(c->isSubmitting());
    // Taken, but the status refresh after it fails: the server's yes still shows.
    sandbox().queueReply(kStatus, Reply::empty(502));
    runTask(c->submitPilotApplicationTask());
    EXPECT_TRUE(c->successDialogVisible());
    EXPECT_FALSE(c->isSubmitting());
    // Closed so that the wait for the dialog below cannot be met by this earlier success.
    c->closeSuccessDialog();

    // Two presses while the first is on its way send one request.
    sandbox().setHandler(kReapply, [](sandbox::Sandbox &, const sandbox::RecordedRequest &) { return Reply::ok(true).after(200); });
    // The 200 ms delay keeps the first request on its way while the second press comes.
    sandbox().setHandler(kApply, [](sandbox::Sandbox &, const sandbox::RecordedRequest &) { return Reply::ok(true).after(200); });
    // Both paths are summed, so the check holds whichever of the two the controller takes after
    // the failed refresh.
    const int before = sandbox().countTo(kApply) + sandbox().countTo(kReapply);
    c->submitPilotApplication();
    c->submitPilotApplication();
    ASSERT_TRUE(waitUntil([&] { return c->successDialogVisible(); }, 3000));
    EXPECT_EQ(sandbox().countTo(kApply) + sandbox().countTo(kReapply), before + 1);
}

TEST_F(PilotProgrammeTest, NicknameEditorAndTheOpenedPilot)
{
    start(QStringLiteral("demo@quorvi.test"));
    PilotApplicationController *c = application();
    c->startNicknameEdit();
    // Starting the edit copies the current nickname into the field.
    EXPECT_EQ(c->nicknameInput(), QStringLiteral("Stored Name"));
    c->setNicknameInput(QStringLiteral("   "));
    c->finishNicknameEdit();
    // A blank name keeps the editor open, so the user can correct it.
    EXPECT_TRUE(c->isEditingNickname());
    EXPECT_EQ(toasts.texts().last(), tr("pilotRanking_pleaseEnterUserName"));
    c->setNicknameInput(QStringLiteral("  Kai  "));
    c->finishNicknameEdit();
    EXPECT_FALSE(c->isEditingNickname());
    EXPECT_EQ(c->nickname(), QStringLiteral("Kai"));
    EXPECT_EQ(toasts.texts().last(), tr("common_saveSuccess"));
    // Not a pilot: the check leaves the page where it is.
    QSignalSpy left(c, &PilotApplicationController::openedPilot);
    runTask(c->recheckPilotApplyStatusTask());
    EXPECT_EQ(left.count(), 0);

    locator().clearSession();
    start(QStringLiteral("pilot@quorvi.test"));
    c = application();
    // The spy has to watch the new user's controller; the one above is tied to the session just
    // cleared.
    QSignalSpy opened(c, &PilotApplicationController::openedPilot);
    runTask(c->recheckPilotApplyStatusTask());
    runTask(c->recheckPilotApplyStatusTask());
    // Two checks both find a pilot, but a second signal would make the page leave twice.
    EXPECT_EQ(opened.count(), 1); // once only
}

// ---- pilot settings -----------------------------------------------------------------

namespace {

// Inherits the sign-in and the sandbox helpers. Tests that need another starting record, such as
// one without a nickname, call start() themselves instead of open().
class PilotSettingsTest : public PilotProgrammeTest {
protected:
    // Checks the state before the load, which comes from the user's record, and then runs the
    // load. The caller gets a controller holding the sandbox's values: the nickname "Aiko Pilot"
    // and a rate of 12.
    PilotSettingsController *open()
    {
        start(QStringLiteral("pilot@quorvi.test"));
        users->writeUserValue(UserStoreKey::email, QStringLiteral("pilot@quorvi.test"));
        users->writeUserValue(UserStoreKey::description, QStringLiteral("Stored description"));
        PilotSettingsController *c = findPilotSettingsController();
        EXPECT_EQ(c->nickname(), QStringLiteral("Stored Name"));
        EXPECT_EQ(c->descriptionInput(), QStringLiteral("Stored description"));
        EXPECT_EQ(c->shareRateInput(), QStringLiteral("0"));
        EXPECT_FALSE(c->shareRateInvalid()); // the start text is not checked
        EXPECT_TRUE(c->pilotEnabled());
        runTask(c->loadMyPilotSettingsTask());
        return c;
    }
    // Needs an update to have been sent, since it dereferences the last request. It reads the
    // newest one at each call.
    QJsonObject lastUpdate() { return sandbox().lastRequestTo(kUpdate)->json(); }
};

} // namespace

TEST_F(PilotSettingsTest, LoadThenSaveOnlyWhatChanged)
{
    PilotSettingsController *c = open();
    EXPECT_EQ(c->nickname(), QStringLiteral("Aiko Pilot"));
    EXPECT_EQ(c->currentShareRate(), QStringLiteral("12"));
    EXPECT_EQ(c->shareRateInput(), QStringLiteral("12"));
    EXPECT_TRUE(c->shareRateInvalid()); // 12 is out of range
    EXPECT_EQ(c->email(), QStringLiteral("pilot@quorvi.test"));

    // Nothing changed, the rate field empty: every key null, still sent, taken.
    QSignalSpy saved(c, &PilotSettingsController::saved);
    // The loaded 12 would be refused before sending, as it is out of range. An empty field counts
    // as no change to the rate and lets the save through.
    c->setShareRateInput(QString());
    runTask(c->savePilotSettingsTask());
    QJsonObject body = lastUpdate();
    EXPECT_EQ(body.keys(), (QStringList{"description", "enabled", "isEnabled", "nickname", "sharingRate", "userId"}));
    for (const QJsonValue v : body)
        EXPECT_TRUE(v.isNull());
    EXPECT_EQ(saved.count(), 1);
    EXPECT_EQ(toasts.texts().last(), tr("common_saveSuccess"));

    // A nickname typed back to the loaded one is unchanged; the description changed.
    c->setNicknameInput(QStringLiteral("Aiko"));
    c->setNicknameInput(QStringLiteral("Aiko Pilot"));
    c->setDescriptionInput(QStringLiteral("Gold only."));
    c->setShareRateInput(QStringLiteral("5.50"));
    runTask(c->savePilotSettingsTask());
    body = lastUpdate();
    EXPECT_TRUE(body.value("nickname").isNull());
    EXPECT_EQ(body.value("description").toString(), QStringLiteral("Gold only."));
    EXPECT_EQ(body.value("sharingRate").toString(), QStringLiteral("5.5"));
    EXPECT_EQ(c->currentShareRate(), QStringLiteral("5.50")); // as typed
    EXPECT_EQ(c->savedDescription(), QStringLiteral("Gold only."));
    // The next save sends the description no more.
    c->setNicknameInput(QStringLiteral("Aiko Gold"));
    runTask(c->savePilotSettingsTask());
    EXPECT_TRUE(lastUpdate().value("description").isNull());
    EXPECT_EQ(lastUpdate().value("nickname").toString(), QStringLiteral("Aiko Gold"));
    EXPECT_EQ(c->nickname(), QStringLiteral("Aiko Gold"));
    // All three saves are counted, the one that changed nothing included.
    EXPECT_EQ(saved.count(), 3);
}

TEST_F(PilotSettingsTest, RefusalsBeforeAndAfterSending)
{
    PilotSettingsController *c = open();
    QSignalSpy saved(c, &PilotSettingsController::saved);
    // Both ends belong to the range.
    for (const char *rate : {"0.1", "10"}) {
        c->setShareRateInput(QString::fromLatin1(rate));
        EXPECT_FALSE(c->shareRateInvalid()) << rate;
    }
    // Taken before the refused saves and compared after the last of them, so one check covers the
    // bad rates and the blank nickname.
    const int sent = sandbox().countTo(kUpdate);
    for (const char *rate : {"0.09", "10.01", "."}) {
        c->setShareRateInput(QString::fromLatin1(rate));
        runTask(c->savePilotSettingsTask());
        EXPECT_TRUE(c->shareRateInvalid()) << rate;
        EXPECT_EQ(toasts.texts().last(), tr("pilotRanking_invalidProfitShare"));
    }
    c->setShareRateInput(QStringLiteral("12.345"));
    EXPECT_EQ(c->shareRateInput(), QString()); // the filter empties it
    // An empty nickname is not saved.
    c->setNicknameInput(QStringLiteral("  "));
    runTask(c->savePilotSettingsTask());
    EXPECT_EQ(toasts.texts().last(), tr("pilotRanking_pleaseEnterUserName"));
    EXPECT_EQ(sandbox().countTo(kUpdate), sent);

    // Refused (data false): its message, nothing taken over.
    c->setNicknameInput(QStringLiteral("New Name"));
    programme().updateRefusal = QStringLiteral("Nickname taken");
    runTask(c->savePilotSettingsTask());
    EXPECT_EQ(toasts.texts().last(), QStringLiteral("Nickname taken"));
    EXPECT_EQ(c->savedNickname(), QStringLiteral("Aiko Pilot"));
    // The typed name stays in its field to be corrected, while the saved name keeps the server's
    // last accepted value.
    EXPECT_EQ(c->nicknameInput(), QStringLiteral("New Name"));
    programme().updateRefusal.clear();
    // An HTTP failure.
    sandbox().queueReply(kUpdate, Reply::empty(500));
    runTask(c->savePilotSettingsTask());
    // A failed request brings no message of the server's own, so the general text is shown.
    EXPECT_EQ(toasts.texts().last(), tr("common_operationFailed"));
    EXPECT_EQ(c->savedNickname(), QStringLiteral("Aiko Pilot"));
    EXPECT_EQ(saved.count(), 0);
}

TEST_F(PilotSettingsTest, APilotWithNoStoredNicknameStillSavesTheRate)
{
    // Neither the user's record nor the pilot settings hold a nickname.
    start(QStringLiteral("pilot@quorvi.test"));
    // Overwrites the name that start() stored. It has to come before the lookup below, because the
    // controller reads the record when it is made.
    users->writeUserValue(UserStoreKey::nickName, QString());
    PilotSettingsController *c = findPilotSettingsController();
    // The answer has no pilotNickname, so the load does not fill in a name either.
    sandbox().queueReply(kMySettings, Reply::ok(QJsonObject{{"pilotStatus", 0}, {"sharingRate", "3"}}));
    runTask(c->loadMyPilotSettingsTask());
    ASSERT_EQ(c->nicknameInput(), QString());
    QSignalSpy saved(c, &PilotSettingsController::saved);
    c->setShareRateInput(QStringLiteral("4.5"));
    // The empty nickname equals the saved one, so it is no change and is not refused. In the test
    // above a blank took the place of a loaded name, and that was.
    runTask(c->savePilotSettingsTask());
    ASSERT_EQ(sandbox().countTo(kUpdate), 1) << toasts.texts().join(u'|').toStdString();
    EXPECT_EQ(lastUpdate().value("sharingRate").toString(), QStringLiteral("4.5"));
    EXPECT_TRUE(lastUpdate().value("nickname").isNull());
    EXPECT_EQ(saved.count(), 1);
    EXPECT_EQ(c->currentShareRate(), QStringLiteral("4.5"));
    // Typing a blank nickname is still refused.
    c->setNicknameInput(QStringLiteral("   "));
    runTask(c->savePilotSettingsTask());
    EXPECT_EQ(toasts.texts().last(), tr("pilotRanking_pleaseEnterUserName"));
    EXPECT_EQ(sandbox().countTo(kUpdate), 1);
}

TEST_F(PilotSettingsTest, ModeSwitchAndLoadsWithAnswersOutOfOrder)
{
    PilotSettingsController *c = open();
    runTask(c->togglePilotEnabledTask(false));
    EXPECT_FALSE(c->pilotEnabled());
    const QJsonObject body = lastUpdate();
    // The default of true makes a missing or null key fail here: only a real false in the body
    // passes. The same holds for the next line.
    EXPECT_FALSE(body.value("isEnabled").toBool(true));
    EXPECT_FALSE(body.value("enabled").toBool(true));
    EXPECT_TRUE(body.value("nickname").isNull());
    EXPECT_EQ(toasts.texts().last(), tr("pilotSettings_pilotDisabled"));
    // Refused: the switch stays.
    programme().updateRefusal = QStringLiteral("Not now");
    runTask(c->togglePilotEnabledTask(true));
    // The switch moves after the server's yes, not at the press, so there is nothing to turn back.
    EXPECT_FALSE(c->pilotEnabled());
    programme().updateRefusal.clear();
    sandbox().queueReply(kUpdate, Reply::empty(503));
    runTask(c->togglePilotEnabledTask(true));
    EXPECT_FALSE(c->pilotEnabled());
    EXPECT_EQ(toasts.texts().last(), tr("common_operationFailed"));

    // A slow load (the server still says disabled) overtaken by a switch
    // change: the late load does not move the switch back.
    sandbox().setHandler(kMySettings, [](sandbox::Sandbox &, const sandbox::RecordedRequest &) {
        return Reply::ok(QJsonObject{{"pilotStatus", 1}, {"sharingRate", "3"}, {"pilotNickname", "Late"}}).after(400);
    });
    // Not waited for: its answer takes 400 ms, and the switch change below is finished in the
    // meantime.
    c->loadMyPilotSettings();
    runTask(c->togglePilotEnabledTask(true));
    EXPECT_TRUE(c->pilotEnabled());
    // Waiting for the name proves that the late answer was applied. Only its switch part is left
    // out; the nickname and the rate are still taken.
    ASSERT_TRUE(waitUntil([&] { return c->nickname() == QStringLiteral("Late"); }, 3000));
    EXPECT_TRUE(c->pilotEnabled());
    EXPECT_EQ(c->currentShareRate(), QStringLiteral("3"));

    // Two loads: the older, slower answer is dropped.
    int calls = 0;
    // Captures a local by reference, which is sound because another handler takes its place before
    // the test ends.
    sandbox().setHandler(kMySettings, [&calls](sandbox::Sandbox &, const sandbox::RecordedRequest &) {
        ++calls;
        // The first request waits 400 ms and the second is answered at once, so the answers arrive
        // in the reverse order.
        return calls == 1 ? Reply::ok(QJsonObject{{"pilotNickname", "Older"}}).after(400)
                          : Reply::ok(QJsonObject{{"pilotNickname", "Newer"}});
    });
    c->loadMyPilotSettings();
    runTask(c->loadMyPilotSettingsTask());
    EXPECT_EQ(c->nickname(), QStringLiteral("Newer"));
    // Longer than the 400 ms delay, so the older answer has had its time to arrive; without the
    // wait the repeated check would prove nothing.
    spin(600);
    EXPECT_EQ(c->nickname(), QStringLiteral("Newer"));

    // One switch change at a time.
    sandbox().setHandler(kUpdate, [](sandbox::Sandbox &, const sandbox::RecordedRequest &) { return Reply::ok(true).after(200); });
    const int sent = sandbox().countTo(kUpdate);
    c->togglePilotEnabled(false);
    // Ignored while the first change is on its way, so one request goes out and the switch ends at
    // the first call's value, false.
    c->togglePilotEnabled(true);
    ASSERT_TRUE(waitUntil([&] { return !c->isSwitching(); }, 3000));
    EXPECT_EQ(sandbox().countTo(kUpdate), sent + 1);
    EXPECT_FALSE(c->pilotEnabled());

    // Closed before the answer: nothing is applied and nothing breaks.
    sandbox().setHandler(kMySettings, [](sandbox::Sandbox &, const sandbox::RecordedRequest &) {
        return Reply::ok(QJsonObject{{"pilotNickname", "Too late"}}).after(200);
    });
    c->loadMyPilotSettings();
    // Removed with the load still on its way; the pointer c must not be used from here on.
    removePilotSettingsController();
    // Outlasts the 200 ms answer, so it comes in with the controller gone. The check below shows
    // that it does not bring the controller back.
    spin(400);
    EXPECT_FALSE(locator().isRegistered<PilotSettingsController>());
}
