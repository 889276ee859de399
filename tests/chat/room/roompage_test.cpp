// The chat room page over seeded conversations, rendered at both sizes in
// both themes (PNGs under <test-output>/chat): a private room with a message
// of every kind, a reply and its preview, a group room with the mention
// picker open; and what the page shows of the controller (title and marks,
// the unread badge, delivery marks, the error tip, no reply for a message
// without a server id).
#include "../ui/routetesting.h"
#include "appnavigator.h"
#include "chatpages.h"
#include "chatroomcontroller.h"
#include "chatroomlogic.h"
#include "chattesting.h"
#include "pagerender.h"
#include "unreadcountservice.h"
#include "voicerecorder.h"

#include <QDir>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <cmath>
#include <memory>
#include <vector>

#include "qtprinters.h"

using namespace quorvi;
using namespace quorvi::test;

namespace {

const QUrl kPage(QStringLiteral("qrc:/Quorvi/Chat/room/ChatRoomPage.qml"));
const QSize kDesktop{1280, 800};
const QSize kPhone{393, 851};

// Tests seed the database, open a room's controller and hand it to the page through options().
// They then look items up by object name in what the renderer last drew, so a lookup always refers
// to the latest render.
class ChatRoomPageTest : public ChatTest {
protected:
    const QString peerRoom = QStringLiteral("200") + kMe;
    const QString groupRoom = QStringLiteral("700") + kMe;

