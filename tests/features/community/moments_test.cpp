// The moments feed: the post model read from article-list records, and
// MomentsController against the sandbox's book: pages of 30 until a short
// one, failed and unreadable pages, a reload during a load, the actions on
// a post by its id (also after a reload moved it), one request per post
// for a double tap, and the user's own post count.
#include "communitydata.h"
#include "communitypages.h"
#include "jsonnumbers.h"
#include "jsonread.h"
#include "momentscontroller.h"
#include "postmodels.h"
#include "requestbodies.h"
#include "sandboxfixture.h"
#include "servicelocator.h"
#include "socialdata.h"
#include "storekeys.h"

#include <QDateTime>
#include <QImage>
#include <QJsonArray>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include "qtprinters.h"

using namespace quorvi;
using namespace quorvi::test;

namespace {

// Checks how article records become posts, and how MomentsController pages, reloads and changes
// them. The record tests work on literal JSON with a fixed present time; the others attach a feed,
// alter the sandbox's book and watch what reaches the feed's rows. Where order matters, the
// sandbox holds a request until the test releases it, so overlapping loads and taps happen in a
// known order. The feed keeps one page position and one end mark for loads and reloads alike,
// which the tests compare with the pages the sandbox was asked for. Rows move on a reload, so
// posts are looked up by id.
QJsonObject exact(const char *json)
{
    return parseExactJson(QByteArray(json)).object();
}

// A fixed present time handed to the mapping, so records without a date can be compared exactly.
const QDateTime kNow = QDateTime::fromSecsSinceEpoch(1766000000);

} // namespace

TEST(PostModels, RecordsMapToPosts)
{
    // One row is a record and the post expected from it. firstResourceType is compared with each
    // resource of the post and stays empty where there are none.
    struct Case {
        const char *name;
        const char *json;
        QString id, authorId, type;
        QStringList resourceIds;
        QString firstResourceType;
        int likes, comments, reads;
        bool isLike, isSubscribe;
        QDateTime created;
    } cases[] = {
        {"every field", R"({"id": "p-1", "userId": "200001", "nickname": "Kenji", "avatar": "https://a.test/k.png",
            "title": "Pilot", "titleIcon": "https://a.test/t.png", "context": "Gold long", "resourceType": 0,
            "reviewerCount": 120, "commentCount": 4, "likeCount": 9, "liked": true, "favorite": true,
            "gmtCreate": "1765990000", "resourceList": ["https://a.test/1.png", "https://a.test/2.png", "https://a.test/3.png"]})",
         "p-1", "200001", "image", {"resource_0", "resource_1", "resource_2"}, "image", 9, 4, 120, true, true,
         QDateTime::fromSecsSinceEpoch(1765990000)},
        {"nothing", "{}", "", "", "image", {}, "", 0, 0, 0, false, false, kNow},
        {"numeric ids, exact", R"({"id": 9007199254740993, "userId": 100001, "gmtCreate": 1765990000123})",
         "9007199254740993", "100001", "image", {}, "", 0, 0, 0, false, false, QDateTime::fromMSecsSinceEpoch(1765990000123)},
        {"a video of two urls", R"({"resourceType": 1, "resourceList": ["https://v.test/1.mp4", "https://v.test/2.mp4"]})",
         "", "", "video", {"resource_0", "resource_1"}, "video", 0, 0, 0, false, false, kNow},
        {"resource type 2", R"({"resourceType": 2, "resourceList": []})", "", "", "image", {}, "", 0, 0, 0, false, false, kNow},
        {"flags false, fractions cut", R"({"liked": false, "favorite": false, "likeCount": 3.9})",
         "", "", "image", {}, "", 3, 0, 0, false, false, kNow},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const CommunityPost post = mapArticleToPost(ArticleRecord::fromJson(exact(c.json)), kNow);
        // 9007199254740993 is 2^53 + 1, which a double cannot hold; it would come out ending in
        // 992. The id matches only if its digits survive the parsing.
        EXPECT_EQ(post.id, c.id);
        EXPECT_EQ(post.authorId, c.authorId);
        // Type 1 gives "video"; 0, 2 and a missing type give "image".
        EXPECT_EQ(post.resourceType, c.type);
        QStringList ids;
        for (const PostResource &r : post.resourceList) {
            // Resources get their ids from their place in the list, so these are unique within one
            // post but not between posts.
            ids << r.id;
            EXPECT_EQ(r.resourceType, c.firstResourceType);
            EXPECT_EQ(r.resourceUrlThemp, r.resourceUrl);
            EXPECT_EQ(r.cover, QString());
            // A resource takes the present time handed in, even in the first case, where the post
            // has a date of its own.
            EXPECT_EQ(r.gmtCreate, kNow);
        }
        EXPECT_EQ(ids, c.resourceIds);
        // 3.9 becomes 3: the fraction is cut, not rounded.
        EXPECT_EQ(post.likeCount, c.likes);
        EXPECT_EQ(post.commentCount, c.comments);
        // The reads come from the record's reviewerCount, 120 in the first case.
        EXPECT_EQ(post.readCount, c.reads);
        EXPECT_EQ(post.isLike, c.isLike);
        EXPECT_EQ(post.isSubscribe, c.isSubscribe);
        // Two forms of the date are read: the text "1765990000" as seconds and the number
        // 1765990000123 as milliseconds. Without a date the post gets kNow.
        EXPECT_EQ(post.createTime, c.created);
        // No record above sets these two, and the mapping gives 0 for both.
        EXPECT_EQ(post.publicType, 0);
        EXPECT_EQ(post.shareCount, 0);
    }
    const CommunityPost full = mapArticleToPost(ArticleRecord::fromJson(exact(cases[0].json)), kNow);
    EXPECT_EQ(full.nickName, "Kenji");
    EXPECT_EQ(full.text, "Gold long");
    EXPECT_EQ(full.titleIcon, "https://a.test/t.png");
}

