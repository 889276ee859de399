/*
 * Moves the app's navigator through pushes, pops and replacements and checks in the service
 * locator when the controller of each route is built, shared and removed. Without a host a
 * controller goes as soon as its entry leaves; with a RouteHost in a window it lives until the
 * page's exit transition is over. Navigator, locator and route table are shared by the whole
 * process, so the fixture clears them around each test, and test routes last only as long as their
 * ScopedRoute objects. Counting controllers tell a rebuilt one from a kept one, and labelled
 * controllers show whose arguments they were made from.
 */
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
    // The counters separate the steps of a life: made, initialized, closed. Each N is a type of
    // its own with its own counters, which also gives each route a separate place in the locator.
    RouteController() { ++created; }
    void onInit() { ++inits; }
    void onClose() { ++closed; }
    // A test writes a number here to mark an instance; finding 0 again means the controller was
    // built anew.
    int value = 0;
    // Static, so the counts outlive the controllers. They also run on from test to test until they
    // are reset.
    static inline int created = 0;
    static inline int inits = 0;
    static inline int closed = 0;
    static void resetCounts() { created = inits = closed = 0; }
};
// A controller made from its opening's arguments; its objectName is the
// argument "label", which the test page shows.
template <int N>
class LabelController : public QObject {
public:
    // Without a "label" in the arguments the name stays empty, which differs from the "none" that
    // labelOf gives for no controller.
    explicit LabelController(const QVariantMap &arguments) { setObjectName(arguments.value("label").toString()); }
};
using ArgsCtl = LabelController<1>;
using ArgsRecreatableCtl = LabelController<2>;
using PageCtl = LabelController<3>;

using LazyCtl = RouteController<1>;
using RecreatableCtl = RouteController<2>;
using AtOnceCtl = RouteController<3>;
using LoginCtl = RouteController<4>;
using HomeCtl = RouteController<5>;

// The pages are loaded from the source folder given at build time, not from the application's
// resources.
const QUrl kPage = QUrl::fromLocalFile(QStringLiteral(QUORVI_TEST_QML_DIR "/qml/RouteTestPage.qml"));
const QUrl kControllerPage = QUrl::fromLocalFile(QStringLiteral(QUORVI_TEST_QML_DIR "/qml/ControllerTestPage.qml"));
const QUrl kPushedPage = QUrl::fromLocalFile(QStringLiteral(QUORVI_TEST_QML_DIR "/qml/PushedTestPage.qml"));

// A test route showing the test page.
class ScopedRoute : public test::ScopedRoute {
public:
    // Most checks need no particular page, so the short form takes the plain test page; the other
    // one names its own.
    ScopedRoute(const QString &name, RouteBinding binding) : test::ScopedRoute(name, kPage, std::move(binding)) {}
    ScopedRoute(const QString &name, const QUrl &page, RouteBinding binding) : test::ScopedRoute(name, page, std::move(binding)) {}
};

// Records what the route observer tells it.
class RouteAwareProbe : public QObject {
    Q_OBJECT
public:
    // Kept in the order of arrival, so a test checks the sequence as well as the calls.
    QStringList calls;
public Q_SLOTS:
    void didPush() { calls << "push"; }
    void didPop() { calls << "pop"; }
    void didPushNext() { calls << "pushNext"; }
    void didPopNext() { calls << "popNext"; }
};

// Registers four routes, one for each kind of binding and one without a controller. It starts and
// ends each test with an empty navigator, because stack and registrations outlive a single test.
class Routes : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Cleared before the counters are reset: controllers closed by the clearing would
        // otherwise count for the new test.
        nav()->clear();
        LazyCtl::resetCounts();
        RecreatableCtl::resetCounts();
        AtOnceCtl::resetCounts();
    }
    void TearDown() override
    {
        // The entries go first and take the controllers they hold; what is removed after that are
        // the registrations a route leaves behind or a failed test never reached.
        nav()->clear();
        locator().remove<LazyCtl>();
        locator().remove<RecreatableCtl>();
        locator().remove<AtOnceCtl>();
        locator().remove<LoginCtl>();
        locator().remove<HomeCtl>();
        // A recreatable binding leaves its factory in the locator after the route has closed, so
        // it has to be taken out here.
        locator().forget<ArgsRecreatableCtl>();
        // Removed controllers go with deleteLater.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    static AppNavigator *nav() { return AppNavigator::instance(); }

    ScopedRoute lazy{QStringLiteral("/t/lazy"), RouteBinding::lazy<LazyCtl>()};
    ScopedRoute recreatable{QStringLiteral("/t/recreatable"), RouteBinding::lazyRecreatable<RecreatableCtl>()};
    ScopedRoute atOnce{QStringLiteral("/t/atonce"), RouteBinding::atOnce<AtOnceCtl>()};
    // Has no controller and serves as the bottom of the stack, so the first page adds nothing to
    // what is counted.
    ScopedRoute plain{QStringLiteral("/t/plain"), RouteBinding{}};
};

} // namespace