    // Fills the database before a room is opened. The tests depend on the ids, the order and the
    // read marks given here, so a new message can shift what counts as newest or where a run of
    // bubbles ends.
    void seed()
    {
        addContact(friendRow("200", "Zoe Lambert", "Zoe (FX desk)"));
        addContact(friendRow("700", "Forex Desk", {}, true));
        addContact(friendRow("201", "Bo"));
        // 6000 minutes is 100 hours, which puts the conversations before any of their messages.
        addConversation(peerRoom, "200", minutesAgo(6000));
        addConversation(groupRoom, "700", minutesAgo(6000));
        runTask(db->setConversationMuted(peerRoom, true));
        runTask(db->setConversationPinned(peerRoom, true));
        // A second conversation with unread messages: the header's badge.
        runTask(db->runInBatch([&](ChatBatch &b) {
            // Seven messages from Bo, 300 to 294 minutes old and left unread by the default
            // arguments. They are the 7 that the badge shows while Zoe's room is open.
            for (int i = 0; i < 7; ++i)
                b.insert(chatMessage(QString("u%1").arg(i), QStringLiteral("201") + kMe, "201", "text", "ping",
                                     minutesAgo(300 - i)));
            const QString me = kMe;
            // Both helpers and the messages built by hand take their time from this counter, so
            // the order of the calls is the order in the room: t1 is 120 minutes old, t2 119, t3
            // 118.
            int minute = 120;
            const auto peer = [&](const char *id, const char *type, const QString &text, const QString &serverId = "s") {
                b.insert(chatMessage(QString::fromLatin1(id), peerRoom, "200", QString::fromLatin1(type), text,
                                     minutesAgo(minute--), serverId, true));
            };
            // Unlike the peer's helper this one lets the read mark be chosen, since the delivery
            // marks are shown on the user's own messages.
            const auto mine = [&](const char *id, const char *type, const QString &text, const QString &serverId = "s",
                                  bool read = true) {
                b.insert(chatMessage(QString::fromLatin1(id), peerRoom, me, QString::fromLatin1(type), text,
                                     minutesAgo(minute--), serverId, read));
            };
            peer("t1", "text", "Morning! EUR/USD is testing 1.0815 again, see https://quorvi.test/ideas/42");
            peer("t2", "text", "Stop below 1.0790?");
            mine("t3", "text", "Yes, target 1.0950. Sizing half as usual.");
            peer("i1", "image", "https://cdn.quorvi.test/chart.png");
            // Built by hand because a video needs a cover address, which the helper has no
            // argument for. It still takes its minute from the counter to keep its place.
            auto video = chatMessage("v1", peerRoom, "200", "video", "https://cdn.quorvi.test/clip.mp4",
                                     minutesAgo(minute--), "s", true);
            video.mediaCoverUrl = QStringLiteral("https://cdn.quorvi.test/clip.jpg");
            b.insert(video);
            mine("st", "sticker", "bull");
            auto voice = chatMessage("vo", peerRoom, "200", "voice", "https://cdn.quorvi.test/note.aac",
                                     minutesAgo(minute--), "s", true);
            // For a voice note the width field holds the length in seconds, so 12 is shown as
            // 00:12.
            voice.width = 12;
            b.insert(voice);
            mine("c1", "privateCard",
                 ContactCard{QStringLiteral("201"), QString(), QStringLiteral("Bo"), me}.toJsonText());
            peer("g1", "groupCard", R"({"id": "705", "nickname": "Gold Desk"})");
            peer("f1", "flash",
                 R"({"id": "88", "avatar": "https://cdn.quorvi.test/aiko.png", "nickname": "Aiko Pilot",)"
                 R"( "content": "Gold breaks 2,400 as the dollar slips", "cover": "https://cdn.quorvi.test/p88.jpg"})");
            // A type the page has no bubble for, which must turn into the line saying that the
            // message cannot be displayed.
            peer("x1", "location", "35.6,139.7");
            auto reply = chatMessage("r1", peerRoom, me, "text", "Agreed, moved my stop.", minutesAgo(minute--),
                                     "s", false);
            // A reply names its target as 9t2, not by the row id t2. The quote in the bubble is
            // then filled with the text of t2.
            reply.replyId = QStringLiteral("9t2");
            b.insert(reply);
            // The user's own message without a server id, unread and an hour or more old, which
            // the page must show as failed. It is also the newest row, so it is in view when the
            // room opens.
            mine("lost", "text", "Are you still there?", "", false);
        }));
        // The group: members with and without a profile, the user among them.
        runTask(db->runInBatch([&](ChatBatch &b) {
            b.insert(groupAndUserInsertCompanion("700", "42", 0, QString()));
            // Profiles are stored by user id, apart from the membership rows, so a member can lack
            // one. Here 42 and 43 have a profile, 44 and the user do not.
            b.insert(groupMemberInfoInsertCompanion("42", "Ann Kowalski", QString()));
            b.insert(groupAndUserInsertCompanion("700", "43", -1, QString()));
            b.insert(groupMemberInfoInsertCompanion("43", QString::fromUtf8("李雷"), QString()));
            b.insert(groupAndUserInsertCompanion("700", "44", -1, QString()));
            b.insert(groupAndUserInsertCompanion("700", kMe, -1, QString()));
            b.insert(chatMessage("gsy", groupRoom, "42", "system", "Ann Kowalski joined the group.", minutesAgo(31),
                                 "s", true, "Ann Kowalski"));
            b.insert(chatMessage("gm1", groupRoom, "42", "text", "Gold at 2,345.10, anyone long?", minutesAgo(30),
                                 "s", true, "Ann Kowalski"));
            b.insert(chatMessage("gm2", groupRoom, "42", "text", "@[Demo Trader-100001] your view?", minutesAgo(29),
                                 "s", true, "Ann Kowalski"));
            // The sender's name travels with the message, so 44 can have a name here although no
            // profile is stored for that member.
            b.insert(chatMessage("gm3", groupRoom, "44", "text", "Waiting for the CPI print.", minutesAgo(28), "s",
                                 true, "Marco"));
        }));
    }

    std::unique_ptr<ChatRoomController> open(const QString &room)
    {
        auto c = std::make_unique<ChatRoomController>(room);
        c->start();
        EXPECT_TRUE(waitUntil([&] { return c->loaded(); }));
        return c;
    }

    // The page is given a controller that is already loaded and does not have to make its own. The
    // test keeps the ownership and can go on driving the room while the page shows it.
    static RenderOptions options(ChatRoomController *c, QSize size, const QString &theme = QStringLiteral("dark"))
    {
        RenderOptions o;
        o.frame = QStringLiteral("AppRouteFrame");
        o.size = size;
        o.themeMode = theme;
        o.properties = {{QStringLiteral("controller"), QVariant::fromValue(c)}};
        o.settleMs = 150;
        return o;
    }
    // Searches below the page's root only. What a popup shows lives in the window's overlay and
    // has to be searched for from the window's content item.
    QQuickItem *item(const QString &name) const { return findItem(renderer.rootItem(), name); }
    // The parts of a bubble have the same object names in every message, so the message is found
    // first and the part inside it. A message whose row has not been created gives null.
    QQuickItem *in(const QString &outer, const char *name) const
    {
        QQuickItem *o = item(outer);
        return o ? findItem(o, QString::fromLatin1(name)) : nullptr;
    }
    // A missing item counts as not shown, so a false result does not prove that the item exists.
    // Visible here means that the item and its parents are visible, not that it is scrolled into
    // view.
    static bool shown(QQuickItem *i) { return i && i->isVisible(); }
    // The message list scrolled to its oldest end (twice: the first jump
    // lands by estimated heights); null when the page has no list.
    QQuickItem *scrollToOldest()
    {
        QQuickItem *list = item("roomMessages");
        if (!list)
            return nullptr;
        // Switched off first, so that the list does not go back to its newest end while it is
        // being moved.
        list->setProperty("followNewest", false);
        for (int i = 0; i < 2; ++i) {
            // The newest message has index 0, so the end of the list is its oldest message. The
            // pause after the jump lets the rows there be created, and the second jump then works
            // with their real heights.
            QMetaObject::invokeMethod(list, "positionViewAtEnd");
            spin(100);
        }
        return list;
    }
    // A missing item gives a text no test expects, so the comparison fails with a readable message
    // instead of a crash on null.
    static QString textOf(QQuickItem *i) { return i ? i->property("text").toString() : QStringLiteral("(missing)"); }

    PageRenderer renderer;
};

} // namespace

TEST_F(ChatRoomPageTest, APrivateRoomWithEveryKind)
{
    seed();
    signIn();
    // The badge takes its number from this service, which has to count again now that the messages
    // are seeded and the user is signed in.
    runTask(locator().find<UnreadCountService>()->refreshChatUnreadCounts());
    auto room = open(peerRoom);
    // Brings in older rows before the rendering, so that the picture, the voice note and the
    // sticker can be found at the far end of the list.
    runTask(room->loadOlderMessages());
    ASSERT_TRUE(runTask(room->setReplyTarget(QStringLiteral("9t1"))));
    // Four pictures are two sizes times two themes. The size in the options does not limit that,
    // as the recording test passes the phone's and also gets four.
    EXPECT_EQ(renderer.renderAll(kPage, QStringLiteral("chat"), QStringLiteral("room-private"),
                                 options(room.get(), kDesktop)).size(), 4)
        << renderer.errorText().toStdString();

    // Rendered once more on its own, so that the lookups below meet a page of known size and
    // theme.
    ASSERT_FALSE(renderer.render(kPage, options(room.get(), kPhone)).isNull()) << renderer.errorText().toStdString();
    EXPECT_TRUE(renderer.errors().isEmpty()) << renderer.errorText().toStdString();
    // The name given to the contact as a remark wins over the nickname Zoe Lambert.
    EXPECT_EQ(textOf(item("roomTitle")), QStringLiteral("Zoe (FX desk)"));
    EXPECT_TRUE(shown(item("roomMuteMark")));
    EXPECT_TRUE(shown(item("roomPinMark")));
    EXPECT_EQ(textOf(item("roomUnreadBadge")), QStringLiteral("7"));
    EXPECT_TRUE(shown(item("roomReplyPreview")));
    // The quoted bubble holds its text (it was drawn 20 px wide under it).
    QQuickItem *previewBody = findItem(item("roomReplyPreview"), QStringLiteral("messageBody"));
    QQuickItem *previewText = findItem(item("roomReplyPreview"), QStringLiteral("messageText"));
    ASSERT_TRUE(previewBody && previewText);
    EXPECT_GE(previewBody->width(), previewText->width() + 24);
    EXPECT_GT(previewText->width(), 100);
    EXPECT_FALSE(shown(item("roomMentionPicker")));
    // The newest rows are in view: the failed one, the reply with its quote.
    EXPECT_TRUE(shown(in("message_lost", "messageFailed")));
    // A failed message shows its error mark in place of the read mark.
    EXPECT_FALSE(shown(in("message_lost", "messageRead")));
    EXPECT_TRUE(shown(in("message_r1", "messageQuote")));
    EXPECT_EQ(textOf(in("message_r1", "messageQuoteText")), QStringLiteral("Zoe (FX desk): Stop below 1.0790?"));
    // The tail: on the sender's side, at the end of a run or on a failed
    // message ("r1" is followed by the user's own failed "lost").
    const struct {
        const char *id;
        bool tail;
        bool mirrored;
    } tails[] = {{"lost", true, true}, {"r1", false, true}, {"x1", true, false}};
    // x1 is the peer's last message before the user's reply, so it ends a run and has a tail on
    // the unmirrored side. lost has nothing after it, and r1 has the same sender following it.
    for (const auto &t : tails) {
        QQuickItem *painter = in(QStringLiteral("message_") + QString::fromLatin1(t.id), "messageBubblePainter");
        ASSERT_TRUE(painter) << t.id;
        EXPECT_TRUE(painter->isVisible()) << t.id;
        EXPECT_EQ(shown(findItem(painter, QStringLiteral("bubbleTail"))), t.tail) << t.id;
        EXPECT_EQ(painter->property("mirrored").toBool(), t.mirrored) << t.id;
    }
    EXPECT_EQ(room->messages()->rowAt(room->indexOfMessage("x1")).value("text"),
              QStringLiteral("This message cannot be displayed"));
    // The shared post: the author's avatar and name, the post's text, its cover.
    const QVariantMap post = room->messages()->rowAt(room->indexOfMessage("f1"));
    // The fields of the post's JSON change names on the way: nickname becomes cardName and content
    // cardText. The avatar is what ends up in pictureUrl, while the post's own picture is in
    // cardCover.
    EXPECT_EQ(post.value("kind"), QStringLiteral("post"));
    EXPECT_EQ(post.value("cardName"), QStringLiteral("Aiko Pilot"));
    EXPECT_EQ(post.value("cardText"), QStringLiteral("Gold breaks 2,400 as the dollar slips"));
    EXPECT_EQ(post.value("pictureUrl"), QStringLiteral("https://cdn.quorvi.test/aiko.png"));
    EXPECT_EQ(post.value("cardCover"), QStringLiteral("https://cdn.quorvi.test/p88.jpg"));

    // The oldest end: pictures, video, sticker, voice (a PNG to look at).
    QQuickItem *list = scrollToOldest();
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->window()->grabWindow().save(QDir(outputDir(QStringLiteral("chat"))).filePath(
        QStringLiteral("room-private-oldest-phone-dark.png"))));
    // The 1 is ListView.Center. The call goes by name because the list is a QML type, and the
    // pause after it gives the rows around the voice note time to be created.
    const bool moved = QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, room->indexOfMessage("vo")),
                                                 Q_ARG(int, 1));
    EXPECT_TRUE(moved);
    spin(100);
    EXPECT_TRUE(shown(in("message_vo", "voiceBubble")));
    EXPECT_EQ(textOf(in("message_vo", "voiceTime")), QStringLiteral("00:12"));
    // The note was seeded as read and still shows as unheard, so the two states are kept apart.
    EXPECT_TRUE(shown(in("message_vo", "messageVoiceUnheard")));
    EXPECT_TRUE(shown(in("message_st", "messageSticker")));
    EXPECT_FALSE(shown(in("message_st", "messageBubblePainter"))); // a sticker stands alone

    // Closing the preview hides it at once.
    room->clearReplyTarget();
    spin(30);
    EXPECT_FALSE(shown(item("roomReplyPreview")));
}

