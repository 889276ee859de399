// The moments feed rendered from the sandbox's book at both window sizes
// in both themes (PNGs under <test-output>/moments): the community home's
// Moments tab (cards of one, three and nine pictures, a video, a text-only
// post of the signed-in user), the empty feed, a card's menu on one's own
// and on another's post with the delete confirmation, and a post's detail
// page.
#include "communitydata.h"
#include "communitypages.h"
#include "momentscontroller.h"
#include "pagerender.h"
#include "routestage.h"
#include "sandboxfixture.h"
#include "storekeys.h"
#include "toastcenter.h"

#include <QQuickItem>
#include <QQuickWindow>

#include "qtprinters.h"

using namespace quorvi;
using namespace quorvi::test;

namespace {

const QString kSubdir = QStringLiteral("moments");

QUrl page(const char *file)
{
    return QUrl(QStringLiteral("qrc:/Quorvi/Community/") + QLatin1String(file));
}

class MomentsRender : public SandboxTest {
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        ToastCenter::instance()->reset();
        userId = signInAs(QStringLiteral("demo@quorvi.test"), false);
    }
    void TearDown() override
    {
        renderer.reset();
        ToastCenter::instance()->reset();
        SandboxTest::TearDown();
    }
    MomentsController *feed()
    {
        MomentsController *c = attachMomentsController();
        EXPECT_TRUE(waitUntil([&] { return !c->loading(); }));
        return c;
    }
    static RenderOptions framed(QSize size, const QString &theme = QStringLiteral("dark"), QVariantMap properties = {})
    {
        RenderOptions o;
        o.frame = QStringLiteral("AppRouteFrame");
        o.size = size;
        o.themeMode = theme;
        o.properties = properties;
        o.settleMs = 400;
        return o;
    }
    QQuickItem *item(const QString &name) const
    {
        return renderer->rootItem() ? findItem(renderer->window()->contentItem(), name) : nullptr;
    }
    // The shown item of that name: every card holds its own menu and
    // dialog, so the first of a name may be another card's closed one.
    static QQuickItem *shownIn(QQuickItem *root, const QString &name)
    {
        if (!root || !root->isVisible())
            return nullptr;
        if (root->objectName() == name)
            return root;
        for (QQuickItem *child : root->childItems()) {
            if (QQuickItem *found = shownIn(child, name))
                return found;
        }
        return nullptr;
    }
    QQuickItem *shownItem(const QString &name) const
    {
        return renderer->rootItem() ? shownIn(renderer->window()->contentItem(), name) : nullptr;
    }
    bool shown(const QString &name) const { return shownItem(name) != nullptr; }
    QStringList texts() const { return visibleTexts(renderer->window()->contentItem()); }
    void save(const QString &name) const
    {
        spin(300);
        renderer->window()->grabWindow().save(outputDir(kSubdir) + QLatin1Char('/') + name + QStringLiteral(".png"));
    }

    QString userId;
    std::unique_ptr<PageRenderer> renderer = std::make_unique<PageRenderer>();
};

QString sizeName(QSize size)
{
    return size.width() >= 960 ? QStringLiteral("desktop") : QStringLiteral("compact");
}

} // namespace

TEST_F(MomentsRender, TheFeedItsCardsAndTheirMenus)
{
    MomentsController *moments = feed();
    ASSERT_EQ(moments->postCount(), 30);
    attachCommunityHomeController()->setCurrentTab(1);
    const QVariantMap onRoute{{"routeArguments", QVariantMap{}}};
    for (const QString theme : {"dark", "light"}) {
        for (QSize size : {QSize(1280, 800), QSize(393, 851)}) {
            SCOPED_TRACE((theme + sizeName(size)).toStdString());
            ASSERT_FALSE(renderer->render(page("CommunityHomePage.qml"), framed(size, theme, onRoute)).isNull())
                << renderer->errorText().toStdString();
            ASSERT_TRUE(shown("momentsList"));
            EXPECT_TRUE(shown("postCard-0"));
            EXPECT_TRUE(texts().contains(moments->posts()->posts().front().nickName));
            const QString tag = sizeName(size) + QLatin1Char('-') + theme;
            save(QStringLiteral("feed-top-") + tag);
            // Further down: the own text-only post, the video, nine pictures.
            // The cards scrolled up stay inside the list: the header above is drawn as before.
            QQuickItem *header = shownItem(size.width() >= 960 ? "communityHeader" : "communityTabs");
            ASSERT_TRUE(header);
            const QRect headerBox = header->mapRectToScene(header->boundingRect()).toAlignedRect();
            spin(300);
            const QImage headerAtTop = renderer->window()->grabWindow().copy(headerBox);
            QQuickItem *list = item("momentsList");
            QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, 2), Q_ARG(int, 0 /* Beginning */));
            save(QStringLiteral("feed-video-") + tag);
            list->setProperty("contentY", list->property("contentY").toReal() - 120); // the card above half shown
            spin(300);
            EXPECT_TRUE(renderer->window()->grabWindow().copy(headerBox) == headerAtTop) << "a card drawn over the header";
            QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, 4), Q_ARG(int, 0));
            save(QStringLiteral("feed-nine-") + tag);

            // The menus: Delete on one's own post (index 2), the follow item on another's.
            QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, 1), Q_ARG(int, 0));
            spin(100);
            QQuickItem *own = item("postCard-2");
            ASSERT_TRUE(own);
            QQuickItem *ownMenu = findItem(own, "postMenuButton");
            QMetaObject::invokeMethod(ownMenu, "clicked");
            spin(200);
            EXPECT_TRUE(shown("postMenuDelete"));
            EXPECT_FALSE(shown("postMenuFollow"));
            EXPECT_TRUE(shown("postMenuShare"));
            save(QStringLiteral("menu-own-") + tag);
            QMetaObject::invokeMethod(shownItem("postMenuDelete"), "triggered");
            spin(200);
            EXPECT_TRUE(texts().contains(QStringLiteral("Warning")));
            save(QStringLiteral("delete-confirm-") + tag);
            QMetaObject::invokeMethod(shownItem("postDeleteCancel"), "clicked");
            spin(200);
            EXPECT_EQ(moments->postCount(), 30); // Cancel deletes nothing
            QMetaObject::invokeMethod(findItem(item("postCard-1"), "postMenuButton"), "clicked");
            spin(200);
            EXPECT_FALSE(shown("postMenuDelete"));
            EXPECT_TRUE(shown("postMenuFollow"));
            save(QStringLiteral("menu-other-") + tag);
            // The translated "Subscribe" reads "Favorite" in English.
            EXPECT_TRUE(texts().contains("Favorite")) << texts().join('|').toStdString();
        }
    }
}

