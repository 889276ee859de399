/*
 * Builds the JSON bodies of the sign-in requests, and reads and rebuilds the data of a code check.
 * Unset optional texts keep their key and travel as null through textOrNull, while an absent
 * "info" is left out altogether.
 */
#include "authrecords.h"

#include "jsonread.h"

namespace quorvi {

namespace {
QJsonValue textOrNull(const std::optional<QString> &v)
{
    // Only an unset optional becomes null; one that holds an empty string is sent as "".
    return v ? QJsonValue(*v) : QJsonValue(QJsonValue::Null);
}
} // namespace

int accountTypeCode(LoginType type)
{
    return enumCode(loginAccountType(type));
}

QJsonObject OtpSendRequest::toJson() const
{
    return QJsonObject{{QStringLiteral("account"), account}, {QStringLiteral("type"), type}};
}

QJsonObject otpCheckRequestToJson(const OtpCheckRequest &request)
{
    return QJsonObject{{QStringLiteral("account"), request.account},
                       {QStringLiteral("type"), request.type},
                       {QStringLiteral("code"), request.code}};
}

OtpCheckResult OtpCheckResult::fromJson(const QJsonObject &json)
{
    OtpCheckResult r;
    const QJsonValue token = json.value(QStringLiteral("token"));
    if (!token.isUndefined() && !token.isNull())
        r.token = jsonValueText(token);
    // Tests for the key, not the value, so a null "info" counts as present, unlike a null token.
    if (json.contains(QStringLiteral("info")))
        r.info = json.value(QStringLiteral("info"));
    return r;
}

QJsonObject OtpCheckResult::toJson() const
{
    // The token key is written even without a token, so the output can have more keys than the
    // reply: {"info": 5} is read and written back as {"token": null, "info": 5}.
    QJsonObject o{{QStringLiteral("token"), textOrNull(token)}};
    if (info)
        o.insert(QStringLiteral("info"), *info);
    return o;
}

HeaderList otpTokenHeader(const QString &otpToken)
{
    if (otpToken.isEmpty())
        return {};
    return {{QByteArrayLiteral("otp-token"), otpToken.toUtf8()}};
}

QJsonObject RegisterRequest::toJson() const
{
    return QJsonObject{
        {QStringLiteral("email"), email},
        {QStringLiteral("mobile"), mobile},
        {QStringLiteral("type"), type},
        {QStringLiteral("password"), password},
        {QStringLiteral("confirmPassword"), confirmPassword},
        {QStringLiteral("merchantCode"), textOrNull(merchantCode)},
        {QStringLiteral("inviterCode"), textOrNull(inviterCode)},
        {QStringLiteral("activityCode"), textOrNull(activityCode)},
    };
}

QJsonObject ResetPasswordRequest::toJson() const
{
    return QJsonObject{{QStringLiteral("newPassword"), newPassword},
                       {QStringLiteral("confirmPassword"), confirmPassword}};
}

QString SecurityQuestionQuery::account() const
{
    return type == LoginType::mobile ? mobile : email;
}

QJsonObject SecurityAnswerRequest::toJson() const
{
    return QJsonObject{{QStringLiteral("account"), account},
                       {QStringLiteral("type"), type},
                       {QStringLiteral("answer"), answer}};
}

} // namespace quorvi
