#include "newsmodels.h"

#include "applogger.h"
#include "jsonread.h"
#include "webaddress.h"

#include <QJsonArray>
#include <QLocale>

namespace quorvi {

namespace {

QJsonValue orNull(const std::optional<QString> &v)
{
    return v ? QJsonValue(*v) : QJsonValue(QJsonValue::Null);
}

std::optional<QList<QVariantMap>> blocksOf(const QJsonObject &o)
{
    const QJsonValue v = o.value(QStringLiteral("content"));
    if (v.isUndefined() || v.isNull())
        return std::nullopt;
    if (!v.isArray())
        throw JsonReadError("content: not a list");
    QList<QVariantMap> blocks;
    const QJsonArray items = v.toArray();
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (!items.at(i).isObject()) {
            qCWarning(lcCommunity) << "news detail: body block" << i << "is no object, left out";
            continue;
        }
        blocks << items.at(i).toObject().toVariantMap();
    }
    return blocks;
}

QString blockText(const QVariantMap &block, const char *key)
{
    // A text, or a number's text; anything else reads as empty.
    return block.value(QString::fromLatin1(key)).toString();
}

} // namespace

NewsDetail NewsDetail::fromJson(const QJsonObject &o)
{
    NewsDetail d;
    d.id = jsonText(o, u"id");
    d.path = jsonText(o, u"path");
    d.type = jsonText(o, u"type");
    d.title = jsonText(o, u"title");
    d.description = jsonText(o, u"description");
    d.createBy = jsonText(o, u"createBy");
    d.coverImg = jsonText(o, u"coverImg");
    d.createAvatar = jsonText(o, u"createAvatar");
    d.time = jsonTimestamp(o, u"time");
    d.likeCount = jsonInt(o, u"likeCount");
    d.content = blocksOf(o);
    return d;
}

QJsonObject NewsDetail::toJson() const
{
    QJsonValue blocks = QJsonValue::Null;
    if (content) {
        QJsonArray list;
        for (const QVariantMap &b : *content)
            list.append(QJsonObject::fromVariantMap(b));
        blocks = list;
    }
    return {{QStringLiteral("id"), orNull(id)},
            {QStringLiteral("path"), orNull(path)},
            {QStringLiteral("type"), orNull(type)},
            {QStringLiteral("title"), orNull(title)},
            {QStringLiteral("description"), orNull(description)},
            {QStringLiteral("createBy"), orNull(createBy)},
            {QStringLiteral("coverImg"), orNull(coverImg)},
            {QStringLiteral("createAvatar"), orNull(createAvatar)},
            {QStringLiteral("time"), time ? QJsonValue(time->toMSecsSinceEpoch()) : QJsonValue(QJsonValue::Null)},
            {QStringLiteral("likeCount"), likeCount ? QJsonValue(*likeCount) : QJsonValue(QJsonValue::Null)},
            {QStringLiteral("content"), blocks}};
}

QJsonObject NewsStory::toJson() const
{
    return {{QStringLiteral("id"), id},
            {QStringLiteral("path"), path},
            {QStringLiteral("time"), time.toString(Qt::ISODateWithMs)},
            {QStringLiteral("tickers"), tickers},
            {QStringLiteral("keywords"), keywords},
            {QStringLiteral("title"), title},
            {QStringLiteral("description"), description},
            {QStringLiteral("create_by"), create_by},
            {QStringLiteral("cover_img"), cover_img},
            {QStringLiteral("like_count"), like_count},
            {QStringLiteral("create_avatar"), create_avatar}};
}

NewsStory newsStoryFromDetail(const NewsDetail &d, const QDateTime &now)
{
    NewsStory s;
    s.id = d.id.value_or(QString());
    s.path = d.path.value_or(QString());
    s.time = d.time.value_or(now);
    s.title = d.title.value_or(QString());
    s.description = d.description.value_or(QString());
    s.create_by = d.createBy.value_or(QString());
    s.cover_img = d.coverImg.value_or(QString());
    s.like_count = d.likeCount.value_or(0);
    s.create_avatar = d.createAvatar.value_or(QString());
    s.type = d.type.value_or(QString());
    s.content = d.content.value_or(QList<QVariantMap>());
    return s;
}

NewsBody newsBodyOf(const NewsStory &story)
{
    NewsBody body;
    body.structured = story.type == QLatin1String("yahoo") && !story.content.isEmpty();
    if (!body.structured) {
        body.cover = serverPictureUrl(story.cover_img.trimmed());
        body.description = story.description;
        return body;
    }
    const auto typeOf = [](const QVariantMap &block) { return blockText(block, "type"); };
    if (typeOf(story.content.front()) == QLatin1String("video")) {
        body.hasVideo = true;
        body.videoCover = serverPictureUrl(blockText(story.content.front(), "cover").trimmed());
        body.videoUrl = blockText(story.content.front(), "url").trimmed();
    }
    for (const QVariantMap &block : story.content) {
        const QString type = typeOf(block);
        NewsBodyItem item;
        if (type == QLatin1String("image")) {
            item.kind = NewsBodyItem::Kind::image;
            item.picture = serverPictureUrl(blockText(block, "url").trimmed());
        } else if (type == QLatin1String("heading")) {
            item.kind = NewsBodyItem::Kind::heading;
            item.text = blockText(block, "content");
        } else if (type == QLatin1String("text")) {
            item.kind = NewsBodyItem::Kind::text;
            item.text = blockText(block, "content");
        } else {
            continue; // videos below the first block, and any other kind
        }
        if (!body.items.isEmpty())
            item.gapAbove = (item.kind == NewsBodyItem::Kind::text ? 0 : 12) + 8;
        body.items << item;
    }
    return body;
}

QString newsArticleTime(const QDateTime &time)
{
    if (!time.isValid())
        return {};
    return QLocale(QLocale::English, QLocale::UnitedStates)
        .toString(time.toLocalTime(), QStringLiteral("ddd, MMMM d, yyyy 'at' h:mm AP"));
}

QVariantMap newsArticleView(const NewsStory &story)
{
    const NewsBody body = newsBodyOf(story);
    QVariantList items;
    for (const NewsBodyItem &item : body.items) {
        static const char *const kinds[] = {"image", "heading", "text"};
        items << QVariantMap{{QStringLiteral("kind"), QString::fromLatin1(kinds[int(item.kind)])},
                             {QStringLiteral("picture"), item.picture},
                             {QStringLiteral("text"), item.text},
                             {QStringLiteral("gapAbove"), item.gapAbove}};
    }
    const WebAddress source = parseWebAddress(story.path.trimmed());
    return {{QStringLiteral("id"), story.id},
            {QStringLiteral("title"), story.title},
            {QStringLiteral("author"), story.create_by},
            {QStringLiteral("avatar"), serverPictureUrl(story.create_avatar.trimmed())},
            {QStringLiteral("timeText"), newsArticleTime(story.time)},
            {QStringLiteral("path"), source.isWeb() ? source.url.toString() : QString()},
            {QStringLiteral("structured"), body.structured},
            {QStringLiteral("hasVideo"), body.hasVideo},
            {QStringLiteral("videoCover"), body.videoCover},
            {QStringLiteral("videoUrl"), body.videoUrl},
            {QStringLiteral("items"), items},
            {QStringLiteral("cover"), body.cover},
            {QStringLiteral("description"), body.description}};
}

} // namespace quorvi
