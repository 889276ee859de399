// The community pages rendered from the sandbox's news stream at both
// window sizes in both themes (PNGs under <test-output>/community): the
// community home (News and Moments), its publish button and the security
// tips, the News Desk wide and narrow with its reading pane, the compact
// feed, and the empty stream.
#include "appnavigator.h"
#include "communitydata.h"
#include "communitypages.h"
#include "communityroutes.h"
#include "communityslots.h"
#include "noticedata.h"
#include "pagerender.h"
#include "sandboxfixture.h"
#include "sessionservices.h"
#include "storekeys.h"
#include "toastcenter.h"
#include "unreadcountservice.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include "qtprinters.h"

using namespace quorvi;
using namespace quorvi::test;

namespace {

// Loads the session's news stream, renders a community page over it and compares what is visible
// with the controllers' state. renderAll() writes the four pictures (two sizes, two themes);
// render() and renderInline() then leave a live window whose items are found by object name,
// signalled and read back. The controllers belong to the session and not to the window, so a tab
// or selection set on them carries over to the next render. Tests that change the sandbox's data
// do so before the request that should see it.
const QString kSubdir = QStringLiteral("community");

QUrl page(const char *file)
{
    return QUrl(QStringLiteral("qrc:/Quorvi/Community/") + QLatin1String(file));
}

class CommunityRender : public SandboxTest {
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        ToastCenter::instance()->reset();
        userId = signInAs(QStringLiteral("demo@quorvi.test"), false);
    }
    void TearDown() override
    {
        // The window goes first, so that no live item sees the slots, toasts and session being
        // reset below it.
        renderer.reset();
        communitySlots() = {};
        ToastCenter::instance()->reset();
        SandboxTest::TearDown();
    }
    // The session's stream, its first page and first detail in.
    NewsListController *stream()
    {
        NewsListController *c = attachNewsListController();
        EXPECT_TRUE(waitUntil([&] { return !c->isInitialLoading() && !c->isLoading() && !c->isDetailLoading(); }));
        return c;
    }
    static RenderOptions framed(QSize size = {1280, 800}, QVariantMap properties = {})
    {
        RenderOptions o;
        o.frame = QStringLiteral("AppRouteFrame");
        o.size = size;
        o.properties = properties;
        o.settleMs = 250;
        return o;
    }
    // An empty argument map, handed to the page as a property. The page still follows the
    // session's controller here: setCurrentTab() on attachCommunityHomeController() decides which
    // tab the next render shows.
    static QVariantMap onRoute() { return {{"routeArguments", QVariantMap{}}}; }
    QQuickItem *item(const char *name) const
    {
        // Without a rendered root there is no content to search, so the result is null and shown()
        // reads as false.
        return renderer->rootItem() ? findItem(renderer->window()->contentItem(), QString::fromLatin1(name)) : nullptr;
    }
    bool shown(const char *name) const
    {
        QQuickItem *i = item(name);
        return i && i->isVisible();
    }
    QString textOf(const char *name) const
    {
        QQuickItem *i = item(name);
        // The marker keeps a missing item apart from one whose text is empty, and it names the
        // problem in the failure message.
        return i ? i->property("text").toString() : QStringLiteral("(missing)");
    }
    QStringList texts() const { return visibleTexts(renderer->window()->contentItem()); }
    void save(const QString &name) const
    {
        // Gives animations and late bindings a moment, so the picture shows the settled state.
        spin(120);
        renderer->window()->grabWindow().save(outputDir(kSubdir) + QLatin1Char('/') + name + QStringLiteral(".png"));
    }
    // Two sizes times two themes make four files; fewer means that a render failed, and its error
    // text is printed.
    void expectFour(const QStringList &files) const { EXPECT_EQ(files.size(), 4) << renderer->errorText().toStdString(); }

    QString userId;
    std::unique_ptr<PageRenderer> renderer = std::make_unique<PageRenderer>();
};

} // namespace

