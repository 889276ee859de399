#include "appnavigator.h"
#include "pagerender.h"
#include "routeobserver.h"
#include "routetable.h"
#include "routetesting.h"
#include "servicelocator.h"
#include "testutil.h"

#include <QQuickItem>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace quorvi;

namespace {

// One controller type per test route, counting its lives.
template <int N>
class RouteController : public QObject {
public:
    RouteController() { ++created; }
    void onInit() { ++inits; }
    void onClose() { ++closed; }
    int value = 0;
    static inline int created = 0;
    static inline int inits = 0;
    static inline int closed = 0;
    static void resetCounts() { created = inits = closed = 0; }
};
using LazyCtl = RouteController<1>;
using RecreatableCtl = RouteController<2>;
using AtOnceCtl = RouteController<3>;
using LoginCtl = RouteController<4>;
using HomeCtl = RouteController<5>;

const QUrl kPage = QUrl::fromLocalFile(QStringLiteral(QUORVI_TEST_QML_DIR "/qml/RouteTestPage.qml"));
const QUrl kPushedPage = QUrl::fromLocalFile(QStringLiteral(QUORVI_TEST_QML_DIR "/qml/PushedTestPage.qml"));

// A test route showing the test page.
class ScopedRoute : public test::ScopedRoute {
public:
    ScopedRoute(const QString &name, RouteBinding binding) : test::ScopedRoute(name, kPage, std::move(binding)) {}
};

// Records what the route observer tells it.
class RouteAwareProbe : public QObject {
    Q_OBJECT
public:
    QStringList calls;
public Q_SLOTS:
    void didPush() { calls << "push"; }
    void didPop() { calls << "pop"; }
    void didPushNext() { calls << "pushNext"; }
    void didPopNext() { calls << "popNext"; }
};

class Routes : public ::testing::Test {
protected:
    void SetUp() override
    {
        nav()->clear();
        LazyCtl::resetCounts();
        RecreatableCtl::resetCounts();
        AtOnceCtl::resetCounts();
    }
    void TearDown() override
    {
        nav()->clear();
        locator().remove<LazyCtl>();
        locator().remove<RecreatableCtl>();
        locator().remove<AtOnceCtl>();
        locator().remove<LoginCtl>();
        locator().remove<HomeCtl>();
        // Removed controllers go with deleteLater.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    static AppNavigator *nav() { return AppNavigator::instance(); }

    ScopedRoute lazy{QStringLiteral("/t/lazy"), RouteBinding::lazy<LazyCtl>()};
    ScopedRoute recreatable{QStringLiteral("/t/recreatable"), RouteBinding::lazyRecreatable<RecreatableCtl>()};
    ScopedRoute atOnce{QStringLiteral("/t/atonce"), RouteBinding::atOnce<AtOnceCtl>()};
    ScopedRoute plain{QStringLiteral("/t/plain"), RouteBinding{}};
};

} // namespace

TEST_F(Routes, LazyControllerIsBuiltOnLookupAndGoesWithItsRoute)
{
    ASSERT_TRUE(nav()->replaceAll(QStringLiteral("/t/plain")));
    ASSERT_TRUE(nav()->push(QStringLiteral("/t/lazy")));
    EXPECT_TRUE(locator().isRegistered<LazyCtl>());
    EXPECT_FALSE(locator().isCreated<LazyCtl>());

    LazyCtl *first = locator().find<LazyCtl>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(LazyCtl::inits, 1);
    first->value = 7;

    ASSERT_TRUE(nav()->pop());
    EXPECT_FALSE(locator().isRegistered<LazyCtl>());
    EXPECT_EQ(LazyCtl::closed, 1);

    // The next visit builds a new controller with its defaults.
    ASSERT_TRUE(nav()->push(QStringLiteral("/t/lazy")));
    LazyCtl *second = locator().find<LazyCtl>();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->value, 0);
    EXPECT_EQ(LazyCtl::created, 2);
}

