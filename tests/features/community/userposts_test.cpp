// One user's flash feed: a user-article record read into a post (the kind
// of its resource code, every address a resource, the records a page
// refuses), and UserPostsController against the sandbox's book: pages of
// 30 (short, exactly 30, none, 65; a refresh after the end), failed and
// unreadable pages, a refresh dropping the running page, like and collect
// by the post's id after the list moved, follow by its author, a double
// press, and the delete of one's own post with every count that shows it.
#include "chattesting.h"
#include "communitydata.h"
#include "communitypages.h"
#include "jsonnumbers.h"
#include "jsonread.h"
#include "momentscontroller.h"
#include "socialdata.h"
#include "storekeys.h"
#include "userdetailcontroller.h"
#include "userposts.h"
#include "userpostscontroller.h"

#include <QSignalSpy>

#include "qtprinters.h"

using namespace quorvi;
using namespace quorvi::test;

namespace {

const QDateTime kReplyTime = QDateTime::fromSecsSinceEpoch(1766000000);

ArticleRecord recordOf(const char *json)
{
    return ArticleRecord::fromJson(parseExactJson(QByteArray(json)).object());
}

} // namespace

TEST(UserPostModel, RecordsMapToFlashPosts)
{
    struct Case {
        const char *json;
        QString kind;
    };
    const Case cases[] = {
        {R"({"resourceType": 0, "resourceList": ["https://a.test/1.png", "https://a.test/2.png"], "gmtCreate": 1765990000000})", "image"},
        {R"({"resourceType": 1, "resourceList": ["https://v.test/1.mp4"], "gmtCreate": 1765990000000})", "video"},
        {R"({"resourceType": 2, "resourceList": ["https://s.test/1.mp3"], "gmtCreate": 1765990000000})", "audio"},
        {R"({"resourceType": 3, "resourceList": ["https://d.test/1.pdf"], "gmtCreate": 1765990000000})", ""},
        {R"({"resourceType": 7, "resourceList": [], "gmtCreate": 1765990000000})", ""},
        {R"({"resourceList": [], "gmtCreate": 1765990000000})", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.json);
        const ArticleRecord record = recordOf(c.json);
        const CommunityPost post = communityPostFromUserArticle(record, kReplyTime);
        EXPECT_EQ(post.resourceType, c.kind);
        ASSERT_EQ(post.resourceList.size(), record.resourceList->size());
        for (qsizetype i = 0; i < post.resourceList.size(); ++i) {
            const PostResource &r = post.resourceList.at(i);
            const QString url = record.resourceList->at(i);
            EXPECT_EQ(r.resourceUrl, url);
            EXPECT_EQ(r.resourceUrlThemp, url);
            EXPECT_EQ(r.cover, url);
            EXPECT_EQ(r.resourceType, c.kind);
            EXPECT_EQ(r.id, QString());
            EXPECT_EQ(r.gmtCreate, kReplyTime);
            EXPECT_EQ(r.gmtModified, kReplyTime);
        }
        EXPECT_EQ(post.createTime, QDateTime::fromMSecsSinceEpoch(1765990000000));
        EXPECT_EQ(post.publicType, 1);
    }

    const CommunityPost full = communityPostFromUserArticle(
        recordOf(R"({"id": 9007199254740993, "userId": 100012, "nickname": "Aiko", "avatar": "https://a.test/a.png",
            "title": "Pilot", "titleIcon": "https://a.test/t.png", "context": "Gold long", "resourceType": 0,
            "reviewerCount": 120, "commentCount": 4, "likeCount": 9, "liked": true, "favorite": true,
            "gmtCreate": "1765990000", "resourceList": []})"),
        kReplyTime);
    EXPECT_EQ(full.id, "9007199254740993");
    EXPECT_EQ(full.authorId, "100012");
    EXPECT_EQ(full.nickName, "Aiko");
    EXPECT_EQ(full.text, "Gold long");
    EXPECT_EQ(full.titleIcon, "https://a.test/t.png");
    EXPECT_EQ(full.readCount, 120);
    EXPECT_EQ(full.commentCount, 4);
    EXPECT_EQ(full.likeCount, 9);
    EXPECT_TRUE(full.isLike && full.isSubscribe);
    EXPECT_EQ(full.shareCount, 0);

    // Without a creation time or a resource list the record (and its page) fails.
    for (const char *bad : {R"({"resourceList": []})", R"({"gmtCreate": 1765990000000})"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(communityPostFromUserArticle(recordOf(bad), kReplyTime), JsonReadError);
    }
}

namespace {

const QString kPilot = QStringLiteral("100012");

class UserPosts_ : public ChatTest {
protected:
    void SetUp() override
    {
        ChatTest::SetUp();
        signIn();
    }
    sandbox::MomentsSandbox &book() { return sandbox().state<sandbox::MomentsSandbox>(); }
    static QString path(const char *p) { return sandbox::appPath(QStringLiteral("/app-api/v1/") + QLatin1String(p)); }
    int pageRequests() { return int(sandbox().requestsTo(path("friend/user-article-list")).size()); }
    bool networkIdle() { return sandbox().heldCount() == 0; }

    std::unique_ptr<UserPostsController> open(const QString &userId)
    {
        auto c = std::make_unique<UserPostsController>(userId);
        c->onInit();
        EXPECT_TRUE(waitUntil([&] { return !c->paging()->loading(); }));
        return c;
    }
    void toTheEnd(UserPostsController &c)
    {
        while (!c.paging()->noMore()) {
            c.loadMore();
            ASSERT_TRUE(waitUntil([&] { return !c.paging()->loading(); }));
        }
    }
    QStringList idsOf(const UserPostsController &c)
    {
        QStringList ids;
        for (const CommunityPost &p : const_cast<UserPostsController &>(c).posts()->posts())
            ids << p.id;
        return ids;
    }
    const CommunityPost &post(UserPostsController &c, const QString &id) { return *c.posts()->find(id); }
    int articleNumber() { return users->readUserValue<QString>(UserStoreKey::articleNumber).value_or("").toInt(); }
};

} // namespace

TEST_F(UserPosts_, PagesOfThirty)
{
    struct Case {
        int count;
        int afterFirst;
        bool noMoreAfterFirst;
    };
    for (const Case &c : {Case{12, 12, true}, Case{30, 30, false}, Case{0, 0, true}, Case{65, 30, false}}) {
        SCOPED_TRACE(c.count);
        const QString user = QStringLiteral("6000") + QString::number(c.count);
        book().addPostsBy(user, QStringLiteral("Writer %1").arg(c.count), c.count);
        const int before = pageRequests();
        const auto feed = open(user);
        EXPECT_EQ(feed->posts()->count(), c.afterFirst);
        EXPECT_EQ(feed->paging()->noMore(), c.noMoreAfterFirst);
        EXPECT_FALSE(feed->failed()); // none: "No data yet", not the error
        toTheEnd(*feed);
        EXPECT_EQ(feed->posts()->count(), c.count);
        // Only a page that gave posts moves the page on (exactly 30: the
        // second is empty, the list and the page stay).
        EXPECT_EQ(feed->paging()->page(), (c.count + 29) / 30 + 1);
        EXPECT_EQ(pageRequests() - before, c.count / 30 + 1);
        // A refresh after the end starts again and may page on.
        runTask(feed->reloadUserPosts());
        EXPECT_FALSE(feed->refreshing());
        EXPECT_EQ(feed->posts()->count(), std::min(c.count, 30));
        EXPECT_EQ(feed->paging()->noMore(), c.count < 30);
    }
    const auto sent = sandbox().requestsTo(path("friend/user-article-list")).last().json();
    EXPECT_EQ(sent, (QJsonObject{{"page", 1}, {"pageSize", 30}, {"query", QJsonObject{{"id", "600065"}}}}));

    // The pilot's list agrees with his profile's Article figure.
    sandbox().state<sandbox::ChatSandbox>().books[kMe].addFriend(kPilot, QStringLiteral("Aiko Pilot"));
    const auto pilot = open(kPilot);
    toTheEnd(*pilot);
    UserDetailController page(kPilot);
    page.onInit();
    ASSERT_TRUE(waitUntil([&] { return !page.loading(); }));
    ASSERT_TRUE(page.hasProfile());
    EXPECT_EQ(page.profile()->articleNumber, 12);
    EXPECT_EQ(pilot->posts()->count(), 12);
}

TEST_F(UserPosts_, AFailedOrUnreadablePageIsAskedForAgain)
{
    book().addPostsBy(QStringLiteral("600065"), QStringLiteral("Writer"), 65);
    for (const char *fault : {"business", "http", "json", "nodata", "noCreateTime"}) {
        SCOPED_TRACE(fault);
        book().userArticleFault = QString::fromLatin1(fault);
        const auto feed = open(QStringLiteral("600065"));
        EXPECT_EQ(feed->posts()->count(), 0);
        EXPECT_TRUE(feed->failed()); // the error with its retry
        EXPECT_FALSE(feed->paging()->noMore());
        book().userArticleFault.clear();
        feed->loadMore();
        ASSERT_TRUE(waitUntil([&] { return !feed->paging()->loading(); }));
        EXPECT_EQ(feed->posts()->count(), 30);
        EXPECT_FALSE(feed->failed());

        // A later page failing keeps the list and no error shows.
        book().userArticleFault = QString::fromLatin1(fault);
        feed->loadMore();
        ASSERT_TRUE(waitUntil([&] { return !feed->paging()->loading(); }));
        EXPECT_EQ(feed->posts()->count(), 30);
        EXPECT_FALSE(feed->failed());
        EXPECT_EQ(feed->paging()->page(), 2);
        book().userArticleFault.clear();
    }
}

TEST_F(UserPosts_, ARefreshDropsTheRunningPage)
{
    book().addPostsBy(QStringLiteral("600065"), QStringLiteral("Writer"), 65);
    const auto feed = open(QStringLiteral("600065"));
    book().holdUserArticles = true;
    feed->loadMore(); // page 2, held
    ASSERT_TRUE(waitUntil([&] { return sandbox().heldCount() == 1; }));
    EXPECT_TRUE(feed->paging()->loading());
    book().holdUserArticles = false;
    runTask(feed->reloadUserPosts());
    sandbox().releaseAllHeld(sandbox::Sandbox::Release::asAnswered);
    ASSERT_TRUE(waitUntil([&] { return networkIdle() && !feed->paging()->loading(); }));
    EXPECT_EQ(feed->posts()->count(), 30); // page 2's late answer is not appended
    EXPECT_EQ(feed->paging()->page(), 2);
    EXPECT_EQ(idsOf(*feed).first(), QStringLiteral("post-600065-1"));
}

TEST_F(UserPosts_, ActionsGoByIdOneAtATime)
{
    const auto feed = open(kPilot);
    ASSERT_EQ(feed->posts()->count(), 12);
    const QString first = idsOf(*feed).at(0);
    const QString target = idsOf(*feed).at(2);
    const QString next = idsOf(*feed).at(3);
    const int likes = post(*feed, target).likeCount;
    ASSERT_FALSE(post(*feed, target).isLike);

    book().holdPostActions = true;
    auto press = feed->toggleUserPostLike(target);
    EXPECT_TRUE(feed->isBusy(target, "like"));
    EXPECT_FALSE(runTask(feed->toggleUserPostLike(target))); // a second press sends nothing
    ASSERT_TRUE(waitUntil([&] { return sandbox().heldCount() == 1; }));
    EXPECT_EQ(sandbox().requestsTo(path("article/like-article")).size(), 1);

    // Meanwhile the list moves: the first post goes and the feed refreshes.
    book().holdPostActions = false;
    book().book.posts.removeIf([&](const sandbox::MomentsBook::Post &p) { return p.id == first; });
    runTask(feed->reloadUserPosts());
    ASSERT_EQ(idsOf(*feed).indexOf(target), 1);
    sandbox().releaseAllHeld(sandbox::Sandbox::Release::asAnswered);
    EXPECT_TRUE(runTask(std::move(press)));
    EXPECT_TRUE(post(*feed, target).isLike);
    EXPECT_EQ(post(*feed, target).likeCount, likes + 1);
    EXPECT_FALSE(post(*feed, next).isLike);
    EXPECT_FALSE(feed->isBusy(target, "like"));

    // Pressed again: unlike, one less.
    EXPECT_TRUE(runTask(feed->toggleUserPostLike(target)));
    EXPECT_FALSE(post(*feed, target).isLike);
    EXPECT_EQ(post(*feed, target).likeCount, likes);
    EXPECT_EQ(sandbox().requestsTo(path("article/unlike-article")).last().json(), (QJsonObject{{"id", target}}));

    // Follow the author from the card's menu: one request for the author,
    // every post of his shows it and the collected mark stays; refused, it stays.
    auto held = feed->toggleAuthorFollow(target);
    EXPECT_TRUE(feed->isBusy(next, "follow")); // the same author
    EXPECT_FALSE(runTask(feed->toggleAuthorFollow(next)));
    EXPECT_TRUE(runTask(std::move(held)));
    for (const CommunityPost &p : feed->posts()->posts()) {
        EXPECT_TRUE(p.isFollow) << p.id.toStdString();
        EXPECT_FALSE(p.isSubscribe) << p.id.toStdString();
    }
    auto &social = sandbox().state<sandbox::SocialSandbox>();
    EXPECT_EQ(social.countOf("follow-user"), 1);
    EXPECT_EQ(social.actions.last().body, (QJsonObject{{"id", kPilot}}));
    social.faults.insert(QStringLiteral("unfollow-user"), QStringLiteral("notbool"));
    EXPECT_FALSE(runTask(feed->toggleAuthorFollow(target)));
    EXPECT_TRUE(post(*feed, target).isFollow);
    EXPECT_FALSE(feed->isBusy(target, "follow"));

    // Collect as the moments feed does; a refused like changes nothing.
    EXPECT_TRUE(runTask(feed->toggleUserPostCollect(next)));
    EXPECT_TRUE(post(*feed, next).isSubscribe);
    EXPECT_TRUE(book().book.collectedBy.value(next).contains(kMe));
    book().postActionFault = QStringLiteral("business");
    EXPECT_FALSE(runTask(feed->toggleUserPostLike(next)));
    EXPECT_FALSE(post(*feed, next).isLike);
    // A post that has gone sends nothing.
    const int sent = int(sandbox().requestsTo(path("article/like-article")).size());
    EXPECT_FALSE(runTask(feed->toggleUserPostLike(first)));
    EXPECT_EQ(sandbox().requestsTo(path("article/like-article")).size(), sent);
}

TEST_F(UserPosts_, DeletingOnesOwnPostKeepsEveryCountRight)
{
    users->writeUserValue(UserStoreKey::articleNumber, QStringLiteral("3"));
    UserDetailController page(kMe);
    page.onInit();
    ASSERT_TRUE(waitUntil([&] { return !page.loading(); }));
    ASSERT_EQ(page.profile()->articleNumber, 3);
    MomentsController *moments = attachMomentsController();
    ASSERT_TRUE(waitUntil([&] { return !moments->loading(); }));
    const auto feed = open(kMe);
    ASSERT_EQ(feed->posts()->count(), 3);
    const QString own = idsOf(*feed).at(0);
    ASSERT_TRUE(moments->posts()->find(own));

    // Another's post: refused, the list stays.
    const auto pilot = open(kPilot);
    EXPECT_FALSE(runTask(pilot->deleteUserPost(idsOf(*pilot).at(0))));
    EXPECT_EQ(pilot->posts()->count(), 12);

    QSignalSpy deleted(feed.get(), &UserPostsController::postDeleted);
    book().holdPostActions = true;
    auto press = feed->deleteUserPost(own);
    EXPECT_FALSE(runTask(feed->deleteUserPost(own))); // once
    ASSERT_TRUE(waitUntil([&] { return sandbox().heldCount() == 1; }));
    book().holdPostActions = false;
    sandbox().releaseAllHeld(sandbox::Sandbox::Release::asAnswered);
    EXPECT_TRUE(runTask(std::move(press)));
    EXPECT_EQ(deleted.count(), 1);
    EXPECT_EQ(feed->posts()->count(), 2);
    EXPECT_FALSE(feed->posts()->find(own));
    EXPECT_EQ(articleNumber(), 2); // the signed-in user's own count
    // The user page below and the moments feed follow.
    EXPECT_TRUE(waitUntil([&] { return page.profile()->articleNumber == 2; }));
    EXPECT_TRUE(waitUntil([&] { return !moments->posts()->find(own); }));
    // And the server's profile says the same.
    page.reload();
    ASSERT_TRUE(waitUntil([&] { return !page.loading(); }));
    EXPECT_EQ(page.profile()->articleNumber, 2);
}