TEST_F(ChatRoomPageTest, AGroupRoomWithTheMentionPicker)
{
    seed();
    signIn();
    auto room = open(groupRoom);
    // Four members are seeded and three rows are expected. The roster is awaited on its own,
    // because the wait in open() covers only the room's loaded state.
    ASSERT_TRUE(waitUntil([&] { return room->rosterRows().size() == 3; }));
    // The @ at the end of the text is what opens the picker. It is typed through the controller
    // before the page exists, so the page must show the picker from its first frame.
    room->setText(QStringLiteral("hi @"));
    ASSERT_TRUE(room->mentionTrigger());
    EXPECT_EQ(renderer.renderAll(kPage, QStringLiteral("chat"), QStringLiteral("room-group"),
                                 options(room.get(), kDesktop)).size(), 4)
        << renderer.errorText().toStdString();

    ASSERT_FALSE(renderer.render(kPage, options(room.get(), kDesktop)).isNull()) << renderer.errorText().toStdString();
    EXPECT_TRUE(shown(item("roomMentionPicker")));
    EXPECT_TRUE(shown(item("mentionCandidate_42")));
    EXPECT_FALSE(shown(item("mentionCandidate_44"))); // no profile: nothing shown
    EXPECT_TRUE(shown(in("message_gm2", "messageSender")));
    EXPECT_EQ(textOf(in("message_gm2", "messageSender")), QStringLiteral("Ann Kowalski"));
    EXPECT_EQ(textOf(item("roomPanelName")), QStringLiteral("Forex Desk"));
    // A system message: one centred line, no avatar or bubble.
    EXPECT_EQ(textOf(in("message_gsy", "messageSystemLine")), QStringLiteral("Ann Kowalski joined the group."));
    // Both lookups also pass when the item does not exist, which is equally right for a line
    // without a bubble.
    EXPECT_FALSE(shown(in("message_gsy", "messageAvatar")));
    EXPECT_FALSE(shown(in("message_gsy", "messageText")));
}

