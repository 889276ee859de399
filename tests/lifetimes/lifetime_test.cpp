// Every page of the app against the sandbox with every answer held back, in
// both layouts: opened over the home frame, closed while its requests are
// in flight, and then the answers delivered, once as failures and once as
// they are. No code may read what the closed page owned (the sanitizer
// build turns such a read into a failure of this test), the page's
// controller is gone before any answer comes, nothing the page registered
// is left behind, and the page opened again loads again.
//
// The pages are what the modules register: every route of the route table
// and every page of the home frame's table, so a module's new page is
// opened here without an edit of this test. A module's table under cases/
// (lifetimecases.h) gives a page its arguments, the session controllers it
// keeps by design, or why it is not opened here.
#include "appnavigator.h"
#include "homepages.h"
#include "interceptors.h"
#include "lifetimecases.h"
#include "publicconfigcontroller.h"
#include "routestage.h"
#include "routetable.h"
#include "sandboxfixture.h"
#include "servicelocator.h"
#include "storekeys.h"
#include "userstore.h"

#include <QMultiHash>
#include <QPointer>
#include <QSet>
#include <QSize>

#include <algorithm>
#include <iostream>
#include <map>
#include <optional>

#include "qtprinters.h"

using namespace quorvi;
using namespace quorvi::test;
using Release = sandbox::Sandbox::Release;

namespace {

const QString kBase = QStringLiteral("/home");
// What a finding asks of the page's module (docs/architecture.md, "The three lifetimes").
constexpr char kRule[] = " (a page's controller comes from its route's or page's binding and goes with the "
                         "page; one the page keeps by design for the session is named in the page's case, "
                         "tests/lifetimes/cases/<module>.cpp)";
// Requests a client sends to one host at once (Qt Network's connection
// limit); the rest wait in the client until one of them is answered.
constexpr int kConnectionsPerHost = 6;

QString nameOf(const char *page)
{
    return QString::fromUtf8(page);
}

bool isRoute(const QString &page)
{
    return page.startsWith(QLatin1Char('/'));
}

// The registered pages: every route (the stage's own aside) and every page
// of the home frame's table.
QStringList registeredPages()
{
    QStringList pages = RouteTable::instance().names();
    pages.removeAll(QString::fromLatin1(RouteStage::kBlankRoute));
    pages += HomePages::instance().names();
    pages.sort();
    return pages;
}

// Each page's cases from the modules' tables, by page name, in table order
// (a page may be opened with several sets of arguments).
std::multimap<QString, ModuleCase> casesByPage()
{
    std::multimap<QString, ModuleCase> out;
    for (ModuleCase &m : lifetimeCases())
        out.emplace(nameOf(m.c.page), std::move(m));
    return out;
}

const RouteBinding *bindingOf(const QString &page)
{
    if (isRoute(page)) {
        const RouteDef *def = RouteTable::instance().find(page);
        return def ? &def->binding : nullptr;
    }
    const HomePage *home = HomePages::instance().find(page);
    return home ? &home->binding : nullptr;
}

// The controller of the page's (first) opening, when it has been built.
QObject *builtController(const QString &page)
{
    const RouteBinding *b = bindingOf(page);
    if (!b || b->kind == RouteBinding::Kind::None || !b->isCreated(QString()))
        return nullptr;
    return b->find(QString());
}

// "type#tag" of each entry of the locator (only the built ones, or all).
QStringList entries(bool builtOnly)
{
    QStringList out;
    for (const auto &[type, tag] : locator().registrations(builtOnly))
        out << QString::fromStdString(type) + QLatin1Char('#') + tag;
    return out;
}

// Both layouts of every page: the window wide (desktop) and narrow (compact).
class LifetimeTest : public SandboxTest, public ::testing::WithParamInterface<QSize> {
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        locator().put(new PublicConfigController, Registration{{}, true, Scope::App});
        // The user's id is stored as a login stores it: a page that reads it
        // (the chat room) signs the session out when it is missing. Stored
        // after the switch, so that the sign-in's chat sync finds no user and
        // stays out of the walk (its pulls would run into the first pages).
        const QString me = signInAs(QStringLiteral("demo@quorvi.test"));
        users->writeUserValue(UserStoreKey::id, me);
        stage.emplace();
        ASSERT_TRUE(stage->start(kBase, GetParam())) << stage->renderer().errorText().toStdString();
        ASSERT_TRUE(waitForNetworkIdle()); // the frame's own answers
    }
    void TearDown() override
    {
        sandbox().setHolding(false);
        sandbox().releaseAllHeld(Release::asFailures);
        stage.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SandboxTest::TearDown();
    }

