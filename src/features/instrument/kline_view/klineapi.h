#pragma once

#include "apiresponse.h"
#include "klinemodels.h"

#include <QList>

#include <QCoroTask>

namespace quorvi {

class ApiProvider;

// POST "/app-api/v1/market/kline-list" (not silent: a failure is toasted by
// the response interceptor). The data is the list of bars, oldest first.
QCoro::Task<ApiResponse<QList<KlineBar>>> fetchKlineList(const ApiProvider &api, KlineRequest request);

} // namespace quorvi
