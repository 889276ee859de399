#include "homefixture.h"

#include "chatdatabase.h"
#include "pagerender.h"
#include "routetesting.h"
#include "screenadapter.h"
#include "themecontroller.h"
#include "toastcenter.h"
#include "tradebucketstrip.h"
#include "userstatuscontroller.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <glib.h>

#include <atomic>
#include <mutex>

using namespace quorvi;

namespace {

// The path is joined from adjacent literals at compile time, so QUORVI_TEST_QML_DIR has to be a
// string literal. Several home pages may be registered with this one file, which repeats its item
// names: search below the section's own slot then.
const QUrl kSectionPage = QUrl::fromLocalFile(QStringLiteral(QUORVI_TEST_QML_DIR "/qml/SectionTestPage.qml"));
const QUrl kLoginPage = QUrl::fromLocalFile(QStringLiteral(QUORVI_TEST_QML_DIR "/../qml/RouteTestPage.qml"));

// The home route as the app shows it: in the route frame, on the page stack.
const QByteArray kHomeOnRouteStack = "import QtQuick\nimport Quorvi.Ui\n"
                                     "RouteHost { objectName: \"routeHost\"; initialRoute: \"/home\" }\n";

using test::findItem;

// The home frame is on the page stack and its page has finished moving in
// (a moving stack takes no input).
bool homeReady(QQuickItem *root)
{
    QQuickItem *stack = findItem(root, QStringLiteral("routeHost"));
    // The frame exists before the transition ends, so finding it is not enough: a click sent while
    // the stack is busy would be lost.
    return findItem(root, QStringLiteral("homeFrame")) && stack && !stack->property("busy").toBool();
}

// Accepts null, so it can be polled for an item that is not built yet. isVisible() takes the
// parents into account, but an item outside any scene can still report true, hence the window
// check. Being covered or scrolled out of view is not noticed.
bool shown(QQuickItem *item)
{
    return item && item->isVisible() && item->window();
}

// Counts what GLib itself complains of while it lives. A corrupted source
// of the event loop shows only there ("g_source_ref: assertion ... failed"),
// while the tests around it go on passing.
class GLibComplaints {
public:
    GLibComplaints()
    {
        // GLib calls a handler only when its mask holds every bit of the message's level. Without
        // the fatal and recursion flags, a critical message that also carries one of them would
        // pass by uncounted.
        const auto levels = GLogLevelFlags(G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING | G_LOG_FLAG_FATAL
                                           | G_LOG_FLAG_RECURSION);
        // GLib keeps the raw `this`, so the object must stay at its address until the destructor
        // removes the handler. Only the "GLib" domain is watched.
        m_handler = g_log_set_handler("GLib", levels, &GLibComplaints::record, this);
    }
    ~GLibComplaints() { g_log_remove_handler("GLib", m_handler); }
    // A copy would hold the same handler id and remove it a second time, while GLib went on
    // reporting to the original.
    GLibComplaints(const GLibComplaints &) = delete;
    GLibComplaints &operator=(const GLibComplaints &) = delete;

    int count() const { return m_count; }
    std::string first() const
    {
        std::lock_guard lock(m_mutex);
        return m_first;
    }

private:
    // Any thread's event loop may complain.
    static void record(const gchar *, GLogLevelFlags, const gchar *message, gpointer self)
    {
        auto *c = static_cast<GLibComplaints *>(self);
        // Only the call that sees the counter at 0 stores its text; later ones just count. After
        // three complaints count() is 3 and first() is still the earliest message, usually the one
        // nearest the cause.
        if (c->m_count++ == 0) {
            std::lock_guard lock(c->m_mutex);
            c->m_first = message ? message : "";
        }
    }

