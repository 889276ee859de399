/*
 * Turns the server's comment JSON into typed records, the records into row entries, and the
 * entries into the maps the views draw; a new comment goes the other way, as the body of a submit
 * request. The records hold optionals, so a missing value stays distinct from an empty one until
 * the commentEntryFrom functions replace it with a default. From there on a row has plain fields
 * that can be read without a check. Nothing here keeps state between calls, and a "replies" value
 * of the wrong shape is reported by throwing JsonReadError instead of by a half-filled result.
 */
#include "commentmodels.h"

#include "jsonread.h"
#include "requestbodies.h"

#include <QJsonArray>

namespace quorvi {

namespace {

// An unset optional leaves the key out, while a set but empty text is written as "", so the two
// stay distinct in the JSON.
void putText(QJsonObject &o, const char *key, const std::optional<QString> &v)
{
    if (v)
        o.insert(QLatin1String(key), *v);
}

// The same rule for counts and flags: 0 and false are written, since the test is on the optional
// and not on its value.
template <typename T>
void putValue(QJsonObject &o, const char *key, const std::optional<T> &v)
{
    if (v)
        o.insert(QLatin1String(key), *v);
}

// The time goes out as milliseconds since 1970 UTC, so its time zone is not kept.
void putTime(QJsonObject &o, const std::optional<QDateTime> &t)
{
    if (t)
        o.insert(QStringLiteral("gmtCreate"), t->toMSecsSinceEpoch());
}

// Here the difference between unset and empty ends: both give an empty text.
QString text(const std::optional<QString> &v)
{
    return v.value_or(QString());
}

} // namespace

QString commentKindText(CommentKind kind)
{
    return kind == CommentKind::comment ? QStringLiteral("CommentTypeEnum.comment") : QStringLiteral("CommentTypeEnum.flash");
}

// The match is exact and case-sensitive, and one prefix at most is cut: "CommentTypeEnum.flash"
// loses 16 characters and becomes "flash", while "Flash" gives none.
std::optional<CommentKind> commentKindFromName(const QString &name)
{
    QString n = name;
    if (n.startsWith(QLatin1String("CommentTypeEnum.")))
        n = n.mid(16);
    if (n == QLatin1String("flash"))
        return CommentKind::flash;
    if (n == QLatin1String("comment"))
        return CommentKind::comment;
    return std::nullopt;
}

ArticleComment ArticleComment::fromJson(const QJsonObject &o)
{
    ArticleComment c;
    c.id = jsonText(o, u"id");
    c.parentId = jsonText(o, u"parentId");
    c.rootId = jsonText(o, u"rootId");
    c.commenterId = jsonText(o, u"commenterId");
    c.nickname = jsonText(o, u"nickname");
    c.avatar = jsonText(o, u"avatar");
    c.replyToUserId = jsonText(o, u"replyToUserId");
    c.replyToUserNickname = jsonText(o, u"replyToUserNickname");
    c.context = jsonText(o, u"context");
    c.likeCount = jsonInt(o, u"likeCount");
    c.liked = jsonBool(o, u"liked");
    c.gmtCreate = jsonTimestamp(o, u"gmtCreate");
    return c;
}

QJsonObject ArticleComment::toJson() const
{
    QJsonObject o;
    putText(o, "id", id);
    putText(o, "parentId", parentId);
    putText(o, "rootId", rootId);
    putText(o, "commenterId", commenterId);
    putText(o, "nickname", nickname);
    putText(o, "avatar", avatar);
    putText(o, "replyToUserId", replyToUserId);
    putText(o, "replyToUserNickname", replyToUserNickname);
    putText(o, "context", context);
    putValue(o, "likeCount", likeCount);
    putValue(o, "liked", liked);
    putTime(o, gmtCreate);
    return o;
}

ArticleCommentThread ArticleCommentThread::fromJson(const QJsonObject &o)
{
    ArticleCommentThread t;
    t.id = jsonText(o, u"id");
    t.articleId = jsonText(o, u"articleId");
    t.commenterId = jsonText(o, u"commenterId");
    t.nickname = jsonText(o, u"nickname");
    t.avatar = jsonText(o, u"avatar");
    t.context = jsonText(o, u"context");
    t.status = jsonInt(o, u"status");
    t.likeCount = jsonInt(o, u"likeCount");
    t.liked = jsonBool(o, u"liked");
    t.replyCount = jsonInt(o, u"replyCount");
    t.gmtCreate = jsonTimestamp(o, u"gmtCreate");
    // An absent or null key leaves replies unset, while [] gives a set but empty list; toJson
    // keeps the two apart by leaving out the first and writing [] for the second.
    const QJsonValue replies = o.value(QStringLiteral("replies"));
    if (!replies.isUndefined() && !replies.isNull()) {
        if (!replies.isArray())
            throw JsonReadError("replies: not a list");
        QList<ArticleComment> list;
        for (const QJsonValue &r : replies.toArray()) {
            // One bad element gives up the whole thread instead of being skipped, so a shortened
            // list of replies is never passed on.
            if (!r.isObject())
                throw JsonReadError("replies: an element is no object");
            list << ArticleComment::fromJson(r.toObject());
        }
        t.replies = list;
    }
    return t;
}

QJsonObject ArticleCommentThread::toJson() const
{
    QJsonObject o;
    putText(o, "id", id);
    putText(o, "articleId", articleId);
    putText(o, "commenterId", commenterId);
    putText(o, "nickname", nickname);
    putText(o, "avatar", avatar);
    putText(o, "context", context);
    putValue(o, "status", status);
    putValue(o, "likeCount", likeCount);
    putValue(o, "liked", liked);
    putValue(o, "replyCount", replyCount);
    if (replies) {
        QJsonArray list;
        for (const ArticleComment &r : *replies)
            list.append(r.toJson());
        o.insert(QStringLiteral("replies"), list);
    }
    putTime(o, gmtCreate);
    return o;
}

CommentThreadPage CommentThreadPage::fromJson(const QJsonObject &data)
{
    CommentThreadPage page;
    page.items = parsePageResult<ArticleCommentThread>(data, &ArticleCommentThread::fromJson).items;
    // Counts what was parsed, before CommentListModel::append drops rows already listed; the
    // paging is given this number and not the count of rows added.
    page.sent = int(page.items.size());
    return page;
}

CommentReplyPage CommentReplyPage::fromJson(const QJsonObject &data)
{
    CommentReplyPage page;
    page.items = parsePageResult<ArticleComment>(data, &ArticleComment::fromJson).items;
    page.sent = int(page.items.size());
    return page;
}

QJsonObject CommentEntry::toJson() const
{
    QJsonArray replies;
    // Replies are entries themselves, so this recurses down to entries with an empty stairReply;
    // the lists hold entries by value, which rules out a cycle.
    for (const CommentEntry &r : stairReply)
        replies.append(r.toJson());
    return {{QStringLiteral("id"), id},
            {QStringLiteral("parentId"), parentId},
            {QStringLiteral("operatorId"), operatorId},
            {QStringLiteral("recipientId"), recipientId},
            {QStringLiteral("recipientNickName"), recipientNickName},
            {QStringLiteral("recipientAvatar"), recipientAvatar},
            {QStringLiteral("articleId"), articleId},
            {QStringLiteral("content"), content},
            {QStringLiteral("nickName"), nickName},
            {QStringLiteral("avatar"), avatar},
            {QStringLiteral("createDate"), createDate.toString(Qt::ISODateWithMs)},
            {QStringLiteral("subCount"), subCount},
            {QStringLiteral("likeCount"), likeCount},
            {QStringLiteral("isLike"), isLike},
            {QStringLiteral("stairReply"), replies}};
}

// A reply has no article id, recipient avatar or reply count, so these keep the entry's defaults,
// and its rootId is not carried over.
CommentEntry commentEntryFromReply(const ArticleComment &reply, const QDateTime &now)
{
    CommentEntry e;
    e.id = text(reply.id);
    e.parentId = text(reply.parentId);
    e.operatorId = text(reply.commenterId);
    e.recipientId = text(reply.replyToUserId);
    e.recipientNickName = text(reply.replyToUserNickname);
    e.content = text(reply.context);
    e.nickName = text(reply.nickname);
    e.avatar = text(reply.avatar);
    e.createDate = reply.gmtCreate.value_or(now);
    e.likeCount = reply.likeCount.value_or(0);
    e.isLike = reply.liked.value_or(false);
    return e;
}

// parentId stays empty, and that is how CommentsController::sendDelete later knows a comment on
// the post itself from a reply.
CommentEntry commentEntryFromThread(const ArticleCommentThread &thread, const QDateTime &now)
{
    CommentEntry e;
    e.id = text(thread.id);
    e.operatorId = text(thread.commenterId);
    e.articleId = text(thread.articleId);
    e.content = text(thread.context);
    e.nickName = text(thread.nickname);
    e.avatar = text(thread.avatar);
    e.createDate = thread.gmtCreate.value_or(now);
    // The server's own count, which need not match the replies listed below: a replyCount of 12
    // with two replies sent gives subCount 12 and two entries in stairReply.
    e.subCount = thread.replyCount.value_or(0);
    e.likeCount = thread.likeCount.value_or(0);
    e.isLike = thread.liked.value_or(false);
    if (thread.replies)
        for (const ArticleComment &r : *thread.replies)
            e.stairReply << commentEntryFromReply(r, now);
    return e;
}

QJsonObject CommentSubmitRequest::toJson() const
{
    // The keys for no parent and nobody answered are sent as null, not left out as putText would
    // do.
    const auto orNull = [](const std::optional<QString> &v) { return v ? QJsonValue(*v) : QJsonValue(QJsonValue::Null); };
    return {{QStringLiteral("articleId"), articleId},
            {QStringLiteral("commenterId"), commenterId},
            {QStringLiteral("context"), context},
            {QStringLiteral("parentCommentId"), orNull(parentCommentId)},
            {QStringLiteral("replyToUserId"), orNull(replyToUserId)}};
}

QString commentTimeText(const QDateTime &time)
{
    // QDateTime holds milliseconds: a microsecond part is never there.
    return time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

QVariantMap commentRow(const CommentEntry &entry)
{
    // Stays an invalid QVariant without replies; the check is also needed because front() must not
    // be called on an empty list.
    QVariant first;
    if (!entry.stairReply.isEmpty())
        first = QVariantMap{{QStringLiteral("nickName"), entry.stairReply.front().nickName},
                            {QStringLiteral("content"), entry.stairReply.front().content}};
    // The map is a copy, so a view must ask for it again after the entry changes;
    // CommentListModel::update signals when.
    return {{QStringLiteral("id"), entry.id},
            {QStringLiteral("parentId"), entry.parentId},
            {QStringLiteral("operatorId"), entry.operatorId},
            {QStringLiteral("recipientId"), entry.recipientId},
            {QStringLiteral("recipientNickName"), entry.recipientNickName},
            {QStringLiteral("recipientAvatar"), entry.recipientAvatar},
            {QStringLiteral("articleId"), entry.articleId},
            {QStringLiteral("content"), entry.content},
            {QStringLiteral("nickName"), entry.nickName},
            {QStringLiteral("avatar"), entry.avatar},
            {QStringLiteral("timeText"), commentTimeText(entry.createDate)},
            {QStringLiteral("hasRecipient"), entry.hasRecipient()},
            {QStringLiteral("subCount"), entry.subCount},
            {QStringLiteral("likeCount"), entry.likeCount},
            {QStringLiteral("isLike"), entry.isLike},
            {QStringLiteral("firstReply"), first}};
}

} // namespace quorvi
