/*
 * Builds the four HTTP clients and the direct proxy policy. Each constructor hands the base class
 * its name, base address, timeouts, optional server error callback and interceptor list, then
 * subscribes to endpoint changes. The instance functions create a client on first use as a child
 * of the application object and return the same one from then on.
 */
#include "apiclients.h"

#include "crashreporter.h"
#include "endpoints.h"
#include "interceptors.h"
#include "requestlog.h"

#include <QCoreApplication>
#include <QPointer>

namespace quorvi {

namespace {

void reportServerError(const QByteArray &method, const QUrl &url, int status)
{
    crashReporter().captureServerError(QString::fromLatin1(method), url, status);
}

// The client re-points its base whenever the endpoints change.
template <typename Client>
void followEndpoints(Client *client, QUrl (*base)())
{
    // The client is the context object, so the connection ends with it; the base function is
    // called again at each change instead of its value being captured once.
    QObject::connect(&EndpointNotifier::instance(), &EndpointNotifier::endpointsChanged, client,
                     [client, base] { client->setBaseUrl(base()); });
}

std::shared_ptr<Interceptor> responseInterceptor()
{
    return std::make_shared<ApiResponseInterceptor>(3, timing::Ms(500));
}

} // namespace

// The two durations are the connect limit of 10 s, then the receive limit of 5 s.
ApiClient::ApiClient()
    : HttpClient({QStringLiteral("api"), appApiBaseUrl(), timing::Ms(10000), timing::Ms(5000), &reportServerError},
                 {std::make_shared<RequestLogInterceptor>(), std::make_shared<AuthHeaderInterceptor>(), responseInterceptor()},
                 QCoreApplication::instance())
{
    followEndpoints(this, &appApiBaseUrl);
}

ApiClient &ApiClient::instance()
{
    // The application deletes its children, which sets the QPointer to null; a plain static
    // pointer would dangle, while here a later call makes a new client.
    static QPointer<ApiClient> s;
    if (!s)
        s = new ApiClient;
    return *s;
}

LegacyApiClient::LegacyApiClient()
    : HttpClient({QStringLiteral("legacy"), appApiBaseUrl(), timing::Ms(10000), timing::Ms(5000), &reportServerError},
                 {std::make_shared<RequestLogInterceptor>(), std::make_shared<LegacyTokenHeaderInterceptor>()},
                 QCoreApplication::instance())
{
    followEndpoints(this, &appApiBaseUrl);
}

LegacyApiClient &LegacyApiClient::instance()
{
    static QPointer<LegacyApiClient> s;
    if (!s)
        s = new LegacyApiClient;
    return *s;
}

// The empty last field leaves out the callback, so 5xx replies of this client are not reported.
SocketApiClient::SocketApiClient()
    : HttpClient({QStringLiteral("socket-api"), socketApiBaseUrl(), timing::Ms(10000), timing::Ms(10000), {}},
                 {std::make_shared<RequestLogInterceptor>(), std::make_shared<AuthHeaderInterceptor>()},
                 QCoreApplication::instance())
{
    followEndpoints(this, &socketApiBaseUrl);
}

SocketApiClient &SocketApiClient::instance()
{
    static QPointer<SocketApiClient> s;
    if (!s)
        s = new SocketApiClient;
    return *s;
}

AuthApiClient::AuthApiClient()
    : HttpClient({QStringLiteral("auth"), authApiBaseUrl(), timing::Ms(10000), timing::Ms(10000), {}},
                 {std::make_shared<RequestLogInterceptor>(), responseInterceptor()}, QCoreApplication::instance())
{
    followEndpoints(this, &authApiBaseUrl);
}

AuthApiClient &AuthApiClient::instance()
{
    static QPointer<AuthApiClient> s;
    if (!s)
        s = new AuthApiClient;
    return *s;
}

QList<QNetworkProxy> DirectProxyPolicy::queryProxy(const QNetworkProxyQuery &)
{
    return {QNetworkProxy(QNetworkProxy::NoProxy)};
}

void DirectProxyPolicy::install()
{
    // Qt takes ownership of the factory, so nothing here deletes it.
    QNetworkProxyFactory::setApplicationProxyFactory(new DirectProxyPolicy);
}

} // namespace quorvi
