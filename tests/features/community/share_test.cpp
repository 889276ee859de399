// Sharing a post to chat: the shared-post card's content for a text-only,
// a picture and a video post; the stored chatRecord row's columns; the
// conversation made when the two have none (and an existing one kept); the
// same conversation id whichever of the two shares; nothing stored without
// a signed-in user id; and the picker with its question rendered at both
// sizes in both themes (PNGs under <test-output>/moments), where Cancel
// keeps the picker and OK stores the message and closes both.
#include "chatevents.h"
#include "chatids.h"
#include "chattesting.h"
#include "communitydata.h"
#include "communitypages.h"
#include "eventbus.h"
#include "momentscontroller.h"
#include "pagerender.h"
#include "postmodels.h"
#include "userstore.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickItem>
#include <QQuickWindow>

#include "qtprinters.h"

using namespace quorvi;
using namespace quorvi::test;

namespace {

// Only the two fields that the card's cover can come from are set. For a video the first argument
// is the video file's address and the second its still picture.
PostResource resource(const QString &thumb, const QString &cover)
{
    PostResource r;
    r.resourceUrlThemp = thumb;
    r.cover = cover;
    return r;
}

class SharePost : public ChatTest {
protected:
    // Returns only once loading has ended with at least one post, so tests can look posts up by id
    // straight away. A timeout is recorded as a failure, but the pointer is still returned.
    MomentsController *feed()
    {
        MomentsController *c = attachMomentsController();
        EXPECT_TRUE(waitUntil([&] { return !c->loading() && c->postCount() > 0; }));
        return c;
    }
    // Runs the query to its end before returning, which lets the tests call it again and again as
    // a waitUntil condition.
    QList<ChatMessageItem> messagesOf(const QString &channelId)
    {
        return runTask(db->selectChannelMessages(channelId));
    }
};

} // namespace

