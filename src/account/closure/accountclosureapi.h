#pragma once

#include "apiprovider.h"
#include "apiresponse.h"

#include <QJsonObject>
#include <QString>

#include <QCoroTask>

#include <optional>

namespace quorvi {

// Body of delete-user. Both keys are always written; an unset one as null.
// The account is named by the session's access token: userId stays null.
struct AccountClosureRequest {
    std::optional<QString> userId;
    std::optional<QString> reason;

    QJsonObject toJson() const;
};

// POST "/app-api/v1/public/delete-user" (not silent: a failure shows its
// toast). otpToken, when not empty, goes as the "otp-token" header: the
// code flow's proof that the signed-in user owns the account it verified.
QCoro::Task<ApiResponse<bool>> deleteUser(const ApiProvider &api, const AccountClosureRequest &request,
                                          const QString &otpToken = {});

} // namespace quorvi
