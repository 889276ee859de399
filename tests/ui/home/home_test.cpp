/*
 * Checks the controller behind the home frame: its tab and pager indexes, the texts it derives,
 * the unread total, the pages and routes it opens, and the logout. Tests that need navigation get
 * the controller from openHome() and then read the navigator's stack and the locator to see what
 * happened. The index tests build a bare controller instead, and the functions ending in "Of" are
 * static and tested from plain values. A page or route has to be registered before it can be
 * opened, so most navigation tests start by registering theirs.
 */
#include "homefixture.h"

#include "chatdatabase.h"
#include "publicconfig.h"
#include "publicconfigcontroller.h"
#include "qmlmodule.h"
#include "routetesting.h"
#include "userstatuscontroller.h"

#include <QSignalSpy>

using namespace quorvi;

namespace {

// Any page that loads will do, since the tests look at the stack and not at the content.
const QUrl kTestPage(QStringLiteral("qrc:/Quorvi/Ui/start/StartPage.qml"));

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class Home : public test::HomeFixture {};

} // namespace

TEST_F(Home, EachVisitOfTheRouteStartsAFreshControllerInTheSessionScope)
{
    test::ScopedRoute login(QStringLiteral("/login"), kTestPage, RouteBinding{});
    HomeController *first = openHome();
    ASSERT_TRUE(first);
    // Both indexes are moved away from 0, so the zeros read from the second controller prove that
    // it is a new one.
    first->switchHomeTab(4);
    first->setMarketIndex(2);

    ASSERT_TRUE(AppNavigator::instance()->replaceAll(QStringLiteral("/login")));
    // Checked without waiting: the controller has to be gone as soon as its route has left the
    // stack.
    EXPECT_FALSE(locator().isRegistered<HomeController>());

    HomeController *second = openHome();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->tabIndex(), 0);
    EXPECT_EQ(second->marketIndex(), 0);

    // It holds the user's counts: the end of the session takes it too.
    locator().clearSession();
    EXPECT_FALSE(locator().isRegistered<HomeController>());
}

TEST_F(Home, SwitchHomeTabMovesThePagerOnlyWhileItIsOnScreen)
{
    // The last two fields are the expected state after switching to index.
    struct Case {
        bool pagerOnScreen;
        int index;
        int tabIndex;
        int pagerPage;
    };
    // Without a pager the index is taken as it is and the page stays 0, so 5 gives 5 and 0. With a
    // pager the index itself is clamped too, not just the page: 6 becomes 3 for both, and -1
    // becomes 0.
    for (const Case c : {Case{false, 5, 5, 0}, Case{false, 2, 2, 0}, Case{true, 2, 2, 2}, Case{true, 3, 3, 3},
                         // The pager has four pages: a desktop index lands on the last one.
                         Case{true, 6, 3, 3}, Case{true, -1, 0, 0}}) {
        HomeController home;
        // The pager has to be attached before the switch, because a new controller starts without
        // one.
        if (c.pagerOnScreen)
            home.attachPager();
        home.switchHomeTab(c.index);
        EXPECT_EQ(home.tabIndex(), c.tabIndex) << "index " << c.index << " pager " << c.pagerOnScreen;
        EXPECT_EQ(home.pagerPage(), c.pagerPage) << "index " << c.index << " pager " << c.pagerOnScreen;
    }
}

TEST_F(Home, ThePagerKeepsItsPageAndTheIndexAcrossLayoutChanges)
{
    HomeController home;
    QSignalSpy tabs(&home, &HomeController::tabIndexChanged);

    // Compact: the My tab.
    home.attachPager();
    home.switchHomeTab(3);
    // Desktop: the Chat section; the pager is off screen and stays on My.
    home.detachPager();
    home.switchHomeTab(4);
    EXPECT_EQ(home.pagerPage(), 3);

    // Back to compact: no bottom tab is 4, so none is selected and the
    // index waits for the desktop frame.
    home.attachPager();
    EXPECT_EQ(home.tabIndex(), 4);
    EXPECT_EQ(home.pagerPage(), 3);

    // An index that is a bottom tab is shown by the pager when it appears:
    // 1 is Trade on the rail and Community in the pager.
    home.detachPager();
    // Chosen while the pager is off screen, so its page is still 3 until attachPager() moves it to
    // 1.
    home.switchHomeTab(1);
    home.attachPager();
    EXPECT_EQ(home.tabIndex(), 1);
    EXPECT_EQ(home.pagerPage(), 1);

    // A page the pager settles on becomes the index.
    home.pagerSettled(2);
    EXPECT_EQ(home.tabIndex(), 2);
    // The four changes are 3, 4, 1 and 2. Attaching and detaching left the index alone here, so
    // they add none.
    EXPECT_EQ(tabs.count(), 4);
}

