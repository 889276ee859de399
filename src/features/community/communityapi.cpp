#include "communityapi.h"

#include "apiprovider.h"

namespace quorvi {

QCoro::Task<ApiResponse<NewsDetail>> fetchNewsDetail(const ApiProvider &api, IdRequest request)
{
    return api.post<NewsDetail>(QStringLiteral("/app-api/v1/article/news-detail"), idRequestToJson(request));
}

} // namespace quorvi