TEST_F(MomentsRender, AnEmptyFeedAndAPostsDetailPage)
{
    sandbox().state<sandbox::MomentsSandbox>().postCount = 0;
    MomentsController *moments = feed();
    attachCommunityHomeController()->setCurrentTab(1);
    for (QSize size : {QSize(1280, 800), QSize(393, 851)}) {
        ASSERT_FALSE(renderer->render(page("CommunityHomePage.qml"), framed(size, "dark", {{"routeArguments", QVariantMap{}}})).isNull());
        EXPECT_TRUE(shown("momentsEmpty"));
        EXPECT_TRUE(texts().contains("No data yet")) << texts().join('|').toStdString();
        save(QStringLiteral("feed-empty-") + sizeName(size));
    }

    sandbox().state<sandbox::MomentsSandbox>().postCount = 59;
    moments->reloadMoments();
    ASSERT_TRUE(waitUntil([&] { return moments->postCount() == 30; }));
    const QString id = sandbox::momentsPostId(4); // nine pictures
    const QVariantMap args{{"routeArguments", QVariantMap{{"postId", id}}}};
    for (const QString theme : {"dark", "light"}) {
        for (QSize size : {QSize(1280, 800), QSize(393, 851)}) {
            SCOPED_TRACE((theme + sizeName(size)).toStdString());
            ASSERT_FALSE(renderer->render(page("PostDetailPage.qml"), framed(size, theme, args)).isNull())
                << renderer->errorText().toStdString();
            EXPECT_TRUE(shown("postDetailCard"));
            EXPECT_TRUE(shown("postDetailLike"));
            EXPECT_FALSE(shown("postActions")); // the detail form has no action bar
            save(QStringLiteral("detail-") + sizeName(size) + QLatin1Char('-') + theme);
        }
    }
    // Its like button likes the feed's post.
    QMetaObject::invokeMethod(item("postDetailLike"), "clicked");
    ASSERT_TRUE(waitUntil([&] { return moments->posts()->find(id)->isLike; }));
}