TEST_F(Home, SelectedMarketKind)
{
    struct Case {
        QStringList kinds;
        int marketIndex;
        const char *kind;
    };
    const QStringList two{QStringLiteral("forex"), QStringLiteral("stock")};
    // With no kinds the answer is "stock" for any index. Otherwise the index is clamped into the
    // list: with two kinds, -1 reads the first and both 2 and 9 read the last.
    for (const Case &c : {Case{{}, 0, "stock"}, Case{{}, 3, "stock"}, Case{two, 0, "forex"}, Case{two, 1, "stock"},
                          Case{two, -1, "forex"}, Case{two, 2, "stock"}, Case{two, 9, "stock"}})
        EXPECT_EQ(HomeController::selectedMarketKindOf(c.kinds, c.marketIndex), QString::fromLatin1(c.kind))
            << c.kinds.join(',').toStdString() << " at " << c.marketIndex;
}

TEST_F(Home, MakerHeaderNameLogoAndInitials)
{
    // Builds a record whose profile is present, with each field missing, empty or filled. The row
    // with a bare MakerInfo{} covers the missing profile.
    auto maker = [](std::optional<QString> shortName, std::optional<QString> logo) {
        MakerInfo info;
        // The profile has to exist before its fields are reached through the arrow, since the
        // optional starts empty.
        info.makerInfo = MakerProfile{};
        info.makerInfo->shortName = shortName;
        info.makerInfo->logo = logo;
        return std::optional<MakerInfo>(info);
    };
    struct Case {
        const char *kind;
        std::optional<MakerInfo> info;
        const char *name;
        const char *initials;
        const char *logo;
    };
    const QString logo = QStringLiteral("https://cdn.example/maker.png");
    // The stock kind ignores the record and uses a fixed name and logo. For the others a missing
    // or empty name becomes "Market Maker", but a blank one is kept, and only its initials fall
    // back to "MK". Initials are the first two characters in upper case, not one per word:
    // "Northwind fx" gives "NO" and "z" gives "Z".
    for (const Case &c : {
             Case{"stock", maker(QStringLiteral("Other"), logo), "Charles Schwab", "CH", "qrc:/assets/images/maker_logo.png"},
             Case{"forex", std::nullopt, "Market Maker", "MA", ""},
             Case{"forex", MakerInfo{}, "Market Maker", "MA", ""},
             Case{"forex", maker(QString(), QString()), "Market Maker", "MA", ""},
             Case{"crypto", maker(QStringLiteral("Northwind fx"), logo), "Northwind fx", "NO", "https://cdn.example/maker.png"},
             Case{"crypto", maker(QStringLiteral("  "), std::nullopt), "  ", "MK", ""},
             Case{"crypto", maker(QStringLiteral("z"), std::nullopt), "z", "Z", ""},
         }) {
        const QString name = HomeController::makerDisplayNameOf(QString::fromLatin1(c.kind), c.info);
        EXPECT_EQ(name, QString::fromLatin1(c.name)) << c.kind;
        // Takes the name just computed and not the expected one, so the two steps are tested as a
        // chain.
        EXPECT_EQ(HomeController::makerInitialsOf(name), QString::fromLatin1(c.initials)) << c.name;
        EXPECT_EQ(HomeController::makerLogoOf(QString::fromLatin1(c.kind), c.info).toString(), QString::fromLatin1(c.logo))
            << c.kind;
    }
}

TEST_F(Home, VersionCardText)
{
    EXPECT_EQ(HomeController::versionTextOf(QString()), "Version --");
    EXPECT_EQ(HomeController::versionTextOf(QStringLiteral("   ")), "Version --");
    EXPECT_EQ(HomeController::versionTextOf(QStringLiteral(" 2.4.1 ")), "Version 2.4.1");
    HomeController *home = openHome();
    ASSERT_TRUE(home);
    // The expected text is derived from the running app's version, so a new version number does
    // not break the test.
    EXPECT_EQ(home->versionText(), HomeController::versionTextOf(app->appVersion()));
}

