#pragma once

#include "reply.h"
#include "request.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace quorvi::sandbox {

class Sandbox;

// The development base paths the client's endpoints point at.
inline const QString kAppBase = QStringLiteral("/quorvi-bff-app");
inline const QString kAuthBase = QStringLiteral("/quorvi-auth");
inline const QString kSocketBase = QStringLiteral("/quorvi-bff-socket");

inline QString appPath(const QString &path) { return kAppBase + path; }
inline QString authPath(const QString &path) { return kAuthBase + path; }
inline QString socketPath(const QString &path) { return kSocketBase + path; }

using Handler = std::function<Reply(Sandbox &, const RecordedRequest &)>;

// The route table of one sandbox. A pattern is a path whose segments may be
// "{name}" (one segment, captured into RecordedRequest::params).
class Routes {
public:
    void post(const QString &pattern, Handler h) { add(QStringLiteral("POST"), pattern, std::move(h)); }
    void get(const QString &pattern, Handler h) { add(QStringLiteral("GET"), pattern, std::move(h)); }
    void add(const QString &method, const QString &pattern, Handler h);

    // The handler for a request, with the captured parameters filled in;
    // nullptr when no route matches. methodAllowed tells a path that exists
    // for another method.
    const Handler *match(RecordedRequest &request, bool *methodAllowed = nullptr) const;

    std::size_t size() const { return m_routes.size(); }

private:
    struct Route {
        QString method;
        QStringList segments;
        Handler handler;
    };
    std::vector<Route> m_routes;
};

using RouteRegistration = void (*)(Routes &);

// Every routes file registers its area with QUORVI_SANDBOX_ROUTES; each new
// Sandbox applies all of them. No central list to edit.
struct RouteRegistrar {
    explicit RouteRegistrar(RouteRegistration fn);
    static const std::vector<RouteRegistration> &all();
};

} // namespace quorvi::sandbox

#define QUORVI_SANDBOX_CONCAT2(a, b) a##b
#define QUORVI_SANDBOX_CONCAT(a, b) QUORVI_SANDBOX_CONCAT2(a, b)
// Usage in sandbox/routes/<area>.cpp:
//   QUORVI_SANDBOX_ROUTES(walletRoutes) { routes.post(appPath("/app-api/v1/fund/..."), ...); }
#define QUORVI_SANDBOX_ROUTES(name)                                                                      \
    static void name(::quorvi::sandbox::Routes &routes);                                                 \
    static const ::quorvi::sandbox::RouteRegistrar QUORVI_SANDBOX_CONCAT(name, _registrar){&name};      \
    static void name(::quorvi::sandbox::Routes &routes)
