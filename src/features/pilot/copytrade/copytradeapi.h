#pragma once

#include "apiprovider.h"
#include "copytrademodels.h"
#include "followcentremodels.h"
#include "pilotapplicationcontroller.h"
#include "pilotsettingscontroller.h"
#include "requestbodies.h"

#include <QJsonValue>

#include <QCoroTask>

namespace quorvi {

// The pilot's brief for the copy-trade settings ({id}).
QCoro::Task<ApiResponse<PilotBrief>> fetchPilotBrief(const ApiProvider &api, IdRequest request);
// The copy-trade settings of one pilot; the data is the server's yes or no.
QCoro::Task<ApiResponse<QJsonValue>> postFollowSettings(const ApiProvider &api, FollowSettingsRequest request);

// Pages of the pilots the user follows ({page, pageSize, query: {id: null}})
// and of the user's copy-trade settings ({page, pageSize, query: {orderSide,
// marketType, coinType, userIds}, all null}).
QCoro::Task<ApiResponse<FollowedPilotPage>> fetchFollowedPilots(const ApiProvider &api, int page, int pageSize);
QCoro::Task<ApiResponse<FollowSettingPage>> fetchFollowSettings(const ApiProvider &api, int page, int pageSize);
// Ends one copy-trade setting ({id}); the data is the server's yes or no.
QCoro::Task<ApiResponse<QJsonValue>> deleteFollowSettings(const ApiProvider &api, IdRequest request);

// A first application and a re-application to become a pilot; the data is
// the server's yes or no.
QCoro::Task<ApiResponse<QJsonValue>> postPilotApplication(const ApiProvider &api, PilotApplication body);
QCoro::Task<ApiResponse<QJsonValue>> postPilotReapplication(const ApiProvider &api, PilotApplication body);
// The signed-in pilot's settings (no body), and their update; the update's
// data is the server's yes or no.
QCoro::Task<ApiResponse<MyPilotSettings>> fetchMyPilotSettings(const ApiProvider &api);
QCoro::Task<ApiResponse<QJsonValue>> updatePilotSettings(const ApiProvider &api, PilotSettingsUpdate body);

} // namespace quorvi