// The route registers only a way to build its controller. The first lookup builds and initializes
// it, and leaving the route removes both the controller and the registration.
TEST_F(Routes, LazyControllerIsBuiltOnLookupAndGoesWithItsRoute)
{
    // A page below is needed, since the first page of the stack can't be popped.
    ASSERT_TRUE(nav()->replaceAll(QStringLiteral("/t/plain")));
    ASSERT_TRUE(nav()->push(QStringLiteral("/t/lazy")));
    EXPECT_TRUE(locator().isRegistered<LazyCtl>());
    // Registered but not created: the factory is there and nobody has asked for the controller
    // yet.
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
    // One for each visit. The value of 0 above already shows that the 7 of the first visit is
    // gone.
    EXPECT_EQ(LazyCtl::created, 2);
}

// Unlike the lazy binding, this one leaves its factory registered when the route closes, so the
// controller can be looked up outside the route.
TEST_F(Routes, RecreatableFactoryOutlivesItsRoute)
{
    ASSERT_TRUE(nav()->replaceAll(QStringLiteral("/t/plain")));
    ASSERT_TRUE(nav()->push(QStringLiteral("/t/recreatable")));
    // The lookup is what builds the controller; without it the pop would have nothing to remove.
    locator().find<RecreatableCtl>()->value = 5;
    ASSERT_TRUE(nav()->pop());

    // Gone with the route, but a lookup anywhere builds a fresh one.
    EXPECT_FALSE(locator().isCreated<RecreatableCtl>());
    EXPECT_TRUE(locator().isRegistered<RecreatableCtl>());
    RecreatableCtl *fresh = locator().find<RecreatableCtl>();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->value, 0);
    // One built during the visit and one by the lookup after it.
    EXPECT_EQ(RecreatableCtl::created, 2);

    // Visiting again and leaving removes the controller the route used.
    ASSERT_TRUE(nav()->push(QStringLiteral("/t/recreatable")));
    ASSERT_TRUE(nav()->pop());
    EXPECT_FALSE(locator().isCreated<RecreatableCtl>());
    // The second close is that of the controller built outside the route. It came from the route's
    // own factory, so the next visit takes it over and removes it on leaving.
    EXPECT_EQ(RecreatableCtl::closed, 2);
}

TEST_F(Routes, AtOnceControllerExistsWhenTheRouteOpens)
{
    ASSERT_TRUE(nav()->replaceAll(QStringLiteral("/t/plain")));
    ASSERT_TRUE(nav()->push(QStringLiteral("/t/atonce")));
    // Nothing has looked the controller up so far, so it can only have been built by opening the
    // route.
    EXPECT_TRUE(locator().isCreated<AtOnceCtl>());
    EXPECT_EQ(AtOnceCtl::inits, 1);
    // Replaces the top entry alone: its controller goes, and "/t/plain" stays below.
    ASSERT_TRUE(nav()->replace(QStringLiteral("/t/lazy")));
    EXPECT_FALSE(locator().isRegistered<AtOnceCtl>());
    EXPECT_EQ(AtOnceCtl::closed, 1);
    EXPECT_EQ(nav()->routes(), QStringList({"/t/plain", "/t/lazy"}));
}

