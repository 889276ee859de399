#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace quorvi {

// What a comment page lists: the comments of a post ("flash") or the
// replies of one comment ("comment", the thread page). Its text form is
// "CommentTypeEnum." + the name.
enum class CommentKind { flash, comment };
QString commentKindText(CommentKind kind);
// "flash" or "comment" (also with the "CommentTypeEnum." prefix); none otherwise.
std::optional<CommentKind> commentKindFromName(const QString &name);

// A reply as get-comment-replies sends it (and the elements of a
// comment's "replies"). Texts take any JSON value's text form (ids exact);
// counts must be JSON numbers (a fraction cut), `liked` a JSON bool; a
// value of another type throws JsonReadError naming the key.
struct ArticleComment {
    std::optional<QString> id;
    std::optional<QString> parentId;
    std::optional<QString> rootId;
    std::optional<QString> commenterId;
    std::optional<QString> nickname;
    std::optional<QString> avatar;
    std::optional<QString> replyToUserId;
    std::optional<QString> replyToUserNickname;
    std::optional<QString> context;
    std::optional<int> likeCount;
    std::optional<bool> liked;
    std::optional<QDateTime> gmtCreate;

    static ArticleComment fromJson(const QJsonObject &o);
    // The same keys, an absent one left out; gmtCreate as epoch milliseconds.
    QJsonObject toJson() const;
};

// A top-level comment as get-comment-list sends it; the same rules, and
// "replies" must be a list of objects.
struct ArticleCommentThread {
    std::optional<QString> id;
    std::optional<QString> articleId;
    std::optional<QString> commenterId;
    std::optional<QString> nickname;
    std::optional<QString> avatar;
    std::optional<QString> context;
    std::optional<int> status;
    std::optional<int> likeCount;
    std::optional<bool> liked;
    std::optional<int> replyCount;
    std::optional<QList<ArticleComment>> replies;
    std::optional<QDateTime> gmtCreate;

    static ArticleCommentThread fromJson(const QJsonObject &o);
    QJsonObject toJson() const;
};

// One page of comments or replies: every item, and how many came. Any item
// that cannot be read fails the page.
struct CommentThreadPage {
    QList<ArticleCommentThread> items;
    int sent = 0;
    static CommentThreadPage fromJson(const QJsonObject &data);
};
struct CommentReplyPage {
    QList<ArticleComment> items;
    int sent = 0;
    static CommentReplyPage fromJson(const QJsonObject &data);
};

// A row of a comment page (never from the server as such).
struct CommentEntry {
    QString id;
    QString parentId;
    QString operatorId;        // the author
    QString recipientId;       // the user answered; "0" or "" for nobody
    QString recipientNickName;
    QString recipientAvatar;
    QString articleId;
    QString content;
    QString nickName;
    QString avatar;
    QDateTime createDate;
    int subCount = 0;
    int likeCount = 0;
    bool isLike = false;
    QList<CommentEntry> stairReply; // the replies known here; the first is previewed

    // The field names as keys, createDate as ISO-8601 text.
    QJsonObject toJson() const;
    bool hasRecipient() const { return !recipientId.isEmpty() && recipientId != QLatin1String("0"); }
};

// `now` stands in for a missing creation time.
CommentEntry commentEntryFromThread(const ArticleCommentThread &thread, const QDateTime &now);
CommentEntry commentEntryFromReply(const ArticleComment &reply, const QDateTime &now);

// The body of submit-article-comment, keys in this order: articleId,
// commenterId, context, parentCommentId (null for none), replyToUserId
// (null for nobody).
struct CommentSubmitRequest {
    QString articleId;
    QString commenterId;
    QString context;
    std::optional<QString> parentCommentId;
    std::optional<QString> replyToUserId;
    QJsonObject toJson() const;
};

// A comment's time as its row shows it: local time, "yyyy-MM-dd HH:mm:ss.zzz",
// then three digits of microseconds when they are not zero (a time held to
// the millisecond has none).
QString commentTimeText(const QDateTime &time);

// A row as the QML views show it: the entry's fields, timeText,
// hasRecipient, firstReply ({nickName, content}, or null).
QVariantMap commentRow(const CommentEntry &entry);

} // namespace quorvi
