/*
 * Runs appMain() with the test's own credential store, settings file and crash reporter and checks
 * the order of the start. runMain() notes what the locator holds at the moment the root attaches;
 * a stored session is restored only later, so the tests that need it go on with waitUntil() after
 * runMain() has returned. The locator, the endpoints, the crash reporter and the push messaging
 * are global, and TearDown() puts them back for the next test.
 */
#include "apiprovider.h"
#include "appmain.h"
#include "chatdatabase.h"
#include "crashreporter.h"
#include "debugsettingscontroller.h"
#include "firebaseservice.h"
#include "publicconfigcontroller.h"
#include "pushmessaging.h"
#include "sessionfixture.h"
#include "timing.h"
#include "uploadtaskmanager.h"
#include "userstatuscontroller.h"
#include "websocketservice.h"

#include <QCoreApplication>
#include <QSettings>

using namespace quorvi;
using namespace quorvi::test;

namespace {

class StartupTest : public SessionFixture {
protected:
    // The base comes first: it empties the locator and creates the credential store that runMain()
    // passes on.
    void SetUp() override
    {
        SessionFixture::SetUp();
        reporter = std::make_shared<RecordingCrashReporter>();
        setCrashReporter(reporter);
    }
    void TearDown() override
    {
        setCrashReporter(nullptr);
        setPushMessaging(nullptr);
        SessionFixture::TearDown();
    }

    // Runs the app code's main; answers the locator's entries (type keys)
    // at the moment the root attaches.
    std::vector<std::string> runMain(bool attaches = true, std::function<QCoro::Task<>()> firstFrame = {})
    {
        // Filled by reference from the attach callback, which runs before the task ends, so the
        // list is complete when it is returned.
        std::vector<std::string> atAttach;
        runTask(appMain(
            [&] {
                // Only the type keys are kept, in the order registrations() lists them; the tags
                // are ignored.
                for (const auto &[type, tag] : locator().registrations())
                    atAttach.push_back(type);
                // Without a controller in the locator signedInAtAttach keeps its earlier value,
                // false in a fresh test.
                if (auto *app = locator().find<AppStateController>())
                    signedInAtAttach = app->isSignedIn();
                // False plays a root that could not be attached.
                return attaches;
            },
            StartupOptions{credentials, settingsPath(), std::move(firstFrame)}));
        return atAttach;
    }

    std::shared_ptr<RecordingCrashReporter> reporter;
    bool signedInAtAttach = false;
};

// The tests compare this list as a whole, order included, so a service added to the start or moved
// within it has to be added or moved here too.
const std::vector<std::string> kAppEntries = {
    ServiceLocator::keyOf<KeyValueStore>(),
    ServiceLocator::keyOf<ApiProvider>(),
    ServiceLocator::keyOf<LegacyApiProvider>(),
    ServiceLocator::keyOf<UserStore>(),
    ServiceLocator::keyOf<PublicConfigController>(),
    ServiceLocator::keyOf<AppStateController>(),
    ServiceLocator::keyOf<DebugSettingsController>(),
};

// A restored session adds its per-user services after the app entries, in
// their order, as they are built.
std::vector<std::string> withSessionEntries()
{
    std::vector<std::string> all = kAppEntries;
    all.push_back(ServiceLocator::keyOf<UploadTaskManager>());
    all.push_back(ServiceLocator::keyOf<ChatDatabase>());
    all.push_back(ServiceLocator::keyOf<UserStatusController>());
    all.push_back(ServiceLocator::keyOf<WebSocketService>());
    return all;
}

} // namespace

TEST_F(StartupTest, WithoutAStoredSession)
{
    EXPECT_EQ(runMain(), kAppEntries);
    EXPECT_FALSE(signedInAtAttach);
    // An ASSERT, because the next lines dereference the options.
    ASSERT_TRUE(reporter->options);
    EXPECT_DOUBLE_EQ(reporter->options->tracesSampleRate, 0.6);
    EXPECT_DOUBLE_EQ(reporter->options->profilesSampleRate, 0.6);
    EXPECT_TRUE(reporter->errors.isEmpty());
}

