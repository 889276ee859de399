#pragma once

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace quorvi {

// The app-wide route observer: route-aware pages subscribe to the route that
// shows them and are told when it is pushed, popped, covered by another
// route and uncovered again.
//
// A route is the key the route host gives a page on its stack. A subscriber
// is any QObject (a QML page or a C++ controller) with any of the methods
//   didPush()      its route was pushed
//   didPop()       its route was popped
//   didPushNext()  another route was pushed over its route (covered)
//   didPopNext()   the route above was popped (uncovered again)
// Missing methods are skipped. A destroyed subscriber drops out by itself.
//
// QML: the singleton AppRouteObserver, e.g.
//   Component.onCompleted: AppRouteObserver.subscribe(routeKey, page)
//   Component.onDestruction: AppRouteObserver.unsubscribe(page)
class RouteObserver : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(AppRouteObserver)
    QML_SINGLETON

public:
    static RouteObserver *instance();
    static RouteObserver *create(QQmlEngine *, QJSEngine *);

    Q_INVOKABLE void subscribe(const QString &route, QObject *subscriber);
    // Removes the subscriber from every route; a route left empty is dropped.
    Q_INVOKABLE void unsubscribe(QObject *subscriber);

    // Called by the route host. previousRoute is the route below (empty when none).
    Q_INVOKABLE void didPush(const QString &route, const QString &previousRoute);
    Q_INVOKABLE void didPop(const QString &route, const QString &previousRoute);

    // The routes that have subscribers, and their count (tests, diagnostics).
    QStringList routes() const;
    int subscriberCount(const QString &route) const;

private:
    explicit RouteObserver(QObject *parent = nullptr);
    void notify(const QString &route, const char *method);
    void prune(const QString &route);

    QMap<QString, QList<QPointer<QObject>>> m_subscribers;
};

// The one observer of the app, created on first use.
RouteObserver &appRouteObserver();

} // namespace quorvi
