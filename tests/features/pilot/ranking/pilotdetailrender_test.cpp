// The pilot detail page rendered at both window sizes in both themes (PNGs
// under <build>/test-output/pilot) from the sandbox's pilots, and what it
// shows: the figures, both charts' pages, one's own page without follow,
// a pilot without description or trend, the loading state, the period
// picker, and the ranking home's charts with several day counts.
#include "pagerender.h"
#include "pilotdata.h"
#include "pilotdetailcontroller.h"
#include "pilotrankinghomecontroller.h"
#include "sandboxfixture.h"
#include "sessionservices.h"
#include "userstatuscontroller.h"

#include <QQuickItem>
#include <QQuickWindow>

#include "qtprinters.h"

using namespace quorvi;
using namespace quorvi::test;

namespace {

// Signs in to the sandbox, renders a page and looks up its items by object name to check what it
// shows. renderAll writes the image files, four being expected, while render puts up one live page
// for the checks to read. The lookup helpers go through the renderer's root item, so they need a
// successful render first and describe the page rendered last. Replies or state that a page should
// meet have to be set in the sandbox before that page is rendered. Controllers sit in the shared
// locator, so they are cleared or removed before new ones are put there.
const QString kSubdir = QStringLiteral("pilot");

QUrl page(const char *file)
{
    return QUrl(QStringLiteral("qrc:/Quorvi/PilotRanking/") + QLatin1String(file));
}

class PilotDetailRender : public SandboxTest {
protected:
    // The order matters: the old session goes first, then the sign-in, and only then the status
    // controller, which belongs to the new session. Its refresh runs to the end here, so a page
    // rendered afterwards already finds the user's status.
    void start(const QString &email)
    {
        locator().clearSession();
        signInAs(email, false);
        auto *status = locator().put(new UserStatusController, sessionPermanent());
        runTask(status->refreshUserStatus(true));
    }
    // With waitLoaded false no ready condition is set. A page whose answer never comes needs that,
    // since its loading flag would never drop. The name and rank in the route arguments are the
    // same for whichever userId is asked for.
    RenderOptions detail(const QString &userId, QSize size = {1280, 800}, bool waitLoaded = true)
    {
        RenderOptions o;
        o.frame = QStringLiteral("AppRouteFrame");
        o.size = size;
        o.properties = {{"routeArguments", QVariantMap{{"userId", userId}, {"userName", "Lena Hoffmann"}, {"avatarUrl", ""}, {"rank", 2}}}};
        if (waitLoaded)
            o.ready = [](QQuickItem *root) {
                // The page item may not exist yet when this is asked, so a null item counts as not
                // ready.
                QQuickItem *p = findItem(root, QStringLiteral("pilotDetailPage"));
                return p && !p->property("loading").toBool();
            };
        o.settleMs = 150;
        return o;
    }
    void expectFour(const QStringList &files) { EXPECT_EQ(files.size(), 4) << renderer.errorText().toStdString(); }
    // A missing item gives "(missing)" and not an empty text, so a failed comparison tells a lost
    // item from one without text.
    QString textOf(const char *name) const
    {
        QQuickItem *item = findItem(renderer.rootItem(), QString::fromLatin1(name));
        return item ? item->property("text").toString() : QStringLiteral("(missing)");
    }
    // isVisible is also false when a parent is hidden. A missing item gives false as well, so
    // expecting false passes both for an item that is hidden and for one that was never created.
    bool shown(const char *name) const
    {
        QQuickItem *item = findItem(renderer.rootItem(), QString::fromLatin1(name));
        return item && item->isVisible();
    }
    // Null when there is no page, or when its controller property holds another type; tests assert
    // the pointer before using it.
    PilotDetailController *controllerOfPage() const
    {
        QQuickItem *p = findItem(renderer.rootItem(), QStringLiteral("pilotDetailPage"));
        return p ? p->property("controller").value<PilotDetailController *>() : nullptr;
    }

