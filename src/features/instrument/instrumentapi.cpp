/*
 * Sends an instrument's requests as JSON posts and hands back typed replies; the news list alone
 * is read as a raw object first and parsed here.
 */
#include "instrumentapi.h"

#include "jsonread.h"

namespace quorvi {

QCoro::Task<ApiResponse<TickerDetail>> fetchTickerDetail(const ApiProvider &api, TickerMarketQuery query)
{
    return api.post<TickerDetail>(QStringLiteral("/app-api/v1/market/ticker-detail"), query.toJson());
}

QCoro::Task<ApiResponse<PageResult<TickerNewsItem>>> fetchTickerNews(const ApiProvider &api,
                                                                    PageQuery<TickerMarketQuery> query)
{
    const QJsonObject body = pageQueryToJson(query);
    auto call = api.post<QJsonObject>(QStringLiteral("/app-api/v1/market/ticker-news-list"), body);
    const ApiResponse<QJsonObject> reply = co_await std::move(call);
    // The server's code and message are passed on even without data, so the caller can still tell
    // why a page is absent.
    ApiResponse<PageResult<TickerNewsItem>> out{reply.code, std::nullopt, reply.msg};
    // Without a data object the page stays empty as an optional, which differs from a page with no
    // items.
    if (reply.data)
        out.data = parsePageResult<TickerNewsItem>(*reply.data, &TickerNewsItem::fromJson);
    co_return out;
}

QCoro::Task<ApiResponse<QJsonValue>> favoriteTicker(const ApiProvider &api, TickerMarketQuery query)
{
    return api.post<QJsonValue>(QStringLiteral("/app-api/v1/market/favorite-ticker"), query.toJson());
}

QCoro::Task<ApiResponse<QJsonValue>> unfavoriteTicker(const ApiProvider &api, TickerMarketQuery query)
{
    return api.post<QJsonValue>(QStringLiteral("/app-api/v1/market/unfavorite-ticker"), query.toJson());
}

} // namespace quorvi
