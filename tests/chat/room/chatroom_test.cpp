// The chat room: its rules as tables (the delivery judgement, the insertion
// at the cursor, the sender runs, cards and stickers, local media), and the
// controller over a chat database of the test's own: the opening (read
// marks, the first page), paging by (time, id) across a split second, the
// delivery tick on the sped-up clock, the events, mentions, the rows each
// send stores in a private and a group room, replies and deletes against
// the sandbox.
#include "../ui/routetesting.h"
#include "appnavigator.h"
#include "chatdatabase.h"
#include "chatevents.h"
#include "chatmessagesmodel.h"
#include "chatroomcontroller.h"
#include "chatpages.h"
#include "chatroomlogic.h"
#include "chattesting.h"
#include "eventbus.h"
#include "mentionlinkspans.h"
#include "unreadcountservice.h"
#include "uploadtaskmanager.h"

#include <QSignalSpy>

#include <memory>

#include "qtprinters.h"

using namespace quorvi;
using namespace quorvi::test;

namespace {

// Builds a message exactly ageMs old, measured from the same fixed moment that the judgement is
// given as its `now`; change one of the two constants and the ages in the table are wrong. The id
// is "m" throughout, which is what the candidate check puts in its set of judged ids. The defaults
// describe a finished upload without an error.
ChatRecordData record(const QString &type, const QString &serverId, qint64 ageMs, bool uploadStatue = true,
                      qint64 progress = 100, const QString &error = {})
{
    ChatRecordData r;
    r.id = QStringLiteral("m");
    r.type = type;
    r.serverId = serverId;
    r.uploadStatue = uploadStatue;
    r.uploadProgress = progress;
    r.errorMsg = error;
    r.createTime = QDateTime::fromMSecsSinceEpoch(1'800'000'000'000 - ageMs);
    return r;
}

} // namespace