    PageRenderer renderer;
};

} // namespace

TEST_F(PilotDetailRender, APilotWithEveryFigure)
{
    start(QStringLiteral("demo@quorvi.test"));
    expectFour(renderer.renderAll(page("PilotDetailPage.qml"), kSubdir, QStringLiteral("detail"), detail(QStringLiteral("200001"))));
    for (QSize size : {QSize(1280, 800), QSize(393, 851)}) {
        SCOPED_TRACE(size.width());
        ASSERT_FALSE(renderer.render(page("PilotDetailPage.qml"), detail(QStringLiteral("200001"), size)).isNull())
            << renderer.errorText().toStdString();
        EXPECT_EQ(textOf("followersValue"), QStringLiteral("1800"));
        EXPECT_EQ(textOf("detailName"), QStringLiteral("Lena Hoffmann"));
        EXPECT_EQ(textOf("overviewTotalProfit"), QStringLiteral("98,765.43"));
        EXPECT_EQ(textOf("analysisRoi"), QStringLiteral("4.94"));
        EXPECT_EQ(textOf("periodLabel"), QStringLiteral("30 Days"));
        EXPECT_TRUE(shown("trendChartItem"));
        EXPECT_TRUE(shown("distributionDonut"));
        // The two sizes lie on either side of the 960 pixel limit: 393 gets the compact pill and
        // button, 1280 the desktop tiles.
        EXPECT_TRUE(shown(size.width() < 960 ? "followPill" : "followTile"));
        EXPECT_TRUE(shown(size.width() < 960 ? "followOrderButton" : "followOrderTile"));
        EXPECT_TRUE(shown("ordersEmpty"));
        if (size.width() < 960) {
            // The analysis grid: two columns side by side, none drawn over
            // the other (the win-loss cell once squeezed both into a few pixels).
            const auto rect = [&](const char *name) {
                // Scene coordinates make cells with different parents comparable. A missing item
                // gives an empty rectangle at 0, so the width check below fails for a lost
                // analysisRoi.
                QQuickItem *i = findItem(renderer.rootItem(), QString::fromLatin1(name));
                return i ? i->mapRectToScene(QRectF(0, 0, i->width(), i->height())) : QRectF();
            };
            const QRectF roi = rect("analysisRoi"), copiers = rect("analysisCopiers");
            const QRectF assets = rect("analysisFollowAssets"), winLoss = rect("analysisWinLoss");
            EXPECT_GE(roi.width(), 100.0);
            EXPECT_LE(roi.right(), copiers.left());
            EXPECT_LE(assets.right(), winLoss.left());
            EXPECT_GE(assets.top(), roi.bottom());
        }
    }

    // The profit-loss page and the symbol page, swiped to.
    RenderOptions second = detail(QStringLiteral("200001"));
    // The page indexes and the scroll position are set only once loading is over, when the content
    // has its real height.
    second.ready = [](QQuickItem *root) {
        QQuickItem *p = findItem(root, QStringLiteral("pilotDetailPage"));
        if (!p || p->property("loading").toBool())
            return false;
        findItem(root, QStringLiteral("trendPages"))->setProperty("currentIndex", 1);
        findItem(root, QStringLiteral("distributionPages"))->setProperty("currentIndex", 1);
        // The lower half of the page: the analysis, the trend and the orders.
        QQuickItem *scroll = findItem(root, QStringLiteral("detailScroll"));
        // Goes four fifths of the way down: content of 2000 in a view of 800 leaves 1200 to
        // scroll, so contentY becomes 960. The max keeps it at 0 when the content is shorter than
        // the view.
        scroll->setProperty("contentY", std::max(0.0, scroll->property("contentHeight").toDouble() - scroll->height()) * 0.8);
        return true;
    };
    // Longer than the 150 ms of detail, so that the page changes and the scroll made in ready can
    // settle before the picture is taken.
    second.settleMs = 600;
    expectFour(renderer.renderAll(page("PilotDetailPage.qml"), kSubdir, QStringLiteral("detail-second-pages"), second));

    // A follow moves the followers figure on the page.
    ASSERT_FALSE(renderer.render(page("PilotDetailPage.qml"), detail(QStringLiteral("200001"))).isNull());
    PilotDetailController *c = controllerOfPage();
    ASSERT_TRUE(c);
    // The page is not rendered again after the follow: the figure has to go from 1800 to 1801 on
    // the live page, through its controller.
    runTask(c->togglePilotDetailFollowTask());
    spin(50);
    EXPECT_EQ(textOf("followersValue"), QStringLiteral("1801"));
}

