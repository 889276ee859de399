/*
 * Builds the JSON bodies of the settings endpoints and posts them. Each request struct turns
 * itself into a QJsonObject, and the matching free function hands that object to
 * ApiProvider::post, returning its task without awaiting it. The functions keep no state, and
 * errors travel through the returned task to whoever awaits it. Callers pass the reply to
 * isConfirmed before they apply a change.
 */
#include "profileapi.h"

#include <QJsonValue>

namespace quorvi {

// Unset and empty differ: nullopt becomes JSON null, while a set but empty string goes out as "".
QJsonValue orNull(const std::optional<QString> &value)
{
    return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

// A save that sets gender to 2 sends {"gender": 2} with the other five keys null.
QJsonObject ProfileUpdateRequest::toJson() const
{
    return QJsonObject{
        {QStringLiteral("gender"), gender ? QJsonValue(*gender) : QJsonValue(QJsonValue::Null)},
        {QStringLiteral("nickname"), orNull(nickname)},
        {QStringLiteral("bgImg"), orNull(bgImg)},
        {QStringLiteral("avatar"), orNull(avatar)},
        {QStringLiteral("description"), orNull(description)},
        {QStringLiteral("language"), orNull(language)},
    };
}

QJsonObject SocialConfigRequest::toJson() const
{
    return QJsonObject{
        {QStringLiteral("publicEmail"), publicEmail},
        {QStringLiteral("publicTradingHistory"), publicTradingHistory},
        {QStringLiteral("verificationFriend"), verificationFriend},
        {QStringLiteral("addFriend"), addFriend},
        {QStringLiteral("friendSearch"), friendSearch},
        {QStringLiteral("loginNotice"), loginNotice},
        {QStringLiteral("focusPriceNotice"), focusPriceNotice},
        {QStringLiteral("tradingNotice"), tradingNotice},
        {QStringLiteral("acceptBillNotice"), acceptBillNotice},
        {QStringLiteral("acceptWaveWarning"), acceptWaveWarning},
        {QStringLiteral("acceptAdvertising"), acceptAdvertising},
    };
}

QJsonObject ChangePasswordRequest::toJson() const
{
    return QJsonObject{{QStringLiteral("oldPassword"), oldPassword},
                       {QStringLiteral("newPassword"), newPassword},
                       {QStringLiteral("confirmPassword"), confirmPassword}};
}

// Not a coroutine itself: the request is turned into JSON before this returns, so the caller's
// struct is no longer read while the reply is pending.
QCoro::Task<ApiResponse<bool>> updateProfile(const ApiProvider &api, const ProfileUpdateRequest &request)
{
    return api.post<bool>(QStringLiteral("/app-api/v1/setting/update-profile"), request.toJson());
}

QCoro::Task<ApiResponse<bool>> submitChangeAccount(const ApiProvider &api, const OtpCheckRequest &request)
{
    return api.post<bool>(QStringLiteral("/app-api/v1/setting/submit-change-account"), otpCheckRequestToJson(request));
}

QCoro::Task<ApiResponse<bool>> changePassword(const ApiProvider &api, const ChangePasswordRequest &request)
{
    return api.post<bool>(QStringLiteral("/app-api/v1/setting/change-password"), request.toJson());
}

QCoro::Task<ApiResponse<bool>> setSocialConfig(const ApiProvider &api, const SocialConfigRequest &request)
{
    return api.post<bool>(QStringLiteral("/app-api/v1/setting/set-social-config"), request.toJson());
}

// Missing data counts as false, so a success envelope alone is not enough to apply a change.
bool isConfirmed(const ApiResponse<bool> &reply)
{
    return reply.isSuccess() && reply.data.value_or(false);
}

} // namespace quorvi
