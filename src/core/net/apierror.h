#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <exception>
#include <memory>
#include <string>

namespace quorvi {

// How a request failed on its way (the kinds the error texts are chosen by).
enum class FailureKind {
    none,              // no transport failure: a business error in a 2xx reply, or an unreadable reply
    connectionTimeout, // no connection within the connect timeout
    sendTimeout,
    receiveTimeout,    // connected and sent, but no answer within the receive timeout
    cancel,
    connectionError,   // refused, host not found, connection lost ...
    badCertificate,
    badResponse,       // an answer with a status outside 200..299
    unknown,
};

// The error of a failed API call, thrown to the caller. The toast (unless the
// request was silent) has been shown already by the response interceptor.
//
// code: the envelope's business code, the HTTP status, -1 for a transport
// failure (NetworkError), 401 for a sign-out (UnauthorizedError), or -2 when
// the reply cannot be read as an envelope.
class ApiError : public std::exception {
public:
    ApiError(int code, QString msg);
    ~ApiError() override;

    int code;
    QString msg;

    // Where it came from (diagnostics and the interceptor).
    FailureKind kind = FailureKind::none;
    int httpStatus = 0; // 0 without a response
    QUrl url;
    // The request cannot have reached the server (no connection, a refused
    // connection, a failed host lookup or handshake): sending it again
    // cannot repeat it. False whenever it may have arrived.
    bool neverReachedServer = false;

    const char *what() const noexcept override;

    virtual std::shared_ptr<ApiError> clone() const;
    [[noreturn]] virtual void raise() const;

private:
    mutable std::string m_what;
};

// A transport failure; code is always -1.
class NetworkError : public ApiError {
public:
    explicit NetworkError(QString msg);
    std::shared_ptr<ApiError> clone() const override;
    [[noreturn]] void raise() const override;
};

// HTTP 401 whose envelope code is a sign-out code (10010, 10016); code 401.
class UnauthorizedError : public ApiError {
public:
    explicit UnauthorizedError(QString msg);
    std::shared_ptr<ApiError> clone() const override;
    [[noreturn]] void raise() const override;
};

// Envelope codes meaning the session is no longer valid.
constexpr bool isSignOutCode(int code)
{
    return code == 10010 || code == 10016;
}

// The message of an unreadable reply: ApiError -2, "api_unknownResponse".
ApiError unreadableReplyError();

} // namespace quorvi
