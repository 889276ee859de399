// The comments of the moments book's posts: the comment list of a post,
// the replies of a comment, submitting, liking and deleting a comment.
// A post's comments agree with its commentCount in the article list; the
// authors are the demo pilots and the demo user.
#include "accountdata.h"
#include "communitydata.h"
#include "pilotdata.h"
#include "sandbox.h"

#include <QDateTime>
#include <QJsonArray>

#include <algorithm>

namespace quorvi::sandbox {

namespace {

// Serves a post's discussion out of CommentsSandbox, the state every handler here reads or
// changes. commentsOf fills it for a post on first demand, with made-up comments in byPost and
// their replies in repliesOf under the comment's id; submitting, liking and deleting then change
// the same state, so a later listing shows the result. The replies, like and delete routes do not
// fill it themselves, so they find the made-up comments only once the post has been listed or
// commented on. forUser turns away requests without a signed-in user before a handler runs.
const char *const kComments[] = {
    "Same read here, the week's low held twice.",
    "What stop are you using on this one?",
    "Thanks for sharing the chart.",
    "I took the other side, we'll see by Friday.",
    "Volume confirms it for me.",
    "Careful into the data tomorrow.",
    "Nice trade, well managed.",
    "Following for the update.",
};

// Takes the first letter of each word, so "Anna Maria Berg" gives /static/avatar/AMB.svg, and
// skips words that start with a digit or sign. A name without such letters gives an empty path, on
// which replyJson leaves the avatar out.
QString initialsPath(const QString &name)
{
    QString initials;
    // front() needs a non-empty word, which SkipEmptyParts ensures even where the name has double
    // spaces.
    for (const QString &word : name.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        if (word.front().isLetter())
            initials += word.front().toUpper();
    return initials.isEmpty() ? QString() : QStringLiteral("/static/avatar/") + initials.left(3) + QStringLiteral(".svg");
}

// Wraps a handler that needs the signed-in user: fn gets the user as a reference and need not test
// for null. The wrapper keeps its own copy of fn, as it runs long after the route was registered.
template <typename F>
Handler forUser(F fn)
{
    return [fn](Sandbox &sb, const RecordedRequest &req) -> Reply {
        const DemoUser *user = sb.state<AccountState>().userFor(req);
        return user ? fn(sb, *user, req) : sessionExpired();
    };
}

// Ids arrive as JSON numbers or as texts; both end up as the text used for keys, so 512 and "512"
// name the same post. toInteger avoids the rounding and exponent form a double could bring to long
// ids. Other types give an empty string.
QString textOf(const QJsonValue &v)
{
    return v.isDouble() ? QString::number(v.toInteger()) : v.toString();
}

// The post's comments, made the first time they are asked for.
QList<CommentsSandbox::Comment> &commentsOf(Sandbox &sb, const QString &postId)
{
    CommentsSandbox &c = sb.state<CommentsSandbox>();
    // The seeded set, not an empty list, tells whether the post was filled. A post whose comments
    // were all deleted therefore stays empty instead of getting the made-up ones back.
    if (!c.seeded.contains(postId)) {
        c.seeded.insert(postId);
        // An unknown post gives null: it is still marked as seeded, gets no made-up comments and
        // ends with an empty list.
        const MomentsBook::Post *post = sb.state<MomentsSandbox>().book.post(postId);
        const PilotSandbox pilots;
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        const qint64 base = post ? post->createdMs : now;
        // Written between the post and now (90 s apart, closer when the
        // post is recent), whole seconds apart, so none is from the future.
        const int count = post ? post->comments : 0;
        // With 10 comments on a post made 10 minutes ago, 600'000 / 12 gives 50'000, so they stand
        // 50 s apart and the last is 500 s after the post. The + 2 leaves room at the end for the
        // last comment's replies. A post an hour old would give 300 s and is capped at 90 s.
        const qint64 step = std::max<qint64>(1000, std::min<qint64>(90'000, (now - base) / (count + 2) / 1000 * 1000));
        // A quarter of the step, in whole seconds, keeps three replies ahead of the next comment:
        // 50 s gives 12 s, so they follow their comment after 12, 24 and 36 s.
        const qint64 replyStep = std::max<qint64>(1000, step / 4 / 1000 * 1000);
        for (int n = 0; post && n < post->comments; ++n) {
            // 11 and 30 share no factor, so the authors run 3, 14, 25, 6 and so on, and none
            // repeats within 30 comments. The pilot list must hold at least 30 entries, as at()
            // does not allow an index beyond the end.
            const DemoPilot &author = pilots.pilots.at((n * 11 + 3) % 30);
            CommentsSandbox::Comment k;
            // The id is built from post and position, so it is the same in each run: the first
            // comment of post 5 is c-5-1 and its second reply is r-5-1-2.
            k.id = QStringLiteral("c-%1-%2").arg(postId).arg(n + 1);
            k.postId = postId;
            k.userId = author.id;
            k.nickname = author.name;
            k.avatarPath = initialsPath(author.name);
            k.text = QString::fromUtf8(kComments[n % 8]);
            k.likes = (n * 7) % 15;
            // Seconds on even comments (no milliseconds), milliseconds on odd ones.
            k.createdMs = base + qint64(n + 1) * step + (n % 2 ? 123 : 0);
            c.byPost[postId] << k;
            // Comments 1, 5, 9 and so on get three replies each; the others have none, so both
            // cases occur in a list of two or more.
            if (n % 4 == 0) {
                for (int m = 0; m < 3; ++m) {
                    const DemoPilot &r = pilots.pilots.at((n + m * 5 + 1) % 30);
                    CommentsSandbox::Comment reply;
                    reply.id = QStringLiteral("r-%1-%2-%3").arg(postId).arg(n + 1).arg(m + 1);
                    reply.postId = postId;
                    reply.parentId = k.id;
                    reply.userId = r.id;
                    reply.nickname = r.name;
                    reply.avatarPath = initialsPath(r.name);
                    // The first reply answers the comment itself, marked by "0" and no name; the
                    // other two answer the comment's author by id and name. nicknameIn treats "0"
                    // as nobody in the same way.
                    reply.replyToUserId = m == 0 ? QStringLiteral("0") : author.id;
                    reply.replyToNickname = m == 0 ? QString() : author.name;
                    reply.text = QString::fromUtf8(kComments[(n + m + 3) % 8]);
                    reply.likes = m;
                    reply.createdMs = k.createdMs + qint64(m + 1) * replyStep;
                    // Replies are filed under the comment's id, not the post's, so this key must
                    // equal the id the replies route is asked for.
                    c.repliesOf[k.id] << reply;
                }
            }
        }
    }
    return c.byPost[postId];
}

// The name of the user who wrote a comment or reply on the post (whom a
// new reply answers), or "" when none of them did.
QString nicknameIn(const CommentsSandbox &c, const QString &postId, const QString &userId)
{
    // Empty and "0" both mean that no particular user is answered, so the search is skipped.
    if (userId.isEmpty() || userId == QLatin1String("0"))
        return {};
    // Walks each comment and then its replies, and takes the first match. The name comes from the
    // stored entry, so a user who wrote nothing under this post is not found.
    for (const CommentsSandbox::Comment &k : c.byPost.value(postId)) {
        if (k.userId == userId)
            return k.nickname;
        for (const CommentsSandbox::Comment &r : c.repliesOf.value(k.id))
            if (r.userId == userId)
                return r.nickname;
    }
    return {};
}

// Builds the JSON shared by comments and replies. rootId is passed in because an entry stores only
// its direct parent, and me is the id of the asking user, on which "liked" depends.
QJsonObject replyJson(const Sandbox &sb, const CommentsSandbox &c, const CommentsSandbox::Comment &r, const QString &me,
                      const QString &rootId)
{
    // likeCount adds the likes from real requests to the made-up number: with likes 7 and one user
    // in likedBy it is 8. gmtCreate takes its form from the time itself: a whole second goes out
    // as a number of seconds, anything else as a text of milliseconds.
    QJsonObject o{{QStringLiteral("id"), r.id},
                  {QStringLiteral("parentId"), r.parentId},
                  {QStringLiteral("rootId"), rootId},
                  {QStringLiteral("commenterId"), r.userId},
                  {QStringLiteral("nickname"), r.nickname},
                  {QStringLiteral("context"), r.text},
                  {QStringLiteral("likeCount"), r.likes + int(c.likedBy.value(r.id).size())},
                  {QStringLiteral("liked"), c.likedBy.value(r.id).contains(me)},
                  {QStringLiteral("gmtCreate"), r.createdMs % 1000 ? QJsonValue(QString::number(r.createdMs))
                                                                    : QJsonValue(r.createdMs / 1000)}};
    // Stored paths have no host, so the sandbox's origin is put in front here. This field and the
    // two below are left out when empty, rather than sent as empty texts.
    if (!r.avatarPath.isEmpty())
        o.insert(QStringLiteral("avatar"), sb.origin().toString() + r.avatarPath);
    if (!r.replyToUserId.isEmpty())
        o.insert(QStringLiteral("replyToUserId"), r.replyToUserId);
    if (!r.replyToNickname.isEmpty())
        o.insert(QStringLiteral("replyToUserNickname"), r.replyToNickname);
    return o;
}

// Swaps the finished reply for the named fault. An empty or unknown name returns the reply
// unchanged, so callers can pass the field without testing it.
Reply listFault(const QString &fault, Reply reply)
{
    if (fault == QLatin1String("business"))
        return Reply::businessError(50040, QStringLiteral("Comments are resting, try again later"));
    if (fault == QLatin1String("http"))
        return Reply::html(500);
    if (fault == QLatin1String("json"))
        return Reply::malformedJson();
    if (fault == QLatin1String("nodata"))
        return Reply::ok();
    return reply;
}

// Looks through the comments of all posts first, then all replies, since the like and delete
// requests carry an id but no post. The pointer leads into the stored list and is valid only until
// that list changes.
CommentsSandbox::Comment *findComment(CommentsSandbox &c, const QString &id)
{
    for (auto it = c.byPost.begin(); it != c.byPost.end(); ++it)
        for (CommentsSandbox::Comment &k : *it)
            if (k.id == id)
                return &k;
    for (auto it = c.repliesOf.begin(); it != c.repliesOf.end(); ++it)
        for (CommentsSandbox::Comment &k : *it)
            if (k.id == id)
                return &k;
    return nullptr;
}

} // namespace

// Faults are applied in each handler just before the reply leaves, and heldBack comes last, so a
// held reply can also be a faulty one.
QUORVI_SANDBOX_ROUTES(commentRoutes)
{
    routes.post(appPath(QStringLiteral("/app-api/v1/article/get-comment-list")),
                forUser([](Sandbox &sb, const DemoUser &user, const RecordedRequest &req) {
                    const QJsonObject body = req.json();
                    const QString postId = textOf(body.value(QStringLiteral("query")).toObject().value(QStringLiteral("id")));
                    // A missing page counts as 1, and zero or a negative number is raised to 1,
                    // which keeps the start index below from going negative. A pageSize of 500 is
                    // cut to 100.
                    const int page = qMax(1, body.value(QStringLiteral("page")).toInt(1));
                    const int size = qBound(1, body.value(QStringLiteral("pageSize")).toInt(30), 100);
                    // This call has to come before the replies are read below, because it also
                    // fills repliesOf. The result is a reference into the state, so nothing in
                    // this handler may add to byPost while it is in use.
                    const QList<CommentsSandbox::Comment> &all = commentsOf(sb, postId);
                    CommentsSandbox &c = sb.state<CommentsSandbox>();
                    QJsonArray items;
                    // Page 2 with size 30 covers the indices 30 to 59, cut at the end of the list.
                    // A page past the end gives no items but still the full total.
                    for (int i = (page - 1) * size; i < qMin(int(all.size()), page * size); ++i) {
                        const CommentsSandbox::Comment &k = all.at(i);
                        QJsonObject o = replyJson(sb, c, k, user.id, k.id);
                        // replyJson writes these for replies; a top-level comment is its own root
                        // and answers nobody, so they are taken out again.
                        for (const char *key : {"parentId", "rootId", "replyToUserId", "replyToUserNickname"})
                            o.remove(QLatin1String(key));
                        // An id that reads as a non-zero integer goes out as a number, "512" as
                        // 512; any other keeps its text.
                        o.insert(QStringLiteral("articleId"), postId.toLongLong() ? QJsonValue(postId.toLongLong()) : QJsonValue(postId));
                        o.insert(QStringLiteral("status"), 1);
                        const QList<CommentsSandbox::Comment> replies = c.repliesOf.value(k.id);
                        o.insert(QStringLiteral("replyCount"), int(replies.size()));
                        // Only the first reply travels with the comment. replyCount tells the full
                        // number, and the rest come from the replies route.
                        QJsonArray first;
                        if (!replies.isEmpty())
                            first.append(replyJson(sb, c, replies.front(), user.id, k.id));
                        o.insert(QStringLiteral("replies"), first);
                        items.append(o);
                    }
                    Reply reply = Reply::ok(QJsonObject{{QStringLiteral("total"), int(all.size())}, {QStringLiteral("items"), items}});
                    // Page 0 applies the fault to all pages; another number hits just that page,
                    // so a list can load its first page and fail on the second.
                    if (c.commentListFaultPage == 0 || c.commentListFaultPage == page)
                        reply = listFault(c.commentListFault, reply);
                    if (c.holdCommentList)
                        reply.heldBack();
                    return reply;
                }));

    routes.post(appPath(QStringLiteral("/app-api/v1/article/get-comment-replies")),
                forUser([](Sandbox &sb, const DemoUser &user, const RecordedRequest &req) {
                    const QJsonObject body = req.json();
                    const QString rootId = textOf(body.value(QStringLiteral("query")).toObject().value(QStringLiteral("id")));
                    const int page = qMax(1, body.value(QStringLiteral("page")).toInt(1));
                    const int size = qBound(1, body.value(QStringLiteral("pageSize")).toInt(30), 100);
                    CommentsSandbox &c = sb.state<CommentsSandbox>();
                    const QList<CommentsSandbox::Comment> all = c.repliesOf.value(rootId);
                    QJsonArray items;
                    for (int i = (page - 1) * size; i < qMin(int(all.size()), page * size); ++i)
                        items.append(replyJson(sb, c, all.at(i), user.id, rootId));
                    Reply reply = Reply::ok(QJsonObject{{QStringLiteral("total"), int(all.size())}, {QStringLiteral("items"), items}});
                    reply = listFault(c.replyListFault, reply);
                    if (c.holdCommentList)
                        reply.heldBack();
                    return reply;
                }));

    routes.post(appPath(QStringLiteral("/app-api/v1/article/submit-article-comment")),
                forUser([](Sandbox &sb, const DemoUser &user, const RecordedRequest &req) {
                    const QJsonObject body = req.json();
                    CommentsSandbox &c = sb.state<CommentsSandbox>();
                    const QString postId = textOf(body.value(QStringLiteral("articleId")));
                    const QString parent = body.value(QStringLiteral("parentCommentId")).toString();
                    Reply reply = Reply::ok();
                    if (c.submitFault == QLatin1String("business")) {
                        reply = Reply::businessError(50041, QStringLiteral("Comments are closed for now"));
                    } else {
                        // Fills the post before the new entry is added. Otherwise a first listing
                        // after this would put the made-up comments behind the new one, and
                        // nicknameIn would not find their authors.
                        commentsOf(sb, postId);
                        CommentsSandbox::Comment k;
                        // The counter rises only for accepted comments and is never derived from
                        // the list's length, so ids stay unique after a deletion.
                        k.id = QStringLiteral("c-new-%1").arg(++c.submitted);
                        k.postId = postId;
                        k.parentId = parent;
                        k.userId = user.id;
                        k.nickname = user.nickName;
                        k.avatarPath = user.avatarPath;
                        k.replyToUserId = body.value(QStringLiteral("replyToUserId")).toString();
                        k.replyToNickname = nicknameIn(c, postId, k.replyToUserId);
                        k.text = body.value(QStringLiteral("context")).toString();
                        k.createdMs = QDateTime::currentMSecsSinceEpoch();
                        // A comment without a parent joins the post's list; one with a parent goes
                        // to that id's replies. Both are appended, so the newest comes last.
                        if (parent.isEmpty())
                            c.byPost[postId] << k;
                        else
                            c.repliesOf[parent] << k;
                        // Under "notText" the comment is stored as usual and only the answer
                        // differs: a number such as 7700001 where the id c-new-1 would be.
                        reply = c.submitFault == QLatin1String("notText") ? Reply::ok(qint64(7700000 + c.submitted))
                                                                          : Reply::ok(k.id);
                    }
                    // The comment is already stored here, so a listing made while the answer is
                    // held shows it.
                    if (c.holdSubmit)
                        reply.heldBack();
                    return reply;
                }));

    // One handler serves both routes; on is captured by value because the handler outlives this
    // function. An unknown id is answered before the fault is considered.
    const auto like = [](bool on) {
        return forUser([on](Sandbox &sb, const DemoUser &user, const RecordedRequest &req) {
            CommentsSandbox &c = sb.state<CommentsSandbox>();
            const QString id = textOf(req.json().value(QStringLiteral("id")));
            if (!findComment(c, id))
                return Reply::businessError(40441, QStringLiteral("This comment is no longer available"));
            if (c.commentActionFault == QLatin1String("business"))
                return Reply::businessError(50042, QStringLiteral("Too many actions, try again in a moment"));
            // The users are kept as a set per comment, so liking twice counts once and taking back
            // a like that was never given changes nothing.
            if (on)
                c.likedBy[id].insert(user.id);
            else
                c.likedBy[id].remove(user.id);
            return Reply::ok(true);
        });
    };
    routes.post(appPath(QStringLiteral("/app-api/v1/article/like-article-comment")), like(true));
    routes.post(appPath(QStringLiteral("/app-api/v1/article/unlike-article-comment")), like(false));

    routes.post(appPath(QStringLiteral("/app-api/v1/article/del-article-comment")),
                forUser([](Sandbox &sb, const DemoUser &user, const RecordedRequest &req) {
                    CommentsSandbox &c = sb.state<CommentsSandbox>();
                    const QString id = textOf(req.json().value(QStringLiteral("id")));
                    const CommentsSandbox::Comment *k = findComment(c, id);
                    if (!k)
                        return Reply::businessError(40441, QStringLiteral("This comment is no longer available"));
                    // Ownership is tested before the fault, so another user's comment gets 40341
                    // even while the fault is set.
                    if (k->userId != user.id)
                        return Reply::businessError(40341, QStringLiteral("Only the author can delete a comment"));
                    if (c.commentActionFault == QLatin1String("business"))
                        return Reply::businessError(50042, QStringLiteral("Too many actions, try again in a moment"));
                    // The id alone does not tell which list holds the entry, so all are searched.
                    // k points into one of them and must not be used after this.
                    for (auto it = c.byPost.begin(); it != c.byPost.end(); ++it)
                        it->removeIf([&](const CommentsSandbox::Comment &x) { return x.id == id; });
                    for (auto it = c.repliesOf.begin(); it != c.repliesOf.end(); ++it)
                        it->removeIf([&](const CommentsSandbox::Comment &x) { return x.id == id; });
                    return Reply::ok(true);
                }));
}

} // namespace quorvi::sandbox
