#include "appnavigator.h"
#include "appstatecontroller.h"
#include "credentialstore.h"
#include "keyvaluestore.h"
#include "pagerender.h"
#include "routetesting.h"
#include "servicelocator.h"
#include "startpagecontroller.h"
#include "testutil.h"
#include "timing.h"
#include "userstore.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace quorvi;

namespace {

const QUrl kPage = QUrl::fromLocalFile(QStringLiteral(QUORVI_TEST_QML_DIR "/qml/RouteTestPage.qml"));

struct StoredSession {
    const char *token;
    const char *userId;
    const char *expectedRoute;
    bool signedIn;
};

class StartPage : public ::testing::TestWithParam<StoredSession> {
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
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The store, the session store and the app state, as start-up registers them.
    void startWith(const QString &token, const QString &userId)
    {
        auto *store = new KeyValueStore(std::make_shared<MemoryCredentialStore>(),
                                        m_dir.filePath(QStringLiteral("settings.ini")));
        test::runTask(store->open());
        locator().put(store, Registration{{}, true, Scope::App});
        auto *users = locator().put(new UserStore(store), Registration{{}, true, Scope::App});
        if (!token.isEmpty())
            users->writeUserValue(UserStoreKey::token, token);
        if (!userId.isEmpty())
            users->writeUserValue(UserStoreKey::id, userId);
        locator().put(new AppStateController(nullptr));
    }

    test::ScopedRoute login{QStringLiteral("/login"), kPage, RouteBinding{}};
    test::ScopedRoute home{QStringLiteral("/home"), kPage, RouteBinding{}};

private:
    QTemporaryDir m_dir;
};

} // namespace

TEST_P(StartPage, DecidesAfterTwoSeconds)
{
    const StoredSession s = GetParam();
    startWith(QString::fromLatin1(s.token), QString::fromLatin1(s.userId));
    test::ClockSpeed fast(100);

    const qint64 start = timing::monotonicMs();
    ASSERT_TRUE(AppNavigator::instance()->replaceAll(QStringLiteral("/start")));
    EXPECT_TRUE(locator().isCreated<StartPageController>());

    ASSERT_TRUE(test::waitUntil([] { return AppNavigator::instance()->currentRoute() != "/start"; }));
    // Coarse timers may fire up to 5 % early.
    EXPECT_GE(timing::monotonicMs() - start, StartPageController::kDecisionDelayMs * 0.94);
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