TEST_F(StartupTest, TheHotTickerRefreshRunsAfterTheServicesAndBeforeTheRoot)
{
    std::vector<std::string> atRefresh;
    setStartupHotTickerRefresh([&atRefresh]() -> QCoro::Task<> {
        for (const auto &[type, tag] : locator().registrations())
            atRefresh.push_back(type);
        co_return;
    });
    const std::vector<std::string> atAttach = runMain();
    // The hook holds a reference to atRefresh, a local of this test, and must be taken out before
    // that list goes.
    setStartupHotTickerRefresh({});
    EXPECT_EQ(atRefresh, kAppEntries);
    EXPECT_EQ(atAttach, kAppEntries);

    // A refresh that fails is logged; the start goes on to the root.
    setStartupHotTickerRefresh([]() -> QCoro::Task<> {
        throw std::runtime_error("no hot tickers");
        co_return;
    });
    // The second start needs an empty locator again; entries left from the first would be in the
    // way of the comparison.
    locator().clearAll();
    EXPECT_EQ(runMain(), kAppEntries);
    setStartupHotTickerRefresh({});
    // A failed refresh leaves no error with the reporter, unlike a root that fails to attach.
    EXPECT_TRUE(reporter->errors.isEmpty());
}

// The root attaches before the credential store is asked (it may answer
// late: a bus to start, a locked keyring); the stored session is restored,
// with its per-user services, once the token entries are in.
TEST_F(StartupTest, AStoredSessionIsRestoredOnceTheTokensAreReadAfterTheRootAttached)
{
    struct Case {
        const char *name;
        MemoryCredentialStore::Mode mode;
    };
    for (const Case &c : {Case{"answers at once", MemoryCredentialStore::Mode::available},
                          Case{"answers late", MemoryCredentialStore::Mode::delayed}}) {
        SCOPED_TRACE(c.name);
        // Does between the cases what the fixture's TearDown() does between tests: the deferred
        // deletes are delivered so that the objects of the last start are really gone, and the
        // endpoints go back because each case switches them to development.
        locator().clearAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        setEndpoints(ApiEnvironment::production);
        storeCredentialSession(QStringLiteral("7"), QStringLiteral("acc"));
        {
            // The inner scope matters: QSettings writes the file at the latest in its destructor,
            // and that has to happen before runMain() reads it.
            QSettings ini(settingsPath(), QSettings::IniFormat);
            // The inner quotes make the value the JSON text of a string, while the bare true below
            // is a JSON bool. The id is the same 7 as in the credential entry.
            ini.setValue(QStringLiteral("userInfo.id"), QStringLiteral("\"7\""));
            ini.setValue(QStringLiteral("debug.openDevApi"), QStringLiteral("true"));
        }
        ClockSpeed fast(100);
        credentials->setMode(c.mode);
        credentials->setTimeout(std::chrono::milliseconds(1000));

        // Holds in both cases: even a credential store that answers at once has not brought the
        // session in when the root attaches.
        EXPECT_EQ(runMain(), kAppEntries);
        EXPECT_FALSE(signedInAtAttach);
        EXPECT_EQ(currentApiEnvironment(), ApiEnvironment::development) << "the file is read before the root";

        auto *app = locator().find<AppStateController>();
        ASSERT_TRUE(waitUntil([&] { return app->isSignedIn(); }));
        EXPECT_EQ(app->userId(), QStringLiteral("7"));
        EXPECT_FALSE(locator().find<KeyValueStore>()->credentialsPending());
        std::vector<std::string> entries;
        for (const auto &[type, tag] : locator().registrations())
            entries.push_back(type);
        // The whole list again, so the four session services must follow the app's entries and
        // none of those may have moved.
        EXPECT_EQ(entries, withSessionEntries());
        EXPECT_TRUE(reporter->errors.isEmpty());
    }
}