TEST(PostModels, AValueOfTheWrongTypeFailsThePage)
{
    // Each record has one value of a neighbouring type, such as "3" for a number or 1 for a flag.
    // None is converted.
    for (const char *json : {R"({"likeCount": "3"})", R"({"liked": 1})", R"({"resourceType": "1"})",
                             R"({"resourceList": "https://a.test/1.png"})", R"({"commentCount": true})"}) {
        SCOPED_TRACE(json);
        const QJsonObject page{{"total", 1}, {"items", QJsonArray{exact(json)}}};
        // One bad record makes the whole page throw; it is not skipped while the others are kept.
        EXPECT_THROW(ArticlePage::fromJson(page), JsonReadError);
    }
    // A page without items is an error of its own kind and does not pass for an empty page, which
    // would end the feed.
    EXPECT_THROW(ArticlePage::fromJson(QJsonObject{{"total", 1}}), DataFormatError);
    // The query travels with both keys as null.
    EXPECT_EQ(ArticleSearchQuery{}.toJson(), (QJsonObject{{"keyword", QJsonValue::Null}, {"status", QJsonValue::Null}}));
}

namespace {

// Signs in before a feed is attached and gives the tests short ways to the sandbox's book, the
// requests it received and the feed's rows.
class Moments_ : public SandboxTest {
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        userId = signInAs(QStringLiteral("demo@quorvi.test"), false);
    }
    // A reference to the sandbox's own state, so faults, holds and posts set through it take
    // effect on the answers that follow.
    sandbox::MomentsSandbox &book() { return sandbox().state<sandbox::MomentsSandbox>(); }
    static QString path(const char *p) { return sandbox::appPath(QStringLiteral("/app-api/v1/") + QLatin1String(p)); }
    static QString listPath() { return path("article/article-list"); }

    // The first load has begun when this returns but need not be over, so callers wait with
    // settled() before they read posts.
    MomentsController *start()
    {
        MomentsController *c = attachMomentsController();
        EXPECT_TRUE(c);
        return c;
    }
    // Also asks that no request is held back. While a test holds one this cannot become true, so
    // such tests wait on heldCount() or on the feed's own flags.
    bool settled(MomentsController *c)
    {
        return waitUntil([&] { return !c->loading() && networkIdle(); });
    }
    // Idle means that the sandbox holds nothing back; requests on their way are not counted.
    bool networkIdle() { return sandbox().heldCount() == 0; }
    // The page numbers in the order they were asked for, so a reload shows as another 1 and a
    // repeated page as the same number again.
    QList<int> pagesAsked()
    {
        QList<int> pages;
        for (const auto &r : sandbox().requestsTo(listPath()))
            pages << r.json().value("page").toInt();
        return pages;
    }
    QStringList idsOf(MomentsController *c)
    {
        QStringList ids;
        for (const CommunityPost &p : c->posts()->posts())
            ids << p.id;
        return ids;
    }
    // The id must be listed, since the result of find() is dereferenced unchecked. Look the post
    // up again after a reload instead of keeping the reference.
    const CommunityPost &post(MomentsController *c, const QString &id) { return *c->posts()->find(id); }
    int articleNumber() { return users->readUserValue<QString>(UserStoreKey::articleNumber).value_or("").toInt(); }

    QString userId;
};

} // namespace

