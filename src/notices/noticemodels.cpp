/*
 * Turns the server's notice JSON into the items the list shows, and queries and items back into
 * JSON. NoticePage::fromJson reads each entry as a NoticeMessage, whose fields may all be missing,
 * and NoticeItem::fromMessage then fills in defaults and parses the content text. Errors travel as
 * exceptions: one from a single entry is caught in the page loop and drops that entry, one about
 * the page's list itself reaches the caller.
 */
#include "noticemodels.h"

#include "applogger.h"
#include "jsonread.h"
#include "requestbodies.h"
#include "timehelpers.h"
#include "timing.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace quorvi {

namespace {

// An empty optional becomes JSON null, so the key stays in the object instead of vanishing.
QJsonValue orNull(const std::optional<QString> &v)
{
    return v ? QJsonValue(*v) : QJsonValue();
}

QJsonValue orNull(const std::optional<int> &v)
{
    return v ? QJsonValue(*v) : QJsonValue();
}

} // namespace

NoticeMessage NoticeMessage::fromJson(const QJsonObject &o)
{
    NoticeMessage m;
    m.id = jsonText(o, u"id");
    m.title = jsonText(o, u"title");
    m.content = jsonText(o, u"content");
    m.type = jsonInt(o, u"type");
    m.tplType = jsonInt(o, u"tplType");
    m.relatedId = jsonText(o, u"relatedId");
    m.readStatus = jsonInt(o, u"readStatus");
    // A missing time stays empty and is filled in later by fromMessage; a time that is there but
    // can't be parsed becomes the present moment here.
    if (const std::optional<QString> created = jsonText(o, u"gmtCreate"))
        m.gmtCreate = parseTimestamp(*created).value_or(timing::now());
    return m;
}

QJsonObject NoticeMessage::toJson() const
{
    // The time is written as milliseconds since the epoch, not as the text it may have been read
    // from.
    return QJsonObject{{QStringLiteral("id"), orNull(id)},
                       {QStringLiteral("title"), orNull(title)},
                       {QStringLiteral("content"), orNull(content)},
                       {QStringLiteral("type"), orNull(type)},
                       {QStringLiteral("tplType"), orNull(tplType)},
                       {QStringLiteral("relatedId"), orNull(relatedId)},
                       {QStringLiteral("readStatus"), orNull(readStatus)},
                       {QStringLiteral("gmtCreate"), gmtCreate ? QJsonValue(gmtCreate->toMSecsSinceEpoch()) : QJsonValue()}};
}

QJsonObject NoticeQuery::toJson() const
{
    // Only type carries a filter; the other two keys are always sent as null.
    return QJsonObject{{QStringLiteral("userType"), QJsonValue()},
                       {QStringLiteral("type"), orNull(type)},
                       {QStringLiteral("readStatus"), QJsonValue()}};
}

NoticeItem NoticeItem::fromMessage(const NoticeMessage &message, const QDateTime &now)
{
    NoticeItem item;
    item.id = message.id.value_or(QString());
    // Only the value 1 means read; a missing status or another number leaves the notice unread.
    item.isRead = message.readStatus.value_or(0) == 1;
    // The content is a text that itself holds JSON. None at all leaves an empty object, but text
    // that is there must parse to an object: "[1]" is valid JSON and still throws at the second
    // check.
    if (message.content) {
        QJsonParseError error{};
        const QJsonDocument doc = QJsonDocument::fromJson(message.content->toUtf8(), &error);
        if (error.error != QJsonParseError::NoError)
            throw NoticeContentError("content is not JSON: " + error.errorString().toStdString());
        if (!doc.isObject())
            throw NoticeContentError("content is no JSON object");
        item.content = doc.object();
    }
    item.styleType = message.tplType.value_or(0);
    item.time = message.gmtCreate.value_or(now);
    item.type = message.type.value_or(0);
    return item;
}

NoticeItem NoticeItem::fromVariantMap(const QVariantMap &map)
{
    // A key missing from the map gives the type's default: an empty id, unread, number 0, an
    // invalid time.
    NoticeItem item;
    item.id = map.value(QStringLiteral("id")).toString();
    item.isRead = map.value(QStringLiteral("isRead")).toBool();
    item.content = QJsonObject::fromVariantMap(map.value(QStringLiteral("content")).toMap());
    item.styleType = map.value(QStringLiteral("styleType")).toInt();
    item.time = map.value(QStringLiteral("time")).toDateTime();
    item.type = map.value(QStringLiteral("type")).toInt();
    if (map.contains(QStringLiteral("senderName")))
        item.senderName = map.value(QStringLiteral("senderName")).toString();
    return item;
}

QJsonObject NoticeItem::toJson() const
{
    // The time is written as local wall-clock time without an offset, so the same moment gives
    // different text in different time zones.
    return QJsonObject{{QStringLiteral("id"), id},
                       {QStringLiteral("icon"), icon},
                       {QStringLiteral("isRead"), isRead},
                       {QStringLiteral("content"), content},
                       {QStringLiteral("styleType"), styleType},
                       {QStringLiteral("time"), time.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"))},
                       {QStringLiteral("type"), type}};
}

NoticePage NoticePage::fromJson(const QJsonObject &data)
{
    const QJsonValue items = data.value(QStringLiteral("items"));
    // Without a list there is nothing to save, so this fails the whole page, unlike a bad entry
    // further down.
    if (!items.isArray())
        throw DataFormatError(items.isUndefined() ? "notice page without \"items\"" : "notice page \"items\" is no list");
    NoticePage page;
    page.total = detail::pageTotalFromJson(data.value(QStringLiteral("total")));
    const QJsonArray list = items.toArray();
    // Taken before any entry is dropped, because paging goes by what the server sent: 30 entries
    // with 2 unreadable give sent 30 and 28 items.
    page.sent = int(list.size());
    // Read once, so that notices without a time share one moment within the page.
    const QDateTime now = timing::now();
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QJsonValue value = list.at(i);
        try {
            // Thrown inside the try so that a non-object entry takes the same way out as a failed
            // read: logged, skipped, and the loop goes on.
            if (!value.isObject())
                throw JsonReadError("the notice is no object");
            page.items.append(NoticeItem::fromMessage(NoticeMessage::fromJson(value.toObject()), now));
        } catch (const std::exception &e) {
            // One bad notice costs only itself; the page keeps the others.
            const QString id = value.isObject() ? jsonValueText(value.toObject().value(QStringLiteral("id"))) : QString();
            qCWarning(lcNotices) << "notices: dropped notice" << i << "of the page" << (id.isEmpty() ? QString() : id)
                                 << "-" << e.what();
        }
    }
    return page;
}

} // namespace quorvi
