#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include "sharedsingleton.h"

class QQmlEngine;
class QJSEngine;

namespace quorvi {

// The app's page stack, by route name (see RouteTable).
//
// C++:  AppNavigator::instance()->push("/pilot/ranking/detail", {{"userId", id}});
// QML:  AppNavigator.push("/settings"); AppNavigator.pop()
//
// "/login" and "/home" always replace the whole stack. A name that is not
// registered logs a warning and leaves the stack as it is (the call answers
// false). Opening a route runs its binding; a route's controller is removed
// when its last page is gone: with a route host (RouteHost.qml) once the
// page has been destroyed after its exit transition, without one at once.
// A push and a pop are reported to the app route observer.
class AppNavigator : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    QUORVI_SHARED_SINGLETON(AppNavigator)
    Q_PROPERTY(int depth READ depth NOTIFY stackChanged)
    Q_PROPERTY(QString currentRoute READ currentRoute NOTIFY stackChanged)
    Q_PROPERTY(QStringList routes READ routes NOTIFY stackChanged)
    Q_PROPERTY(QVariantMap currentArguments READ currentArguments NOTIFY stackChanged)
    Q_PROPERTY(QString currentRouteKey READ currentRouteKey NOTIFY stackChanged)

public:

    Q_INVOKABLE bool push(const QString &route, const QVariantMap &arguments = {});
    // Replaces the top page.
    Q_INVOKABLE bool replace(const QString &route, const QVariantMap &arguments = {});
    // Replaces the whole stack.
    Q_INVOKABLE bool replaceAll(const QString &route, const QVariantMap &arguments = {});
    // Goes back one page; the first page stays (answers false).
    Q_INVOKABLE bool pop();

    Q_INVOKABLE bool isRouteRegistered(const QString &route) const;
    // The default page transition's duration in real milliseconds.
    Q_INVOKABLE int transitionDuration() const;

    int depth() const { return int(m_stack.size()); }
    QString currentRoute() const;
    QStringList routes() const;
    QVariantMap currentArguments() const;
    // The key of the top page for the app route observer ("/settings#7");
    // a page that declares `property string routeKey` receives its own.
    QString currentRouteKey() const;

    // Route host side. attachHost replays the current stack to the host (or
    // opens initialRoute when the stack is empty).
    Q_INVOKABLE void attachHost(QObject *host, const QString &initialRoute);
    Q_INVOKABLE void detachHost(QObject *host);
    // The host's page of an entry has been destroyed.
    Q_INVOKABLE void entryDisposed(int entryId);

    // Empties the stack and releases every binding (shutdown and tests).
    void clear();

Q_SIGNALS:
    void stackChanged();
    // To the host; each page is {entryId, routeName, pageUrl, routeArguments, routeKey}.
    void pushed(const QVariantMap &page, bool animated);
    void replacedTop(const QVariantMap &page);
    void replacedAll(const QVariantMap &page);
    void popped();

private:
    struct Entry {
        int id = 0;
        QString route;
        QVariantMap arguments;
    };

    explicit AppNavigator(QObject *parent = nullptr);
    std::optional<Entry> open(const QString &route, const QVariantMap &arguments);
    QVariantMap pageOf(const Entry &e) const;
    // The entry has left the stack: its binding goes now or when its page is gone.
    void leave(const Entry &e);
    void release(const QString &route);

    QList<Entry> m_stack;
    // Entries off the stack whose page the host has not destroyed yet.
    QHash<int, QString> m_leaving;
    QPointer<QObject> m_host;
    int m_nextId = 1;
};

} // namespace quorvi
