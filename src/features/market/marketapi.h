#pragma once

#include "apiprovider.h"
#include "marketmodels.h"
#include "requestbodies.h"

#include <QCoroTask>

namespace quorvi {

// The list query of one market kind: {"marketType": code}.
struct MarketTypeQuery {
    int marketType = 0;
    QJsonObject toJson() const { return QJsonObject{{QStringLiteral("marketType"), marketType}}; }
};

// POST "/app-api/v1/market/ticker-list" with a PageQuery of the kind: one
// page of the kind's tickers. Unreadable records are left out (logged).
QCoro::Task<ApiResponse<TickerQuotePage>> fetchTickerList(const ApiProvider &api, PageQuery<MarketTypeQuery> query);
// POST "/app-api/v1/market/favorite-list" with {"marketType"}: the user's
// favourites of the kind, in one piece.
QCoro::Task<ApiResponse<QList<TickerQuote>>> fetchFavoriteList(const ApiProvider &api, MarketTypeQuery query);

} // namespace quorvi