TEST_F(Moments_, PagesOfThirtyUntilAShortOne)
{
    MomentsController *feed = start();
    ASSERT_TRUE(settled(feed));
    EXPECT_EQ(feed->postCount(), 30);
    // A full page says nothing about what follows, so the end is not known yet.
    EXPECT_FALSE(feed->noMore());
    // The position is the page to ask for next: one page is in, so it stands at 2.
    EXPECT_EQ(feed->paging()->page(), 2);
    const auto first = sandbox().lastRequestTo(listPath());
    ASSERT_TRUE(first);
    EXPECT_EQ(first->json(), (QJsonObject{{"page", 1}, {"pageSize", 30},
                                          {"query", QJsonObject{{"keyword", QJsonValue::Null}, {"status", QJsonValue::Null}}}}));
    // Numeric ids came as their digits.
    EXPECT_EQ(idsOf(feed).first(), sandbox::momentsPostId(0));
    EXPECT_EQ(post(feed, sandbox::momentsPostId(0)).commentCount, 75);

    feed->loadMomentsPage();
    ASSERT_TRUE(settled(feed));
    EXPECT_EQ(feed->postCount(), 59); // 29 more: the end
    EXPECT_TRUE(feed->noMore());
    feed->loadMomentsPage(); // nothing after the end
    ASSERT_TRUE(settled(feed));
    // Three calls but two pages: the one made after the end sent no request.
    EXPECT_EQ(pagesAsked(), (QList<int>{1, 2}));

    // A reload after the end empties the feed, clears the end and loads page 1.
    feed->reloadMoments();
    // Read straight after the call with no wait, so the rows go when the reload starts and not
    // when its answer comes.
    EXPECT_EQ(feed->postCount(), 0);
    EXPECT_TRUE(feed->refreshing());
    EXPECT_FALSE(feed->noMore());
    ASSERT_TRUE(waitUntil([&] { return !feed->refreshing(); }));
    EXPECT_EQ(feed->postCount(), 30);
    EXPECT_EQ(pagesAsked(), (QList<int>{1, 2, 1}));
}

// Posts published between two pages move the server's list down: the next
// page repeats the last ones shown, which stay listed once (actions by id
// would change one of the two rows only).
TEST_F(Moments_, APageRepeatingListedPostsAddsOnlyTheNewOnes)
{
    MomentsController *feed = start();
    ASSERT_TRUE(settled(feed));
    // Two posts go on top, so the list has 61. Page 2 is then the old posts 28 to 57: 28 and 29
    // are already shown and 28 are new, which makes 30 + 28 = 58.
    for (int i = 0; i < 2; ++i) {
        sandbox::MomentsBook::Post p;
        p.id = QStringLiteral("elsewhere-%1").arg(i);
        p.userId = QStringLiteral("100012");
        book().book.posts.prepend(p);
        // The book serves as many posts as this count says, so it has to grow with the list.
        ++book().postCount;
    }
    feed->loadMomentsPage();
    ASSERT_TRUE(settled(feed));
    QStringList ids = idsOf(feed);
    EXPECT_EQ(ids.size(), 58); // page 2 sent 30, two of them listed already
    EXPECT_EQ(ids.at(29), sandbox::momentsPostId(29));
    EXPECT_EQ(ids.at(30), sandbox::momentsPostId(30));
    EXPECT_FALSE(feed->noMore()); // a full page sent: more may follow
    // Page 3 holds one post, the old number 58, which makes 59. The two added on top are not in
    // the feed, as no reload took place.
    feed->loadMomentsPage();
    ASSERT_TRUE(settled(feed));
    ids = idsOf(feed);
    EXPECT_EQ(ids.size(), 59);
    // A set drops duplicates, so equal sizes mean that no id is listed twice.
    EXPECT_EQ(QSet<QString>(ids.begin(), ids.end()).size(), ids.size());
    EXPECT_TRUE(feed->noMore());
}

