// The profile of the signed-in user: what the controller loads, the saves
// and their bodies, the contact change with its code sheet, the notice and
// social switches, the picture upload, and that every user gets a
// controller of their own.
#include "../features/auth/authtesting.h"
#include "accountpages.h"
#include "authflows.h"
#include "homesources.h"
#include "mediaassetpicker.h"
#include "profileapi.h"
#include "profiledefaults.h"
#include "profilesettingscontroller.h"
#include "profiletexts.h"
#include "sessionrecords.h"
#include "settingsdata.h"
#include "translationtable.h"
#include "uploads.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "qtprinters.h"

using namespace quorvi;
using namespace quorvi::test;
using sandbox::Reply;

namespace {

// These paths key the queued replies, the handlers, the request counts and the recorded bodies
// alike. A path that differs from the one the controller requests would leave a count at 0 rather
// than fail to compile.
const QString kUpdateProfile = sandbox::appPath(QStringLiteral("/app-api/v1/setting/update-profile"));
const QString kSubmitChange = sandbox::appPath(QStringLiteral("/app-api/v1/setting/submit-change-account"));
const QString kSocialConfig = sandbox::appPath(QStringLiteral("/app-api/v1/setting/set-social-config"));
const QString kUploadImage = sandbox::appPath(QStringLiteral("/app-api/v1/public/upload-image"));

// The keys of an update-profile body. The save test looks them up by name, so their order here
// means nothing, and checks the body's size separately, so a seventh key would be noticed.
const QStringList kProfileKeys{"gender", "nickname", "bgImg", "avatar", "description", "language"};

// Joins the controller's view and the stored values of one user. Tests compare both, because a
// save has to change what the controller shows and also what a controller created later will load.
class ProfileSettingsTest : public AuthTest {
protected:
    void SetUp() override
    {
        AuthTest::SetUp();
        // Social replies come without delay by default. The switches test sets a delay itself
        // where it needs a request that is still running.
        sandbox().state<sandbox::SettingsSandbox>().socialDelayMs = 0;
    }

    // Signs the seeded user in and stores their login info as sign-in does.
    void signInWithProfile(const QString &email)
    {
        // The login info goes into the store after the sign-in, so call controller() only once
        // this has returned: the profile values are taken from the store when the controller is
        // created.
        signInAs(email);
        const sandbox::DemoUser *user = sandbox().state<sandbox::AccountState>().userByEmail(email);
        // ASSERT_TRUE leaves only this helper, not the calling test. For an unknown e-mail nothing
        // is dereferenced, but the test goes on without stored login info.
        ASSERT_TRUE(user);
        users->saveLoginInfo(LoginInfo::fromJson(user->loginInfoJson()));
    }
    // Repeated calls give the same instance while it is registered in the locator. After a remove
    // or a sign-out the next call creates a new one, which loads from the store again.
    ProfileSettingsController *controller() { return findOrCreateProfileSettings(); }

    QString saveSuccess() const { return translate(QStringLiteral("SaveSuccess")); }
    // An optional equals a plain value only when it holds one, so expecting false of a stored
    // switch fails for an absent entry as well as for true.
    std::optional<QString> stored(UserStoreKey key) const { return users->readUserValue<QString>(key); }
    std::optional<bool> storedSwitch(UserStoreKey key) const { return users->readUserValue<bool>(key); }
};

} // namespace

