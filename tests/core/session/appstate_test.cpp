/*
 * Tests the session life of AppStateController: start-up from stored values, sign-in, sign-out
 * with its delayed clean-up, language choice and the switch between production and development
 * endpoints. The fixture registers the stores before the controller, because the controller's
 * start hook reads stored values at once. Tokens end up in a credential store and the other user
 * entries in a settings file; the restart helper rebuilds the objects in memory over both, so what
 * the next run must find has to be flushed first.
 */
#include "apiclients.h"
#include "buildsettings.h"
#include "debugsettingscontroller.h"
#include "sessionfixture.h"
#include "sessionservices.h"

#include <QSignalSpy>

using namespace quorvi;
using namespace quorvi::test;

namespace {

// Stands for a per-user service: lives in the session scope.
class FakeSessionService : public QObject {
    Q_OBJECT
public:
    explicit FakeSessionService(QString user) : user(std::move(user)) {}
    QString user;
};

class AppStateTest : public SessionFixture {
protected:
    void SetUp() override
    {
        SessionFixture::SetUp();
        store = registerStores();
        users = locator().find<UserStore>();
    }
    // Registers the controller as start-up does (its start hook runs).
    AppStateController *start()
    {
        // The device locale source has to be set before put, as put runs the start hook at once
        // and a start that follows the device asks for it there. The lambda reads the member, so a
        // test can change deviceLocale later without setting the source again.
        auto *app = new AppStateController(nullptr);
        app->setDeviceLocaleSource([this] { return deviceLocale; });
        return locator().put(app);
    }
    // Writes the raw keys past UserStore, as an earlier run would have left them; an empty
    // argument leaves its key out, which gives the half-stored sessions of the restore test.
    void storeSession(const QString &token, const QString &id)
    {
        if (!token.isEmpty())
            store->setValue(QStringLiteral("token.accessToken"), token);
        if (!id.isEmpty())
            store->setValue(QStringLiteral("userInfo.id"), id);
    }
    // What a sign-in does, in its order.
    void signIn(AppStateController *app, const QString &token, const QString &id, const QString &nick)
    {
        // Tokens, profile and user id come before the flag, since setIsSignedIn(true) refuses a
        // sign-in for which no user id is known.
        users->saveToken(OAuthToken{token, token + QStringLiteral("-refresh"), QStringLiteral("bearer"), 3600});
        LoginInfo info;
        info.userInfo = LoginUserInfo{};
        info.userInfo->id = id;
        info.userInfo->nickName = nick;
        users->saveLoginInfo(info);
        app->setUserId(id);
        app->setIsSignedIn(true);
        // This has to come last: switching the flag on during a pending sign-out removes the old
        // session services, and put keeps an entry that is already there and deletes the newcomer.
        locator().put(new FakeSessionService(id), sessionPermanent());
    }
    // A new run of the app over the same settings file and credential
    // store, as far as the session is concerned: nothing of the last run's
    // memory survives.
    AppStateController *restart(MemoryCredentialStore::Mode mode = MemoryCredentialStore::Mode::available)
    {
        locator().clearAll();
        // The locator deletes QObjects with deleteLater, so the deferred deletes are run here,
        // before new stores open the same settings. Controller pointers from before the restart
        // are dead after this; the caller must go on with the returned one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        credentials->setMode(mode);
        store = registerStores();
        users = locator().find<UserStore>();
        return start();
    }
    // Counts which of the known user keys are present, so 0 means the clean-up took them all;
    // theme and locale are not among these keys.
    int storedSessionEntries() const
    {
        int n = 0;
        for (const auto &k : userStoreKeys())
            n += store->contains(QString::fromLatin1(k.text)) ? 1 : 0;
        return n;
    }

    KeyValueStore *store = nullptr;
    UserStore *users = nullptr;
    QLocale deviceLocale{QLocale::German, QLocale::Germany};
};

} // namespace

