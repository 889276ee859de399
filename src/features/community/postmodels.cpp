/*
 * Turns article-list replies into posts and posts into the forms other code needs. A reply is read
 * into records whose fields may be absent, mapArticleToPost fills the gaps with defaults, and from
 * the resulting post come the QML row map, the JSON form and the text of a chat card. Absent and
 * empty stay distinct in the records and are merged only by that mapping. The functions keep no
 * state; the current time is passed in where it is needed.
 */
#include "postmodels.h"

#include "jsonread.h"
#include "requestbodies.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace quorvi {

namespace {

// Only an absent value becomes null: a held 0, false or empty text is written as itself.
// QJsonValue cannot be made from a QDateTime or a QStringList, so the callers convert those fields
// on their own.
template <typename T>
QJsonValue orNull(const std::optional<T> &v)
{
    return v ? QJsonValue(*v) : QJsonValue(QJsonValue::Null);
}

// A missing key and an explicit null both give no list, while [] gives a held, empty list.
// Elements are converted rather than checked, so ["a", 12] reads as "a" and "12"; only a value
// that is not a list throws.
std::optional<QStringList> textListOf(const QJsonObject &o, const QString &key)
{
    const QJsonValue v = o.value(key);
    if (v.isUndefined() || v.isNull())
        return std::nullopt;
    if (!v.isArray())
        throw JsonReadError(key.toStdString() + ": not a list");
    QStringList out;
    for (const QJsonValue &item : v.toArray())
        out << jsonValueText(item);
    return out;
}

// An invalid time becomes empty text, so the key is still written; a valid one keeps its
// milliseconds, as in 2026-12-16T09:05:00.000.
QString isoText(const QDateTime &t)
{
    return t.isValid() ? t.toString(Qt::ISODateWithMs) : QString();
}

} // namespace

// The record is filled locally and returned at the end, so a value that throws leaves the caller
// with no half-read record.
ArticleRecord ArticleRecord::fromJson(const QJsonObject &o)
{
    ArticleRecord r;
    r.id = jsonText(o, u"id");
    r.userId = jsonText(o, u"userId");
    r.nickname = jsonText(o, u"nickname");
    r.avatar = jsonText(o, u"avatar");
    r.title = jsonText(o, u"title");
    r.titleIcon = jsonText(o, u"titleIcon");
    r.context = jsonText(o, u"context");
    r.resourceType = jsonInt(o, u"resourceType");
    r.reviewerCount = jsonInt(o, u"reviewerCount");
    r.commentCount = jsonInt(o, u"commentCount");
    r.likeCount = jsonInt(o, u"likeCount");
    r.liked = jsonBool(o, u"liked");
    r.favorite = jsonBool(o, u"favorite");
    r.gmtCreate = jsonTimestamp(o, u"gmtCreate");
    r.resourceList = textListOf(o, QStringLiteral("resourceList"));
    return r;
}

QJsonObject ArticleRecord::toJson() const
{
    // Starts as null and is replaced only when a list is held, so an empty list is written as []
    // and an absent one as null.
    QJsonValue resources(QJsonValue::Null);
    if (resourceList)
        resources = QJsonArray::fromStringList(*resourceList);
    return {{QStringLiteral("id"), orNull(id)},
            {QStringLiteral("userId"), orNull(userId)},
            {QStringLiteral("nickname"), orNull(nickname)},
            {QStringLiteral("avatar"), orNull(avatar)},
            {QStringLiteral("title"), orNull(title)},
            {QStringLiteral("titleIcon"), orNull(titleIcon)},
            {QStringLiteral("context"), orNull(context)},
            {QStringLiteral("resourceType"), orNull(resourceType)},
            {QStringLiteral("reviewerCount"), orNull(reviewerCount)},
            {QStringLiteral("commentCount"), orNull(commentCount)},
            {QStringLiteral("likeCount"), orNull(likeCount)},
            {QStringLiteral("liked"), orNull(liked)},
            {QStringLiteral("favorite"), orNull(favorite)},
            {QStringLiteral("gmtCreate"),
             gmtCreate ? QJsonValue(gmtCreate->toMSecsSinceEpoch()) : QJsonValue(QJsonValue::Null)},
            {QStringLiteral("resourceList"), resources}};
}

