/*
 * Keeps weak pointers to subscribers in a map by route, and calls their hooks by name through the
 * meta-object. didPush and didPop tell the named route first and then the one below it, if there
 * is one; notify calls the live subscribers directly, then drops dead entries and a route left
 * empty. C++ and QML share the single instance.
 */
#include "routeobserver.h"

#include <QJSEngine>
#include <QMetaMethod>

namespace quorvi {

RouteObserver::RouteObserver(QObject *parent) : QObject(parent) {}

RouteObserver *RouteObserver::instance()
{
    static RouteObserver *observer = new RouteObserver;
    return observer;
}

RouteObserver *RouteObserver::create(QQmlEngine *, QJSEngine *)
{
    auto *observer = instance();
    // The engine would otherwise own the singleton and could delete it while C++ still uses it.
    QJSEngine::setObjectOwnership(observer, QJSEngine::CppOwnership);
    return observer;
}

RouteObserver &appRouteObserver()
{
    return *RouteObserver::instance();
}

void RouteObserver::subscribe(const QString &route, QObject *subscriber)
{
    if (!subscriber)
        return;
    auto &list = m_subscribers[route];
    // prune() edits the list in place and does not remove the key, so the reference stays valid.
    prune(route);
    for (const auto &s : std::as_const(list))
        if (s == subscriber)
            return;
    list.append(subscriber);
}

void RouteObserver::unsubscribe(QObject *subscriber)
{
    for (auto it = m_subscribers.begin(); it != m_subscribers.end();) {
        it->removeIf([subscriber](const QPointer<QObject> &s) { return !s || s == subscriber; });
        it = it->isEmpty() ? m_subscribers.erase(it) : std::next(it);
    }
}

void RouteObserver::didPush(const QString &route, const QString &previousRoute)
{
    notify(route, "didPush()");
    if (!previousRoute.isEmpty())
        notify(previousRoute, "didPushNext()");
}

void RouteObserver::didPop(const QString &route, const QString &previousRoute)
{
    notify(route, "didPop()");
    if (!previousRoute.isEmpty())
        notify(previousRoute, "didPopNext()");
}

QStringList RouteObserver::routes() const
{
    return m_subscribers.keys();
}

int RouteObserver::subscriberCount(const QString &route) const
{
    int n = 0;
    for (const auto &s : m_subscribers.value(route))
        n += s ? 1 : 0;
    return n;
}

void RouteObserver::prune(const QString &route)
{
    auto it = m_subscribers.find(route);
    if (it == m_subscribers.end())
        return;
    it->removeIf([](const QPointer<QObject> &s) { return !s; });
}

void RouteObserver::notify(const QString &route, const char *method)
{
    // A hook may subscribe or unsubscribe: work on a copy.
    const auto subscribers = m_subscribers.value(route);
    for (const QPointer<QObject> &s : subscribers) {
        // An earlier hook in this loop may have destroyed this subscriber; the copied QPointer is
        // then null.
        if (!s)
            continue;
        const int index = s->metaObject()->indexOfMethod(method);
        if (index >= 0)
            s->metaObject()->method(index).invoke(s.data(), Qt::DirectConnection);
    }
    prune(route);
    // Looked up afresh, since a hook may already have removed the route.
    if (auto it = m_subscribers.find(route); it != m_subscribers.end() && it->isEmpty())
        m_subscribers.erase(it);
}

} // namespace quorvi
