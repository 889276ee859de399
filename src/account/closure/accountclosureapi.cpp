#include "accountclosureapi.h"

#include "authrecords.h"
#include "profileapi.h"

namespace quorvi {

QJsonObject AccountClosureRequest::toJson() const
{
    return {{QStringLiteral("userId"), orNull(userId)}, {QStringLiteral("reason"), orNull(reason)}};
}

QCoro::Task<ApiResponse<bool>> deleteUser(const ApiProvider &api, const AccountClosureRequest &request,
                                          const QString &otpToken)
{
    RequestOptions options;
    options.headers = otpTokenHeader(otpToken);
    options.sendOnce = true; // a dropped connection never closes the account twice
    options.silent = true;   // the closure pages tell each outcome themselves
    return api.post<bool>(QStringLiteral("/app-api/v1/public/delete-user"), request.toJson(), std::move(options));
}

} // namespace quorvi