QJsonObject ArticleSearchQuery::toJson() const
{
    // Both keys are written even when unset, so an empty filter is sent as two nulls and not as an
    // empty object.
    return {{QStringLiteral("keyword"), orNull(keyword)}, {QStringLiteral("status"), orNull(status)}};
}

ArticlePage ArticlePage::fromJson(const QJsonObject &data)
{
    const PageResult<ArticleRecord> result = parsePageResult<ArticleRecord>(data, &ArticleRecord::fromJson);
    ArticlePage page;
    page.total = result.total;
    page.items = result.items;
    // The kept rows can stand for the sent ones because a page is read whole or fails; a reader
    // that dropped single records would have to count before dropping.
    page.sent = int(result.items.size());
    return page;
}

QJsonObject PublishArticleRequest::toJson() const
{
    QJsonValue resources(QJsonValue::Null);
    if (resource)
        resources = QJsonArray::fromStringList(*resource);
    return {{QStringLiteral("context"), context},
            {QStringLiteral("resourceType"), orNull(resourceType)},
            {QStringLiteral("resource"), resources},
            {QStringLiteral("reviewPermission"), reviewPermission}};
}

QJsonObject PostResource::toJson() const
{
    return {{QStringLiteral("id"), id},
            {QStringLiteral("gmtModified"), isoText(gmtModified)},
            {QStringLiteral("gmtCreate"), isoText(gmtCreate)},
            {QStringLiteral("deleted"), deleted},
            {QStringLiteral("quoteId"), quoteId},
            {QStringLiteral("resourceUrl"), resourceUrl},
            {QStringLiteral("resourceType"), resourceType},
            {QStringLiteral("resourceName"), resourceName},
            {QStringLiteral("resourceUrlThemp"), resourceUrlThemp},
            {QStringLiteral("cover"), cover},
            {QStringLiteral("height"), height},
            {QStringLiteral("width"), width}};
}

QJsonObject CommunityPost::toJson() const
{
    QJsonArray resources;
    for (const PostResource &r : resourceList)
        resources.append(r.toJson());
    return {{QStringLiteral("id"), id},
            {QStringLiteral("authorId"), authorId},
            {QStringLiteral("avatar"), avatar},
            {QStringLiteral("nickName"), nickName},
            {QStringLiteral("title"), title},
            {QStringLiteral("titleIcon"), titleIcon},
            {QStringLiteral("resourceType"), resourceType},
            {QStringLiteral("text"), text},
            {QStringLiteral("resourceList"), resources},
            {QStringLiteral("publicType"), publicType},
            {QStringLiteral("shareCount"), shareCount},
            {QStringLiteral("commentCount"), commentCount},
            {QStringLiteral("isLike"), isLike},
            {QStringLiteral("likeCount"), likeCount},
            {QStringLiteral("readCount"), readCount},
            {QStringLiteral("isSubscribe"), isSubscribe},
            {QStringLiteral("createTime"), isoText(createTime)}};
}

