#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

namespace quorvi {

// The auth server's token reply. All four fields are required; fromJson
// throws std::invalid_argument when one is missing or has another type.
struct OAuthToken {
    QString access_token;
    QString refresh_token;
    QString token_type;
    int expires_in = 0; // seconds

    static OAuthToken fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
};

// "userInfo" of the login-info reply. Texts take any JSON value by its text
// form (an id sent as a number becomes its digits).
struct LoginUserInfo {
    std::optional<QString> avatar, nickName, userNumber, role, id, language;
    std::optional<int> exp, openStatus, kycStatus, openPilotStatus;
    std::optional<bool> hasBindBank;
};

// "securitySetting" of the login-info reply.
struct LoginSecuritySetting {
    std::optional<bool> twoStep, acceptAdvertising, acceptWaveWarning, acceptBillNotice, loginNotice,
        focusPriceNotice, tradingNotice, exceptionLogin, publicEmail, publicInfo, publicTradingHistory,
        publicTrading, isQuestionCompleted, friendSearch, addFriend, verificationFriend, questionCompleted;
    std::optional<QString> ip, hostName;
    std::optional<QStringList> tradeOrderBy;
};

// "personalInfo" of the login-info reply.
struct LoginPersonalInfo {
    std::optional<QString> email, mobile, description, title, titleIcon, backgroundImg, country, countryText, city,
        cityText, fansNumber, focusNumber, articleNumber;
    std::optional<int> gender;       // 1 = male, anything else = female
    std::optional<QDateTime> birth;  // from seconds or milliseconds text; absent when unreadable
};

// The data of the login-info reply. Every field is optional; a value of the
// wrong type makes fromJson throw std::invalid_argument.
struct LoginInfo {
    std::optional<LoginUserInfo> userInfo;
    std::optional<LoginSecuritySetting> securitySetting;
    std::optional<LoginPersonalInfo> personalInfo;

    static LoginInfo fromJson(const QJsonObject &json);
    // Sections by name; an absent section or field is null; birth as whole
    // epoch seconds (as their milliseconds beyond 10 digits of seconds).
    QJsonObject toJson() const;
};

// Body of the password-grant token request.
struct PasswordLoginForm {
    QString username;
    QString password;
    std::optional<QString> captchaId;
    std::optional<QString> captchaCode;
    QString grant_type = QStringLiteral("password");
    int type = 0; // 0 e-mail, 1 mobile

    QJsonObject toJson() const;
};

} // namespace quorvi
