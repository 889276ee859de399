// The pilot pages rendered at both window sizes in both themes (PNGs under
// <build>/test-output/pilot) from the sandbox's rankings, and what they show:
// losses with their sign, the my-rank card only for a pilot, the summary of
// one's own row without the follow button, the search history and results.
#include "pagerender.h"
#include "pilotfigures.h"
#include "pilotrankinghomecontroller.h"
#include "pilotrankinglistcontroller.h"
#include "pilotsearchcontroller.h"
#include "sandboxfixture.h"
#include "sessionservices.h"
#include "userstatuscontroller.h"

#include <QJsonDocument>
#include <QQuickItem>
#include <QTest>
#include <QQuickWindow>

#include "qtprinters.h"

using namespace quorvi;
using namespace quorvi::test;

namespace {

// The renderAll calls and the outputDir() paths of the shots saved by hand share this name, so
// both kinds of PNG end up in one folder.
const QString kSubdir = QStringLiteral("pilot");

QUrl page(const char *file)
{
    return QUrl(QStringLiteral("qrc:/Quorvi/PilotRanking/") + QLatin1String(file));
}

QStringList textsOf(QQuickItem *root)
{
    return visibleTexts(root);
}

// Every item of the window's scene, popups included.
QStringList windowTexts(QQuickWindow *window)
{
    // Without a window the list is empty, so a check that a text is shown fails instead of reading
    // through null. A check that a text is absent would pass on it, so keep a positive check
    // beside it, as "Details" stands beside "Follow" below.
    return window ? textsOf(window->contentItem()) : QStringList();
}

class PilotRender : public SandboxTest {
protected:
    // Each test calls this first. The old session is cleared before the sign-in, and the status
    // controller is created after it, so that the refresh runs for the new user and is over before
    // a page is rendered.
    void start(const QString &email)
    {
        locator().clearSession();
        signInAs(email, false);
        auto *status = locator().put(new UserStatusController, sessionPermanent());
        runTask(status->refreshUserStatus(true));
    }
    // Replaces any earlier list controller, so that one call's arguments cannot leak into the
    // next, and returns once its loading has ended. Called without arguments it gives the
    // controller's default ranking. The pages are not handed this pointer; it is registered with
    // the locator before they are rendered.
    PilotRankingListController *list(const QVariantMap &arguments = {})
    {
        locator().remove<PilotRankingListController>();
        auto *c = locator().put(new PilotRankingListController);
        c->applyArguments(arguments);
        // This has to be EXPECT: ASSERT leaves with a bare return, which does not compile in a
        // function that returns a value. After a timeout the test is marked as failed but still
        // gets its controller.
        EXPECT_TRUE(waitUntil([&] { return !c->isLoading(); }));
        spin(60);
        return c;
    }
    // Two window sizes times two themes make four files. A shorter list means a picture is
    // missing, and the renderer's error text is printed with the failure.
    void expectFour(const QStringList &files) { EXPECT_EQ(files.size(), 4) << renderer.errorText().toStdString(); }
    // Options for a page inside the app's route frame. The default is the desktop size; single
    // renders pass 393 x 851 for the phone layout.
    RenderOptions framed(QSize size = {1280, 800})
    {
        RenderOptions o;
        o.frame = QStringLiteral("AppRouteFrame");
        o.size = size;
        return o;
    }
    // Framed, and once the named item is there, pressed (a row, a button).
    RenderOptions framedPressing(const QString &name, QSize size = {1280, 800})
    {
        RenderOptions o = framed(size);
        // The name is captured by value because the lambda leaves this function inside the options
        // and could outlive the caller's string. It answers false while the item is missing, and
        // presses in the same call that first finds it.
        o.ready = [name](QQuickItem *root) {
            QQuickItem *item = findItem(root, name);
            // Invokes clicked by name and sends no mouse event, so the press does not depend on
            // where the item lies in the window.
            if (item)
                QMetaObject::invokeMethod(item, "clicked");
            return item != nullptr;
        };
        return o;
    }

    // The tests read rootItem() and window() again after every render. Treat an item found in one
    // render as gone once the next has begun.
    PageRenderer renderer;
};

} // namespace

