// How the sync's records become rows: server times, each mapping's columns,
// the group read mark and mention mark, and the upserts that keep what the
// user set on this device.

#include "chatstoretest.h"
#include "chatsyncstorage.h"
#include "localzone.h"

#include <QRegularExpression>
#include <QUuid>
#include <QSet>
#include <QTimeZone>
#include <QVariantMap>

using namespace quorvi;
using namespace quorvi::test;

namespace {

// The present columns of a value set by name; a date-time as its seconds.
template <ChatValueSet C>
QVariantMap columnsOf(const C &values)
{
    // Names come from the table by position, so the order in which visitFields walks the fields
    // must match the order of the table's columns. An absent field gets no entry, so comparing
    // whole maps catches a column that is missing as well as one that is set without need.
    QVariantMap out;
    int i = 0;
    C::visitFields(values, [&](const auto &v) {
        // The index moves on before the absent check below. If it moved only for present fields,
        // each column after an absent one would get the name of its neighbour.
        const QString name = QString::fromLatin1(C::table().columns[std::size_t(i++)].name);
        if (!v)
            return;
        // Seconds make two date-times equal when they are the same instant, whatever zone each is
        // held in. Any fraction of a second drops out of the comparison.
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(*v)>, QDateTime>)
            out.insert(name, v->toSecsSinceEpoch());
        else
            out.insert(name, QVariant::fromValue(*v));
    });
    return out;
}

// The instant depends on the zone the test runs in, so it is the expected value only for texts
// that carry no zone of their own.
qint64 localSeconds(int y, int mo, int d, int h, int mi, int s)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::LocalTime).toSecsSinceEpoch();
}

// The same on every machine, for texts that end in Z or carry an offset. The case gives the hour
// already shifted: 10:20:30+08:00 is expected as 02:20:30 here.
qint64 utcSeconds(int y, int mo, int d, int h, int mi, int s)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::UTC).toSecsSinceEpoch();
}

// A full private message from 12 to 1024. Tests change single fields of the copy they get, so each
// one starts from these values.
ServerChatRecord privateRecord()
{
    ServerChatRecord r;
    r.id = QStringLiteral("10");
    r.senderId = QStringLiteral("12");
    r.receiverId = QStringLiteral("1024");
    // Deliberately unlike any key built from the two user ids: the mapped row must hold 102412,
    // which shows that this text is not carried over.
    r.channelId = QStringLiteral("the server's own key");
    r.message = QStringLiteral("hello");
    r.type = QStringLiteral("image");
    r.isRead = true;
    r.time = QStringLiteral("2024-03-05 10:20:30");
    r.cover = QStringLiteral("https://c/1.jpg");
    r.width = 640;
    r.height = 480;
    // A null reply id stands for a message that answers nothing; the row stores the word none for
    // it.
    r.replyId = QString();
    r.version = 3;
    return r;
}

// A group message whose extend names user 1024. Its id 120 is what the read mark is decided from,
// against the read position each test passes in.
ServerGroupRecord groupRecord()
{
    ServerGroupRecord r;
    r.id = QStringLiteral("120");
    r.senderId = QStringLiteral("12");
    r.senderAvatar = QStringLiteral("https://a/12.png");
    r.senderNickname = QStringLiteral("Zoë");
    r.receiverId = QStringLiteral("7001");
    r.groupId = QStringLiteral("7001");
    r.message = QStringLiteral("@[me-1024] look");
    r.type = QStringLiteral("text");
    // Carries its own offset, so the expected createTime is 02:20:30 UTC whatever the machine's
    // zone, unlike the private record's time.
    r.time = QStringLiteral("2024-03-05T10:20:30+08:00");
    r.cover = QString();
    r.width = 0;
    r.height = 0;
    r.replyId = QStringLiteral("99");
    r.extend = QStringLiteral(R"({"at":[{"userId":"1024","nickName":"me"}]})");
    r.version = 1;
    return r;
}

} // namespace

