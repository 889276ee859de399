// The home frame's Community section (desktop: the News Desk) and
// Community tab (compact: the community home) on their real pages, from
// the sandbox's stream; crossing 960 px keeps the stories and the
// selection without asking again. The route "/community" on top of the
// frame has a stream of its own per opening, which goes with the page.
#include "appnavigator.h"
#include "communitypages.h"
#include "homecontroller.h"
#include "pagerender.h"
#include "sandboxfixture.h"
#include "screenadapter.h"
#include "sessionservices.h"
#include "userstatuscontroller.h"

#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>

#include "qtprinters.h"

using namespace quorvi;
using namespace quorvi::test;

namespace {

// Puts the home frame on a route stack in a test window and checks which news controller stands
// behind what is on screen. showHome() renders the stack and waits until it is idle; the tests
// then switch sections through HomeController and look items up by object name. The session's
// NewsListController lives in the locator and not in the window, so it survives a new renderer.
// The number of news-list requests the sandbox has counted tells a shared stream from a new one:
// it stays the same for the first and grows by one for the second.
const QByteArray kHomeOnRouteStack = "import QtQuick\nimport Quorvi.Ui\n"
                                     "RouteHost { objectName: \"routeHost\"; initialRoute: \"/home\" }\n";

class CommunityFrame : public SandboxTest {
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        signInAs(QStringLiteral("demo@quorvi.test"), false);
        locator().put(new UserStatusController, sessionPermanent());
    }
    void TearDown() override
    {
        // The window goes before the base class takes down the sandbox and the session, so no live
        // QML item is left looking at them.
        renderer.reset();
        SandboxTest::TearDown();
    }
    // Each call replaces the window: the new renderer is built first, then the assignment destroys
    // the old one with its items. Item pointers from before the call are dead afterwards, while
    // session objects stay. False means that nothing was rendered or that no HomeController is
    // registered.
    bool showHome(QSize size, const QString &theme)
    {
        renderer = std::make_unique<PageRenderer>();
        RenderOptions o;
        o.size = size;
        o.themeMode = theme;
        o.frame = QStringLiteral("AppRouteFrame");
        // Finding the frame is not enough: the host can still be busy with its initial route, and
        // the tests push and switch tabs right after this.
        o.ready = [](QQuickItem *root) {
            QQuickItem *stack = findItem(root, QStringLiteral("routeHost"));
            return findItem(root, QStringLiteral("homeFrame")) && stack && !stack->property("busy").toBool();
        };
        return !renderer->renderInline(kHomeOnRouteStack, o).isNull() && home();
    }
    HomeController *home() const { return locator().find<HomeController>(); }
    QQuickItem *item(const char *name) const { return findItem(renderer->window()->contentItem(), QString::fromLatin1(name)); }
    // An item that does not exist counts as not shown, so a wrong name fails the check instead of
    // crashing. isVisible() also takes hidden parents into account.
    bool shown(const char *name) const
    {
        QQuickItem *i = item(name);
        return i && i->isVisible();
    }
    void save(const QString &name) const
    {
        renderer->window()->grabWindow().save(outputDir(QStringLiteral("community")) + QLatin1Char('/') + name + QStringLiteral(".png"));
    }
    int pagesAsked() { return sandbox().countTo(sandbox::appPath(QStringLiteral("/app-api/v1/article/news-list"))); }

    std::unique_ptr<PageRenderer> renderer;
};

} // namespace

