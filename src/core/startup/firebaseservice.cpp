#include "firebaseservice.h"

#include "applogger.h"
#include "redact.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace quorvi {

QCoro::Task<> _firebaseMessagingBackgroundHandler(PushMessage message)
{
    logInfo(QStringLiteral("Handling a background message: ") + message.messageId);
    // What the push says stays out of a release build's log, and a
    // development build shows it with personal data masked.
    if constexpr (isDevelopmentBuild()) {
        const QString null = QStringLiteral("null");
        const QByteArray payload = QJsonDocument(QJsonObject::fromVariantMap(message.data)).toJson(QJsonDocument::Compact);
        logInfo(QStringLiteral("title: ") + (message.notification ? redactedText(message.notification->title) : null));
        logInfo(QStringLiteral("body: ") + (message.notification ? redactedText(message.notification->body) : null));
        logInfo(QStringLiteral("payload: ") + redactedBody(payload));
    }
    co_return;
}

} // namespace quorvi
