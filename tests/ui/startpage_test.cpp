/*
 * Opens the start route on the real navigator with a real key-value store and user store behind
 * it, and checks which route takes its place and how long that takes. The fixture tests fill the
 * service locator in start-up order, replace the stack with "/start", wait until the current route
 * changes, then compare elapsed time, route stack and sign-in state. Navigator and locator are
 * shared by the process, so the fixture empties both before and after a test. Credentials sit in
 * memory and the clock is sped up. The last test needs none of this: it renders the page alone and
 * samples pixels.
 */
#include "appnavigator.h"
#include "appstatecontroller.h"
#include "credentialstore.h"
#include "keyvaluestore.h"
#include "pagerender.h"
#include "routetesting.h"
#include "servicelocator.h"
#include "sessionservices.h"
#include "startpagecontroller.h"
#include "testutil.h"
#include "timing.h"
#include "userstore.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace quorvi;

namespace {

const QUrl kPage = QUrl::fromLocalFile(QStringLiteral(QUORVI_TEST_QML_DIR "/qml/RouteTestPage.qml"));

// One row of the table. An empty token or userId means that the entry is not written at all, not
// that an empty text is stored.
struct StoredSession {
    const char *token;
    const char *userId;
    const char *expectedRoute;
    bool signedIn;
};

class StartPageFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        locator().clearAll();
        AppNavigator::instance()->clear();
    }
    void TearDown() override
    {
        AppNavigator::instance()->clear();
        locator().clearAll();
        // Deferred deletions wait for an event loop to handle them. Delivering them here keeps
        // objects of this test from being destroyed in the middle of the next one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The store, the session store and the app state, as start-up registers them.
    void startWith(const QString &token, const QString &userId)
    {
        auto *store = new KeyValueStore(credentials, settingsPath());
        test::runTask(store->open());
        locator().put(store, Registration{{}, true, Scope::App});
        auto *users = locator().put(new UserStore(store), Registration{{}, true, Scope::App});
        if (!token.isEmpty())
            users->writeUserValue(UserStoreKey::token, token);
        if (!userId.isEmpty())
            users->writeUserValue(UserStoreKey::id, userId);
        // Comes last, so that token and id are already stored when the controller is built.
        locator().put(new AppStateController(nullptr));
    }
    QString settingsPath() const { return m_dir.filePath(QStringLiteral("settings.ini")); }

    std::shared_ptr<MemoryCredentialStore> credentials = std::make_shared<MemoryCredentialStore>();

    // Members outlive TearDown(), so the navigator is cleared while these two routes are still in
    // the table.
    test::ScopedRoute login{QStringLiteral("/login"), kPage, RouteBinding{}};
    test::ScopedRoute home{QStringLiteral("/home"), kPage, RouteBinding{}};

private:
    QTemporaryDir m_dir;
};

// Kept apart from the fixture so that the TEST_F below can share the set-up without needing a
// parameter.
class StartPage : public StartPageFixture, public ::testing::WithParamInterface<StoredSession> {};

} // namespace

TEST_P(StartPage, DecidesAfterTwoSeconds)
{
    const StoredSession s = GetParam();
    startWith(QString::fromLatin1(s.token), QString::fromLatin1(s.userId));
    test::ClockSpeed fast(100);

    // The elapsed time is compared with the unscaled delay, so this clock has to run at the same
    // raised speed as the timers.
    const qint64 start = timing::monotonicMs();
    ASSERT_TRUE(AppNavigator::instance()->replaceAll(QStringLiteral("/start")));
    EXPECT_TRUE(locator().isCreated<StartPageController>());

    ASSERT_TRUE(test::waitUntil([] { return AppNavigator::instance()->currentRoute() != "/start"; }));
    // Coarse timers may fire up to 5 % early.
    EXPECT_GE(timing::monotonicMs() - start, StartPageController::kDecisionDelayMs * 0.94);
    // Comparing the whole stack also catches a start page left underneath, which would make the
    // list two entries long.
    EXPECT_EQ(AppNavigator::instance()->routes(), QStringList{QString::fromLatin1(s.expectedRoute)});
    EXPECT_EQ(locator().find<AppStateController>()->isSignedIn(), s.signedIn);
    // "/start" and its controller are gone: there is no way back.
    EXPECT_FALSE(locator().isRegistered<StartPageController>());
    EXPECT_FALSE(AppNavigator::instance()->pop());
}