TEST_F(Moments_, AnEmptyFirstPageEndsTheFeed)
{
    // Set before the feed is attached, because attaching it already asks for page 1.
    book().postCount = 0;
    MomentsController *feed = start();
    ASSERT_TRUE(settled(feed));
    EXPECT_EQ(feed->postCount(), 0);
    EXPECT_TRUE(feed->noMore());
    // An empty page does not move the position on.
    EXPECT_EQ(feed->paging()->page(), 1);
}

TEST_F(Moments_, AFailedOrUnreadablePageKeepsTheFeedAndIsAskedForAgain)
{
    MomentsController *feed = start();
    ASSERT_TRUE(settled(feed));
    // Each fault makes the answer fail in another way, from a refusal to a body that cannot be
    // read. The feed must treat them alike.
    for (const char *fault : {"business", "http", "json", "nodata", "countAsText"}) {
        SCOPED_TRACE(fault);
        book().articleListFault = QString::fromLatin1(fault);
        // From the second round on the end mark is already set by the failure before, yet the page
        // is asked for again. After a true end the same call sends nothing.
        feed->loadMomentsPage();
        ASSERT_TRUE(settled(feed));
        EXPECT_EQ(feed->postCount(), 30);
        EXPECT_EQ(feed->paging()->page(), 2);
        EXPECT_TRUE(feed->noMore()); // the end shows for the failure
    }
    book().articleListFault.clear();
    feed->loadMomentsPage();
    ASSERT_TRUE(settled(feed));
    EXPECT_EQ(feed->postCount(), 59);
    // One first page, then page 2 six times: five failures and the one that succeeded.
    EXPECT_EQ(pagesAsked(), (QList<int>{1, 2, 2, 2, 2, 2, 2}));
}

TEST_F(Moments_, AReloadDuringALoadDropsItsAnswer)
{
    MomentsController *feed = start();
    ASSERT_TRUE(settled(feed));
    // Set after the first page is in, so it catches the two requests below and not the one the
    // feed started with.
    book().holdArticleList = true;
    feed->loadMomentsPage(); // page 2, held
    ASSERT_TRUE(waitUntil([&] { return sandbox().heldCount(listPath()) == 1; }));
    feed->loadMomentsPage(); // one load at a time
    feed->reloadMoments();   // page 1, held too
    ASSERT_TRUE(waitUntil([&] { return sandbox().heldCount(listPath()) == 2; }));
    // The second loadMomentsPage() left no trace, while the reload went out although page 2 was
    // still unanswered.
    EXPECT_EQ(pagesAsked(), (QList<int>{1, 2, 1}));
    // The old page 2 answers first: dropped.
    ASSERT_TRUE(sandbox().releaseHeld(listPath()));
    // A dropped answer gives no signal to wait for, so this leaves it time to arrive and do harm
    // if it could.
    spin(100);
    EXPECT_EQ(feed->postCount(), 0);
    EXPECT_TRUE(feed->refreshing());
    // The second release lets page 1 go, the answer the reload is waiting for.
    ASSERT_TRUE(sandbox().releaseHeld(listPath()));
    ASSERT_TRUE(waitUntil([&] { return !feed->refreshing(); }));
    EXPECT_EQ(feed->postCount(), 30);
    EXPECT_EQ(idsOf(feed).first(), sandbox::momentsPostId(0));
    // At 2 again after page 1: the dropped answer did not move the position either.
    EXPECT_EQ(feed->paging()->page(), 2);
}