    guint m_handler = 0;
    std::atomic_int m_count = 0;
    // Mutable so that the const first() can lock it while another thread may be writing the text.
    mutable std::mutex m_mutex;
    std::string m_first;
};

class HomeFrameTest : public test::HomeFixture {
protected:
    void SetUp() override
    {
        test::HomeFixture::SetUp();
        // The base fixture does not reset the toast centre. A toast left from an earlier test
        // would make showing() true before this one has done anything.
        ToastCenter::instance()->reset();
    }
    void TearDown() override
    {
        // The window and its items go first, while the services they were built on are still
        // registered; the base tear-down then empties the locator.
        m_renderer.reset();
        ToastCenter::instance()->reset();
        test::HomeFixture::TearDown();
        // Checked last, so that complaints raised while the window and the services are destroyed
        // count too.
        EXPECT_EQ(m_glib.count(), 0) << "GLib: " << m_glib.first();
    }

    // Shows "/home" at a window size; answers false when it cannot be built.
    bool showHome(QSize size, const QString &theme = QStringLiteral("dark"))
    {
        // Each call builds a new window and drops the previous one, so item pointers from before
        // the call are stale. Loops over sizes must look everything up again.
        m_renderer = std::make_unique<test::PageRenderer>();
        test::RenderOptions o;
        o.size = size;
        o.themeMode = theme;
        o.frame = QStringLiteral("AppRouteFrame");
        o.ready = homeReady;
        m_image = m_renderer->renderInline(kHomeOnRouteStack, o);
        // Success needs both the picture and a registered HomeController, so a test may use home()
        // without a check once this has answered true.
        return !m_image.isNull() && home();
    }
    // The window follows a new size, as the app root feeds it to the screen adapter.
    void resize(QSize size)
    {
        // The adapter and the window are told separately, and both must hear of the size: the
        // inline page has no app root to pass it on. The spin gives the frame time to swap
        // layouts.
        ScreenAdapter::instance()->setWindowSize(size.width(), size.height());
        window()->resize(size);
        test::spin(30);
    }
    QImage grab(const QString &name)
    {
        test::spin(260); // let selection animations end
        QImage image = window()->grabWindow();
        // The picture is for looking at; the result of saving it is not checked and no expectation
        // rests on it.
        image.save(test::outputDir(QStringLiteral("home")) + QLatin1Char('/') + name + QStringLiteral(".png"));
        return image;
    }

    // Needs a renderer, so this, item() and everything built on them may be called only after
    // showHome or a render.
    QQuickWindow *window() const { return m_renderer->window(); }
    QQuickItem *item(const QString &name) const { return findItem(window()->contentItem(), name); }
    HomeController *home() const { return locator().find<HomeController>(); }
    // Asks whether the frame exists, not whether it is visible: a layout that was merely hidden
    // would still count as shown.
    bool desktopShown() const { return item(QStringLiteral("desktopFrame")) != nullptr; }
    bool compactShown() const { return item(QStringLiteral("compactFrame")) != nullptr; }

    void click(const QString &name)
    {
        QQuickItem *target = item(name);
        // A failed ASSERT leaves only this helper, not the test that called it, so the caller runs
        // on and should check the effect of the click itself.
        ASSERT_TRUE(shown(target)) << name.toStdString();
        // The event goes to a window position, not to the item: a 100 by 40 item at (10, 20) is
        // clicked at (60, 40), and whatever lies on top there receives it.
        const QPointF center = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(window(), Qt::LeftButton, {}, center.toPoint());
        test::spin(20);
    }
    QString text(const QString &name) const
    {
        QQuickItem *t = item(name);
        return t ? t->property("text").toString() : QString();
    }
    // The null check lets a failure message call this before anything has been rendered.
    QString errors() const { return m_renderer ? m_renderer->errorText() : QString(); }

    // Declared before the renderer and so constructed first and destroyed last: it listens for the
    // whole life of the window.
    GLibComplaints m_glib;
    std::unique_ptr<test::PageRenderer> m_renderer;
    QImage m_image;
};

} // namespace

