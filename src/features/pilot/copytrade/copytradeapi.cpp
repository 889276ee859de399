#include "copytradeapi.h"

namespace quorvi {

QCoro::Task<ApiResponse<PilotBrief>> fetchPilotBrief(const ApiProvider &api, IdRequest request)
{
    return api.post<PilotBrief>(QStringLiteral("/app-api/v1/pilot/info"), idRequestToJson(request));
}

QCoro::Task<ApiResponse<QJsonValue>> postFollowSettings(const ApiProvider &api, FollowSettingsRequest request)
{
    return api.post<QJsonValue>(QStringLiteral("/app-api/v1/pilot/submit-follow-settings"), request.toJson());
}

} // namespace quorvi
