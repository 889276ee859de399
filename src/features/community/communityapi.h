#pragma once

#include "apiresponse.h"
#include "newsmodels.h"
#include "requestbodies.h"

#include <QCoroTask>

namespace quorvi {

class ApiProvider;

// The community's operations (current API, POST, not silent: a failure has
// shown its toast when it arrives as ApiError).

// A page of the news stream: {"page", "pageSize", "query": {"ticker",
// "market"}} (the community sends both as null: the stream is never
// filtered by instrument).
QCoro::Task<ApiResponse<NewsPage>> fetchNewsList(const ApiProvider &api, PageQuery<TickerMarketQuery> query);

// One story's detail: {"id"}.
QCoro::Task<ApiResponse<NewsDetail>> fetchNewsDetail(const ApiProvider &api, IdRequest request);

} // namespace quorvi
