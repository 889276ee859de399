#pragma once

#include "apiprovider.h"
#include "copytrademodels.h"
#include "requestbodies.h"

#include <QJsonValue>

#include <QCoroTask>

namespace quorvi {

// The pilot's brief for the copy-trade settings ({id}).
QCoro::Task<ApiResponse<PilotBrief>> fetchPilotBrief(const ApiProvider &api, IdRequest request);
// The copy-trade settings of one pilot; the data is the server's yes or no.
QCoro::Task<ApiResponse<QJsonValue>> postFollowSettings(const ApiProvider &api, FollowSettingsRequest request);

} // namespace quorvi
