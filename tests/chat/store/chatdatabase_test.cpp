// The file, the connection, the schema and its versioning, and the lifetime
// of a chat database.

#include "chatstoretest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

using namespace quorvi;
using namespace quorvi::test;

namespace {

using SchemaEntry = std::tuple<std::string, std::string, std::string>; // type, name, sql

// The schema a file must have, as SQLite keeps it in sqlite_master (the
// statements as issued, without IF NOT EXISTS and the closing semicolon).
const std::vector<SchemaEntry> &expectedSchema()
{
    // Built once and shared by reference, so a test that wants a variation must take a copy. The
    // order counts too: schemaOf returns the entries in the order they were created, and the
    // comparison is on whole vectors with the exact text of each statement.
    static const std::vector<SchemaEntry> schema{
        {"table", "chatRecord",
         "CREATE TABLE \"chatRecord\" (\"id\" TEXT PRIMARY KEY NOT NULL, \"serverId\" TEXT NOT NULL, \"senderId\" "
         "TEXT NOT NULL, \"receiverId\" TEXT NOT NULL, \"type\" TEXT NOT NULL, \"message\" TEXT NOT NULL, "
         "\"uploadProgress\" INTEGER NOT NULL, \"mediaUrl\" TEXT NOT NULL, \"mediaCoverUrl\" TEXT NOT NULL, "
         "\"width\" INTEGER NOT NULL, \"height\" INTEGER NOT NULL, \"uploadStatue\" INTEGER NOT NULL, \"errorMsg\" "
         "TEXT NOT NULL, \"isRead\" INTEGER NOT NULL, \"channelId\" TEXT NOT NULL, \"replyId\" TEXT NOT NULL, "
         "\"createTime\" INTEGER NOT NULL, \"groupId\" TEXT NOT NULL, \"avatar\" TEXT NOT NULL, \"nickName\" TEXT "
         "NOT NULL, \"extend\" TEXT NOT NULL, \"version\" INTEGER NOT NULL, \"isAtme\" INTEGER NOT NULL, "
         "\"isReadVoice\" INTEGER DEFAULT FALSE NOT NULL)"},
        {"table", "chatSnapInfo",
         "CREATE TABLE \"chatSnapInfo\" (\"id\" TEXT PRIMARY KEY NOT NULL, \"userId\" TEXT NOT NULL UNIQUE, "
         "\"lastMsgId\" TEXT NOT NULL, \"isFixedTop\" INTEGER NOT NULL, \"isMute\" INTEGER NOT NULL, \"createTime\" "
         "INTEGER NOT NULL, \"isHiden\" INTEGER NOT NULL)"},
        {"table", "friendInfo",
         "CREATE TABLE \"friendInfo\" (\"id\" TEXT PRIMARY KEY NOT NULL, \"friendId\" TEXT NOT NULL UNIQUE, "
         "\"friendAvatar\" TEXT NOT NULL, \"friendName\" TEXT NOT NULL, \"email\" TEXT NOT NULL, \"gender\" INTEGER "
         "NOT NULL, \"friendDescription\" TEXT NOT NULL, \"isFriend\" INTEGER NOT NULL, \"remark\" TEXT NOT NULL, "
         "\"isGroup\" INTEGER NOT NULL, \"createUserId\" TEXT NOT NULL, \"groupCount\" INTEGER NOT NULL, "
         "\"joinApproval\" INTEGER NOT NULL, \"privateChatApproval\" INTEGER NOT NULL, \"canJoin\" INTEGER NOT "
         "NULL)"},
        {"table", "groupAndUser",
         "CREATE TABLE \"groupAndUser\" (\"id\" TEXT NOT NULL, \"userId\" TEXT NOT NULL, \"userRole\" INTEGER NOT "
         "NULL, \"roleName\" TEXT NOT NULL, PRIMARY KEY(id, userId))"},
        {"table", "groupBlackUser",
         "CREATE TABLE \"groupBlackUser\" (\"id\" TEXT NOT NULL, \"userId\" TEXT NOT NULL, \"avatar\" TEXT NOT "
         "NULL, \"name\" TEXT NOT NULL, PRIMARY KEY(id, userId))"},
        {"table", "groupMemberInfo",
         "CREATE TABLE \"groupMemberInfo\" (\"id\" TEXT PRIMARY KEY NOT NULL, \"nickName\" TEXT NOT NULL, "
         "\"avatar\" TEXT NOT NULL)"},
        {"table", "searchHistoryList",
         "CREATE TABLE \"searchHistoryList\" (\"id\" TEXT PRIMARY KEY NOT NULL, \"createTime\" INTEGER NOT NULL)"},
        {"index", "chatRecord_on_channelId", "CREATE INDEX chatRecord_on_channelId ON chatRecord (channelId ASC)"},
        {"index", "chatRecord_on_createTime", "CREATE INDEX chatRecord_on_createTime ON chatRecord (createTime ASC)"},
        {"index", "chatRecord_on_groupId", "CREATE INDEX chatRecord_on_groupId ON chatRecord (groupId ASC)"},
        {"index", "chatRecord_on_replyId", "CREATE INDEX chatRecord_on_replyId ON chatRecord (replyId ASC)"},
        {"index", "chatSnapInfo_on_createTime",
         "CREATE INDEX chatSnapInfo_on_createTime ON chatSnapInfo (createTime ASC)"},
        {"index", "friendInfo_on_remark", "CREATE INDEX friendInfo_on_remark ON friendInfo (remark ASC)"},
        // The lookup indexes, added by every opening after the schema.
        {"index", "chatRecord_on_serverId", "CREATE INDEX chatRecord_on_serverId ON chatRecord (serverId ASC)"},
        {"index", "chatRecord_on_channelId_createTime",
         "CREATE INDEX chatRecord_on_channelId_createTime ON chatRecord (channelId ASC, createTime ASC)"},
    };
    return schema;
}

// The indexes SQLite makes by itself for PRIMARY KEY and UNIQUE have no sql text, and the filter
// drops them. Sorting by rowid gives the order of creation, which expectedSchema relies on.
std::vector<SchemaEntry> schemaOf(SQLite::Database &db)
{
    std::vector<SchemaEntry> entries;
    SQLite::Statement q(db, "SELECT type, name, sql FROM sqlite_master WHERE sql IS NOT NULL ORDER BY rowid");
    while (q.executeStep())
        entries.emplace_back(q.getColumn(0).getString(), q.getColumn(1).getString(), q.getColumn(2).getString());
    return entries;
}

// SQLite keeps this number in the file header and starts it at 0, so a file nobody has stamped
// reads as version 0.
int userVersionOf(SQLite::Database &db)
{
    return db.execAndGet("PRAGMA user_version").getInt();
}

// A table name cannot be bound as a parameter, so it is quoted and placed in the text. It should
// come from a fixed list such as chatTables().
int rowCount(SQLite::Database &db, const char *table)
{
    return db.execAndGet(std::string("SELECT count(*) FROM \"") + table + "\"").getInt();
}

// Returns 0 when the file cannot be examined, so a missing file fails a comparison with 0600
// instead of passing unnoticed.
unsigned modeOf(const QString &path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return 0;
    // Keeps the nine permission bits and cuts off the file type: a regular file with st_mode
    // 0100600 gives 0600.
    return st.st_mode & 0777;
}

// Hidden entries are included so that a check for an empty folder also notices dot files. A folder
// that does not exist gives an empty list as well.
QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

} // namespace

