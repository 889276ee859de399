// Row records and value sets: the builders, the insert check, how stored
// values read back, prefixed reading, and the JSON and text forms.

#include "chatconnection.h"
#include "chatstoretest.h"

#include <QJsonDocument>
#include <QSet>

using namespace quorvi;
using namespace quorvi::test;

// Checks how chat rows go in and come back out. Tests on the fixture write through its
// ChatDatabase, read the row back by id and compare fields, and errorOf turns a thrown ChatDbError
// into a value to inspect. Each of them has its own database in a temporary folder, so ids such as
// m1 and 129 can repeat. The last two tests need no fixture: one reads a row of constants from an
// in-memory database, the other compares records built in place with their text, JSON and hash.
TEST_F(ChatStoreTest, BuilderRowsReadBackWithTheirFixedEntries)
{
    insertAll({Msg{.id = QStringLiteral("m1"), .serverId = QStringLiteral("1")}});
    const ChatRecordData m = runTask(db->getChatRecordById(QStringLiteral("m1")));
    EXPECT_TRUE(m.uploadStatue);
    EXPECT_EQ(m.errorMsg, QString());
    EXPECT_FALSE(m.isReadVoice);

    // The call passes three strings and a time but no flag, so the three false values checked
    // below are filled in on the way to the table.
    runTask(db->insertTableRow(
        chatSnapInfoInsertCompanion(QStringLiteral("129"), QStringLiteral("9"), QStringLiteral("1"), atSecond(5))));
    const auto conv = runTask(db->getConversationById(QStringLiteral("129")));
    ASSERT_TRUE(conv);
    EXPECT_FALSE(conv->isFixedTop);
    EXPECT_FALSE(conv->isMute);
    EXPECT_FALSE(conv->isHiden);

    // contact() passes false for each flag it hands over, so a true isFriend cannot come from the
    // test's own arguments.
    runTask(db->insertTableRow(contact(QStringLiteral("9"), QStringLiteral("Ann"))));
    const auto friendRow = runTask(db->getFriendInfoById(QStringLiteral("9")));
    ASSERT_TRUE(friendRow);
    EXPECT_TRUE(friendRow->isFriend);
}

TEST_F(ChatStoreTest, InsertOfAnIncompleteValueSetFailsBeforeAnySqlAndNamesTheColumn)
{
    ChatRecordCompanion values = Msg{.id = QStringLiteral("m1"), .serverId = QStringLiteral("1")}.values();
    // Resetting the optional makes the column absent, which is different from an empty text. The
    // set is otherwise complete, so message is the one column the error has to name.
    values.message.reset();
    const auto error = errorOf(db->insertTableRow(values));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind(), ChatDbError::Kind::InvalidData);
    EXPECT_TRUE(error->message().contains(QStringLiteral("ChatRecordCompanion")));
    EXPECT_TRUE(error->message().contains(QStringLiteral("message: a required value is not present")));
    EXPECT_FALSE(error->message().contains(QStringLiteral("isReadVoice")));
    // Shows that no row was written: the message is unread and comes from sender 9, not from user
    // 1024.
    EXPECT_EQ(runTask(db->countUnreadMessages(QStringLiteral("1024"))), 0);

    // The same kind of partial value set is fine for an update: only the
    // present columns change.
    runTask(db->insertTableRow(contact(QStringLiteral("9"), QStringLiteral("Ann"), QStringLiteral("mine"))));
    FriendInfoCompanion rename;
    rename.friendName = QStringLiteral("Anna");
    EXPECT_TRUE(errorOf(db->insertTableRow(rename)).has_value());
    // The result is the number of rows changed, so an id without a row gives 0 and no error.
    EXPECT_EQ(runTask(db->updateFriendInfoColumns(QStringLiteral("9"), rename)), 1);
    EXPECT_EQ(runTask(db->updateFriendInfoColumns(QStringLiteral("404"), rename)), 0);
    const auto row = runTask(db->getFriendInfoById(QStringLiteral("9")));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->friendName, QStringLiteral("Anna"));
    EXPECT_EQ(row->remark, QStringLiteral("mine"));
    EXPECT_EQ(row->friendAvatar, QStringLiteral("http://a/9"));
}