TEST_F(CommunityRender, TheHomeWithItsTabsAndTheChatBadge)
{
    auto &notices = sandbox().state<sandbox::NoticeSandbox>();
    // Above 99 on purpose: 120 has to appear as "99+" in the badge, not as the number itself.
    notices.friendUnread[userId] = 120;
    auto *counts = locator().put(new UnreadCountService, sessionPermanent());
    // The count arrives by request. Without this wait the first pictures could be taken before the
    // badge has its number.
    ASSERT_TRUE(waitUntil([&] { return counts->friendUnreadCount() == 120; }));
    NewsListController *news = stream();
    CommunityHomeController *home = attachCommunityHomeController();

    expectFour(renderer->renderAll(page("CommunityHomePage.qml"), kSubdir, QStringLiteral("home-news"), framed({1280, 800}, onRoute())));
    for (QSize size : {QSize(1280, 800), QSize(393, 851)}) {
        SCOPED_TRACE(size.width());
        ASSERT_FALSE(renderer->render(page("CommunityHomePage.qml"), framed(size, onRoute())).isNull())
            << renderer->errorText().toStdString();
        EXPECT_TRUE(shown(size.width() >= 960 ? "newsDesk" : "newsFeed"));
        EXPECT_FALSE(shown("communityPublish")); // News: no publish button
        EXPECT_TRUE(shown("communityChat"));
        EXPECT_TRUE(texts().contains("99+")) << texts().join('|').toStdString();
        EXPECT_TRUE(texts().contains("Feed"));
        EXPECT_TRUE(texts().contains(news->stories()->stories().front().title));
    }

    // Moments (a slot until the moments feed lands): the publish button shows.
    home->setCurrentTab(1);
    expectFour(renderer->renderAll(page("CommunityHomePage.qml"), kSubdir, QStringLiteral("home-moments"), framed({1280, 800}, onRoute())));
    for (QSize size : {QSize(1280, 800), QSize(393, 851)}) {
        SCOPED_TRACE(size.width());
        ASSERT_FALSE(renderer->render(page("CommunityHomePage.qml"), framed(size, onRoute())).isNull());
        EXPECT_TRUE(shown("communityPublish"));
        EXPECT_TRUE(shown("communityMoments"));
        if (size.width() >= 960)
            EXPECT_EQ(textOf("communityTabName"), "Moments");
    }

    // The compact tab strip, and a swipe, move the tab.
    QMetaObject::invokeMethod(item("communityTab-News"), "clicked");
    EXPECT_EQ(home->currentTab(), 0);
    QQuickItem *pages = item("communityPages");
    ASSERT_TRUE(pages);
    pages->setProperty("currentIndex", 1); // where a swipe ends
    EXPECT_EQ(home->currentTab(), 1);

    // Both 0: no badge.
    notices.friendUnread[userId] = 0;
    // runTask() lets the refresh finish before the page is rendered again, so the new window
    // starts from the count of 0.
    runTask(counts->refreshFriendUnreadCount());
    ASSERT_FALSE(renderer->render(page("CommunityHomePage.qml"), framed({393, 851}, onRoute())).isNull());
    // contains() on a string list compares whole entries, so a "0" inside a longer text such as
    // "20 stories" does not count.
    EXPECT_FALSE(texts().contains("0"));
    EXPECT_FALSE(texts().contains("99+"));
}

TEST_F(CommunityRender, ThePublishButtonNeedsAHeader920Wide)
{
    stream();
    attachCommunityHomeController()->setCurrentTab(1);
    // One pixel on each side of the limit. The window stays 1280 wide and only the page inside it
    // changes, so the page's own width has to decide, not the window's.
    for (int width : {919, 920}) {
        SCOPED_TRACE(width);
        RenderOptions o;
        o.size = {1280, 800};
        const QByteArray qml = "import QtQuick\nimport Quorvi.Community\nItem { CommunityHomePage { width: "
                               + QByteArray::number(width) + "; height: 800 } }\n";
        ASSERT_FALSE(renderer->renderInline(qml, o).isNull()) << renderer->errorText().toStdString();
        // Makes sure the header spans the page; otherwise the widths 919 and 920 would not be the
        // ones the button is tested at.
        ASSERT_EQ(item("communityHeader")->width(), width);
        EXPECT_EQ(shown("communityPublish"), width >= 920);
        EXPECT_TRUE(shown("communityChat"));
    }
}