TEST_F(ChatRoomPageTest, TheRecordingOverlay)
{
    seed();
    signIn();
    auto room = open(peerRoom);
    // Recording takes its samples from feed() instead of a microphone, so the length and the
    // loudness are known exactly. This has to be set before the recording starts.
    room->setRecordingFromDevice(false);
    ASSERT_TRUE(runTask(room->switchVoiceInput(true)));
    ASSERT_TRUE(room->startRecording());
    // 2.5 s of a tone that swells: seconds and a level to show.
    std::vector<qint16> samples(16000 * 5 / 2);
    // 40000 samples at 16000 a second make 2.5 seconds. The loudness grows in a straight line from
    // 0 towards 12000, about 6000 at sample 20000, and stays well inside the 16-bit range.
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = qint16(std::sin(double(i) * 0.2) * 12000.0 * double(i) / double(samples.size()));
    room->recorder()->feed(samples.data(), qsizetype(samples.size()));
    spin(30);
    // Whole seconds are shown, so 2.5 counts as 2.
    EXPECT_EQ(room->recordSeconds(), 2);
    EXPECT_GT(room->recordLevel(), 5);
    EXPECT_EQ(renderer.renderAll(kPage, QStringLiteral("chat"), QStringLiteral("room-recording"),
                                 options(room.get(), kPhone)).size(), 4)
        << renderer.errorText().toStdString();
    ASSERT_FALSE(renderer.render(kPage, options(room.get(), kPhone)).isNull()) << renderer.errorText().toStdString();
    EXPECT_TRUE(shown(item("recordingOverlay")));
    room->startFinishRecording(true);
    // The call before this only begins the end of the recording. The overlay may be checked once
    // recording() has turned false and the page has had a moment to follow.
    EXPECT_TRUE(waitUntil([&] { return !room->recording(); }));
    spin(30);
    EXPECT_FALSE(shown(item("recordingOverlay")));
}

