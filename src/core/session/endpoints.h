#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

namespace quorvi {

// The two server sides the app can talk to.
enum class ApiEnvironment { production, development };

// The five endpoint values every request is based on.
struct Endpoints {
    QUrl appApiBaseUrl;            // ApiClient and LegacyApiClient: ".../quorvi-bff-app"
    QUrl authApiBaseUrl;           // AuthApiClient: ".../quorvi-auth"
    QString oauthClientCredential; // Base64 client credentials, sent as HTTP Basic on the token request
    QUrl socketUrl;                // WebSocketService: "wss://.../quorvi-bff-socket/ws" ("ws://" in development)
    QUrl socketApiBaseUrl;         // SocketApiClient: ".../quorvi-bff-socket"

    bool operator==(const Endpoints &) const = default;
};

// Development server port.
inline constexpr int kDevelopmentPort = 9999;

// The values of one environment, from the build settings (production host,
// development host). A host and port may be given for the development side
// (tests and the demo point it at a local sandbox).
Endpoints endpointsFor(ApiEnvironment environment);
Endpoints developmentEndpoints(const QString &host, int port);

// The current values (production until start-up or the switch changes them).
const Endpoints &currentEndpoints();
ApiEnvironment currentApiEnvironment();
QUrl appApiBaseUrl();
QUrl authApiBaseUrl();
QString oauthClientCredential();
QUrl socketUrl();
QUrl socketApiBaseUrl();

// Sets the five values; the endpoint notifier tells the HTTP clients to
// re-point. Only start-up and the environment switch call these.
void setEndpoints(ApiEnvironment environment);
void setEndpoints(ApiEnvironment environment, const Endpoints &values);

// Announces endpoint changes. The four HTTP clients re-point their base URLs
// on endpointsChanged; requests already sent keep the base they were sent with.
class EndpointNotifier : public QObject {
    Q_OBJECT
public:
    static EndpointNotifier &instance();
Q_SIGNALS:
    void endpointsChanged(quorvi::ApiEnvironment environment);
};

} // namespace quorvi
