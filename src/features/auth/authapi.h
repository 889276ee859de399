#pragma once

#include "authrecords.h"
#include "enums.h"

#include <QString>

#include <QCoroTask>

namespace quorvi {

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