TEST_F(ChatRoomPageTest, AContactCardFromThePicker)
{
    seed();
    signIn();
    auto room = open(peerRoom);
    ASSERT_FALSE(renderer.render(kPage, options(room.get(), kPhone)).isNull()) << renderer.errorText().toStdString();
    // The picker is a popup, a QObject owned by the page but not an item in its visual tree, so it
    // is looked up as a child object.
    QObject *picker = renderer.rootItem()->findChild<QObject *>(QStringLiteral("contactCardPicker"));
    ASSERT_TRUE(picker);
    QMetaObject::invokeMethod(picker, "open");
    QQuickItem *list = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        // The list is searched for from the window and again at each poll, because its content
        // appears only after the picker opens. The title is required too, so that the list is
        // filled in before it is used.
        list = findItem(renderer.window()->contentItem(), QStringLiteral("contactIndexList"));
        return list && findItem(list, QStringLiteral("contactsTitle"));
    }));
    spin(150);
    EXPECT_EQ(textOf(findItem(list, QStringLiteral("contactsTitle"))), QStringLiteral("Select Contact"));
    EXPECT_TRUE(renderer.window()->grabWindow().save(
        QDir(outputDir(QStringLiteral("chat"))).filePath(QStringLiteral("room-card-picker-phone-dark.png"))));

    // The same three values a tapped contact would deliver. Invoking the selected signal by name
    // emits it, so the page reacts as it does to a tap.
    QVariantMap entry;
    entry.insert(QStringLiteral("contactId"), QStringLiteral("201"));
    entry.insert(QStringLiteral("name"), QStringLiteral("Bo"));
    entry.insert(QStringLiteral("avatarUrl"), QString());
    QMetaObject::invokeMethod(list, "selected", Q_ARG(QVariant, QVariant(entry)));
    QObject *dialog = renderer.rootItem()->findChild<QObject *>(QStringLiteral("sendCardDialog"));
    ASSERT_TRUE(dialog);
    // A popup reports opened only after its opening transition has ended, so the picture below
    // shows the finished dialog.
    ASSERT_TRUE(waitUntil([&] { return dialog->property("opened").toBool(); }));
    spin(150);
    EXPECT_EQ(textOf(findItem(renderer.window()->contentItem(), QStringLiteral("sendCardRoomName"))),
              QStringLiteral("Zoe (FX desk)"));
    EXPECT_TRUE(renderer.window()->grabWindow().save(
        QDir(outputDir(QStringLiteral("chat"))).filePath(QStringLiteral("room-card-confirm-phone-dark.png"))));

    QMetaObject::invokeMethod(dialog, "confirmed");
    ASSERT_TRUE(waitUntil([&] {
        // The row count is tested first, so row 0 is not read from an empty list. Row 0 was the
        // failed text message until now, so a card there can only be the one just sent.
        return room->messages()->rowCount() > 0 && room->messages()->rowAt(0).value("kind") == QStringLiteral("card");
    }));
    EXPECT_EQ(room->messages()->rowAt(0).value("cardName").toString(), QStringLiteral("Bo"));
    EXPECT_FALSE(picker->property("visible").toBool());
}

