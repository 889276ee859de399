#pragma once

#include "apiprovider.h"
#include "instrumentmodels.h"
#include "pilotmodels.h"
#include "requestbodies.h"

#include <QCoroTask>
#include <QJsonValue>

namespace quorvi {

// The instrument operations of the current API; the body of each is the
// TickerMarketQuery {ticker, market} (market: the kind's wire code, null
// for a kind without one). The top traders of a ticker are the pilot
// rankings' fetchTotalRankListByTicker.

// POST "/app-api/v1/market/ticker-detail".
QCoro::Task<ApiResponse<TickerDetail>> fetchTickerDetail(const ApiProvider &api, TickerMarketQuery query);
// POST "/app-api/v1/market/ticker-news-list" with {page, pageSize, query}.
QCoro::Task<ApiResponse<PageResult<TickerNewsItem>>> fetchTickerNews(const ApiProvider &api,
                                                                    PageQuery<TickerMarketQuery> query);
// POST "/app-api/v1/market/favorite-ticker" and ".../unfavorite-ticker";
// the data is the server's yes or no.
QCoro::Task<ApiResponse<QJsonValue>> favoriteTicker(const ApiProvider &api, TickerMarketQuery query);
QCoro::Task<ApiResponse<QJsonValue>> unfavoriteTicker(const ApiProvider &api, TickerMarketQuery query);

} // namespace quorvi
