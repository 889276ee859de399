#include "socketmessage.h"

#include "socketframe.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace quorvi {

namespace detail {

namespace {

// Compact JSON of one value of any type (QJsonDocument only writes
// objects and lists, so the value goes through a list of one).
QByteArray valueJson(const QJsonValue &v)
{
    const QByteArray list = QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact);
    return list.mid(1, list.size() - 2);
}

QJsonValue optionalText(const std::optional<QString> &text)
{
    return text ? QJsonValue(*text) : QJsonValue(QJsonValue::Null);
}

} // namespace

QByteArray writeSocketFrame(const SocketMessage<QJsonValue> &m)
{
    // QJsonObject sorts its keys; the platform's order is written by hand.
    QByteArray out;
    out.reserve(128);
    out += "{\"action\":" + QByteArray::number(m.action);
    out += ",\"fromUserId\":" + valueJson(optionalText(m.fromUserId));
    out += ",\"targetUserId\":" + valueJson(optionalText(m.targetUserId));
    out += ",\"timestamp\":" + valueJson(m.timestamp);
    out += ",\"msgType\":" + QByteArray::number(m.msgType);
    out += ",\"msgId\":" + valueJson(m.msgId);
    out += ",\"content\":" + valueJson(m.content.isUndefined() ? QJsonValue(QJsonValue::Null) : m.content);
    out += '}';
    return out;
}

SocketMessage<QJsonValue> readSocketFrameHeader(const QJsonObject &json)
{
    // Through the frame reader, as the socket's own frames.
    SocketFrameReader reader;
    reader.read(QJsonDocument(json).toJson(QJsonDocument::Compact));
    return reader.header();
}

} // namespace detail

} // namespace quorvi