TEST_F(ChatStoreTest, DateTimesLoseTheirMillisecondsAndReadBackInLocalTime)
{
    // Times are stored in whole seconds; the 678 ms are there to be lost.
    const QDateTime noon(QDate(2024, 3, 5), QTime(12, 0, 5, 678), Qt::LocalTime);
    runTask(db->insertTableRow(chatSnapInfoInsertCompanion(QStringLiteral("129"), QStringLiteral("9"), QString(), noon)));
    const auto conv = runTask(db->getConversationById(QStringLiteral("129")));
    ASSERT_TRUE(conv);
    // The fraction is cut, not rounded: 12:00:05.678 comes back as 12:00:05, where rounding would
    // give 12:00:06.
    EXPECT_EQ(conv->createTime, noon.addMSecs(-678));
    EXPECT_EQ(conv->createTime.timeSpec(), Qt::LocalTime);
    EXPECT_EQ(conv->toJson().value(QStringLiteral("createTime")).toInteger() % 1000, 0);

    // A default-constructed QDateTime is invalid and has no second to store, so the write is
    // refused.
    const auto invalid = errorOf(db->upsertSearchHistory(QStringLiteral("x"), QDateTime()));
    ASSERT_TRUE(invalid);
    EXPECT_EQ(invalid->kind(), ChatDbError::Kind::InvalidData);
}

// Values written behind the app's back: a boolean other than 0 reads true;
// a value of the wrong type or out of the date-time range fails the select.
TEST_F(ChatStoreTest, StoredValuesAreReadStrictlyByColumnType)
{
    insertAll({Msg{.id = QStringLiteral("m1"), .serverId = QStringLiteral("1")}});
    // Each call opens its own connection to the file and closes it on return. The SQL runs outside
    // a transaction and is committed at once, so the next select through db sees it.
    auto poke = [&](const std::string &set) {
        SQLite::Database file(filePath().toStdString(), SQLite::OPEN_READWRITE);
        file.exec("UPDATE chatRecord SET " + set + " WHERE id = 'm1'");
    };

    poke("isRead = 7");
    EXPECT_TRUE(runTask(db->getChatRecordById(QStringLiteral("m1"))).isRead);

    // One bad value per column: text in a number column, a time some 285,000 years after 1970, and
    // a blob in a text column.
    const std::vector<std::string> broken{"width = 'wide'", "createTime = 9000000000000", "message = x'00ff'"};
    for (const std::string &set : broken) {
        poke(set);
        const auto error = errorOf(db->getChatRecordById(QStringLiteral("m1")));
        ASSERT_TRUE(error) << set;
        EXPECT_EQ(error->kind(), ChatDbError::Kind::BadValue) << set;
        // Puts all three columns right again, so that each round has a single broken value and its
        // error cannot stem from the round before.
        poke("width = 0, createTime = 1700000000, message = 'ok'");
    }
    EXPECT_EQ(runTask(db->getChatRecordById(QStringLiteral("m1"))).message, QStringLiteral("ok"));
}