TEST_F(PilotRender, RankingHome)
{
    start(QStringLiteral("demo@quorvi.test"));
    auto *home = locator().put(new PilotRankingHomeController);
    // The board and the chart are waited for together, since either one still loading would put
    // its empty state into the pictures.
    ASSERT_TRUE(waitUntil([&] { return home->leaderboardCount() == 6 && !home->profitLossRatioChartView().value("empty").toBool(); }));
    expectFour(renderer.renderAll(page("PilotRankingHomePage.qml"), kSubdir, QStringLiteral("home"), framed()));
    // No frame is set here: the embedded page is rendered by itself, with its own property
    // switched on.
    RenderOptions embedded;
    embedded.properties = {{"embedded", true}};
    expectFour(renderer.renderAll(page("PilotRankingHomePage.qml"), kSubdir, QStringLiteral("home-embedded"), embedded));

    // The four pictures are followed by a single render at 1280 x 800, which leaves one scene of
    // known size to search for items and texts.
    ASSERT_FALSE(renderer.render(page("PilotRankingHomePage.qml"), framed()).isNull()) << renderer.errorText().toStdString();
    QQuickItem *root = renderer.rootItem();
    const QStringList shown = textsOf(root);
    EXPECT_TRUE(shown.contains(QStringLiteral("6 Categories")));
    // The four escaped bytes are one UTF-8 character, so fromUtf8 is needed; read as Latin-1 they
    // would become four separate characters and never match.
    EXPECT_TRUE(shown.contains(QString::fromUtf8("\xF0\x9F\x91\x91 Profit Star")));
    EXPECT_TRUE(findItem(root, QStringLiteral("becomePilotBanner"))->isVisible());
    // Null is wanted here: with six rows loaded the placeholder is not in the scene at all, rather
    // than merely hidden.
    EXPECT_FALSE(findItem(root, QStringLiteral("leaderboardPlaceholder0")));

    // An empty board shows six placeholders and counts 0.
    locator().remove<PilotRankingHomeController>();
    // Both replies are set before the new controller exists, because it starts loading by itself
    // once created. They cover two ways of having no data: a good reply with an empty array, and a
    // 500 without a body.
    sandbox().setReply(sandbox::appPath(QStringLiteral("/app-api/v1/pilot/leaderboard-list")), sandbox::Reply::ok(QJsonArray{}));
    sandbox().setReply(sandbox::appPath(QStringLiteral("/app-api/v1/pilot/product-distribution")), sandbox::Reply::empty(500));
    home = locator().put(new PilotRankingHomeController);
    // An empty board offers no count to wait for, as the 6 above did, so the load gets a fixed
    // time instead.
    spin(300);
    expectFour(renderer.renderAll(page("PilotRankingHomePage.qml"), kSubdir, QStringLiteral("home-empty"), framed()));
    ASSERT_FALSE(renderer.render(page("PilotRankingHomePage.qml"), framed()).isNull());
    // Placeholders are numbered from 0, so number 5 is the sixth.
    EXPECT_TRUE(findItem(renderer.rootItem(), QStringLiteral("leaderboardPlaceholder5")));
    EXPECT_TRUE(textsOf(renderer.rootItem()).contains(QStringLiteral("0 Categories")));
    EXPECT_TRUE(findItem(renderer.rootItem(), QStringLiteral("distributionEmpty"))->isVisible());
}

TEST_F(PilotRender, RankingListShowsLossesWithTheirSign)
{
    start(QStringLiteral("demo@quorvi.test"));
    // The comeback ranking: every profit below zero.
    list({{QStringLiteral("category"), 10}, {QStringLiteral("tabName"), QStringLiteral("pilotRanking_tabComprehensive")}});
    expectFour(renderer.renderAll(page("PilotRankingListPage.qml"), kSubdir, QStringLiteral("list-losses"), framed()));
    for (QSize size : {QSize(1280, 800), QSize(393, 851)}) {
        SCOPED_TRACE(size.width());
        ASSERT_FALSE(renderer.render(page("PilotRankingListPage.qml"), framed(size)).isNull()) << renderer.errorText().toStdString();
        // The profit is looked up inside row 0, since the item name says nothing about which row
        // it belongs to.
        QQuickItem *profit = findItem(findItem(renderer.rootItem(), QStringLiteral("rankingRow0")), QStringLiteral("rankingProfit"));
        // Of the two widths only 393 gets in here; 1280 does not. The sign, colour and name checks
        // therefore run for the phone layout alone, while the two checks after this block run for
        // both.
        if (size.width() < 960) {
            ASSERT_TRUE(profit);
            EXPECT_TRUE(profit->property("text").toString().startsWith(QLatin1Char('-')));
            // Comparing as QColor makes the spelling of the colour in the page irrelevant.
            EXPECT_EQ(profit->property("color").value<QColor>(), QColor(QStringLiteral("#FF4D4F")));
            // On a phone a long name breaks between words rather than end in "...".
            for (int row = 0; row < 6; ++row) {
                QQuickItem *name = findItem(findItem(renderer.rootItem(), QStringLiteral("rankingRow%1").arg(row)), QStringLiteral("rankingName"));
                ASSERT_TRUE(name) << row;
                EXPECT_FALSE(name->property("truncated").toBool()) << name->property("text").toString().toStdString();
            }
        }
        const QStringList shown = textsOf(renderer.rootItem());
        EXPECT_TRUE(shown.contains(QStringLiteral("Comeback Pilot")));
        // For someone who is not a pilot the card is still in the scene but hidden, so visibility
        // is tested and not absence.
        EXPECT_FALSE(findItem(renderer.rootItem(), QStringLiteral("myRankCard"))->isVisible());
    }
}