TEST_F(Routes, RecreatableFactoryOutlivesItsRoute)
{
    ASSERT_TRUE(nav()->replaceAll(QStringLiteral("/t/plain")));
    ASSERT_TRUE(nav()->push(QStringLiteral("/t/recreatable")));
    locator().find<RecreatableCtl>()->value = 5;
    ASSERT_TRUE(nav()->pop());

    // Gone with the route, but a lookup anywhere builds a fresh one.
    EXPECT_FALSE(locator().isCreated<RecreatableCtl>());
    EXPECT_TRUE(locator().isRegistered<RecreatableCtl>());
    RecreatableCtl *fresh = locator().find<RecreatableCtl>();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->value, 0);
    EXPECT_EQ(RecreatableCtl::created, 2);

    // Visiting again and leaving removes the controller the route used.
    ASSERT_TRUE(nav()->push(QStringLiteral("/t/recreatable")));
    ASSERT_TRUE(nav()->pop());
    EXPECT_FALSE(locator().isCreated<RecreatableCtl>());
    EXPECT_EQ(RecreatableCtl::closed, 2);
}

TEST_F(Routes, AtOnceControllerExistsWhenTheRouteOpens)
{
    ASSERT_TRUE(nav()->replaceAll(QStringLiteral("/t/plain")));
    ASSERT_TRUE(nav()->push(QStringLiteral("/t/atonce")));
    EXPECT_TRUE(locator().isCreated<AtOnceCtl>());
    EXPECT_EQ(AtOnceCtl::inits, 1);
    ASSERT_TRUE(nav()->replace(QStringLiteral("/t/lazy")));
    EXPECT_FALSE(locator().isRegistered<AtOnceCtl>());
    EXPECT_EQ(AtOnceCtl::closed, 1);
    EXPECT_EQ(nav()->routes(), QStringList({"/t/plain", "/t/lazy"}));
}

TEST_F(Routes, ReplaceAllRemovesEveryControllerOfTheOldStack)
{
    using OtherCtl = RouteController<6>;
    ScopedRoute other(QStringLiteral("/t/other"), RouteBinding::lazy<OtherCtl>());
    ASSERT_TRUE(nav()->replaceAll(QStringLiteral("/t/lazy")));
    ASSERT_TRUE(nav()->push(QStringLiteral("/t/atonce")));
    ASSERT_TRUE(nav()->push(QStringLiteral("/t/other")));
    locator().find<LazyCtl>();
    locator().find<OtherCtl>();

    ASSERT_TRUE(nav()->replaceAll(QStringLiteral("/t/plain")));
    EXPECT_EQ(nav()->routes(), QStringList({"/t/plain"}));
    EXPECT_FALSE(locator().isRegistered<LazyCtl>());
    EXPECT_FALSE(locator().isRegistered<AtOnceCtl>());
    EXPECT_FALSE(locator().isRegistered<OtherCtl>());
    // Nothing to go back to.
    EXPECT_FALSE(nav()->pop());
}

TEST_F(Routes, LoginAndHomeAlwaysReplaceTheWholeStack)
{
    ScopedRoute login(QStringLiteral("/login"), RouteBinding::lazy<LoginCtl>());
    ScopedRoute home(QStringLiteral("/home"), RouteBinding::lazy<HomeCtl>());

    ASSERT_TRUE(nav()->replaceAll(QStringLiteral("/t/plain")));
    ASSERT_TRUE(nav()->push(QStringLiteral("/t/lazy")));
    ASSERT_TRUE(nav()->push(QStringLiteral("/login")));
    EXPECT_EQ(nav()->routes(), QStringList({"/login"}));
    EXPECT_FALSE(locator().isRegistered<LazyCtl>());

    ASSERT_TRUE(nav()->push(QStringLiteral("/t/plain")));
    ASSERT_TRUE(nav()->replace(QStringLiteral("/home"), {{"tab", 2}}));
    EXPECT_EQ(nav()->routes(), QStringList({"/home"}));
    EXPECT_EQ(nav()->currentArguments().value("tab").toInt(), 2);
    EXPECT_FALSE(locator().isRegistered<LoginCtl>());
}

TEST_F(Routes, UnknownRouteLeavesTheStackAsItIs)
{
    ASSERT_TRUE(nav()->replaceAll(QStringLiteral("/t/plain")));
    ASSERT_TRUE(nav()->push(QStringLiteral("/t/lazy")));
    EXPECT_FALSE(nav()->push(QStringLiteral("/t/none")));
    EXPECT_FALSE(nav()->replace(QStringLiteral("/t/none")));
    EXPECT_FALSE(nav()->replaceAll(QStringLiteral("/t/none")));
    EXPECT_EQ(nav()->routes(), QStringList({"/t/plain", "/t/lazy"}));
    EXPECT_TRUE(locator().isRegistered<LazyCtl>());
}