// Runs the controller's start twice, without and with a signed-in user. The inner block limits the
// first controller pointer to the half in which it is valid.
TEST_F(ProfileSettingsTest, StartsFromTheStoreOrTheDefaults)
{
    // Nothing stored: the switches off, the default pictures, "Male", the made-with texts.
    {
        ProfileSettingsController *c = controller();
        // One expectation covers five switches: a single true makes it fail, though the message
        // does not tell which one it was.
        EXPECT_FALSE(c->twoStep() || c->loginNotice() || c->publicEmail() || c->acceptAdvertising() || c->publicTrading());
        EXPECT_EQ(c->avatar(), defaultAvatarUrl());
        EXPECT_EQ(c->backgroundImg(), defaultBackgroundUrl());
        EXPECT_EQ(c->gender(), QStringLiteral("Male"));
        EXPECT_EQ(c->language(), QStringLiteral("en"));
        // QString() compares equal to a null and to an empty text, so the loop accepts either as
        // "nothing there".
        for (const QString &text : {c->id(), c->qrcode(), c->nickName(), c->description(), c->email(), c->mobile(),
                                    c->birth(), c->country(), c->city(), c->contactLine()})
            EXPECT_EQ(text, QString());
        // While the development environment is on the pictures come from its server.
        EXPECT_EQ(c->avatar(), sandbox().origin().toString() + QStringLiteral("/default/manAvatar.png"));
        EXPECT_EQ(c->backgroundImg(), sandbox().origin().toString() + QStringLiteral("/default/background.jpg"));
        // Without this the second half would get the instance that has already loaded the
        // defaults, and the signed-in user's values would not appear.
        locator().remove<ProfileSettingsController>();
    }
    // A signed-in user's login info.
    signInWithProfile(QStringLiteral("demo@quorvi.test"));
    // Written before the controller exists, and different from the default "Male", so the
    // expectation below can only hold if the gender is read from the store.
    users->writeUserValue(UserStoreKey::gender, QStringLiteral("Female"));
    ProfileSettingsController *c = controller();
    EXPECT_EQ(c->id(), QStringLiteral("100001"));
    EXPECT_EQ(c->nickName(), QStringLiteral("Demo Trader"));
    EXPECT_EQ(c->gender(), QStringLiteral("Female"));
    EXPECT_EQ(c->email(), QStringLiteral("demo@quorvi.test"));
    EXPECT_EQ(c->mobile(), QStringLiteral("+819012345678"));
    // The line prefers the mobile to the e-mail when both are present, and masks it: +819012345678
    // keeps its first five characters, "+8190", and its last three, "678".
    EXPECT_EQ(c->contactLine(), QStringLiteral("+8190****678"));
    EXPECT_EQ(c->headerLine(), QStringLiteral("Demo account of the local sandbox"));
    EXPECT_EQ(c->birth(), QStringLiteral("1990-01-01"));
    EXPECT_EQ(c->countryText(), QStringLiteral("Japan"));
    EXPECT_EQ(c->avatar(), QString()); // a stored empty text is a value
    EXPECT_TRUE(c->loginNotice());
    EXPECT_TRUE(c->publicInfo());
    EXPECT_FALSE(c->publicEmail());
    EXPECT_FALSE(c->twoStep());
    // The home frame's account header reads the same instance.
    EXPECT_EQ(homesources::findOrCreateProfile(), c);
    EXPECT_EQ(AccountPages::instance()->profileController(), c);
}

