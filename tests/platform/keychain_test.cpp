// The system credential store through QtKeychain. The round trip runs in a
// D-Bus session of its own with an unlocked gnome-keyring (the test starts
// itself again under dbus-run-session); it is skipped when those programs
// are missing.
#include "credentialstore.h"
#include "keyvaluestore.h"
#include "testutil.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace quorvi;
using namespace quorvi::test;
using namespace std::chrono_literals;

namespace {
constexpr char kInsideSession[] = "QUORVI_KEYRING_SESSION";
const QString kService = QStringLiteral("quorvi_desk_keychain_test");
} // namespace

TEST(Keychain, NeverHangsAndNeverFallsBackToAFile)
{
    if (qEnvironmentVariableIsSet(kInsideSession))
        GTEST_SKIP() << "runs outside the test's own keyring session";
    auto store = makeSystemCredentialStore(kService, 2000ms);
    QElapsedTimer t;
    t.start();
    const CredentialRead read = runTask(store->read(QStringLiteral("token.accessToken")));
    EXPECT_LT(t.elapsed(), 4000);
    EXPECT_NE(read.status, CredentialStatus::ok) << "nothing was written under this service";
}

TEST(Keychain, RoundTripThroughTheSecretService)
{
    if (!qEnvironmentVariableIsSet(kInsideSession)) {
        const QString dbus = QStandardPaths::findExecutable(QStringLiteral("dbus-run-session"));
        const QString keyring = QStandardPaths::findExecutable(QStringLiteral("gnome-keyring-daemon"));
        if (dbus.isEmpty() || keyring.isEmpty())
            GTEST_SKIP() << "dbus-run-session or gnome-keyring-daemon is not installed";
        QTemporaryDir home;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kInsideSession), QStringLiteral("1"));
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.filePath(QStringLiteral("run")));
        QDir().mkpath(home.filePath(QStringLiteral("run")));
        // With a display the keyring would wait for an unlock prompt.
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        QProcess inner;
        inner.setProcessEnvironment(env);
        inner.setProcessChannelMode(QProcess::MergedChannels);
        const QString self = QCoreApplication::applicationFilePath();
        inner.start(dbus, {QStringLiteral("--"), QStringLiteral("sh"), QStringLiteral("-c"),
                           QStringLiteral("printf pw | gnome-keyring-daemon --unlock --components=secrets >/dev/null 2>&1;"
                                          " exec \"$0\" --gtest_filter=Keychain.RoundTripThroughTheSecretService"),
                           self});
        ASSERT_TRUE(inner.waitForStarted(5000));
        const bool finished = inner.waitForFinished(60000);
        const QByteArray output = inner.readAll();
        if (!finished)
            inner.kill();
        ASSERT_TRUE(finished) << output.toStdString();
        EXPECT_EQ(inner.exitCode(), 0) << output.toStdString();
        EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
        return;
    }

    // Inside the session: the real store.
    std::shared_ptr<CredentialStore> keychain = makeSystemCredentialStore(kService);
    ASSERT_EQ(runTask(keychain->write(QStringLiteral("probe"), QStringLiteral("v"))), CredentialStatus::ok)
        << "the keyring did not answer";
    const CredentialRead probe = runTask(keychain->read(QStringLiteral("probe")));
    EXPECT_EQ(probe.status, CredentialStatus::ok);
    EXPECT_EQ(probe.value, QStringLiteral("v"));
    EXPECT_EQ(runTask(keychain->remove(QStringLiteral("probe"))), CredentialStatus::ok);
    EXPECT_EQ(runTask(keychain->read(QStringLiteral("probe"))).status, CredentialStatus::notFound);

    // The key-value store keeps the tokens there across a restart.
    QTemporaryDir dir;
    const QString settings = dir.filePath(QStringLiteral("settings.ini"));
    {
        KeyValueStore store(keychain, settings);
        runTask(store.open());
        EXPECT_FALSE(store.credentialsInMemoryOnly());
        store.setValue(QStringLiteral("token.accessToken"), QStringLiteral("access-from-keyring"));
        store.setValue(QStringLiteral("token.refreshToken"), QStringLiteral("refresh-from-keyring"));
        store.setValue(QStringLiteral("userInfo.id"), QStringLiteral("7")); // the user the tokens belong to
        runTask(store.flushCredentials());
    }
    {
        KeyValueStore store(keychain, settings);
        runTask(store.open());
        EXPECT_EQ(store.readText(QStringLiteral("token.accessToken")), QStringLiteral("access-from-keyring"));
        EXPECT_EQ(store.readText(QStringLiteral("token.refreshToken")), QStringLiteral("refresh-from-keyring"));
        store.remove(QStringLiteral("token.accessToken"));
        store.remove(QStringLiteral("token.refreshToken"));
        runTask(store.flushCredentials());
    }
    QFile file(settings);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(file.readAll().contains("keyring"));
    EXPECT_EQ(runTask(keychain->read(QString::fromLatin1(KeyValueStore::kSessionCredential))).status, CredentialStatus::notFound);
}