TEST_F(PilotRender, RankingListOfAPilotWithItsSheets)
{
    start(QStringLiteral("pilot@quorvi.test"));
    PilotRankingListController *c = list();
    // list() waits only for the ranking itself. The pilot's own rank needs a wait of its own, or
    // the pictures could miss the card.
    ASSERT_TRUE(waitUntil([&] { return c->hasMyRank(); }));
    expectFour(renderer.renderAll(page("PilotRankingListPage.qml"), kSubdir, QStringLiteral("list-pilot"), framed()));

    // One's own row (rank 8): the summary has no follow button.
    for (QSize size : {QSize(1280, 800), QSize(393, 851)}) {
        SCOPED_TRACE(size.width());
        // Rows are numbered from 0, so rank 8 is rankingRow7.
        const QImage shot = renderer.render(page("PilotRankingListPage.qml"), framedPressing(QStringLiteral("rankingRow7"), size));
        ASSERT_FALSE(shot.isNull()) << renderer.errorText().toStdString();
        // The shot with the open sheet is saved by hand, giving summary-own-1280.png and
        // summary-own-393.png.
        shot.save(outputDir(kSubdir) + QStringLiteral("/summary-own-%1.png").arg(size.width()));
        EXPECT_TRUE(findItem(renderer.window()->contentItem(), QStringLiteral("myRankCard"))->isVisible());
        const QStringList shown = windowTexts(renderer.window());
        // This shows that the sheet is open; without it, the missing "Follow" would prove nothing.
        EXPECT_TRUE(shown.contains(QStringLiteral("Details")));
        EXPECT_FALSE(shown.contains(QStringLiteral("Follow")));
    }
    // A long name in the phone sheet's header breaks between words, not cut.
    ASSERT_FALSE(renderer.render(page("PilotRankingListPage.qml"), framedPressing(QStringLiteral("rankingRow0"), {393, 851})).isNull())
        << renderer.errorText().toStdString();
    QQuickItem *name = findItem(renderer.window()->contentItem(), QStringLiteral("summaryName"));
    ASSERT_TRUE(name);
    // Checking the text first makes sure that the untruncated name is the long one and not an
    // empty field.
    EXPECT_EQ(name->property("text").toString(), QStringLiteral("Kenji Watanabe"));
    EXPECT_FALSE(name->property("truncated").toBool());
    // The compact sheet (still open from the 393 render): a short drag down
    // lets it spring back, a long one closes it.
    QObject *summary = renderer.rootItem()->findChild<QObject *>(QStringLiteral("pilotSummarySheet"));
    ASSERT_TRUE(summary);
    // A popup reports opened only when its enter transition has finished. Dragging earlier would
    // take the start point from a sheet that is still moving.
    ASSERT_TRUE(waitUntil([&] { return summary->property("opened").toBool(); }));
    // The sheet is a popup and not an item, so it is found as a QObject, and its content item
    // supplies the geometry for the drag.
    auto *content = summary->property("contentItem").value<QQuickItem *>();
    ASSERT_TRUE(content);
    // Presses at the middle of the sheet, 8 px below its top edge, and drags straight down. The
    // start point is worked out anew on each call from where the sheet is then.
    const auto dragDown = [&](int distance) {
        const QPoint from = content->mapToScene(QPointF(content->width() / 2, 8)).toPoint();
        QTest::mousePress(renderer.window(), Qt::LeftButton, {}, from);
        // Moves in steps of 8 px, so the sheet sees a drag and not one jump: a distance of 24
        // gives moves at 8, 16 and 24, and 200 gives 25 moves.
        for (int dy = 8; dy <= distance; dy += 8)
            QTest::mouseMove(renderer.window(), from + QPoint(0, dy), 5);
        QTest::mouseRelease(renderer.window(), Qt::LeftButton, {}, from + QPoint(0, distance));
    };
    dragDown(24);
    spin(50);
    EXPECT_TRUE(summary->property("visible").toBool());
    // The comparison is exact, so the sheet must be fully back in place when the spin above ends.
    EXPECT_EQ(summary->property("dragOffset").toReal(), 0.0);
    dragDown(200);
    // Waits on visible and not on opened, because opened already turns false when the exit
    // transition starts.
    EXPECT_TRUE(waitUntil([&] { return !summary->property("visible").toBool(); }));

    // The information sheet.
    const QImage sheet = renderer.render(page("PilotRankingListPage.qml"), framedPressing(QStringLiteral("rankingInfoButton"), {393, 851}));
    ASSERT_FALSE(sheet.isNull()) << renderer.errorText().toStdString();
    sheet.save(outputDir(kSubdir) + QStringLiteral("/info-sheet-393.png"));
    EXPECT_TRUE(windowTexts(renderer.window()).contains(QStringLiteral("Ranking Schedule")));
}

