/*
 * Posts the market board's requests and turns each answer into typed data. The industry list is
 * decoded by the provider itself, while the two quote requests take raw JSON and pass it to the
 * shared quote readers.
 */
#include "boardapi.h"

#include "jsonread.h"

namespace quorvi {

QCoro::Task<ApiResponse<QList<IndustryCategory>>> fetchIndustryList(const ApiProvider &api)
{
    auto call = api.post<QList<IndustryCategory>>(QStringLiteral("/app-api/v1/market/industry-list"));
    co_return co_await std::move(call);
}

QCoro::Task<ApiResponse<QList<TickerQuote>>> fetchRecommendedIndexList(const ApiProvider &api)
{
    auto call = api.post<QJsonArray>(QStringLiteral("/app-api/v1/market/recommended-index-list"));
    const ApiResponse<QJsonArray> reply = co_await std::move(call);
    // Code and message are carried over unchanged and the data starts as none, so an answer
    // without data keeps its error for the caller.
    ApiResponse<QList<TickerQuote>> out{reply.code, std::nullopt, reply.msg};
    if (reply.data)
        out.data = readTickerQuotes(*reply.data, "recommended-index-list").items;
    co_return out;
}

QCoro::Task<ApiResponse<TickerQuotePage>> fetchStockListByIndustry(const ApiProvider &api, PageQuery<QString> query)
{
    const QJsonObject body = pageQueryToJson(query);
    auto call = api.post<QJsonObject>(QStringLiteral("/app-api/v1/market/get-stock-list-by-industry"), body);
    const ApiResponse<QJsonObject> reply = co_await std::move(call);
    ApiResponse<TickerQuotePage> out{reply.code, std::nullopt, reply.msg};
    if (reply.data)
        out.data = readTickerQuotePage(*reply.data, "get-stock-list-by-industry");
    co_return out;
}

} // namespace quorvi