// Takes each save through two failures and then a success on the same controller. Because the
// failed attempts come first, a value applied too early would show up as a difference from the one
// read before the attempt.
TEST_F(ProfileSettingsTest, SavesSendEveryKeyAndApplyOnlyWhatTheServerConfirms)
{
    signInWithProfile(QStringLiteral("demo@quorvi.test"));
    ProfileSettingsController *c = controller();

    // The request and the profile can hold different forms of one value: sent is what the body
    // must carry, after is what the controller and the store must hold. For the gender these are 2
    // and "Female".
    struct Case {
        const char *name;
        std::function<QCoro::Task<bool>(ProfileSettingsController *)> save;
        const char *key;
        QJsonValue sent;
        std::function<QString(ProfileSettingsController *)> shown;
        UserStoreKey storeKey;
        QString after;
    };
    // The order of the gender cases matters. Saving female first makes the male save a real
    // change, and ending on male gives the "Male" that the new controller is expected to read at
    // the end.
    const QList<Case> cases{
        {"nickname", [](auto *p) { return p->saveNickname(QStringLiteral("Aki")); }, "nickname", "Aki",
         [](auto *p) { return p->nickName(); }, UserStoreKey::nickName, "Aki"},
        {"avatar", [](auto *p) { return p->saveAvatar(QStringLiteral("https://cdn.test/a.png")); }, "avatar",
         "https://cdn.test/a.png", [](auto *p) { return p->avatar(); }, UserStoreKey::avatar, "https://cdn.test/a.png"},
        {"background", [](auto *p) { return p->saveBackground(QStringLiteral("https://cdn.test/b.jpg")); }, "bgImg",
         "https://cdn.test/b.jpg", [](auto *p) { return p->backgroundImg(); }, UserStoreKey::backgroundImg,
         "https://cdn.test/b.jpg"},
        {"description", [](auto *p) { return p->saveDescription(QStringLiteral("Swing trader")); }, "description",
         "Swing trader", [](auto *p) { return p->description(); }, UserStoreKey::description, "Swing trader"},
        {"gender female", [](auto *p) { return p->saveGender(false); }, "gender", 2, [](auto *p) { return p->gender(); },
         UserStoreKey::gender, "Female"},
        {"gender male", [](auto *p) { return p->saveGender(true); }, "gender", 1, [](auto *p) { return p->gender(); },
         UserStoreKey::gender, "Male"},
    };
    auto &settings = sandbox().state<sandbox::SettingsSandbox>();
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        // data false, then a refusal: nothing changes and no success shows.
        for (int attempt = 0; attempt < 2; ++attempt) {
            // Read again for each attempt, so the comparison is with the state right before this
            // save and not with a fixed seed value.
            const QString before = k.shown(c);
            const auto storedBefore = stored(k.storeKey);
            toasts.clear();
            // The flag holds until it is cleared, while a queued reply serves one request. Attempt
            // 1 therefore turns the flag off, which leaves the queued error as the sole cause of
            // its failure, and the later successful save meets neither.
            settings.profileDeclines = attempt == 0;
            if (attempt == 1)
                sandbox().queueReply(kUpdateProfile, Reply::businessError(1101, QStringLiteral("Not now")));
            EXPECT_FALSE(runTask(k.save(c)));
            EXPECT_EQ(k.shown(c), before);
            EXPECT_EQ(stored(k.storeKey), storedBefore);
            // The two failures differ for the user: an answer with data false stays silent, a
            // refusal shows the server's own message. Comparing the whole list also catches a
            // second toast.
            EXPECT_EQ(toasts.texts(), attempt == 0 ? QStringList{} : QStringList{QStringLiteral("Not now")});
        }
        settings.profileDeclines = false;
        toasts.clear();
        EXPECT_TRUE(runTask(k.save(c)));
        EXPECT_EQ(k.shown(c), k.after);
        EXPECT_EQ(stored(k.storeKey), k.after);
        EXPECT_EQ(toasts.texts(), QStringList{saveSuccess()});
        // All six keys, the one set and five nulls.
        const QJsonObject body = sandbox().lastRequestTo(kUpdateProfile)->json();
        // Together with the loop below this fixes the exact set of keys: the size rules out an
        // extra key, the loop a missing one.
        EXPECT_EQ(body.keys().size(), 6);
        // A missing key reads as Undefined, which does not equal Null, so leaving a key out fails
        // here too. In the nickname case "nickname" must be "Aki" and the other five must be Null.
        for (const QString &key : kProfileKeys)
            EXPECT_EQ(body.value(key), key == QLatin1String(k.key) ? k.sent : QJsonValue(QJsonValue::Null)) << key.toStdString();
    }
    // A later controller reads what the saves stored.
    locator().remove<ProfileSettingsController>();
    // The removed controller takes its in-memory values with it, so "Aki" can only come from the
    // store. The gender is that of the last case run.
    EXPECT_EQ(controller()->nickName(), QStringLiteral("Aki"));
    EXPECT_EQ(controller()->gender(), QStringLiteral("Male"));
}

// Starts three saves without waiting between them and reads the order from the moments at which
// the sandbox receives the requests, not from the replies.
TEST_F(ProfileSettingsTest, SavesOfOneFieldRunOneAtATimeInOrder)
{
    signInWithProfile(QStringLiteral("demo@quorvi.test"));
    ProfileSettingsController *c = controller();
    // The first reply is slow: the second save must not overtake it.
    QStringList order;
    // The keys that a save does not set are null, and toString() turns null into an empty text.
    // Joining the two fields thus gives whichever one was sent.
    sandbox().setHandler(kUpdateProfile, [&](sandbox::Sandbox &, const sandbox::RecordedRequest &req) {
        order << req.json().value("nickname").toString() + req.json().value("description").toString();
        // The request is already in the list here, so size 1 means the first one: it alone is held
        // back. A second nickname save that did not wait would arrive during that delay and be
        // listed before its turn.
        return Reply::ok(true).after(stretchedMs(order.size() == 1 ? 250 : 0));
    });
    // startSave returns no result to wait for, so all three saves are requested before the event
    // loop can deliver the first reply.
    c->startSave(ProfileSettingsController::ProfileField::NickName, QStringLiteral("First"));
    c->startSave(ProfileSettingsController::ProfileField::NickName, QStringLiteral("Second"));
    c->startSave(ProfileSettingsController::ProfileField::Description, QStringLiteral("Other field"));
    // Three requests received does not yet mean three saves applied. The success toasts are waited
    // for as well, since the last reply may still be on its way when its request is listed.
    ASSERT_TRUE(waitUntil([&] { return order.size() == 3 && toasts.count() == 3; }));
    // Another field does not wait for the nickname; the nickname saves go in order.
    EXPECT_EQ(order, (QStringList{"First", "Other field", "Second"}));
    EXPECT_EQ(c->nickName(), QStringLiteral("Second"));
    EXPECT_EQ(stored(UserStoreKey::nickName), QStringLiteral("Second"));
}

