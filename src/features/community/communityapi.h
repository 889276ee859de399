#pragma once

#include "apiresponse.h"
#include "newsmodels.h"
#include "requestbodies.h"

#include <QCoroTask>

namespace quorvi {

class ApiProvider;

// The community's operations (current API, POST, not silent: a failure has
// shown its toast when it arrives as ApiError).

// One story's detail: {"id"}.
QCoro::Task<ApiResponse<NewsDetail>> fetchNewsDetail(const ApiProvider &api, IdRequest request);

} // namespace quorvi