// The limit is six seconds and includes its end: 5'900 ms is still pending, 6'000 ms has failed. A
// failed upload or an error text fails a message at once, even one with a server id. A picture or
// voice still uploading isn't failed by its age, even after an hour. A sticker is stored with
// progress 0 though nothing is uploaded, so for it the progress must not count as a running
// upload, and the six seconds apply.
TEST(ChatRoomRules, TheDeliveryJudgement)
{
    const qint64 now = 1'800'000'000'000;
    struct Case {
        const char *what;
        ChatRecordData message;
        bool failed;
    };
    const Case cases[] = {
        {"confirmed", record("text", "77", 60'000), false},
        {"no server id, 5.9 s", record("text", "", 5'900), false},
        {"no server id, 6 s", record("text", "", 6'000), true},
        {"no server id, an hour", record("text", "", 3'600'000), true},
        {"a picture uploading at 40 %", record("image", "", 3'600'000, true, 40), false},
        {"a voice uploading", record("voice", "", 3'600'000, true, 0), false},
        {"a failed upload", record("image", "", 1'000, false, 40), true},
        {"a failed upload with a server id", record("video", "77", 1'000, false, 100), true},
        {"an error text", record("text", "77", 1'000, true, 100, QStringLiteral("blocked")), true},
        {"a sticker stored with progress 0", record("sticker", "", 2'000, true, 0), false},
        {"a sticker stored with progress 0, later", record("sticker", "", 7'000, true, 0), true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(isJudgedFailed(c.message, now), c.failed) << c.what;

    // The tick's candidates: unconfirmed, not failed by upload or error, not judged yet.
    EXPECT_TRUE(isTickCandidate(record("text", "", 0), {}));
    // The same message as before, but its id is already in the judged set, so a tick doesn't take
    // it up again.
    EXPECT_FALSE(isTickCandidate(record("text", "", 0), {QStringLiteral("m")}));
    EXPECT_FALSE(isTickCandidate(record("text", "1", 0), {}));
    EXPECT_FALSE(isTickCandidate(record("image", "", 0, false), {}));
}

// The positions count UTF-16 units, as QString does. "[Ann-42] " has 9, so inserted at 4 it leaves
// the cursor at 13; the emoji is a surrogate pair and moves it by 2.
TEST(ChatRoomRules, InsertingAtTheCursor)
{
    struct Case {
        const char *text;
        int start;
        int end;
        const char *piece;
        const char *result;
        int cursor;
    };
    // A selection is replaced: 1 to 4 in "abcdef" removes "bcd", which gives "aXef" with the
    // cursor at 1 + 1 = 2, and the same from 4 to 1. A range that doesn't fit the text isn't
    // clamped: with 2 to 9 in "abc" the old text is dropped and the piece stands alone.
    const Case cases[] = {
        {"hi @", 4, 4, "[Ann-42] ", "hi @[Ann-42] ", 13},
        {"ab", 1, 1, "X", "aXb", 2},
        {"abcdef", 1, 4, "X", "aXef", 2},
        {"abcdef", 4, 1, "X", "aXef", 2}, // a selection made backwards
        {"", 0, 0, "😀", "😀", 2},
        {"abc", -1, -1, "X", "X", 1},     // no valid selection: the piece alone
        {"abc", 2, 9, "X", "X", 1},       // past the end
    };
    for (const Case &c : cases) {
        const TextInsertion got = insertAtCursor(QString::fromUtf8(c.text), c.start, c.end, QString::fromUtf8(c.piece));
        EXPECT_EQ(got, (TextInsertion{QString::fromUtf8(c.result), c.cursor})) << c.text << " " << c.start;
    }
    // The closing blank belongs to the piece; it makes up the ninth character in the first case
    // above.
    EXPECT_EQ(mentionPiece(QStringLiteral("Ann"), QStringLiteral("42")), QStringLiteral("[Ann-42] "));
}

TEST(ChatRoomRules, SenderRunsCardsStickersAndLocalFiles)
{
    // Newest first: the avatar goes on the item whose newer neighbour is
    // another sender's or a system message.
    const auto item = [](const char *sender, const char *type = "text") {
        ChatMessageItem i;
        i.message.senderId = QString::fromLatin1(sender);
        i.message.type = QString::fromLatin1(type);
        return i;
    };
    const QList<ChatMessageItem> items{item("a"), item("a"), item("b"), item("x", "system"), item("b"), item("b")};
    // Item 0 has no newer neighbour and ends its run, item 1 follows another "a" and doesn't. Item
    // 2 follows "a", item 3 is the system message, item 4 follows that message, so these three are
    // true although items 2 and 4 have the same sender. Item 5 follows a "b" and is false.
    const bool ends[] = {true, false, true, true, true, false};
    for (qsizetype i = 0; i < items.size(); ++i)
        EXPECT_EQ(endsSenderRun(items, i), ends[i]) << i;

    // Cards: id and nickname required; anything unreadable is the error view.
    const ContactCard card{QStringLiteral("9007199254740993"), QStringLiteral("https://x/a.png"),
                           QStringLiteral("Ann"), QStringLiteral("100001")};
    // The id is 2^53 + 1, the first whole number a double can't hold; read through one it would
    // end in 992. It has to survive as text and, in the next check, as a bare JSON number.
    EXPECT_EQ(ContactCard::fromJsonText(card.toJsonText())->id, QStringLiteral("9007199254740993"));
    EXPECT_EQ(ContactCard::fromJsonText(QStringLiteral(R"({"id": 9007199254740993, "nickname": "Bo"})"))->id,
              QStringLiteral("9007199254740993"));
    ChatRecordData m;
    struct Kind {
        const char *type;
        const char *message;
        const char *view;
    };
    // The type chooses how the text is read. Cards and posts need a JSON object with their
    // required fields, so "[]" is an error although it is valid JSON. A sticker's text must be one
    // of the known names, which is why a path is refused. Types without a view here, such as
    // voiceCall and location, end in the error view like an unknown one.
    const Kind kinds[] = {
        {"text", "hi", "text"},
        {"privateCard", R"({"id": "5", "nickname": "Ann"})", "card"},
        {"groupCard", "{not json", "error"},
        {"privateCard", R"({"nickname": "Ann"})", "error"},
        {"flash", R"({"id": "88", "title": "Gold"})", "post"},
        {"flash", "[]", "error"},
        {"sticker", "smile", "sticker"},
        {"sticker", "../../secret", "error"},
        {"voiceCall", "00:42", "error"},
        {"location", "1,2", "error"},
        {"system", "Be kind.", "system"},
        {"no such kind", "x", "error"},
    };
    for (const Kind &k : kinds) {
        m.type = QString::fromLatin1(k.type);
        m.message = QString::fromUtf8(k.message);
        EXPECT_EQ(contentKindOf(m), QString::fromLatin1(k.view)) << k.type << " " << k.message;
    }
    EXPECT_EQ(stickerNames().size(), 12);
    EXPECT_EQ(stickerPictureUrl(QStringLiteral("smile")), QStringLiteral("qrc:/assets/images/emoji/smile.png"));
    // An unlisted name gives an empty address, so the text of a message isn't built into a
    // resource path unchecked.
    EXPECT_EQ(stickerPictureUrl(QStringLiteral("nope")), QString());

    // A local file only for the user's own message that never reached the server.
    ChatRecordData own;
    own.senderId = kMe;
    EXPECT_TRUE(mayUseLocalMedia(own, kMe));
    own.serverId = QStringLiteral("5");
    EXPECT_FALSE(mayUseLocalMedia(own, kMe));
    // The server id is taken away again, so that the foreign sender alone is the reason for the
    // refusal below.
    own.serverId.clear();
    own.senderId = QStringLiteral("200");
    EXPECT_FALSE(mayUseLocalMedia(own, kMe));
}

namespace {

// The tests store rooms and messages first, then sign in, then open the controller, so that its
// first page finds the rows. Rooms are opened by conversation id, while contacts and events go by
// the id of the peer or group.
class ChatRoom : public ChatTest {
protected:
    // A conversation's id is the other side's id followed by the user's own; the receiver of a
    // sent row is the first part alone.
    const QString peerRoom = QStringLiteral("200") + kMe;
    const QString groupRoom = QStringLiteral("700") + kMe;

    // Each room needs both rows: the contact gives the title and tells a group from a person, the
    // conversation is what the controller is opened on.
    void seedRooms()
    {
        addContact(friendRow("200", "Zoe", {}, false, "https://cdn.quorvi.test/zoe.png"));
        addContact(friendRow("700", "Forex Desk", {}, true, "https://cdn.quorvi.test/desk.png"));
        addConversation(peerRoom, "200", minutesAgo(600));
        addConversation(groupRoom, "700", minutesAgo(600));
    }
    // count messages from the peer, one a minute, the newest a minute ago.
    void addPeerMessages(int count)
    {
        // With 45 messages p000 is 45 minutes old and p044 one minute. The number is padded to
        // three digits so that the order of the ids is the order of the times.
        runTask(db->runInBatch([&](ChatBatch &b) {
            for (int i = 0; i < count; ++i)
                b.insert(chatMessage(QString("p%1").arg(i, 3, 10, QChar('0')), peerRoom, "200", "text",
                                     QString("message %1").arg(i), minutesAgo(count - i)));
        }));
    }
    // When this returns, the first page has been read and can be counted. Things loaded besides
    // it, such as a group's roster, are still waited for by the tests themselves.
    std::unique_ptr<ChatRoomController> open(const QString &room)
    {
        auto c = std::make_unique<ChatRoomController>(room);
        c->start();
        EXPECT_TRUE(waitUntil([&] { return c->loaded(); }));
        return c;
    }
    // The ids in the order of the model, newest first.
    static QStringList ids(const ChatRoomController &c)
    {
        QStringList out;
        for (const ChatMessageItem &i : c.messageItems())
            out << i.message.id;
        return out;
    }
    // A send needs the avatar and the nickname to get through to its end: without them a group
    // send keeps its text and a private one announces nothing.
    void withProfile()
    {
        users->writeUserValue(UserStoreKey::avatar, "https://cdn.quorvi.test/me.png");
        users->writeUserValue(UserStoreKey::nickName, "Demo Trader");
    }
};

} // namespace

// 45 messages come as 20, 20 and 5. The end is known from the third page being short of 20, so
// after 40 there may still be more and noMoreOlder() is false.
TEST_F(ChatRoom, OpensReadAndPagesFortyFiveMessages)
{
    seedRooms();
    addPeerMessages(45);
    signIn();
    auto *unread = locator().find<UnreadCountService>();
    ASSERT_TRUE(unread);
    runTask(unread->refreshChatUnreadCounts());
    // The count before opening, without which the zero below would prove nothing.
    EXPECT_EQ(unread->unreadCountOf(peerRoom), 45);

    auto room = open(peerRoom);
    EXPECT_TRUE(room->found());
    EXPECT_EQ(room->title(), QStringLiteral("Zoe"));
    EXPECT_FALSE(room->isGroup());
    ASSERT_EQ(room->messages()->count(), 20);
    EXPECT_EQ(room->messageItems().first().message.id, QStringLiteral("p044"));
    // Opening marked every message of the peer read and refreshed the counts.
    EXPECT_TRUE(waitUntil([&] { return unread->unreadCountOf(peerRoom) == 0; }));
    // The rows already in the model have to show the change too, not just the database.
    EXPECT_TRUE(std::all_of(room->messageItems().cbegin(), room->messageItems().cend(),
                            [](const ChatMessageItem &i) { return i.message.isRead; }));

    // Two reads at once start one. (A batch queued first keeps the worker
    // busy, so the first read is still waiting when the second is asked;
    // a read answered at once would rightly let the second one go.)
    auto busy = db->runInBatch([&](ChatBatch &b) {
        for (int i = 0; i < 3000; ++i)
            b.insert(chatMessage(QString("x%1").arg(i), groupRoom, "300", "text", "filler", minutesAgo(900)));
    });
    // loadingOlder() must be true as soon as the call returns, since that is what turns the second
    // call away. One page more makes 20 + 20 = 40.
    room->startLoadOlder();
    ASSERT_TRUE(room->loadingOlder());
    room->startLoadOlder();
    EXPECT_TRUE(waitUntil([&] { return !room->loadingOlder(); }));
    // The filler rows belong to the group room, so they keep the worker busy without changing the
    // counts here. The batch is finished before the next page is asked for.
    runTask(std::move(busy));
    EXPECT_EQ(room->messages()->count(), 40);
    EXPECT_FALSE(room->noMoreOlder());
    runTask(room->loadOlderMessages());
    EXPECT_EQ(room->messages()->count(), 45);
    EXPECT_TRUE(room->noMoreOlder());
    EXPECT_EQ(room->messageItems().last().message.id, QStringLiteral("p000"));
    // Asking again at the end is allowed and adds nothing.
    runTask(room->loadOlderMessages());
    EXPECT_EQ(room->messages()->count(), 45);
}

// The first page takes s24 to s05 and leaves s04 to s00 in the same second. Going on from the time
// alone would either skip those five (strictly older) or bring the first twenty again (as old or
// older). With the id as the second key the next page is s04 to s00 and then old4 to old0: ten
// rows, short of 20, so the end is reached.
TEST_F(ChatRoom, ASecondSplitAcrossPagesLosesNothing)
{
    seedRooms();
    // 25 messages of one second after 5 older ones: the first page ends
    // inside that second.
    const QDateTime second = minutesAgo(30);
    runTask(db->runInBatch([&](ChatBatch &b) {
        // old4 is the newest of the five, at 56 minutes, still well before the shared second at
        // 30.
        for (int i = 0; i < 5; ++i)
            b.insert(chatMessage(QString("old%1").arg(i), peerRoom, "200", "text", "old", minutesAgo(60 - i)));
        for (int i = 0; i < 25; ++i)
            b.insert(chatMessage(QString("s%1").arg(i, 2, 10, QChar('0')), peerRoom, "200", "text", "same", second));
    }));
    signIn();
    auto room = open(peerRoom);
    ASSERT_EQ(room->messages()->count(), 20);
    runTask(room->loadOlderMessages());
    const QStringList got = ids(*room);
    EXPECT_EQ(got.size(), 30);
    // The size alone would miss one row lost and another doubled; the set shows that the 30 are
    // different ones.
    EXPECT_EQ(QSet<QString>(got.cbegin(), got.cend()).size(), 30);
    // The store's order: the second by id descending, then the older ones.
    EXPECT_EQ(got.at(0), QStringLiteral("s24"));
    EXPECT_EQ(got.at(24), QStringLiteral("s00"));
    EXPECT_EQ(got.at(25), QStringLiteral("old4"));
    EXPECT_TRUE(room->noMoreOlder());
}

// The room grows by its own sends, not by paging: the empty first page has already set
// noMoreOlder(), and 25 rows are held although a page has 20.
TEST_F(ChatRoom, SameSecondSendsInAnEmptyRoom)
{
    seedRooms();
    signIn();
    {
        // The inner block ends the first controller, so what the second one shows has to come from
        // the database.
        auto room = open(peerRoom);
        EXPECT_EQ(room->messages()->count(), 0);
        EXPECT_TRUE(room->noMoreOlder());
        for (int i = 0; i < 25; ++i) {
            room->setText(QString("quick %1").arg(i));
            // Each send is finished before the next starts, which is why "quick 24" must be on
            // top.
            EXPECT_TRUE(runTask(room->sendTextMessage())) << i;
        }
        EXPECT_EQ(room->messages()->count(), 25);
        EXPECT_EQ(room->messageItems().first().message.message, QStringLiteral("quick 24"));
    }
    // Opened again: the 25 come back page by page, each once, newest first
    // by time (sends of one second by their ids).
    auto again = open(peerRoom);
    EXPECT_EQ(again->messages()->count(), 20);
    runTask(again->loadOlderMessages());
    const QStringList got = ids(*again);
    // Just the number and the uniqueness are checked after reopening: sends of one second are
    // sorted by their ids, which don't follow the order of sending.
    EXPECT_EQ(got.size(), 25);
    EXPECT_EQ(QSet<QString>(got.cbegin(), got.cend()).size(), 25);
    EXPECT_TRUE(again->noMoreOlder());
}

// A room opened without a conversation (a caller that named none) shows
// its empty state and touches nothing: not the rows stored without a
// conversation (a send of a session that had lost its user id), not the
// user id (whose absence would sign the session out), no send.
TEST_F(ChatRoom, OpenedWithoutAConversationShowsNothingAndTouchesNothing)
{
    seedRooms();
    // The orphan's channel id is the empty string, the very id the room is opened with, so a query
    // by channel would find it and mark it read.
    addMessage(chatMessage("orphan", QString(), "200", "text", "stored without a conversation", minutesAgo(5)));
    signIn();
    // The id goes after the sign-in, so the session runs while its user id is missing; a room that
    // read the id would end the session.
    users->removeUserValue(userStoreKeyText(UserStoreKey::id));

    auto room = open(QString());
    // open() has returned, so loaded() becomes true here as well and the page doesn't wait for
    // ever; found() tells the difference.
    EXPECT_FALSE(room->found());
    EXPECT_EQ(room->messages()->count(), 0);
    EXPECT_TRUE(app->isSignedIn());
    room->setText(QStringLiteral("into nowhere"));
    EXPECT_FALSE(runTask(room->sendTextMessage()));
    EXPECT_FALSE(runTask(room->sendStickerMessage(QStringLiteral("smile"))));
    // One row, still unread, shows two things: opening marked nothing, and neither refused send
    // stored a row under the empty channel.
    const QList<ChatMessageItem> orphans = runTask(db->selectChannelMessages(QString()));
    ASSERT_EQ(orphans.size(), 1);
    EXPECT_FALSE(orphans.first().message.isRead);
}

TEST_F(ChatRoom, OwnMessagesFailAfterSixSecondsOnTheClock)
{
    seedRooms();
    // A confirmed one, an upload at 40 %, a failed upload, an old unconfirmed one.
    auto image = chatMessage("up", peerRoom, kMe, "image", "", minutesAgo(60), "");
    // Unfinished but not failed, so an hour of age doesn't matter: the row stays pending and
    // counts as uploading.
    image.uploadProgress = 40;
    auto broken = chatMessage("broken", peerRoom, kMe, "image", "", minutesAgo(59), "");
    broken.uploadProgress = 10;
    broken.uploadStatue = false;
    addMessage(chatMessage("ok", peerRoom, kMe, "text", "confirmed", minutesAgo(58)));
    addMessage(image);
    addMessage(broken);
    addMessage(chatMessage("old", peerRoom, kMe, "text", "lost", minutesAgo(57), ""));
    signIn();
    auto room = open(peerRoom);
    // Judged when the page was read: the failed upload and the old one.
    EXPECT_EQ(room->failedMessageIds(), (QStringList{"old", "broken"}));
    ChatMessagesModel *rows = room->messages();
    EXPECT_EQ(rows->rowAt(room->indexOfMessage("ok")).value("sendState"), QStringLiteral("sent"));
    EXPECT_EQ(rows->rowAt(room->indexOfMessage("old")).value("sendState"), QStringLiteral("failed"));
    EXPECT_EQ(rows->rowAt(room->indexOfMessage("up")).value("sendState"), QStringLiteral("pending"));
    EXPECT_TRUE(rows->rowAt(room->indexOfMessage("up")).value("uploading").toBool());

    room->setText(QStringLiteral("anyone?"));
    ASSERT_TRUE(runTask(room->sendTextMessage()));
    // The new row is on top and has no server id. Nothing confirms it, so the tick will find it
    // six seconds after its time; until then it is pending and can't be replied to.
    const QString sent = room->messageItems().first().message.id;
    EXPECT_EQ(rows->rowAt(0).value("sendState"), QStringLiteral("pending"));
    EXPECT_FALSE(rows->rowAt(0).value("canReply").toBool());

    // Made after the opening, so the two failures judged there aren't counted.
    QSignalSpy changes(room.get(), &ChatRoomController::failedMessageIdsChanged);
    {
        // The block keeps the fast clock to this wait. At ten times the speed the six seconds take
        // about 0.6 s.
        ClockSpeed fast(10);
        ASSERT_TRUE(waitUntil([&] { return room->failedMessageIds().contains(sent); }));
    }
    // Before the 6th second it was still pending: the clock ran 10x, so the
    // tick that failed it came at the earliest after 0.6 s.
    EXPECT_EQ(rows->rowAt(0).value("sendState"), QStringLiteral("failed"));
    EXPECT_TRUE(rows->rowAt(0).value("hasError").toBool());
    EXPECT_EQ(changes.count(), 1); // one notice per tick, none for ticks without candidates
    // The ticks that failed the new message passed over the running upload.
    EXPECT_FALSE(room->failedMessageIds().contains("up"));
}

// For settings and for deletion an event of another conversation or person comes first and must
// change nothing, then the room's own one. A wrong reaction would show in the short spin, as there
// is no change to wait for.
TEST_F(ChatRoom, FollowsItsEvents)
{
    seedRooms();
    auto image = chatMessage("up", peerRoom, kMe, "image", "", minutesAgo(5), "");
    image.uploadProgress = 0;
    addMessage(image);
    signIn();
    auto room = open(peerRoom);
    ChatSnapInfoData other;
    other.id = groupRoom;
    other.isMute = true;
    fireEvent(ConversationSettingsChangedEvent{other});
    spin(20);
    EXPECT_FALSE(room->isMute());
    ChatSnapInfoData mine;
    mine.id = peerRoom;
    mine.isMute = true;
    mine.isFixedTop = true;
    // One event brings both values, so mute and the fixed place on top have to change together.
    fireEvent(ConversationSettingsChangedEvent{mine});
    EXPECT_TRUE(waitUntil([&] { return room->isMute() && room->isFixedTop(); }));

    FriendInfoData renamed;
    renamed.id = QStringLiteral("200");
    renamed.friendName = QStringLiteral("Zoe");
    renamed.remark = QStringLiteral("Zoe (desk)");
    renamed.isFriend = true;
    fireEvent(ContactInfoChangedEvent{renamed});
    // The remark goes before the friend's own name in the title.
    EXPECT_TRUE(waitUntil([&] { return room->title() == QStringLiteral("Zoe (desk)"); }));
    fireEvent(FriendDeletedEvent{QStringLiteral("201")});
    spin(20);
    EXPECT_TRUE(room->isFriend());
    fireEvent(FriendDeletedEvent{QStringLiteral("200")});
    EXPECT_TRUE(waitUntil([&] { return !room->isFriend(); }));

    fireEvent(UploadProgressEvent{QStringLiteral("up"), 40, UploadState::doing});
    EXPECT_TRUE(waitUntil([&] { return room->messageItems().first().message.uploadProgress == 40; }));
    // An error keeps the progress it came with: the row is marked failed and stays at 55.
    fireEvent(UploadProgressEvent{QStringLiteral("up"), 55, UploadState::error});
    EXPECT_TRUE(waitUntil([&] { return !room->messageItems().first().message.uploadStatue; }));
    EXPECT_EQ(room->messageItems().first().message.uploadProgress, 55);
    fireEvent(UploadProgressEvent{QStringLiteral("not here"), 10, UploadState::doing});
    spin(20);
    // Progress for an unknown message is dropped; it must not add a row.
    EXPECT_EQ(room->messages()->count(), 1);
}

// The text decides who is mentioned: a mention holds as long as a piece of that member stands in
// it, and is made by insertMention(), not by typing something that looks alike.
TEST_F(ChatRoom, MentionsFollowTheirPieces)
{
    seedRooms();
    // 42 has a membership and a profile, 43 a membership alone, and the user is a member too. So
    // the roster has two rows, and choosing 43 inserts nothing for want of a name.
    runTask(db->runInBatch([&](ChatBatch &b) {
        b.insert(groupAndUserInsertCompanion("700", "42", 0, QString()));
        b.insert(groupMemberInfoInsertCompanion("42", "Ann", "https://cdn.quorvi.test/ann.png"));
        b.insert(groupAndUserInsertCompanion("700", "43", -1, QString()));
        b.insert(groupAndUserInsertCompanion("700", kMe, -1, QString()));
    }));
    signIn();
    withProfile();
    auto peer = open(peerRoom);
    peer->setText(QStringLiteral("mail me @"));
    // The same ending "@" opens the member list in a group, but not in a private room.
    EXPECT_FALSE(peer->mentionTrigger());

    auto room = open(groupRoom);
    ASSERT_TRUE(waitUntil([&] { return room->rosterRows().size() == 2; })); // not the user
    struct Typing {
        const char *text;
        bool hasText;
        bool trigger;
    };
    // The trigger holds just while "@" is the last character; one letter after it ends it. A blank
    // counts as text here, though sending blanks alone is refused.
    const Typing typing[] = {{"", false, false}, {" ", true, false}, {"hi @", true, true}, {"hi @a", true, false}};
    for (const Typing &t : typing) {
        room->setText(QString::fromUtf8(t.text));
        EXPECT_EQ(room->hasText(), t.hasText) << t.text;
        EXPECT_EQ(room->mentionTrigger(), t.trigger) << t.text;
    }

    room->setText(QStringLiteral("hi @"));
    room->insertMention(QStringLiteral("43"), 4, 4); // no profile: nothing
    EXPECT_EQ(room->text(), QStringLiteral("hi @"));
    // 4 is the place after "@", so the piece joins it and the cursor goes to 4 + 9 = 13. The
    // mention is kept by id, with the name as its value.
    room->insertMention(QStringLiteral("42"), 4, 4);
    EXPECT_EQ(room->text(), QStringLiteral("hi @[Ann-42] "));
    EXPECT_EQ(room->cursorPosition(), 13);
    EXPECT_EQ(room->mentions().value(QStringLiteral("42")), QStringLiteral("Ann"));
    // The chip's label names the member from then on.
    fireEvent(MentionAddedEvent{QStringLiteral("42"), QStringLiteral("@Ann")});
    EXPECT_TRUE(waitUntil([&] { return room->mentions().value(QStringLiteral("42")) == QStringLiteral("@Ann"); }));

    // A second piece of Ann, then one of them gone: Ann stays mentioned,
    // also when a chip of hers leaves the view.
    room->setText(room->text() + QStringLiteral("and @"));
    room->insertMention(QStringLiteral("42"), int(room->text().size()), int(room->text().size()));
    // The second piece is cut out and the first stays. The removal event that follows speaks of a
    // chip, but the text still names Ann, so the text wins.
    room->setText(QStringLiteral("hi @[Ann-42] and "));
    fireEvent(MentionRemovedEvent{QStringLiteral("42"), QStringLiteral("@Ann")});
    spin(20);
    EXPECT_TRUE(room->mentions().contains(QStringLiteral("42")));
    // Typed chip-like text mentions no one.
    room->setText(room->text() + QStringLiteral("@[Bob-77] "));
    EXPECT_FALSE(room->mentions().contains(QStringLiteral("77")));

    ASSERT_TRUE(runTask(room->sendTextMessage()));
    const ChatRecordData sent = room->messageItems().first().message;
    // Ann is listed once although she was inserted twice, and her name is stored without the "@"
    // that the chip's label had. Bob's typed piece goes out as plain text and isn't in the list.
    EXPECT_EQ(sent.extend, QStringLiteral(R"({"at":[{"userId":"42","nickName":"Ann"}]})"));
    EXPECT_TRUE(room->text().isEmpty());
    // The mentions go with the text, or the next message would carry them on.
    EXPECT_TRUE(room->mentions().isEmpty());

    // Every piece removed: no one is mentioned.
    room->setText(QStringLiteral("@"));
    room->insertMention(QStringLiteral("42"), 1, 1);
    // Replacing the text takes the mention with it, without a removal event.
    room->setText(QStringLiteral("never mind"));
    EXPECT_TRUE(room->mentions().isEmpty());
}

// The same four sends run in a private and in a group room, and the stored rows may differ just in
// receiver and channel.
TEST_F(ChatRoom, TheRowEachSendStores)
{
    seedRooms();
    signIn();
    withProfile();
    struct Send {
        const char *what;
        std::function<QCoro::Task<bool>(ChatRoomController &)> send;
        const char *type;
        qint64 progress;
        bool keepsText;
    };
    // The order matters for the text check. The sticker leaves "draft" standing, the contact card
    // sets it again and clears it, and the group card, which sets no text, finds the field empty.
    // A sticker is stored with progress 0, the other three with 100.
    const Send sends[] = {
        {"text", [](ChatRoomController &c) { c.setText(QStringLiteral("  gold at 2,345.10")); return c.sendTextMessage(); },
         "text", 100, false},
        {"sticker", [](ChatRoomController &c) { c.setText(QStringLiteral("draft")); return c.sendStickerMessage(QStringLiteral("bull")); },
         "sticker", 0, true},
        {"contact card", [](ChatRoomController &c) {
             c.setText(QStringLiteral("draft"));
             return c.sendContactCard(QStringLiteral("https://cdn.quorvi.test/bo.png"), QStringLiteral("201"), false,
                                      QStringLiteral("Bo"));
         }, "privateCard", 100, false},
        {"group card", [](ChatRoomController &c) {
             return c.sendContactCard(QString(), QStringLiteral("705"), true, QStringLiteral("Gold Desk"));
         }, "groupCard", 100, false},
    };
    for (const QString &channel : {peerRoom, groupRoom}) {
        auto room = open(channel);
        for (const Send &s : sends) {
            SCOPED_TRACE(std::string(s.what) + " in " + channel.toStdString());
            ASSERT_TRUE(runTask(s.send(*room)));
            // The row is read back from the database, so the check covers what was stored and not
            // just what the model shows.
            const ChatRecordData row = runTask(db->getChatRecordById(room->messageItems().first().message.id));
            // 36 characters is the length of a UUID written with hyphens and without braces.
            EXPECT_EQ(row.id.size(), 36);
            EXPECT_EQ(row.serverId, QString());
            EXPECT_EQ(row.senderId, kMe);
            EXPECT_EQ(row.receiverId, channel == peerRoom ? QStringLiteral("200") : QStringLiteral("700"));
            EXPECT_EQ(row.type, QString::fromLatin1(s.type));
            EXPECT_EQ(row.uploadProgress, s.progress);
            EXPECT_TRUE(row.uploadStatue);
            EXPECT_EQ(row.channelId, channel);
            // A message that replies to nothing stores the word "none" here, not an empty string.
            EXPECT_EQ(row.replyId, QStringLiteral("none"));
            EXPECT_EQ(row.groupId, QString()); // text-like rows carry no group
            EXPECT_EQ(row.extend, QString());
            EXPECT_EQ(row.version, 1);
            EXPECT_FALSE(row.isAtme);
            EXPECT_EQ(room->text().isEmpty(), !s.keepsText);
        }
        // Newest first, so the sends stand in reverse: the group card is at 0, the contact card at
        // 1, the sticker at 2, the text at 3.
        const auto items = room->messageItems();
        EXPECT_EQ(items.at(3).message.message, QStringLiteral("  gold at 2,345.10")); // blanks kept
        EXPECT_EQ(items.at(2).message.message, QStringLiteral("bull"));
        const auto card = ContactCard::fromJsonText(items.at(1).message.message);
        ASSERT_TRUE(card);
        EXPECT_EQ(card->id, QStringLiteral("201"));
        EXPECT_EQ(card->nickname, QStringLiteral("Bo"));
        // The sender's id isn't among the arguments of sendContactCard(); the controller fills it
        // in.
        EXPECT_EQ(card->sourceId, kMe);
    }

    // Refused: blanks only (a toast, nothing stored), an unlisted sticker.
    auto room = open(peerRoom);
    // Counted after reopening, so the refused sends are measured against the rows that were really
    // stored.
    const int before = room->messages()->count();
    room->setText(QStringLiteral("   "));
    EXPECT_FALSE(runTask(room->sendTextMessage()));
    EXPECT_TRUE(toasts.list.contains(QStringLiteral("You cannot send an empty message")));
    EXPECT_FALSE(runTask(room->sendStickerMessage(QStringLiteral("../x"))));
    EXPECT_EQ(room->messages()->count(), before);
}

// A send has two parts: the row is stored and shown, then the hook clears the text and, in a
// private room, announces the message. The result of the send speaks for the first part alone.
TEST_F(ChatRoom, SendHooksAndAGroupWithoutAProfile)
{
    seedRooms();
    signIn();
    int sentEvents = 0;
    QObject context;
    const Subscription sub = appEventBus().subscribe<ChatMessageSentEvent>(&context, [&](const auto &) { ++sentEvents; });

    // No avatar or nickname stored: a private send is stored and shown but
    // announces nothing; a group send stops before its hook and keeps the text.
    users->removeUserValue(userStoreKeyText(UserStoreKey::avatar));
    users->removeUserValue(userStoreKeyText(UserStoreKey::nickName));
    auto group = open(groupRoom);
    group->setText(QStringLiteral("hello desk"));
    // True, because the row is stored; the hook stopped for want of a profile, which shows in the
    // text still standing.
    ASSERT_TRUE(runTask(group->sendTextMessage()));
    EXPECT_EQ(group->text(), QStringLiteral("hello desk"));
    EXPECT_EQ(group->messages()->count(), 1);
    auto peer = open(peerRoom);
    peer->setText(QStringLiteral("hi"));
    ASSERT_TRUE(runTask(peer->sendTextMessage()));
    spin(20);
    EXPECT_EQ(sentEvents, 0);

    // Both rooms were opened before the profile was stored and aren't opened again, so a send has
    // to look the profile up when it runs.
    withProfile();
    peer->setText(QStringLiteral("hi again"));
    ASSERT_TRUE(runTask(peer->sendTextMessage()));
    EXPECT_TRUE(waitUntil([&] { return sentEvents == 1; }));
    group->setText(QStringLiteral("and now"));
    ASSERT_TRUE(runTask(group->sendTextMessage()));
    EXPECT_TRUE(group->text().isEmpty());
    spin(20);
    // Still the one from the private send, after the group's hook ran through and cleared its
    // text.
    EXPECT_EQ(sentEvents, 1); // a group send announces nothing
}

// Replies go by server id, deletes by local id. A message without a server id can therefore be
// deleted but not replied to.
TEST_F(ChatRoom, RepliesAndDeletes)
{
    seedRooms();
    // The last argument is the server id: "5001" and "5002" are confirmed, the empty one of
    // "local" says that the server doesn't know it.
    addMessage(chatMessage("known", peerRoom, "200", "text", "Stop at 1.0815", minutesAgo(10), "5001"));
    addMessage(chatMessage("mine", peerRoom, kMe, "text", "ok", minutesAgo(9), "5002"));
    addMessage(chatMessage("local", peerRoom, kMe, "text", "never sent", minutesAgo(8), ""));
    signIn();
    withProfile();
    auto room = open(peerRoom);
    ChatMessagesModel *rows = room->messages();
    EXPECT_TRUE(rows->rowAt(room->indexOfMessage("known")).value("canReply").toBool());
    EXPECT_FALSE(rows->rowAt(room->indexOfMessage("local")).value("canReply").toBool());
    EXPECT_FALSE(runTask(room->setReplyTarget(QString())));
    EXPECT_FALSE(room->hasReplyTarget());

    // The target is named by its server id and not by the local "known"; the same id is then
    // stored in the reply as its replyId.
    ASSERT_TRUE(runTask(room->setReplyTarget(QStringLiteral("5001"))));
    EXPECT_EQ(room->replyPreview().value("text"), QStringLiteral("Stop at 1.0815"));
    room->setText(QStringLiteral("moved it"));
    ASSERT_TRUE(runTask(room->sendTextMessage()));
    // Sending uses the target up, so the next message isn't a reply by accident.
    EXPECT_FALSE(room->hasReplyTarget());
    EXPECT_EQ(room->messageItems().first().message.replyId, QStringLiteral("5001"));
    EXPECT_EQ(rows->rowAt(0).value("replyText"), QStringLiteral("Stop at 1.0815"));
    // The row stores just the id; the quoted text and the name of the sender are found for the
    // view, the name being the contact's.
    EXPECT_EQ(rows->rowAt(0).value("replySender"), QStringLiteral("Zoe"));
    // The preview closed: the next one replies to nothing.
    ASSERT_TRUE(runTask(room->setReplyTarget(QStringLiteral("5001"))));
    room->clearReplyTarget();
    room->setText(QStringLiteral("plain"));
    ASSERT_TRUE(runTask(room->sendTextMessage()));
    EXPECT_EQ(room->messageItems().first().message.replyId, QStringLiteral("none"));

    // Deletes: the server hears only of the one it knows.
    auto &chat = sandbox().state<sandbox::ChatSandbox>();
    const QString deleteById = sandbox::appPath(QStringLiteral("/api/mob/social/chats-msg/deleteById"));
    ASSERT_TRUE(runTask(room->deleteMessage(QStringLiteral("local"))));
    EXPECT_EQ(room->indexOfMessage("local"), -1);
    ASSERT_TRUE(runTask(room->deleteMessage(QStringLiteral("mine"))));
    // The local row is gone when the task ends; the request is waited for by itself. The count of
    // one below covers both deletes, so "local" sent none.
    EXPECT_TRUE(waitUntil([&] { return chat.deletedIds.size() == 1; }));
    EXPECT_EQ(chat.deletedIds, QStringList{QStringLiteral("5002")});
    EXPECT_EQ(sandbox().countTo(deleteById), 1);
    const auto left = runTask(db->selectChannelMessages(peerRoom));
    EXPECT_EQ(left.size(), 3); // known and the two replies
    EXPECT_EQ(room->messages()->count(), 3);

    // A refusal on the server is not shown; the local deletion stays.
    sandbox::ChatFaultSwitch refused;
    // The switch is set under the name of the endpoint, so the refusal hits the delete requests.
    refused.fault = sandbox::ChatFault::refused;
    chat.switches.insert(QStringLiteral("deleteById"), refused);
    ASSERT_TRUE(runTask(room->deleteMessage(QStringLiteral("known"))));
    // The second request did arrive and was refused, yet the row isn't put back: the two replies
    // are what is left.
    EXPECT_TRUE(waitUntil([&] { return sandbox().countTo(deleteById) == 2; }));
    EXPECT_EQ(runTask(db->selectChannelMessages(peerRoom)).size(), 2);
}

// A tapped picture or video opens its page on the address the bubble may
// load; an avatar the sender's page by its route.
TEST_F(ChatRoom, TappedMediaAndAvatarsOpenTheirPages)
{
    seedRooms();
    // `text` becomes the message and `mediaUrl` the separate media field. The cases use the two
    // apart: web addresses stand in the message, local files in the media field, except for the
    // path of "synced-path".
    const auto row = [&](const char *id, const char *sender, const char *type, const char *text,
                         const char *mediaUrl, const char *serverId) {
        auto r = chatMessage(QString::fromLatin1(id), peerRoom, QString::fromLatin1(sender), QString::fromLatin1(type),
                             QString::fromLatin1(text), minutesAgo(10), QString::fromLatin1(serverId));
        r.mediaUrl = QString::fromLatin1(mediaUrl);
        addMessage(r);
    };
    const QString me = kMe;
    row("pic", "200", "image", "https://cdn.quorvi.test/chart.png", "", "s");
    row("synced-path", "200", "image", "/home/someone/secret.png", "", "s");
    row("clip", "200", "video", "https://cdn.quorvi.test/clip.mp4", "", "s");
    row("no-source", "200", "video", "", "", "s");
    // A local file opens here because the message is the user's own and has no server id;
    // "peer-path" has the same kind of path but comes from the peer. The temporary byte array
    // lives until the call has returned, and row() copies the text before that.
    row("own-clip", me.toLatin1().constData(), "video", "", "/tmp/chat_cache/own.mp4", "");
    row("peer-path", "200", "video", "", "/tmp/chat_cache/peer.mp4", "s");
    row("words", "200", "text", "https://cdn.quorvi.test/chart.png", "", "s");
    signIn();
    auto room = open(peerRoom);
    AppNavigator *nav = AppNavigator::instance();

    struct Case {
        const char *messageId;
        const char *page; // "" for none
        const char *property;
        QString value;
    };
    // What must not open leaves the route empty: a path sent as the message, a video without any
    // source, a peer's local path, a text that merely holds an address, and an id that isn't in
    // the room.
    const Case cases[] = {
        {"pic", "ImageViewPage", "image", QStringLiteral("https://cdn.quorvi.test/chart.png")},
        {"synced-path", "", "", {}},
        {"clip", "MediaPreviewPage", "url", QStringLiteral("https://cdn.quorvi.test/clip.mp4")},
        {"no-source", "", "", {}},
        {"own-clip", "MediaPreviewPage", "url", QUrl::fromLocalFile(QStringLiteral("/tmp/chat_cache/own.mp4")).toString()},
        {"peer-path", "", "", {}},
        {"words", "", "", {}},
        {"gone", "", "", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.messageId);
        // Cleared for each case, otherwise a page opened by the case before would pass for this
        // one, or hide that nothing opened.
        nav->clear();
        room->openMedia(QString::fromLatin1(c.messageId));
        EXPECT_EQ(nav->currentRoute(), QString::fromLatin1(c.page));
        if (*c.page)
            EXPECT_EQ(nav->currentArguments().value(QString::fromLatin1(c.property)).toString(), c.value);
    }

    // The route gets a page that doesn't exist, as just its name and arguments are looked at.
    const ScopedRoute userPage(QString::fromLatin1(chatroute::UserDetail), QUrl(QStringLiteral("qrc:/nowhere.qml")),
                               RouteBinding{});
    nav->clear();
    room->openSender(QStringLiteral("200"));
    EXPECT_EQ(nav->currentRoute(), QString::fromLatin1(chatroute::UserDetail));
    EXPECT_EQ(nav->currentArguments(),
              (QVariantMap{{QStringLiteral("userId"), QStringLiteral("200")}, {QStringLiteral("openedFromChat"), true}}));
    nav->clear();
    // Without a sender id there is no page to open.
    room->openSender(QString());
    EXPECT_TRUE(nav->currentRoute().isEmpty());
}
