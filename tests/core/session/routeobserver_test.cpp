/*
 * Drives the app's RouteObserver by hand: the tests subscribe page objects to route names, report
 * pushes and pops, and read from the pages which hooks were called. Both tests work on the same
 * observer, the one appRouteObserver() answers, so each has to leave it without routes, as their
 * last checks confirm.
 */
#include "routeobserver.h"
#include "testutil.h"

#include <QQmlComponent>
#include <QQmlEngine>

#include <gtest/gtest.h>

using namespace quorvi;

namespace {
class Page : public QObject {
    Q_OBJECT
public:
    QStringList calls;
public Q_SLOTS:
    void didPush() { calls << QStringLiteral("push"); }
    void didPop() { calls << QStringLiteral("pop"); }
    void didPushNext() { calls << QStringLiteral("covered"); }
    void didPopNext() { calls << QStringLiteral("uncovered"); }
};
} // namespace

TEST(RouteObserver, HooksFollowTheStack)
{
    RouteObserver &observer = appRouteObserver();
    Page home, detail, other;
    observer.subscribe(QStringLiteral("/home"), &home);
    observer.subscribe(QStringLiteral("/home"), &home); // once only
    observer.subscribe(QStringLiteral("/detail#1"), &detail);
    observer.subscribe(QStringLiteral("/detail#1"), &other);

    // The route on top comes first, the one below it second: the push reaches /detail#1 as didPush
    // and /home as didPushNext.
    observer.didPush(QStringLiteral("/detail#1"), QStringLiteral("/home"));
    observer.didPop(QStringLiteral("/detail#1"), QStringLiteral("/home"));
    // Had the repeated subscription counted twice, each call would be listed twice.
    EXPECT_EQ(home.calls, (QStringList{QStringLiteral("covered"), QStringLiteral("uncovered")}));
    EXPECT_EQ(detail.calls, (QStringList{QStringLiteral("push"), QStringLiteral("pop")}));

    // Unsubscribing leaves every route; an empty route is dropped.
    observer.subscribe(QStringLiteral("/home"), &detail);
    observer.unsubscribe(&detail);
    // The detail page was on both routes; once it has left, home remains on one and other on the
    // other.
    EXPECT_EQ(observer.subscriberCount(QStringLiteral("/home")), 1);
    EXPECT_EQ(observer.subscriberCount(QStringLiteral("/detail#1")), 1);
    observer.unsubscribe(&other);
    EXPECT_FALSE(observer.routes().contains(QStringLiteral("/detail#1")));
    observer.unsubscribe(&home);
    EXPECT_TRUE(observer.routes().isEmpty());
}

TEST(RouteObserver, QmlPagesAndDestroyedSubscribers)
{
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    QQmlComponent component(&engine);
    // The item subscribes itself in Component.onCompleted, which runs within create(), so it is
    // already listed when the push below is reported.
    component.setData("import QtQuick\nimport Quorvi.Core\nItem { property int covered: 0\n"
                      "  function didPushNext() { covered++ }\n"
                      "  Component.onCompleted: AppRouteObserver.subscribe(\"/market\", this) }",
                      QUrl(QStringLiteral("qrc:/test/Market.qml")));
    std::unique_ptr<QObject> page(component.create());
    ASSERT_TRUE(page) << component.errorString().toStdString();
    appRouteObserver().didPush(QStringLiteral("/detail"), QStringLiteral("/market"));
    EXPECT_EQ(page->property("covered").toInt(), 1);

    // Nothing unsubscribes the page; the observer has to drop a destroyed subscriber by itself.
    page.reset();
    appRouteObserver().didPush(QStringLiteral("/detail"), QStringLiteral("/market")); // no crash
    EXPECT_TRUE(appRouteObserver().routes().isEmpty());
}

#include "routeobserver_test.moc"