TEST_F(HomeFrameTest, RendersBothLayoutsInBothThemes)
{
    test::plugUnreadCounts();
    // Registered before the page is built, so the frame finds its source at once. The plugged
    // reader adds the two counters, here 2 + 3 = 5.
    locator().put(new test::FakeUnreadCounts, Registration{{}, true, Scope::Session})->set(2, 3);
    users->writeUserValue(UserStoreKey::nickName, QStringLiteral("Ann Lee"));
    users->writeUserValue(UserStoreKey::fansNumber, QStringLiteral("12"));
    for (const test::RenderSize &size : test::renderSizes()) {
        for (const QString &theme : test::renderThemes()) {
            ASSERT_TRUE(showHome(size.size, theme)) << errors().toStdString();
            EXPECT_TRUE(m_renderer->errors().isEmpty()) << errors().toStdString();
            const QString base = QStringLiteral("home-%1-%2").arg(size.name, theme);
            grab(base);
            if (size.name == QLatin1String("desktop")) {
                EXPECT_TRUE(desktopShown());
                // The grab above has the frame as it opened; these are the sections chosen by
                // index. No wait is needed after a switch, since grab() waits before it takes the
                // picture.
                for (int s = 1; s <= 6; ++s) {
                    home()->switchHomeTab(s);
                    grab(base + QStringLiteral("-section%1").arg(s));
                }
            } else {
                EXPECT_TRUE(compactShown());
                home()->switchHomeTab(3);
                grab(base + QStringLiteral("-my"));
            }
            // Asked again because switching sections can raise QML errors that the first check
            // came too early to see.
            EXPECT_TRUE(m_renderer->errors().isEmpty()) << errors().toStdString();
        }
    }
}

TEST_F(HomeFrameTest, TheDesktopFrameStartsAt960)
{
    // 960 and 959 pin the breakpoint to the pixel. Each width builds the page anew; switching
    // layouts in a living window is left to the resize test below.
    for (auto [width, desktop] : {std::pair{960, true}, std::pair{959, false}, std::pair{1280, true}, std::pair{393, false}}) {
        ASSERT_TRUE(showHome(QSize(width, 800))) << errors().toStdString();
        EXPECT_EQ(desktopShown(), desktop) << width;
        EXPECT_EQ(compactShown(), !desktop) << width;
    }
}

TEST_F(HomeFrameTest, TheBottomTabsHoldTheirIconAndLabelAtEveryCompactWidth)
{
    // Above 600 the tab icons grow with the window; the bar grows with them,
    // so that no label is cut at its bottom edge.
    for (int width : {393, 601, 800, 940, 959}) {
        ASSERT_TRUE(showHome(QSize(width, 800))) << errors().toStdString();
        QQuickItem *bar = item(QStringLiteral("compactTabBar"));
        ASSERT_TRUE(bar);
        // The rectangle starts at (0, 0) because it is in the item's own coordinates; using the
        // item's x and y would count its position twice.
        const QRectF barRect = bar->mapRectToScene(QRectF(0, 0, bar->width(), bar->height()));
        for (int t = 0; t < 4; ++t) {
            QQuickItem *tab = item(QStringLiteral("compactTab%1").arg(t));
            // Searched below the tab, as all four labels share one name.
            QQuickItem *label = test::findItem(tab, QStringLiteral("compactTabLabel"));
            ASSERT_TRUE(tab && label) << t;
            const QRectF tabRect = tab->mapRectToScene(QRectF(0, 0, tab->width(), tab->height()));
            const QRectF text = label->mapRectToScene(QRectF(0, 0, label->width(), label->height()));
            // Label within tab and tab within bar together put the label within the bar. Touching
            // edges pass.
            EXPECT_TRUE(tabRect.contains(text) && barRect.contains(tabRect))
                << width << " tab " << t << ": label bottom " << text.bottom() << ", tab bottom " << tabRect.bottom();
        }
    }
}