TEST_F(Moments_, ActionsReachTheirPostByIdAndOneAtATime)
{
    MomentsController *feed = start();
    ASSERT_TRUE(settled(feed));
    const QString id = sandbox::momentsPostId(5);
    const int likes = post(feed, id).likeCount;
    ASSERT_FALSE(post(feed, id).isLike);

    // A double tap: one request, one step of the count.
    book().holdPostActions = true;
    feed->togglePostLike(id);
    feed->togglePostLike(id);
    ASSERT_TRUE(waitUntil([&] { return sandbox().heldCount(path("article/like-article")) == 1; }));
    // The busy mark belongs to a post and an action together, so the action is part of the
    // question.
    EXPECT_TRUE(feed->isBusy(id, "like"));
    // A reload moves the post before the answer comes: the answer still finds it by id.
    book().book.posts.move(5, 0);
    // Post actions are held but the list is not, so the reload finishes while the like is still
    // waiting.
    feed->reloadMoments();
    ASSERT_TRUE(waitUntil([&] { return !feed->refreshing(); }));
    ASSERT_EQ(idsOf(feed).first(), id);
    ASSERT_TRUE(sandbox().releaseHeld(path("article/like-article")));
    ASSERT_TRUE(waitUntil([&] { return !feed->isBusy(id, "like"); }));
    // Both taps are over by now, and the second sent nothing.
    EXPECT_EQ(sandbox().countTo(path("article/like-article")), 1);
    EXPECT_TRUE(post(feed, id).isLike);
    EXPECT_EQ(post(feed, id).likeCount, likes + 1);
    EXPECT_EQ(sandbox().lastRequestTo(path("article/like-article"))->json(), (QJsonObject{{"id", id}}));
    // The neighbour kept its own.
    EXPECT_FALSE(post(feed, idsOf(feed).at(1)).isLike);
    book().holdPostActions = false;

    // Unliking, then a failure that changes nothing.
    feed->togglePostLike(id);
    ASSERT_TRUE(waitUntil([&] { return !post(feed, id).isLike; }));
    EXPECT_EQ(post(feed, id).likeCount, likes);
    book().postActionFault = QStringLiteral("business");
    feed->togglePostLike(id);
    // A failed like leaves the post as it was, so there is no change to wait for; the end of the
    // busy mark is the sign.
    ASSERT_TRUE(waitUntil([&] { return !feed->isBusy(id, "like"); }));
    EXPECT_FALSE(post(feed, id).isLike);
    EXPECT_EQ(post(feed, id).likeCount, likes);
    EXPECT_EQ(toasts.texts().last(), "Too many actions, try again in a moment");
    book().postActionFault.clear();

    // Collecting marks the post; following goes to the author, shows on every
    // post of the author, and leaves the collected mark as it was.
    feed->loadMomentsPage(); // page 2 holds the author's other post
    ASSERT_TRUE(settled(feed));
    const QString other = sandbox::momentsPostId(6);
    const QString author = post(feed, other).authorId;
    // Collected over both loaded pages. The check for at least two matters, because with one post
    // the spread to the author's others would not be tested.
    QStringList ofAuthor;
    for (const CommunityPost &p : feed->posts()->posts())
        if (p.authorId == author)
            ofAuthor << p.id;
    ASSERT_GE(ofAuthor.size(), 2);
    const auto followShown = [&](bool on) {
        // The id in the inner lambda is its own and hides the post's id declared above.
        return std::all_of(ofAuthor.begin(), ofAuthor.end(), [&](const QString &id) { return post(feed, id).isFollow == on; });
    };
    feed->togglePostFavourite(other);
    ASSERT_TRUE(waitUntil([&] { return post(feed, other).isSubscribe; }));
    EXPECT_FALSE(post(feed, other).isFollow);
    // Follow requests go to the friend addresses and have a hold of their own, apart from the
    // book's hold on post actions.
    sandbox().state<sandbox::SocialSandbox>().holdAnswers = true;
    feed->togglePostFollow(other);
    // Takes whichever end of the list is not the post just tapped, so the two calls name different
    // posts of one author.
    feed->togglePostFollow(ofAuthor.last() == other ? ofAuthor.first() : ofAuthor.last()); // the same author: one request
    ASSERT_TRUE(waitUntil([&] { return sandbox().heldCount(path("friend/follow-user")) == 1; }));
    // Following is busy for the author, so the mark shows on this post whichever of the two was
    // tapped first.
    EXPECT_TRUE(feed->isBusy(ofAuthor.first(), "follow"));
    // Lifted before the release, so that the unfollow further down is answered without a hold.
    sandbox().state<sandbox::SocialSandbox>().holdAnswers = false;
    ASSERT_TRUE(sandbox().releaseHeld(path("friend/follow-user")));
    ASSERT_TRUE(waitUntil([&] { return followShown(true); }));
    EXPECT_EQ(sandbox().countTo(path("friend/follow-user")), 1);
    // The body carries the author's id, while the like and favourite requests carry the post's.
    EXPECT_EQ(sandbox().lastRequestTo(path("friend/follow-user"))->json(), (QJsonObject{{"id", author}}));
    EXPECT_TRUE(post(feed, other).isSubscribe);
    EXPECT_FALSE(post(feed, ofAuthor.first() == other ? ofAuthor.last() : ofAuthor.first()).isSubscribe);
    // The same call follows or unfollows according to the post's present state, and the request
    // goes to a different address.
    feed->togglePostFollow(other); // followed: unfollows
    ASSERT_TRUE(waitUntil([&] { return followShown(false); }));
    EXPECT_EQ(sandbox().lastRequestTo(path("friend/unfollow-user"))->json(), (QJsonObject{{"id", author}}));
    EXPECT_TRUE(post(feed, other).isSubscribe);
    feed->togglePostFavourite(other);
    ASSERT_TRUE(waitUntil([&] { return !post(feed, other).isSubscribe; }));
    EXPECT_EQ(sandbox().lastRequestTo(path("article/unfavorite-article"))->json(), (QJsonObject{{"id", other}}));
}

