/*
 * Lets API errors be copied and thrown again through a base reference without losing their type.
 */
#include "apierror.h"

#include "translationtable.h"

namespace quorvi {

ApiError::ApiError(int code_, QString msg_) : code(code_), msg(std::move(msg_)) {}

ApiError::~ApiError() = default;

const char *ApiError::what() const noexcept
{
    // The text is kept in a member because the returned pointer must outlive this call; the next
    // call on the same object may invalidate it.
    m_what = msg.toStdString();
    return m_what.c_str();
}

std::shared_ptr<ApiError> ApiError::clone() const
{
    return std::make_shared<ApiError>(*this);
}

void ApiError::raise() const
{
    throw *this;
}

NetworkError::NetworkError(QString msg_) : ApiError(-1, std::move(msg_)) {}

std::shared_ptr<ApiError> NetworkError::clone() const
{
    return std::make_shared<NetworkError>(*this);
}

void NetworkError::raise() const
{
    // A throw uses the static type of *this, so the inherited version would slice this to a plain
    // ApiError and bypass handlers for NetworkError.
    throw *this;
}

UnauthorizedError::UnauthorizedError(QString msg_) : ApiError(401, std::move(msg_)) {}

std::shared_ptr<ApiError> UnauthorizedError::clone() const
{
    return std::make_shared<UnauthorizedError>(*this);
}

void UnauthorizedError::raise() const
{
    throw *this;
}

ApiError unreadableReplyError()
{
    return ApiError(-2, translate(QStringLiteral("api_unknownResponse")));
}

} // namespace quorvi
