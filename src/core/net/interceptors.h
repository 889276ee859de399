#pragma once

#include "httpclient.h"

#include <QLocale>

namespace quorvi {

// The fixed agent text of every request, on every platform version.
inline constexpr char kUserAgent[] =
    "Mozilla/5.0 (Macintosh; Intel Mac OS X 14_0) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/122.0.0.0 Safari/537.36";

// "Accept-Language" of a locale: language, script (only when the locale's
// script is not its language's usual one) and country, joined by "-": en-US.
QByteArray acceptLanguageOf(const QLocale &locale);

// Adds "Accept-Language" (the app locale), "User-Agent" and, when an access
// token is stored, "Authorization" = token type + " " + access token. The
// locale and token are read on every request, so a new sign-in or language
// applies to the next request. Never rejects a request.
class AuthHeaderInterceptor : public Interceptor {
public:
    void onRequest(ApiRequest &request) override;
};

// The legacy API's headers: the same, with "token" = the bare access token
// in place of "Authorization".
class LegacyTokenHeaderInterceptor : public Interceptor {
public:
    void onRequest(ApiRequest &request) override;
};

// Turns replies into results and errors for ApiClient and AuthApiClient:
// - a 2xx JSON body whose "code" is an int other than 0 is a business error:
//   a 3 s toast of its "msg" ("Unknown business error" without one) unless
//   the request is silent, and ApiError(code, msg) for the caller;
// - the sign-out codes 10010 and 10016, in a 2xx body or under HTTP 401,
//   show their toast even for a silent request and sign out;
// - a request that cannot have reached the server (connect timeout, refused
//   connection, failed host lookup) is sent again up to retryCount times
//   after retryDelay × 2^n (500, 1000, 2000 ms). A request whose answer
//   timed out is never sent again: it may have been carried out already;
// - any other failure shows its text for 3 s unless the request is silent.
class ApiResponseInterceptor : public Interceptor {
public:
    explicit ApiResponseInterceptor(int retryCount = 3, timing::Ms retryDelay = timing::Ms(500))
        : m_retryCount(retryCount), m_retryDelay(retryDelay)
    {
    }

    void onResponse(const ApiRequest &request, const HttpReply &reply) override;
    QCoro::Task<std::optional<HttpReply>> onError(HttpClient &client, const ApiRequest &request,
                                                  const HttpFailure &failure, const ApiError &error) override;

    int retryCount() const { return m_retryCount; }
    timing::Ms retryDelay() const { return m_retryDelay; }

private:
    int m_retryCount;
    timing::Ms m_retryDelay;
};

// The forced sign-out of the HTTP layer: sets isSignedIn false when it is
// true (which opens "/login" and tears the session down); a second trigger
// changes nothing.
void forceSignOutFromHttp();

// The toast text of a failed request: the message, plus a line with the
// request's address for a signed-in user listed in the diagnostic user ids.
QString errorToastText(const QString &message, const QUrl &url);

} // namespace quorvi
