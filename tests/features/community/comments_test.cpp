// Comments: the wire models and their rows, and CommentsController against
// the sandbox's comments of the moments book: pages of 30 (the 31st comment
// comes with the next page; an empty or failed later page keeps the list),
// the placements of a new comment, the delete rule, like and delete by id
// with one request at a time, and two comment pages of one post.
#include "commentmodels.h"
#include "commentscontroller.h"
#include "communitydata.h"
#include "communitypages.h"
#include "jsonnumbers.h"
#include "jsonread.h"
#include "momentscontroller.h"
#include "postlistmodel.h"
#include "sandboxfixture.h"
#include "storekeys.h"

#include <QJsonArray>
#include <QSet>

#include "qtprinters.h"

using namespace quorvi;
using namespace quorvi::test;

namespace {

QJsonObject exact(const char *json)
{
    return parseExactJson(QByteArray(json)).object();
}

// A fixed "now" handed to the converters, so the date given to an entry without one can be
// compared exactly.
const QDateTime kNow = QDateTime::fromSecsSinceEpoch(1766000000);

} // namespace

TEST(CommentModels, ThreadsAndRepliesBecomeRows)
{
    // The thread has its ids as numbers and the reply as texts, and both must come out as texts.
    // The times differ as well: 1765990000 is in seconds, "1765990000123" in milliseconds.
    const CommentEntry top = commentEntryFromThread(ArticleCommentThread::fromJson(exact(R"({"id": 501, "articleId": 880000,
        "commenterId": 200001, "nickname": "Kenji", "avatar": "https://a.test/k.png", "context": "Nice", "status": 1,
        "likeCount": 4, "liked": true, "replyCount": 3, "gmtCreate": 1765990000,
        "replies": [{"id": "r-1", "parentId": "501", "commenterId": "200002", "nickname": "Lena", "replyToUserId": "0",
                     "context": "Thanks", "gmtCreate": "1765990000123"}]})")), kNow);
    EXPECT_EQ(top.id, "501");
    EXPECT_EQ(top.articleId, "880000");
    EXPECT_EQ(top.operatorId, "200001");
    EXPECT_EQ(top.content, "Nice");
    // The count comes from replyCount, here 3, and not from the replies sent along, of which there
    // is one.
    EXPECT_EQ(top.subCount, 3);
    EXPECT_EQ(top.likeCount, 4);
    EXPECT_TRUE(top.isLike);
    EXPECT_FALSE(top.hasRecipient());
    ASSERT_EQ(top.stairReply.size(), 1);
    EXPECT_EQ(top.stairReply.front().parentId, "501");
    // The id "0" is kept as it came, but hasRecipient() takes it for nobody, just like a missing
    // one.
    EXPECT_EQ(top.stairReply.front().recipientId, "0");
    EXPECT_FALSE(top.stairReply.front().hasRecipient());
    EXPECT_EQ(top.stairReply.front().createDate, QDateTime::fromMSecsSinceEpoch(1765990000123));
    // Seconds show zero milliseconds; a reply answering someone shows them.
    EXPECT_TRUE(commentTimeText(top.createDate).endsWith(".000"));
    const CommentEntry reply = commentEntryFromReply(ArticleComment::fromJson(exact(R"({"id": "r-2", "replyToUserId": 200001,
        "replyToUserNickname": "Kenji"})")), kNow);
    EXPECT_TRUE(reply.hasRecipient());
    // Without gmtCreate the entry gets the time passed in.
    EXPECT_EQ(reply.createDate, kNow);
    EXPECT_EQ(reply.subCount, 0);
    // An empty object is valid and gives empty fields. Only a value of the wrong type is an error,
    // as the loop below shows.
    const CommentEntry empty = commentEntryFromThread(ArticleCommentThread::fromJson({}), kNow);
    EXPECT_EQ(empty.id, "");
    EXPECT_TRUE(empty.stairReply.isEmpty());

    // Unlike ids, counts and flags are not converted: a text for a number, a number for a boolean,
    // an object for the list or a number inside it makes the reading throw.
    for (const char *json : {R"({"likeCount": "4"})", R"({"liked": 1})", R"({"replies": {}})", R"({"replies": [1]})"}) {
        SCOPED_TRACE(json);
        EXPECT_THROW(ArticleCommentThread::fromJson(exact(json)), JsonReadError);
    }
    // The submit body: keys in order, the missing ones null.
    const CommentSubmitRequest body{"880000", "100001", "  ", std::nullopt, std::nullopt};
    EXPECT_EQ(body.toJson(), (QJsonObject{{"articleId", "880000"}, {"commenterId", "100001"}, {"context", "  "},
                                          {"parentCommentId", QJsonValue::Null}, {"replyToUserId", QJsonValue::Null}}));
}

namespace {

// Signs in without the form and fills the user store by hand. The store matters here: a new
// comment's row shows the stored nickname, and without the stored id nothing is sent.
class Comments_ : public SandboxTest {
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        userId = signInAs(QStringLiteral("demo@quorvi.test"), false);
        users->writeUserValue(UserStoreKey::id, userId);
        users->writeUserValue(UserStoreKey::nickName, QStringLiteral("Demo Trader"));
        users->writeUserValue(UserStoreKey::avatar, QStringLiteral("https://a.test/me.png"));
    }
    // Gives a reference to the sandbox's own state, so a fault set through it applies to the
    // requests that follow.
    sandbox::CommentsSandbox &book() { return sandbox().state<sandbox::CommentsSandbox>(); }
    static QString path(const char *p) { return sandbox::appPath(QStringLiteral("/app-api/v1/article/") + QLatin1String(p)); }

    // Kind, article and root are set before start(), which begins loading. Root "0" opens the
    // post's page, a comment id that comment's thread. The controller comes back after its first
    // page, whether that ended in success, empty or error; EXPECT is used because ASSERT cannot
    // leave a function that returns a value.
    std::unique_ptr<CommentsController> open(const QString &kind, const QString &articleId, const QString &root = "0")
    {
        auto c = std::make_unique<CommentsController>();
        c->setKindName(kind);
        c->setArticleId(articleId);
        c->setThreadRootId(root);
        c->start();
        EXPECT_TRUE(waitUntil([&] { return !c->paging()->loading() && c->status() != "loading"; }));
        return c;
    }
    // True once no page is loading and no send is under way, false if the wait runs out. Callers
    // must therefore check the result.
    bool settled(CommentsController *c) { return waitUntil([&] { return !c->paging()->loading() && c->canSubmit(); }); }
    QStringList idsOf(CommentsController *c)
    {
        QStringList ids;
        for (const CommentEntry &e : c->entries()->entries())
            ids << e.id;
        return ids;
    }
    QString userId;
};

} // namespace

TEST_F(Comments_, PagesOfThirtyUntilTheLastComment)
{
    auto c = open("flash", "880000");
    EXPECT_EQ(c->status(), "success");
    EXPECT_EQ(c->entries()->count(), 30);
    // Pages are counted from 1, and the article id is sent as text inside "query".
    EXPECT_EQ(sandbox().lastRequestTo(path("get-comment-list"))->json(),
              (QJsonObject{{"page", 1}, {"pageSize", 30}, {"query", QJsonObject{{"id", "880000"}}}}));
    EXPECT_FALSE(c->entries()->find("c-880000-31"));
    c->loadMore();
    // Ignored because page 2 is still loading. If it were queued, the list would hold 75 rows
    // below and not 60.
    c->loadMore(); // one load at a time
    ASSERT_TRUE(settled(c.get()));
    EXPECT_TRUE(c->entries()->find("c-880000-31")); // the 31st
    EXPECT_EQ(c->entries()->count(), 60);
    c->loadMore();
    ASSERT_TRUE(settled(c.get()));
    // 30 + 30 + 15: the third page is not full, which ends the paging without a fourth request.
    EXPECT_EQ(c->entries()->count(), 75);
    EXPECT_TRUE(c->noMore());
    EXPECT_EQ(sandbox().countTo(path("get-comment-list")), 3);

    // A refresh loads page 1 again.
    c->refreshComments();
    // The refresh empties the list at once, before the answer arrives.
    EXPECT_EQ(c->entries()->count(), 0);
    EXPECT_TRUE(c->refreshing());
    ASSERT_TRUE(waitUntil([&] { return !c->refreshing(); }));
    EXPECT_EQ(c->entries()->count(), 30);
    EXPECT_FALSE(c->noMore());
}

// A comment written on the post shows in the feed's count at once, and is
// listed once when the page that holds it comes later; a reply does not
// count, a deleted comment leaves the count.
TEST_F(Comments_, APostsCountFollowsItsCommentsAndALaterPageListsANewOneOnce)
{
    MomentsController *feed = attachMomentsController();
    ASSERT_TRUE(waitUntil([&] { return !feed->loading(); }));
    // Looks the row up again at each call, because a reload replaces the feed's rows and a pointer
    // kept from before could dangle.
    const auto count = [&] { return feed->posts()->find("880000")->commentCount; };
    ASSERT_EQ(count(), 75);
    auto c = open("flash", "880000");
    ASSERT_EQ(c->entries()->count(), 30);
    c->setText("Written before the rest came");
    // Sent while only page 1 is loaded, so the new row lands right after the first 30 although the
    // server has 45 older comments still to come.
    c->submitComment("", "", "", "");
    ASSERT_TRUE(settled(c.get()));
    EXPECT_EQ(count(), 76);
    c->setText("A reply");
    c->submitComment("c-880000-1", "", c->entries()->find("c-880000-1")->operatorId, "Someone");
    ASSERT_TRUE(settled(c.get()));
    EXPECT_EQ(count(), 76);
    feed->reloadMoments(); // the server counts as the feed did
    ASSERT_TRUE(waitUntil([&] { return !feed->refreshing() && feed->posts()->find("880000"); }));
    EXPECT_EQ(count(), 76);

    // The sandbox now holds 76 comments, and one of them is already listed. The later pages bring
    // it again, and it must be recognized by its id, or the list would have 77 rows.
    for (int page = 2; page <= 3; ++page) {
        c->loadMore();
        ASSERT_TRUE(settled(c.get()));
    }
    const QStringList ids = idsOf(c.get());
    EXPECT_EQ(ids.size(), 76);
    EXPECT_EQ(QSet<QString>(ids.begin(), ids.end()).size(), ids.size());

    // Index 30 is the row after the first page. The new comment keeps that place while the later
    // pages are added below it.
    const QString mine = ids.at(30);
    ASSERT_TRUE(mine.startsWith("c-new-"));
    c->deleteComment(mine);
    ASSERT_TRUE(waitUntil([&] { return !c->entries()->find(mine); }));
    EXPECT_EQ(count(), 75);
    // One's reply, deleted on its thread's page, leaves the post's count as it is.
    auto thread = open("comment", "880000", "c-880000-1");
    QString reply;
    // The server chose the reply's id, so it is found by its text.
    for (const CommentEntry &e : thread->entries()->entries())
        if (e.content == "A reply")
            reply = e.id;
    ASSERT_FALSE(reply.isEmpty());
    // It names whom it answers, as the server does.
    EXPECT_EQ(thread->entries()->find(reply)->recipientNickName, c->entries()->find("c-880000-1")->nickName);
    thread->deleteComment(reply);
    ASSERT_TRUE(waitUntil([&] { return !thread->entries()->find(reply); }));
    EXPECT_EQ(count(), 75);
    // The local count could be right by accident. The reload compares it with what the sandbox
    // counts.
    feed->reloadMoments();
    ASSERT_TRUE(waitUntil([&] { return !feed->refreshing() && feed->posts()->find("880000"); }));
    EXPECT_EQ(count(), 75);
}

// A reply written or deleted on a thread's page shows on the post's page
// below it: the root's count and its replies.
TEST_F(Comments_, AThreadsRepliesShowOnThePostsPageBelow)
{
    auto post = open("flash", "880000");
    const QString root = "c-880000-1";
    // Copied as a number, because the row it comes from is about to change.
    const int replies = post->entries()->find(root)->subCount;
    auto thread = open("comment", "880000", root);
    thread->setText("From the thread");
    thread->submitComment(root, "", post->entries()->find(root)->operatorId, "Root");
    ASSERT_TRUE(settled(thread.get()));
    // The post's page is not reloaded here. The thread's controller must have passed its change on
    // to the other open one.
    const CommentEntry *row = post->entries()->find(root);
    EXPECT_EQ(row->subCount, replies + 1);
    ASSERT_FALSE(row->stairReply.isEmpty());
    const QString written = row->stairReply.last().id;
    EXPECT_EQ(row->stairReply.last().content, "From the thread");
    EXPECT_TRUE(thread->entries()->find(written));

    thread->deleteComment(written);
    ASSERT_TRUE(waitUntil([&] { return !thread->entries()->find(written); }));
    // Fetched again after the delete, as the earlier pointer may no longer be valid.
    row = post->entries()->find(root);
    EXPECT_EQ(row->subCount, replies);
    EXPECT_TRUE(std::none_of(row->stairReply.begin(), row->stairReply.end(),
                             [&](const CommentEntry &r) { return r.id == written; }));
}

TEST_F(Comments_, OnlyPageOneSetsEmptyOrError)
{
    // No comments: empty; a failed first page: error.
    EXPECT_EQ(open("flash", sandbox::momentsPostId(12))->status(), "empty"); // 12 * 5 % 12 == 0 comments
    book().commentListFault = QStringLiteral("business");
    book().commentListFaultPage = 1;
    EXPECT_EQ(open("flash", "880000")->status(), "error");

    // A failed page 2 keeps the list and its status, and is asked for again.
    book().commentListFaultPage = 2;
    // The fault is now tied to page 2, so page 1 loads normally although a fault is still set.
    auto c = open("flash", "880000");
    for (const char *fault : {"http", "json", "nodata"}) {
        SCOPED_TRACE(fault);
        book().commentListFault = QString::fromLatin1(fault);
        c->loadMore();
        ASSERT_TRUE(settled(c.get()));
        EXPECT_EQ(c->status(), "success");
        EXPECT_EQ(c->entries()->count(), 30);
        // A failure must not be taken for the end of the list, or the page could not be asked for
        // again.
        EXPECT_FALSE(c->noMore());
    }
    book().commentListFault.clear();
    c->loadMore();
    ASSERT_TRUE(settled(c.get()));
    // 60 rows, with the second page complete: the three failed attempts did not move the page
    // number on.
    EXPECT_EQ(c->entries()->count(), 60);
    // An empty page 2 ends paging and keeps the status.
    sandbox().state<sandbox::MomentsSandbox>().book.posts[1].comments = 30;
    // With exactly 30 comments the first page is full, so the controller cannot yet know that it
    // was the last. Only the empty page 2 tells it.
    auto thirty = open("flash", sandbox::momentsPostId(1));
    ASSERT_EQ(thirty->entries()->count(), 30);
    EXPECT_FALSE(thirty->noMore());
    thirty->loadMore();
    ASSERT_TRUE(settled(thirty.get()));
    EXPECT_TRUE(thirty->noMore());
    EXPECT_EQ(thirty->entries()->count(), 30);
    EXPECT_EQ(thirty->status(), "success");
}

TEST_F(Comments_, ANewCommentTakesItsPlace)
{
    auto c = open("flash", "880000");
    const QString withReplies = "c-880000-1"; // three replies, the first shown
    const int length = c->entries()->count();
    const int subCount = c->entries()->find(withReplies)->subCount;
    // sentParent and sentReplyTo are what the request must contain: both an empty id and "0" go
    // out as null. onRow tells where the new comment must appear.
    struct Case {
        const char *name;
        QString text, parent, replyUser;
        QJsonValue sentParent, sentReplyTo;
        bool onRow; // appended to the row's replies, else at the end of the list
    } cases[] = {
        {"a comment on the post", "First!", "", "", QJsonValue::Null, QJsonValue::Null, false},
        {"\"0\" as none", "Again", "0", "0", QJsonValue::Null, QJsonValue::Null, false},
        {"a reply to a row", "Agreed", withReplies, "200004", withReplies, "200004", true},
        {"a reply to a comment not listed", "Lost?", "c-elsewhere", "200009", "c-elsewhere", "200009", false},
        {"blanks are a text", "   ", "", "", QJsonValue::Null, QJsonValue::Null, false},
    };
    int appended = 0;
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        c->setText(k.text);
        c->submitComment(k.parent, "https://a.test/r.png", k.replyUser, "Someone");
        // The send is marked as under way before submitComment() returns, which blocks a second
        // one.
        EXPECT_FALSE(c->canSubmit());
        ASSERT_TRUE(settled(c.get()));
        const QJsonObject sent = sandbox().lastRequestTo(path("submit-article-comment"))->json();
        EXPECT_EQ(sent, (QJsonObject{{"articleId", "880000"}, {"commenterId", userId}, {"context", k.text},
                                     {"parentCommentId", k.sentParent}, {"replyToUserId", k.sentReplyTo}}));
        EXPECT_EQ(c->text(), "");
        EXPECT_EQ(c->status(), "success");
        if (k.onRow) {
            const CommentEntry *row = c->entries()->find(withReplies);
            // A fixed + 1 is enough because one row of the table replies to this comment. Another
            // such row would need a running count, as "appended" is for the list.
            EXPECT_EQ(row->subCount, subCount + 1);
            EXPECT_EQ(row->stairReply.last().content, k.text);
            EXPECT_EQ(row->stairReply.last().recipientId, "200004");
        } else {
            ++appended;
            // A reply whose parent is not loaded lands here too: with no row to hang it under, it
            // goes to the end of the list.
            const CommentEntry &last = c->entries()->entries().last();
            EXPECT_EQ(last.content, k.text);
            EXPECT_EQ(last.operatorId, userId);
            EXPECT_EQ(last.nickName, "Demo Trader");
            EXPECT_TRUE(last.id.startsWith("c-new-"));
        }
        EXPECT_EQ(c->entries()->count(), length + appended);
    }

    // Nothing for an empty field; a failed send keeps the text and says so.
    const int sends = sandbox().countTo(path("submit-article-comment"));
    c->setText("");
    c->submitComment("", "", "", "");
    // Nothing was started, so sending stays possible. Blanks do count as a text, as the last row
    // of the table shows.
    EXPECT_TRUE(c->canSubmit());
    for (const char *fault : {"business", "notText"}) {
        SCOPED_TRACE(fault);
        // Cleared for each fault, so the message found below belongs to this one.
        toasts.clear();
        book().submitFault = QString::fromLatin1(fault);
        c->setText("Kept");
        c->submitComment("", "", "", "");
        ASSERT_TRUE(settled(c.get()));
        EXPECT_EQ(c->text(), "Kept");
        EXPECT_TRUE(toasts.texts().contains("Failed to post. Please try again.")) << toasts.texts().join('|').toStdString();
    }
    // Each of the two failed sends reached the server. The empty one did not, or there would be
    // three.
    EXPECT_EQ(sandbox().countTo(path("submit-article-comment")), sends + 2);
    EXPECT_EQ(c->entries()->count(), length + appended);
    book().submitFault.clear();

    // The thread page: every reply goes to the root, answering the reply's author; it lands at the end.
    auto thread = open("comment", "880000", withReplies);
    EXPECT_EQ(sandbox().lastRequestTo(path("get-comment-replies"))->json().value("query").toObject().value("id"), withReplies);
    const int replies = thread->entries()->count();
    thread->setText("In the thread");
    thread->submitComment(withReplies, "", "200007", "Someone");
    ASSERT_TRUE(settled(thread.get()));
    EXPECT_EQ(sandbox().lastRequestTo(path("submit-article-comment"))->json().value("parentCommentId"), withReplies);
    // On the thread's page the root is not a row, so a reply to it becomes a row of the list and
    // not part of another row's replies.
    EXPECT_EQ(thread->entries()->count(), replies + 1);
    EXPECT_EQ(thread->entries()->entries().last().content, "In the thread");

    // Without a stored user id nothing is sent.
    users->removeUserValue(userStoreKeyText(UserStoreKey::id));
    const int before = sandbox().countTo(path("submit-article-comment"));
    c->setText("Ghost");
    c->submitComment("", "", "", "");
    // There is no event to wait for when nothing is sent, so the test gives a wrong request some
    // time to show up.
    spin(100);
    EXPECT_EQ(sandbox().countTo(path("submit-article-comment")), before);
}

