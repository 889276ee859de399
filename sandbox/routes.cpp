/*
 * Collects the route functions that registrars hand in during static initialisation, and matches
 * requests against the table those functions fill through Routes::add. Patterns and request paths
 * are cut into segments the same way, then compared one by one; a braced segment accepts whatever
 * stands there.
 */
#include "routes.h"

#include <QUrl>

namespace quorvi::sandbox {

namespace {
std::vector<RouteRegistration> &registry()
{
    // Created on first use, so a registrar in another source file can register before this file's
    // statics are set up.
    static std::vector<RouteRegistration> r;
    return r;
}

QStringList splitPath(const QString &path)
{
    return path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

// The segments of a path as sent, each decoded on its own.
QStringList decodedSegments(const QString &encodedPath)
{
    // Split first, decode after: an encoded slash in "a%2Fb" stays inside its segment.
    QStringList segments = splitPath(encodedPath);
    for (QString &s : segments)
        s = QUrl::fromPercentEncoding(s.toUtf8());
    return segments;
}
} // namespace

RouteRegistrar::RouteRegistrar(RouteRegistration fn)
{
    registry().push_back(fn);
}

const std::vector<RouteRegistration> &RouteRegistrar::all()
{
    return registry();
}

void Routes::add(const QString &method, const QString &pattern, Handler h)
{
    m_routes.push_back(Route{method, splitPath(pattern), std::move(h)});
}

const Handler *Routes::match(RecordedRequest &request, bool *methodAllowed) const
{
    const QStringList segments = request.encodedPath.isEmpty() ? splitPath(request.path)
                                                               : decodedSegments(request.encodedPath);
    if (methodAllowed)
        *methodAllowed = false;
    // The first route added wins when several fit.
    for (const Route &r : m_routes) {
        if (r.segments.size() != segments.size())
            continue;
        QHash<QString, QString> params;
        bool same = true;
        for (qsizetype i = 0; i < segments.size() && same; ++i) {
            const QString &p = r.segments[i];
            if (p.startsWith(QLatin1Char('{')) && p.endsWith(QLatin1Char('}')))
                params.insert(p.mid(1, p.size() - 2), segments[i]);
            else
                same = p == segments[i];
        }
        if (!same)
            continue;
        if (r.method != request.method) {
            if (methodAllowed)
                *methodAllowed = true;
            continue;
        }
        request.params = params;
        // Points into the table; a later add may move it.
        return &r.handler;
    }
    return nullptr;
}

} // namespace quorvi::sandbox