TEST_F(ChatStoreTest, FirstStatementCreatesThePrivateFileWithTheWholeSchema)
{
    // The constructor must not touch the disk; the file appears with the first statement, which is
    // why this check has to stand before any call that runs one.
    EXPECT_FALSE(QFileInfo::exists(filePath())) << "making the object must open nothing";
    EXPECT_EQ(runTask(db->countUnreadMessages(QStringLiteral("1024"))), 0);

    ASSERT_TRUE(QFileInfo::exists(filePath()));
    EXPECT_EQ(modeOf(filePath()), 0600u);
    // The write-ahead log is checked only if it is there, but when present it holds rows just as
    // the main file does and needs the same mode.
    if (QFileInfo::exists(filePath() + QStringLiteral("-wal"))) {
        EXPECT_EQ(modeOf(filePath() + QStringLiteral("-wal")), 0600u);
    }

    auto file = peek();
    EXPECT_EQ(schemaOf(*file), expectedSchema());
    EXPECT_EQ(userVersionOf(*file), ChatDatabase::schemaVersion);
}

TEST_F(ChatStoreTest, ClosingWhatWasNeverOpenedCompletesAtOnceAndLeavesNoFile)
{
    runTask(db->closeChatDatabase(), 1000);
    EXPECT_TRUE(db->isClosed());
    // Closing must not open the file first just to close it again, so the folder has neither the
    // database nor a companion file.
    EXPECT_TRUE(filesIn(folder()).isEmpty());
    // After a close, a statement fails with Closed. It does not open the file lazily, as the first
    // statement on a fresh object would.
    const auto error = errorOf(db->countUnreadMessages(QStringLiteral("1")));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind(), ChatDbError::Kind::Closed);
}

