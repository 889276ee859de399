/*
 * Builds the sandbox's answers, from proper envelopes to deliberately broken ones. Builders with a
 * body end in raw(), most JSON ones by way of json(); noAnswer() and dropped() only set a flag on
 * an otherwise default Reply.
 */
#include "reply.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace quorvi::sandbox {

namespace {
const QByteArray kJson = QByteArrayLiteral("application/json");
}

Reply Reply::ok(const QJsonValue &data)
{
    return envelope(0, data, QStringLiteral("success"));
}

// Without a msg the key is left out altogether; an empty msg still appears as "".
Reply Reply::envelope(int code, const QJsonValue &data, std::optional<QString> msg, int status)
{
    QJsonObject o{{QStringLiteral("code"), code}, {QStringLiteral("data"), data}};
    if (msg)
        o.insert(QStringLiteral("msg"), *msg);
    return json(o, status);
}

// The data key stays, holding null.
Reply Reply::businessError(int code, std::optional<QString> msg, int status)
{
    return envelope(code, QJsonValue::Null, std::move(msg), status);
}

// Names its text "message", not "msg". code and success are independent, so callers must make them
// agree.
Reply Reply::legacy(const QJsonValue &data, int code, const QString &message, bool success)
{
    return json(QJsonObject{{QStringLiteral("code"), code},
                            {QStringLiteral("data"), data},
                            {QStringLiteral("message"), message},
                            {QStringLiteral("success"), success}});
}

Reply Reply::json(const QJsonValue &value, int status)
{
    QByteArray body;
    if (value.isObject())
        body = QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
    else if (value.isArray())
        body = QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact);
    else // scalars: wrap and strip, QJsonDocument holds only objects and arrays
        body = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact).mid(1).chopped(1);
    return raw(body, kJson, status);
}

// An empty page gets a stock error page showing the status; other pages go out unchanged.
Reply Reply::html(int status, const QByteArray &page)
{
    const QByteArray body = page.isEmpty()
        ? QByteArrayLiteral("<html><head><title>") + QByteArray::number(status)
              + QByteArrayLiteral("</title></head><body><center><h1>") + QByteArray::number(status)
              + QByteArrayLiteral("</h1></center><hr><center>nginx</center></body></html>")
        : page;
    return raw(body, QByteArrayLiteral("text/html"), status);
}

// An empty content type leaves the header out.
Reply Reply::raw(const QByteArray &body, const QByteArray &contentType, int status)
{
    Reply r;
    r.status = status;
    r.body = body;
    if (!contentType.isEmpty())
        r.headers.append({QByteArrayLiteral("Content-Type"), contentType});
    return r;
}

// Starts like a success but stops inside a string, so parsing must fail.
Reply Reply::malformedJson(int status)
{
    return raw(QByteArrayLiteral(R"({"code":0,"data":{"clauseService":"https://)"), kJson, status);
}

// Still declares JSON, though the body has no bytes.
Reply Reply::empty(int status)
{
    return raw({}, kJson, status);
}

Reply Reply::noAnswer()
{
    Reply r;
    r.withhold = true;
    return r;
}

Reply Reply::dropped()
{
    Reply r;
    r.dropConnection = true;
    return r;
}

} // namespace quorvi::sandbox