TEST(ServerTime, IsoDateTimesWithTOrBlankWithAndWithoutZone)
{
    struct Case {
        const char *text;
        std::optional<qint64> seconds;
    };
    // The accepted forms differ in the separator, the seconds, the fraction and the offset. The
    // fraction .987654 is cut, not rounded, and 10:20:30 at -05 becomes 15:20:30 UTC. The refused
    // ones include a date missing from the calendar (2023 has no 29 February), hour 24, minute 60,
    // an offset of 25 hours, a dot with no digits and an hour with no minutes.
    const Case cases[] = {
        {"2024-03-05T10:20:30", localSeconds(2024, 3, 5, 10, 20, 30)},
        {"2024-03-05 10:20:30", localSeconds(2024, 3, 5, 10, 20, 30)},
        {"2024-03-05t10:20", localSeconds(2024, 3, 5, 10, 20, 0)},
        {"2024-03-05", localSeconds(2024, 3, 5, 0, 0, 0)},
        {"2024-03-05T10:20:30Z", utcSeconds(2024, 3, 5, 10, 20, 30)},
        {"2024-03-05 10:20:30.987654Z", utcSeconds(2024, 3, 5, 10, 20, 30)},
        {"2024-03-05T10:20:30+08:00", utcSeconds(2024, 3, 5, 2, 20, 30)},
        {"2024-03-05T10:20:30+0800", utcSeconds(2024, 3, 5, 2, 20, 30)},
        {"2024-03-05 10:20:30 -05", utcSeconds(2024, 3, 5, 15, 20, 30)},
        {"2024-02-29T00:00:00Z", utcSeconds(2024, 2, 29, 0, 0, 0)},
        {"", std::nullopt},
        {"1709633000", std::nullopt}, // epoch seconds are not this field's form
        {"2024/03/05 10:20:30", std::nullopt},
        {"2023-02-29T00:00:00", std::nullopt},
        {"2024-13-01T00:00:00", std::nullopt},
        {"2024-03-05T24:00:00", std::nullopt},
        {"2024-03-05T10:60:00", std::nullopt},
        {"2024-03-05T10:20:30.", std::nullopt},
        {"2024-03-05T10:20:30+25:00", std::nullopt},
        {"2024-03-05T10:20:30 tomorrow", std::nullopt},
        {"2024-03-05X10:20:30", std::nullopt},
        {"2024-03-05T10", std::nullopt},
    };
    for (const Case &c : cases) {
        const auto t = parseServerTime(QString::fromLatin1(c.text));
        // Both sides are optionals, so a text that parses when it should not and one that fails
        // when it should parse are both reported, along with a wrong instant.
        EXPECT_EQ(t ? std::optional<qint64>(t->toSecsSinceEpoch()) : std::nullopt, c.seconds) << c.text;
    }
}

// A local time is an instant that shows that time of day there, and none
// where the clocks skip it, every second asked on the days the clocks
// change: by an hour at 02:00, by half an hour, at a quarter to the hour
// (inside an hour that begins with its old offset), and at midnight. The
// zone's offset is looked up once per hour of the calendar. (A repeated time
// may be either instant: which one QDateTime picks depends on its earlier
// calls.)
TEST(ServerTime, LocalTimesAcrossClockChangesAreTheirLocalInstants)
{
    struct Zone {
        const char *name;
        QDate days[2];
    };
    // Each zone gives the two days of 2024 on which its clocks change, one forward and one back,
    // so both skipped and repeated times are met.
    const Zone zones[] = {
        {"Europe/Berlin", {QDate(2024, 3, 31), QDate(2024, 10, 27)}},
        {"Australia/Lord_Howe", {QDate(2024, 4, 7), QDate(2024, 10, 6)}},
        {"Pacific/Chatham", {QDate(2024, 4, 7), QDate(2024, 9, 29)}},
        {"America/Havana", {QDate(2024, 3, 10), QDate(2024, 11, 3)}},
    };
    for (const Zone &z : zones) {
        // Built anew for each zone and alive for the whole loop body, since both the parser and
        // the Qt::LocalTime calls below have to work in the same zone.
        const test::LocalZone zone(z.name);
        for (const QDate day : z.days) {
            // Failures are gathered so that a day gives one message with a count and the first bad
            // time, not up to 4320 of them (1440 minutes at three seconds each).
            QStringList wrong;
            for (int minute = 0; minute < 24 * 60; ++minute) {
                for (const int second : {0, 30, 59}) {
                    const QTime time(minute / 60, minute % 60, second);
                    // Qt's own answer is the reference for whether the clocks show this time at
                    // all. In Berlin on 31 March the hour from 02:00 is skipped, which makes 180
                    // of the day's times.
                    const bool exists = QDateTime(day, time, Qt::LocalTime).isValid();
                    const QString text = day.toString(Qt::ISODate) + u'T' + time.toString(u"HH:mm:ss");
                    const auto got = parseServerTime(text);
                    const QDateTime shown = got ? got->toLocalTime() : QDateTime();
                    // Wrong means that the parser and Qt disagree on whether the time exists, or
                    // that the instant shows another date or time of day. The instants themselves
                    // are not compared, because for a repeated time both are right.
                    if (got.has_value() != exists || (got && (shown.date() != day || shown.time() != time)))
                        wrong << text;
                }
            }
            EXPECT_TRUE(wrong.isEmpty()) << z.name << ": " << wrong.size() << " times, first "
                                         << wrong.value(0).toStdString();
        }
    }
}

