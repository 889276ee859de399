/*
 * Maps each copy-trade and pilot operation to one POST on the API provider. None of these
 * functions is a coroutine itself: each turns its arguments into JSON at once and returns the task
 * that api.post gives. The template argument picks the type the reply data is read as, with
 * QJsonValue leaving it as raw JSON for the caller to interpret.
 */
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

namespace quorvi {

QCoro::Task<ApiResponse<FollowedPilotPage>> fetchFollowedPilots(const ApiProvider &api, int page, int pageSize)
{
    // The key is sent with an explicit null instead of being left out; the paging numbers go
    // beside this object, not in it.
    const QJsonObject query{{QStringLiteral("id"), QJsonValue::Null}};
    return api.post<FollowedPilotPage>(QStringLiteral("/app-api/v1/pilot/followed-pilots"),
                                       pageQueryToJson(PageQuery<QJsonObject>{page, pageSize, query}));
}

QCoro::Task<ApiResponse<FollowSettingPage>> fetchFollowSettings(const ApiProvider &api, int page, int pageSize)
{
    // All four filters go out as null, so the list is narrowed by nothing but page and pageSize.
    const QJsonObject query{{QStringLiteral("orderSide"), QJsonValue::Null},
                            {QStringLiteral("marketType"), QJsonValue::Null},
                            {QStringLiteral("coinType"), QJsonValue::Null},
                            {QStringLiteral("userIds"), QJsonValue::Null}};
    return api.post<FollowSettingPage>(QStringLiteral("/app-api/v1/pilot/follow-settings"),
                                       pageQueryToJson(PageQuery<QJsonObject>{page, pageSize, query}));
}

QCoro::Task<ApiResponse<QJsonValue>> deleteFollowSettings(const ApiProvider &api, IdRequest request)
{
    return api.post<QJsonValue>(QStringLiteral("/app-api/v1/pilot/del-follow-settings"), idRequestToJson(request));
}

QCoro::Task<ApiResponse<QJsonValue>> postPilotApplication(const ApiProvider &api, PilotApplication body)
{
    // The flag passed to toJson is false for a first application and true for a repeat one, so
    // path and flag have to change together.
    return api.post<QJsonValue>(QStringLiteral("/app-api/v1/pilot/apply-pilot"), body.toJson(false));
}

QCoro::Task<ApiResponse<QJsonValue>> postPilotReapplication(const ApiProvider &api, PilotApplication body)
{
    return api.post<QJsonValue>(QStringLiteral("/app-api/v1/pilot/reapply-pilot"), body.toJson(true));
}

QCoro::Task<ApiResponse<MyPilotSettings>> fetchMyPilotSettings(const ApiProvider &api)
{
    // The call carries no argument beyond the path, so nothing in the request names the pilot.
    return api.post<MyPilotSettings>(QStringLiteral("/app-api/v1/pilot/get-my-settings"));
}

QCoro::Task<ApiResponse<QJsonValue>> updatePilotSettings(const ApiProvider &api, PilotSettingsUpdate body)
{
    return api.post<QJsonValue>(QStringLiteral("/app-api/v1/pilot/update-settings"), body.toJson());
}

} // namespace quorvi
