#pragma once

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <map>

namespace quorvi::sandbox {

// The community side of one sandbox.
//
// The news stream: newsStoryCount stories (45 by default), newest first,
// their ids sent as JSON numbers (one of them above 2^53) or as texts,
// their times in seconds or in milliseconds, some without a cover, an
// author picture or a source; each has a detail of its own, in one of the
// four forms (blocks [heading, video, text], blocks with a video first, a
// plain story with cover, a block story without blocks).
//
// Scripting (tests):
// - newsListFault makes every news-list answer fail ("business" a refusal,
//   "http" an HTTP 500, "json" an unreadable body, "envelope" a success
//   whose data is no page, "nodata" a success without data);
//   newsListDelayMs holds every page back; newsListBadRow sends the row of
//   that position in the stream with an id no reader takes (a bool).
// - newsDetailFault, the same for every news-detail answer ("business",
//   "http", "json", "nodata"); newsDetailDelayMs holds every answer back,
//   newsDetailDelayById the answers of one story.
struct CommunitySandbox {
    int newsStoryCount = 45;
    QString newsListFault;
    int newsListDelayMs = 0;
    int newsListBadRow = -1;

    QString newsDetailFault;
    int newsDetailDelayMs = 0;
    std::map<QString, int> newsDetailDelayById;

    int detailDelayFor(const QString &id) const
    {
        const auto it = newsDetailDelayById.find(id);
        return it == newsDetailDelayById.end() ? newsDetailDelayMs : it->second;
    }
};

// The id of the stream's story at a position, as its detail is asked for.
QString newsStreamStoryId(int index);

// The moments feed's book: posts of the demo platform's pilots and users,
// newest first, 59 of them by default (pages of 30, then 29). The demo
// user (100001) wrote three, the platform's pilot (100012) twelve (the
// login info's articleNumber, every user page's articleCount and a user's
// flash feed, user-article-list, are all counted from the feed's posts).
// Every fourth id is a JSON number, the others texts; posts carry 0, 1, 2,
// 3 or 9 pictures (1440x1080 JPEGs) or one video, some a title badge
// with its icon. Likes and collections
// are kept per signed-in user, so a post's flags and counts agree with what
// that user did (follows are SocialSandbox's, socialdata.h).
//
// Scripting (tests): articleListFault ("business", "http", "json",
// "nodata", "countAsText": the page's likeCount of its first post sent as
// text, which fails the page); holdArticleList (every page held back,
// Sandbox::releaseHeld); postActionFault ("business" or "http", every
// like, collect, follow and delete); holdPostActions (their answers held);
// publishFault / holdPublish for publish-article (a published post leads
// the book, the user's own, with the addresses it was sent);
// userArticleFault ("business", "http", "json", "nodata", "noCreateTime":
// the page's first record sent without gmtCreate) and holdUserArticles for
// user-article-list; addPostsBy writes a user more posts.
struct MomentsBook {
    struct Post {
        QString id;
        bool numericId = false;
        int seed = 0; // its place in the demo book: which pictures it shows
        QString userId;
        QString nickname;
        QString avatarPath; // below the sandbox's origin, "" for none
        QString title;
        bool titleIcon = false;
        QString text;
        int pictures = 0; // pictures, or
        bool video = false;
        QStringList media; // the addresses a published post was sent with (else made from pictures/video)
        int likes = 0;    // by others
        int comments = 0;
        int reads = 0;
        qint64 createdMs = 0;
    };
    QList<Post> posts;
    QHash<QString, QSet<QString>> likedBy;     // post id -> user ids
    QHash<QString, QSet<QString>> collectedBy; // post id -> user ids

    MomentsBook();
    const Post *post(const QString &id) const;
};

struct MomentsSandbox {
    MomentsBook book;
    int postCount = 59; // the book is cut to this many when asked
    QString articleListFault;
    bool holdArticleList = false;
    QString postActionFault;
    bool holdPostActions = false;
    // publish-article: "business" or "http"; its answers held back.
    QString publishFault;
    bool holdPublish = false;
    int published = 0;

    // The posts the feed shows (the first postCount of the book; a
    // published one adds to it, a deleted one takes from it).
    qsizetype shownCount() const;
    // How many of those a user wrote: the user's article count on every
    // screen (login info, user pages, his flash feed).
    int articleCountOf(const QString &userId) const;
    // Writes a user `count` more posts, older than every shown one, at
    // the end of the shown posts (tests: a flash feed of that many).
    void addPostsBy(const QString &userId, const QString &nickname, int count);

    QString userArticleFault;
    bool holdUserArticles = false;
};

class Sandbox;
// The signed-in or any user's article count, as the moments book has it.
int momentsArticleCount(Sandbox &sb, const QString &userId);

// The id of the book's post at a position (the first page's first is 0).
QString momentsPostId(int index);

// The comments of the moments book's posts, as many on each as its
// commentCount says (75 on the first post, "880000"), each fourth with
// three replies (the first delivered with its comment). Ids are texts
// "c-<post>-<n>", replies "r-<post>-<n>-<m>"; submitted ones "c-new-<n>".
// Likes are kept per signed-in user.
//
// Scripting (tests): commentListFault / replyListFault ("business",
// "http", "json", "nodata") and commentListFaultPage (only that page; 0
// every page); holdCommentList (every page held back); submitFault
// ("business", "notText": the new id sent as a number), holdSubmit;
// commentActionFault ("business") for like and delete; every body recorded.
struct CommentsSandbox {
    struct Comment {
        QString id;
        QString postId;
        QString parentId; // "" for a top-level comment
        QString userId;
        QString nickname;
        QString avatarPath;
        QString replyToUserId;
        QString replyToNickname;
        QString text;
        int likes = 0;
        qint64 createdMs = 0;
    };
    QHash<QString, QList<Comment>> byPost;         // post id -> top-level comments, oldest first
    QHash<QString, QList<Comment>> repliesOf;      // comment id -> replies
    QHash<QString, QSet<QString>> likedBy;         // comment id -> user ids
    QSet<QString> seeded;                          // posts whose comments are made
    int submitted = 0;

    QString commentListFault;
    QString replyListFault;
    int commentListFaultPage = 0;
    bool holdCommentList = false;
    QString submitFault;
    bool holdSubmit = false;
    QString commentActionFault;
};

} // namespace quorvi::sandbox
