/*
 * Turns the server's news JSON into stories and stories into the maps the views read. List rows
 * and details are first read into structs of optional fields, so that a missing value stays
 * distinct from an empty one. A story then fills each gap with a default, or with the listed
 * story's value when a detail is laid over it. The view functions work from the finished story
 * alone: they choose between a plain and a block-built body, resolve picture addresses and format
 * times.
 */
#include "newsmodels.h"

#include "applogger.h"
#include "jsonread.h"
#include "requestbodies.h"
#include "timehelpers.h"
#include "webaddress.h"

#include <QJsonArray>
#include <QLocale>

namespace quorvi {

namespace {

// Gives Null and not Undefined, because QJsonObject drops a key whose value is undefined; this way
// the written object keeps all its keys.
QJsonValue orNull(const std::optional<QString> &v)
{
    return v ? QJsonValue(*v) : QJsonValue(QJsonValue::Null);
}

// No value means the key is missing or null, which lets newsStoryWithDetail keep the listed
// blocks; an empty list is a value and replaces them. Content of another type throws and so fails
// the whole detail, while a single bad block costs only itself.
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

QJsonValue timeOrNull(const std::optional<QDateTime> &t)
{
    return t ? QJsonValue(t->toMSecsSinceEpoch()) : QJsonValue(QJsonValue::Null);
}

QJsonValue intOrNull(const std::optional<int> &v)
{
    return v ? QJsonValue(*v) : QJsonValue(QJsonValue::Null);
}

QString blockText(const QVariantMap &block, const char *key)
{
    // A text, or a number's text; anything else reads as empty.
    return block.value(QString::fromLatin1(key)).toString();
}

} // namespace

// An exception from a field reader passes through here to NewsPage::fromJson, which then drops
// this one row.
NewsListItem NewsListItem::fromJson(const QJsonObject &o)
{
    NewsListItem item;
    item.id = jsonIdText(o, u"id");
    item.time = jsonTimestamp(o, u"time");
    item.title = jsonText(o, u"title");
    item.description = jsonText(o, u"description");
    item.createBy = jsonText(o, u"createBy");
    item.coverImg = jsonText(o, u"coverImg");
    item.createAvatar = jsonText(o, u"createAvatar");
    item.likeCount = jsonInt(o, u"likeCount");
    return item;
}

QJsonObject NewsListItem::toJson() const
{
    return {{QStringLiteral("id"), orNull(id)},
            {QStringLiteral("time"), timeOrNull(time)},
            {QStringLiteral("title"), orNull(title)},
            {QStringLiteral("description"), orNull(description)},
            {QStringLiteral("createBy"), orNull(createBy)},
            {QStringLiteral("coverImg"), orNull(coverImg)},
            {QStringLiteral("likeCount"), intOrNull(likeCount)},
            {QStringLiteral("createAvatar"), orNull(createAvatar)}};
}

NewsPage NewsPage::fromJson(const QJsonObject &data)
{
    const QJsonValue items = data.value(QStringLiteral("items"));
    if (!items.isArray())
        throw DataFormatError(items.isUndefined() ? "news page without \"items\"" : "news page \"items\" is no list");
    NewsPage page;
    page.total = detail::pageTotalFromJson(data.value(QStringLiteral("total")));
    const QJsonArray list = items.toArray();
    // Counts the rows as they came, before bad ones are dropped, since the news list hands this
    // number to its paging. With 20 rows sent and one dropped, items holds 19 but sent is 20, so
    // the page isn't taken for a short one that ends the stream.
    page.sent = int(list.size());
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QJsonValue value = list.at(i);
        try {
            if (!value.isObject())
                throw JsonReadError("the story is no object");
            page.items.append(NewsListItem::fromJson(value.toObject()));
        } catch (const std::exception &e) {
            // One bad row costs only itself; the page keeps the others.
            qCWarning(lcCommunity) << "news list: dropped row" << i << "of the page -" << e.what();
        }
    }
    return page;
}

// Unlike a list row, a detail has no catch around its fields here: what a reader or blocksOf
// throws goes on to the caller.
NewsDetail NewsDetail::fromJson(const QJsonObject &o)
{
    NewsDetail d;
    d.id = jsonIdText(o, u"id");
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
    // Missing content is written as null and an empty list as [], the same distinction blocksOf
    // makes when reading.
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
            {QStringLiteral("time"), timeOrNull(time)},
            {QStringLiteral("likeCount"), intOrNull(likeCount)},
            {QStringLiteral("content"), blocks}};
}