TEST(SyncMappings, EachRowHasEveryColumnAsTabled)
{
    const ChatRecordCompanion priv = chatRecordFromServer(privateRecord());
    // The upload columns are those of a finished upload, 100 and true. The group columns are
    // present but empty, and channelId joins the two user ids: 1024 and 12 give 102412.
    const QVariantMap privateColumns{
        {"serverId", "10"},        {"senderId", "12"},      {"receiverId", "1024"},
        {"type", "image"},         {"message", "hello"},    {"uploadProgress", 100},
        {"mediaUrl", ""},          {"mediaCoverUrl", "https://c/1.jpg"},
        {"width", 640},            {"height", 480},         {"uploadStatue", true},
        {"errorMsg", ""},          {"isRead", true},        {"channelId", "102412"},
        {"replyId", "none"},       {"createTime", localSeconds(2024, 3, 5, 10, 20, 30)},
        {"groupId", ""},           {"avatar", ""},          {"nickName", ""},
        {"extend", ""},            {"version", 3},          {"isAtme", false},
    };
    QVariantMap got = columnsOf(priv);
    // The local id is random, so it is taken out of the map and checked by its kind alone. Were it
    // absent, the empty text would give a null UUID and the check would fail.
    EXPECT_TRUE(QUuid(got.take(QStringLiteral("id")).toString()).version() == QUuid::Random);
    EXPECT_EQ(got, privateColumns);

    // Read position 125 is past message 120, so isRead is true, and the extend names 1024, so
    // isAtme is true. The group's id and the user's make the channelId 70011024.
    const ChatRecordCompanion group = chatRecordFromServerGroup(groupRecord(), u"125", u"1024");
    const QVariantMap groupColumns{
        {"serverId", "120"},       {"senderId", "12"},      {"receiverId", "7001"},
        {"type", "text"},          {"message", "@[me-1024] look"}, {"uploadProgress", 100},
        {"mediaUrl", ""},          {"mediaCoverUrl", ""},   {"width", 0},
        {"height", 0},             {"uploadStatue", true},  {"errorMsg", ""},
        {"isRead", true},          {"channelId", "70011024"}, {"replyId", "99"},
        {"createTime", utcSeconds(2024, 3, 5, 2, 20, 30)},  {"groupId", "7001"},
        {"avatar", "https://a/12.png"}, {"nickName", QString::fromUtf8("Zoë")},
        {"extend", R"({"at":[{"userId":"1024","nickName":"me"}]})"},
        {"version", 1},            {"isAtme", true},
    };
    got = columnsOf(group);
    got.remove(QStringLiteral("id"));
    EXPECT_EQ(got, groupColumns);

    // The id starts with a zero on purpose: it has to stay text, since a trip through a number
    // would turn 0815 into 815.
    ServerFriend f{QStringLiteral("0815"), QStringLiteral("https://a/f"), QString::fromUtf8("李雷"),
                   QStringLiteral("li@x.test"), true, QStringLiteral("about"), false, QStringLiteral("Lei"), true, true};
    // Friends and groups are rows of one shape, so a friend's row also sets the group columns, to
    // empty text, 0 and false, and isGroup tells the two kinds apart.
    EXPECT_EQ(columnsOf(friendRowFromServer(f)),
              (QVariantMap{{"id", "0815"}, {"friendId", "0815"}, {"friendAvatar", "https://a/f"},
                           {"friendName", QString::fromUtf8("李雷")}, {"email", "li@x.test"}, {"gender", true},
                           {"friendDescription", "about"}, {"isFriend", true}, {"remark", "Lei"}, {"isGroup", false},
                           {"createUserId", ""}, {"groupCount", 0}, {"joinApproval", false},
                           {"privateChatApproval", false}, {"canJoin", false}}));

    ServerGroup g{QStringLiteral("7001"), QStringLiteral("Traders"), QStringLiteral("https://a/g"),
                  QStringLiteral("1024"), QStringLiteral("desk"), 51, true, false, true};
    // The reverse of the friend's row: email, gender and remark have no source in a group and are
    // written empty, while the count, the creator and the three permissions are filled.
    EXPECT_EQ(columnsOf(groupRowFromServer(g)),
              (QVariantMap{{"id", "7001"}, {"friendId", "7001"}, {"friendAvatar", "https://a/g"},
                           {"friendName", "Traders"}, {"email", ""}, {"gender", false}, {"friendDescription", "desk"},
                           {"isFriend", true}, {"remark", ""}, {"isGroup", true}, {"createUserId", "1024"},
                           {"groupCount", 51}, {"joinApproval", true}, {"privateChatApproval", false},
                           {"canJoin", true}}));

    // One member becomes two rows. The role belongs to the pair of group and user, while the
    // profile has the user id alone as its key and so is shared by all groups the user is in. The
    // level and the remark become userRole and roleName.
    const GroupMember m{QStringLiteral("12"), QStringLiteral("https://a/12"), QStringLiteral("Zoe"), -1,
                        QStringLiteral("member")};
    EXPECT_EQ(columnsOf(memberRoleRow(m, QStringLiteral("7001"))),
              (QVariantMap{{"id", "7001"}, {"userId", "12"}, {"userRole", -1}, {"roleName", "member"}}));
    EXPECT_EQ(columnsOf(memberProfileRow(m)),
              (QVariantMap{{"id", "12"}, {"nickName", "Zoe"}, {"avatar", "https://a/12"}}));

    const ChatSnapInfoCompanion snap = chatSnapshotRow(ChatSnapshot{QStringLiteral("10"), QStringLiteral("12")}, u"1024");
    got = columnsOf(snap);
    // The mapping stamps the current time, so it is allowed to differ by up to five seconds and is
    // then out of the way of the exact comparison below.
    EXPECT_LE(std::abs(got.take(QStringLiteral("createTime")).toLongLong() - QDateTime::currentSecsSinceEpoch()), 5);
    EXPECT_EQ(got, (QVariantMap{{"id", "102412"}, {"userId", "12"}, {"lastMsgId", "10"}, {"isFixedTop", false},
                                {"isMute", false}, {"isHiden", false}}));
}