// The steps build on each other: the e-mail changed in the third step is still expected after the
// mobile change, and the submit counts run on from step to step.
TEST_F(ProfileSettingsTest, ContactChange)
{
    signInWithProfile(QStringLiteral("demo@quorvi.test"));
    ProfileSettingsController *c = controller();
    const auto submits = [&] { return sandbox().countTo(kSubmitChange); };

    // Dismissed code sheet: false, nothing submitted, nothing changed.
    layer->code.reset();
    // An empty code stands for a sheet closed without an entry. The seeded values must survive it,
    // which the later steps rely on.
    EXPECT_FALSE(runTask(c->startContactChange(QStringLiteral("aki@quorvi.test"), LoginType::email)));
    // Shows that the sheet did open, so the false result comes from leaving it and not from an
    // earlier check that refused the address.
    EXPECT_EQ(layer->codePages, 1);
    EXPECT_EQ(submits(), 0);
    EXPECT_EQ(c->email(), QStringLiteral("demo@quorvi.test"));
    // The busy flag has to fall on this way out too. If it stayed up, the next change would be
    // refused at once and the submit count below would remain 0.
    EXPECT_FALSE(c->contactChangeBusy());

    // A code the server refuses: false, its message, nothing changed.
    layer->code = QStringLiteral("999999");
    toasts.clear();
    EXPECT_FALSE(runTask(c->startContactChange(QStringLiteral("aki@quorvi.test"), LoginType::email)));
    EXPECT_EQ(submits(), 1);
    EXPECT_EQ(toasts.texts(), QStringList{QStringLiteral("The verification code is incorrect or has expired")});
    EXPECT_EQ(stored(UserStoreKey::email), QStringLiteral("demo@quorvi.test"));

    // E-mail: only the e-mail is written; the code went to the new address.
    layer->code = QString::fromLatin1(sandbox::kDemoOtpCode);
    // The same address as in the refused attempt, now with the accepted code, so the code is all
    // that differs between failure and success.
    EXPECT_TRUE(runTask(c->startContactChange(QStringLiteral("aki@quorvi.test"), LoginType::email)));
    EXPECT_EQ(sandbox().lastRequestTo(authpaths::kSendChange)->json().value("account").toString(), QStringLiteral("aki@quorvi.test"));
    const QJsonObject body = sandbox().lastRequestTo(kSubmitChange)->json();
    // The whole body is compared, so an additional key fails as well. The type is 0 for an e-mail
    // and, further down, 1 for a mobile number.
    EXPECT_EQ(body, (QJsonObject{{"account", "aki@quorvi.test"}, {"type", 0}, {"code", "123456"}}));
    EXPECT_EQ(c->email(), QStringLiteral("aki@quorvi.test"));
    EXPECT_EQ(stored(UserStoreKey::email), QStringLiteral("aki@quorvi.test"));
    EXPECT_EQ(c->mobile(), QStringLiteral("+819012345678"));
    EXPECT_EQ(stored(UserStoreKey::mobile), QStringLiteral("+819012345678"));

    // Mobile: only the mobile.
    EXPECT_TRUE(runTask(c->startContactChange(QStringLiteral("+819011112222"), LoginType::mobile)));
    EXPECT_EQ(sandbox().lastRequestTo(kSubmitChange)->json().value("type").toInt(), 1);
    EXPECT_EQ(c->mobile(), QStringLiteral("+819011112222"));
    EXPECT_EQ(stored(UserStoreKey::mobile), QStringLiteral("+819011112222"));
    // Still the address of the previous step: a mobile change must neither clear the stored e-mail
    // nor put back the seeded one.
    EXPECT_EQ(stored(UserStoreKey::email), QStringLiteral("aki@quorvi.test"));

    // data false: no change.
    sandbox().queueReply(kSubmitChange, Reply::ok(false));
    // The code on the sheet is still the accepted one, so the queued answer is the only reason for
    // this false.
    EXPECT_FALSE(runTask(c->startContactChange(QStringLiteral("+819033334444"), LoginType::mobile)));
    EXPECT_EQ(c->mobile(), QStringLiteral("+819011112222"));
}