TEST_F(PilotDetailRender, OnesOwnPageAndSparsePilots)
{
    start(QStringLiteral("pilot@quorvi.test"));
    // userId is read after start, because it has to be the id of the user just signed in for the
    // page to be one's own.
    expectFour(renderer.renderAll(page("PilotDetailPage.qml"), kSubdir, QStringLiteral("detail-own"), detail(app->userId())));
    for (QSize size : {QSize(1280, 800), QSize(393, 851)}) {
        SCOPED_TRACE(size.width());
        ASSERT_FALSE(renderer.render(page("PilotDetailPage.qml"), detail(app->userId(), size)).isNull());
        // The three forms of the follow control are checked at both sizes, so neither layout may
        // bring one back.
        EXPECT_FALSE(shown("followPill"));
        EXPECT_FALSE(shown("followIcon"));
        EXPECT_FALSE(shown("followTile"));
        // The compact copy-trade button stays on one's own page; the desktop tile does not.
        EXPECT_EQ(shown("followOrderButton"), size.width() < 960);
        EXPECT_FALSE(shown("followOrderTile"));
    }

    // No description ("--" on the desktop), copiers that never change and only losses.
    expectFour(renderer.renderAll(page("PilotDetailPage.qml"), kSubdir, QStringLiteral("detail-flat"), detail(QStringLiteral("200003"))));
    // Rendered once more alone at the default 1280 by 800, because "--" is what the desktop layout
    // shows.
    ASSERT_FALSE(renderer.render(page("PilotDetailPage.qml"), detail(QStringLiteral("200003"))).isNull());
    EXPECT_EQ(textOf("detailDescription"), QStringLiteral("--"));
    // No trend chart: both pages say so; one trend point and nine symbols.
    expectFour(renderer.renderAll(page("PilotDetailPage.qml"), kSubdir, QStringLiteral("detail-no-trend"), detail(QStringLiteral("200002"))));
    ASSERT_FALSE(renderer.render(page("PilotDetailPage.qml"), detail(QStringLiteral("200002"))).isNull());
    EXPECT_TRUE(shown("trendEmpty"));
    EXPECT_FALSE(shown("trendChartItem"));
    expectFour(renderer.renderAll(page("PilotDetailPage.qml"), kSubdir, QStringLiteral("detail-sparse"), detail(QStringLiteral("200004"))));
}

