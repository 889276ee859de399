// Another user's page and his connection lists rendered at both window
// sizes in both themes (PNGs under <test-output>/community): a friend with
// pictures and videos (the friend actions, the "+n" tile), a stranger (the
// request button), oneself (no Follow, no request), a profile that could
// not be had (its error and retry), and the fans list with its entries and
// empty; a user's flash feed with posts (desktop rows, phone cards), without
// posts and failed, and a post's comment page over it.
#include "chattesting.h"
#include "communitydata.h"
#include "pagerender.h"
#include "socialdata.h"
#include "userconnectionscontroller.h"
#include "userdetailcontroller.h"
#include "userpostscontroller.h"

#include <QQuickItem>
#include <QSet>

#include "qtprinters.h"

using namespace quorvi;
using namespace quorvi::test;

namespace {

const QString kSubdir = QStringLiteral("community");
const QString kPilot = QStringLiteral("100012");
const QString kPilotChannel = QStringLiteral("100012100001");

// Each test opens a controller, waits for its answer, then passes it through renderFour and asks
// shown about the page left by that last render. The renderer and the set of finished names belong
// to the fixture object, so every test starts with fresh ones.
class UserPageRender : public ChatTest {
protected:
    static QUrl detailPage() { return QUrl(QStringLiteral("qrc:/Quorvi/Community/users/UserDetailPage.qml")); }
    static QUrl connectionsPage() { return QUrl(QStringLiteral("qrc:/Quorvi/Community/users/UserConnectionsPage.qml")); }
    static QUrl flashPage() { return QUrl(QStringLiteral("qrc:/Quorvi/Community/users/UserFlashFeedPage.qml")); }
    static QUrl commentsPage() { return QUrl(QStringLiteral("qrc:/Quorvi/Community/users/UserPostCommentsPage.qml")); }

    // The map comes in by value, so the caller's properties stay untouched. The controller is
    // inserted last and replaces an entry of the same key.
    RenderOptions options(QObject *controller, QVariantMap extra = {})
    {
        RenderOptions o;
        o.frame = QStringLiteral("AppRouteFrame");
        // The variant holds a bare pointer and owns nothing, so the controller has to live through
        // the render and the checks after it.
        extra.insert(QStringLiteral("controller"), QVariant::fromValue(controller));
        o.properties = extra;
        o.settleMs = 250;
        return o;
    }
    // Returns only once loading has ended, whether with a profile or with a failure, so the failed
    // page can use it too. A timeout is recorded with EXPECT, since ASSERT cannot be used in a
    // function that returns a value, and the controller is returned all the same.
    std::unique_ptr<UserDetailController> open(const QString &userId)
    {
        auto c = std::make_unique<UserDetailController>(userId);
        c->onInit();
        EXPECT_TRUE(waitUntil([&] { return !c->loading(); }));
        return c;
    }
    // False means either that no item has this name or that it is there but hidden; a hidden
    // parent counts as well, as isVisible gives the effective state. The answer concerns the
    // renderer's current root item.
    bool shown(const char *name) const
    {
        QQuickItem *item = findItem(renderer.rootItem(), QString::fromLatin1(name));
        return item && item->isVisible();
    }
    // Renders both layouts of both themes; then, for the checks, the given size once more.
    void renderFour(const QUrl &url, const QString &name, const RenderOptions &o, QSize check)
    {
        // Tests call this once per check size with the same name, so the four PNGs are made on the
        // first call only. The name is stored before rendering, so a failed renderAll is reported
        // once and not tried again for the second size.
        if (!m_rendered.contains(name)) {
            m_rendered.insert(name);
            EXPECT_EQ(renderer.renderAll(url, kSubdir, name, o).size(), 4) << renderer.errorText().toStdString();
        }
        // This render has to come last, because shown looks at what it leaves behind. The copy
        // keeps the caller's options free of the check size.
        RenderOptions again = o;
        again.size = check;
        // ASSERT leaves only this function; the caller goes on to its own checks.
        ASSERT_FALSE(renderer.render(url, again).isNull()) << renderer.errorText().toStdString();
    }