// Drives the entry points of the editors, which report through contactChangeFinished instead of a
// returned result. The list of outcomes therefore serves both as the signal to wait for and as the
// value to check.
TEST_F(ProfileSettingsTest, EditorsChangeContactsOneAtATime)
{
    signInWithProfile(QStringLiteral("demo@quorvi.test"));
    ProfileSettingsController *c = controller();
    QList<bool> finished;
    QObject::connect(c, &ProfileSettingsController::contactChangeFinished, c, [&](bool ok) { finished << ok; });
    // A baseline for the sheets opened so far; the unchanged phone number must not raise it.
    const int codePages = layer->codePages;

    // OK on the phone editor as it opened: the stored number as the field
    // holds it. Nothing is sent; the editor closes with success.
    const std::optional<PhoneEntry> untouched = phoneEntryFromNumber(c->mobile());
    // Ends the test before the optional is dereferenced. The stored +819012345678 splits into
    // "JP", "+81" and "9012345678".
    ASSERT_TRUE(untouched);
    EXPECT_EQ(untouched->dialPrefix, QStringLiteral("+81"));
    toasts.clear();
    // Prefix and number join to +819012345678 again, which is the number the profile already
    // holds, so the change is finished without a code sheet or a request.
    c->changePhone(QVariantMap{{"isoCode", untouched->isoCode}, {"dialPrefix", untouched->dialPrefix}, {"number", untouched->number}});
    ASSERT_TRUE(waitUntil([&] { return finished.size() == 1; }));
    EXPECT_TRUE(finished.last());
    EXPECT_EQ(toasts.texts(), QStringList{saveSuccess()});
    EXPECT_EQ(layer->codePages, codePages);
    EXPECT_EQ(sandbox().countTo(authpaths::kSendChange), 0);

    // A second change while one runs is refused at once; the first goes on.
    sandbox().setReply(kSubmitChange, Reply::ok(true).after(stretchedMs(200)));
    // The delayed answer to the submit keeps this change running long enough for the second one to
    // meet it.
    c->changeEmail(QStringLiteral("new@quorvi.example"));
    // The refusal can only be tested once the first change has raised the flag; without this wait
    // the second call might itself become the running change.
    ASSERT_TRUE(waitUntil([&] { return c->contactChangeBusy(); }));
    EXPECT_FALSE(runTask(c->startContactChange(QStringLiteral("other@quorvi.example"), LoginType::email)));
    // The phone editor gave the first outcome, this e-mail change gives the second. If the refused
    // call reported its failure through the signal too, a false would turn up here and the next
    // expectation would fail.
    ASSERT_TRUE(waitUntil([&] { return finished.size() == 2; }));
    EXPECT_TRUE(finished.last());
    EXPECT_EQ(c->email(), QStringLiteral("new@quorvi.example"));
    // One submit in all: the unchanged phone number and the refused e-mail have added none.
    EXPECT_EQ(sandbox().countTo(kSubmitChange), 1);
    EXPECT_FALSE(c->contactChangeBusy());
}