TEST_F(PilotRender, PilotSearch)
{
    start(QStringLiteral("demo@quorvi.test"));
    locator().remove<PilotSearchController>();
    // Created before the page is rendered, so that the page and the checks below work on the same
    // controller.
    auto *c = locator().put(new PilotSearchController);
    c->addPilotSearchHistory(QStringLiteral("Yuna"));
    // The newest keyword goes to the front, which makes this one historyEntry0, the entry pressed
    // below.
    c->addPilotSearchHistory(QStringLiteral("Omar Haddad"));
    expectFour(renderer.renderAll(page("PilotSearchPage.qml"), kSubdir, QStringLiteral("search-history"), framed()));
    ASSERT_FALSE(renderer.render(page("PilotSearchPage.qml"), framed()).isNull());
    EXPECT_TRUE(findItem(renderer.rootItem(), QStringLiteral("pilotSearchHistory"))->isVisible());
    // A history entry fills the field; clearing empties it again.
    QQuickItem *field = findItem(renderer.rootItem(), QStringLiteral("pilotSearchField"));
    ASSERT_TRUE(field);
    QMetaObject::invokeMethod(findItem(renderer.rootItem(), QStringLiteral("historyEntry0")), "clicked");
    EXPECT_EQ(c->keyword(), QStringLiteral("Omar Haddad"));
    EXPECT_EQ(field->property("text").toString(), QStringLiteral("Omar Haddad"));
    QMetaObject::invokeMethod(findItem(renderer.rootItem(), QStringLiteral("pilotSearchClear")), "clicked");
    EXPECT_EQ(c->keyword(), QString());
    EXPECT_EQ(field->property("text").toString(), QString());
    // Any search set off by the steps above must be over before the next one starts, or its
    // results could mix with those of "Kenji".
    ASSERT_TRUE(waitUntil([&] { return !c->isSearching(); }));

    runTask(c->searchPilots(QStringLiteral("Kenji")));
    // The search above was started directly, so the keyword is set separately to make the field
    // agree with the results in the pictures.
    c->setKeyword(QStringLiteral("Kenji"));
    ASSERT_GT(c->results()->count(), 0);
    expectFour(renderer.renderAll(page("PilotSearchPage.qml"), kSubdir, QStringLiteral("search-results"), framed()));
    ASSERT_FALSE(renderer.render(page("PilotSearchPage.qml"), framed({393, 851})).isNull());
    EXPECT_TRUE(findItem(renderer.rootItem(), QStringLiteral("searchResult0"))->isVisible());
}

TEST_F(PilotRender, RankingCards)
{
    start(QStringLiteral("demo@quorvi.test"));
    QVariantList rows;
    // Three cases: another user's profit, a loss on the signed-in user's own row (id 100001), and
    // a row with an empty name and no rank, id or profit.
    const char *json[] = {
        R"({"rank": 1, "userId": "200001", "userName": "Kenji Watanabe", "userTag": 0, "totalPnl": "98765.43",
            "isPnlPositive": true, "accuracy": "81.2%", "weeklyPnl": "2400", "userAssets": "520000", "copyTradingAssets": "9800000"})",
        R"({"rank": 2, "userId": "100001", "userName": "Demo Trader", "userTag": 10, "totalPnl": "-4500",
            "isPnlPositive": false, "weeklyPnl": "-1200", "hasFollowed": true})",
        R"({"userName": "", "userTag": 99})",
    };
    for (const char *j : json)
        rows << rankingCardData(TopTraderRow::fromJson(QJsonDocument::fromJson(j).object()));
    // cardWidth follows the window until it is set from outside, as with 337 further down. Card 0
    // is opened on completion, and its body is checked below.
    const QByteArray qml = R"(