// Taps on a picture, a video and an avatar open their pages; the header
// shows the typing line in place of the title while the peer types.
TEST_F(ChatRoomPageTest, TapsOpenPicturesVideosAndSendersAndTheTypingLine)
{
    seed();
    signIn();
    auto room = open(peerRoom);
    runTask(room->loadOlderMessages());
    ASSERT_FALSE(renderer.render(kPage, options(room.get(), kPhone)).isNull()) << renderer.errorText().toStdString();
    QQuickItem *list = scrollToOldest(); // the picture and the video in view
    ASSERT_TRUE(list);
    AppNavigator *nav = AppNavigator::instance();
    const auto tap = [&](const char *message, const char *part) {
        // The route is cleared before each tap, so a tap that does nothing leaves no earlier page
        // behind for the checks to accept.
        nav->clear();
        QQuickItem *target = in(QString::fromLatin1(message), part);
        EXPECT_TRUE(shown(target)) << message << " " << part;
        // The expectation above does not stop the test, so this return keeps a missing item from
        // being used for the click.
        if (!shown(target))
            return;
        // Clicks go to a point in the window, so the middle of the item is converted to scene
        // coordinates. The item has to be scrolled into view beforehand or the click would land
        // elsewhere.
        QTest::mouseClick(renderer.window(), Qt::LeftButton, {},
                          target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint());
        spin(30);
    };
    tap("message_i1", "messagePicture");
    EXPECT_EQ(nav->currentRoute(), QStringLiteral("ImageViewPage"));
    EXPECT_EQ(nav->currentArguments().value("image"), QStringLiteral("https://cdn.quorvi.test/chart.png"));
    tap("message_v1", "messagePicture");
    EXPECT_EQ(nav->currentRoute(), QStringLiteral("MediaPreviewPage"));
    // Tapping the video's cover opens the video's own address, not that of the cover picture.
    EXPECT_EQ(nav->currentArguments().value("url"), QStringLiteral("https://cdn.quorvi.test/clip.mp4"));
    // The user page's route gets an existing page while this object lives, so the tap has
    // somewhere to go. Only the route and its arguments are checked.
    const ScopedRoute userPage(QString::fromLatin1(chatroute::UserDetail),
                               QUrl(QStringLiteral("qrc:/Quorvi/Ui/components/ImageViewPage.qml")), RouteBinding{});
    tap("message_v1", "messageAvatar");
    EXPECT_EQ(nav->currentRoute(), QString::fromLatin1(chatroute::UserDetail));
    EXPECT_EQ(nav->currentArguments().value("userId"), QStringLiteral("200"));
    nav->clear();

    room->setPeerTyping(true);
    spin(30);
    QQuickItem *typing = item("typingIndicator");
    EXPECT_TRUE(shown(typing));
    EXPECT_FALSE(shown(item("roomTitle")));
    EXPECT_TRUE(renderer.window()->grabWindow().save(
        QDir(outputDir(QStringLiteral("chat"))).filePath(QStringLiteral("room-typing-phone-dark.png"))));
    ASSERT_TRUE(typing);
    const std::pair<double, const char *> phases[] = {{1.0, "Typing."}, {2.99, "Typing.."}, {3.5, "Typing..."},
                                                      {4.0, "Typing...."}};
    // The number of dots is the whole part of the phase: 2.99 still gives two and 3.5 gives three.
    // The text is read right after the phase is set, with no pause in which an animation could
    // move it on.
    for (const auto &[phase, text] : phases) {
        typing->setProperty("phase", phase);
        EXPECT_EQ(textOf(typing), QString::fromLatin1(text)) << phase;
    }
    room->setPeerTyping(false);
    spin(30);
    EXPECT_TRUE(shown(item("roomTitle")));
}

