#pragma once

#include "apiprovider.h"
#include "authrecords.h"
#include "enums.h"
#include "sessionrecords.h"

#include <QString>

#include <QCoroTask>

namespace quorvi {

// The endpoint operations of sign-in and account opening, on the providers
// of the HTTP layer (callers pass apiProvider() or the legacy provider).

// The password grant on AuthApiClient: POST "/oauth2/token", form-encoded,
// with HTTP Basic client credentials (the build's oauthClientCredential).
QCoro::Task<ApiResponse<OAuthToken>> requestPasswordToken(const ApiProvider &api, const PasswordLoginForm &form);
QCoro::Task<ApiResponse<LoginInfo>> fetchLoginInfo(const ApiProvider &api);
// One-time codes (sendOtpCode and checkOtpCode choose them by purpose). Send
// replies' data is not inspected.
QCoro::Task<ApiResponse<QJsonValue>> sendRegisterCode(const ApiProvider &api, const OtpSendRequest &request);
QCoro::Task<ApiResponse<OtpCheckResult>> verifyRegisterCode(const ApiProvider &api, const OtpCheckRequest &request);
QCoro::Task<ApiResponse<QJsonValue>> sendCaptcha(const ApiProvider &api, const OtpSendRequest &request);
QCoro::Task<ApiResponse<OtpCheckResult>> validateCaptcha(const ApiProvider &api, const OtpCheckRequest &request);
// The code of a change of e-mail or mobile (OtpPurpose accountChange).
QCoro::Task<ApiResponse<bool>> sendChangeAccountCode(const ApiProvider &api, const OtpSendRequest &request);
// With the "otp-token" header of a granted code (none when otpToken is
// empty); the reply's data is not inspected.
QCoro::Task<ApiResponse<QJsonValue>> registerSubmit(const ApiProvider &api, const RegisterRequest &request,
                                                    const QString &otpToken);
QCoro::Task<ApiResponse<QJsonValue>> resetPassword(const ApiProvider &api, const ResetPasswordRequest &request,
                                                   const QString &otpToken);

// The security question of an account; the identifier is percent-encoded
// into the path. Read as any JSON value: callers check success first.
QCoro::Task<LegacyApiResponse<QJsonValue>> getPasswordQuestionByPhoneNumber(const LegacyApiProvider &api,
                                                                            const QString &mobile);
QCoro::Task<LegacyApiResponse<QJsonValue>> getPasswordQuestionByEmail(const LegacyApiProvider &api, const QString &email);
// POST "/api/mob/ucenter/user/verifyPasswordQuestion" {account, type,
// answer}; a granted answer carries {"token"} for the password reset.
QCoro::Task<LegacyApiResponse<QJsonValue>> verifySecurityAnswer(const LegacyApiProvider &api,
                                                                const SecurityAnswerRequest &request);

// Sends a one-time code to the send endpoint of its purpose (the reply's
// data is not inspected):
//   registration                 "/app-api/v1/auth/send-register-code"
//   passwordReset, deleteAccount "/app-api/v1/auth/send-captcha"
//   accountChange                "/app-api/v1/setting/send-change-account-code"
QCoro::Task<> sendOtpCode(OtpPurpose purpose, OtpSendRequest request);

// Checks a code at the check endpoint of its purpose and answers the
// reply's data, which must be present:
//   registration, accountChange  "/app-api/v1/auth/verify-register-code"
//   passwordReset, deleteAccount "/app-api/v1/auth/valid-captcha"
QCoro::Task<OtpCheckResult> checkOtpCode(OtpPurpose purpose, OtpCheckRequest request);

// The text of a path segment: every character but A-Z, a-z, 0-9, "-", ".",
// "_" and "~" percent-encoded, so an e-mail address or a number can never
// change what the path means.
QString pathSegment(const QString &value);

// For replies the client could not read (ApiError -2, which the HTTP layer
// throws without a toast): shows the translated "api_unknownResponse" for
// 3 s unless the failure is of another kind. Call it in a catch block.
void showUnreadableReplyToast(const std::exception &error);

} // namespace quorvi