// Nor is it asked before the root's first frame: its own start (a library,
// a bus) stays off that frame's path.
TEST_F(StartupTest, TheCredentialStoreIsAskedAfterTheFirstFrame)
{
    ClockSpeed fast(100);
    bool shown = false;
    // Minus one tells a frame that never ran from one that ran and counted no operation.
    int operationsAtFrame = -1;
    // runMain() returns while this task still sleeps, so the locals it refers to have to outlive
    // the wait below. A coroutine also reaches its captures through the lambda object, which must
    // be kept until the task ends.
    runMain(true, [&]() -> QCoro::Task<> {
        co_await timing::sleepFor(timing::Ms(500));
        operationsAtFrame = credentials->operationCount();
        shown = true;
    });
    auto *store = locator().find<KeyValueStore>();
    ASSERT_TRUE(store);
    EXPECT_FALSE(shown);
    EXPECT_TRUE(store->credentialsPending());
    // The credentials are read only after the frame's task has finished, so once they are in,
    // operationsAtFrame has been set.
    ASSERT_TRUE(waitUntil([&] { return !store->credentialsPending(); }));
    EXPECT_EQ(operationsAtFrame, 0);
    EXPECT_GT(credentials->operationCount(), 0);
}

TEST_F(StartupTest, CorruptSettingsStartSignedOutWithDefaults)
{
    {
        QFile f(settingsPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[General\n\x01\x02 userInfo.id=7\n token.accessToken=\"x\"");
    }
    // Both halves fail together: the file cannot be parsed as settings and the credential store
    // gives no tokens. The start still registers every app entry.
    credentials->setMode(MemoryCredentialStore::Mode::failing);
    EXPECT_EQ(runMain(), kAppEntries);
    EXPECT_FALSE(signedInAtAttach);
    auto *app = locator().find<AppStateController>();
    EXPECT_EQ(app->themeMode(), AppStateController::ThemeMode::dark);
    EXPECT_EQ(app->locale().name(), QStringLiteral("en_US"));
}

TEST_F(StartupTest, RootThatFailsToAttachIsReported)
{
    runMain(false); // never throws
    // An ASSERT, because first() needs a list that is not empty.
    ASSERT_EQ(reporter->errors.size(), 1);
    EXPECT_TRUE(reporter->errors.first().contains(QStringLiteral("could not be attached")));
}

TEST_F(StartupTest, BackgroundPushHandlerWritesFourLines)
{
    auto push = std::make_shared<FakePushMessaging>();
    // Has to be in place before runMain(), which registers the background handler with it.
    setPushMessaging(push);
    runMain();
    ASSERT_TRUE(push->hasBackgroundHandler());

    struct Case {
        const char *name;
        PushMessage message;
        QStringList lines;
    };
    // A message without a notification prints null for title and body, and empty data prints {}.
    // In the last case the mobile value is masked as a whole, the address in the body only where
    // it stands in the text, and the order number 12 stays. The payload's keys are in alphabetical
    // order because QVariantMap sorts them.
    const Case cases[] = {
        {"with notification",
         PushMessage{QStringLiteral("m-1"), PushNotification{QStringLiteral("Hi"), QStringLiteral("There")},
                     QVariantMap{{QStringLiteral("k"), 1}}},
         {QStringLiteral("Handling a background message: m-1"), QStringLiteral("title: Hi"),
          QStringLiteral("body: There"), QStringLiteral("payload: {\"k\":1}")}},
        {"data only",
         PushMessage{QStringLiteral("m-2"), std::nullopt, {}},
         {QStringLiteral("Handling a background message: m-2"), QStringLiteral("title: null"),
          QStringLiteral("body: null"), QStringLiteral("payload: {}")}},
        // Personal data in a push is masked in its lines.
        {"with personal data",
         PushMessage{QStringLiteral("m-3"),
                     PushNotification{QStringLiteral("Deposit"), QStringLiteral("For ann@mail.example")},
                     QVariantMap{{QStringLiteral("mobile"), QStringLiteral("+819012345678")},
                                 {QStringLiteral("orderId"), 12}}},
         {QStringLiteral("Handling a background message: m-3"), QStringLiteral("title: Deposit"),
          QStringLiteral("body: For ***"), QStringLiteral("payload: {\"mobile\":\"***\",\"orderId\":12}")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each message; its lines are compared as a whole, so a fifth line would
        // fail as much as a missing one.
        LogCapture log;
        runTask(push->deliver(c.message));
        EXPECT_EQ(log.lines(), c.lines);
    }
}
