#include "communityapi.h"

#include "apiprovider.h"

namespace quorvi {

QCoro::Task<ApiResponse<NewsPage>> fetchNewsList(const ApiProvider &api, PageQuery<TickerMarketQuery> query)
{
    return api.post<NewsPage>(QStringLiteral("/app-api/v1/article/news-list"), pageQueryToJson(query));
}

QCoro::Task<ApiResponse<NewsDetail>> fetchNewsDetail(const ApiProvider &api, IdRequest request)
{
    return api.post<NewsDetail>(QStringLiteral("/app-api/v1/article/news-detail"), idRequestToJson(request));
}

} // namespace quorvi