TEST_F(HomeFrameTest, EverySectionsLastRowScrollsClearOfTheTabBar)
{
    // The floating bar lies over the sections' bottom and grows with its
    // icons above 600 px: scrolled to its end, a section's list shows its
    // last row above the bar at every compact width.
    test::ScopedHomePage market(QString::fromLatin1(homepage::MarketHomePage), kSectionPage);
    // The registrations last as long as these variables, so they must be named, stand before
    // showHome and live to the end of the test.
    test::ScopedHomePage community(QString::fromLatin1(homepage::CommunityHomePage), kSectionPage);
    test::ScopedHomePage trade(QString::fromLatin1(homepage::TradingAccountDesk), kSectionPage);
    test::ScopedHomePage my(QString::fromLatin1(homepage::MyInfoPage), kSectionPage);
    for (int width : {393, 600, 800, 959}) {
        ASSERT_TRUE(showHome(QSize(width, 851))) << errors().toStdString();
        QQuickItem *bar = item(QStringLiteral("compactTabBar"));
        ASSERT_TRUE(bar);
        const qreal barTop = bar->mapToScene(QPointF(0, 0)).y();
        for (int tab = 0; tab < 4; ++tab) {
            click(QStringLiteral("compactTab%1").arg(tab));
            QQuickItem *rows = test::findItem(item(QStringLiteral("compactPage%1").arg(tab)), QStringLiteral("sectionTestRows"));
            ASSERT_TRUE(shown(rows)) << width << " tab " << tab;
            // The end of the list, as far as a flick takes it.
            const qreal end = rows->property("originY").toReal() + rows->property("contentHeight").toReal()
                              + rows->property("bottomMargin").toReal() - rows->height();
            // With an origin of 0, 1800 of content, a bottom margin of 90 and a height of 851, the
            // end is 1800 + 90 - 851 = 1039, which leaves the last row 90 above the list's lower
            // edge. Without the margin in the sum the row would stop under the bar.
            rows->setProperty("contentY", end);
            test::spin(20);
            // Looked up only after the scroll, since a list view creates rows as they come into
            // reach.
            QQuickItem *last = test::findItem(rows, QStringLiteral("sectionTestRow29"));
            ASSERT_TRUE(last) << width << " tab " << tab;
            const qreal lastBottom = last->mapToScene(QPointF(0, last->height())).y();
            EXPECT_LE(lastBottom, barTop) << width << " tab " << tab << ": bar " << bar->height() << " high";
        }
    }
}

TEST_F(HomeFrameTest, RailAndPaddingsFollowTheWindowWidth)
{
    struct Case {
        int width;
        qreal rail, padding, gap;
    };
    // Each breakpoint is tried at its first pixel and the one before. The rail widens at 1440 and
    // 1680, while padding and gap step together at 1560 only.
    for (const Case c : {Case{1280, 196, 12, 10}, Case{1439, 196, 12, 10}, Case{1440, 216, 12, 10},
                         Case{1559, 216, 12, 10}, Case{1560, 216, 18, 16}, Case{1679, 216, 18, 16},
                         Case{1680, 232, 18, 16}}) {
        ASSERT_TRUE(showHome(QSize(c.width, 900))) << errors().toStdString();
        QQuickItem *rail = item(QStringLiteral("desktopRail"));
        QQuickItem *workspace = item(QStringLiteral("desktopWorkspace"));
        QQuickItem *frame = item(QStringLiteral("desktopFrame"));
        ASSERT_TRUE(rail && workspace && frame);
        // The breakpoints go by the window; the frame itself sits in the
        // route background's narrower panel.
        EXPECT_EQ(rail->width(), c.rail) << c.width;
        EXPECT_EQ(rail->x(), c.padding) << c.width;
        // At 1280 the workspace starts at 12 + 196 + 10 = 218, at 1680 at 18 + 232 + 16 = 266.
        // Whole numbers are exact in a qreal, so plain equality will do.
        EXPECT_EQ(workspace->x(), c.padding + c.rail + c.gap) << c.width;
        EXPECT_EQ(workspace->x() + workspace->width(), frame->width() - c.padding) << c.width;
    }
}

