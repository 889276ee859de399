/*
 * Turns request and reply bodies into text fit for a log by masking secrets and personal data.
 * loggedPayload calls redactedBody, which picks a form for JSON, form-encoded or other bytes. JSON
 * goes through redactedJson, which walks the tree recursively, judges values by their key first
 * and hands the remaining texts to redactedText. Form fields pass the same key checks one by one.
 */
#include "redact.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUrlQuery>

namespace quorvi {

namespace {
const QString kMask = QStringLiteral("***");
}

QString redactedText(const QString &text)
{
    // E-mail addresses; international numbers with their separators; any run
    // of seven or more digits (mobile, account and card numbers); IBANs.
    static const QRegularExpression personal(QStringLiteral(
        "[A-Za-z0-9._%+-]+@[A-Za-z0-9-]+(?:\\.[A-Za-z0-9-]+)*"
        "|\\+[0-9][0-9 ()-]{5,}[0-9]"
        "|\\b[A-Z]{2}[0-9]{2}[A-Z0-9]{10,30}\\b"
        "|[0-9]{7,}"));
    QString out = text;
    // The international form comes before the bare digit run, so "+49 170 1234567" becomes "***"
    // as a whole; the digit rule alone would leave "+49 170 ***".
    out.replace(personal, kMask);
    return out;
}

bool isPersonalField(const QString &name)
{
    const QString n = name.toLower();
    return n.contains(QLatin1String("email")) || n.contains(QLatin1String("mobile")) || n.contains(QLatin1String("phone"))
        || n.contains(QLatin1String("account")) || n.contains(QLatin1String("card")) || n.contains(QLatin1String("iban"));
}

bool isSecretField(const QString &name)
{
    // Lower case makes the match independent of spelling: "refreshToken" contains "token". The
    // names compared with == must match whole, so "answerCount" is not secret.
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
            // A text code is masked by its key because a short one such as "123456" has fewer than
            // the seven digits redactedText looks for.
            const bool textCode = it.key().compare(QLatin1String("code"), Qt::CaseInsensitive) == 0 && it.value().isString();
            // An object or list under a personal key is walked instead of masked, so its inner
            // keys are judged one by one; under a secret key the whole subtree is replaced.
            const bool personalScalar = isPersonalField(it.key()) && !it.value().isObject() && !it.value().isArray();
            if (isSecretField(it.key()) || textCode || personalScalar)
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
    if (value.isString())
        return redactedText(value.toString());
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
    // Text starting with "{" here has already failed to parse as JSON, so it is reported by size
    // instead of being split at "=".
    const bool looksLikeForm = !text.contains(QLatin1Char(' ')) && text.contains(QLatin1Char('='))
        && !text.startsWith(QLatin1Char('<')) && !text.startsWith(QLatin1Char('{'));
    if (looksLikeForm) {
        QUrlQuery form(text);
        QUrlQuery out;
        // Form values are all text, so "code" is masked here without a type check:
        // "code=1234&lang=en" gives "code=***&lang=en".
        for (const auto &[k, v] : form.queryItems(QUrl::FullyDecoded))
            out.addQueryItem(k, isSecretField(k) || isPersonalField(k) || k == QLatin1String("code") ? kMask : redactedText(v));
        return out.toString(QUrl::FullyDecoded);
    }
    return QStringLiteral("(%1 bytes, not JSON)").arg(body.size());
}

QString loggedPayload(const QByteArray &bytes)
{
    constexpr qsizetype kMaxLogged = 300;
    // Mask first, cut second: a cut body would no longer parse as JSON, and a number split at the
    // limit could become too short to be recognised.
    const QString text = redactedBody(bytes);
    return text.size() <= kMaxLogged ? text : text.left(kMaxLogged) + QStringLiteral("...");
}

} // namespace quorvi
