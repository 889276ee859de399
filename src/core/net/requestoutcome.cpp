/*
 * Decides whether a failed request may still have taken effect on the server. The ApiError
 * overload holds the rules; the other two extract an ApiError and defer to it, and
 * outcomeOfFailure maps the answer to unknown or refused.
 */
#include "requestoutcome.h"

#include "apierror.h"
#include "liveawait.h"

namespace quorvi {

bool isOutcomeUnknown(const ApiError &error)
{
    // Checked before the kind, because a connectionError or cancel that never reached the server
    // would otherwise count as unknown.
    if (error.neverReachedServer)
        return false;
    switch (error.kind) {
    case FailureKind::receiveTimeout:
    case FailureKind::sendTimeout:
    case FailureKind::connectionError:
    case FailureKind::cancel:
    case FailureKind::unknown:
        return true;
    case FailureKind::connectionTimeout:
    case FailureKind::badCertificate:
        return false;
    case FailureKind::badResponse:
        return error.httpStatus == 504;
    case FailureKind::none:
        // An answer that came but could not be read as what it should be.
        return error.code == -2;
    }
    return false;
}

bool isOutcomeUnknown(const std::exception &error)
{
    const auto *api = dynamic_cast<const ApiError *>(&error);
    return api && isOutcomeUnknown(*api);
}

bool isOutcomeUnknown(const AwaitedFailure &failure)
{
    const auto *api = failure.errorAs<ApiError>();
    return api && isOutcomeUnknown(*api);
}

RequestOutcome outcomeOfFailure(const AwaitedFailure &failure)
{
    return isOutcomeUnknown(failure) ? RequestOutcome::unknown : RequestOutcome::refused;
}

} // namespace quorvi
