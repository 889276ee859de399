#pragma once

#include "apiprovider.h"
#include "authrecords.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <QCoroTask>

#include <optional>

namespace quorvi {

// Body of update-profile: every key always present, a key the caller did
// not set sent as JSON null. gender is 1 male, 2 female.
// A text of a request body, or null when it is unset.
QJsonValue orNull(const std::optional<QString> &value);

struct ProfileUpdateRequest {
    std::optional<int> gender;
    std::optional<QString> nickname;
    std::optional<QString> bgImg;
    std::optional<QString> avatar;
    std::optional<QString> description;
    std::optional<QString> language;

    QJsonObject toJson() const;
};

// Body of set-social-config: the eleven switches, each a JSON boolean.
struct SocialConfigRequest {
    bool publicEmail = false;
    bool publicTradingHistory = false;
    bool verificationFriend = false;
    bool addFriend = false;
    bool friendSearch = false;
    bool loginNotice = false;
    bool focusPriceNotice = false;
    bool tradingNotice = false;
    bool acceptBillNotice = false;
    bool acceptWaveWarning = false;
    bool acceptAdvertising = false;

    QJsonObject toJson() const;
};

// Body of change-password; confirmPassword always equals newPassword.
struct ChangePasswordRequest {
    QString oldPassword;
    QString newPassword;
    QString confirmPassword;

    QJsonObject toJson() const;
};

// The settings endpoints of the current API, each a POST on ApiClient whose
// reply's data is a boolean (none when the reply carries none). None is
// silent: a refusal is toasted by the HTTP layer and thrown.
//   updateProfile        "/app-api/v1/setting/update-profile"
//   submitChangeAccount  "/app-api/v1/setting/submit-change-account"
//   changePassword       "/app-api/v1/setting/change-password"
//   setSocialConfig      "/app-api/v1/setting/set-social-config"
// The code of a contact change is sent by sendChangeAccountCode (authapi.h).
QCoro::Task<ApiResponse<bool>> updateProfile(const ApiProvider &api, const ProfileUpdateRequest &request);
QCoro::Task<ApiResponse<bool>> submitChangeAccount(const ApiProvider &api, const OtpCheckRequest &request);
QCoro::Task<ApiResponse<bool>> changePassword(const ApiProvider &api, const ChangePasswordRequest &request);
QCoro::Task<ApiResponse<bool>> setSocialConfig(const ApiProvider &api, const SocialConfigRequest &request);

// A reply of one of these that the server accepted and confirmed with data
// true. A success envelope with data false (or none) confirms nothing.
bool isConfirmed(const ApiResponse<bool> &reply);

} // namespace quorvi