TEST_F(CommunityRender, TheSecurityTipsGateThePublishButton)
{
    stream();
    CommunityHomeController *home = attachCommunityHomeController();
    home->setCurrentTab(1);
    for (const QString &theme : renderThemes()) {
        for (QSize size : {QSize(393, 851), QSize(1280, 800)}) {
            SCOPED_TRACE((theme + QString::number(size.width())).toStdString());
            // The session and its stored values live through all four passes, and each pass ends
            // with the tips accepted. Without this reset the second pass would show no tips.
            users->writeUserValue(UserStoreKey::agree, false);
            RenderOptions o = framed(size, onRoute());
            o.themeMode = theme;
            ASSERT_FALSE(renderer->render(page("CommunityHomePage.qml"), o).isNull());

            // The first publish shows the tips; closing them stores nothing.
            QMetaObject::invokeMethod(item("communityPublish"), "clicked");
            ASSERT_TRUE(waitUntil([&] { return shown("securityTipsAgree"); }, 2000));
            save(QStringLiteral("security-tips-%1-%2").arg(size.width() >= 960 ? "desktop" : "phone", theme));
            const QStringList shownTexts = texts();
            for (const char *t : {"Security Tips", "1. Protect Your Account Information", "4. Contact Us Immediately for Suspicious Activity", "Agree"})
                EXPECT_TRUE(shownTexts.contains(QString::fromLatin1(t))) << t;
            // A point 12 pixels below the top edge, in the middle, lies outside the sheet in both
            // sizes. This is a real mouse click, since the tap has to reach whatever covers the
            // page behind the sheet.
            QTest::mouseClick(renderer->window(), Qt::LeftButton, {}, QPoint(size.width() / 2, 12)); // a tap outside
            ASSERT_TRUE(waitUntil([&] { return !shown("securityTipsAgree"); }, 2000));
            EXPECT_EQ(users->readUserValue<bool>(UserStoreKey::agree), false);

            // Again, and "Agree": accepted; the composer (not here yet) says so.
            const int toastsBefore = ToastCenter::instance()->serial() + ToastCenter::instance()->pendingCount();
            QMetaObject::invokeMethod(item("communityPublish"), "clicked");
            ASSERT_TRUE(waitUntil([&] { return shown("securityTipsAgree"); }, 2000));
            QMetaObject::invokeMethod(item("securityTipsAgree"), "clicked");
            ASSERT_TRUE(waitUntil([&] { return !shown("securityTipsAgree"); }, 2000));
            EXPECT_EQ(users->readUserValue<bool>(UserStoreKey::agree), true);
            EXPECT_EQ(ToastCenter::instance()->serial() + ToastCenter::instance()->pendingCount(), toastsBefore + 1);
            // The next publish does not show them.
            QMetaObject::invokeMethod(item("communityPublish"), "clicked");
            // There is no condition to wait for when something should stay away, so the sheet gets
            // 100 ms in which it could appear.
            spin(100);
            EXPECT_FALSE(shown("securityTipsAgree"));
            EXPECT_TRUE(renderer->errors().isEmpty()) << renderer->errorText().toStdString();
        }
    }
}

// The tips of a window widened from a phone's width: each text stands
// below the one before (the groups kept heights of another width and their
// texts ran into each other).
TEST_F(CommunityRender, TheSecurityTipsAfterAResize)
{
    stream();
    attachCommunityHomeController()->setCurrentTab(1);
    users->writeUserValue(UserStoreKey::agree, false);
    ASSERT_FALSE(renderer->render(page("CommunityHomePage.qml"), framed({393, 851}, onRoute())).isNull());
    for (QSize size : {QSize(1700, 900), QSize(393, 851)}) {
        SCOPED_TRACE(size.width());
        // Resizes the live window instead of rendering again, so the items keep their earlier
        // state and have to lay themselves out anew. The second pass goes back to the phone width
        // and covers the other direction.
        renderer->window()->resize(size);
        spin(300);
        QMetaObject::invokeMethod(item("communityPublish"), "clicked");
        ASSERT_TRUE(waitUntil([&] { return shown("securityTipsAgree"); }, 2000));
        spin(300);
        QList<QQuickItem *> lines;
        // Walks the visual children depth first; it is a std::function because a plain lambda
        // cannot call itself by name. Texts under a hidden parent are left out too, as isVisible()
        // is the effective visibility. Testing the class by name avoids Qt's private headers.
        std::function<void(QQuickItem *)> collect = [&](QQuickItem *at) {
            if (at->isVisible() && at->inherits("QQuickText") && !at->property("text").toString().isEmpty())
                lines << at;
            for (QQuickItem *child : at->childItems())
                collect(child);
        };
        ASSERT_TRUE(item("securityTipsColumn"));
        collect(item("securityTipsColumn"));
        // Guards the loop below: with no or only a few texts found it would pass without having
        // compared much.
        ASSERT_GE(lines.size(), 13);
        // The order of the child items need not be the order on screen, so the texts are sorted by
        // their top edge in scene coordinates, which are comparable across different parents.
        std::sort(lines.begin(), lines.end(), [](QQuickItem *a, QQuickItem *b) {
            return a->mapToScene({0, 0}).y() < b->mapToScene({0, 0}).y();
        });
        for (qsizetype n = 1; n < lines.size(); ++n) {
            const qreal end = lines[n - 1]->mapToScene({0, lines[n - 1]->height()}).y();
            // Allows one pixel for fractional positions: if a text ends at 100, the next may start
            // at 99 but not at 98.
            EXPECT_GE(lines[n]->mapToScene({0, 0}).y(), end - 1)
                << lines[n]->property("text").toString().toStdString() << " runs into "
                << lines[n - 1]->property("text").toString().toStdString();
        }
        // Closes the sheet, so that the next pass opens it afresh at the new width.
        QTest::mouseClick(renderer->window(), Qt::LeftButton, {}, QPoint(size.width() / 2, 12));
        ASSERT_TRUE(waitUntil([&] { return !shown("securityTipsAgree"); }, 2000));
    }
}