TEST(SyncMappings, MessagesGetDistinctLocalIdsAndAKeptReply)
{
    // A set drops repeats, so a size of 1000 after 1000 mappings of the same record proves that no
    // two rows share a local id.
    QSet<QString> ids;
    for (int i = 0; i < 1000; ++i)
        ids.insert(*chatRecordFromServer(privateRecord()).id);
    EXPECT_EQ(ids.size(), 1000);
    // The 4 is the version digit and one of 8, 9, a or b the variant. The pattern also demands
    // lower case and no braces, which QUuid's default text would have.
    const QRegularExpression v4(QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"));
    for (const QString &id : ids)
        ASSERT_TRUE(v4.match(id).hasMatch()) << id.toStdString();

    ServerChatRecord reply = privateRecord();
    // The counterpart of the null reply id: a given id goes into the row unchanged.
    reply.replyId = QStringLiteral("9");
    EXPECT_EQ(chatRecordFromServer(reply).replyId, QStringLiteral("9"));

    reply.time = QStringLiteral("yesterday");
    // Caught by hand so that the text can be checked too. It names the field and the reason but
    // does not repeat the value the server sent.
    try {
        chatRecordFromServer(reply);
        FAIL() << "an unparsable time maps to no row";
    } catch (const ChatMappingError &e) {
        EXPECT_STREQ(e.what(), "time: not an ISO 8601 date and time");
    }
}

TEST(SyncMappings, GroupReadMarkFollowsTheIdOrder)
{
    struct Case {
        const char *id;
        const char *readPosition;
        bool read;
    };
    // A message is read when its id is at or before the read position. As text, 10 would sort
    // before 9 and count as read; by number it is after it and unread. An empty position leaves
    // message 120 unread, yet an empty id against an empty position is equal and so read.
    const Case cases[] = {
        {"120", "125", true}, {"120", "120", true}, {"120", "119", false}, {"120", "", false},
        {"99", "100", true},  // by number: 99 is before 100
        {"10", "9", false},   {"", "", true},
    };
    for (const Case &c : cases) {
        ServerGroupRecord r = groupRecord();
        r.id = QString::fromLatin1(c.id);
        EXPECT_EQ(*chatRecordFromServerGroup(r, QString::fromLatin1(c.readPosition), u"1024").isRead, c.read)
            << c.id << " against " << c.readPosition;
    }
}

TEST(SyncMappings, MentionMarkOnlyForAValidListNamingMe)
{
    struct Case {
        const char *extend;
        const char *me;
        bool atMe;
    };
    // The user id has to appear as a text in the list: the number 1024 does not count, nor does a
    // plain @1024 outside JSON. An empty own id matches nobody.
    const Case cases[] = {
        {R"({"at":[{"userId":"12","nickName":"z"},{"userId":"1024","nickName":"me"}]})", "1024", true},
        {R"({"at":[{"userId":"12","nickName":"z"}]})", "1024", false},
        {R"({"at":[{"userId":"1024","nickName":"me"}]})", "", false}, // no user id stored
        {"", "1024", false},
        {"@1024", "1024", false},
        {R"({"at":[{"userId":1024,"nickName":"me"}]})", "1024", false},
    };
    for (const Case &c : cases) {
        // The check is made twice, on the function itself and on the mapped row, so that the
        // mapping cannot pass on the wrong text or the wrong user.
        EXPECT_EQ(isMentioningMe(QString::fromUtf8(c.extend), QString::fromLatin1(c.me)), c.atMe) << c.extend;
        ServerGroupRecord r = groupRecord();
        r.extend = QString::fromUtf8(c.extend);
        const ChatRecordCompanion row = chatRecordFromServerGroup(r, u"", QString::fromLatin1(c.me));
        EXPECT_EQ(*row.isAtme, c.atMe) << c.extend;
        EXPECT_EQ(*row.extend, r.extend) << "a malformed extend is stored as it came";
    }
}

// The upserts against a database.
class SyncUpserts : public ChatStoreTest {};

TEST_F(SyncUpserts, SnapshotsKeepPinMuteHideAndFirstCreateTime)
{
    // The conversation as an earlier sync left it: last message 9, created at second 100. Both
    // values differ from what the new snapshot row carries.
    runTask(db->insertTableRow(
        chatSnapInfoInsertCompanion(QStringLiteral("102412"), QStringLiteral("12"), QStringLiteral("9"), atSecond(100))));
    runTask(db->setConversationPinned(QStringLiteral("102412"), true));
    runTask(db->setConversationMuted(QStringLiteral("102412"), true));
    runTask(db->setConversationHidden(QStringLiteral("102412"), true));

    // One conversation that is stored already, 102412, and one that is new, 102413, so a single
    // batch has to both update and insert.
    const QList<ChatSnapInfoCompanion> rows{
        chatSnapshotRow(ChatSnapshot{QStringLiteral("10"), QStringLiteral("12")}, u"1024"),
        chatSnapshotRow(ChatSnapshot{QStringLiteral("3"), QStringLiteral("13")}, u"1024")};
    runTask(db->runInBatch([&](ChatBatch &b) { upsertChatSnapshots(b, rows); }));

    const auto kept = runTask(db->getConversationById(QStringLiteral("102412")));
    ASSERT_TRUE(kept);
    // The last message is what the server decides, so it moves from 9 to 10, while the three flags
    // stay as set here.
    EXPECT_EQ(kept->lastMsgId, QStringLiteral("10"));
    EXPECT_TRUE(kept->isFixedTop);
    EXPECT_TRUE(kept->isMute);
    EXPECT_TRUE(kept->isHiden);
    // The incoming row carries the current time, so 100 shows that an update leaves the column
    // alone.
    EXPECT_EQ(kept->createTime.toSecsSinceEpoch(), 100);
    const auto added = runTask(db->getConversationById(QStringLiteral("102413")));
    ASSERT_TRUE(added);
    EXPECT_EQ(added->lastMsgId, QStringLiteral("3"));
    EXPECT_FALSE(added->isFixedTop);
}

TEST_F(SyncUpserts, ContactsKeepTheLocalRemarkAndTakeEverythingElse)
{
    ServerFriend f{QStringLiteral("12"), QStringLiteral("https://a/old"), QStringLiteral("Old"), QStringLiteral("o@x"),
                   false, QStringLiteral("d"), true, QStringLiteral("server remark"), true, false};
    runTask(db->runInBatch([&](ChatBatch &b) { upsertContacts(b, {friendRowFromServer(f)}); }));
    EXPECT_EQ(runTask(db->getFriendInfoById(QStringLiteral("12")))->remark, QStringLiteral("server remark"))
        << "a new row takes the server's remark";

    // From here on the remark is the user's own, and the next upsert must leave it even though the
    // server sends another one.
    runTask(db->updateFriendRemark(QStringLiteral("12"), QStringLiteral("mine")));
    // Touches the friend flag between the two listings, so that the last check sees what the
    // second upsert leaves in it.
    runTask(db->updateFriendFlag(QStringLiteral("12")));
    f.friendName = QStringLiteral("New");
    f.friendAvatar = QStringLiteral("https://a/new");
    f.gender = true;
    f.remark = QStringLiteral("another server remark");
    runTask(db->runInBatch([&](ChatBatch &b) { upsertContacts(b, {friendRowFromServer(f)}); }));

    const auto row = runTask(db->getFriendInfoById(QStringLiteral("12")));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->remark, QStringLiteral("mine"));
    EXPECT_EQ(row->friendName, QStringLiteral("New"));
    EXPECT_EQ(row->friendAvatar, QStringLiteral("https://a/new"));
    EXPECT_TRUE(row->gender);
    EXPECT_TRUE(row->isFriend) << "listed again: a friend again";
}

