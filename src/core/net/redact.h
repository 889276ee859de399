#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QString>

namespace quorvi {

// Log forms of bodies with every secret masked: values under keys that name
// a token, ticket, password, secret or captcha, and any text "code" (a
// one-time code; the envelope's numeric code stays). Bodies are logged only
// in development builds, and only in these forms.
QJsonValue redactedJson(const QJsonValue &value);
// A body of any kind: JSON is masked as above, a form body field by field,
// anything else is shown by its size only.
QString redactedBody(const QByteArray &body);
// True for a field name whose value must never be logged.
bool isSecretField(const QString &name);

} // namespace quorvi
