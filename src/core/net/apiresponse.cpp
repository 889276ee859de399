/*
 * Reads the scalar fields of two reply envelopes and turns an unreadable reply into one error. The
 * current envelope's code and msg may be absent or null, while the legacy fields go through
 * required(), which throws JsonReadError. The parse templates call these readers inside guarded(),
 * which passes the exception's text to throwUnreadable.
 */
#include "apiresponse.h"

#include "applogger.h"
#include "redact.h"

#include <QJsonDocument>

namespace quorvi::detail {

void throwUnreadable(const QJsonObject &raw, const char *reason)
{
    if constexpr (isDevelopmentBuild()) {
        qCWarning(lcNet).noquote() << "unreadable reply:" << reason << "in"
                                   << QJsonDocument(redactedJson(raw).toObject()).toJson(QJsonDocument::Compact);
    } else {
        Q_UNUSED(raw);
        Q_UNUSED(reason);
    }
    throw unreadableReplyError();
}

int envelopeCode(const QJsonObject &o)
{
    const QJsonValue v = o.value(QStringLiteral("code"));
    // Null counts as absent. 100000 is not 0, so isSuccess() is false for such a reply.
    if (v.isUndefined() || v.isNull())
        return 100000;
    return JsonReader<int>::read(v);
}

QString envelopeMsg(const QJsonObject &o)
{
    const QJsonValue v = o.value(QStringLiteral("msg"));
    if (v.isUndefined() || v.isNull())
        return {};
    return JsonReader<QString>::read(v);
}

namespace {
QJsonValue required(const QJsonObject &o, const char *key)
{
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isUndefined() || v.isNull())
        throw JsonReadError(std::string(key) + ": missing");
    return v;
}
} // namespace

int legacyCode(const QJsonObject &o)
{
    return JsonReader<int>::read(required(o, "code"));
}

QString legacyMessage(const QJsonObject &o)
{
    return JsonReader<QString>::read(required(o, "message"));
}

bool legacySuccess(const QJsonObject &o)
{
    return JsonReader<bool>::read(required(o, "success"));
}

} // namespace quorvi::detail