TEST(ChatRowReading, PrefixedLabelsAreTakenAndPlainOnesIgnored)
{
    // The select below holds only constants, so the empty database needs no table.
    SQLite::Database mem(":memory:", SQLite::OPEN_READWRITE);
    // The labels contain a dot and must be quoted to be taken as one name. Plain and prefixed
    // columns share the row, so a reader that mixed them up would return 'plain' for 'u7'.
    SQLite::Statement st(mem, "SELECT 'plain' AS id, 'Plain' AS nickName, 'p.png' AS avatar, 'u7' AS \"nested_1.id\", "
                              "'Ann' AS \"nested_1.nickName\", '' AS \"nested_1.avatar\", NULL AS \"nested_2.id\", "
                              "NULL AS \"nested_2.nickName\", NULL AS \"nested_2.avatar\", 'u8' AS \"nested_3.id\", "
                              "NULL AS \"nested_3.nickName\", '' AS \"nested_3.avatar\"");
    ASSERT_TRUE(st.executeStep());

    EXPECT_EQ(chatsql::RecordReader<GroupMemberInfoData>("nested_1").read(st),
              (GroupMemberInfoData{QStringLiteral("u7"), QStringLiteral("Ann"), QString()}));
    // Without a prefix the reader looks for the bare column names.
    EXPECT_EQ(chatsql::RecordReader<GroupMemberInfoData>().read(st).id, QStringLiteral("plain"));
    // An optional group whose columns are all NULL is none; one NULL among
    // values fails the read.
    EXPECT_FALSE(chatsql::RecordReader<GroupMemberInfoData>("nested_2").readOptional(st).has_value());
    // Here id is 'u8' but nickName is NULL, so the group is neither wholly absent nor a complete
    // record.
    EXPECT_THROW(chatsql::RecordReader<GroupMemberInfoData>("nested_3").readOptional(st), ChatDbError);
    // No column carries this prefix; a missing column throws too, and no default record is made
    // up.
    EXPECT_THROW(chatsql::RecordReader<GroupMemberInfoData>("nested_4").read(st), ChatDbError);
}

TEST(ChatRowForms, TextJsonEqualityAndHash)
{
    const GroupMemberInfoData member{QStringLiteral("7"), QStringLiteral("Ann"), QString()};
    EXPECT_EQ(member.toString(), QStringLiteral("GroupMemberInfoData(id: 7, nickName: Ann, avatar: )"));

    GroupMemberInfoCompanion partial;
    partial.nickName = QStringLiteral("Ann");
    EXPECT_EQ(partial.toString(),
              QStringLiteral("GroupMemberInfoCompanion(id: <absent>, nickName: Ann, avatar: <absent>, rowid: <absent>)"));

    const GroupAndUserData role{QStringLiteral("g1"), QStringLiteral("7"), 9, QStringLiteral("owner")};
    // QJsonObject keeps its keys sorted, so roleName comes second here although it is the last
    // field of the record.
    EXPECT_EQ(QJsonDocument(role.toJson()).toJson(QJsonDocument::Compact),
              QByteArray(R"({"id":"g1","roleName":"owner","userId":"7","userRole":9})"));
    const QJsonObject snap = ChatSnapInfoData{QStringLiteral("129"), QStringLiteral("9"), QString(), true, false,
                                              atSecond(1000), false}
                                 .toJson();
    EXPECT_EQ(snap.value(QStringLiteral("isFixedTop")), QJsonValue(true));
    // The JSON form counts milliseconds: second 1000 becomes 1'000'000.
    EXPECT_EQ(snap.value(QStringLiteral("createTime")).toInteger(), 1'000'000);

    ChatRecordData a;
    a.id = QStringLiteral("m1");
    a.createTime = atSecond(5);
    ChatRecordData b = a;
    EXPECT_EQ(a, b);
    // Equal records must hash equally, or the QSet below could keep both copies of a.
    EXPECT_EQ(qHash(a), qHash(b));
    b.isReadVoice = true;
    EXPECT_NE(a, b);
    EXPECT_EQ(QSet<ChatRecordData>({a, b, a}).size(), 2);

    // The true replaces the fourth field, which was false; nullopt means keep, so the fifth stays
    // true.
    EXPECT_EQ(copyChatSnapshotWith(ChatSnapInfoData{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), false,
                                                     true, atSecond(9), true},
                                   true, std::nullopt),
              (ChatSnapInfoData{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), true, true, atSecond(9),
                                true}));
}