// The home's feed and a route's own feed of the same session: an action
// answered in one shows in the other, and a post published from one is in
// both (the home's kept its rows of before until a pull).
TEST_F(Moments_, AnotherFeedOfTheSessionShowsActionsAndNewPosts)
{
    MomentsController *home = start();
    ASSERT_TRUE(settled(home));
    // A controller made by hand is not attached to anything, so onInit() is called here to start
    // its first load.
    MomentsController route;
    route.onInit();
    ASSERT_TRUE(settled(&route));
    const QString id = sandbox::momentsPostId(5);
    const int likes = post(home, id).likeCount;
    const QString author = post(home, id).authorId;

    route.togglePostLike(id);
    route.togglePostFavourite(id);
    route.togglePostFollow(id);
    // The wait looks at the route's feed alone. The home's is then read without a wait of its own,
    // so it has to change along with it.
    ASSERT_TRUE(waitUntil([&] { return post(&route, id).isLike && post(&route, id).isSubscribe && post(&route, id).isFollow; }));
    EXPECT_TRUE(post(home, id).isLike);
    EXPECT_EQ(post(home, id).likeCount, likes + 1);
    EXPECT_TRUE(post(home, id).isSubscribe);
    // Checks both directions: the author's posts show as followed and nobody else's do.
    for (const CommunityPost &p : home->posts()->posts())
        EXPECT_EQ(p.isFollow, p.authorId == author) << p.id.toStdString();

    ASSERT_TRUE(route.publishPost({}, 1, QStringLiteral("From the route's composer")));
    ASSERT_TRUE(waitUntil([&] { return !route.publishing() && networkIdle(); }));
    // A publish from one feed reloads both, so each is waited for before their first rows are
    // compared.
    ASSERT_TRUE(settled(home));
    ASSERT_TRUE(settled(&route));
    EXPECT_EQ(post(home, idsOf(home).first()).text, "From the route's composer");
    EXPECT_EQ(idsOf(home).first(), idsOf(&route).first());
}