// The bubble's layout rules: the time on a pill over a picture's corner (the
// sender's side) and under a text; a text under 10 characters centred over
// its time; a body at most 30 % of the room's height, a longer text
// scrolling inside it rather than cut.
TEST_F(ChatRoomPageTest, TheBubbleLayoutRules)
{
    // A conversation of its own, so that these bubbles are not mixed with the seeded ones.
    const QString room202 = QStringLiteral("202") + kMe;
    addContact(friendRow("202", "Lee Park"));
    addConversation(room202, "202", minutesAgo(600));
    QStringList lines;
    for (int i = 1; i <= 60; ++i)
        lines << QStringLiteral("Line %1 of the weekly gold outlook").arg(i);
    runTask(db->runInBatch([&](ChatBatch &b) {
        // The messages run from 60 to 54 minutes old, which makes the long text b6 the newest and
        // puts it in view when the room opens.
        int minute = 60;
        b.insert(chatMessage("b0", room202, "202", "image", "https://cdn.quorvi.test/chart.png", minutesAgo(minute--),
                             "s", true));
        b.insert(chatMessage("b1", room202, kMe, "image", "https://cdn.quorvi.test/mine.png", minutesAgo(minute--),
                             "s", true));
        b.insert(chatMessage("b2", room202, "202", "text", "ok", minutesAgo(minute--), "s", true));
        // Nine characters here and ten in b4 stand on the two sides of the limit.
        b.insert(chatMessage("b3", room202, "202", "text", "123456789", minutesAgo(minute--), "s", true));
        b.insert(chatMessage("b4", room202, "202", "text", "1234567890", minutesAgo(minute--), "s", true));
        // Nine rockets take 18 UTF-16 units. Counting units would put them over the limit of 10
        // and align them left, so this row proves that whole characters are counted.
        b.insert(chatMessage("b5", room202, kMe, "text", QString::fromUtf8("🚀🚀🚀🚀🚀🚀🚀🚀🚀"), minutesAgo(minute--),
                             "s", true));
        b.insert(chatMessage("b6", room202, "202", "text", lines.join('\n'), minutesAgo(minute--), "s", true));
    }));
    signIn();
    auto room = open(room202);
    EXPECT_EQ(renderer.renderAll(kPage, QStringLiteral("chat"), QStringLiteral("room-bubbles"),
                                 options(room.get(), kDesktop)).size(), 4)
        << renderer.errorText().toStdString();

    for (const QSize size : {kDesktop, kPhone}) {
        SCOPED_TRACE(size.width());
        ASSERT_FALSE(renderer.render(kPage, options(room.get(), size)).isNull()) << renderer.errorText().toStdString();
        QQuickItem *page = renderer.rootItem();
        // The long text: at most 30 % of the room's height, all of it there to scroll.
        QQuickItem *longBody = in("message_b6", "messageBody");
        ASSERT_TRUE(longBody);
        // On a page 800 high the limit is 240, and the extra 1 allows for rounding.
        EXPECT_LE(longBody->height(), page->height() * 0.3 + 1); // the layout's whole pixels
        QQuickItem *scroller = findItem(longBody, QStringLiteral("messageScroller"));
        ASSERT_TRUE(scroller);
        EXPECT_TRUE(scroller->property("interactive").toBool());
        // Sixty lines need far more than the space given, so content over four times the visible
        // height shows that the text was not cut to fit.
        EXPECT_GT(scroller->property("contentHeight").toReal(), 4 * scroller->height());
        // Short texts are centred, from 10 characters on left-aligned (an
        // emoji counts once).
        const struct {
            const char *id;
            int alignment;
        } texts[] = {{"b2", Qt::AlignHCenter}, {"b3", Qt::AlignHCenter}, {"b4", Qt::AlignLeft},
                     {"b5", Qt::AlignHCenter}};
        for (const auto &t : texts) {
            QQuickItem *text = in(QStringLiteral("message_") + QString::fromLatin1(t.id), "messageText");
            ASSERT_TRUE(text) << t.id;
            EXPECT_EQ(text->property("horizontalAlignment").toInt(), t.alignment) << t.id;
            // The time is shown in one of two places: below a text in the status row, or on the
            // pill over a picture. Each kind is checked for the one it has and the one it must not
            // have.
            EXPECT_TRUE(shown(in(QStringLiteral("message_") + QString::fromLatin1(t.id), "messageStatusRow"))) << t.id;
            EXPECT_FALSE(shown(in(QStringLiteral("message_") + QString::fromLatin1(t.id), "messageTimePill"))) << t.id;
        }
        // No camera on this machine: the attachment panel's camera is off.
        QQuickItem *bar = item("chatInputBar");
        ASSERT_TRUE(bar);
        // The panel is opened through its property instead of a tap, and closed again below so
        // that it takes no room from the list when the pictures are checked.
        bar->setProperty("attachmentPanelOpen", true);
        spin(30);
        QQuickItem *camera = item("attachCamera");
        ASSERT_TRUE(camera);
        // Compared with the controller's answer instead of plain false, so the check also holds on
        // a machine that has a camera.
        EXPECT_EQ(camera->isEnabled(), room->cameraAvailable());
        EXPECT_TRUE(item("attachPhoto") && item("attachPhoto")->isEnabled());
        bar->setProperty("attachmentPanelOpen", false);
        // Pictures: the time on the pill, over the bottom corner of the sender's side.
        QMetaObject::invokeMethod(item("roomMessages"), "positionViewAtIndex", Q_ARG(int, room->indexOfMessage("b1")),
                                  Q_ARG(int, 1));
        spin(100);
        // b0 and b1 are neighbours, so centring the list on b1 brings both into being.
        for (const char *id : {"b0", "b1"}) {
            const QString name = QStringLiteral("message_") + QString::fromLatin1(id);
            QQuickItem *body = in(name, "messageBody");
            QQuickItem *pill = in(name, "messageTimePill");
            ASSERT_TRUE(body && pill) << id;
            EXPECT_TRUE(pill->isVisible()) << id;
            EXPECT_FALSE(shown(in(name, "messageStatusRow"))) << id;
            // The pill's rectangle is expressed in the body's coordinates, so its middle can be
            // compared with half the body's width and height wherever the bubble lies in the list.
            const QRectF onBody = pill->mapRectToItem(body, QRectF(0, 0, pill->width(), pill->height()));
            const bool own = QByteArray(id) == "b1";
            // One comparison covers both sides: for the user's own b1 the middle must lie in the
            // right half, for the peer's b0 it must not.
            EXPECT_EQ(onBody.center().x() > body->width() / 2, own) << id;
            EXPECT_GT(onBody.center().y(), body->height() / 2) << id;
            // Both pictures were stored as read, but the read mark belongs only to the user's own.
            EXPECT_EQ(shown(findItem(pill, QStringLiteral("messageRead"))), own) << id;
        }
    }
}