TEST_F(HomeFrameTest, TheTradeToolsLeaveTheTitleRowWhole)
{
    // The toolbar's box is 680 or 760 wide where there is room; at narrow
    // desktop widths it gives way to the title row beside it.
    struct Case {
        int width;
        qreal toolsWidth; // 0: narrower than the given box
    };
    for (const Case c : {Case{960, 0}, Case{1280, 0}, Case{1500, 680}, Case{1700, 760}}) {
        ASSERT_TRUE(showHome(QSize(c.width, 800))) << errors().toStdString();
        home()->switchHomeTab(1);
        test::spin(20);
        QQuickItem *tools = item(QStringLiteral("sectionTools"));
        QQuickItem *title = item(QStringLiteral("sectionTitle"));
        ASSERT_TRUE(tools && title);
        auto *titleRow = title->property("item").value<QQuickItem *>();
        ASSERT_TRUE(titleRow);
        // The implicit width is what the title needs, whatever width it was given. A row at x 300
        // that needs 240 ends at 540, and the tools may start no further left, or the title would
        // be cut.
        const qreal titleRight = titleRow->mapToScene(QPointF(titleRow->implicitWidth(), 0)).x();
        EXPECT_GE(tools->mapToScene(QPointF(0, 0)).x(), titleRight) << c.width;
        if (c.toolsWidth > 0)
            EXPECT_EQ(tools->width(), c.toolsWidth) << c.width;
        else
            EXPECT_LT(tools->width(), 680) << c.width;
    }
}

TEST_F(HomeFrameTest, CrossingTheBreakpointKeepsTheSelectedSection)
{
    ASSERT_TRUE(showHome(QSize(1280, 800))) << errors().toStdString();
    click(QStringLiteral("railItem4"));
    EXPECT_EQ(home()->tabIndex(), 4);

    // Compact: the index stays; no bottom tab is 4, so none is selected.
    resize(QSize(900, 800));
    // From here on items are looked up anew after each resize, because the frame they belonged to
    // may be gone.
    ASSERT_TRUE(compactShown());
    EXPECT_EQ(home()->tabIndex(), 4);
    for (int t = 0; t < 4; ++t)
        EXPECT_FALSE(item(QStringLiteral("compactTab%1").arg(t))->property("selected").toBool()) << t;

    // Back on the desktop the Chat section is still selected.
    resize(QSize(1280, 800));
    ASSERT_TRUE(desktopShown());
    EXPECT_TRUE(item(QStringLiteral("railItem4"))->property("selected").toBool());
    EXPECT_TRUE(shown(item(QStringLiteral("sectionPage4"))));

    // A bottom tab chosen in the compact frame is that index on the rail.
    resize(QSize(600, 800));
    // Only the number is shared between the layouts, not its meaning: index 3 is the "my" page in
    // the compact pictures but Community on the desktop.
    click(QStringLiteral("compactTab1"));
    EXPECT_EQ(home()->tabIndex(), 1);
    EXPECT_TRUE(item(QStringLiteral("compactTab1"))->property("selected").toBool());
    EXPECT_TRUE(shown(item(QStringLiteral("compactPage1"))));
    resize(QSize(1280, 800));
    EXPECT_TRUE(item(QStringLiteral("railItem1"))->property("selected").toBool());
    EXPECT_TRUE(m_renderer->errors().isEmpty()) << errors().toStdString();
}