TEST_F(ChatStoreTest, ReopeningACurrentFileKeepsRowsAndRunsNoCreateStep)
{
    runTask(db->upsertSearchHistory(QStringLiteral("btc"), atSecond(100)));
    runTask(db->closeChatDatabase());
    {
        // A separate connection edits the file between two lives of the database object. The
        // braces close it before the next object opens the same file.
        SQLite::Database file(filePath().toStdString(), SQLite::OPEN_READWRITE);
        // This index belongs to the schema proper and not to the lookup indexes that are added at
        // each opening, so it can serve as a marker. The version stays current, and nothing should
        // repair it.
        file.exec("DROP INDEX friendInfo_on_remark");
    }

    // A closed object cannot be used again, so a new one with the same user id and folder takes
    // its place and finds the same file.
    db = std::make_unique<ChatDatabase>(QStringLiteral("1024"), folder());
    const auto history = runTask(db->selectSearchHistory());
    ASSERT_EQ(history.size(), 1);
    EXPECT_EQ(history[0].id, QStringLiteral("btc"));

    // A create step would have brought the dropped index back.
    auto file = peek();
    auto schema = expectedSchema();
    // Works on a copy, so the shared list in expectedSchema() stays complete for the other tests.
    std::erase_if(schema, [](const SchemaEntry &e) { return std::get<1>(e) == "friendInfo_on_remark"; });
    EXPECT_EQ(schemaOf(*file), schema);
}

// A file of the current version as earlier builds left it, without the
// lookup indexes: the opening adds them and keeps every row and the version.
TEST_F(ChatStoreTest, OpeningAddsMissingLookupIndexesAndKeepsEveryRow)
{
    // Puts rows into four tables before the indexes are dropped, with flags and a remark that
    // differ from empty defaults, so a rebuilt or reset table would be noticed.
    insertAll({Msg{.id = QStringLiteral("m1"), .serverId = QStringLiteral("1")}});
    auto pinned = chatSnapInfoInsertCompanion(QStringLiteral("129"), QStringLiteral("9"), QString(), atSecond(1));
    pinned.isFixedTop = true;
    pinned.isMute = true;
    runTask(db->insertTableRow(pinned));
    runTask(db->insertTableRow(contact(QStringLiteral("9"), QStringLiteral("Ann"), QStringLiteral("my remark"))));
    runTask(db->upsertSearchHistory(QStringLiteral("btc"), atSecond(100)));
    runTask(db->closeChatDatabase());
    {
        SQLite::Database file(filePath().toStdString(), SQLite::OPEN_READWRITE);
        // Removes just the two lookup indexes and leaves the version alone, which is the state
        // this opening has to complete without running a rebuild.
        file.exec("DROP INDEX chatRecord_on_serverId");
        file.exec("DROP INDEX chatRecord_on_channelId_createTime");
    }

    db = std::make_unique<ChatDatabase>(QStringLiteral("1024"), folder());
    const auto conversation = runTask(db->getConversationById(QStringLiteral("129")));
    ASSERT_TRUE(conversation);
    EXPECT_TRUE(conversation->isFixedTop);
    EXPECT_TRUE(conversation->isMute);
    const auto friendRow = runTask(db->getFriendInfoById(QStringLiteral("9")));
    ASSERT_TRUE(friendRow);
    EXPECT_EQ(friendRow->remark, QStringLiteral("my remark"));
    EXPECT_EQ(runTask(db->selectSearchHistory()).size(), 1);
    EXPECT_EQ(runTask(db->getChatRecordById(QStringLiteral("m1"))).serverId, QStringLiteral("1"));

    auto file = peek();
    // The order matches as well: the two indexes are created again at the end of sqlite_master,
    // where they also stand in a new file.
    EXPECT_EQ(schemaOf(*file), expectedSchema());
    EXPECT_EQ(userVersionOf(*file), ChatDatabase::schemaVersion);
}

