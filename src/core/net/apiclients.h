#pragma once

#include "httpclient.h"

#include <QNetworkProxyFactory>

namespace quorvi {

// The four HTTP clients, one per server side. Each is created on first use
// with the endpoint value of that moment and lives for the process.
//
// | client          | base               | receive | interceptors                              | 5xx to crash reports |
// | ApiClient       | appApiBaseUrl      | 5 s     | AuthHeader, then ApiResponse (3 retries)  | yes |
// | LegacyApiClient | appApiBaseUrl      | 5 s     | LegacyTokenHeader                         | yes |
// | SocketApiClient | socketApiBaseUrl   | 10 s    | AuthHeader                                | no  |
// | AuthApiClient   | authApiBaseUrl     | 10 s    | ApiResponse (3 retries)                   | no  |
//
// All connect within 10 s, send JSON, follow up to 5 redirects on their own
// origin and connect directly. All four follow the environment switch: a
// legacy client that kept the base of its creation would send the
// production token in plain HTTP to the development host after a switch
// back.
class ApiClient : public HttpClient {
    Q_OBJECT
public:
    static ApiClient &instance();

private:
    ApiClient();
};

class LegacyApiClient : public HttpClient {
    Q_OBJECT
public:
    static LegacyApiClient &instance();

private:
    LegacyApiClient();
};

class SocketApiClient : public HttpClient {
    Q_OBJECT
public:
    static SocketApiClient &instance();

private:
    SocketApiClient();
};

class AuthApiClient : public HttpClient {
    Q_OBJECT
public:
    static AuthApiClient &instance();

private:
    AuthApiClient();
};

// The process-wide policy that every HTTP client, and the WebSocket, connects
// directly: every proxy lookup answers "no proxy". Installed once at start-up.
class DirectProxyPolicy : public QNetworkProxyFactory {
public:
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery &query) override;
    static void install();
};

} // namespace quorvi