TEST_F(HomeFrameTest, SectionHeaders)
{
    ASSERT_TRUE(showHome(QSize(1280, 800))) << errors().toStdString();
    home()->switchHomeTab(5);
    test::spin(20);
    // shown() is false for a missing item as well, so a header that is not built passes just as a
    // hidden one does.
    EXPECT_FALSE(shown(item(QStringLiteral("sectionHeader"))));
    EXPECT_TRUE(shown(item(QStringLiteral("sectionPage5"))));

    home()->switchHomeTab(6);
    test::spin(20);
    EXPECT_TRUE(shown(item(QStringLiteral("sectionHeader"))));
    EXPECT_FALSE(shown(item(QStringLiteral("sectionDescription"))));
    EXPECT_TRUE(shown(item(QStringLiteral("profileRow"))));

    // Community: the unread chip and the theme's mode, live.
    home()->switchHomeTab(3);
    test::spin(20);
    // No unread source is plugged in this test, and the chip then reads 0.
    EXPECT_EQ(item(QStringLiteral("unreadChip"))->property("value").toString(), "0");
    EXPECT_EQ(item(QStringLiteral("modeChip"))->property("value").toString(), "Dark");
    // There is no spin before the next check: the chip has to follow the theme within this very
    // call.
    ThemeController::instance()->setThemeModeNow(QStringLiteral("light"));
    EXPECT_EQ(item(QStringLiteral("modeChip"))->property("value").toString(), "Light");
}

TEST_F(HomeFrameTest, SectionPagesAreBuiltTogetherAndKeptWhileTheSectionChanges)
{
    test::ScopedHomePage trade(QString::fromLatin1(homepage::TradingAccountDesk), kSectionPage);
    test::ScopedHomePage my(QString::fromLatin1(homepage::MyInfoPage), kSectionPage);
    ASSERT_TRUE(showHome(QSize(1280, 800))) << errors().toStdString();
    home()->switchHomeTab(1);
    test::spin(20);
    QQuickItem *tradeSlot = item(QStringLiteral("sectionPage1"));
    QQuickItem *mySlot = item(QStringLiteral("sectionPage6"));
    ASSERT_TRUE(tradeSlot && mySlot);
    // A QPointer turns null when its page is destroyed. A rebuilt page therefore fails the
    // comparison below even if it landed at the same address.
    QPointer<QQuickItem> tradePage = tradeSlot->property("page").value<QQuickItem *>();
    QPointer<QQuickItem> myPage = mySlot->property("page").value<QQuickItem *>();
    // Both built at once, the trade desk in its trading form.
    ASSERT_TRUE(tradePage && myPage);
    EXPECT_TRUE(tradePage->property("tradingForm").toBool());
    EXPECT_TRUE(shown(tradePage));
    // Built but not on screen: a page's existence and its visibility are separate here.
    EXPECT_FALSE(shown(myPage));

    home()->switchHomeTab(6);
    test::spin(20);
    EXPECT_TRUE(shown(myPage));
    home()->switchHomeTab(4);
    test::spin(20);
    // A section whose page does not exist yet shows the empty state.
    EXPECT_FALSE(item(QStringLiteral("sectionPage4"))->property("registered").toBool());
    home()->switchHomeTab(1);
    test::spin(20);
    EXPECT_EQ(tradeSlot->property("page").value<QQuickItem *>(), tradePage.data());
    EXPECT_TRUE(myPage);
}

TEST_F(HomeFrameTest, ToolsOpenTheirPagesOnTopOfTheFrame)
{
    test::ScopedHomePage watchlist(QString::fromLatin1(homepage::WatchlistPage), kSectionPage);
    ASSERT_TRUE(showHome(QSize(1280, 800))) << errors().toStdString();
    home()->switchHomeTab(1);
    test::spin(20);
    QQuickItem *stack = item(QStringLiteral("routeHost"));
    ASSERT_TRUE(stack);
    // Depth 1 is the home frame alone; the tools below are judged by whether they add to it.
    EXPECT_EQ(stack->property("depth").toInt(), 1);

    // A tool whose page does not exist yet says so.
    click(QStringLiteral("toolHistory"));
    ASSERT_TRUE(test::waitUntil([] { return ToastCenter::instance()->showing(); }));
    EXPECT_EQ(ToastCenter::instance()->message(), "Coming soon, stay tuned");
    // The missing page must not be pushed either, which a check of the toast alone would not show.
    EXPECT_EQ(stack->property("depth").toInt(), 1);

    click(QStringLiteral("toolFocus"));
    ASSERT_TRUE(test::waitUntil([&] { return stack->property("depth").toInt() == 2; }));
    // The navigator knows the page on top; back returns to the frame.
    EXPECT_EQ(AppNavigator::instance()->currentRoute(), QString::fromLatin1(homepage::WatchlistPage));
    // The navigator's route and the stack's depth are two records of one navigation, so both are
    // checked, after the push and after the pop.
    ASSERT_TRUE(AppNavigator::instance()->pop());
    ASSERT_TRUE(test::waitUntil([&] { return stack->property("depth").toInt() == 1; }));
    EXPECT_EQ(AppNavigator::instance()->currentRoute(), QStringLiteral("/home"));
}