TEST_F(Home, UnreadTotalReadsZeroUntilTheServiceIsRegistered)
{
    // The source is plugged in before the controller opens, but no service stands behind it yet,
    // and that has to read as 0.
    test::plugUnreadCounts();
    HomeController *home = openHome();
    ASSERT_TRUE(home);
    EXPECT_EQ(home->totalUnreadCount(), 0);

    // The service arrives with the per-user services of a sign-in.
    auto *counts = locator().put(new test::FakeUnreadCounts, Registration{{}, true, Scope::Session});
    counts->set(3, 4);
    signIn();
    // The controller was opened before the service existed and still has to pick it up: 3 + 4 = 7.
    EXPECT_EQ(home->totalUnreadCount(), 7);

    QSignalSpy changed(home, &HomeController::totalUnreadCountChanged);
    // The spy starts at a total of 7, so going to 1 is the one change it sees; swapping the two
    // parts leaves the sum at 1.
    counts->set(0, 1);
    EXPECT_EQ(home->totalUnreadCount(), 1);
    counts->set(1, 0); // same total: no change reported
    EXPECT_EQ(changed.count(), 1);

    // The total may take a moment to fall back to 0 after the service has gone, so the check
    // polls.
    locator().remove<test::FakeUnreadCounts>({}, true);
    ASSERT_TRUE(test::waitUntil([&] { return home->totalUnreadCount() == 0; }));
}

TEST_F(Home, PagesTheFrameOpensGoOnTheOnePageStack)
{
    HomeController *home = openHome();
    ASSERT_TRUE(home);
    AppNavigator *nav = AppNavigator::instance();

    // An unregistered page is refused with false, and the stack stays as it was.
    EXPECT_FALSE(home->openPage(QString::fromLatin1(homepage::ContactsPage)));
    EXPECT_EQ(nav->routes(), QStringList{QStringLiteral("/home")});

    int prepared = 0;
    // The callback has to run once for the opening; counting shows that it is neither skipped nor
    // repeated.
    test::ScopedHomePage contacts(QString::fromLatin1(homepage::ContactsPage), kTestPage, [&] { ++prepared; });
    EXPECT_TRUE(home->openPage(QString::fromLatin1(homepage::ContactsPage), {{QStringLiteral("x"), 1}}));
    EXPECT_EQ(prepared, 1);
    // The navigator knows the page on top, and back returns to the frame.
    EXPECT_EQ(nav->routes(), QStringList({"/home", "ContactsPage"}));
    EXPECT_EQ(nav->currentArguments(), (QVariantMap{{QStringLiteral("x"), 1}}));
    EXPECT_TRUE(nav->pop());
    EXPECT_EQ(nav->currentRoute(), QStringLiteral("/home"));
    // Only the page on top was popped, so the frame below keeps its controller.
    EXPECT_TRUE(locator().isRegistered<HomeController>());
}

TEST_F(Home, SupportOpensTheInAppWebPageOnTheAgentLink)
{
    // The kit registers its web page itself; nothing stands in for it here.
    const HomePage *web = HomePages::instance().find(QString::fromLatin1(homepage::InAppWebPage));
    ASSERT_TRUE(web);
    EXPECT_EQ(web->url, moduleQmlUrl(u"Quorvi.Ui", QStringLiteral("web/InAppWebPage.qml")));

    // The support page takes its link from this controller, so it has to be in the locator before
    // the page is opened.
    auto *config = locator().put(new PublicConfigController);
    AppNavigator *nav = AppNavigator::instance();
    for (const std::optional<QString> link : {std::optional<QString>(), std::optional<QString>("https://h5.example/agent")}) {
        WebConfig links;
        links.agentPage = link;
        // The round without a link clears the whole configuration, not just the one field. The
        // page still opens then, with an empty url.
        config->setWebConfig(link ? std::optional<WebConfig>(links) : std::nullopt);
        HomeController *home = openHome();
        ASSERT_TRUE(home);
        home->openSupportPage();
        EXPECT_EQ(nav->currentRoute(), QString::fromLatin1(homepage::InAppWebPage));
        // The two flags are fixed and do not depend on whether a link is configured.
        EXPECT_EQ(nav->currentArguments(),
                  (QVariantMap{{QStringLiteral("url"), link.value_or(QString())},
                               {QStringLiteral("withSession"), true},
                               {QStringLiteral("allowExternal"), false}}));
    }
}

