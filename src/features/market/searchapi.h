#pragma once

#include "apiprovider.h"
#include "searchmodels.h"

#include <QCoroTask>

namespace quorvi {

// POST "/app-api/v1/public/search-all" with {keyword, page}: matching
// tickers and stories. An answer without a data object fails (JsonReadError,
// no toast).
QCoro::Task<ApiResponse<SearchResult>> searchAll(const ApiProvider &api, SearchRequest request);

} // namespace quorvi