TEST_F(AppStateTest, FirstStartIsDarkEnglishAndStoresTheLocale)
{
    auto *app = start();
    EXPECT_EQ(app->themeMode(), AppStateController::ThemeMode::dark);
    EXPECT_EQ(app->locale().name(), QStringLiteral("en_US"));
    EXPECT_EQ(store->readText(QStringLiteral("AppStateStoreKey.locale")), QStringLiteral("en_US"));
    EXPECT_EQ(app->appVersion(), QStringLiteral(" ") + QString::fromLatin1(build::appVersion));
    EXPECT_FALSE(app->isSignedIn());
    EXPECT_TRUE(locator().isCreated<DebugSettingsController>());
}

TEST_F(AppStateTest, StoredThemeAndLocaleAreRead)
{
    struct Case {
        QJsonValue theme;
        AppStateController::ThemeMode mode;
        QJsonValue locale;
        const char *localeName;
    };
    // The last two rows show the fallbacks: an unknown text ("blue", "garbage") and a value of the
    // wrong type (5, true) both give dark and en_US and do not fail the start.
    const Case cases[] = {
        {QStringLiteral("light"), AppStateController::ThemeMode::light, QStringLiteral("ja_JP"), "ja_JP"},
        {QStringLiteral("system"), AppStateController::ThemeMode::system, QStringLiteral("zh_CN"), "zh_CN"},
        {QStringLiteral("blue"), AppStateController::ThemeMode::dark, QStringLiteral("garbage"), "en_US"},
        {5, AppStateController::ThemeMode::dark, true, "en_US"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.localeName);
        // Both controllers go, as the start creates the debug one too; force takes them even if
        // permanent. Otherwise put would keep the old controller, and the values stored below
        // would not be read.
        locator().remove<AppStateController>({}, true);
        locator().remove<DebugSettingsController>({}, true);
        store->setValue(QStringLiteral("AppStateStoreKey.themeMode"), c.theme);
        store->setValue(QStringLiteral("AppStateStoreKey.locale"), c.locale);
        auto *app = start();
        EXPECT_EQ(app->themeMode(), c.mode);
        EXPECT_EQ(app->locale().name(), QString::fromLatin1(c.localeName));
    }
}

TEST_F(AppStateTest, LanguageChoices)
{
    auto *app = start();
    QSignalSpy changed(app, &AppStateController::localeChanged);
    QList<QLocale> applied;
    app->setLocaleApplier([&](const QLocale &l) { applied << l; });

    app->applyLocaleTypeName(QStringLiteral("ja"));
    EXPECT_EQ(store->readText(QStringLiteral("AppStateStoreKey.locale")), QStringLiteral("ja_JP"));
    EXPECT_EQ(store->readText(QStringLiteral("userInfo.language")), QStringLiteral("ja"));
    ASSERT_FALSE(applied.isEmpty());
    EXPECT_EQ(applied.last().name(), QStringLiteral("ja_JP")) << "the UI gets the new locale";

    struct Case {
        QLocale device;
        const char *expected;
    };
    // Korean is taken over as ko_KR while French falls back to en_US. In both cases the locale key
    // is removed and "system" is kept as the language, so the device is asked again at the next
    // start.
    for (const Case &c : {Case{QLocale(QLocale::Korean, QLocale::SouthKorea), "ko_KR"},
                          Case{QLocale(QLocale::French, QLocale::France), "en_US"}}) {
        SCOPED_TRACE(c.expected);
        deviceLocale = c.device;
        app->applyLocaleTypeName(QStringLiteral("system"));
        EXPECT_EQ(app->locale().name(), QString::fromLatin1(c.expected));
        EXPECT_FALSE(store->contains(QStringLiteral("AppStateStoreKey.locale")));
        EXPECT_EQ(store->readText(QStringLiteral("userInfo.language")), QStringLiteral("system"));
    }
    EXPECT_GE(changed.count(), 2);
}