TEST(SharedPostCard, ContentOfEachKindOfPost)
{
    // The expected cover depends on the type: pictures give the first entry's resourceUrlThemp
    // ("c1" is ignored), a video gives its cover and never falls back to the .mp4 address, and an
    // empty list gives "" although the type says "image".
    struct Case {
        const char *name;
        QString type;
        QList<PostResource> resources;
        QString cover;
    } cases[] = {
        {"text only", "image", {}, ""},
        {"pictures: the first's list picture", "image",
         {resource("https://p.test/1s.png", "c1"), resource("https://p.test/2s.png", "c2")}, "https://p.test/1s.png"},
        {"a video: its cover", "video", {resource("https://v.test/1.mp4", "https://v.test/1.jpg")}, "https://v.test/1.jpg"},
        {"a video from the feed: no cover", "video", {resource("https://v.test/1.mp4", "")}, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CommunityPost post;
        post.id = QStringLiteral("880003");
        post.avatar = QStringLiteral("https://a.test/n.png");
        // The quotes here and the line break in the text below must come out escaped, or the card
        // would not parse as JSON.
        post.nickName = QStringLiteral("Nina \"NP\" Petrova");
        // The "%1" would be swallowed if the card were put together with chained QString::arg
        // calls, where a later argument replaces a marker brought in by an earlier one.
        post.text = QStringLiteral("Funding flipped\nnegative %1");
        post.resourceType = c.type;
        post.resourceList = c.resources;
        const QString text = sharedPostCardText(post);
        // The keys in the Part's order, the values as JSON text.
        EXPECT_TRUE(text.startsWith(QStringLiteral("{\"id\":\"880003\",\"avatar\":"))) << text.toStdString();
        // Order is checked on the raw text because QJsonObject keeps its keys sorted, so the
        // parsed object below can no longer show it.
        EXPECT_LT(text.indexOf(QStringLiteral("\"nickname\"")), text.indexOf(QStringLiteral("\"content\"")));
        EXPECT_LT(text.indexOf(QStringLiteral("\"content\"")), text.indexOf(QStringLiteral("\"cover\"")));
        const QJsonObject o = QJsonDocument::fromJson(text.toUtf8()).object();
        // Exactly id, avatar, nickname, content and cover: an added key fails here even if these
        // five are right.
        EXPECT_EQ(o.size(), 5);
        EXPECT_EQ(o.value("id").toString(), post.id);
        EXPECT_EQ(o.value("avatar").toString(), post.avatar);
        EXPECT_EQ(o.value("nickname").toString(), post.nickName);
        EXPECT_EQ(o.value("content").toString(), post.text);
        EXPECT_EQ(o.value("cover").toString(), c.cover);
    }
}

TEST_F(SharePost, StoresTheMessageAndMakesTheConversation)
{
    signIn();
    MomentsController *moments = feed();
    const QString friendId = QStringLiteral("200");
    addContact(friendRow(friendId, "Zoe"));
    const QString postId = sandbox::momentsPostId(1); // three pictures
    // A copy, so the card expected below is built from the post as it was before the share.
    const CommunityPost post = *moments->posts()->find(postId);
    const QString channel = buildChannelId(friendId, kMe);
    // The ids compare as numbers: 100001 is larger than 200, though as text "200" would sort after
    // "100001".
    ASSERT_EQ(channel, QStringLiteral("100001200")); // the larger id first
    // Makes sure that the conversation found after the share was made by it.
    ASSERT_FALSE(runTask(db->getConversationById(channel)).has_value());

    moments->sharePostToChat(postId, friendId);
    // The share finishes in its own time, so the test polls for the conversation. The message is
    // then read without a further wait, so it has to be stored by the time the conversation can be
    // seen.
    ASSERT_TRUE(waitUntil([&] { return runTask(db->getConversationById(channel)).has_value(); }));
    const QList<ChatMessageItem> stored = messagesOf(channel);
    ASSERT_EQ(stored.size(), 1);
    const ChatRecordData &m = stored.front().message;
    // QVariant lets text, numbers and flags share one table. The loop below compares them as text,
    // so a null and an empty string count as equal, and so do 0s of different integer types.
    struct Column {
        const char *name;
        QVariant actual, expected;
    } columns[] = {
        {"serverId", m.serverId, QString()},
        {"senderId", m.senderId, kMe},
        {"receiverId", m.receiverId, friendId},
        {"type", m.type, QStringLiteral("flash")},
        {"message", m.message, sharedPostCardText(post)},
        {"uploadProgress", m.uploadProgress, qint64(100)},
        {"mediaUrl", m.mediaUrl, QString()},
        {"mediaCoverUrl", m.mediaCoverUrl, QString()},
        {"width", m.width, qint64(0)},
        {"height", m.height, qint64(0)},
        {"uploadStatue", m.uploadStatue, true},
        {"errorMsg", m.errorMsg, QString()},
        {"isRead", m.isRead, false},
        {"channelId", m.channelId, channel},
        {"replyId", m.replyId, QStringLiteral("none")},
        {"groupId", m.groupId, QString()},
        {"avatar", m.avatar, QString()},
        {"nickName", m.nickName, QString()},
        {"extend", m.extend, QString()},
        {"version", m.version, qint64(1)},
        {"isAtme", m.isAtme, false},
        {"isReadVoice", m.isReadVoice, false},
    };
    for (const Column &c : columns)
        EXPECT_EQ(c.actual.toString(), c.expected.toString()) << c.name;
    // 32 hex digits and 4 hyphens; QUuid's default form with braces would be 38 long.
    EXPECT_EQ(m.id.size(), 36); // a UUID
    EXPECT_LE(std::abs(m.createTime.msecsTo(QDateTime::currentDateTime())), 60'000);
    const auto conversation = runTask(db->getConversationById(channel));
    // The conversation's userId is the other person, not the one who shares.
    EXPECT_EQ(conversation->userId, friendId);
    EXPECT_EQ(conversation->lastMsgId, m.id);

    // A second share: one more message, the conversation as it was.
    moments->sharePostToChat(sandbox::momentsPostId(0), friendId);
    ASSERT_TRUE(waitUntil([&] { return messagesOf(channel).size() == 2; }));
    // Still the first message's id: sharing into an existing conversation leaves its lastMsgId
    // alone. The reference m stays valid because it points into the list read earlier, not into
    // the database.
    EXPECT_EQ(runTask(db->getConversationById(channel))->lastMsgId, m.id);
}

TEST_F(SharePost, OneConversationWhicheverOfTheTwoShares)
{
    // Each pair appears in both directions and must give one id. The first pair has ids of
    // different lengths, the second of equal length, where 100012 goes before 100001.
    struct Case {
        QString me, other, channel;
    } cases[] = {
        {"100001", "200", "100001200"},
        {"200", "100001", "100001200"},
        {"100001", "100012", "100012100001"},
        {"100012", "100001", "100012100001"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(buildChannelId(c.other, c.me), c.channel) << c.me.toStdString() << " " << c.other.toStdString();
}

TEST_F(SharePost, NoSignedInUserIdStoresNothing)
{
    signIn();
    MomentsController *moments = feed();
    // The share reads the missing id (the session signs out, closing its
    // database) and stops before the database: nothing is written to a
    // closed database (which would throw here).
    users->removeUserValue(userStoreKeyText(UserStoreKey::id));
    // The wait belongs inside the check, so that work the share leaves for later also runs while
    // exceptions are watched for.
    EXPECT_NO_THROW({
        moments->sharePostToChat(sandbox::momentsPostId(0), QStringLiteral("200"));
        spin(300);
    });
    EXPECT_FALSE(locator().find<AppStateController>()->isSignedIn());
}

TEST_F(SharePost, ThePickerAndItsQuestion)
{
    addContact(friendRow("200", "Zoe Adams"));
    addContact(friendRow("205", "Marco Rossi"));
    signIn();
    MomentsController *moments = feed();
    attachCommunityHomeController()->setCurrentTab(1);
    auto renderer = std::make_unique<PageRenderer>();
    // Finds the first item of that name, depth first, among the items shown; nullptr therefore
    // means absent or hidden, which the closing checks rely on. It walks visual children from the
    // window's content item, so it isn't limited to the page's own subtree. The std::function is
    // there so the lambda can call itself.
    const auto item = [&](const QString &name) -> QQuickItem * {
        std::function<QQuickItem *(QQuickItem *)> shownIn = [&](QQuickItem *root) -> QQuickItem * {
            // A hidden item ends the search of its whole branch. Opacity isn't looked at, so an
            // item that is still fading out counts as shown.
            if (!root || !root->isVisible())
                return nullptr;
            if (root->objectName() == name)
                return root;
            for (QQuickItem *child : root->childItems())
                if (QQuickItem *found = shownIn(child))
                    return found;
            return nullptr;
        };
        return shownIn(renderer->window()->contentItem());
    };
    const auto texts = [&] { return visibleTexts(renderer->window()->contentItem()); };
    const auto save = [&](const QString &name) {
        spin(300);
        renderer->window()->grabWindow().save(outputDir(QStringLiteral("moments")) + QLatin1Char('/') + name +
                                              QStringLiteral(".png"));
    };
    const QString channel = buildChannelId(QStringLiteral("205"), kMe);
    // Counts over all four rounds, because the messages stay in the database while the page is
    // rendered anew: 1 after the first OK, 4 after the last.
    int shared = 0;
    const QVariant marco =
        QVariantMap{{"contactId", "205"}, {"name", "Marco Rossi"}, {"avatarUrl", ""}, {"initial", "M"}};
    for (const QString theme : {"dark", "light"}) {
        for (QSize size : {QSize(1280, 800), QSize(393, 851)}) {
            SCOPED_TRACE((theme + QString::number(size.width())).toStdString());
            RenderOptions o;
            o.frame = QStringLiteral("AppRouteFrame");
            o.size = size;
            o.themeMode = theme;
            o.properties = {{"routeArguments", QVariantMap{}}};
            o.settleMs = 400;
            ASSERT_FALSE(
                renderer->render(QUrl(QStringLiteral("qrc:/Quorvi/Community/CommunityHomePage.qml")), o).isNull())
                << renderer->errorText().toStdString();
            // 1280 wide gives "desktop-" and 393 gives "compact-", so each round writes its own
            // pair of pictures, such as share-picker-desktop-dark.png.
            const QString tag = (size.width() >= 960 ? QStringLiteral("desktop-") : QStringLiteral("compact-")) + theme;
            QQuickItem *card = item("postCard-0");
            ASSERT_TRUE(card);
            // Emits the signal by name instead of sending a mouse press, so the button's place on
            // screen doesn't matter. The search starts at the card to get this post's button.
            QMetaObject::invokeMethod(findItem(card, "postShare"), "clicked");
            spin(500);
            ASSERT_TRUE(item("contactIndexList"));
            ASSERT_TRUE(waitUntil([&] { return texts().contains(QStringLiteral("Marco Rossi")); }))
                << texts().join('|').toStdString();
            EXPECT_TRUE(texts().contains(QStringLiteral("Select Contact")));
            save(QStringLiteral("share-picker-") + tag);

            // Marco: the question; Cancel keeps the picker.
            QQuickItem *list = item("contactIndexList");
            // Stands in for a tap on Marco's row. The argument is passed as QVariant because
            // invokeMethod matches parameter types exactly.
            QMetaObject::invokeMethod(list, "selected", Q_ARG(QVariant, marco));
            spin(300);
            EXPECT_TRUE(texts().contains(QStringLiteral("Share To :")));
            EXPECT_TRUE(texts().contains(QStringLiteral("[Moments] Marco Rossi")));
            save(QStringLiteral("share-confirm-") + tag);
            QMetaObject::invokeMethod(item("sharePostCancel"), "clicked");
            spin(300);
            EXPECT_FALSE(texts().contains(QStringLiteral("Share To :")));
            EXPECT_TRUE(item("contactIndexList"));
            // Cancel stores nothing, so the count is still that of the earlier rounds: 0 in the
            // first, 1 in the second.
            EXPECT_EQ(messagesOf(channel).size(), shared);

            // Again, and OK: stored, both closed.
            QMetaObject::invokeMethod(item("contactIndexList"), "selected", Q_ARG(QVariant, marco));
            spin(300);
            QMetaObject::invokeMethod(item("sharePostOk"), "clicked");
            // Raised before the wait, so the condition below looks for exactly one message more
            // than before OK.
            ++shared;
            ASSERT_TRUE(waitUntil([&] { return messagesOf(channel).size() == shared; }));
            // Gives the picker and the question time to disappear before the checks that neither
            // is shown.
            spin(400);
            EXPECT_FALSE(item("contactIndexList"));
            EXPECT_FALSE(texts().contains(QStringLiteral("Share To :")));
            // Sharing to a chat neither adds a post to the feed nor removes one.
            EXPECT_EQ(moments->postCount(), 30);
        }
    }
}
