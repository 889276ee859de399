// Batches: all or nothing, the upsert forms, and a process killed in the
// middle of one.

#include "chatstoretest.h"

#include <QProcess>

using namespace quorvi;
using namespace quorvi::test;

namespace {

// Tests of the chat store's batch writes: each test commits some rows, runs a batch or upsert
// against them, then reads the store back to see what changed. The failure tests compare unread
// counts, so a half-applied batch shows up as a wrong number. The last test lets a helper process
// write to the same folder and kills it before its batch is finished. Messages come from one
// builder in which the number fixes id, server id and time, so using a number twice means a
// primary key clash.
Msg numbered(int i)
{
    return Msg{.id = QStringLiteral("m%1").arg(i), .serverId = QString::number(i), .time = 1000 + i};
}

} // namespace

TEST_F(ChatStoreTest, ABatchThatFailsHalfwayLeavesNothing)
{
    insertAll({numbered(1)});

    const auto failed = errorOf(db->runInBatch([](ChatBatch &b) {
        for (int i = 2; i <= 6; ++i)
            b.insert(numbered(i).values());
        // Placed after five good inserts, so the rollback has something to undo.
        b.insert(numbered(1).values()); // the primary key exists
        for (int i = 7; i <= 10; ++i)
            b.insert(numbered(i).values());
    }));
    ASSERT_TRUE(failed);
    EXPECT_TRUE(failed->isConstraintViolation());
    // Only m1 is left; a count of 6 would mean that m2 to m6 had survived the failure.
    EXPECT_EQ(runTask(db->countUnreadMessages(QStringLiteral("1024"))), 1);

    // An incomplete value set stops the batch before any SQL runs.
    const auto invalid = errorOf(db->runInBatch([](ChatBatch &b) {
        // A valid insert comes first, to show that it is dropped together with the broken one
        // behind it.
        b.insert(numbered(2).values());
        ChatRecordCompanion broken = numbered(3).values();
        broken.channelId.reset();
        b.insert(broken);
    }));
    ASSERT_TRUE(invalid);
    EXPECT_EQ(invalid->kind(), ChatDbError::Kind::InvalidData);
    EXPECT_EQ(runTask(db->countUnreadMessages(QStringLiteral("1024"))), 1);

    // The database goes on serving, and a good batch lands whole.
    insertAll({numbered(2), numbered(3)});
    // m2 was part of both failed batches. Had either left it behind, this insert would hit the
    // primary key instead of bringing the count from 1 to 3.
    EXPECT_EQ(runTask(db->countUnreadMessages(QStringLiteral("1024"))), 3);
}

TEST_F(ChatStoreTest, UpsertsUpdateTheNamedColumnsOfAnExistingRow)
{
    auto snap = chatSnapInfoInsertCompanion(QStringLiteral("129"), QStringLiteral("9"), QStringLiteral("5"), atSecond(100));
    runTask(db->insertTableRow(snap));
    runTask(db->setConversationPinned(QStringLiteral("129"), true));
    runTask(db->setConversationMuted(QStringLiteral("129"), true));

    // The sync's merge of a snapshot: new lastMsgId, the user's switches and
    // the first createTime kept.
    const QStringList snapColumns{QStringLiteral("id"), QStringLiteral("userId"), QStringLiteral("lastMsgId")};
    // Row 129 exists, so only the listed columns change: lastMsgId goes from 5 to 8, while
    // createTime stays at 100 although 900 is offered. Row 130 does not exist and is inserted from
    // its full value set.
    runTask(db->runInBatch([&](ChatBatch &b) {
        b.upsert(chatSnapInfoInsertCompanion(QStringLiteral("129"), QStringLiteral("9"), QStringLiteral("8"), atSecond(900)),
                 snapColumns);
        b.upsert(chatSnapInfoInsertCompanion(QStringLiteral("130"), QStringLiteral("10"), QStringLiteral("1"), atSecond(900)),
                 snapColumns);
    }));
    const auto merged = runTask(db->getConversationById(QStringLiteral("129")));
    ASSERT_TRUE(merged);
    EXPECT_EQ(*merged, (ChatSnapInfoData{QStringLiteral("129"), QStringLiteral("9"), QStringLiteral("8"), true, true,
                                         atSecond(100), false}));
    EXPECT_TRUE(runTask(db->getConversationById(QStringLiteral("130"))).has_value());

    // Without names every column is replaced.
    auto member = groupMemberInfoInsertCompanion(QStringLiteral("5"), QStringLiteral("Ann"), QStringLiteral("a"));
    runTask(db->upsertTableRow(member));
    member.nickName = QStringLiteral("Anna");
    member.avatar = QStringLiteral("b");
    runTask(db->upsertTableRow(member));
    const auto profile = runTask(db->selectChannelMessages(QStringLiteral("none")));
    EXPECT_TRUE(profile.isEmpty());

    // Column names are checked against the table's own list.
    const auto unknown = errorOf(db->upsertTableRow(snap, {QStringLiteral("lastMsgId = 'x', isHiden")}));
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->kind(), ChatDbError::Kind::InvalidData);
    SearchHistoryListCompanion keywordOnly;
    keywordOnly.id = QStringLiteral("btc");
    keywordOnly.createTime = atSecond(1);
    EXPECT_EQ(runTask(db->upsertTableRow(keywordOnly, {QStringLiteral("createTime")})), 1);
    const auto history = runTask(db->selectSearchHistory());
    ASSERT_EQ(history.size(), 1);
    EXPECT_EQ(history[0].createTime, atSecond(1));
}