// Fills each absent field with an empty text, 0, false or `now`. For example, a record with no
// resourceType and the addresses a.jpg and b.jpg gives an "image" post with the resources
// "resource_0" and "resource_1". Fields the record has no source for, such as shareCount and
// isFollow, keep their defaults.
CommunityPost mapArticleToPost(const ArticleRecord &record, const QDateTime &now)
{
    CommunityPost post;
    post.id = record.id.value_or(QString());
    post.authorId = record.userId.value_or(QString());
    post.avatar = record.avatar.value_or(QString());
    post.nickName = record.nickname.value_or(QString());
    post.title = record.title.value_or(QString());
    post.titleIcon = record.titleIcon.value_or(QString());
    post.text = record.context.value_or(QString());
    // An absent optional never equals 1, so a missing type, like any number other than 1, counts
    // as pictures.
    const bool video = record.resourceType == 1;
    post.resourceType = video ? QStringLiteral("video") : QStringLiteral("image");
    if (record.resourceList) {
        for (qsizetype n = 0; n < record.resourceList->size(); ++n) {
            PostResource r;
            // Unique within its post only: the first resource of every post is "resource_0", so it
            // cannot serve as a key across posts.
            r.id = QStringLiteral("resource_") + QString::number(n);
            r.gmtModified = now;
            r.gmtCreate = now;
            r.resourceUrl = record.resourceList->at(n);
            // The record carries one address per resource, so the full picture and the list
            // picture are the same.
            r.resourceUrlThemp = r.resourceUrl;
            r.resourceType = post.resourceType;
            post.resourceList << r;
        }
    }
    // reviewerCount is what the post shows as its reads, and favorite is what it shows as
    // collected.
    post.commentCount = record.commentCount.value_or(0);
    post.likeCount = record.likeCount.value_or(0);
    post.readCount = record.reviewerCount.value_or(0);
    post.isLike = record.liked.value_or(false);
    post.isSubscribe = record.favorite.value_or(false);
    post.createTime = record.gmtCreate.value_or(now);
    return post;
}

// The post's own type decides isVideo, and each resource's type decides its `video` flag;
// mapArticleToPost sets both alike. An invalid creation time gives an empty timeText.
QVariantMap postRow(const CommunityPost &post)
{
    QVariantList resources;
    for (const PostResource &r : post.resourceList)
        resources << QVariantMap{{QStringLiteral("url"), r.resourceUrl},
                                 {QStringLiteral("thumb"), r.resourceUrlThemp},
                                 {QStringLiteral("cover"), r.cover},
                                 {QStringLiteral("video"), r.resourceType == QLatin1String("video")}};
    return {{QStringLiteral("id"), post.id},
            {QStringLiteral("authorId"), post.authorId},
            {QStringLiteral("avatar"), post.avatar},
            {QStringLiteral("nickName"), post.nickName},
            {QStringLiteral("title"), post.title},
            {QStringLiteral("titleIcon"), post.titleIcon},
            {QStringLiteral("text"), post.text},
            {QStringLiteral("isVideo"), post.resourceType == QLatin1String("video")},
            {QStringLiteral("resources"), resources},
            {QStringLiteral("likeCount"), post.likeCount},
            {QStringLiteral("commentCount"), post.commentCount},
            {QStringLiteral("readCount"), post.readCount},
            {QStringLiteral("isLike"), post.isLike},
            {QStringLiteral("isSubscribe"), post.isSubscribe},
            {QStringLiteral("isFollow"), post.isFollow},
            {QStringLiteral("timeText"), post.createTime.toLocalTime().toString(QStringLiteral("HH:mm:ss"))}};
}

QString sharedPostCardText(const CommunityPost &post)
{
    QString cover;
    // front() must not be called on an empty list, so a text-only post skips this and keeps an
    // empty cover.
    if (!post.resourceList.isEmpty()) {
        const PostResource &first = post.resourceList.front();
        cover = post.resourceType == QLatin1String("image") ? first.resourceUrlThemp : first.cover;
    }
    // Written by hand: QJsonObject would sort the keys.
    const auto quoted = [](const QString &v) {
        // QJsonDocument holds only an object or an array, so the text is wrapped in a one-element
        // array to get JSON's escaping, then the brackets are cut off: say "hi" becomes ["say
        // \"hi\""] and then "say \"hi\"". Each bracket is one byte in UTF-8, so cutting one byte
        // at each end cannot split a character.
        const QByteArray a = QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact);
        return QString::fromUtf8(a.mid(1, a.size() - 2));
    };
    // One arg call with all five texts replaces the markers in a single pass. With chained calls,
    // a post whose text contains "%5" would have the cover written into it.
    return QStringLiteral("{\"id\":%1,\"avatar\":%2,\"nickname\":%3,\"content\":%4,\"cover\":%5}")
        .arg(quoted(post.id), quoted(post.avatar), quoted(post.nickName), quoted(post.text), quoted(cover));
}

} // namespace quorvi