    // Every request the app's clients are running has reached the sandbox
    // and waits there, as far as a client sends them at once.
    bool inFlightAtTheSandbox()
    {
        QStringList held = sandbox().heldPaths();
        for (HttpClient *client : appClients()) {
            const QList<QNetworkReply *> running = runningReplies(client);
            int arrived = 0;
            for (const QNetworkReply *reply : running)
                arrived += held.removeOne(reply->url().path()) ? 1 : 0;
            if (arrived < std::min(int(running.size()), kConnectionsPerHost))
                return false;
        }
        return true;
    }

    // The paths the app's clients asked for since the request numbered `from`.
    QSet<QString> appRequestsSince(qsizetype from)
    {
        QSet<QString> out;
        const QList<sandbox::RecordedRequest> &all = sandbox().requests();
        for (qsizetype i = from; i < all.size(); ++i)
            if (all[i].header("User-Agent") == QByteArray(kUserAgent))
                out.insert(all[i].path);
        return out;
    }

    // Opens the case's page over the frame; answers its entry (0 when it did not open).
    static int open(const QString &page, const QVariantMap &arguments)
    {
        AppNavigator *nav = AppNavigator::instance();
        if (!isRoute(page)) {
            const HomePage *home = HomePages::instance().find(page);
            if (!home)
                return 0;
            if (home->prepare)
                home->prepare(); // the frame prepares a page just before it opens it
            return nav->pushPage(home->url, arguments, home->name);
        }
        if (!nav->push(page, arguments))
            return 0;
        const QString key = nav->currentRouteKey();
        return key.mid(key.lastIndexOf(QLatin1Char('#')) + 1).toInt();
    }
    // Closes the entry, and whatever the page opened itself; a page that
    // replaced the whole stack ("/login") gives way to the frame again.
    void backToBase(int entry)
    {
        AppNavigator *nav = AppNavigator::instance();
        if (entry && nav->contains(entry))
            nav->closeEntry(entry);
        if (nav->depth() != 1 || nav->currentRoute() != kBase)
            nav->replaceAll(kBase);
        EXPECT_TRUE(stage->settled(kWaitMs));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // What the test has seen of one opening.
    struct Opening {
        QSet<QString> requests; // the app's, while it was open
        int held = 0;           // answers waiting when it closed
    };

    // One page: opened with its answers held, closed, then the answers
    // released in the way given; nothing it registered may be left.
    Opening openAndCloseInFlight(const QString &page, const LifetimeCase &c, Release how)
    {
        const auto newEntries = [&](const QStringList &before) {
            QStringList left;
            for (const QString &e : entries(true)) {
                const bool kept = std::any_of(c.keeps.begin(), c.keeps.end(),
                                              [&](const char *k) { return e.contains(QString::fromUtf8(k)); });
                if (!before.contains(e) && !kept)
                    left << e;
            }
            return left;
        };
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const QStringList before = entries(false);
        const bool sharedBefore = builtController(page) != nullptr; // "/home" over "/home"

        Opening seen;
        const qsizetype firstRequest = sandbox().requests().size();
        sandbox().setHolding(true);
        const int entry = open(page, c.arguments);
        EXPECT_NE(entry, 0) << "the page did not open";
        EXPECT_TRUE(stage->settled(kWaitMs));
        EXPECT_TRUE(waitUntil([&] { return inFlightAtTheSandbox(); })) << "requests that never reached the sandbox";
        const QPointer<QObject> controller = sharedBefore ? nullptr : builtController(page);
        seen.requests = appRequestsSince(firstRequest);
        seen.held = sandbox().heldCount();

        backToBase(entry);
        // The page and what it owned are gone before any answer comes (a
        // page's items go by deferred deletion, which may take rounds).
        QStringList left;
        waitUntil([&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            left = newEntries(before);
            return controller.isNull() && left.isEmpty();
        }, 10000);
        EXPECT_TRUE(controller.isNull()) << "its controller outlived the page" << kRule;
        EXPECT_TRUE(left.isEmpty()) << "registered after the page closed: " << left.join(QStringLiteral(", ")).toStdString() << kRule;

        // The answers, in rounds: a request a client kept back for want of a
        // connection goes out once an earlier one is answered.
        for (int round = 0; round < 50 && !networkIdle(); ++round) {
            EXPECT_TRUE(waitUntil([&] { return inFlightAtTheSandbox(); }));
            sandbox().releaseAllHeld(how);
            EXPECT_TRUE(waitUntil([&] { return networkIdle() || (sandbox().heldCount() > 0 && inFlightAtTheSandbox()); }));
        }
        EXPECT_TRUE(networkIdle()) << "requests still running after every answer came";
        sandbox().setHolding(false);
        sandbox().releaseAllHeld(how);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        left = newEntries(before);
        EXPECT_TRUE(left.isEmpty()) << "registered after the answers came: " << left.join(QStringLiteral(", ")).toStdString() << kRule;
        return seen;
    }

    std::optional<RouteStage> stage;
};

} // namespace