TEST_F(Routes, ControllerOfAnotherOwnerStaysAndTwoPagesShareOne)
{
    // Registered before the route opened: the route uses it and leaves it.
    auto *own = locator().put(new LazyCtl);
    ASSERT_TRUE(nav()->replaceAll(QStringLiteral("/t/plain")));
    ASSERT_TRUE(nav()->push(QStringLiteral("/t/lazy")));
    EXPECT_EQ(locator().find<LazyCtl>(), own);
    ASSERT_TRUE(nav()->pop());
    EXPECT_EQ(locator().find<LazyCtl>(), own);
    locator().remove<LazyCtl>();

    // Two pages of one route: the controller stays until the last has gone.
    ASSERT_TRUE(nav()->push(QStringLiteral("/t/atonce")));
    ASSERT_TRUE(nav()->push(QStringLiteral("/t/atonce")));
    EXPECT_EQ(AtOnceCtl::created, 1);
    ASSERT_TRUE(nav()->pop());
    EXPECT_TRUE(locator().isCreated<AtOnceCtl>());
    ASSERT_TRUE(nav()->pop());
    EXPECT_FALSE(locator().isRegistered<AtOnceCtl>());
}

TEST_F(Routes, HostKeepsTheControllerUntilThePageIsGone)
{
    test::ClockSpeed fast(20);
    test::PageRenderer r;
    test::RenderOptions o;
    o.size = QSize(800, 600);
    const QImage first = r.renderInline("import Quorvi.Ui\nRouteHost { initialRoute: \"/t/plain\" }\n", o);
    ASSERT_FALSE(first.isNull()) << r.errorText().toStdString();
    auto *stack = r.rootItem();
    ASSERT_EQ(nav()->routes(), QStringList({"/t/plain"}));
    ASSERT_EQ(stack->property("depth").toInt(), 1);

    ASSERT_TRUE(nav()->push(QStringLiteral("/t/atonce"), {{"label", "B"}}));
    ASSERT_TRUE(test::waitUntil([&] { return !stack->property("busy").toBool(); }));
    EXPECT_EQ(stack->property("depth").toInt(), 2);
    auto *top = stack->property("currentItem").value<QQuickItem *>();
    ASSERT_NE(top, nullptr);
    auto *page = top->property("page").value<QQuickItem *>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->property("routeArguments").toMap().value("label").toString(), "B");

    ASSERT_TRUE(nav()->pop());
    // During the exit transition the page, and so its controller, still live.
    EXPECT_TRUE(locator().isCreated<AtOnceCtl>());
    ASSERT_TRUE(test::waitUntil([&] { return !locator().isRegistered<AtOnceCtl>(); }));
    EXPECT_EQ(stack->property("depth").toInt(), 1);
    EXPECT_TRUE(r.errors().isEmpty()) << r.errorText().toStdString();
}

TEST_F(Routes, RouteObserverHearsPushAndPop)
{
    ASSERT_TRUE(nav()->replaceAll(QStringLiteral("/t/plain")));
    RouteAwareProbe below, above;
    appRouteObserver().subscribe(nav()->currentRouteKey(), &below);

    ASSERT_TRUE(nav()->push(QStringLiteral("/t/lazy")));
    appRouteObserver().subscribe(nav()->currentRouteKey(), &above);
    EXPECT_EQ(below.calls, QStringList{"pushNext"});

    ASSERT_TRUE(nav()->pop());
    EXPECT_EQ(above.calls, QStringList{"pop"});
    EXPECT_EQ(below.calls, QStringList({"pushNext", "popNext"}));
    appRouteObserver().unsubscribe(&below);
    appRouteObserver().unsubscribe(&above);
}