TEST_F(Home, RoutesArePushedOnTopOfTheFrame)
{
    HomeController *home = openHome();
    ASSERT_TRUE(home);
    // Routes follow the same rule as pages: an unknown one returns false and pushes nothing.
    EXPECT_FALSE(home->openRoute(QStringLiteral("/pilot/search")));
    EXPECT_EQ(AppNavigator::instance()->routes(), QStringList{QStringLiteral("/home")});

    test::ScopedRoute search(QStringLiteral("/pilot/search"), kTestPage, RouteBinding{});
    EXPECT_TRUE(home->openRoute(QStringLiteral("/pilot/search")));
    EXPECT_EQ(AppNavigator::instance()->routes(), QStringList({"/home", "/pilot/search"}));
}

TEST_F(Home, ThePilotProgrammeEntryFollowsThePilotStatus)
{
    // Both targets are registered up front, so a wrong choice shows up as the wrong route and not
    // as a refused one.
    test::ScopedRoute apply(QStringLiteral("/pilot/apply"), kTestPage, RouteBinding{});
    test::ScopedRoute settings(QStringLiteral("/pilot/settings"), kTestPage, RouteBinding{});
    signIn();
    HomeController *home = openHome();
    ASSERT_TRUE(home);
    auto *status = locator().find<UserStatusController>();
    ASSERT_TRUE(status);
    QSignalSpy changed(home, &HomeController::isPilotChanged);

    // Only the opened status leads to the settings. The last row goes back from it, so the entry
    // has to follow the status in both directions.
    for (auto [pilot, route] : {std::pair{OpenPilotStatusEnum::inReview, "/pilot/apply"},
                                std::pair{OpenPilotStatusEnum::reviewFailed, "/pilot/apply"},
                                std::pair{OpenPilotStatusEnum::opened, "/pilot/settings"},
                                std::pair{OpenPilotStatusEnum::unopened, "/pilot/apply"}}) {
        status->setOpenPilotStatus(pilot);
        EXPECT_EQ(home->isPilot(), pilot == OpenPilotStatusEnum::opened);
        home->openPilotProgramme();
        EXPECT_EQ(AppNavigator::instance()->currentRoute(), QString::fromLatin1(route));
        // Returns to the frame, so each round starts from the same stack.
        AppNavigator::instance()->pop();
    }
    // One signal for each status set, even where the answer stays the same: isPilot() reads false,
    // false, true, false over the four rounds.
    EXPECT_EQ(changed.count(), 4);
}

TEST_F(Home, LogoutFromTheRailEndsOnLoginWithThePerUserServicesGone)
{
    // The logout ends on this route, so it has to be registered for the stack to be replaced.
    test::ScopedRoute login(QStringLiteral("/login"), kTestPage, RouteBinding{});
    signIn();
    HomeController *home = openHome();
    ASSERT_TRUE(home);
    ASSERT_TRUE(locator().isRegistered<UserStatusController>());
    // The app root replaces the page stack when the switch asks for it.
    QObject::connect(app, &AppStateController::replaceRouteRequested, AppNavigator::instance(),
                     [](const QString &route) { AppNavigator::instance()->replaceAll(route); });
    test::ClockSpeed fast(20);

    // The signed-in flag and the page stack have to change within this call; the services of the
    // user may go later.
    home->signOutFromRail();
    EXPECT_FALSE(app->isSignedIn());
    EXPECT_EQ(AppNavigator::instance()->routes(), QStringList{QStringLiteral("/login")});
    // Waiting for the status controller comes first, as the checks after it expect the rest of the
    // session to be gone by then.
    ASSERT_TRUE(test::waitUntil([] { return !locator().isRegistered<UserStatusController>(); }));
    EXPECT_FALSE(locator().isRegistered<HomeController>());
    EXPECT_FALSE(locator().isRegistered<ChatDatabase>());
    // The stored user id has to go as well, not just the objects in memory.
    EXPECT_FALSE(users->readUserValue<QString>(UserStoreKey::id).has_value());
}