// Covers both kinds of switch, those of the social page and those of the notice page. They share
// one endpoint and one busy flag, so a request left running by either would block the other.
TEST_F(ProfileSettingsTest, SwitchesSendAllElevenAndRollBack)
{
    signInWithProfile(QStringLiteral("demo@quorvi.test"));
    // A value missing from the store is sent as false.
    users->removeUserValue(QStringLiteral("securitySetting.acceptBillNotice"));
    // Created only after the entry has been removed, so the controller starts without that value
    // instead of having loaded it earlier.
    ProfileSettingsController *c = controller();
    // A precondition: the switch has to start on, or the false expected after the flip would prove
    // nothing.
    ASSERT_TRUE(c->addFriend());

    // A social switch: flipped and stored at once, all eleven stored values sent.
    EXPECT_TRUE(runTask(c->changeSocialSwitch(QStringLiteral("addFriend"))));
    EXPECT_FALSE(c->addFriend());
    EXPECT_EQ(storedSwitch(UserStoreKey::addFriend), false);
    EXPECT_EQ(toasts.texts().last(), saveSuccess());
    const QJsonObject sent = sandbox().lastRequestTo(kSocialConfig)->json();
    // Comparing the whole object checks the set of keys as well as the values. Only addFriend was
    // flipped: publicEmail was already off, and acceptBillNotice is false because its entry was
    // removed.
    EXPECT_EQ(sent, (QJsonObject{{"publicEmail", false}, {"publicTradingHistory", true}, {"verificationFriend", true},
                                 {"addFriend", false}, {"friendSearch", true}, {"loginNotice", true},
                                 {"focusPriceNotice", true}, {"tradingNotice", true}, {"acceptBillNotice", false},
                                 {"acceptWaveWarning", true}, {"acceptAdvertising", true}}));

    // A notice switch goes to the server too.
    EXPECT_TRUE(runTask(c->changeNoticeSwitch(QStringLiteral("loginNotice"))));
    // The body reflects the flipped value and not the one before the change: loginNotice was sent
    // as true by the previous request.
    EXPECT_EQ(sandbox().lastRequestTo(kSocialConfig)->json().value("loginNotice"), QJsonValue(false));
    EXPECT_EQ(sandbox().countTo(kSocialConfig), 2);

    // Failures roll the switch and its stored value back, without a success.
    struct Fault {
        const char *name;
        Reply reply;
        QString toast;
    };
    // Each kind of failure has its own text: a refusal shows the server's message, data false the
    // common failure text, and an HTTP error the text for its status.
    const QList<Fault> faults{
        {"refusal", Reply::businessError(3001, QStringLiteral("Try later")), QStringLiteral("Try later")},
        {"data false", Reply::ok(false), translate(QStringLiteral("common_operationFailed"))},
        {"HTTP 500", Reply::empty(500), translate(QStringLiteral("api_500"))},
    };
    for (const Fault &f : faults) {
        SCOPED_TRACE(f.name);
        toasts.clear();
        sandbox().queueReply(kSocialConfig, f.reply);
        // Sends the flipped value first and takes it back on failure. The switch is on at the
        // start of each round, so a missed rollback would leave it off here.
        EXPECT_FALSE(runTask(c->changeNoticeSwitch(QStringLiteral("tradingNotice"))));
        EXPECT_TRUE(c->tradingNotice());
        EXPECT_EQ(storedSwitch(UserStoreKey::tradingNotice), true);
        EXPECT_FALSE(toasts.texts().contains(saveSuccess()));
        // Asks only that the text is among the toasts, and prints them all on failure.
        EXPECT_TRUE(toasts.texts().contains(f.toast)) << toasts.texts().join('|').toStdString();
        // Also needed by the next round, which would be refused without using its queued reply if
        // the flag were still up.
        EXPECT_FALSE(c->socialBusy());
    }

    // One request at a time: a change while one runs is refused and sends nothing.
    sandbox().state<sandbox::SettingsSandbox>().socialDelayMs = stretchedMs(200);
    // Taken here because the requests above have already raised the total; the later checks allow
    // exactly one more.
    const int before = sandbox().countTo(kSocialConfig);
    // Starts the change without giving a result, which leaves the test free to try a second one in
    // the meantime.
    c->toggleSocialSwitch(QStringLiteral("friendSearch"));
    ASSERT_TRUE(waitUntil([&] { return c->socialBusy(); }));
    // Refused before anything is flipped, so publicEmail stays off without needing a rollback.
    EXPECT_FALSE(runTask(c->changeSocialSwitch(QStringLiteral("publicEmail"))));
    EXPECT_FALSE(c->publicEmail());
    // The count and the new value are read only after the running request has ended, so a late
    // rollback would be seen.
    ASSERT_TRUE(waitUntil([&] { return !c->socialBusy(); }));
    EXPECT_EQ(sandbox().countTo(kSocialConfig), before + 1);
    EXPECT_FALSE(c->friendSearch());

    // Names: a switch of the other page, publicTrading and unknown names change nothing.
    EXPECT_FALSE(runTask(c->changeSocialSwitch(QStringLiteral("loginNotice"))));
    EXPECT_FALSE(runTask(c->changeNoticeSwitch(QStringLiteral("addFriend"))));
    EXPECT_FALSE(c->toggleProfileSwitch(QStringLiteral("publicTrading")));
    EXPECT_FALSE(c->toggleProfileSwitch(QStringLiteral("nickName")));
    // twoStep is changed without the server: the request count below stays where friendSearch left
    // it.
    EXPECT_TRUE(c->toggleProfileSwitch(QStringLiteral("twoStep")));
    EXPECT_TRUE(c->twoStep());
    EXPECT_EQ(sandbox().countTo(kSocialConfig), before + 1);
}