TEST_F(CommunityFrame, TheCommunitySectionAndTabShowTheStream)
{
    for (const QString &theme : renderThemes()) {
        SCOPED_TRACE(theme.toStdString());
        // Ends the previous theme's news stream, so each theme loads page 1 for itself. The status
        // controller belongs to the session too and has to be put back before the frame is
        // rendered, and the request log is emptied so that pagesAsked() starts from 0.
        locator().clearSession();
        locator().put(new UserStatusController, sessionPermanent());
        sandbox().clearRequests();

        // Desktop: rail section 3 is the News Desk.
        ASSERT_TRUE(showHome({1280, 800}, theme)) << renderer->errorText().toStdString();
        home()->switchHomeTab(3);
        NewsListController *news = attachNewsListController();
        ASSERT_TRUE(waitUntil([&] { return news->storyCount() == 20 && !news->isDetailLoading(); }));
        spin(400);
        EXPECT_TRUE(shown("newsDesk"));
        EXPECT_TRUE(shown("newsReadingPane"));
        const QStringList deskTexts = visibleTexts(renderer->window()->contentItem());
        EXPECT_TRUE(deskTexts.contains(news->stories()->stories().front().title)) << deskTexts.join('|').toStdString();
        save(QStringLiteral("frame-community-section-") + theme);
        // Story 5 is not the one selected at the start, so a selection that was reset on the way
        // to the compact layout would show up below.
        news->selectStoryAt(5);
        ASSERT_TRUE(waitUntil([&] { return !news->isDetailLoading(); }));

        // Compact: tab 1 is the community home, on the same stream and selection.
        ASSERT_TRUE(showHome({393, 851}, theme)) << renderer->errorText().toStdString();
        home()->switchHomeTab(1);
        spin(400);
        EXPECT_TRUE(shown("communityHomePage"));
        EXPECT_TRUE(shown("newsFeed"));
        EXPECT_TRUE(shown("newsCard-0"));
        EXPECT_EQ(attachNewsListController(), news);
        EXPECT_EQ(news->selectedStoryId(), news->stories()->stories().at(5).id);
        save(QStringLiteral("frame-community-tab-") + theme);

        // Across 960 in the same window: feed, then desk again, no new page.
        ScreenAdapter::instance()->setWindowSize(1280, 800);
        renderer->window()->resize(1280, 800);
        spin(300);
        home()->switchHomeTab(3);
        spin(300);
        EXPECT_TRUE(shown("newsDesk"));
        // One request has to cover the desktop render, the compact render and the resize. A second
        // stream would make it 2, and a further page would also take the story count from 20 to
        // 40.
        EXPECT_EQ(pagesAsked(), 1);
        EXPECT_EQ(news->storyCount(), 20);
        EXPECT_TRUE(renderer->errors().isEmpty()) << renderer->errorText().toStdString();
    }
}

TEST_F(CommunityFrame, EachOpeningOfTheRouteHasItsOwnStream)
{
    ASSERT_TRUE(showHome({1280, 800}, QStringLiteral("light"))) << renderer->errorText().toStdString();
    home()->switchHomeTab(3);
    NewsListController *frameNews = attachNewsListController();
    ASSERT_TRUE(waitUntil([&] { return frameNews->storyCount() == 20 && !frameNews->isDetailLoading(); }));
    frameNews->selectStoryAt(2);
    AppNavigator *nav = AppNavigator::instance();

    // A QPointer turns null when its object is destroyed, which lets the test watch the page's
    // controller die after the pop without owning it.
    QPointer<QObject> firstOpening;
    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE(opening);
        ASSERT_TRUE(nav->push(QStringLiteral("/community")));
        QQuickItem *page = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (page = item("communityHomePage")) && page->isVisible(); }));
        auto *own = qobject_cast<CommunityHomeController *>(page->property("controller").value<QObject *>());
        ASSERT_NE(own, nullptr);
        EXPECT_NE(own, attachCommunityHomeController());
        EXPECT_NE(own->newsList(), frameNews);
        EXPECT_NE(own, firstOpening.data());
        // It loads for itself, from page 1, and shows a back button.
        ASSERT_TRUE(waitUntil([&] { return own->newsList()->storyCount() == 20; }));
        // The frame asked once and each opening adds one: 2 requests in the first pass, 3 in the
        // second. If the second opening reused the first one's stream, the count would stay at 2.
        EXPECT_EQ(pagesAsked(), 1 + opening);
        EXPECT_TRUE(shown("communityBack"));
        if (opening == 1) {
            spin(600); // the push's transition
            save(QStringLiteral("frame-community-route"));
        }
        firstOpening = own;
        nav->pop();
        // The page and its controller may go some time after pop() returns, hence a wait and not a
        // direct check.
        ASSERT_TRUE(waitUntil([&] { return firstOpening.isNull(); })) << "the route's controller outlived its page";
    }
    // The frame's stream and selection are left as they were.
    EXPECT_EQ(attachNewsListController(), frameNews);
    EXPECT_EQ(frameNews->selectedStoryId(), frameNews->stories()->stories().at(2).id);
    EXPECT_TRUE(renderer->errors().isEmpty()) << renderer->errorText().toStdString();
}
