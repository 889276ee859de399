#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>
#include <stdexcept>
#include <utility>

namespace quorvi {

// A socket frame or its content that does not have the expected form.
class SocketFrameError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One socket frame: a category (`action`, a WebSocketActionTypeEnum code),
// a message type within it, sender and receiver, the send time in
// milliseconds since the epoch as decimal text, a message id, and the
// payload. Content is a push model, a JSON object or a text.
template <typename Content = QJsonValue>
struct SocketMessage {
    int action = 0;
    int msgType = 0;
    std::optional<QString> fromUserId;
    std::optional<QString> targetUserId;
    QString timestamp;
    QString msgId;
    Content content{};

    // The frame's JSON text, keys in the platform's order: "action",
    // "fromUserId", "targetUserId", "timestamp", "msgType", "msgId",
    // "content". A text content is written as it is, anything else as its
    // own JSON.
    QByteArray toJson() const;
};

namespace detail {

QByteArray writeSocketFrame(const SocketMessage<QJsonValue> &message);

// The frame's fields other than content; "action" and "msgType" are
// required ints, "msgId" defaults to the timestamp text. Throws
// SocketFrameError.
SocketMessage<QJsonValue> readSocketFrameHeader(const QJsonObject &json);

} // namespace detail

template <typename Content>
QByteArray SocketMessage<Content>::toJson() const
{
    SocketMessage<QJsonValue> plain{action, msgType, fromUserId, targetUserId, timestamp, msgId, {}};
    if constexpr (requires { QJsonValue(content.toJson()); })
        plain.content = QJsonValue(content.toJson());
    else
        plain.content = QJsonValue(content);
    return detail::writeSocketFrame(plain);
}

// Reads a frame whose "content" must be a JSON object, through the content
// factory (usually Model::fromJson). Any failure throws (SocketFrameError,
// or the model's read error) naming what was wrong; the caller drops the frame.
template <typename Factory>
auto parseSocketMessage(const QJsonObject &json, Factory &&factory)
    -> SocketMessage<decltype(factory(std::declval<const QJsonObject &>()))>
{
    using Content = decltype(factory(std::declval<const QJsonObject &>()));
    const SocketMessage<QJsonValue> header = detail::readSocketFrameHeader(json);
    const QJsonValue content = json.value(QLatin1String("content"));
    if (!content.isObject())
        throw SocketFrameError("content: expected an object");
    return SocketMessage<Content>{header.action, header.msgType, header.fromUserId, header.targetUserId,
                                  header.timestamp, header.msgId, factory(content.toObject())};
}

} // namespace quorvi