TEST_F(CommunityRender, TheNewsDeskWideAndNarrow)
{
    NewsListController *news = stream();
    expectFour(renderer->renderAll(page("NewsDeskView.qml"), kSubdir, QStringLiteral("news-desk"), framed()));
    // The narrow desk of a 1100 window.
    for (const QString &theme : renderThemes()) {
        RenderOptions o = framed({1100, 760});
        o.themeMode = theme;
        ASSERT_FALSE(renderer->render(page("NewsDeskView.qml"), o).isNull());
        save(QStringLiteral("news-desk-narrow-") + theme);
    }

    // Narrow below 1180 x 720, at the exact edges.
    struct Case {
        int width, height;
        // Each narrow case misses the limit by one pixel in one direction only, which shows that
        // either a small width or a small height is enough: 1179x720 and 1180x719 are narrow,
        // 1180x720 is not.
        bool narrow;
    } cases[] = {{1180, 720, false}, {1179, 720, true}, {1180, 719, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(QString("%1x%2").arg(c.width).arg(c.height).toStdString());
        RenderOptions o;
        // The window is larger than each desk in the cases, so the layout has to follow the view's
        // own size.
        o.size = {1300, 800};
        const QByteArray qml = QStringLiteral("import QtQuick\nimport Quorvi.Community\nItem { NewsDeskView { width: %1; height: %2 } }\n")
                                   .arg(c.width).arg(c.height).toUtf8();
        ASSERT_FALSE(renderer->renderInline(qml, o).isNull()) << renderer->errorText().toStdString();
        EXPECT_EQ(item("newsDeskList")->width(), c.narrow ? 300 : 352);
        EXPECT_EQ(textOf("newsDeskSubtitle"), c.narrow ? "20 stories" : "Scan the tape, pick a story, keep the article open on the right.");
        EXPECT_EQ(textOf("newsPaneSubtitle"), c.narrow ? "Keep the selected article open in the reading pane."
                                                       : "Read the selected article in a dedicated desktop reading pane.");
    }

    // The first story is selected and read; a story without a cover has no picture.
    EXPECT_EQ(textOf("newsDeskCount"), "20 stories");
    // Searched within the row, because the rows share the cover's object name and a search of the
    // whole window could find another row's.
    EXPECT_TRUE(findItem(item("newsDeskRow-0"), "newsDeskRowCover")->isVisible());
    EXPECT_FALSE(findItem(item("newsDeskRow-2"), "newsDeskRowCover")->isVisible());
    EXPECT_EQ(textOf("newsTitle"), news->stories()->stories().at(0).title);
    EXPECT_EQ(textOf("newsPaneRefreshLabel"), "Refresh");

    // A tap selects a row: its listed data at once, "Loading" until its detail.
    const QString id = sandbox::newsStreamStoryId(2);
    // The delay is set before the tap sends the request. It holds the reply back well beyond the
    // 60 ms spin below, which leaves time to check the loading state and save its picture.
    sandbox().state<sandbox::CommunitySandbox>().newsDetailDelayById[id] = stretchedMs(600);
    QMetaObject::invokeMethod(item("newsDeskRow-2"), "tapped");
    spin(60);
    EXPECT_EQ(news->selectedStoryId(), id);
    EXPECT_EQ(textOf("newsTitle"), news->stories()->stories().at(2).title);
    EXPECT_EQ(textOf("newsPaneRefreshLabel"), "Loading");
    EXPECT_FALSE(shown("newsPaneSource")); // the listed story has no source yet
    save(QStringLiteral("news-desk-loading"));
    ASSERT_TRUE(waitUntil([&] { return !news->isDetailLoading(); }));
    spin(60);
    EXPECT_EQ(textOf("newsPaneRefreshLabel"), "Refresh");
    EXPECT_TRUE(shown("newsPaneSource"));
    // Tapping the selected row again sends nothing; the refresh sends the detail again.
    const int asked = sandbox().countTo(sandbox::appPath(QStringLiteral("/app-api/v1/article/news-detail")));
    QMetaObject::invokeMethod(item("newsDeskRow-2"), "tapped");
    spin(60);
    EXPECT_EQ(sandbox().countTo(sandbox::appPath(QStringLiteral("/app-api/v1/article/news-detail"))), asked);
    QMetaObject::invokeMethod(item("newsPaneRefresh"), "clicked");
    // Checked with no spin in between: the click has to raise the loading flag at once. Otherwise
    // the wait below could pass before the request had even started.
    EXPECT_TRUE(news->isDetailLoading());
    ASSERT_TRUE(waitUntil([&] { return !news->isDetailLoading(); }));
    EXPECT_EQ(sandbox().countTo(sandbox::appPath(QStringLiteral("/app-api/v1/article/news-detail"))), asked + 1);
}

TEST_F(CommunityRender, TheCompactFeed)
{
    NewsListController *news = stream();
    expectFour(renderer->renderAll(page("NewsDeskView.qml"), kSubdir, QStringLiteral("news-feed"), framed({393, 851})));
    ASSERT_FALSE(renderer->render(page("NewsDeskView.qml"), framed({393, 851})).isNull());
    EXPECT_TRUE(shown("newsFeedList"));
    // A story without a cover still has its picture box, with the placeholder.
    QQuickItem *list = item("newsFeedList");
    // Scrolls down so that the third card exists in the item tree and is in place before it is
    // looked up.
    list->setProperty("contentY", 900);
    spin(120);
    QQuickItem *third = item("newsCard-2");
    ASSERT_TRUE(third);
    EXPECT_TRUE(findItem(third, "newsCardPicture")->isVisible());
    EXPECT_TRUE(findItem(third, "newsCardPlaceholder")->isVisible());

    // The end of the list asks for the next page.
    list->setProperty("contentY", list->property("contentHeight").toReal());
    ASSERT_TRUE(waitUntil([&] { return news->storyCount() == 40 && !news->isLoading(); }));

    // A card opens its story's page.
    list->setProperty("contentY", 0);
    spin(120);
    QMetaObject::invokeMethod(item("newsCard-0"), "tapped");
    AppNavigator *nav = AppNavigator::instance();
    EXPECT_EQ(nav->currentRoute(), QString::fromLatin1(communityroute::NewsDetail));
    // The navigator is one instance for the whole process; a route left on it would be there for
    // the next test.
    nav->pop();
}

TEST_F(CommunityRender, AnEmptyStream)
{
    // Has to come before stream(), which sends the request for the first page.
    sandbox().state<sandbox::CommunitySandbox>().newsStoryCount = 0;
    stream();
    expectFour(renderer->renderAll(page("NewsDeskView.qml"), kSubdir, QStringLiteral("news-empty"), framed()));
    for (QSize size : {QSize(1280, 800), QSize(393, 851)}) {
        ASSERT_FALSE(renderer->render(page("NewsDeskView.qml"), framed(size)).isNull());
        // The two layouts have an empty state of their own under different names, with the same
        // text.
        EXPECT_TRUE(shown(size.width() >= 960 ? "newsDeskEmpty" : "newsFeedEmpty"));
        EXPECT_TRUE(texts().contains("No data yet"));
    }
}