// Follows a picture from the picker through the upload to the profile save. The counts of the two
// endpoints tell at which stage a run stopped.
TEST_F(ProfileSettingsTest, PictureUploads)
{
    signInWithProfile(QStringLiteral("demo@quorvi.test"));
    ProfileSettingsController *c = controller();
    auto picker = std::make_shared<FakeMediaAssetPicker>();
    setMediaAssetPicker(picker);
    // The folder and its picture are deleted when this object goes out of scope, so it has to live
    // until the last upload of the test has ended.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("face.png"));
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    ASSERT_TRUE(image.save(file));
    QList<bool> finished;
    QObject::connect(c, &ProfileSettingsController::imageUploadFinished, c,
                     [&](ProfileSettingsController::ImageTarget, bool ok) { finished << ok; });

    // Leaving the picker: nothing uploaded, the flag cleared.
    picker->choice.reset();
    // nullopt means that no picture address came out of the call. It is the answer both for a
    // dismissed picker and, further down, for a call made while an upload is running.
    EXPECT_EQ(runTask(c->pickAndUploadImage()), std::nullopt);
    EXPECT_FALSE(c->uploading());
    EXPECT_EQ(sandbox().countTo(kUploadImage), 0);

    // An answer without the address is a failed upload: nothing is saved.
    picker->choice = QList<QUrl>{QUrl::fromLocalFile(file)};
    sandbox().state<sandbox::SandboxUploads>().mode = sandbox::SandboxUploads::Mode::withoutUrl;
    toasts.clear();
    // Returns no result; the outcome arrives through imageUploadFinished, which is why the test
    // waits on the list of outcomes.
    c->pickAndSaveImage(ProfileSettingsController::ImageTarget::AvatarImage);
    ASSERT_TRUE(waitUntil([&] { return finished.size() == 1; }));
    EXPECT_FALSE(finished.last());
    // Absence cannot be waited for. This lets the event loop run a little longer, so that a
    // profile save or a second toast started by mistake would arrive before the counts are read.
    spin(50);
    EXPECT_EQ(toasts.texts(), QStringList{translate(QStringLiteral("uploadFailed"))});
    EXPECT_EQ(sandbox().countTo(kUpdateProfile), 0);
    EXPECT_EQ(c->avatar(), QString());

    // With the address: the picture is saved as the avatar.
    sandbox().state<sandbox::SandboxUploads>().mode = sandbox::SandboxUploads::Mode::normal;
    c->pickAndSaveImage(ProfileSettingsController::ImageTarget::AvatarImage);
    // The upload's own signal does not tell whether the save was applied. Waiting for the request
    // and for a non-empty avatar makes the comparisons below independent of which comes first.
    ASSERT_TRUE(waitUntil([&] { return sandbox().countTo(kUpdateProfile) == 1 && c->avatar() != QString(); }));
    EXPECT_TRUE(finished.last());
    EXPECT_TRUE(c->avatar().startsWith(sandbox().origin().toString() + QStringLiteral("/files/")));
    // The address given by the upload is the one sent to the profile and the one shown, without a
    // change on the way.
    EXPECT_EQ(sandbox().lastRequestTo(kUpdateProfile)->json().value("avatar").toString(), c->avatar());

    // One at a time: a second pick while one runs does nothing.
    sandbox().state<sandbox::SandboxUploads>().delayMs = stretchedMs(200);
    c->pickAndSaveImage(ProfileSettingsController::ImageTarget::BackgroundImage);
    ASSERT_TRUE(waitUntil([&] { return c->uploading(); }));
    EXPECT_EQ(runTask(c->pickAndUploadImage()), std::nullopt);
    ASSERT_TRUE(waitUntil([&] { return !c->uploading(); }));
    // The three are the answer without an address, the avatar and the background. The dismissed
    // picker and the refused second call sent nothing.
    EXPECT_EQ(sandbox().countTo(kUploadImage), 3);
    // The fake was installed through a free function and not through the fixture, so it is taken
    // out again to keep it from later tests.
    setMediaAssetPicker(nullptr);
}

