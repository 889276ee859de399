/*
 * Sends the request's JSON as a POST and yields the answer as typed bars.
 */
#include "klineapi.h"

#include "apiprovider.h"

namespace quorvi {

QCoro::Task<ApiResponse<QList<KlineBar>>> fetchKlineList(const ApiProvider &api, KlineRequest request)
{
    return api.post<QList<KlineBar>>(QStringLiteral("/app-api/v1/market/kline-list"), request.toJson());
}

} // namespace quorvi