TEST_F(HomeFrameTest, TheRailsSupportEntryOpensTheWebPage)
{
    // A stand-in for the web page, which needs the web engine.
    test::ScopedHomePage web(QString::fromLatin1(homepage::InAppWebPage), kSectionPage);
    ASSERT_TRUE(showHome(QSize(1280, 800))) << errors().toStdString();
    QQuickItem *stack = item(QStringLiteral("routeHost"));
    ASSERT_TRUE(stack);
    click(QStringLiteral("railSupport"));
    ASSERT_TRUE(test::waitUntil([&] { return stack->property("depth").toInt() == 2; }));
    EXPECT_EQ(AppNavigator::instance()->currentRoute(), QString::fromLatin1(homepage::InAppWebPage));
    // The stack's current item wraps the page, and the properties under test sit on the page
    // inside it.
    auto *top = stack->property("currentItem").value<QQuickItem *>();
    ASSERT_TRUE(top);
    auto *page = top->property("page").value<QQuickItem *>();
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->property("withSession").toBool());
    EXPECT_FALSE(page->property("allowExternal").toBool());
    // A toast here would be the "Coming soon" answer given for an unregistered page.
    EXPECT_FALSE(ToastCenter::instance()->showing());
    EXPECT_TRUE(m_renderer->errors().isEmpty()) << errors().toStdString();
}

TEST_F(HomeFrameTest, TheOrderDialogSavesEveryMove)
{
    plugOrdersWorkspace(1);
    ASSERT_TRUE(showHome(QSize(1280, 800))) << errors().toStdString();
    home()->switchHomeTab(1);
    test::spin(20);
    // The workspace is created by the first lookup through the plugged source, so it can be found
    // only after the trade section has asked for it.
    auto *workspace = locator().find<test::FakeOrdersWorkspace>();
    ASSERT_TRUE(workspace);
    EXPECT_EQ(item(QStringLiteral("bucketChips"))->property("count").toInt(), 3);
    grab(QStringLiteral("trade-strip"));

    click(QStringLiteral("editBuckets"));
    QQuickItem *row = nullptr;
    // The lambda also stores the row it finds, which the drag below starts from.
    ASSERT_TRUE(test::waitUntil([&] { return shown(row = item(QStringLiteral("bucketRow0"))); }));
    // Lets the dialog settle, since the drag's start point is computed once from the row's
    // position.
    test::spin(200);
    grab(QStringLiteral("trade-order-dialog"));

    // Drag the first row behind the third.
    const QPointF start = row->mapToScene(QPointF(40, row->height() / 2));
    const QPoint from = start.toPoint();
    // The drag goes in steps of 8 because a single jump may not be recognised as one. From the
    // middle of the first row it covers 2.6 row heights and ends 3.1 below that row's top, past
    // the third row when rows lie flush.
    QTest::mousePress(window(), Qt::LeftButton, {}, from);
    for (int dy = 8; dy <= int(row->height() * 2.6); dy += 8)
        QTest::mouseMove(window(), from + QPoint(0, dy), 5);
    QTest::mouseRelease(window(), Qt::LeftButton, {}, from + QPoint(0, int(row->height() * 2.6)));
    test::spin(20);
    // One drag of many mouse moves makes exactly one save.
    ASSERT_EQ(workspace->saved.size(), 1);
    EXPECT_EQ(workspace->saved.first(), QStringList({"Forex", "Crypto", "Stock"}));

    // "OK" closes the dialog and saves nothing more.
    click(QStringLiteral("bucketOrderOk"));
    EXPECT_EQ(workspace->saved.size(), 1);
}