INSTANTIATE_TEST_SUITE_P(Sessions, StartPage,
                         ::testing::Values(StoredSession{"token-1", "42", "/home", true},
                                           StoredSession{"token-1", "", "/login", false},
                                           StoredSession{"", "42", "/login", false},
                                           StoredSession{"", "", "/login", false}));

// At start-up the token entries are still being read while the page shows
// (the credential store may answer late): the decision waits for them, and
// a stored session found then still opens "/home".
TEST_F(StartPageFixture, WaitsForATokenReadThatEndsAfterTheDelay)
{
    startWith(QStringLiteral("token-1"), QStringLiteral("42"));
    auto *first = locator().find<KeyValueStore>();
    // Both parts of the session must be written out before the first store goes. The fixture keeps
    // the credential store and the settings file, so the second store finds them there.
    test::runTask(first->flushCredentials());
    first->flush();
    locator().clearAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    test::ClockSpeed fast(100);
    // Twice the delay makes the lower bound below 1.88 delays, so a decision taken after the plain
    // delay fails the test.
    constexpr int kReadMs = StartPageController::kDecisionDelayMs * 2;
    // Set only now, so that the writes of the first store are not slowed down.
    credentials->setMode(MemoryCredentialStore::Mode::delayed);
    credentials->setTimeout(std::chrono::milliseconds(kReadMs));
    // As start-up does: the file now, the token entries in the background.
    auto *store = locator().put(new KeyValueStore(credentials, settingsPath()), Registration{{}, true, Scope::App});
    store->openFile();
    const qint64 start = timing::monotonicMs();
    startInBackground(store->readCredentials(), QStringLiteral("test read"));
    ASSERT_TRUE(store->credentialsPending());
    locator().put(new UserStore(store), Registration{{}, true, Scope::App});
    auto *app = locator().put(new AppStateController(nullptr));
    // The token is still being read. This same controller has to turn signed in later, without
    // being built again.
    EXPECT_FALSE(app->isSignedIn());

    ASSERT_TRUE(AppNavigator::instance()->replaceAll(QStringLiteral("/start")));
    ASSERT_TRUE(test::waitUntil([] { return AppNavigator::instance()->currentRoute() != "/start"; }));
    EXPECT_GE(timing::monotonicMs() - start, kReadMs * 0.94) << "decided before the tokens were read";
    EXPECT_FALSE(store->credentialsPending());
    EXPECT_EQ(AppNavigator::instance()->routes(), QStringList{QStringLiteral("/home")});
    EXPECT_TRUE(app->isSignedIn());
    EXPECT_EQ(app->userId(), QStringLiteral("42"));
}

TEST(StartPageRender, BothSizesAndThemes)
{
    test::PageRenderer r;
    test::RenderOptions o;
    o.frame = QStringLiteral("AppRouteFrame");
    const QStringList files =
        r.renderAll(QUrl(QStringLiteral("qrc:/Quorvi/Ui/start/StartPage.qml")), QStringLiteral("start"),
                    QStringLiteral("start-page"), o);
    ASSERT_EQ(files.size(), 4) << r.errorText().toStdString();
    EXPECT_TRUE(r.errors().isEmpty()) << r.errorText().toStdString();
    const QImage shot(files.first());
    // Amber all round, the logo's dark tile in the middle.
    EXPECT_EQ(QColor(shot.pixel(shot.width() / 2, 40)), QColor(0xFAB624));
    EXPECT_LT(QColor(shot.pixel(shot.width() / 2 - 40, shot.height() / 2 - 40)).lightness(), 60);
}