// A file of an older version is rebuilt: every table empty, the schema
// exactly that of a new file, the version current.
TEST_F(ChatStoreTest, AnOlderVersionRebuildsEveryTable)
{
    {
        SQLite::Database file(filePath().toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        // Has the right name but the wrong columns. Creating the tables only where they are
        // missing would leave it as it is, so the comparison below passes only if it was dropped
        // first.
        file.exec("CREATE TABLE chatRecord (x TEXT)");
        file.exec("CREATE INDEX chatRecord_on_x ON chatRecord (x)");
        file.exec("INSERT INTO chatRecord VALUES ('old')");
        // This table already has the columns of the current one, and still its row has to go: the
        // rebuild is decided by the version, not by comparing layouts.
        file.exec("CREATE TABLE searchHistoryList (id TEXT PRIMARY KEY NOT NULL, createTime INTEGER NOT NULL)");
        file.exec("INSERT INTO searchHistoryList VALUES ('eth', 5)");
        // Stamps the version by hand, since a file made this way would otherwise carry 0. The
        // opening takes the rebuild path because the number is lower than schemaVersion.
        file.exec("PRAGMA user_version = -3");
    }

    // The first statement opens the file and so triggers the rebuild. The eth row would be
    // returned here if the old table had been kept.
    EXPECT_TRUE(runTask(db->selectSearchHistory()).isEmpty());

    auto file = peek();
    EXPECT_EQ(schemaOf(*file), expectedSchema());
    EXPECT_EQ(userVersionOf(*file), ChatDatabase::schemaVersion);
    // Goes through the program's own table list, so a table added there later is covered without a
    // change to this test.
    for (const ChatTable *table : chatTables())
        EXPECT_EQ(rowCount(*file, table->name), 0) << table->name;
}

// A file of a newer version (the app was downgraded) is moved aside whole,
// rows and all, so the newer build finds it again; the app starts a new one.
TEST_F(ChatStoreTest, ANewerVersionIsMovedAsideNotDropped)
{
    // Derived from the current version, so the file remains newer when schemaVersion is raised.
    const int newer = ChatDatabase::schemaVersion + 6;
    {
        SQLite::Database file(filePath().toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        // The extra column does not exist in the current schema. Reading it back at the end proves
        // that the file set aside is the original and not a converted copy.
        file.exec("CREATE TABLE searchHistoryList (id TEXT PRIMARY KEY NOT NULL, createTime INTEGER NOT NULL, extra TEXT)");
        file.exec("INSERT INTO searchHistoryList VALUES ('eth', 5, 'kept')");
        file.exec("PRAGMA user_version = " + std::to_string(newer));
    }

    EXPECT_TRUE(runTask(db->selectSearchHistory()).isEmpty());
    auto file = peek();
    EXPECT_EQ(schemaOf(*file), expectedSchema());
    EXPECT_EQ(userVersionOf(*file), ChatDatabase::schemaVersion);

    // The name is built from the user's file name, the version found in it and a further part
    // matched by the wildcard. With a newer version of 10, for example, the pattern is
    // 1024.sqlite.v10.*.
    const QStringList aside = QDir(folder()).entryList({QStringLiteral("1024.sqlite.v%1.*").arg(newer)}, QDir::Files);
    // Has to stop the test on failure, because first() below must not be called on an empty list.
    // The message lists the folder to show what was there instead.
    ASSERT_EQ(aside.size(), 1) << filesIn(folder()).join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(modeOf(QDir(folder()).filePath(aside.first())), 0600u);
    // Opened read-only, so that the check itself cannot change the file that was set aside.
    SQLite::Database old(QDir(folder()).filePath(aside.first()).toStdString(), SQLite::OPEN_READONLY);
    EXPECT_EQ(userVersionOf(old), newer);
    EXPECT_EQ(old.execAndGet("SELECT extra FROM searchHistoryList WHERE id = 'eth'").getString(), "kept");
}

// The file and its folder are the user's alone: a missing folder is made
// owner-only, an existing file that others could read is tightened.
TEST_F(ChatStoreTest, TheFileAndANewFolderAreOwnerOnly)
{
    runTask(db->upsertSearchHistory(QStringLiteral("btc"), atSecond(1)));
    // Closes before the mode is changed, because the tightening is expected from the next opening
    // and not from a connection that is already running.
    runTask(db->closeChatDatabase());
    ASSERT_TRUE(QFile::setPermissions(filePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                                      | QFileDevice::ReadOther));
    // Makes sure the file really is readable by others first; otherwise the 0600 below would prove
    // nothing.
    ASSERT_EQ(modeOf(filePath()), 0644u);
    db = std::make_unique<ChatDatabase>(QStringLiteral("1024"), folder());
    EXPECT_EQ(runTask(db->selectSearchHistory()).size(), 1);
    EXPECT_EQ(modeOf(filePath()), 0600u);
    // The companions may or may not exist at this point, so each is checked only if found. The log
    // can hold rows not yet copied into the main file.
    for (const char *suffix : {"-wal", "-shm"}) {
        const QString companion = filePath() + QLatin1String(suffix);
        if (QFileInfo::exists(companion)) {
            EXPECT_EQ(modeOf(companion), 0600u) << suffix;
        }
    }

    // Two levels are missing here, data and quorvi. Both must end up as 0700, so it is not enough
    // to restrict the innermost folder.
    const QString nested = QDir(folder()).filePath(QStringLiteral("data/quorvi"));
    ChatDatabase fresh(QStringLiteral("7"), nested);
    EXPECT_TRUE(runTask(fresh.selectSearchHistory()).isEmpty());
    EXPECT_EQ(modeOf(nested), 0700u);
    EXPECT_EQ(modeOf(QDir(folder()).filePath(QStringLiteral("data"))), 0700u);
    runTask(fresh.closeChatDatabase());
}

TEST_F(ChatStoreTest, UsersSignedInOneAfterTheOtherKeepTheirOwnFiles)
{
    runTask(db->upsertSearchHistory(QStringLiteral("first"), atSecond(1)));
    runTask(db->closeChatDatabase());

    // Same folder, different user id: the id alone selects the file, so the new user starts with
    // an empty history.
    db = std::make_unique<ChatDatabase>(QStringLiteral("2048"), folder());
    EXPECT_TRUE(runTask(db->selectSearchHistory()).isEmpty());
    runTask(db->upsertSearchHistory(QStringLiteral("second"), atSecond(2)));
    runTask(db->closeChatDatabase());

    // Returning to the first id finds the earlier file again, with its single row and without the
    // second user's search.
    db = std::make_unique<ChatDatabase>(QStringLiteral("1024"), folder());
    const auto history = runTask(db->selectSearchHistory());
    ASSERT_EQ(history.size(), 1);
    EXPECT_EQ(history[0].id, QStringLiteral("first"));
    EXPECT_TRUE(QFileInfo::exists(filePath(QStringLiteral("2048"))));
}

// A user id that is not a plain decimal number never names a file: every
// statement fails, and nothing is written anywhere.
class ChatBadUserIdTest : public ChatStoreTest, public ::testing::WithParamInterface<const char *> {};

TEST_P(ChatBadUserIdTest, IsRefusedWithoutTouchingTheDisk)
{
    // The database is pointed at a subfolder that does not exist yet. Listing the outer folder
    // then reveals a created folder as well as a created file.
    QTemporaryDir outer;
    const QString inner = QDir(outer.path()).filePath(QStringLiteral("data"));
    ChatDatabase bad(QString::fromUtf8(GetParam()), inner);
    // Asks twice, because the refusal must hold for later statements too and not just for the one
    // that triggers the opening.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const auto error = errorOf(bad.countUnreadMessages(QStringLiteral("1")));
        ASSERT_TRUE(error);
        EXPECT_EQ(error->kind(), ChatDbError::Kind::OpenFailed);
    }
    // Closing must also complete on an object whose opening was refused, without leaving anything
    // behind.
    runTask(bad.closeChatDatabase());
    EXPECT_TRUE(filesIn(outer.path()).isEmpty());
}

// The cases cover an empty id, path separators, letters, blanks and line ends, a sign and an
// exponent. The Arabic-Indic digits pass a Unicode digit test, so the check has to be for 0 to 9,
// and the last id has digits only but 33 of them, so length is limited too.
INSTANTIATE_TEST_SUITE_P(Ids, ChatBadUserIdTest,
                         ::testing::Values("", "../1024", "1024/../../x", "12a", " 1024", "1024\n", "-5", "1e5",
                                           "\xd9\xa1\xd9\xa2", // Arabic-Indic digits
                                           "123456789012345678901234567890123"));

TEST_F(ChatStoreTest, FailedOpeningIsRememberedUntilANewObject)
{
    // A plain file where the folder should be: the folder cannot be made.
    const QString blocker = QDir(folder()).filePath(QStringLiteral("blocker"));
    {
        QFile f(blocker);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // The path runs through a plain file, so creating the folder fails whatever the user's
    // permissions are.
    const QString dataFolder = QDir(blocker).filePath(QStringLiteral("data"));
    ChatDatabase failing(QStringLiteral("1024"), dataFolder);

    const auto first = errorOf(failing.selectSearchHistory());
    ASSERT_TRUE(first);
    EXPECT_EQ(first->kind(), ChatDbError::Kind::OpenFailed);

    // The obstacle is gone, yet the same object keeps failing the same way.
    ASSERT_TRUE(QFile::remove(blocker));
    // Uses a different statement from the first attempt, since the remembered failure belongs to
    // the object and not to one call.
    const auto second = errorOf(failing.upsertSearchHistory(QStringLiteral("x"), atSecond(1)));
    ASSERT_TRUE(second);
    EXPECT_EQ(second->kind(), ChatDbError::Kind::OpenFailed);
    // The same text shows that the stored error is returned. A new attempt would have succeeded by
    // now, as the blocker has been removed.
    EXPECT_EQ(second->message(), first->message());
    runTask(failing.closeChatDatabase());

    // A new object carries no remembered failure, so it tries again, creates the folder and works.
    ChatDatabase next(QStringLiteral("1024"), dataFolder);
    EXPECT_TRUE(runTask(next.selectSearchHistory()).isEmpty());
    runTask(next.closeChatDatabase());
}

TEST_F(ChatStoreTest, AFailedStatementLeavesTheDatabaseOpen)
{
    const auto row = chatSnapInfoInsertCompanion(QStringLiteral("129"), QStringLiteral("9"), QString(), atSecond(1));
    EXPECT_EQ(runTask(db->insertTableRow(row)), 1);
    // The same row again breaks both the primary key and the unique userId. The error is of kind
    // Sql, which, unlike OpenFailed, is not remembered: the read at the end still works.
    const auto error = errorOf(db->insertTableRow(row));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind(), ChatDbError::Kind::Sql);
    EXPECT_TRUE(error->isConstraintViolation());
    EXPECT_TRUE(runTask(db->getConversationById(QStringLiteral("129"))).has_value());
}

TEST_F(ChatStoreTest, CloseCompletesAfterTheStatementsSentBeforeAndTheWorkerEnd)
{
    insertAll({Msg{.id = QStringLiteral("m1"), .serverId = QStringLiteral("1")}});

    // Progress writes are sent without waiting, as the upload callbacks do.
    int finished = 0;
    // Counts a write once it has completed. The counter is a parameter and not a capture because a
    // coroutine's frame keeps its parameters, while captures live in the lambda object.
    auto track = [](QCoro::Task<qint64> t, int &count) -> QCoro::Task<> {
        co_await std::move(t);
        ++count;
    };
    // Holds the tasks until the end of the test, so none is dropped while its write is still on
    // the way.
    std::vector<QCoro::Task<>> pending;
    for (int p = 1; p <= 50; ++p)
        pending.push_back(track(db->setRecordUploadProgress(QStringLiteral("m1"), p), finished));

    runTask(db->closeChatDatabase());
    // Nothing waited for the writes themselves, so a count of 50 here means that closing completed
    // after all of them had reported back.
    EXPECT_EQ(finished, 50);
    // The connection is closed: the write-ahead log has been folded back.
    EXPECT_FALSE(QFileInfo::exists(filePath() + QStringLiteral("-wal")));

    const auto late = errorOf(db->getChatRecordById(QStringLiteral("m1")));
    ASSERT_TRUE(late);
    EXPECT_EQ(late->kind(), ChatDbError::Kind::Closed);

    auto file = peek();
    // The writes set 1 to 50 in turn, so finding 50 in the file shows that the last one sent was
    // also the last one applied, and that it was stored before the close.
    EXPECT_EQ(file->execAndGet("SELECT uploadProgress FROM chatRecord WHERE id = 'm1'").getInt(), 50);
}