TEST_F(SyncUpserts, ARosterPageIsOneBatchReplacingWholeRows)
{
    QList<GroupMember> page;
    for (int i = 0; i < 50; ++i)
        page.append(GroupMember{QString::number(100 + i), QStringLiteral("a"), QStringLiteral("n%1").arg(i), -1,
                                QStringLiteral("member")});
    ChatBatch batch;
    upsertRosterPage(batch, page, QStringLiteral("7001"));
    // 50 members at two rows each, one for the role and one for the profile.
    EXPECT_EQ(batch.size(), 100u);
    runTask(db->runBatch(std::move(batch)));
    EXPECT_EQ(runTask(db->selectGroupRosterExcluding(QStringLiteral("7001"), {})).size(), 50);

    page[0].level = 9;
    page[0].remark = QStringLiteral("owner");
    page[0].nickName = QStringLiteral("Boss");
    // Only the changed member is sent again, so this also shows a page of one going over rows that
    // exist.
    runTask(db->runInBatch([&](ChatBatch &b) { upsertRosterPage(b, page.mid(0, 1), QStringLiteral("7001")); }));
    const auto owner = runTask(db->getGroupMembership(QStringLiteral("7001"), QStringLiteral("100")));
    ASSERT_TRUE(owner);
    EXPECT_EQ(owner->userRole, 9);
    EXPECT_EQ(owner->roleName, QStringLiteral("owner"));
    const auto roster = runTask(db->selectGroupRosterExcluding(QStringLiteral("7001"), {}));
    // Looked up by user id, so the test does not depend on the order in which the roster comes
    // back.
    const auto boss = std::find_if(roster.begin(), roster.end(),
                                   [](const GroupMemberRow &r) { return r.membership.userId == QStringLiteral("100"); });
    ASSERT_NE(boss, roster.end());
    // The profile may be absent for a member, so its presence is asserted before it is read.
    ASSERT_TRUE(boss->profile);
    EXPECT_EQ(boss->profile->nickName, QStringLiteral("Boss"));
}
