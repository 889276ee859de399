/*
 * Turns stored chat rows and plain text into answers the room can act on: a message's kind,
 * whether it counts as failed, where a sender's run ends, what a card's JSON holds. The functions
 * keep no state, apart from the sticker list, which is built on first use and then kept.
 * isJudgedFailed and isTickCandidate read the same delivery fields, so a change to one has to be
 * checked against the other. The card readers share objectOf and give nothing for text that is no
 * JSON object or lacks a required field.
 */
#include "chatroomlogic.h"

#include "enummeta.h"

#include "jsonnumbers.h"
#include "jsonread.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace quorvi {

namespace {

// More than this many whole seconds without a server id: failed.
constexpr qint64 kGraceSeconds = 5;

bool isMediaKind(MsgType kind)
{
    return kind == MsgType::image || kind == MsgType::voice || kind == MsgType::video;
}

std::optional<QJsonObject> objectOf(const QString &text)
{
    QJsonParseError error{};
    const QJsonDocument doc = parseExactJson(text.toUtf8(), &error);
    // An array parses without an error too, but has no fields to read, so it is turned away like
    // malformed text.
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    return doc.object();
}

QString optionalText(const QJsonObject &o, QStringView key)
{
    return jsonText(o, key).value_or(QString());
}

} // namespace

MsgType messageKindOf(const ChatRecordData &message)
{
    return enumFromName<MsgType>(message.type).value_or(MsgType::unknown);
}

bool isJudgedFailed(const ChatRecordData &message, qint64 nowMs)
{
    // Tested before the error text and the age: a picture at 40 percent is still under way even if
    // its time is ten minutes old. Once uploadStatue is false or the progress reaches 100, the
    // checks below decide.
    if (isMediaKind(messageKindOf(message)) && message.uploadStatue && message.uploadProgress < 100)
        return false;
    // Must stay ahead of the server id check: an error text or a failed upload counts even for a
    // message the server has confirmed.
    if (!message.errorMsg.isEmpty() || !message.uploadStatue)
        return true;
    if (!message.serverId.isEmpty())
        return false;
    // A message without a valid time counts as sent right now, so its age is 0 and it stays
    // pending.
    const qint64 sentAt = message.createTime.isValid() ? message.createTime.toMSecsSinceEpoch() : nowMs;
    // Integer division drops the part of a second: 5999 ms gives 5 and is still pending, 6000 ms
    // gives 6 and fails. A time ahead of nowMs gives no positive age and stays pending.
    const qint64 seconds = (nowMs - sentAt) / 1000;
    return seconds > kGraceSeconds;
}

bool isTickCandidate(const ChatRecordData &message, const QStringList &failedIds)
{
    // Neither kind nor progress is looked at, so a picture still uploading is a candidate too;
    // isJudgedFailed is what keeps it from failing.
    return message.serverId.isEmpty() && message.uploadStatue && message.errorMsg.isEmpty()
        && !failedIds.contains(message.id);
}

bool endsSenderRun(const QList<ChatMessageItem> &items, qsizetype index)
{
    // This also keeps both at() calls below within the list: an index outside it gives true
    // instead of a failed access.
    if (index <= 0 || index >= items.size())
        return true;
    const ChatRecordData &newer = items.at(index - 1).message;
    return newer.senderId != items.at(index).message.senderId || newer.type == QLatin1String("system");
}

TextInsertion insertAtCursor(const QString &text, int selectionStart, int selectionEnd, const QString &piece)
{
    const int size = int(text.size());
    // A selection made backwards has its start after its end, so the two are put in order first.
    const int from = std::min(selectionStart, selectionEnd);
    const int to = std::max(selectionStart, selectionEnd);
    if (from < 0 || to > size)
        return {piece, int(piece.size())};
    // For "hello" with the selection 1 to 3 and the piece "XY", left(1) is "h" and mid(3) is "lo":
    // the text becomes "hXYlo" and the cursor 3. Offsets count UTF-16 units, as QString does.
    return {text.left(from) + piece + text.mid(to), from + int(piece.size())};
}

QString mentionPiece(const QString &nickName, const QString &userId)
{
    return QLatin1Char('[') + nickName + QLatin1Char('-') + userId + QStringLiteral("] ");
}

QString ContactCard::toJsonText() const
{
    const QJsonObject o{{QStringLiteral("id"), id},
                        {QStringLiteral("avatar"), avatar},
                        {QStringLiteral("nickname"), nickname},
                        {QStringLiteral("sourceId"), sourceId}};
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

std::optional<ContactCard> ContactCard::fromJsonText(const QString &text)
{
    const auto o = objectOf(text);
    if (!o)
        return std::nullopt;
    ContactCard card;
    const auto id = jsonIdText(*o, u"id");
    const auto name = jsonText(*o, u"nickname");
    // An empty id is refused like a missing one, whereas an empty nickname passes, since only its
    // absence is tested.
    if (!id || id->isEmpty() || !name)
        return std::nullopt;
    card.id = *id;
    card.nickname = *name;
    card.avatar = optionalText(*o, u"avatar");
    card.sourceId = optionalText(*o, u"sourceId");
    return card;
}

std::optional<SharedPostCard> SharedPostCard::fromJsonText(const QString &text)
{
    const auto o = objectOf(text);
    if (!o)
        return std::nullopt;
    const auto id = jsonIdText(*o, u"id");
    if (!id || id->isEmpty())
        return std::nullopt;
    SharedPostCard post;
    post.id = *id;
    post.avatar = optionalText(*o, u"avatar");
    post.nickname = optionalText(*o, u"nickname");
    post.content = optionalText(*o, u"content");
    post.cover = optionalText(*o, u"cover");
    return post;
}

QString SharedPostCard::toJsonText() const
{
    const QJsonObject o{{QStringLiteral("id"), id},
                        {QStringLiteral("avatar"), avatar},
                        {QStringLiteral("nickname"), nickname},
                        {QStringLiteral("content"), content},
                        {QStringLiteral("cover"), cover}};
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

const QStringList &stickerNames()
{
    // Filled once, on the first call, so the returned reference stays valid and the resources are
    // searched only then. A name without its picture in the resources is left out; the others keep
    // their order.
    static const QStringList names = [] {
        QStringList found;
        // The stickers shipped with the app, in the order of the panel.
        const QStringList all{QStringLiteral("smile"),  QStringLiteral("laugh"), QStringLiteral("wink"),
                              QStringLiteral("love"),   QStringLiteral("cool"),  QStringLiteral("wow"),
                              QStringLiteral("sad"),    QStringLiteral("angry"), QStringLiteral("thumbs"),
                              QStringLiteral("rocket"), QStringLiteral("bull"),  QStringLiteral("bear")};
        for (const QString &name : all)
            if (QFile::exists(QStringLiteral(":/assets/images/emoji/") + name + QStringLiteral(".png")))
                found.append(name);
        return found;
    }();
    return names;
}

QString stickerPictureUrl(const QString &name)
{
    if (!stickerNames().contains(name))
        return {};
    // QFile opens a resource by the ":/" prefix, while QML needs the same file as a "qrc:/"
    // address.
    return QStringLiteral("qrc:/assets/images/emoji/") + name + QStringLiteral(".png");
}

bool mayUseLocalMedia(const ChatRecordData &message, const QString &myUserId)
{
    // The empty id is ruled out first; otherwise a row with an empty senderId would match when
    // there is no own user id.
    return !myUserId.isEmpty() && message.senderId == myUserId && message.serverId.isEmpty();
}

} // namespace quorvi
