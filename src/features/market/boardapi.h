#pragma once

#include "apiprovider.h"
#include "boardmodels.h"
#include "marketmodels.h"
#include "requestbodies.h"

#include <QCoroTask>

namespace quorvi {

// POST "/app-api/v1/market/industry-list" (no body): the industries of the
// stock home's board. A record that cannot be read fails the answer.
QCoro::Task<ApiResponse<QList<IndustryCategory>>> fetchIndustryList(const ApiProvider &api);
// POST "/app-api/v1/market/recommended-index-list" (no body): the indices
// the stock home shows. Unreadable records are left out (logged).
QCoro::Task<ApiResponse<QList<TickerQuote>>> fetchRecommendedIndexList(const ApiProvider &api);
// POST "/app-api/v1/market/get-stock-list-by-industry" with {page, pageSize,
// query: the industry id}: one page of the industry's stocks. Unreadable
// records are left out (logged); items that are not a list fail the answer.
QCoro::Task<ApiResponse<TickerQuotePage>> fetchStockListByIndustry(const ApiProvider &api, PageQuery<QString> query);

} // namespace quorvi