TEST_F(Moments_, DeletingOnesOwnPostLowersTheCountNeverBelowZero)
{
    MomentsController *feed = start();
    ASSERT_TRUE(settled(feed));
    const QString own = sandbox::momentsPostId(2);
    ASSERT_EQ(post(feed, own).authorId, userId);
    QStringList deleted;
    QObject::connect(feed, &MomentsController::postDeleted, [&](const QString &id) { deleted << id; });

    // Starting at 1, the first delete reaches 0 and the second one tests the floor.
    users->writeUserValue(UserStoreKey::articleNumber, QStringLiteral("1"));
    feed->deletePost(own);
    feed->deletePost(own); // one request
    ASSERT_TRUE(waitUntil([&] { return deleted.size() == 1; }));
    EXPECT_EQ(sandbox().countTo(path("article/del-article")), 1);
    EXPECT_FALSE(feed->posts()->find(own));
    EXPECT_EQ(feed->postCount(), 29);
    EXPECT_EQ(articleNumber(), 0);

    // At 0 it stays 0; a refused delete keeps the post and the count.
    const QString second = sandbox::momentsPostId(17);
    // The third post used below, number 40, lies on page 2; the first page ends at 29.
    feed->loadMomentsPage();
    ASSERT_TRUE(settled(feed));
    ASSERT_TRUE(feed->posts()->find(second));
    feed->deletePost(second);
    ASSERT_TRUE(waitUntil([&] { return deleted.size() == 2; }));
    EXPECT_EQ(articleNumber(), 0);
    book().postActionFault = QStringLiteral("http");
    const QString third = sandbox::momentsPostId(40);
    ASSERT_TRUE(feed->posts()->find(third));
    feed->deletePost(third);
    // A refused delete sends no postDeleted, so the end of the busy mark is what can be waited
    // for.
    ASSERT_TRUE(waitUntil([&] { return !feed->isBusy(third, "delete"); }));
    EXPECT_TRUE(feed->posts()->find(third));
    EXPECT_EQ(deleted.size(), 2);

    // The increment counts from a missing value as 0.
    users->removeUserValue(userStoreKeyText(UserStoreKey::articleNumber));
    // A static call that needs no feed. With the stored value gone it has to read as 0 and end at
    // 1.
    MomentsController::incrementArticleNumber();
    EXPECT_EQ(articleNumber(), 1);
}