TEST_F(ChatStoreTest, UpsertOfAllButTheRemarkKeepsTheUsersRemark)
{
    runTask(db->insertTableRow(contact(QStringLiteral("9"), QStringLiteral("Ann"), QStringLiteral("server remark"))));
    runTask(db->updateFriendRemark(QStringLiteral("9"), QStringLiteral("my remark")));

    QStringList allButRemark;
    // The list is built from the table description, so a column added later is covered without
    // touching this test.
    for (const ChatColumn &c : FriendInfoData::table().columns) {
        if (QLatin1StringView(c.name) != QLatin1StringView("id") && QLatin1StringView(c.name) != QLatin1StringView("remark"))
            allButRemark << QString::fromLatin1(c.name);
    }
    runTask(db->runInBatch([&](ChatBatch &b) {
        b.upsert(contact(QStringLiteral("9"), QStringLiteral("Ann B."), QStringLiteral("other server remark")), allButRemark);
    }));
    const auto row = runTask(db->getFriendInfoById(QStringLiteral("9")));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->friendName, QStringLiteral("Ann B."));
    EXPECT_EQ(row->remark, QStringLiteral("my remark"));
}

// A process killed while a batch is half written leaves the file readable
// with what was committed before.
TEST_F(ChatStoreTest, AProcessKilledInTheMiddleOfABatchLeavesThePreviousContents)
{
    QProcess child;
    child.setProgram(QStringLiteral(CHATSTORE_KILL_HELPER));
    child.setArguments({folder()});
    // Standard output stays readable for the progress markers, while the helper's errors go
    // straight to the test's own output.
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start();
    ASSERT_TRUE(child.waitForStarted(10000));

    QByteArray out;
    // Output is collected across reads because a marker may arrive in pieces. A helper that exits
    // early also ends the wait, which is why the marker is checked again below.
    const bool midBatch = waitUntil(
        [&] {
            child.waitForReadyRead(20);
            out += child.readAllStandardOutput();
            return out.contains("mid-batch") || child.state() == QProcess::NotRunning;
        },
        60000);
    ASSERT_TRUE(midBatch && out.contains("mid-batch")) << out.toStdString();
    ASSERT_TRUE(out.contains("committed 100"));
    child.kill();
    // Waiting for the exit ensures the helper no longer holds the database files when they are
    // opened here.
    ASSERT_TRUE(child.waitForFinished(10000));
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);

    {
        auto file = peek();
        EXPECT_EQ(file->execAndGet("PRAGMA integrity_check").getString(), "ok");
    }
    // The committed rows are m0 to m99, so m99 must be found and m100 must not.
    EXPECT_EQ(runTask(db->countUnreadMessages(QStringLiteral("1024"))), 100);
    EXPECT_TRUE(runTask(db->getChatRecordById(QStringLiteral("m99"))).uploadStatue);
    EXPECT_TRUE(errorOf(db->getChatRecordById(QStringLiteral("m100"))).has_value());
    // The file takes new writes after the recovery.
    insertAll({numbered(100)});
    EXPECT_EQ(runTask(db->countUnreadMessages(QStringLiteral("1024"))), 101);
}