TEST_F(Routes, ReplaceAllRemovesEveryControllerOfTheOldStack)
{
    using OtherCtl = RouteController<6>;
    // Registered for this test only, with a controller type the fixture doesn't know.
    ScopedRoute other(QStringLiteral("/t/other"), RouteBinding::lazy<OtherCtl>());
    ASSERT_TRUE(nav()->replaceAll(QStringLiteral("/t/lazy")));
    ASSERT_TRUE(nav()->push(QStringLiteral("/t/atonce")));
    ASSERT_TRUE(nav()->push(QStringLiteral("/t/other")));
    // The two lazy controllers are built here, so the replacement has to remove living ones and
    // not just unused factories. The one of "/t/atonce" exists already.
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

// For these two routes push and replace both act like replaceAll. A normal replace would have left
// "/login" below "/home".
TEST_F(Routes, LoginAndHomeAlwaysReplaceTheWholeStack)
{
    ScopedRoute login(QStringLiteral("/login"), RouteBinding::lazy<LoginCtl>());
    ScopedRoute home(QStringLiteral("/home"), RouteBinding::lazy<HomeCtl>());

    ASSERT_TRUE(nav()->replaceAll(QStringLiteral("/t/plain")));
    ASSERT_TRUE(nav()->push(QStringLiteral("/t/lazy")));
    ASSERT_TRUE(nav()->push(QStringLiteral("/login")));
    EXPECT_EQ(nav()->routes(), QStringList({"/login"}));
    EXPECT_FALSE(locator().isRegistered<LazyCtl>());

    // Puts a page on top of the login, so that going home has to take more than the top entry.
    ASSERT_TRUE(nav()->push(QStringLiteral("/t/plain")));
    ASSERT_TRUE(nav()->replace(QStringLiteral("/home"), {{"tab", 2}}));
    EXPECT_EQ(nav()->routes(), QStringList({"/home"}));
    // The arguments have to survive the detour from replace to clearing the whole stack.
    EXPECT_EQ(nav()->currentArguments().value("tab").toInt(), 2);
    EXPECT_FALSE(locator().isRegistered<LoginCtl>());
}

// An unknown name must be refused before anything is closed. Otherwise replaceAll would leave an
// empty stack and the lazy route would lose its registration.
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

// A route removes only what it brought in itself, and with several openings only when the last one
// leaves.
TEST_F(Routes, ControllerOfAnotherOwnerStaysAndTwoPagesShareOne)
{
    // Registered before the route opened: the route uses it and leaves it.
    auto *own = locator().put(new LazyCtl);
    ASSERT_TRUE(nav()->replaceAll(QStringLiteral("/t/plain")));
    ASSERT_TRUE(nav()->push(QStringLiteral("/t/lazy")));
    EXPECT_EQ(locator().find<LazyCtl>(), own);
    ASSERT_TRUE(nav()->pop());
    // The same pointer as before, so the controller was neither removed nor built again by the
    // visit.
    EXPECT_EQ(locator().find<LazyCtl>(), own);
    // Whoever put it there has to take it out, as no route will.
    locator().remove<LazyCtl>();

    // Two pages of one route: the controller stays until the last has gone.
    ASSERT_TRUE(nav()->push(QStringLiteral("/t/atonce")));
    ASSERT_TRUE(nav()->push(QStringLiteral("/t/atonce")));
    // The second opening has no arguments either, so it shares the controller of the first instead
    // of building another.
    EXPECT_EQ(AtOnceCtl::created, 1);
    ASSERT_TRUE(nav()->pop());
    // One page is still open and goes on using it.
    EXPECT_TRUE(locator().isCreated<AtOnceCtl>());
    ASSERT_TRUE(nav()->pop());
    EXPECT_FALSE(locator().isRegistered<AtOnceCtl>());
}

namespace {

// A route host in a window, showing the navigator's stack from "/t/plain".
struct HostView {
    // Keeps the window and its items alive; stack points into them and is valid only as long as
    // this is.
    test::PageRenderer r;
    QQuickItem *stack = nullptr;
    // Has to succeed before settled or topPage is called, since both use stack without checking
    // it.
    bool start()
    {
        test::RenderOptions o;
        o.size = QSize(800, 600);
        // No picture means the QML did not load; the caller finds the reason in the renderer's
        // errorText.
        if (r.renderInline("import Quorvi.Ui\nRouteHost { initialRoute: \"/t/plain\" }\n", o).isNull())
            return false;
        stack = r.rootItem();
        return stack != nullptr;
    }
    bool settled() const
    {
        // While a transition runs, the item on top and the depth can still change, so tests wait
        // here before reading them.
        return test::waitUntil([&] { return !stack->property("busy").toBool(); });
    }
    QQuickItem *topPage() const
    {
        // The host's stack holds a wrapper for each entry, and the page itself is in the wrapper's
        // "page" property.
        auto *top = stack->property("currentItem").value<QQuickItem *>();
        return top ? top->property("page").value<QQuickItem *>() : nullptr;
    }
};

// The controller of the page on top, as the page itself would find it.
template <typename T>
T *topController()
{
    // A key is the route's name, '#' and the number of the opening: "/t/args#12" is split into
    // "/t/args" and 12. The last '#' is used, so one inside the name does no harm.
    const QString key = AppNavigator::instance()->currentRouteKey();
    const int hash = int(key.lastIndexOf(QLatin1Char('#')));
    // The cast isn't checked, so T has to be the type the route on top was bound with.
    return static_cast<T *>(RouteTable::instance().controllerFor(key.left(hash), key.mid(hash + 1).toInt()));
}

// Accepts null and answers "none", so a missing controller shows up as a failed comparison and not
// as a crash.
QString labelOf(QObject *o)
{
    return o ? o->objectName() : QStringLiteral("none");
}

} // namespace

// Controllers are shared by arguments, not only by route. The first opening is registered without
// a tag, a later one with other arguments under a tag of its own, and a further one with equal
// arguments joins the controller it matches.
TEST_F(Routes, APageOpenedAgainWithOtherArgumentsGetsAControllerOfItsOwn)
{
    const auto byLabel = [](const QVariantMap &a) { return new ArgsCtl(a); };
    ScopedRoute route{QStringLiteral("/t/args"), RouteBinding::lazy<ArgsCtl>(byLabel)};
    ASSERT_TRUE(nav()->replaceAll(QStringLiteral("/t/plain")));

    ASSERT_TRUE(nav()->push(QStringLiteral("/t/args"), {{"label", "A"}}));
    ArgsCtl *a = topController<ArgsCtl>();
    EXPECT_EQ(labelOf(a), "A");
    // The first opening's is the one C++ finds without a tag.
    EXPECT_EQ(locator().find<ArgsCtl>(), a);

    ASSERT_TRUE(nav()->push(QStringLiteral("/t/args"), {{"label", "B"}}));
    // The tag is made from the route and the number behind '#' in the current key, that is, from
    // this opening.
    const QString tagB = routeEntryTag(QStringLiteral("/t/args"), nav()->currentRouteKey().section('#', 1).toInt());
    ArgsCtl *b = topController<ArgsCtl>();
    EXPECT_EQ(labelOf(b), "B");
    EXPECT_NE(a, b);
    EXPECT_EQ(locator().find<ArgsCtl>(tagB), b);
    EXPECT_EQ(labelOf(locator().find<ArgsCtl>()), "A") << "the first page's controller is not rebuilt";

    // The same arguments again: the same page, so the same controller.
    ASSERT_TRUE(nav()->push(QStringLiteral("/t/args"), {{"label", "B"}}));
    EXPECT_EQ(topController<ArgsCtl>(), b);

    // Closes the third page, which shared its controller with the second.
    ASSERT_TRUE(nav()->pop());
    EXPECT_TRUE(locator().isCreated<ArgsCtl>(tagB)) << "the other page of those arguments is still open";
    ASSERT_TRUE(nav()->pop());
    // The last page with label "B" has gone, and the controller goes with its registration while
    // "A" still stands.
    EXPECT_FALSE(locator().isRegistered<ArgsCtl>(tagB));
    EXPECT_EQ(topController<ArgsCtl>(), a);
    ASSERT_TRUE(nav()->pop());
    EXPECT_FALSE(locator().isRegistered<ArgsCtl>());
}

// The factory that stays behind must not hold on to the arguments of the first opening, or a later
// visit would get a controller made for the wrong page.
TEST_F(Routes, AReopenedRecreatableRouteBuildsForItsNewArguments)
{
    const auto byLabel = [](const QVariantMap &a) { return new ArgsRecreatableCtl(a); };
    ScopedRoute route{QStringLiteral("/t/args-recreatable"), RouteBinding::lazyRecreatable<ArgsRecreatableCtl>(byLabel)};
    ASSERT_TRUE(nav()->replaceAll(QStringLiteral("/t/plain")));

    ASSERT_TRUE(nav()->push(QStringLiteral("/t/args-recreatable"), {{"label", "A"}}));
    EXPECT_EQ(labelOf(topController<ArgsRecreatableCtl>()), "A");
    ASSERT_TRUE(nav()->push(QStringLiteral("/t/args-recreatable"), {{"label", "B"}}));
    const QString tagB = nav()->currentRouteKey();
    EXPECT_EQ(labelOf(topController<ArgsRecreatableCtl>()), "B");
    ASSERT_TRUE(nav()->pop());
    // A tagged opening leaves no factory behind.
    EXPECT_FALSE(locator().isRegistered<ArgsRecreatableCtl>(tagB));
    ASSERT_TRUE(nav()->pop());
    // Only the factory is left, as with any recreatable route; no controller exists until it is
    // asked for.
    EXPECT_TRUE(locator().isRegistered<ArgsRecreatableCtl>());
    EXPECT_FALSE(locator().isCreated<ArgsRecreatableCtl>());

    // The next visit with other arguments: a controller for those, not the old ones.
    ASSERT_TRUE(nav()->push(QStringLiteral("/t/args-recreatable"), {{"label", "C"}}));
    EXPECT_EQ(labelOf(topController<ArgsRecreatableCtl>()), "C");
    ASSERT_TRUE(nav()->pop());
    // No page is open any more, so the factory builds this one, from the arguments of the latest
    // opening: "C", not "A".
    EXPECT_EQ(labelOf(locator().find<ArgsRecreatableCtl>()), "C");
}

// Looks at the controller from inside the page, as the QML sees it, for two openings of one route
// and for a page pushed by its address.
TEST_F(Routes, EachPageFindsItsOwnOpeningsController)
{
    test::ClockSpeed fast(20);
    const auto byLabel = [](const QVariantMap &a) { return new ArgsCtl(a); };
    ScopedRoute route{QStringLiteral("/t/args"), kControllerPage, RouteBinding::lazy<ArgsCtl>(byLabel)};
    // A page pushed by address under a name with a binding of its own.
    ASSERT_TRUE(RouteTable::instance().addPageBinding(QStringLiteral("ControllerTestPage"),
                                                      RouteBinding::lazy<PageCtl>([](const QVariantMap &a) { return new PageCtl(a); })));
    // Comes after the bindings are in place, as the pages the host builds look for their
    // controllers through them.
    HostView host;
    ASSERT_TRUE(host.start()) << host.r.errorText().toStdString();
    const auto settled = [&] { return host.settled(); };
    const auto topPage = [&] { return host.topPage(); };
    const auto shownController = [&] { return labelOf(topPage()->property("controller").value<QObject *>()); };

    ASSERT_TRUE(nav()->push(QStringLiteral("/t/args"), {{"label", "A"}}));
    ASSERT_TRUE(settled());
    EXPECT_EQ(shownController(), "A");
    // Kept to show later that going back uncovers this very page instead of building a new one.
    QQuickItem *pageA = topPage();
    ASSERT_TRUE(nav()->push(QStringLiteral("/t/args"), {{"label", "B"}}));
    ASSERT_TRUE(settled());
    EXPECT_EQ(shownController(), "B");
    // The name passed here is what links the address to the binding added above.
    const int pushed = nav()->pushPage(kControllerPage, {{"label", "P"}}, QStringLiteral("ControllerTestPage"));
    ASSERT_TRUE(settled());
    EXPECT_EQ(shownController(), "P");
    EXPECT_EQ(labelOf(locator().find<PageCtl>()), "P");

    ASSERT_TRUE(nav()->closeEntry(pushed));
    // The host removes the controller only after the page has left, so the end has to be waited
    // for.
    ASSERT_TRUE(test::waitUntil([&] { return !locator().isRegistered<PageCtl>(); }));
    ASSERT_TRUE(nav()->pop());
    ASSERT_TRUE(settled());
    EXPECT_EQ(topPage(), pageA);
    EXPECT_EQ(shownController(), "A") << "going back shows the first page's own controller";
    EXPECT_TRUE(host.r.errors().isEmpty()) << host.r.errorText().toStdString();
    // This binding has no scoped holder like the routes have, so it is taken out by hand before
    // other tests use the same table.
    RouteTable::instance().removePageBinding(QStringLiteral("ControllerTestPage"));
}

// Compares the two sides of a pop: the navigator's entry goes at once, while the host still needs
// the page for its transition. Removing the controller early would leave the visible page without
// it.
TEST_F(Routes, HostKeepsTheControllerUntilThePageIsGone)
{
    test::ClockSpeed fast(20);
    test::PageRenderer r;
    test::RenderOptions o;
    o.size = QSize(800, 600);
    const QImage first = r.renderInline("import Quorvi.Ui\nRouteHost { initialRoute: \"/t/plain\" }\n", o);
    ASSERT_FALSE(first.isNull()) << r.errorText().toStdString();
    auto *stack = r.rootItem();
    // The host opened its initial route by itself; the test has not pushed anything yet.
    ASSERT_EQ(nav()->routes(), QStringList({"/t/plain"}));
    ASSERT_EQ(stack->property("depth").toInt(), 1);

    ASSERT_TRUE(nav()->push(QStringLiteral("/t/atonce"), {{"label", "B"}}));
    ASSERT_TRUE(test::waitUntil([&] { return !stack->property("busy").toBool(); }));
    EXPECT_EQ(stack->property("depth").toInt(), 2);
    auto *top = stack->property("currentItem").value<QQuickItem *>();
    ASSERT_NE(top, nullptr);
    auto *page = top->property("page").value<QQuickItem *>();
    ASSERT_NE(page, nullptr);
    // The arguments of the push reach the page as a property, apart from the controller.
    EXPECT_EQ(page->property("routeArguments").toMap().value("label").toString(), "B");

    ASSERT_TRUE(nav()->pop());
    // During the exit transition the page, and so its controller, still live.
    EXPECT_TRUE(locator().isCreated<AtOnceCtl>());
    ASSERT_TRUE(test::waitUntil([&] { return !locator().isRegistered<AtOnceCtl>(); }));
    // Checked after the controller is gone, when only the first page may be left in the host.
    EXPECT_EQ(stack->property("depth").toInt(), 1);
    EXPECT_TRUE(r.errors().isEmpty()) << r.errorText().toStdString();
}

// Each probe is tied to one entry by its key and hears about that entry only: it left, it was
// covered, or it was uncovered.
TEST_F(Routes, RouteObserverHearsPushAndPop)
{
    ASSERT_TRUE(nav()->replaceAll(QStringLiteral("/t/plain")));
    RouteAwareProbe below, above;
    // Subscribed after its page had opened, so no "push" is expected in its calls. The same holds
    // for the second probe.
    appRouteObserver().subscribe(nav()->currentRouteKey(), &below);

    ASSERT_TRUE(nav()->push(QStringLiteral("/t/lazy")));
    appRouteObserver().subscribe(nav()->currentRouteKey(), &above);
    EXPECT_EQ(below.calls, QStringList{"pushNext"});

    ASSERT_TRUE(nav()->pop());
    EXPECT_EQ(above.calls, QStringList{"pop"});
    EXPECT_EQ(below.calls, QStringList({"pushNext", "popNext"}));
    // The probes are local to this test, so the observer must let go of them before they are
    // destroyed.
    appRouteObserver().unsubscribe(&below);
    appRouteObserver().unsubscribe(&above);
}

// Pages pushed by address and named routes form one stack: they are listed, popped and closed by
// the same calls, and each entry has a number by which it can be closed.
TEST_F(Routes, PagesOfOwnersShareTheStackWithTheRoutes)
{
    ASSERT_TRUE(nav()->replaceAll(QStringLiteral("/t/plain")));
    ASSERT_TRUE(nav()->push(QStringLiteral("/t/lazy")));
    // Created after the first two pushes, so it counts only what leaves from here on.
    QSignalSpy left(nav(), &AppNavigator::entryLeft);

    // A page under its name (by default the file's base name) is what the
    // stack reports on top, so "is this route already open?" checks see it.
    const int web = nav()->pushPage(kPushedPage, {{"label", "W"}}, QStringLiteral("InAppWebPage"));
    // An entry's number is never 0 when the push worked; 0 is the answer for a refusal.
    ASSERT_NE(web, 0);
    EXPECT_EQ(nav()->currentRoute(), "InAppWebPage");
    EXPECT_EQ(nav()->currentArguments().value("label").toString(), "W");
    // No name is given, so the file's base name is used: PushedTestPage.qml becomes
    // "PushedTestPage".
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
    // Two entries have left, "/t/atonce" first, so the second signal carries the number of the
    // unnamed page.
    EXPECT_EQ(left.at(1).at(0).toInt(), plainName);

    // Closing an entry takes the pages above it too; the route below keeps
    // its controller.
    ASSERT_TRUE(nav()->push(QStringLiteral("/t/atonce")));
    // The entry is now below "/t/atonce", so closing it has to take that route and its controller
    // along.
    ASSERT_TRUE(nav()->closeEntry(web));
    EXPECT_EQ(nav()->routes(), QStringList({"/t/plain", "/t/lazy"}));
    EXPECT_FALSE(locator().isRegistered<AtOnceCtl>());
    EXPECT_TRUE(locator().isRegistered<LazyCtl>());
    EXPECT_FALSE(nav()->contains(web));

    // Refused: the first page, an entry not on the stack, an empty address.
    EXPECT_FALSE(nav()->closeEntry(web));
    // Zero stands for no entry, so it can't close anything.
    EXPECT_FALSE(nav()->closeEntry(0));
    EXPECT_EQ(nav()->pushPage(QUrl()), 0);
    ASSERT_TRUE(nav()->replaceAll(QStringLiteral("/t/plain")));
    EXPECT_EQ(nav()->routes(), QStringList{"/t/plain"});
}

// A page closes itself by asking for the entry it belongs to, which needn't be the one on top.
// Both the navigator's list and the host's stack have to follow.
TEST_F(Routes, APagesOwnBackClosesThePageThatHoldsIt)
{
    test::ClockSpeed fast(20);
    HostView host;
    ASSERT_TRUE(host.start()) << host.r.errorText().toStdString();
    test::PageRenderer &r = host.r;
    QQuickItem *stack = host.stack;
    auto settled = [&] { return host.settled(); };
    auto topPage = [&] { return host.topPage(); };
    QQuickItem *first = topPage();
    ASSERT_TRUE(first);

    const int a = nav()->pushPage(kPushedPage, {{"label", "A"}});
    ASSERT_TRUE(settled());
    QQuickItem *pageA = topPage();
    ASSERT_TRUE(pageA);
    EXPECT_EQ(pageA->property("label").toString(), "A"); // set as it was built
    // Starts from a button inside the page, so an item deep within it must still lead to the
    // page's entry.
    EXPECT_EQ(nav()->entryOf(pageA->findChild<QObject *>("backButton")), a);

    ASSERT_TRUE(nav()->push(QStringLiteral("/t/atonce")));
    const int c = nav()->pushPage(kPushedPage, {{"label", "C"}});
    ASSERT_TRUE(settled());
    // Four pages: the plain one, "A", "/t/atonce" and "C".
    ASSERT_EQ(stack->property("depth").toInt(), 4);

    // The top page's back pops it.
    QVariant closed;
    // A function written in QML hands its result back as a QVariant, so the call has to ask for
    // that type.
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
    // From three pages to one: "A" and the route above it have left together, and only the first
    // page is still there.
    EXPECT_EQ(stack->property("depth").toInt(), 1);
    EXPECT_EQ(nav()->routes(), QStringList{"/t/plain"});
    // The controller may outlast the change in the stack by a moment, as the host lets go of it
    // only with the page.
    ASSERT_TRUE(test::waitUntil([&] { return !locator().isRegistered<AtOnceCtl>(); }));

    // The first page has nothing to go back to.
    EXPECT_FALSE(nav()->closePage(first));
    EXPECT_EQ(topPage(), first);
    EXPECT_TRUE(r.errors().isEmpty()) << r.errorText().toStdString();
}

#include "routes_test.moc"