import QtQuick
import Quorvi.Ui
import Quorvi.PilotRanking
Flickable {
    id: flick
    property var rows: []
    property real cardWidth: width
    contentHeight: cards.implicitHeight
    RankingCardList { id: cards; width: flick.cardWidth; rows: flick.rows; scrollView: flick }
    Component.onCompleted: cards.openCard(0)
})";
    RenderOptions o;
    o.properties = {{"rows", rows}};
    expectFour(renderer.renderAllInline(qml, kSubdir, QStringLiteral("ranking-cards"), o));
    o.size = {393, 851};
    ASSERT_FALSE(renderer.renderInline(qml, o).isNull()) << renderer.errorText().toStdString();
    QQuickItem *own = findItem(renderer.rootItem(), QStringLiteral("rankingCard1"));
    ASSERT_TRUE(own);
    // The row says hasFollowed, yet the control must stay hidden: being one's own row outweighs
    // the follow state.
    EXPECT_FALSE(findItem(own, QStringLiteral("rankingCardFollow"))->isVisible());
    // The loss of 4500 is shown in thousands, 4500 / 1000 = 4.5, with its minus sign kept in
    // front.
    EXPECT_EQ(findItem(own, QStringLiteral("rankingCardProfit"))->property("text").toString(), QStringLiteral("-4.5K+"));
    EXPECT_TRUE(findItem(findItem(renderer.rootItem(), QStringLiteral("rankingCard0")), QStringLiteral("rankingCardBody"))->isVisible());

    // On a phone the instrument page lays the cards 337 wide (inside the
    // route frame's and its panel's margins). Badge, avatar, profit column,
    // follow control and arrow are fixed; the name takes what is left (it was
    // 47 px, about five letters). A name too long for one line goes on two,
    // broken between words; only one that two lines cannot hold is cut.
    const struct {
        const char *name;
        // A cut name still counts 2, since lineCount covers the lines shown; only the truncated
        // flag tells that text is missing.
        int lines;
        bool cut;
    } names[] = {
        {"Mei Chen", 1, false},
        {"Ravi Menon", 2, false},
        {"Kenji Watanabe", 2, false},
        {"Sofia Lindqvist", 2, false},
        {"Mina Kobayashi", 2, false},
        {"Maximiliana Wolkenstein-Oberhausen", 2, true},
    };
    QVariantList named;
    for (const auto &n : names) {
        // Rank, id and profit are the same in each row, so the name is the only thing that can
        // change the layout.
        QJsonObject row = QJsonDocument::fromJson(R"({"rank": 4, "userId": "200004", "totalPnl": "98765.43", "isPnlPositive": true})").object();
        row.insert(QStringLiteral("userName"), QString::fromLatin1(n.name));
        named << rankingCardData(TopTraderRow::fromJson(row));
    }
    // This replaces the whole property map, so the rows are given again. The window stays 393
    // wide, with the cards 337 wide inside it.
    o.properties = {{"rows", named}, {"cardWidth", 337}};
    const QImage phone = renderer.renderInline(qml, o);
    ASSERT_FALSE(phone.isNull()) << renderer.errorText().toStdString();
    phone.save(outputDir(kSubdir) + QStringLiteral("/ranking-cards-long-names-337.png"));
    for (int i = 0; i < int(std::size(names)); ++i) {
        SCOPED_TRACE(names[i].name);
        QQuickItem *text = findItem(findItem(renderer.rootItem(), QStringLiteral("rankingCard%1").arg(i)), QStringLiteral("rankingCardName"));
        ASSERT_TRUE(text);
        // A floor and not an exact width: the parts beside the name may shrink, but may not grow
        // until less than this is left.
        EXPECT_GE(text->width(), 64.0);
        EXPECT_EQ(text->property("lineCount").toInt(), names[i].lines);
        EXPECT_EQ(text->property("truncated").toBool(), names[i].cut);
    }
}
