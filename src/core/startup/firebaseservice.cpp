#include "firebaseservice.h"

#include "applogger.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace quorvi {

QCoro::Task<> _firebaseMessagingBackgroundHandler(PushMessage message)
{
    const QString null = QStringLiteral("null");
    const QString payload =
        QString::fromUtf8(QJsonDocument(QJsonObject::fromVariantMap(message.data)).toJson(QJsonDocument::Compact));
    logInfo(QStringLiteral("Handling a background message: ") + message.messageId);
    logInfo(QStringLiteral("title: ") + (message.notification ? message.notification->title : null));
    logInfo(QStringLiteral("body: ") + (message.notification ? message.notification->body : null));
    logInfo(QStringLiteral("payload: ") + payload);
    co_return;
}

} // namespace quorvi
