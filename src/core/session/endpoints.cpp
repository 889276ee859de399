#include "endpoints.h"

#include "buildsettings.h"

namespace quorvi {

namespace {

QUrl makeUrl(const QString &scheme, const QString &host, int port, const QString &path)
{
    QUrl url;
    url.setScheme(scheme);
    url.setHost(host);
    if (port > 0)
        url.setPort(port);
    url.setPath(path);
    return url;
}

Endpoints makeEndpoints(bool secure, const QString &host, int port)
{
    const QString http = secure ? QStringLiteral("https") : QStringLiteral("http");
    const QString ws = secure ? QStringLiteral("wss") : QStringLiteral("ws");
    return Endpoints{
        makeUrl(http, host, port, QStringLiteral("/quorvi-bff-app")),
        makeUrl(http, host, port, QStringLiteral("/quorvi-auth")),
        QString::fromLatin1(build::oauthClientCredential),
        makeUrl(ws, host, port, QStringLiteral("/quorvi-bff-socket/ws")),
        makeUrl(http, host, port, QStringLiteral("/quorvi-bff-socket")),
    };
}

struct State {
    ApiEnvironment environment = ApiEnvironment::production;
    Endpoints values = endpointsFor(ApiEnvironment::production);
};

State &state()
{
    static State s;
    return s;
}

} // namespace

Endpoints endpointsFor(ApiEnvironment environment)
{
    if (environment == ApiEnvironment::development)
        return developmentEndpoints(QString::fromLatin1(build::developmentHost), kDevelopmentPort);
    return makeEndpoints(true, QString::fromLatin1(build::productionHost), -1);
}

Endpoints developmentEndpoints(const QString &host, int port)
{
    return makeEndpoints(false, host, port);
}

const Endpoints &currentEndpoints()
{
    return state().values;
}

ApiEnvironment currentApiEnvironment()
{
    return state().environment;
}

QUrl appApiBaseUrl()
{
    return state().values.appApiBaseUrl;
}

QUrl authApiBaseUrl()
{
    return state().values.authApiBaseUrl;
}

QString oauthClientCredential()
{
    return state().values.oauthClientCredential;
}

QUrl socketUrl()
{
    return state().values.socketUrl;
}

QUrl socketApiBaseUrl()
{
    return state().values.socketApiBaseUrl;
}

void setEndpoints(ApiEnvironment environment)
{
    setEndpoints(environment, endpointsFor(environment));
}

void setEndpoints(ApiEnvironment environment, const Endpoints &values)
{
    State &s = state();
    s.environment = environment;
    s.values = values;
    Q_EMIT EndpointNotifier::instance().endpointsChanged(environment);
}

EndpointNotifier &EndpointNotifier::instance()
{
    static EndpointNotifier notifier;
    return notifier;
}

} // namespace quorvi