TEST_F(Comments_, TheDeleteActionShowsOnOnesOwnCommentsOnly)
{
    struct Case {
        QString operatorId;
        bool canDelete;
    } cases[] = {{userId, true}, {"200001", false}, {"", false}, {"0", false}};
    for (const Case &k : cases)
        EXPECT_EQ(CommentsController::canDeleteComment(k.operatorId), k.canDelete) << k.operatorId.toStdString();
    // With nobody signed in, the empty operator id equals the empty user id. That match must not
    // offer the delete action.
    app->setUserId(QString());
    EXPECT_FALSE(CommentsController::canDeleteComment(""));
    EXPECT_FALSE(CommentsController::canDeleteComment(userId));
}

TEST_F(Comments_, LikeAndDeleteReachTheirRowByIdOneAtATime)
{
    auto c = open("flash", "880000");
    const QString id = "c-880000-3";
    const int likes = c->entries()->find(id)->likeCount;
    c->toggleCommentLike(id);
    // Dropped because this id is already busy. A second request would take the like back again.
    c->toggleCommentLike(id); // a double tap: one request
    ASSERT_TRUE(waitUntil([&] { return !c->isBusy(id); }));
    EXPECT_EQ(sandbox().countTo(path("like-article-comment")), 1);
    EXPECT_TRUE(c->entries()->find(id)->isLike);
    EXPECT_EQ(c->entries()->find(id)->likeCount, likes + 1);
    // A failure changes nothing.
    book().commentActionFault = QStringLiteral("business");
    c->toggleCommentLike(id);
    ASSERT_TRUE(waitUntil([&] { return !c->isBusy(id); }));
    // The row changes only when the server agrees, so a refused toggle leaves the like in place.
    EXPECT_TRUE(c->entries()->find(id)->isLike);
    book().commentActionFault.clear();

    // One's own comment, deleted after the rows before it went: the right one goes.
    c->setText("Mine");
    c->submitComment("", "", "", "");
    ASSERT_TRUE(settled(c.get()));
    const QString mine = c->entries()->entries().last().id;
    // The controller does send this request and the sandbox refuses it. The busy mark must go away
    // after a refusal too.
    c->deleteComment("c-880000-2"); // not mine: refused, kept
    ASSERT_TRUE(waitUntil([&] { return !c->isBusy("c-880000-2"); }));
    EXPECT_TRUE(c->entries()->find("c-880000-2"));
    c->deleteComment(mine);
    c->deleteComment(mine);
    ASSERT_TRUE(waitUntil([&] { return !c->entries()->find(mine); }));
    // One request for the refused delete and one for the two calls on "mine".
    EXPECT_EQ(sandbox().countTo(path("del-article-comment")), 2);
    EXPECT_EQ(c->entries()->count(), 30);
    EXPECT_EQ(idsOf(c.get()).first(), "c-880000-1");
}

TEST_F(Comments_, TwoPagesOfOnePostHaveTheirOwnController)
{
    auto lower = open("flash", "880000");
    auto upper = open("flash", "880000");
    EXPECT_NE(lower.get(), upper.get());
    upper->toggleCommentLike("c-880000-5");
    ASSERT_TRUE(waitUntil([&] { return !upper->isBusy("c-880000-5"); }));
    // Destroys the controller of the upper page while the lower one still shows the same post and
    // the same comment ids.
    upper.reset(); // the top page closes
    // The lower page keeps working.
    EXPECT_EQ(CommentsController::holding("880000", "c-880000-5"), lower.get());
    lower->setText("Still here");
    lower->submitComment("", "", "", "");
    ASSERT_TRUE(settled(lower.get()));
    EXPECT_EQ(lower->entries()->entries().last().content, "Still here");
}
