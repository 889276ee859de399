#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QString>

namespace quorvi {

// Log forms of bodies with every secret and every piece of personal data
// masked: values under keys that name a token, ticket, password, secret or
// captcha, or an e-mail, mobile, phone, account or card; any text "code" (a
// one-time code; the envelope's numeric code stays); and, in every text,
// e-mail addresses, mobile numbers and account numbers. Bodies and payloads
// are logged only in development builds, and only in these forms.
QJsonValue redactedJson(const QJsonValue &value);
// A body of any kind: JSON is masked as above, a form body field by field,
// anything else is shown by its size only.
// For a frame or payload in a log line: redactedBody, cut to a readable length.
QString loggedPayload(const QByteArray &bytes);
QString redactedBody(const QByteArray &body);
// A free text with its e-mail addresses, mobile numbers and account
// numbers masked.
QString redactedText(const QString &text);
// True for a field name whose value names a person's account or contact.
bool isPersonalField(const QString &name);
// True for a field name whose value must never be logged.
bool isSecretField(const QString &name);

} // namespace quorvi