TEST_F(Routes, PagesOfOwnersShareTheStackWithTheRoutes)
{
    ASSERT_TRUE(nav()->replaceAll(QStringLiteral("/t/plain")));
    ASSERT_TRUE(nav()->push(QStringLiteral("/t/lazy")));
    QSignalSpy left(nav(), &AppNavigator::entryLeft);

    // A page under its name (by default the file's base name) is what the
    // stack reports on top, so "is this route already open?" checks see it.
    const int web = nav()->pushPage(kPushedPage, {{"label", "W"}}, QStringLiteral("InAppWebPage"));
    ASSERT_NE(web, 0);
    EXPECT_EQ(nav()->currentRoute(), "InAppWebPage");
    EXPECT_EQ(nav()->currentArguments().value("label").toString(), "W");
    const int plainName = nav()->pushPage(kPushedPage);
    EXPECT_EQ(nav()->currentRoute(), "PushedTestPage");
    ASSERT_TRUE(nav()->push(QStringLiteral("/t/atonce")));
    EXPECT_EQ(nav()->routes(), QStringList({"/t/plain", "/t/lazy", "InAppWebPage", "PushedTestPage", "/t/atonce"}));

    // Back goes through pages and routes alike.
    ASSERT_TRUE(nav()->pop());
    EXPECT_FALSE(locator().isRegistered<AtOnceCtl>());
    ASSERT_TRUE(nav()->pop());
    EXPECT_EQ(nav()->currentRoute(), "InAppWebPage");
    EXPECT_EQ(left.count(), 2);
    EXPECT_EQ(left.at(1).at(0).toInt(), plainName);

    // Closing an entry takes the pages above it too; the route below keeps
    // its controller.
    ASSERT_TRUE(nav()->push(QStringLiteral("/t/atonce")));
    ASSERT_TRUE(nav()->closeEntry(web));
    EXPECT_EQ(nav()->routes(), QStringList({"/t/plain", "/t/lazy"}));
    EXPECT_FALSE(locator().isRegistered<AtOnceCtl>());
    EXPECT_TRUE(locator().isRegistered<LazyCtl>());
    EXPECT_FALSE(nav()->contains(web));

    // Refused: the first page, an entry not on the stack, an empty address.
    EXPECT_FALSE(nav()->closeEntry(web));
    EXPECT_FALSE(nav()->closeEntry(0));
    EXPECT_EQ(nav()->pushPage(QUrl()), 0);
    ASSERT_TRUE(nav()->replaceAll(QStringLiteral("/t/plain")));
    EXPECT_EQ(nav()->routes(), QStringList{"/t/plain"});
}

TEST_F(Routes, APagesOwnBackClosesThePageThatHoldsIt)
{
    test::ClockSpeed fast(20);
    test::PageRenderer r;
    test::RenderOptions o;
    o.size = QSize(800, 600);
    ASSERT_FALSE(r.renderInline("import Quorvi.Ui\nRouteHost { initialRoute: \"/t/plain\" }\n", o).isNull())
        << r.errorText().toStdString();
    auto *stack = r.rootItem();
    auto settled = [&] { return test::waitUntil([&] { return !stack->property("busy").toBool(); }); };
    auto topPage = [&] {
        auto *top = stack->property("currentItem").value<QQuickItem *>();
        return top ? top->property("page").value<QQuickItem *>() : nullptr;
    };
    QQuickItem *first = topPage();
    ASSERT_TRUE(first);

    const int a = nav()->pushPage(kPushedPage, {{"label", "A"}});
    ASSERT_TRUE(settled());
    QQuickItem *pageA = topPage();
    ASSERT_TRUE(pageA);
    EXPECT_EQ(pageA->property("label").toString(), "A"); // set as it was built
    EXPECT_EQ(nav()->entryOf(pageA->findChild<QObject *>("backButton")), a);

    ASSERT_TRUE(nav()->push(QStringLiteral("/t/atonce")));
    const int c = nav()->pushPage(kPushedPage, {{"label", "C"}});
    ASSERT_TRUE(settled());
    ASSERT_EQ(stack->property("depth").toInt(), 4);

    // The top page's back pops it.
    QVariant closed;
    QMetaObject::invokeMethod(topPage(), "back", Q_RETURN_ARG(QVariant, closed));
    EXPECT_TRUE(closed.toBool());
    EXPECT_FALSE(nav()->contains(c));
    ASSERT_TRUE(settled());
    EXPECT_EQ(stack->property("depth").toInt(), 3);

    // A page further down closes itself and everything above it, in the
    // host too; the route above goes with its controller.
    QMetaObject::invokeMethod(pageA, "back", Q_RETURN_ARG(QVariant, closed));
    EXPECT_TRUE(closed.toBool());
    ASSERT_TRUE(settled());
    EXPECT_EQ(stack->property("depth").toInt(), 1);
    EXPECT_EQ(nav()->routes(), QStringList{"/t/plain"});
    ASSERT_TRUE(test::waitUntil([&] { return !locator().isRegistered<AtOnceCtl>(); }));

    // The first page has nothing to go back to.
    EXPECT_FALSE(nav()->closePage(first));
    EXPECT_EQ(topPage(), first);
    EXPECT_TRUE(r.errors().isEmpty()) << r.errorText().toStdString();
}

#include "routes_test.moc"
