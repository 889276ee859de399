#pragma once

#include "enums.h"
#include "httpclient.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>

namespace quorvi {

// The account-type code that travels as "type": 0 e-mail, 1 mobile (not
// the LoginType's own code).
int accountTypeCode(LoginType type);

// Body of every one-time-code request: {"account", "type"}.
struct OtpSendRequest {
    QString account;
    int type = 0;

    QJsonObject toJson() const;
};

// Body of every code check: {"account", "type", "code"}.
struct OtpCheckRequest {
    QString account;
    int type = 0;
    QString code;
};
QJsonObject otpCheckRequestToJson(const OtpCheckRequest &request);

// Data of a successful code check. "token" is read by its text form; a
// reply without a token (or with null) has none, never the text "null".
// "info" is passed on unchanged; absent stays absent.
struct OtpCheckResult {
    std::optional<QString> token;
    std::optional<QJsonValue> info;

    static OtpCheckResult fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
};

// The request header that carries a granted code token to the owner's next
// request. No header at all when there is no token.
HeaderList otpTokenHeader(const QString &otpToken);

// Body of the registration. "password" and "confirmPassword" both carry the
// saved confirmation; the three codes are always sent empty (null).
struct RegisterRequest {
    QString email;
    QString mobile;
    int type = 0;
    QString password;
    QString confirmPassword;
    std::optional<QString> merchantCode, inviterCode, activityCode;

    QJsonObject toJson() const;
};

// Body of the password reset.
struct ResetPasswordRequest {
    QString newPassword;
    QString confirmPassword;

    QJsonObject toJson() const;
};

// What the security-question lookup asks for.
struct SecurityQuestionQuery {
    LoginType type = LoginType::email;
    QString email;
    QString mobile; // "+", dial code and digits

    // mobile for LoginType mobile, else email.
    QString account() const;
};

// Body of the security-answer check: {"account", "type", "answer"}.
struct SecurityAnswerRequest {
    QString account;
    int type = 0;
    QString answer;

    QJsonObject toJson() const;
};

} // namespace quorvi