TEST_F(HomeFrameTest, ShareOpensTheInviteDialogOverTheFrame)
{
    test::ScopedHomePage share(QString::fromLatin1(homepage::ShareInviteDialog), kSectionPage);
    ASSERT_TRUE(showHome(QSize(1280, 800))) << errors().toStdString();
    home()->switchHomeTab(6);
    test::spin(20);
    click(QStringLiteral("shareQrCode"));
    QQuickItem *page = nullptr;
    ASSERT_TRUE(test::waitUntil([&] { return shown(page = item(QStringLiteral("sectionTestPage"))); }));
    grab(QStringLiteral("share-invite-dialog"));
    EXPECT_LE(page->width(), 520 - 56);
    EXPECT_TRUE(m_renderer->errors().isEmpty()) << errors().toStdString();
}

TEST_F(HomeFrameTest, CopyLinkPutsTheInviteOnTheClipboardWithAToast)
{
    // Written before the page is built, so the copied text is the stored short id itself.
    users->writeUserValue(UserStoreKey::shortId, QStringLiteral("AB12"));
    ASSERT_TRUE(showHome(QSize(1280, 800))) << errors().toStdString();
    home()->switchHomeTab(6);
    test::spin(20);
    click(QStringLiteral("copyLink"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "AB12");
    ASSERT_TRUE(test::waitUntil([] { return ToastCenter::instance()->showing(); }));
    EXPECT_EQ(ToastCenter::instance()->message(), "Copied");
}

TEST_F(HomeFrameTest, LogoutFromTheRailEndsOnLoginWithThePerUserServicesGone)
{
    test::ScopedRoute login(QStringLiteral("/login"), kLoginPage, RouteBinding{});
    signIn();
    // Makes sure the service runs beforehand; otherwise its absence after the logout would prove
    // nothing.
    ASSERT_TRUE(locator().isRegistered<UserStatusController>());
    // The app root, which replaces the page stack when the switch asks.
    m_renderer = std::make_unique<test::PageRenderer>();
    // showHome is not used, as its inline host has no app root. The route is set on the navigator
    // before the root is rendered, so the root opens on "/home".
    ASSERT_TRUE(AppNavigator::instance()->replaceAll(QStringLiteral("/home")));
    test::RenderOptions o;
    o.ready = homeReady;
    ASSERT_FALSE(m_renderer->render(QUrl(QStringLiteral("qrc:/Quorvi/Ui/AppRoot.qml")), o).isNull()) << errors().toStdString();
    test::ClockSpeed fast(20);

    click(QStringLiteral("railLogout"));
    EXPECT_FALSE(app->isSignedIn());
    EXPECT_EQ(AppNavigator::instance()->routes(), QStringList{QStringLiteral("/login")});
    // The sign-in state and the route change within the click, but the services and the old frame
    // go later, so from here on the test waits.
    ASSERT_TRUE(test::waitUntil([] { return !locator().isRegistered<UserStatusController>(); }));
    EXPECT_FALSE(locator().isRegistered<ChatDatabase>());
    ASSERT_TRUE(test::waitUntil([] { return !locator().isRegistered<HomeController>(); }));
    // The login page replaced the home frame.
    ASSERT_TRUE(test::waitUntil([&] { return item(QStringLiteral("homeFrame")) == nullptr; }));
    EXPECT_NE(item(QStringLiteral("routeTestPage")), nullptr);
}