// Uses other forms than the two writers above: keys such as create_by in place of createBy, and
// the time as ISO text in place of a number of milliseconds. NewsListItem::fromJson therefore
// can't read this object back in full. The type and the content blocks aren't written.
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

// A row without a time gets `now`; the news list passes one value for a whole page, so its undated
// rows share the same moment. Path, type and content aren't set here and come only with the
// detail.
NewsStory newsStoryFromListItem(const NewsListItem &item, const QDateTime &now)
{
    NewsStory s;
    s.id = item.id.value_or(QString());
    s.time = item.time.value_or(now);
    s.title = item.title.value_or(QString());
    s.description = item.description.value_or(QString());
    s.create_by = item.createBy.value_or(QString());
    s.cover_img = item.coverImg.value_or(QString());
    s.create_avatar = item.createAvatar.value_or(QString());
    s.like_count = item.likeCount.value_or(0);
    return s;
}

// For a story opened by its id, with no listed one to fall back on: gaps become empty texts, 0
// likes and the time `now`.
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

// Falls back field by field, and only where the detail has no value. Over a listed count of 5, a
// detail with 0 likes gives 0, and one without a count gives 5. The same goes for texts: one that
// is present but empty replaces the listed text.
NewsStory newsStoryWithDetail(const NewsStory &listed, const NewsDetail &d)
{
    NewsStory s = listed;
    s.id = d.id.value_or(listed.id);
    s.path = d.path.value_or(listed.path);
    s.time = d.time.value_or(listed.time);
    // NewsDetail::fromJson reads neither list, so the merged story has none, whatever the listed
    // one held.
    s.tickers.clear();
    s.keywords.clear();
    s.title = d.title.value_or(listed.title);
    s.description = d.description.value_or(listed.description);
    s.create_by = d.createBy.value_or(listed.create_by);
    s.cover_img = d.coverImg.value_or(listed.cover_img);
    s.like_count = d.likeCount.value_or(listed.like_count);
    s.create_avatar = d.createAvatar.value_or(listed.create_avatar);
    s.type = d.type.value_or(listed.type);
    s.content = d.content.value_or(listed.content);
    return s;
}

QVariantMap newsStoryRow(const NewsStory &story)
{
    const WebAddress source = parseWebAddress(story.path.trimmed());
    // A path that doesn't parse as a web address goes out as an empty text, so the view never gets
    // another kind of address to open.
    return {{QStringLiteral("id"), story.id},
            {QStringLiteral("title"), story.title},
            {QStringLiteral("description"), story.description},
            {QStringLiteral("author"), story.create_by},
            {QStringLiteral("cover"), serverPictureUrl(story.cover_img.trimmed())},
            {QStringLiteral("timeText"), formatRelativeTime(story.time.toLocalTime(), TimeFormatMode::compact)},
            {QStringLiteral("path"), source.isWeb() ? source.url.toString() : QString()}};
}

// Fills one of two shapes. The plain one has cover and description and no items; the structured
// one has items and perhaps a video, and leaves cover and description unset. Structured needs both
// the matching type and at least one block, yet its items can still end up empty when no block is
// of a kind shown.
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
    // front() needs no check of its own, as a structured body has at least one block. Only a video
    // in first place fills the video fields; the loop below skips that block too, so it isn't
    // shown twice.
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
        // Tests the items kept so far, not the block's position, so a video or unknown block in
        // front doesn't give the first shown item a gap. After that a text gets 0 + 8 = 8, an
        // image or heading 12 + 8 = 20. For video, image, text, heading, the image keeps its
        // default, the text gets 8 and the heading 20.
        if (!body.items.isEmpty())
            item.gapAbove = (item.kind == NewsBodyItem::Kind::text ? 0 : 12) + 8;
        body.items << item;
    }
    return body;
}

// The locale is fixed, so day and month names stay English whatever the system's language; the
// hour is the local one, with 14:05 shown as 2:05 PM.
QString newsArticleTime(const QDateTime &time)
{
    if (!time.isValid())
        return {};
    return QLocale(QLocale::English, QLocale::UnitedStates)
        .toString(time.toLocalTime(), QStringLiteral("ddd, MMMM d, yyyy 'at' h:mm AP"));
}

// Gives the same keys for both body shapes, so a view can read any of them and choose its layout
// by "structured".
QVariantMap newsArticleView(const NewsStory &story)
{
    const NewsBody body = newsBodyOf(story);
    QVariantList items;
    for (const NewsBodyItem &item : body.items) {
        // Indexed by the enum's number, so the names must stand in the order of
        // NewsBodyItem::Kind; a kind added there needs its name here, or the index runs past the
        // end.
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
