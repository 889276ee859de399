/*
 * Two coroutines post a market kind's query and turn the JSON reply into typed quotes, carrying
 * the reply's code and message over unchanged; data stays empty when the reply had none.
 */
#include "marketapi.h"

#include "jsonread.h"

namespace quorvi {

// The query is taken by value so the coroutine keeps its own copy across the suspension; api is
// only a reference, so the caller has to keep it alive.
QCoro::Task<ApiResponse<TickerQuotePage>> fetchTickerList(const ApiProvider &api, PageQuery<MarketTypeQuery> query)
{
    const QJsonObject body = pageQueryToJson(query);
    auto call = api.post<QJsonObject>(QStringLiteral("/app-api/v1/market/ticker-list"), body);
    const ApiResponse<QJsonObject> reply = co_await std::move(call);
    ApiResponse<TickerQuotePage> out{reply.code, std::nullopt, reply.msg};
    if (reply.data)
        out.data = readTickerQuotePage(*reply.data, "ticker-list");
    co_return out;
}

QCoro::Task<ApiResponse<QList<TickerQuote>>> fetchFavoriteList(const ApiProvider &api, MarketTypeQuery query)
{
    const QJsonObject body = query.toJson();
    auto call = api.post<QJsonArray>(QStringLiteral("/app-api/v1/market/favorite-list"), body);
    const ApiResponse<QJsonArray> reply = co_await std::move(call);
    ApiResponse<QList<TickerQuote>> out{reply.code, std::nullopt, reply.msg};
    if (reply.data)
        out.data = readTickerQuotes(*reply.data, "favorite-list").items;
    co_return out;
}

} // namespace quorvi