TEST_F(AppStateTest, FollowingTheDeviceSurvivesARestart)
{
    deviceLocale = QLocale(QLocale::Japanese, QLocale::Japan);
    start()->applyLocaleTypeName(QStringLiteral("system"));
    store->flush();
    locator().clearAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    store = registerStores();
    users = locator().find<UserStore>();
    auto *app = start();
    EXPECT_TRUE(app->followsDeviceLocale());
    EXPECT_EQ(app->locale().name(), QStringLiteral("ja_JP"));
    // A first start writes en_US under this key; one that follows the device leaves it absent.
    EXPECT_FALSE(store->contains(QStringLiteral("AppStateStoreKey.locale")));
}

TEST_F(AppStateTest, RestoreNeedsTokenAndUserId)
{
    struct Case {
        const char *name;
        QString token, id;
        bool restored;
    };
    const Case cases[] = {
        {"token and id", QStringLiteral("acc"), QStringLiteral("7"), true},
        {"token only", QStringLiteral("acc"), {}, false},
        {"id only", {}, QStringLiteral("7"), false},
        {"nothing", {}, {}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        locator().remove<AppStateController>({}, true);
        locator().remove<DebugSettingsController>({}, true);
        locator().clearSession();
        // What the previous case left has to go before the next is stored: "token only" after
        // "token and id" would otherwise still find the id 7 and restore.
        users->clearUserValues();
        storeSession(c.token, c.id);
        auto *app = start();
        EXPECT_EQ(app->isSignedIn(), c.restored);
        EXPECT_EQ(app->userId(), c.restored ? c.id : QString());
    }
}

TEST_F(AppStateTest, SignOutNavigatesAtOnceAndCleansUp300msLater)
{
    // The app clock runs 20 times faster, so the 300 ms until the clean-up take about 15 ms.
    ClockSpeed fast(20);
    auto *app = start();
    store->setValue(QStringLiteral("AppStateStoreKey.themeMode"), QStringLiteral("light"));
    store->setValue(QStringLiteral("debug.openDevApi"), false);
    signIn(app, QStringLiteral("acc-1"), QStringLiteral("7"), QStringLiteral("Ann"));
    // Fills in the keys the sign-in did not write, so that the clean-up is tested on the whole
    // list. The 53 below is the length of userStoreKeys() and changes with it.
    for (const auto &k : userStoreKeys())
        if (!store->contains(QString::fromLatin1(k.text)))
            store->setValue(QString::fromLatin1(k.text), QStringLiteral("x"));
    ASSERT_EQ(storedSessionEntries(), 53);

    QSignalSpy routes(app, &AppStateController::replaceRouteRequested);
    app->setIsSignedIn(false);
    app->setIsSignedIn(false); // a repeat changes nothing
    ASSERT_EQ(routes.count(), 1);
    EXPECT_EQ(routes.at(0).at(0).toString(), QStringLiteral("/login"));
    EXPECT_TRUE(locator().isCreated<FakeSessionService>()) << "services stay until the clean-up";
    EXPECT_EQ(storedSessionEntries(), 53);

    ASSERT_TRUE(waitUntil([&] { return !locator().isRegistered<FakeSessionService>(); }, 2000));
    EXPECT_EQ(storedSessionEntries(), 0);
    EXPECT_EQ(store->readText(QStringLiteral("AppStateStoreKey.themeMode")), QStringLiteral("light"));
    EXPECT_TRUE(store->contains(QStringLiteral("AppStateStoreKey.locale")));
    EXPECT_TRUE(store->contains(QStringLiteral("debug.openDevApi")));
    EXPECT_EQ(app->userId(), QStringLiteral("7")) << "kept until the next sign-in";
    EXPECT_TRUE(locator().isCreated<AppStateController>());
    EXPECT_TRUE(locator().isCreated<UserStore>());
    // The removal reaches the credential store asynchronously, so it is waited for before the
    // entries are looked at.
    runTask(store->flushCredentials());
    EXPECT_TRUE(credentials->entries().empty());
}

TEST_F(AppStateTest, SignInWithin300msKeepsItsServicesAndToken)
{
    ClockSpeed fast(20);
    auto *app = start();
    signIn(app, QStringLiteral("acc-old"), QStringLiteral("7"), QStringLiteral("Ann"));
    store->setValue(QStringLiteral("personalInfo.email"), QStringLiteral("ann@old"));

    app->setIsSignedIn(false);
    // The event loop does not run between the two calls, so the first session's clean-up is still
    // pending here. Ann's entries have to go at once, and nothing may be left to run 300 ms later,
    // when it would take Bob's service and token.
    signIn(app, QStringLiteral("acc-new"), QStringLiteral("8"), QStringLiteral("Bob"));
    EXPECT_FALSE(store->contains(QStringLiteral("personalInfo.email"))) << "the old user's entries went first";

    spin(60); // 1.2 s of app time: well past the clean-up
    EXPECT_TRUE(app->isSignedIn());
    ASSERT_TRUE(locator().isCreated<FakeSessionService>());
    EXPECT_EQ(locator().find<FakeSessionService>()->user, QStringLiteral("8"));
    EXPECT_EQ(users->accessToken(), QStringLiteral("acc-new"));
    EXPECT_EQ(users->storedUserId(), QStringLiteral("8"));
    EXPECT_EQ(store->readText(QStringLiteral("userInfo.nickName")), QStringLiteral("Bob"));
}

TEST_F(AppStateTest, SwitchBackOnWithoutANewTokenStillReplacesTheServices)
{
    ClockSpeed fast(20);
    auto *app = start();
    signIn(app, QStringLiteral("acc"), QStringLiteral("7"), QStringLiteral("Ann"));
    // Unlike the test above, no token is saved between off and on. The services must still be
    // replaced, but the stored token "acc" is the one in use and has to outlive both the switch
    // and the time of the clean-up.
    app->setIsSignedIn(false);
    app->setIsSignedIn(true);
    EXPECT_FALSE(locator().isRegistered<FakeSessionService>()) << "the old services went before the new ones";
    locator().put(new FakeSessionService(QStringLiteral("7b")), sessionPermanent());
    spin(60);
    EXPECT_TRUE(locator().isCreated<FakeSessionService>());
    EXPECT_EQ(users->accessToken(), QStringLiteral("acc"));
}

TEST_F(AppStateTest, SignInWithoutAUserIdIsRefused)
{
    auto *app = start();
    // Neither the controller nor the store knows a user id yet, so the flag stays off; once
    // userInfo.id is stored, the same call succeeds and takes the id from there.
    app->setIsSignedIn(true);
    EXPECT_FALSE(app->isSignedIn());
    store->setValue(QStringLiteral("userInfo.id"), QStringLiteral("9"));
    app->setIsSignedIn(true);
    EXPECT_TRUE(app->isSignedIn());
    EXPECT_EQ(app->userId(), QStringLiteral("9"));
}

// The tokens (credential store) and the user id (settings file) are kept as
// one pair: a run without the credential store in which another user signed
// in must not leave the next start with that user's profile and the
// previous user's token.
TEST_F(AppStateTest, OnlyAMatchingStoredPairRestores)
{
    ClockSpeed fast(1000);
    auto *app = start();
    signIn(app, QStringLiteral("acc-ann"), QStringLiteral("7"), QStringLiteral("Ann"));
    // Both halves of the pair have to be written out before the restart: the token to the
    // credential store, the user id to the settings file.
    runTask(store->flushCredentials());
    store->flush();

    app = restart(); // the pair is restored
    EXPECT_TRUE(app->isSignedIn());
    EXPECT_EQ(users->accessToken(), QStringLiteral("acc-ann"));

    // A run without the credential store: Ann's token stays in it, unseen,
    // and Bob signs in for this run only.
    app = restart(MemoryCredentialStore::Mode::failing);
    EXPECT_FALSE(app->isSignedIn());
    signIn(app, QStringLiteral("acc-bob"), QStringLiteral("8"), QStringLiteral("Bob"));
    store->flush();

    // The settings file now names user 8 while the credential store still holds the token saved
    // for user 7. Both halves are present, so a check for presence alone would restore; the
    // mismatch has to be noticed and the token dropped.
    app = restart();
    EXPECT_FALSE(app->isSignedIn());
    EXPECT_TRUE(users->accessToken().isEmpty());
    runTask(store->flushCredentials());
    EXPECT_TRUE(credentials->entries().empty()) << "the stale token is removed";
}

// A sign-out whose token removal did not reach the credential store (stuck,
// or the app killed before the 300 ms clean-up) never restores at the next
// start; the removal is done then.
TEST_F(AppStateTest, AnUnfinishedSignOutIsFinishedAtTheNextStart)
{
    struct Case {
        const char *name;
        MemoryCredentialStore::Mode duringSignOut;
        bool cleanUpRuns;
    };
    const Case cases[] = {
        {"credential store stuck", MemoryCredentialStore::Mode::silent, true},
        {"credential store unavailable", MemoryCredentialStore::Mode::failing, true},
        {"killed before the clean-up", MemoryCredentialStore::Mode::available, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ClockSpeed fast(1000);
        // The default mode puts the credential store back to available, since the case before may
        // have left it stuck or failing.
        auto *app = restart();
        signIn(app, QStringLiteral("acc"), QStringLiteral("7"), QStringLiteral("Ann"));
        runTask(store->flushCredentials());
        store->flush();
        ASSERT_FALSE(credentials->entries().empty());

        credentials->setMode(c.duringSignOut);
        app->setIsSignedIn(false);
        // In the killed case nothing runs the event loop between the sign-out and the restart, so
        // the delayed clean-up has no chance to start. The other two cases let it end and write
        // out the settings, but the token stays behind in the credential store.
        if (c.cleanUpRuns) {
            ASSERT_TRUE(waitUntil([&] { return !app->isSignOutPending(); }, 2000));
            runTask(store->flushCredentials(), 10000);
            store->flush();
        }
        ASSERT_FALSE(credentials->entries().empty()) << "the removal did not get through";

        // The credential store works again and still has the token, yet the start must not restore
        // from it; it removes the token and the user entries left over.
        app = restart();
        EXPECT_FALSE(app->isSignedIn());
        EXPECT_TRUE(users->accessToken().isEmpty());
        EXPECT_EQ(storedSessionEntries(), 0);
        runTask(store->flushCredentials());
        EXPECT_TRUE(credentials->entries().empty());
        store->flush();

        app = restart(); // and once done, nothing is left to do
        EXPECT_FALSE(app->isSignedIn());
        EXPECT_TRUE(credentials->entries().empty());
    }
}

// --- Endpoints and the environment switch --------------------------------

TEST_F(AppStateTest, EnvironmentSwitch)
{
    ClockSpeed fast(20);
    auto *app = start();
    auto *debug = locator().find<DebugSettingsController>();
    ASSERT_TRUE(debug);
    EXPECT_EQ(currentApiEnvironment(), ApiEnvironment::production);
    EXPECT_EQ(appApiBaseUrl().toString(), QStringLiteral("https://%1/quorvi-bff-app").arg(build::productionHost));
    EXPECT_EQ(socketUrl().scheme(), QStringLiteral("wss"));

    // Signed out: only the endpoints change.
    QSignalSpy repointed(&EndpointNotifier::instance(), &EndpointNotifier::endpointsChanged);
    QSignalSpy routes(app, &AppStateController::replaceRouteRequested);
    // Nobody is signed in, so one endpoint signal is expected and no route change. The route spy
    // lives on, so its later count of 1 belongs to the signed-in switch.
    debug->applyApiEnvironment(true);
    EXPECT_EQ(repointed.count(), 1);
    EXPECT_EQ(routes.count(), 0);
    EXPECT_EQ(store->readBool(QStringLiteral("debug.openDevApi")), true);
    const QString dev = QStringLiteral("%1:9999").arg(build::developmentHost);
    EXPECT_EQ(appApiBaseUrl().toString(), QStringLiteral("http://%1/quorvi-bff-app").arg(dev));
    EXPECT_EQ(authApiBaseUrl().toString(), QStringLiteral("http://%1/quorvi-auth").arg(dev));
    EXPECT_EQ(socketApiBaseUrl().toString(), QStringLiteral("http://%1/quorvi-bff-socket").arg(dev));
    EXPECT_EQ(socketUrl().toString(), QStringLiteral("ws://%1/quorvi-bff-socket/ws").arg(dev));
    EXPECT_EQ(oauthClientCredential(), QString::fromLatin1(build::oauthClientCredential));

    // Signed in: the switch also signs out.
    signIn(app, QStringLiteral("acc"), QStringLiteral("7"), QStringLiteral("Ann"));
    debug->applyApiEnvironment(false);
    EXPECT_FALSE(app->isSignedIn());
    EXPECT_EQ(routes.count(), 1);
    EXPECT_EQ(currentApiEnvironment(), ApiEnvironment::production);
    ASSERT_TRUE(waitUntil([&] { return !locator().isRegistered<FakeSessionService>(); }, 2000));
    EXPECT_EQ(storedSessionEntries(), 0);
}

// The legacy client follows the switch like the other clients: after a
// switch back to production its token must not go to the development host
// in plain HTTP.
TEST_F(AppStateTest, LegacyClientFollowsTheEnvironmentSwitch)
{
    start();
    auto *settings = locator().find<DebugSettingsController>();
    // The instance is shared and not rebuilt by a switch, so its base URL has to change in place.
    // Both directions are tried, ending on production.
    LegacyApiClient &legacy = LegacyApiClient::instance();
    EXPECT_EQ(legacy.baseUrl(), appApiBaseUrl());
    settings->applyApiEnvironment(true, false);
    EXPECT_EQ(legacy.baseUrl(), appApiBaseUrl());
    EXPECT_EQ(legacy.baseUrl().scheme(), QStringLiteral("http"));
    settings->applyApiEnvironment(false, false);
    EXPECT_EQ(legacy.baseUrl(), appApiBaseUrl());
    EXPECT_EQ(legacy.baseUrl().scheme(), QStringLiteral("https"));
}

TEST_F(AppStateTest, StoredDevelopmentEnvironmentIsAppliedBeforeTheSessionRestores)
{
    store->setValue(QStringLiteral("debug.openDevApi"), true);
    store->setValue(QStringLiteral("debug.showLogger"), true);
    storeSession(QStringLiteral("acc"), QStringLiteral("7"));
    ApiEnvironment atRestore = ApiEnvironment::production;
    QObject scope; // the controller outlives this body; so must not the connection
    // Built by hand and not with start(), because the session is restored inside put; the slot has
    // to be connected before that to see which environment holds at that moment.
    auto *app = new AppStateController(nullptr);
    QObject::connect(app, &AppStateController::isSignedInChanged, &scope,
                     [&] { atRestore = currentApiEnvironment(); });
    locator().put(app);
    EXPECT_TRUE(app->isSignedIn());
    EXPECT_EQ(atRestore, ApiEnvironment::development);
    auto *debug = locator().find<DebugSettingsController>();
    EXPECT_TRUE(debug->openDevApi());
    EXPECT_TRUE(debug->showLogger());
    EXPECT_FALSE(debug->developerModeUnlocked());
}

#include "appstate_test.moc"