    PageRenderer renderer;
    QSet<QString> m_rendered;
};

} // namespace

TEST_F(UserPageRender, AFriendWithMedia)
{
    signIn();
    // The friendship is set up on both sides: in the sandbox's book for the server's answers and
    // as a contact row on the client.
    sandbox().state<sandbox::ChatSandbox>().books[kMe].addFriend(kPilot, QStringLiteral("Aiko Pilot"), QStringLiteral("Aiko"));
    addContact(friendRow(kPilot, QStringLiteral("Aiko Pilot"), QStringLiteral("Aiko")));
    addConversation(kPilotChannel, kPilot, minutesAgo(60));
    runTask(db->setConversationPinned(kPilotChannel, true));
    // Five pictures from the friend, 50 down to 46 minutes old, so m4 is the newest and all are
    // younger than the conversation's 60 minutes. They are enough for the "+n" tile checked below.
    for (int i = 0; i < 5; ++i) {
        ChatRecordCompanion m = chatMessage(QStringLiteral("m%1").arg(i), kPilotChannel, kPilot, QStringLiteral("image"),
                                            QStringLiteral("https://x.test/media-%1").arg(i), minutesAgo(50 - i));
        addMessage(m);
    }
    const auto c = open(kPilot);
    for (QSize size : {QSize(1280, 800), QSize(393, 851)}) {
        SCOPED_TRACE(size.width());
        renderFour(detailPage(), QStringLiteral("user-friend"), options(c.get()), size);
        EXPECT_TRUE(shown("userFriendActions"));
        EXPECT_FALSE(shown("userFriendRequest"));
        EXPECT_TRUE(shown("userFollow"));
        EXPECT_TRUE(shown("userMediaMore"));
        EXPECT_FALSE(shown("userDetailLoading"));
    }
}

TEST_F(UserPageRender, AStrangerOneselfAndAFailure)
{
    signIn();
    const auto stranger = open(QStringLiteral("300204")); // takes no requests
    for (QSize size : {QSize(1280, 800), QSize(393, 851)}) {
        renderFour(detailPage(), QStringLiteral("user-stranger"), options(stranger.get()), size);
        EXPECT_TRUE(shown("userFriendRequest"));
        EXPECT_FALSE(shown("userFriendActions"));
        EXPECT_FALSE(shown("userMediaTile"));
    }
    const auto self = open(kMe);
    for (QSize size : {QSize(1280, 800), QSize(393, 851)}) {
        renderFour(detailPage(), QStringLiteral("user-self"), options(self.get()), size);
        EXPECT_FALSE(shown("userFollow"));
        EXPECT_FALSE(shown("userFriendRequest"));
    }
    // Set only after the stranger and oneself have loaded, so the fault meets just the controller
    // opened next.
    sandbox().state<sandbox::SocialSandbox>().faults.insert(QStringLiteral("user-info"), QStringLiteral("business"));
    const auto failed = open(QStringLiteral("300201"));
    for (QSize size : {QSize(1280, 800), QSize(393, 851)}) {
        renderFour(detailPage(), QStringLiteral("user-failed"), options(failed.get()), size);
        EXPECT_TRUE(shown("userDetailFailed"));
        EXPECT_TRUE(shown("userDetailRetry"));
        EXPECT_FALSE(shown("userDetailLoading"));
    }
}

