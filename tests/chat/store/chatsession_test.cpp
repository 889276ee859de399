// The chat database as a per-user service: registered at sign-in, closed
// and removed at sign-out.

#include "chatdatabase.h"
#include "servicelocator.h"
#include "sessionservices.h"
#include "testutil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QStandardPaths>

#include <gtest/gtest.h>

using namespace quorvi;
using namespace quorvi::test;

namespace {

// Follows the chat database through a session: registering creates the object, the first query
// creates its file, and sign-out unregisters it at once while the close and the deletion finish
// later in the event loop. The tests therefore wait for the end state. The locator and the files
// in the app data folder outlast a single test, so both are cleaned before and after.
class ChatSessionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Services go first, so that a database left registered is not still in use when its files
        // are deleted.
        locator().clearAll();
        removeFiles();
    }
    void TearDown() override
    {
        locator().clearAll();
        waitUntil([] { return false; }, 50); // let deferred deletions run
        removeFiles();
    }
    static QString file(const QString &userId)
    {
        return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
            .filePath(userId + QStringLiteral(".sqlite"));
    }
    static void removeFiles()
    {
        for (const char *id : {"1024", "2048"}) {
            for (const char *suffix : {"", "-wal", "-shm"})
                QFile::remove(file(QString::fromLatin1(id)) + QLatin1String(suffix));
        }
    }
};

} // namespace

TEST_F(ChatSessionTest, SignInRegistersItAndSignOutClosesAndRemovesIt)
{
    registerSessionServices(QStringLiteral("1024"));
    auto *db = locator().find<ChatDatabase>();
    ASSERT_NE(db, nullptr);
    EXPECT_EQ(db->userId(), QStringLiteral("1024"));
    EXPECT_FALSE(QFileInfo::exists(file(QStringLiteral("1024")))) << "registering opens nothing";
    EXPECT_FALSE(locator().remove<ChatDatabase>()) << "permanent: only a forced removal takes it";

    runTask(db->upsertSearchHistory(QStringLiteral("btc"), QDateTime::currentDateTime()));
    ASSERT_TRUE(QFileInfo::exists(file(QStringLiteral("1024"))));

    // Turns null when the object is destroyed, which makes the late deletion visible; db itself
    // must not be used after the sign-out.
    QPointer<ChatDatabase> watch(db);
    removeSessionServices();
    EXPECT_FALSE(locator().isRegistered<ChatDatabase>()) << "no later lookup finds the closing database";
    EXPECT_TRUE(waitUntil([&] { return watch.isNull(); }));
    // The close ran to its end: the connection is gone and the log folded back.
    EXPECT_TRUE(waitUntil([] { return !QFileInfo::exists(file(QStringLiteral("1024")) + QStringLiteral("-wal")); }));

    // The next sign-in gets a new object on its own user's file.
    registerSessionServices(QStringLiteral("2048"));
    auto *next = locator().find<ChatDatabase>();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->userId(), QStringLiteral("2048"));
    // The "btc" entry went into user 1024's file, so an empty history shows that the users do not
    // share one.
    EXPECT_TRUE(runTask(next->selectSearchHistory()).isEmpty());
    locator().clearSession();
    EXPECT_FALSE(locator().isRegistered<ChatDatabase>()) << "it lives in the session scope";
}
