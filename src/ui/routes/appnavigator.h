#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include "sharedsingleton.h"

class QQmlEngine;
class QJSEngine;

namespace quorvi {

// The app's one page stack: named routes (see RouteTable) and the pages
// that their owners open for one object at a time, so that currentRoute
// always names the page on top and every back button goes back one page.
//
// C++:  AppNavigator::instance()->push("/pilot/ranking/detail", {{"userId", id}});
//       AppNavigator::instance()->pushPage(pageUrl, {{"url", link}}, "InAppWebPage");
// QML:  AppNavigator.push("/settings"); AppNavigator.pop()
//       AppNavigator.closePage(page)   // a page's own back or close button
//
// A page pushed with pushPage has no binding: its owner registers what it
// needs. It is on the stack under its name (by default the file's base
// name, "InAppWebPage"), which is what currentRoute then reports, and gets
// its properties set as it is built.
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

    // Pushes a page that is not a named route; answers its entry id (0 for
    // an empty address).
    Q_INVOKABLE int pushPage(const QUrl &page, const QVariantMap &properties = {}, const QString &name = {});
    // Closes an entry and every page above it; the first page stays
    // (answers false), as does an id that is not on the stack.
    Q_INVOKABLE bool closeEntry(int entryId);
    // Closes the page that holds `item` (a page's own back button): false
    // when the item is on no page of the stack (a dialog, an embedded
    // view of the first page).
    Q_INVOKABLE bool closePage(QObject *item);
    // The entry of the page that holds `item`, 0 when none.
    Q_INVOKABLE int entryOf(QObject *item) const;
    // The controller that the route binding registered for the page that
    // holds `item` (its own opening's: see RouteBinding), built now when
    // lazy; null when the page has none. A page reads it in a property
    // binding: `property FooController controller: AppNavigator.controllerOf(page) as FooController`.
    Q_INVOKABLE QObject *controllerOf(QObject *item) const;
    Q_INVOKABLE bool contains(int entryId) const;
    // A route host shows the stack.
    bool hasHost() const { return !m_host.isNull(); }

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
    // To the host: pop until `depth` pages are left.
    void poppedTo(int depth);
    // An entry has left the stack (popped, replaced, closed or cleared).
    void entryLeft(int entryId);

private:
    struct Entry {
        int id = 0;
        QString route;
        QVariantMap arguments;
        // Set for a page pushed with pushPage: it has no route binding.
        QUrl page;
    };

    explicit AppNavigator(QObject *parent = nullptr);
    std::optional<Entry> open(const QString &route, const QVariantMap &arguments);
    QVariantMap pageOf(const Entry &e) const;
    // The entry has left the stack: its binding goes now or when its page is gone.
    void leave(const Entry &e);
    void release(const Entry &e);
    void announceLeft(const QList<Entry> &left);

    QList<Entry> m_stack;
    // Entries off the stack whose page the host has not destroyed yet.
    QHash<int, Entry> m_leaving;
    QPointer<QObject> m_host;
    int m_nextId = 1;
};

} // namespace quorvi
