#include "redact.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>

namespace quorvi {

namespace {
const QString kMask = QStringLiteral("***");
}

bool isSecretField(const QString &name)
{
    const QString n = name.toLower();
    return n.contains(QLatin1String("token")) || n.contains(QLatin1String("password")) || n.contains(QLatin1String("secret"))
        || n.contains(QLatin1String("ticket")) || n.contains(QLatin1String("captcha")) || n.contains(QLatin1String("otp"))
        || n == QLatin1String("authorization") || n == QLatin1String("answer") || n == QLatin1String("pwd");
}

QJsonValue redactedJson(const QJsonValue &value)
{
    if (value.isObject()) {
        QJsonObject o = value.toObject();
        for (auto it = o.begin(); it != o.end(); ++it) {
            const bool textCode = it.key().compare(QLatin1String("code"), Qt::CaseInsensitive) == 0 && it.value().isString();
            if (isSecretField(it.key()) || textCode)
                it.value() = kMask;
            else
                it.value() = redactedJson(it.value());
        }
        return o;
    }
    if (value.isArray()) {
        QJsonArray a = value.toArray();
        for (auto it = a.begin(); it != a.end(); ++it)
            *it = redactedJson(*it);
        return a;
    }
    return value;
}

QString redactedBody(const QByteArray &body)
{
    if (body.isEmpty())
        return QStringLiteral("(empty)");
    QJsonParseError err{};
    const QJsonDocument doc = QJsonDocument::fromJson(body, &err);
    if (err.error == QJsonParseError::NoError) {
        const QJsonValue v = doc.isObject() ? QJsonValue(doc.object()) : QJsonValue(doc.array());
        const QJsonValue r = redactedJson(v);
        return QString::fromUtf8(r.isObject() ? QJsonDocument(r.toObject()).toJson(QJsonDocument::Compact)
                                              : QJsonDocument(r.toArray()).toJson(QJsonDocument::Compact));
    }
    const QString text = QString::fromUtf8(body);
    const bool looksLikeForm = !text.contains(QLatin1Char(' ')) && text.contains(QLatin1Char('='))
        && !text.startsWith(QLatin1Char('<')) && !text.startsWith(QLatin1Char('{'));
    if (looksLikeForm) {
        QUrlQuery form(text);
        QUrlQuery out;
        for (const auto &[k, v] : form.queryItems(QUrl::FullyDecoded))
            out.addQueryItem(k, isSecretField(k) || k == QLatin1String("code") ? kMask : v);
        return out.toString(QUrl::FullyDecoded);
    }
    return QStringLiteral("(%1 bytes, not JSON)").arg(body.size());
}

} // namespace quorvi
