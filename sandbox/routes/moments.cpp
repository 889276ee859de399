// The moments feed: the article list (every user's posts), the post
// actions (like, collect, delete; following an author is served by
// socialprofiles.cpp), and the pictures the posts show:
//
//   GET /static/moments/pic-<n>.jpg    a 1440x1080 picture (the n-th of the book)
//   GET /static/moments/badge-<name>.svg   a title's icon ("pilot")
//
// Authors are the demo platform's pilots (their ids and names as the
// rankings show them) and the demo user, whose three posts agree with the
// login info's articleNumber. What a signed-in user liked and collected
// is kept for that user, so a post's flags and counts agree with
// what that user did on any screen.
#include "accountdata.h"
#include "communitydata.h"
#include "demopictures.h"
#include "pilotdata.h"
#include "sandbox.h"

#include <QDateTime>
#include <QJsonArray>
#include <QRegularExpression>
#include <QSet>

namespace quorvi::sandbox {

namespace {

// The author of posts 2, 17 and 40 below. It has to equal the user's id in the account data as
// text, since del-article compares the two, and it has to be all digits, since record() sends
// userId as a number.
const QString kDemoUser = QStringLiteral("100001");

// Posts pick their text by index modulo 12, here and in addPostsBy(), so adding or removing an
// entry means changing both places; a shorter list would be read past its end.
const char *const kTexts[] = {
    "Closed half of my gold long into the bounce. Keeping the rest with a stop under the week's low.",
    "EUR/USD keeps respecting the 20-day average. No trade until the range breaks.",
    "Three green weeks in a row on the copy account. Risk stays at 1% per trade, whatever the streak.",
    "Bitcoin funding flipped negative overnight. Shorts are crowded; I'm flat and watching.",
    "Reminder to myself: the plan is the trade. Entries without a stop are not entries.",
    "Crude bounced exactly where the desk notes said it would. Took a small long, target the gap.",
    "New to the platform, hello everyone! Mostly forex, some indices on Fridays.",
    "Oil inventories tomorrow. Cutting size before the number, as always.",
    "Silver breakout looks real this time: volume came in with it.",
    "Lost two trades today, both by the book. The book wins over a month, not a day.",
    "Nikkei gapped up and faded. Sold the first hour's high, covered at the open price.",
    "Charts for the week ahead: dollar index at resistance, yields flat, gold coiled.",
};

// The pictures are large enough for a card drawn a whole window wide (a
// single picture fills the card's width) on a screen of device ratio 2.
constexpr QSize kPictureSize(1440, 1080);
// The stride between the picture numbers of neighbouring posts. A post with more than 9 pictures
// would share some with the next seed.
constexpr int kPicturesPerPost = 9;
// The largest number the six digits of the picture route's pattern can spell; the two limits have
// to move together.
constexpr int kMaxPictureNumber = 999'999;

// Builds the avatar's path from the first letters of the name's words, three at most: "Demo
// Trader" gives /static/avatar/DT.svg. Words that start with a digit or a sign are skipped. A name
// without a usable word gives a null string, which record() takes as no avatar.
QString initialsPath(const QString &name)
{
    QString initials;
    for (const QString &word : name.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        if (word.front().isLetter())
            initials += word.front().toUpper();
    return initials.isEmpty() ? QString() : QStringLiteral("/static/avatar/") + initials.left(3) + QStringLiteral(".svg");
}

// Sends some ids as JSON numbers and the rest as texts, so a client meets both forms. bodyId() is
// the way back: it turns either form into the text the book is keyed by.
QJsonValue idValue(const MomentsBook::Post &p)
{
    return p.numericId ? QJsonValue(p.id.toLongLong()) : QJsonValue(p.id);
}

// Builds the JSON of one post as the user `me` sees it: the liked and favorite flags are his, the
// counts are everyone's. Both list routes use it, so a post looks the same in each.
QJsonObject record(Sandbox &sb, const MomentsBook &book, const MomentsBook::Post &p, const QString &me)
{
    const QString origin = sb.origin().toString();
    // Once its comments were asked for, the count is theirs (submitted and deleted ones counted).
    const CommentsSandbox &comments = sb.state<CommentsSandbox>();
    // Until the comments of this post are seeded, the scripted number stands in; afterwards the
    // stored list is counted, even when it has become empty.
    const int commentCount = comments.seeded.contains(p.id) ? int(comments.byPost.value(p.id).size()) : p.comments;
    const bool liked = book.likedBy.value(p.id).contains(me);
    // The like count is the scripted base plus one for each user in likedBy: post 0 starts at 2
    // and shows 3 after one user's like. userId goes through toLongLong(), so an id that is not a
    // number would be sent as 0. The time is a text of milliseconds.
    QJsonObject r{{QStringLiteral("id"), idValue(p)},
                  {QStringLiteral("userId"), p.userId.toLongLong()},
                  {QStringLiteral("nickname"), p.nickname},
                  {QStringLiteral("context"), p.text},
                  {QStringLiteral("resourceType"), p.video ? 1 : 0},
                  {QStringLiteral("reviewerCount"), p.reads},
                  {QStringLiteral("commentCount"), commentCount},
                  {QStringLiteral("likeCount"), p.likes + int(book.likedBy.value(p.id).size())},
                  {QStringLiteral("liked"), liked},
                  {QStringLiteral("favorite"), book.collectedBy.value(p.id).contains(me)},
                  {QStringLiteral("gmtCreate"), QString::number(p.createdMs)}};
    // The optional keys are left out when there is nothing to send, instead of being sent empty.
    if (!p.avatarPath.isEmpty())
        r.insert(QStringLiteral("avatar"), origin + p.avatarPath);
    if (!p.title.isEmpty())
        r.insert(QStringLiteral("title"), p.title);
    if (p.titleIcon)
        r.insert(QStringLiteral("titleIcon"), origin + QStringLiteral("/static/moments/badge-pilot.svg"));
    // The sources go in order: addresses given at publishing are sent as they came, without the
    // origin; failing these, a video gets an address made from its id, and pictures are numbered
    // from the seed.
    QJsonArray media = QJsonArray::fromStringList(p.media);
    if (p.media.isEmpty() && p.video)
        media.append(QStringLiteral("https://media.quorvi.test/moments/%1.mp4").arg(p.id));
    // Seed 4 with 9 pictures gives pic-36 to pic-44, and seed 5 starts at pic-45. The condition
    // tests p.media, not the array being filled, so the loop does not stop after its first
    // picture.
    for (int n = 0; p.media.isEmpty() && n < p.pictures; ++n)
        media.append(origin + QStringLiteral("/static/moments/pic-%1.jpg").arg(p.seed * kPicturesPerPost + n));
    // A text-only post has no resourceList key here; user-article-list adds an empty one itself.
    if (!media.isEmpty())
        r.insert(QStringLiteral("resourceList"), media);
    return r;
}

// Picks the answer for like, collect and delete from the scripted fault. It changes no data:
// callers test postActionFault themselves and touch the book only when it is empty.
Reply actionReply(const MomentsSandbox &m)
{
    Reply reply = Reply::ok(true);
    if (m.postActionFault == QLatin1String("business"))
        reply = Reply::businessError(50031, QStringLiteral("Too many actions, try again in a moment"));
    else if (m.postActionFault == QLatin1String("http"))
        reply = Reply::html(500);
    // Comes after the fault is chosen, so that error answers can be held as well.
    if (m.holdPostActions)
        reply.heldBack();
    return reply;
}

// Wraps a handler that needs a signed-in user. The user is looked up anew for each request;
// without one the answer is sessionExpired() and `fn` does not run, so the handlers below can take
// the user as given.
template <typename F>
Handler forUser(F fn)
{
    return [fn](Sandbox &sb, const RecordedRequest &req) -> Reply {
        const DemoUser *user = sb.state<AccountState>().userFor(req);
        return user ? fn(sb, *user, req) : sessionExpired();
    };
}

// Reads the post id from the body in either form: 880004 and "880004" both give the text "880004".
// A missing id gives a null string, which matches no post and ends in the "no longer available"
// refusal.
QString bodyId(const RecordedRequest &req)
{
    const QJsonValue v = req.json().value(QStringLiteral("id"));
    return v.isDouble() ? QString::number(v.toInteger()) : v.toString();
}

} // namespace

// Every fourth post has an all-digit id: 0 gives "880000", 4 gives "880004", while 5 gives
// "post-005". The constructor sets numericId by the same modulo 4 rule; if they parted, idValue()
// would send a text such as "post-005" as the number 0.
QString momentsPostId(int index)
{
    return index % 4 == 0 ? QString::number(880000 + index) : QStringLiteral("post-%1").arg(index, 3, 10, QLatin1Char('0'));
}

// Fills the feed by fixed rules on the index, so apart from the times every book starts out the
// same and tests can rely on what post i looks like.
MomentsBook::MomentsBook()
{
    // A table of its own that lives only as long as the constructor, which is why posts copy the
    // pilot's id and name instead of pointing to him.
    const PilotSandbox pilots;
    // Rounded down to the whole minute, so all seeded times fall on full minutes.
    const qint64 anchor = QDateTime::currentMSecsSinceEpoch() / 60'000 * 60'000;
    for (int i = 0; i < 80; ++i) {
        Post p;
        p.id = momentsPostId(i);
        p.seed = i;
        p.numericId = i % 4 == 0;
        // Only the author differs for these three; text, media and counts follow the common rules
        // below.
        if (i == 2 || i == 17 || i == 40) {
            p.userId = kDemoUser;
            p.nickname = QStringLiteral("Demo Trader");
            p.avatarPath = initialsPath(p.nickname);
        } else {
            // The platform's pilot wrote twelve of the feed's first 59 (three
            // by the rule, nine more here), as his user page counts them.
            static const QSet<int> kOwnPilotPosts{8, 11, 15, 22, 26, 29, 43, 50, 53, 57};
            // The table must hold this id, since the pointer is dereferenced unchecked, and at
            // least 30 pilots. As 7 and 30 share no factor, the rule visits all 30 before it
            // repeats: posts 0, 1, 2 and so on take 0, 7, 14 and so on, and post 30 is back at 0.
            const DemoPilot &pilot = kOwnPilotPosts.contains(i) ? *pilots.pilot(QStringLiteral("100012"))
                                                                 : pilots.pilots.at((i * 7) % 30);
            p.userId = pilot.id;
            p.nickname = pilot.name;
            // Posts 4, 13, 22 and so on have no avatar, so the missing key can be seen in the feed
            // too.
            p.avatarPath = i % 9 == 4 ? QString() : initialsPath(pilot.name);
            // Post 3 gets the title alone, post 6 the title and its icon.
            if (i % 3 == 0) {
                p.title = QStringLiteral("Pilot");
                p.titleIcon = i % 6 == 0; // a title without its icon shows no badge
            }
        }
        p.text = QString::fromUtf8(kTexts[i % 12]);
        // A cycle of seven layouts, so any seven posts in a row show a text, a video and each of
        // the picture counts 1, 2, 3, 4 and 9.
        switch (i % 7) {
        case 0: p.pictures = 1; break;
        case 1: p.pictures = 3; break;
        case 2: break; // text only
        case 3: p.video = true; break;
        case 4: p.pictures = 9; break;
        case 5: p.pictures = 2; break;
        default: p.pictures = 4; break;
        }
        p.likes = 2 + (i * 13) % 90;
        // Post 0 has far more comments than the rest, which stay between 0 and 11.
        p.comments = i == 0 ? 75 : (i * 5) % 12;
        p.reads = 40 + (i * 37) % 900;
        // Each post is 53 minutes older than the one before it, and post 0 is two minutes older
        // than the anchor. The list is thus newest first; the routes rely on that order and never
        // sort.
        p.createdMs = anchor - qint64(i) * 53 * 60'000 - 2 * 60'000;
        posts << p;
    }
}

// Searches the whole book, also the posts beyond shownCount(). The pointer leads into the list and
// is good only until a post is inserted or removed; an unknown id gives nullptr.
const MomentsBook::Post *MomentsBook::post(const QString &id) const
{
    for (const Post &p : posts)
        if (p.id == id)
            return &p;
    return nullptr;
}

// How many posts from the front of the book the lists show. postCount may be larger than the book,
// hence the minimum; posts past it are hidden from the lists but can still be found by id.
qsizetype MomentsSandbox::shownCount() const
{
    return qMin(qsizetype(postCount), book.posts.size());
}

// Counts over the same shown range as user-article-list, so the number equals that list's total.
int MomentsSandbox::articleCountOf(const QString &userId) const
{
    int n = 0;
    for (qsizetype i = 0; i < shownCount(); ++i)
        n += book.posts.at(i).userId == userId ? 1 : 0;
    return n;
}

// Puts the new posts right behind the last shown one and moves the limit past them, so they appear
// at the end of the feed. With 59 shown, three more go to places 59 to 61 and postCount becomes
// 62; posts that were hidden stay hidden.
void MomentsSandbox::addPostsBy(const QString &userId, const QString &nickname, int count)
{
    const qsizetype at = shownCount();
    // The new posts continue back in time from the last shown post, a minute apart, which keeps
    // the shown feed newest first. An empty feed counts back from now.
    const qint64 after = at > 0 ? book.posts.at(at - 1).createdMs : QDateTime::currentMSecsSinceEpoch();
    for (int n = 0; n < count; ++n) {
        const int i = int(book.posts.size()) + n;
        MomentsBook::Post p;
        p.id = QStringLiteral("post-%1-%2").arg(userId).arg(n + 1);
        p.seed = i;
        p.userId = userId;
        p.nickname = nickname;
        p.avatarPath = initialsPath(nickname);
        p.text = QString::fromUtf8(kTexts[i % 12]);
        // Indexes divisible by 3 give a text-only post, others one to four pictures: 80 gives 1,
        // 82 gives 3.
        p.pictures = i % 3 == 0 ? 0 : 1 + i % 4;
        p.likes = 2 + (i * 13) % 90;
        p.comments = (i * 5) % 12;
        p.reads = 40 + (i * 37) % 900;
        p.createdMs = after - qint64(n + 1) * 60'000;
        book.posts.insert(at + n, p);
    }
    postCount = int(at) + count;
}

// Counted afresh at each call, so a published or deleted post shows in the next answer.
int momentsArticleCount(Sandbox &sb, const QString &userId)
{
    return sb.state<MomentsSandbox>().articleCountOf(userId);
}

QUORVI_SANDBOX_ROUTES(momentsRoutes)
{
    routes.post(appPath(QStringLiteral("/app-api/v1/article/article-list")),
                forUser([](Sandbox &sb, const DemoUser &user, const RecordedRequest &req) {
                    MomentsSandbox &m = sb.state<MomentsSandbox>();
                    const QJsonObject body = req.json();
                    // A missing or non-numeric page counts as 1, and so does zero or less; pages
                    // start at 1.
                    const int page = qMax(1, body.value(QStringLiteral("page")).toInt(1));
                    const int size = qBound(1, body.value(QStringLiteral("pageSize")).toInt(30), 100);
                    const int count = int(m.shownCount());
                    QJsonArray items;
                    // Page 2 of size 30 covers places 30 to 59; with 59 posts shown it stops at 58
                    // and carries 29 items. A page past the end is empty but still gives the
                    // total.
                    for (int i = (page - 1) * size; i < qMin(count, page * size); ++i) {
                        QJsonObject r = record(sb, m.book, m.book.posts.at(i), user.id);
                        // Only the first item of each page is altered, so a client meets one odd
                        // record among normal ones.
                        if (items.isEmpty() && m.articleListFault == QLatin1String("countAsText"))
                            r.insert(QStringLiteral("likeCount"), QString::number(r.value(QStringLiteral("likeCount")).toInt()));
                        items.append(r);
                    }
                    // The normal answer is built first and a fault replaces it whole.
                    // "countAsText" has no branch here, as it has already changed its item above.
                    Reply reply = Reply::ok(QJsonObject{{QStringLiteral("total"), count}, {QStringLiteral("items"), items}});
                    if (m.articleListFault == QLatin1String("business"))
                        reply = Reply::businessError(50030, QStringLiteral("Moments are resting, try again later"));
                    else if (m.articleListFault == QLatin1String("http"))
                        reply = Reply::html(500);
                    else if (m.articleListFault == QLatin1String("json"))
                        reply = Reply::malformedJson();
                    else if (m.articleListFault == QLatin1String("nodata"))
                        reply = Reply::ok();
                    if (m.holdArticleList)
                        reply.heldBack();
                    return reply;
                }));

    // Like, collect: the user's mark on the post, kept for later pages.
    const auto mark = [](QHash<QString, QSet<QString>> MomentsBook::*marks, bool on) {
        // `marks` points to a member of the book, either likedBy or collectedBy, so one handler
        // serves all four routes and `on` says whether to set or clear.
        return forUser([marks, on](Sandbox &sb, const DemoUser &user, const RecordedRequest &req) {
            MomentsSandbox &m = sb.state<MomentsSandbox>();
            const QString id = bodyId(req);
            if (!m.book.post(id))
                return Reply::businessError(40431, QStringLiteral("This post is no longer available"));
            Reply reply = actionReply(m);
            // With a fault set the mark stays as it was, so a refused like does not show up in the
            // next list. A held answer without a fault has already changed the book.
            if (m.postActionFault.isEmpty()) {
                // Users are kept in a set, so liking twice counts once and clearing a mark that
                // was never set changes nothing.
                if (on)
                    (m.book.*marks)[id].insert(user.id);
                else
                    (m.book.*marks)[id].remove(user.id);
            }
            return reply;
        });
    };
    routes.post(appPath(QStringLiteral("/app-api/v1/article/like-article")), mark(&MomentsBook::likedBy, true));
    routes.post(appPath(QStringLiteral("/app-api/v1/article/unlike-article")), mark(&MomentsBook::likedBy, false));
    routes.post(appPath(QStringLiteral("/app-api/v1/article/favorite-article")), mark(&MomentsBook::collectedBy, true));
    routes.post(appPath(QStringLiteral("/app-api/v1/article/unfavorite-article")), mark(&MomentsBook::collectedBy, false));

    routes.post(appPath(QStringLiteral("/app-api/v1/article/publish-article")),
                forUser([](Sandbox &sb, const DemoUser &user, const RecordedRequest &req) {
                    MomentsSandbox &m = sb.state<MomentsSandbox>();
                    const QJsonObject body = req.json();
                    Reply reply = Reply::ok(true);
                    if (m.publishFault == QLatin1String("business"))
                        reply = Reply::businessError(50033, QStringLiteral("Posting is paused, try again later"));
                    else if (m.publishFault == QLatin1String("http"))
                        reply = Reply::html(500);
                    else {
                        MomentsBook::Post p;
                        // The counter moves only for a post that is really made, so refused
                        // attempts leave no gap: the first success is post-new-1.
                        p.id = QStringLiteral("post-new-%1").arg(++m.published);
                        p.userId = user.id;
                        p.nickname = user.nickName;
                        p.avatarPath = initialsPath(user.nickName);
                        p.text = body.value(QStringLiteral("context")).toString();
                        // The value 1 means video, as in the records sent out; a missing type
                        // falls to -1 and is no video.
                        p.video = body.value(QStringLiteral("resourceType")).toInt(-1) == 1;
                        for (const QJsonValue &v : body.value(QStringLiteral("resource")).toArray())
                            p.media << v.toString();
                        p.createdMs = QDateTime::currentMSecsSinceEpoch();
                        // The new post is the newest, so the front is its place in the order.
                        m.book.posts.prepend(p);
                        // The limit grows with the book; otherwise the new post would push the
                        // last shown one out of the feed.
                        ++m.postCount;
                    }
                    if (m.holdPublish)
                        reply.heldBack();
                    return reply;
                }));

    // One user's posts of the feed, newest first (his flash feed; as many
    // as his article count).
    // Every record carries its resource list, empty for a text.
    routes.post(appPath(QStringLiteral("/app-api/v1/friend/user-article-list")),
                forUser([](Sandbox &sb, const DemoUser &user, const RecordedRequest &req) {
                    MomentsSandbox &m = sb.state<MomentsSandbox>();
                    const QJsonObject body = req.json();
                    const int page = qMax(1, body.value(QStringLiteral("page")).toInt(1));
                    const int size = qBound(1, body.value(QStringLiteral("pageSize")).toInt(30), 100);
                    // The id sits inside the `query` object and may be a number or a text. Without
                    // it nothing matches, and the answer is an empty list with total 0.
                    const QJsonValue queryId = body.value(QStringLiteral("query")).toObject().value(QStringLiteral("id"));
                    const QString userId = queryId.isDouble() ? QString::number(queryId.toInteger()) : queryId.toString();
                    // Pointers into the book, usable because nothing inserts or removes posts
                    // before the page is built.
                    QList<const MomentsBook::Post *> own;
                    for (qsizetype i = 0; i < m.shownCount(); ++i)
                        if (m.book.posts.at(i).userId == userId)
                            own << &m.book.posts.at(i);
                    QJsonArray items;
                    // The bounds are computed as qsizetype, so on a 64-bit build a huge page
                    // number does not overflow but lands past the end and gives an empty page.
                    for (qsizetype i = qsizetype(page - 1) * size; i < qMin(own.size(), qsizetype(page) * size); ++i) {
                        // The flags belong to the user who asks, not to the one whose posts are
                        // listed.
                        QJsonObject r = record(sb, m.book, *own.at(i), user.id);
                        if (!r.contains(QStringLiteral("resourceList")))
                            r.insert(QStringLiteral("resourceList"), QJsonArray());
                        if (items.isEmpty() && m.userArticleFault == QLatin1String("noCreateTime"))
                            r.remove(QStringLiteral("gmtCreate"));
                        items.append(r);
                    }
                    // The total covers all shown posts of this user, not just the page.
                    Reply reply = Reply::ok(QJsonObject{{QStringLiteral("total"), int(own.size())}, {QStringLiteral("items"), items}});
                    if (m.userArticleFault == QLatin1String("business"))
                        reply = Reply::businessError(50032, QStringLiteral("This user's posts are resting, try again later"));
                    else if (m.userArticleFault == QLatin1String("http"))
                        reply = Reply::html(500);
                    else if (m.userArticleFault == QLatin1String("json"))
                        reply = Reply::malformedJson();
                    else if (m.userArticleFault == QLatin1String("nodata"))
                        reply = Reply::ok();
                    if (m.holdUserArticles)
                        reply.heldBack();
                    return reply;
                }));

    routes.post(appPath(QStringLiteral("/app-api/v1/article/del-article")),
                forUser([](Sandbox &sb, const DemoUser &user, const RecordedRequest &req) {
                    MomentsSandbox &m = sb.state<MomentsSandbox>();
                    const QString id = bodyId(req);
                    const MomentsBook::Post *post = m.book.post(id);
                    if (!post)
                        return Reply::businessError(40431, QStringLiteral("This post is no longer available"));
                    // Checked before the scripted fault, so another user's post gets this refusal
                    // whatever fault is set.
                    if (post->userId != user.id)
                        return Reply::businessError(40331, QStringLiteral("Only the author can delete a post"));
                    Reply reply = actionReply(m);
                    // The index is worked out from the pointer, which is possible because the list
                    // stores its posts in one block. It has to happen before removeAt(), after
                    // which the pointer no longer leads to this post.
                    if (m.postActionFault.isEmpty()) {
                        // The feed's total and the author's article count drop with it.
                        const qsizetype at = post - m.book.posts.constData();
                        // Lowering the limit keeps a hidden post from moving up into the feed.
                        // Deleting a post that was itself hidden leaves the limit alone.
                        if (at < m.shownCount())
                            --m.postCount;
                        m.book.posts.removeAt(at);
                    }
                    return reply;
                }));

    // Served without forUser(), so pictures load without a signed-in user.
    routes.get(QStringLiteral("/static/moments/{file}"), [](Sandbox &, const RecordedRequest &req) {
        const QString file = req.params.value(QStringLiteral("file"));
        if (file == QLatin1String("badge-pilot.svg"))
            return Reply::raw(demoBadgeSvg("#D4A20B"), "image/svg+xml");
        // Anchored at both ends, and six digits at most keep toInt() within range. Anything else,
        // such as pic-1234567.jpg or another badge name, is a 404.
        static const QRegularExpression named(QStringLiteral("^pic-([0-9]{1,6})\\.jpg$"));
        const QRegularExpressionMatch m = named.match(file);
        if (!m.hasMatch() || m.captured(1).toInt() > kMaxPictureNumber)
            return Reply::empty(404);
        // The picture is drawn from its number, so no image files are needed for any post.
        return Reply::raw(demoSketchJpeg(m.captured(1).toInt(), kPictureSize), "image/jpeg");
    });
}

} // namespace quorvi::sandbox