TEST_F(UserPageRender, FansListFullAndEmpty)
{
    signIn();
    auto &social = sandbox().state<sandbox::SocialSandbox>();
    social.fansCounts.insert(kPilot, 65);
    UserConnectionsController fans(kPilot, true);
    fans.onInit();
    // Of the 65 fans only the first page of 30 is loaded, as nothing here asks for more.
    ASSERT_TRUE(waitUntil([&] { return fans.entries()->rowCount() == 30; }));
    for (QSize size : {QSize(1280, 800), QSize(393, 851)}) {
        // The page's own "fans" and "userId" repeat what the controller was built with; keep the
        // two in step.
        renderFour(connectionsPage(), QStringLiteral("user-fans"), options(&fans, {{"fans", true}, {"userId", kPilot}}), size);
        EXPECT_TRUE(shown("connectionCard"));
        EXPECT_FALSE(shown("connectionsEmpty"));
    }
    social.fansCounts.insert(QStringLiteral("300202"), 0);
    UserConnectionsController none(QStringLiteral("300202"), false);
    none.onInit();
    // A row count of 0 would already hold before the answer came, so the wait is for the end of
    // paging.
    ASSERT_TRUE(waitUntil([&] { return none.paging()->noMore(); }));
    for (QSize size : {QSize(1280, 800), QSize(393, 851)}) {
        renderFour(connectionsPage(), QStringLiteral("user-following-empty"),
                   options(&none, {{"fans", false}, {"userId", QStringLiteral("300202")}}), size);
        EXPECT_TRUE(shown("connectionsEmpty"));
        EXPECT_FALSE(shown("connectionsRetry"));
    }
}

TEST_F(UserPageRender, FlashFeedWithPostsWithoutAndFailed)
{
    signIn();
    UserPostsController pilot(kPilot);
    pilot.onInit();
    ASSERT_TRUE(waitUntil([&] { return pilot.posts()->count() == 12; }));
    for (QSize size : {QSize(1280, 800), QSize(393, 851)}) {
        SCOPED_TRACE(size.width());
        renderFour(flashPage(), QStringLiteral("flash-posts"), options(&pilot, {{"userId", kPilot}}), size);
        // The layout changes at a width of 960: 1280 must show the row and hide the card, 393 the
        // reverse.
        EXPECT_EQ(shown("userPostRow-0"), size.width() >= 960);
        EXPECT_EQ(shown("userPostCard-0"), size.width() < 960);
        EXPECT_FALSE(shown("flashEmpty"));
    }
    // Reading the first post relies on the wait for 12 posts above, which ends the test if they
    // never arrive.
    const QString postId = pilot.posts()->posts().at(0).id;
    RenderOptions comments = options(nullptr, {{"feed", QVariant::fromValue(&pilot)}, {"postId", postId}});
    // The comment page is given the feed and a post id instead of a controller, so the null entry
    // that options put in is taken out again.
    comments.properties.remove(QStringLiteral("controller"));
    for (QSize size : {QSize(1280, 800), QSize(393, 851)}) {
        renderFour(commentsPage(), QStringLiteral("flash-comments"), comments, size);
        EXPECT_TRUE(shown("userPostCommentsCard"));
        EXPECT_TRUE(shown("userPostCommentsLike"));
    }

    UserPostsController none(QStringLiteral("300202"));
    none.onInit();
    ASSERT_TRUE(waitUntil([&] { return none.paging()->noMore(); }));
    for (QSize size : {QSize(1280, 800), QSize(393, 851)}) {
        renderFour(flashPage(), QStringLiteral("flash-empty"), options(&none, {{"userId", QStringLiteral("300202")}}), size);
        EXPECT_TRUE(shown("flashEmpty"));
        EXPECT_FALSE(shown("flashRetry"));
    }
    // Set after the earlier feeds have loaded. The pilot's posts are asked for again by a new
    // controller, which starts without a list and so ends in the failed state.
    sandbox().state<sandbox::MomentsSandbox>().userArticleFault = QStringLiteral("http");
    UserPostsController failed(kPilot);
    failed.onInit();
    ASSERT_TRUE(waitUntil([&] { return failed.failed(); }));
    for (QSize size : {QSize(1280, 800), QSize(393, 851)}) {
        renderFour(flashPage(), QStringLiteral("flash-failed"), options(&failed, {{"userId", kPilot}}), size);
        EXPECT_TRUE(shown("flashRetry"));
    }
}