// Checks both ends of the controller's lifetime: it outlasts the settings page, but not the
// session of its user.
TEST_F(ProfileSettingsTest, EveryUserGetsTheirOwnController)
{
    signInWithProfile(QStringLiteral("demo@quorvi.test"));
    ProfileSettingsController *first = controller();
    // Becomes null when the controller is deleted, which a plain pointer cannot show. After the
    // sign-out only this one may be examined, not first.
    QPointer<ProfileSettingsController> firstAlive(first);
    ASSERT_TRUE(first->addFriend());
    // Turns the first user's switch off. The second user's switch is expected on, so a value
    // carried over between users would be noticed.
    runTask(first->changeSocialSwitch(QStringLiteral("addFriend")));

    // Leaving "/settings" keeps the session's controller.
    AppNavigator *navigator = AppNavigator::instance();
    ASSERT_TRUE(navigator->push(QStringLiteral("/home")));
    ASSERT_TRUE(navigator->push(QStringLiteral("/settings")));
    ASSERT_TRUE(navigator->pop());
    // Objects released with deleteLater are still alive until this event is delivered. Delivering
    // it now makes sure the pointer is not merely waiting for its deletion.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(firstAlive);
    EXPECT_EQ(controller(), first);

    // Sign-out takes the controller with the session.
    app->setIsSignedIn(false);
    // The deletion follows the sign-out with some delay, so it is waited for. Signing in earlier
    // could let the second user meet the first one's controller.
    ASSERT_TRUE(waitUntil([&] { return firstAlive.isNull(); }, 3000));

    // The next user sees their own values, and a switch writes theirs.
    signInWithProfile(QStringLiteral("new@quorvi.test"));
    ProfileSettingsController *second = controller();
    EXPECT_EQ(second->nickName(), QStringLiteral("New Visitor"));
    EXPECT_TRUE(second->addFriend());
    EXPECT_EQ(second->email(), QStringLiteral("new@quorvi.test"));
    EXPECT_TRUE(runTask(second->changeSocialSwitch(QStringLiteral("addFriend"))));
    EXPECT_EQ(storedSwitch(UserStoreKey::addFriend), false);
    // The stored value alone would not show on whose behalf the switch was sent; the token of the
    // recorded request does.
    EXPECT_EQ(sandbox().lastRequestTo(kSocialConfig)->accessToken(), accessToken);
}

// An empty number gives no value, unlike a short one, which gives only the stars. Up to six
// characters nothing of the number shows, seven show the first two and eight the first three. A
// leading plus counts as a character.
TEST(ProfileTexts, MaskPhone)
{
    const QList<std::pair<QString, std::optional<QString>>> cases{
        {"", std::nullopt},
        {"1", "****"},
        {"123", "****"},
        {"1234", "****"},
        {"12345", "****"},
        {"123456", "****"},
        {"1234567", "12****"},
        {"12345678", "123****"},
        {"+819012345678", "+8190****678"},
    };
    for (const auto &[phone, masked] : cases)
        EXPECT_EQ(maskPhone(phone), masked) << phone.toStdString();
    // An empty optional stands for a user without a mobile; the e-mail is then shown unmasked.
    EXPECT_EQ(maskedPhoneOrEmail({}, QStringLiteral("a@b.test")), QStringLiteral("a@b.test"));
    EXPECT_EQ(maskedPhoneOrEmail({}, {}), QString());
}

// Tells three outcomes apart: a split number, an empty entry for a number without a known country
// code, and nullopt for a text that is not a plain number.
TEST(ProfileTexts, PhoneEntryFromNumber)
{
    struct Case {
        QString number;
        std::optional<PhoneEntry> entry;
    };
    // The leading plus is optional, so 819012345678 and +819012345678 give the same entry. A
    // second plus or a hyphen is refused like the blank.
    const QList<Case> cases{
        {"", PhoneEntry{}},
        {"+819012345678", PhoneEntry{"JP", "+81", "9012345678"}},
        {"819012345678", PhoneEntry{"JP", "+81", "9012345678"}},
        {"+4915112345678", PhoneEntry{"DE", "+49", "15112345678"}},
        {"+0123", PhoneEntry{}},          // no country's code begins it
        {"+81 9012", std::nullopt},       // a blank: refused
        {"++819012", std::nullopt},
        {"81-90", std::nullopt},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.number.toStdString());
        const auto got = phoneEntryFromNumber(k.number);
        // Stops before the dereferences below: once both sides agree on having a value, a filled
        // got means that k.entry is filled too.
        ASSERT_EQ(got.has_value(), k.entry.has_value());
        if (got) {
            EXPECT_EQ(got->isoCode, k.entry->isoCode);
            EXPECT_EQ(got->dialPrefix, k.entry->dialPrefix);
            EXPECT_EQ(got->number, k.entry->number);
            // Joining the parts must give the number back, with a plus added where it lacked one:
            // 819012345678 returns as +819012345678. Empty entries are left out, as they have no
            // parts to join.
            if (!k.number.isEmpty() && !got->isoCode.isEmpty())
                EXPECT_EQ(got->fullNumber(), k.number.startsWith('+') ? k.number : "+" + k.number);
        }
    }
}

// The time may come in seconds or in milliseconds. 631152000 seconds are 7305 days after
// 1970-01-01, which is 1990-01-01, and the value a thousand times larger must give the same date.
TEST(ProfileTexts, BirthText)
{
    EXPECT_EQ(birthText(std::nullopt), QString());
    EXPECT_EQ(birthText(631152000), QStringLiteral("1990-01-01"));
    EXPECT_EQ(birthText(631152000000LL), QStringLiteral("1990-01-01"));
}