TEST_F(PilotDetailRender, LoadingAndThePeriodPicker)
{
    start(QStringLiteral("demo@quorvi.test"));
    // This reply has to hold for the four pictures and for the single render after them, so it is
    // set until clearScripts and not queued for one request.
    sandbox().setReply(sandbox::appPath(QStringLiteral("/app-api/v1/pilot/detail")), sandbox::Reply::noAnswer());
    expectFour(renderer.renderAll(page("PilotDetailPage.qml"), kSubdir, QStringLiteral("detail-loading"),
                                  detail(QStringLiteral("200001"), {1280, 800}, false)));
    ASSERT_FALSE(renderer.render(page("PilotDetailPage.qml"), detail(QStringLiteral("200001"), {1280, 800}, false)).isNull());
    EXPECT_TRUE(shown("chartSectionPlaceholder"));
    // While the detail is loading, the follow tile is held back but the copy-trade tile is already
    // there.
    EXPECT_FALSE(shown("followTile"));
    EXPECT_TRUE(shown("followOrderTile"));
    // Has to come before the next render, which waits for loading to end and would never get its
    // answer otherwise.
    sandbox().clearScripts();

    // The picker's 7 days: the label at once, the figures with the answer.
    ASSERT_FALSE(renderer.render(page("PilotDetailPage.qml"), detail(QStringLiteral("200001"))).isNull());
    PilotDetailController *c = controllerOfPage();
    ASSERT_TRUE(c);
    QMetaObject::invokeMethod(findItem(renderer.rootItem(), QStringLiteral("periodPicker")), "clicked");
    QQuickItem *seven = nullptr;
    // The menu entry is searched from the window's content item, because a popup is not a child of
    // the page. The lambda stores what it finds on each try, so seven is set and visible once the
    // wait succeeds.
    ASSERT_TRUE(waitUntil([&] { return (seven = findItem(renderer.window()->contentItem(), QStringLiteral("period7"))) && seven->isVisible(); }));
    QMetaObject::invokeMethod(seven, "triggered");
    // Read without waiting, so the label may not depend on the answer.
    EXPECT_EQ(textOf("periodLabel"), QStringLiteral("7 Days"));
    // The ROI going from the 4.94 of 30 days to 1.28 marks the arrival of the new answer; the
    // total profit is then read without another wait.
    ASSERT_TRUE(waitUntil([&] { return textOf("analysisRoi") == QStringLiteral("1.28"); }));
    EXPECT_EQ(textOf("analysisTotalProfit"), QStringLiteral("6,666.65"));
    EXPECT_EQ(sandbox().lastRequestTo(sandbox::appPath(QStringLiteral("/app-api/v1/pilot/get-stat-data")))->json().value("days").toInt(), 7);
}

TEST_F(PilotDetailRender, RankingHomeChartsByDayCount)
{
    start(QStringLiteral("demo@quorvi.test"));
    // 0 is the empty chart, 7 the largest count that fits without scrolling, 8 the first that
    // scrolls, and 10 has a higher maximum.
    for (int days : {0, 7, 8, 10}) {
        SCOPED_TRACE(days);
        sandbox().state<sandbox::PilotSandbox>().ratioChartDays = days;
        // The day count is set first and the old controller removed, so that the new one asks for
        // its chart with this count. Six leaderboard entries show that the board has come; the
        // spin leaves time for the other answers.
        locator().remove<PilotRankingHomeController>();
        auto *home = locator().put(new PilotRankingHomeController);
        ASSERT_TRUE(waitUntil([&] { return home->leaderboardCount() == 6; }));
        spin(100);
        RenderOptions o;
        o.frame = QStringLiteral("AppRouteFrame");
        // Scrolled to the end, where the ratio card is.
        o.ready = [](QQuickItem *root) {
            QQuickItem *scroll = findItem(root, QStringLiteral("rankingHomeScroll"));
            if (!scroll)
                return false;
            scroll->setProperty("contentY", std::max(0.0, scroll->property("contentHeight").toDouble() - scroll->height()));
            return true;
        };
        expectFour(renderer.renderAll(page("PilotRankingHomePage.qml"), kSubdir, QStringLiteral("home-ratio-%1").arg(days), o));
        ASSERT_FALSE(renderer.render(page("PilotRankingHomePage.qml"), o).isNull());
        QQuickItem *bars = findItem(renderer.rootItem(), QStringLiteral("ratioBars"));
        ASSERT_TRUE(bars);
        EXPECT_EQ(bars->property("scrolls").toBool(), days > 7);
        // An empty chart still has an axis, up to 10. With 7 and 8 days the maximum is 72, with 10
        // days it is 84.
        EXPECT_EQ(bars->property("maxY").toInt(), days == 0 ? 10 : days == 10 ? 84 : 72);
        if (days == 8)
            EXPECT_DOUBLE_EQ(bars->implicitWidth(), 460);
    }
}
