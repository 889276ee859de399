/*
 * Posts one search request and lets the reply through only when it carries data, so callers can
 * read the payload without testing it.
 */
#include "searchapi.h"

#include "jsonread.h"

namespace quorvi {

QCoro::Task<ApiResponse<SearchResult>> searchAll(const ApiProvider &api, SearchRequest request)
{
    auto call = api.post<SearchResult>(QStringLiteral("/app-api/v1/public/search-all"), request.toJson());
    ApiResponse<SearchResult> reply = co_await std::move(call);
    if (!reply.data)
        throw JsonReadError("search-all: the answer holds no data");
    co_return reply;
}

} // namespace quorvi
