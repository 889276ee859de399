// Endpoint operations of sign-in, registration, one-time codes and the
// password recovery.
#include "authapi.h"

#include "apiprovider.h"
#include "endpoints.h"
#include "sessionrecords.h"
#include "toastsink.h"
#include "translationtable.h"

#include <QUrl>
#include <QUrlQuery>

namespace quorvi {

namespace {

// Reads a reply whose data must be there; a reply without it is unreadable.
template <typename T>
T requireData(ApiResponse<T> response)
{
    if (!response.data)
        throw unreadableReplyError();
    return std::move(*response.data);
}

QUrlQuery formOf(const PasswordLoginForm &form)
{
    QUrlQuery q;
    const QJsonObject fields = form.toJson();
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        const QJsonValue v = it.value();
        // An empty captcha travels as an empty field.
        const QString text = v.isString() ? v.toString() : v.isDouble() ? QString::number(v.toInt()) : QString();
        q.addQueryItem(it.key(), text);
    }
    return q;
}

} // namespace

QString pathSegment(const QString &value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

void showUnreadableReplyToast(const std::exception &error)
{
    const auto *api = dynamic_cast<const ApiError *>(&error);
    if (api && api->code == -2 && api->kind == FailureKind::none)
        showErrorToast(translate(QStringLiteral("api_unknownResponse")));
}

QCoro::Task<ApiResponse<OAuthToken>> ApiProvider::requestPasswordToken(const PasswordLoginForm &form) const
{
    RequestOptions options;
    options.headers = {{QByteArrayLiteral("Authorization"), "Basic " + oauthClientCredential().toUtf8()},
                       {QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/x-www-form-urlencoded")}};
    auto task = AuthApiClient::instance().postForm(QStringLiteral("/oauth2/token"), formOf(form), std::move(options));
    const HttpReply reply = co_await std::move(task);
    co_return parseApiResponse<OAuthToken>(detail::replyObject(reply));
}

QCoro::Task<ApiResponse<LoginInfo>> ApiProvider::fetchLoginInfo() const
{
    return post<LoginInfo>(QStringLiteral("/app-api/v1/public/login-info"));
}

QCoro::Task<ApiResponse<QJsonValue>> ApiProvider::sendRegisterCode(const OtpSendRequest &request) const
{
    return post<QJsonValue>(QStringLiteral("/app-api/v1/auth/send-register-code"), request.toJson());
}

QCoro::Task<ApiResponse<OtpCheckResult>> ApiProvider::verifyRegisterCode(const OtpCheckRequest &request) const
{
    return post<OtpCheckResult>(QStringLiteral("/app-api/v1/auth/verify-register-code"), otpCheckRequestToJson(request));
}

QCoro::Task<ApiResponse<QJsonValue>> ApiProvider::sendCaptcha(const OtpSendRequest &request) const
{
    return post<QJsonValue>(QStringLiteral("/app-api/v1/auth/send-captcha"), request.toJson());
}

QCoro::Task<ApiResponse<OtpCheckResult>> ApiProvider::validateCaptcha(const OtpCheckRequest &request) const
{
    return post<OtpCheckResult>(QStringLiteral("/app-api/v1/auth/valid-captcha"), otpCheckRequestToJson(request));
}

QCoro::Task<ApiResponse<QJsonValue>> ApiProvider::registerSubmit(const RegisterRequest &request,
                                                                 const QString &otpToken) const
{
    RequestOptions options;
    options.headers = otpTokenHeader(otpToken);
    return post<QJsonValue>(QStringLiteral("/app-api/v1/auth/register-submit"), request.toJson(), std::move(options));
}

QCoro::Task<ApiResponse<QJsonValue>> ApiProvider::resetPassword(const ResetPasswordRequest &request,
                                                                const QString &otpToken) const
{
    RequestOptions options;
    options.headers = otpTokenHeader(otpToken);
    return post<QJsonValue>(QStringLiteral("/app-api/v1/auth/reset-password"), request.toJson(), std::move(options));
}

QCoro::Task<ApiResponse<bool>> ApiProvider::sendChangeAccountCode(const OtpSendRequest &request) const
{
    return post<bool>(QStringLiteral("/app-api/v1/setting/send-change-account-code"), request.toJson());
}

QCoro::Task<LegacyApiResponse<QJsonValue>> LegacyApiProvider::getPasswordQuestionByPhoneNumber(const QString &mobile) const
{
    return post<QJsonValue>(QStringLiteral("/api/mob/ucenter/user/getPasswordQuestionByPhoneNumber/") + pathSegment(mobile));
}

QCoro::Task<LegacyApiResponse<QJsonValue>> LegacyApiProvider::getPasswordQuestionByEmail(const QString &email) const
{
    return post<QJsonValue>(QStringLiteral("/api/mob/ucenter/user/getPasswordQuestionByEmail/") + pathSegment(email));
}

QCoro::Task<LegacyApiResponse<QJsonValue>> LegacyApiProvider::verifySecurityAnswer(const SecurityAnswerRequest &request) const
{
    return post<QJsonValue>(QStringLiteral("/api/mob/ucenter/user/verifyPasswordQuestion"), request.toJson());
}

QCoro::Task<> sendOtpCode(OtpPurpose purpose, OtpSendRequest request)
{
    const ApiProvider &api = apiProvider();
    try {
        switch (purpose) {
        case OtpPurpose::registration: {
            auto task = api.sendRegisterCode(request);
            co_await std::move(task);
            break;
        }
        case OtpPurpose::accountChange: {
            auto task = api.sendChangeAccountCode(request);
            co_await std::move(task);
            break;
        }
        case OtpPurpose::passwordReset:
        case OtpPurpose::deleteAccount: {
            auto task = api.sendCaptcha(request);
            co_await std::move(task);
            break;
        }
        }
    } catch (const std::exception &e) {
        showUnreadableReplyToast(e);
        throw;
    }
}

QCoro::Task<OtpCheckResult> checkOtpCode(OtpPurpose purpose, OtpCheckRequest request)
{
    const ApiProvider &api = apiProvider();
    try {
        const bool captcha = purpose == OtpPurpose::passwordReset || purpose == OtpPurpose::deleteAccount;
        auto task = captcha ? api.validateCaptcha(request) : api.verifyRegisterCode(request);
        ApiResponse<OtpCheckResult> reply = co_await std::move(task);
        co_return requireData(std::move(reply));
    } catch (const std::exception &e) {
        showUnreadableReplyToast(e);
        throw;
    }
}

} // namespace quorvi