// The demo book: one count of a user's posts on every screen, and pictures a
// card can draw sharply (a single picture fills the card's width).
TEST_F(Moments_, TheDemoBookCountsPostsOnceAndServesSharpPictures)
{
    // Asks the sandbox directly, past the feed's controller. A refusal is recorded as a failure
    // and gives an empty object, so the values read from it come out as empty or 0.
    const auto call = [&](const char *p, const QJsonObject &body) {
        const ApiResponse<QJsonValue> r = runTask(apiProvider().post<QJsonValue>(QStringLiteral("/app-api/v1/") + QLatin1String(p), body));
        EXPECT_TRUE(r.isSuccess()) << p << r.msg.toStdString();
        return r.data.value_or(QJsonValue()).toObject();
    };
    const auto counts = [&] {
        const QString logged = call("public/login-info", {}).value("personalInfo").toObject().value("articleNumber").toString();
        // The login answer has the count as text and the profile as a number, so they are compared
        // as a pair. The -1 keeps a missing number apart from a true 0.
        const QJsonValue profile = call("friend/user-info", {{"id", userId}}).value("articleCount");
        return std::make_pair(logged, profile.toInt(-1));
    };
    const auto feedTotal = [&] { return call("article/article-list", {{"page", 1}, {"pageSize", 30}}).value("total").toInt(); };
    EXPECT_EQ(counts(), std::make_pair(QStringLiteral("3"), 3));
    EXPECT_EQ(feedTotal(), 59);

    // A deleted post leaves the feed's total and the author's count; no later post moves up in its place.
    MomentsController *feed = start();
    ASSERT_TRUE(settled(feed));
    feed->deletePost(sandbox::momentsPostId(2));
    ASSERT_TRUE(waitUntil([&] { return !feed->posts()->find(sandbox::momentsPostId(2)); }));
    EXPECT_EQ(counts(), std::make_pair(QStringLiteral("2"), 2));
    EXPECT_EQ(feedTotal(), 58);
    // 58 posts less the first 30 leave 28. A post moving up to fill the gap would make it 29.
    EXPECT_EQ(call("article/article-list", {{"page", 2}, {"pageSize", 30}}).value("items").toArray().size(), 28);
    // Published past the controller, so what rises below is the sandbox's own counting.
    call("article/publish-article", {{"context", "Hello"}, {"visibility", 1}});
    EXPECT_EQ(counts(), std::make_pair(QStringLiteral("3"), 3));
    EXPECT_EQ(feedTotal(), 59);

    // The first post's 75 comments (and their first replies) were written
    // between the post and now, none in the future.
    const qint64 posted = feed->posts()->find(sandbox::momentsPostId(0))->createTime.toMSecsSinceEpoch();
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // Comment times come in two forms: text already in milliseconds, and numbers in seconds.
    // 1766000000 becomes 1766000000000 before it is compared.
    const auto msOf = [](const QJsonValue &t) { return t.isString() ? t.toString().toLongLong() : qint64(t.toDouble()) * 1000; };
    int listed = 0;
    // 75 comments in pages of 30 need three pages: 30, 30 and 15.
    for (int page = 1; page <= 3; ++page) {
        const QJsonArray items = call("article/get-comment-list", {{"page", page}, {"pageSize", 30},
                                                                   {"query", QJsonObject{{"id", sandbox::momentsPostId(0)}}}})
                                     .value("items").toArray();
        for (const QJsonValue &v : items) {
            // The replies sent along with a comment go through the same two bounds as the comment
            // itself.
            QList<QJsonValue> times{v.toObject().value("gmtCreate")};
            for (const QJsonValue &r : v.toObject().value("replies").toArray())
                times << r.toObject().value("gmtCreate");
            for (const QJsonValue &t : times) {
                EXPECT_GT(msOf(t), posted) << v.toObject().value("id").toString().toStdString();
                EXPECT_LE(msOf(t), now) << v.toObject().value("id").toString().toStdString();
            }
        }
        listed += int(items.size());
    }
    EXPECT_EQ(listed, 75);

    // The title icons and the first and last picture of every post on the first page are served, the pictures at 1440 x 1080.
    QNetworkAccessManager nam;
    // The reply is owned here and deleted on return, after its bytes are read. Without an HTTP
    // answer there is no status attribute and the code reads as 0, which fails the checks below.
    const auto get = [&](const QString &address) {
        std::unique_ptr<QNetworkReply> reply(nam.get(QNetworkRequest(QUrl(address))));
        EXPECT_TRUE(waitUntil([&] { return reply->isFinished(); }));
        return std::make_pair(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll());
    };
    // Sets, so an address shared by several posts is fetched once, as is a single picture that is
    // both first and last of its post.
    QSet<QString> pictures, icons;
    for (const CommunityPost &p : feed->posts()->posts()) {
        if (!p.titleIcon.isEmpty())
            icons << p.titleIcon;
        if (p.resourceType == QLatin1String("image") && !p.resourceList.isEmpty())
            pictures << p.resourceList.first().resourceUrl << p.resourceList.last().resourceUrl;
    }
    ASSERT_FALSE(icons.isEmpty());
    // Makes sure the loops below have something to check; over an empty set they would pass
    // without a request.
    ASSERT_GT(pictures.size(), 30);
    for (const QString &icon : icons) {
        const auto [status, bytes] = get(icon);
        EXPECT_EQ(status, 200) << icon.toStdString();
        EXPECT_TRUE(bytes.startsWith("<svg")) << icon.toStdString();
    }
    for (const QString &picture : std::as_const(pictures)) {
        const auto [status, bytes] = get(picture);
        EXPECT_EQ(status, 200) << picture.toStdString();
        // Bytes that are no JPEG decode to a null image of size 0 x 0, so this one check covers
        // the format and the size.
        EXPECT_EQ(QImage::fromData(bytes, "JPG").size(), QSize(1440, 1080)) << picture.toStdString();
    }
    // An unknown name is refused, which shows that the 200s above are not given to whatever is
    // asked for.
    EXPECT_EQ(get(sandbox().url(QStringLiteral("/static/moments/pic-x.jpg")).toString()).first, 404);
}
