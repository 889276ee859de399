/*
 * Checks a KeyValueStore from the outside: values go in through one store, that store is flushed
 * or destroyed, and where a restart matters a second store over the same path reads them back.
 * Most tests get their store from openStore(), which runs open() to its end, and then look past it
 * at the raw bytes of the settings file and at the fixture's in-memory credential store. Ordinary
 * keys are expected in the file, the access and refresh tokens in the credential store alone. Each
 * test has a temporary folder of its own, so nothing carries over from one test to the next.
 */
#include "sessionfixture.h"
#include "sessionservices.h"

#include <QFile>
#include <QJsonArray>
#include <QSettings>

using namespace quorvi;
using namespace quorvi::test;
using namespace std::chrono_literals;

namespace {
// Reaches the settings file behind the store's back, so a test can plant content before a store
// opens and inspect the bytes afterwards.
class KeyValueStoreTest : public SessionFixture {
protected:
    // A file that cannot be opened gives an empty array, the same as an empty file; a check that
    // some text is absent therefore says nothing about whether the file exists.
    QByteArray fileText() const
    {
        QFile f(settingsPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // WriteOnly truncates, so the bytes replace whatever was there. The file is closed as f goes
    // out of scope, which puts the content on disk before the caller opens a store over it.
    void writeFile(const QByteArray &bytes) const
    {
        QFile f(settingsPath());
        // ASSERT_TRUE returns from this function only, which is why it has to be void; the calling
        // test runs on after a failure here.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
};
} // namespace

TEST_F(KeyValueStoreTest, ValuesKeepTheirTypesAcrossARestart)
{
    // The comma and the quotes are characters an ini list gives a meaning to. "Forex, Spot" has to
    // come back as one entry, so the list has three entries and not four.
    const QJsonArray list{QStringLiteral("Stock"), QStringLiteral("Forex, Spot"), QStringLiteral("\"quoted\"")};
    {
        auto store = openStore();
        store->setValue(QStringLiteral("a.text"), QStringLiteral("hello, world; = [x]"));
        // This text and the next look like a bool and a number; stored without their type they
        // would come back as true and 42.
        store->setValue(QStringLiteral("a.textTrue"), QStringLiteral("true"));
        store->setValue(QStringLiteral("a.textNumber"), QStringLiteral("42"));
        store->setValue(QStringLiteral("a.bool"), true);
        store->setValue(QStringLiteral("a.int"), 1700000000);
        store->setValue(QStringLiteral("a.number"), 0.25);
        store->setValue(QStringLiteral("a.list"), list);
        store->setValue(QStringLiteral("page.loginLaunchDate.10086"), QStringLiteral("2024-05-01"));
        store->setValue(QStringLiteral("a.gone"), QStringLiteral("x"));
        store->remove(QStringLiteral("a.gone"));
        spin(20); // persisted by itself, without an explicit flush
        EXPECT_FALSE(fileText().isEmpty());
    }
    // The first store was destroyed at the brace above, so what this one answers can only come
    // from what was saved.
    auto store = openStore();
    EXPECT_EQ(store->readText(QStringLiteral("a.text")), QStringLiteral("hello, world; = [x]"));
    EXPECT_EQ(store->readText(QStringLiteral("a.textTrue")), QStringLiteral("true"));
    // The key exists, but its value has another type; the readers answer that with nullopt instead
    // of converting.
    EXPECT_EQ(store->readBool(QStringLiteral("a.textTrue")), std::nullopt) << "text stays text";
    EXPECT_EQ(store->readText(QStringLiteral("a.textNumber")), QStringLiteral("42"));
    EXPECT_EQ(store->readInt(QStringLiteral("a.textNumber")), std::nullopt);
    EXPECT_EQ(store->readBool(QStringLiteral("a.bool")), true);
    EXPECT_EQ(store->readInt(QStringLiteral("a.int")), 1700000000);
    EXPECT_EQ(store->readText(QStringLiteral("a.int")), std::nullopt) << "a number read as text is absent";
    // A missing value becomes -1 and fails the comparison, where dereferencing an empty optional
    // would be undefined.
    EXPECT_DOUBLE_EQ(store->readNumber(QStringLiteral("a.number")).value_or(-1), 0.25);
    EXPECT_EQ(store->readTextList(QStringLiteral("a.list")),
              (QStringList{QStringLiteral("Stock"), QStringLiteral("Forex, Spot"), QStringLiteral("\"quoted\"")}));
    EXPECT_EQ(store->readText(QStringLiteral("page.loginLaunchDate.10086")), QStringLiteral("2024-05-01"));
    // Set and removed within the same run: the removal has to outlive the restart too.
    EXPECT_FALSE(store->contains(QStringLiteral("a.gone")));
}

TEST_F(KeyValueStoreTest, FileIsOwnerOnly)
{
    auto store = openStore();
    store->setValue(QStringLiteral("personalInfo.email"), QStringLiteral("a@b.c"));
    // Writes the file now, as its permissions can only be read once it exists.
    store->flush();
    const auto perms = QFile::permissions(settingsPath());
    EXPECT_TRUE(perms & QFileDevice::ReadOwner && perms & QFileDevice::WriteOwner);
    // Qt keeps these flags as hex digits, owner first and others last: on Unix a file of mode 0600
    // prints 6600 for its owner and passes, one of mode 0644 prints 6644 and fails on the last two
    // digits.
    EXPECT_FALSE(perms & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther))
        << std::hex << perms.toInt();
}

TEST_F(KeyValueStoreTest, BadFilesStartWithDefaultsAndKeepTheOldFile)
{
    // The bytes are planted as the settings file; entriesRead is the number of keys the store must
    // report after opening it.
    struct Case {
        const char *name;
        QByteArray bytes;
        int entriesRead;
    };
    // A line counts when its value is a whole JSON text. In the foreign ini blue is not one, which
    // leaves 2 of 3 lines; in the next case "Ann" with its own quotes is one and [1, is cut off,
    // which leaves 1. The first case passes its length because a plain literal would end at its
    // leading zero byte.
    const Case cases[] = {
        {"binary junk", QByteArray("\x00\xff\xfe\x01[[[=\n\x00\x00", 12), 0},
        {"json instead of ini", "{\"token\": {\"accessToken\": 5}}", 0},
        {"foreign ini", "[General]\ncolour=blue\nsize=12\nflag=true\n", 2}, // 12 and true are JSON texts
        {"half ours", "[General]\nuserInfo.nickName=\"\\\"Ann\\\"\"\nbroken=[1,\n", 1},
        {"unterminated group", "[General\nx=1\n", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share the fixture's one folder. Emptying it also removes a file that an
        // earlier case moved aside, which would otherwise be found by the search below; the folder
        // is then made again, as opening a file does not create it.
        QDir(folder()).removeRecursively();
        QDir().mkpath(folder());
        writeFile(c.bytes);
        auto store = openStore();
        EXPECT_EQ(store->keys().size(), c.entriesRead) << store->keys().join(QLatin1Char(',')).toStdString();
        // Still usable, and the next start reads what was written.
        store->setValue(QStringLiteral("AppStateStoreKey.themeMode"), QStringLiteral("light"));
        store->flush();
        // Destroys the first store before the next one opens, so the value read back comes from
        // the disk.
        store.reset();
        auto again = openStore();
        EXPECT_EQ(again->readText(QStringLiteral("AppStateStoreKey.themeMode")), QStringLiteral("light"));
        // The foreign content is still somewhere on disk: in the file or moved aside.
        QByteArray all;
        for (const QString &name : QDir(folder()).entryList(QDir::Files)) {
            QFile f(QDir(folder()).filePath(name));
            f.open(QIODevice::ReadOnly);
            all += f.readAll();
        }
        // Leaves out the binary case, which starts with a zero byte; isEmpty() comes first because
        // at(0) needs a byte to read. For the others the first eight bytes are searched for,
        // {"token" in the JSON case.
        if (!c.bytes.isEmpty() && c.bytes.at(0) != '\0') {
            EXPECT_TRUE(all.contains(c.bytes.left(8))) << all.toStdString();
        }
    }
}

TEST_F(KeyValueStoreTest, MissingFolderIsCreated)
{
    // Built by hand because openStore() uses the fixture's own path, whose folder exists already;
    // here neither a nor b does.
    auto store = std::make_unique<KeyValueStore>(credentials, QDir(folder()).filePath(QStringLiteral("a/b/settings.ini")));
    runTask(store->open());
    store->setValue(QStringLiteral("k"), 1);
    store->flush();
    EXPECT_TRUE(QFile::exists(QDir(folder()).filePath(QStringLiteral("a/b/settings.ini"))));
}

TEST_F(KeyValueStoreTest, TokensLiveInTheCredentialStoreOnly)
{
    {
        auto store = openStore();
        store->setValue(QStringLiteral("token.accessToken"), QStringLiteral("secret-access"));
        store->setValue(QStringLiteral("token.refreshToken"), QStringLiteral("secret-refresh"));
        store->setValue(QStringLiteral("token.tokenType"), QStringLiteral("bearer"));
        store->setValue(QStringLiteral("userInfo.id"), QStringLiteral("7"));
        // The two halves are written separately: flushCredentials() is a task that has to be run
        // to its end, flush() writes the file.
        runTask(store->flushCredentials());
        store->flush();
        // The entry names the user beside the tokens: userId is the value of userInfo.id, although
        // that key was set after them. The token type is not part of it and goes to the file.
        EXPECT_EQ(credentialSession(), (QJsonObject{{"userId", "7"}, {"accessToken", "secret-access"},
                                                    {"refreshToken", "secret-refresh"}}));
        // Both token values start with "secret", so one search covers the two.
        EXPECT_FALSE(fileText().contains("secret")) << fileText().toStdString();
        EXPECT_TRUE(fileText().contains("bearer"));
    }
    {
        // The fixture's credential store outlives the first KeyValueStore, and as the file holds
        // no token, the values below can only come from there.
        auto store = openStore();
        EXPECT_EQ(store->readText(QStringLiteral("token.accessToken")), QStringLiteral("secret-access"));
        EXPECT_EQ(store->readText(QStringLiteral("token.refreshToken")), QStringLiteral("secret-refresh"));
        // The last change wins, a removal included.
        store->setValue(QStringLiteral("token.accessToken"), QStringLiteral("second"));
        store->setValue(QStringLiteral("token.accessToken"), QStringLiteral("third"));
        store->remove(QStringLiteral("token.refreshToken"));
        runTask(store->flushCredentials());
    }
    EXPECT_EQ(credentialSession().value("accessToken"), QStringLiteral("third"));
    EXPECT_EQ(credentialSession().value("refreshToken"), QString());
}

// Opened in two halves (the start-up's way): the file's values at once, the
// tokens once the read started later has been answered by a late credential
// store; an open() meanwhile waits for that same read instead of starting
// another.
TEST_F(KeyValueStoreTest, FileFirstThenTheTokensOfALateCredentialStore)
{
    storeCredentialSession(QStringLiteral("7"), QStringLiteral("secret-access"));
    // Two layers of quoting: the ini layer turns "\"7\"" into "7" with its quotes, and that is the
    // JSON text of a string. A bare 7 would be read as a number.
    writeFile("[General]\nuserInfo.id=\"\\\"7\\\"\"\nuserInfo.nickName=\"\\\"Ann\\\"\"\n");
    ClockSpeed fast(100);
    credentials->setMode(MemoryCredentialStore::Mode::delayed);
    credentials->setTimeout(500ms);

    // Not openStore(), which would run the whole of open() and leave no moment between the two
    // halves to look at.
    KeyValueStore store(credentials, settingsPath());
    int reads = 0;
    QObject::connect(&store, &KeyValueStore::credentialsRead, [&reads] { ++reads; });
    EXPECT_FALSE(store.credentialsPending()) << "nothing read, nothing pending";
    store.openFile();
    EXPECT_EQ(store.readText(QStringLiteral("userInfo.nickName")), QStringLiteral("Ann"));
    EXPECT_TRUE(store.credentialsPending());
    EXPECT_EQ(credentials->operationCount(), 0) << "the credential store is not asked yet";

    startInBackground(store.readCredentials(), QStringLiteral("test read"));
    // The read has been started but the delayed credential store has not answered: the store is
    // still pending and not open, and a token key is absent.
    EXPECT_TRUE(store.credentialsPending());
    EXPECT_FALSE(store.isOpen());
    EXPECT_FALSE(store.contains(QStringLiteral("token.accessToken")));

    runTask(store.open());
    EXPECT_FALSE(store.credentialsPending());
    EXPECT_TRUE(store.isOpen());
    EXPECT_EQ(store.readText(QStringLiteral("token.accessToken")), QStringLiteral("secret-access"));
    // A second read started by open() would show as 2 here or in the operation count.
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(credentials->operationCount(), 1) << "one read of the credential store";
}

TEST_F(KeyValueStoreTest, TokenFoundInTheFileIsIgnoredAndDropped)
{
    writeFile("[General]\ntoken.accessToken=\"\\\"plain\\\"\"\nuserInfo.id=\"\\\"7\\\"\"\n");
    auto store = openStore();
    EXPECT_FALSE(store->contains(QStringLiteral("token.accessToken")));
    EXPECT_EQ(store->readText(QStringLiteral("userInfo.id")), QStringLiteral("7"));
    // No flush() here: the store has to save the file without the token by itself, and this gives
    // it the time. The credential store is empty in this test, so the token could only have come
    // from the file.
    spin(20);
    EXPECT_FALSE(fileText().contains("plain")) << fileText().toStdString();
}

TEST_F(KeyValueStoreTest, WithoutACredentialStoreTheSessionStaysInMemoryAndIsLoggedOnce)
{
    struct Case {
        const char *name;
        MemoryCredentialStore::Mode mode;
    };
    for (const Case &c : {Case{"failing", MemoryCredentialStore::Mode::failing},
                          Case{"never answers", MemoryCredentialStore::Mode::silent}}) {
        SCOPED_TRACE(c.name);
        ClockSpeed fast(1000);
        // Has to be replaced before openStore(), which hands the fixture's current credential
        // store to the new KeyValueStore.
        credentials = std::make_shared<MemoryCredentialStore>(c.mode);
        // Starts before the store opens, so that a line logged during the opening is counted as
        // well.
        LogCapture log;
        auto store = openStore();
        EXPECT_TRUE(store->credentialsInMemoryOnly());
        // Opening may already have asked the credential store, so later operations are measured
        // against this count and not against 0.
        const int operations = credentials->operationCount();
        store->setValue(QStringLiteral("token.accessToken"), QStringLiteral("memory-only"));
        store->setValue(QStringLiteral("token.refreshToken"), QStringLiteral("memory-only-2"));
        EXPECT_EQ(store->readText(QStringLiteral("token.accessToken")), QStringLiteral("memory-only"));
        runTask(store->flushCredentials());
        store->flush();
        EXPECT_EQ(credentials->operationCount(), operations) << "no further attempts once it did not answer";
        EXPECT_FALSE(fileText().contains("memory-only")) << "never falls back to the plain file";
        // Counted after the opening, two token changes and both flushes; a line for each change
        // would give more than 1.
        EXPECT_EQ(log.count(QStringLiteral("kept in memory only")), 1);
    }
}