TEST_F(MomentsRender, ThePostsCommentsItsReplyChipAndAThread)
{
    users->writeUserValue(UserStoreKey::id, userId);
    MomentsController *moments = feed();
    const QString id = sandbox::momentsPostId(0); // 75 comments
    ASSERT_TRUE(moments->posts()->find(id));
    const QVariantMap args{{"routeArguments", QVariantMap{{"postId", id}}}};
    for (const QString theme : {"dark", "light"}) {
        for (QSize size : {QSize(1280, 800), QSize(393, 851)}) {
            SCOPED_TRACE((theme + sizeName(size)).toStdString());
            RenderOptions o = framed(size, theme, args);
            o.ready = [this](QQuickItem *) { return shown("commentRow-0"); };
            ASSERT_FALSE(renderer->render(page("PostDetailPage.qml"), o).isNull()) << renderer->errorText().toStdString();
            EXPECT_TRUE(shown("postDetailCard"));
            EXPECT_TRUE(shown("postDetailLike"));
            EXPECT_TRUE(shown("commentRepliesPreview"));
            EXPECT_TRUE(texts().contains("More 3 Comments")) << texts().join('|').toStdString();
            const QString tag = sizeName(size) + QLatin1Char('-') + theme;
            save(QStringLiteral("comments-") + tag);
            // Reply to the first comment: the chip; its press clears it.
            QMetaObject::invokeMethod(findItem(item("commentRow-0"), "commentReply"), "clicked");
            spin(100);
            EXPECT_TRUE(shown("commentReplyChip"));
            EXPECT_TRUE(item("commentInput")->hasActiveFocus()); // the reply is typed at once
            // The text keeps most of the field beside or under the chip (on a phone it had a few letters).
            EXPECT_GT(item("commentInput")->width(), item("commentInputBar")->width() * 0.5);
            EXPECT_TRUE(texts().contains(QStringLiteral("Reply @") + findItem(item("commentRow-0"), "commentNickName")->property("text").toString()));
            save(QStringLiteral("comments-reply-") + tag);
            QMetaObject::invokeMethod(item("commentReplyChip"), "clicked");
            spin(50);
            EXPECT_FALSE(shown("commentReplyChip"));
        }
    }

    // The replies of the first comment, under it.
    const QVariantMap root = moments->posts()->find(id) ? QVariantMap{{"id", "c-880000-1"}, {"nickName", "Root"}, {"content", "Root text"}}
                                                       : QVariantMap{};
    const QVariantMap thread{{"routeArguments", QVariantMap{{"articleId", id}, {"threadRootId", "c-880000-1"}, {"root", root}}}};
    for (QSize size : {QSize(1280, 800), QSize(393, 851)}) {
        RenderOptions o = framed(size, "dark", thread);
        o.ready = [this](QQuickItem *) { return shown("commentRow-0"); };
        ASSERT_FALSE(renderer->render(page("CommentThreadPage.qml"), o).isNull()) << renderer->errorText().toStdString();
        EXPECT_TRUE(shown("commentThreadRoot"));
        EXPECT_TRUE(texts().contains("Comments"));
        save(QStringLiteral("thread-") + sizeName(size));
    }
}

// Opened by their routes as the app opens them (the arguments come after the
// page is built): the detail page finds the feed's post, the thread page the
// comments below it, so the card and the like buttons show and act.
TEST_F(MomentsRender, PagesOpenedByTheirRoutesFindTheirPostAndComment)
{
    users->writeUserValue(UserStoreKey::id, userId);
    MomentsController *moments = feed();
    const QString id = sandbox::momentsPostId(0);
    ASSERT_TRUE(moments->posts()->find(id));
    RouteStage stage;
    ASSERT_TRUE(stage.start());
    moments->openPostDetail(id);
    ASSERT_TRUE(stage.settled());
    QQuickItem *detail = stage.topPage();
    ASSERT_TRUE(detail);
    ASSERT_TRUE(waitUntil([&] { return shownIn(detail, "commentRow-0") != nullptr; }));
    EXPECT_TRUE(shownIn(detail, "postDetailCard"));
    QQuickItem *like = shownIn(detail, "postDetailLike");
    ASSERT_TRUE(like);
    QMetaObject::invokeMethod(like, "clicked");
    ASSERT_TRUE(waitUntil([&] { return moments->posts()->find(id)->isLike; }));

    QQuickItem *firstRow = shownIn(detail, "commentRow-0");
    const QVariantMap root = firstRow->property("entry").toMap();
    ASSERT_FALSE(root.value("id").toString().isEmpty());
    CommunityPages::instance()->openCommentThread(id, root);
    ASSERT_TRUE(stage.settled());
    QQuickItem *thread = stage.topPage();
    ASSERT_TRUE(thread && thread != detail);
    ASSERT_TRUE(waitUntil([&] { return shownIn(thread, "commentThreadRoot") != nullptr; }));
    EXPECT_TRUE(thread->property("below").value<QObject *>());
    EXPECT_TRUE(shownIn(thread, "commentThreadLike"));
}

// A window widened or narrowed with the post's page at its top keeps it at
// its top: the card's height changes with its width, and the list stayed
// where it was, with the card's author under the page's bar.
TEST_F(MomentsRender, APostsPageStaysAtItsTopAcrossAResize)
{
    users->writeUserValue(UserStoreKey::id, userId);
    MomentsController *moments = feed();
    const QString id = sandbox::momentsPostId(0);
    ASSERT_TRUE(moments->posts()->find(id));
    RenderOptions o = framed({393, 851}, "light", {{"routeArguments", QVariantMap{{"postId", id}}}});
    o.ready = [this](QQuickItem *) { return shown("commentRow-0"); };
    ASSERT_FALSE(renderer->render(page("PostDetailPage.qml"), o).isNull()) << renderer->errorText().toStdString();
    QQuickItem *list = item("commentList");
    ASSERT_TRUE(list);
    for (QSize size : {QSize(1700, 900), QSize(393, 851), QSize(1280, 800)}) {
        SCOPED_TRACE(sizeName(size).toStdString());
        renderer->window()->resize(size);
        spin(300);
        EXPECT_TRUE(list->property("atYBeginning").toBool())
            << list->property("contentY").toReal() << " from " << list->property("originY").toReal();
    }
}
