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
    // checkOtpCode calls this inside its try block, so the throw passes through the same toast
    // check as a failed request.
    if (!response.data)
        throw unreadableReplyError();
    return std::move(*response.data);
}

// Flattens the form's JSON into key and value pairs: strings go as they are, a whole number such
// as 2 becomes "2", and other types, null and booleans included, become an empty value. The keys
// stay in the request in each case.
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

// The encoded bytes are plain ASCII, so reading them as Latin-1 loses nothing. For example,
// "a/b@c" becomes "a%2Fb%40c", which stays a single segment.
QString pathSegment(const QString &value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

// Both the code and the kind must match; an exception that is not an ApiError gives a null cast
// and shows nothing. It does not rethrow, so the catch block that calls it has to.
void showUnreadableReplyToast(const std::exception &error)
{
    const auto *api = dynamic_cast<const ApiError *>(&error);
    if (api && api->code == -2 && api->kind == FailureKind::none)
        showErrorToast(translate(QStringLiteral("api_unknownResponse")));
}

// The provider argument is unused, because this request goes through AuthApiClient with its own
// Authorization header. The form is a reference, but it is read in full before the first
// suspension and not touched after it.
QCoro::Task<ApiResponse<OAuthToken>> requestPasswordToken(const ApiProvider &, const PasswordLoginForm &form)
{
    RequestOptions options;
    options.headers = {{QByteArrayLiteral("Authorization"), "Basic " + oauthClientCredential().toUtf8()},
                       {QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/x-www-form-urlencoded")}};
    auto task = AuthApiClient::instance().postForm(QStringLiteral("/oauth2/token"), formOf(form), std::move(options));
    const HttpReply reply = co_await std::move(task);
    co_return parseApiResponse<OAuthToken>(detail::replyObject(reply));
}

// Not a coroutine itself: it passes on the provider's task, so a failure reaches whoever awaits
// the result. The other provider operations here work the same way.
QCoro::Task<ApiResponse<LoginInfo>> fetchLoginInfo(const ApiProvider &api)
{
    return api.post<LoginInfo>(QStringLiteral("/app-api/v1/public/login-info"));
}

QCoro::Task<ApiResponse<QJsonValue>> sendRegisterCode(const ApiProvider &api, const OtpSendRequest &request)
{
    return api.post<QJsonValue>(QStringLiteral("/app-api/v1/auth/send-register-code"), request.toJson());
}

QCoro::Task<ApiResponse<OtpCheckResult>> verifyRegisterCode(const ApiProvider &api, const OtpCheckRequest &request)
{
    return api.post<OtpCheckResult>(QStringLiteral("/app-api/v1/auth/verify-register-code"), otpCheckRequestToJson(request));
}

QCoro::Task<ApiResponse<QJsonValue>> sendCaptcha(const ApiProvider &api, const OtpSendRequest &request)
{
    return api.post<QJsonValue>(QStringLiteral("/app-api/v1/auth/send-captcha"), request.toJson());
}

QCoro::Task<ApiResponse<OtpCheckResult>> validateCaptcha(const ApiProvider &api, const OtpCheckRequest &request)
{
    return api.post<OtpCheckResult>(QStringLiteral("/app-api/v1/auth/valid-captcha"), otpCheckRequestToJson(request));
}

QCoro::Task<ApiResponse<QJsonValue>> registerSubmit(const ApiProvider &api, const RegisterRequest &request,
                                                    const QString &otpToken)
{
    RequestOptions options;
    // The token of the checked code travels as a header, apart from the JSON body.
    options.headers = otpTokenHeader(otpToken);
    return api.post<QJsonValue>(QStringLiteral("/app-api/v1/auth/register-submit"), request.toJson(), std::move(options));
}

QCoro::Task<ApiResponse<QJsonValue>> resetPassword(const ApiProvider &api, const ResetPasswordRequest &request,
                                                   const QString &otpToken)
{
    RequestOptions options;
    options.headers = otpTokenHeader(otpToken);
    return api.post<QJsonValue>(QStringLiteral("/app-api/v1/auth/reset-password"), request.toJson(), std::move(options));
}

QCoro::Task<ApiResponse<bool>> sendChangeAccountCode(const ApiProvider &api, const OtpSendRequest &request)
{
    return api.post<bool>(QStringLiteral("/app-api/v1/setting/send-change-account-code"), request.toJson());
}

QCoro::Task<LegacyApiResponse<QJsonValue>> getPasswordQuestionByPhoneNumber(const LegacyApiProvider &api, const QString &mobile)
{
    // The number becomes part of the path, so it has to be encoded: a leading "+" is sent as
    // "%2B". The call passes no body.
    return api.post<QJsonValue>(QStringLiteral("/api/mob/ucenter/user/getPasswordQuestionByPhoneNumber/") + pathSegment(mobile));
}

QCoro::Task<LegacyApiResponse<QJsonValue>> getPasswordQuestionByEmail(const LegacyApiProvider &api, const QString &email)
{
    return api.post<QJsonValue>(QStringLiteral("/api/mob/ucenter/user/getPasswordQuestionByEmail/") + pathSegment(email));
}

QCoro::Task<LegacyApiResponse<QJsonValue>> verifySecurityAnswer(const LegacyApiProvider &api, const SecurityAnswerRequest &request)
{
    return api.post<QJsonValue>(QStringLiteral("/api/mob/ucenter/user/verifyPasswordQuestion"), request.toJson());
}

// The request is taken by value so that it lives in the coroutine frame while the send functions,
// which take it by reference, are awaited.
QCoro::Task<> sendOtpCode(OtpPurpose purpose, OtpSendRequest request)
{
    const ApiProvider &api = apiProvider();
    try {
        // Each branch awaits its task although the reply is discarded; without that, a failed send
        // would not reach the catch below.
        switch (purpose) {
        case OtpPurpose::registration: {
            auto task = sendRegisterCode(api, request);
            co_await std::move(task);
            break;
        }
        case OtpPurpose::accountChange: {
            auto task = sendChangeAccountCode(api, request);
            co_await std::move(task);
            break;
        }
        case OtpPurpose::passwordReset:
        case OtpPurpose::deleteAccount: {
            auto task = sendCaptcha(api, request);
            co_await std::move(task);
            break;
        }
        }
    } catch (const std::exception &e) {
        showUnreadableReplyToast(e);
        // Rethrown unchanged after the possible toast, so the caller still learns that no code was
        // sent and must handle the error.
        throw;
    }
}

// The purpose must be the one the code was sent for, since it picks the endpoint. As in
// sendOtpCode, the request is held by value and errors are rethrown after the toast check.
QCoro::Task<OtpCheckResult> checkOtpCode(OtpPurpose purpose, OtpCheckRequest request)
{
    const ApiProvider &api = apiProvider();
    try {
        // The grouping differs from sending: accountChange has its own send endpoint, but its code
        // is checked at the registration one.
        const bool captcha = purpose == OtpPurpose::passwordReset || purpose == OtpPurpose::deleteAccount;
        auto task = captcha ? validateCaptcha(api, request) : verifyRegisterCode(api, request);
        ApiResponse<OtpCheckResult> reply = co_await std::move(task);
        // Unwrapped inside the try block, so a reply without data is handled like any other
        // failure instead of returning an empty result.
        co_return requireData(std::move(reply));
    } catch (const std::exception &e) {
        showUnreadableReplyToast(e);
        throw;
    }
}

} // namespace quorvi