TEST(LifetimeTable, EveryCaseNamesOneRegisteredPage)
{
    const QStringList pages = registeredPages();
    QStringList unknown;
    QStringList twice;
    QList<std::pair<QString, QVariantMap>> named;
    for (const ModuleCase &m : lifetimeCases()) {
        const QString page = nameOf(m.c.page);
        const QString where = page + QStringLiteral(" (cases/") + QString::fromUtf8(m.module) + QStringLiteral(".cpp)");
        if (!pages.contains(page))
            unknown << where;
        const std::pair<QString, QVariantMap> opening{page, m.c.arguments};
        if (named.contains(opening))
            twice << where;
        named.append(opening);
    }
    EXPECT_TRUE(unknown.isEmpty()) << "cases naming no registered page: " << unknown.join(QStringLiteral(", ")).toStdString();
    EXPECT_TRUE(twice.isEmpty()) << "pages with two cases of the same arguments: " << twice.join(QStringLiteral(", ")).toStdString();
}

TEST_P(LifetimeTest, EveryPageClosedWithItsRequestsInFlightLeavesNothingBehindAndLoadsAgain)
{
    const std::multimap<QString, ModuleCase> cases = casesByPage();
    const QStringList pages = registeredPages();
    ASSERT_GT(pages.size(), 30);
    int opened = 0;
    int withRequests = 0;
    QStringList withoutCase;
    for (const QString &page : pages) {
        std::vector<LifetimeCase> openings;
        for (auto [at, end] = cases.equal_range(page); at != end; ++at)
            openings.push_back(at->second.c);
        if (openings.empty()) {
            withoutCase << page;
            openings.push_back(LifetimeCase{});
        }
        for (const LifetimeCase &c : openings) {
            if (c.notOpened)
                continue;
            SCOPED_TRACE(page.toStdString() + (c.arguments.isEmpty() ? std::string() : " with arguments"));
            Opening first;
            {
                SCOPED_TRACE("answers failed");
                first = openAndCloseInFlight(page, c, Release::asFailures);
            }
            Opening again;
            {
                SCOPED_TRACE("opened again, answers as they are");
                again = openAndCloseInFlight(page, c, Release::asAnswered);
            }
            // Opened again, the page asks for what it asked for the first time:
            // it loads afresh rather than showing what its last opening had.
            QStringList notAgain;
            for (const QString &path : first.requests)
                if (!again.requests.contains(path))
                    notAgain << path;
            EXPECT_TRUE(notAgain.isEmpty()) << "not asked for again on reopening: " << notAgain.join(QStringLiteral(", ")).toStdString();
            ++opened;
            withRequests += first.held > 0 ? 1 : 0;
            // Every later page would run signed out (and leave the frame's
            // controllers of a signed-out session behind): the walk ends here.
            ASSERT_TRUE(app->isSignedIn()) << "the page signed the session out";
        }
    }
    // A page without a case opens without arguments.
    if (!withoutCase.isEmpty())
        std::cout << "opened without arguments (no case): " << withoutCase.join(QStringLiteral(", ")).toStdString() << '\n';
    // The test is only worth something while pages do have requests in flight.
    EXPECT_GT(withRequests, opened / 2) << withRequests << " of " << opened;
}

INSTANTIATE_TEST_SUITE_P(Screens, LifetimeTest, ::testing::Values(QSize(1280, 800), QSize(393, 851)),
                         [](const ::testing::TestParamInfo<QSize> &info) {
                             return std::string(info.param.width() >= 960 ? "Desktop" : "Compact");
                         });
