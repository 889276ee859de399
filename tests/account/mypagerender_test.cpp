// The my page, the invite's share content and the rewards pages rendered
// for seeded sandbox users at both window sizes in both themes (PNGs under
// <test-output>/account), and what they show and do: the layout across
// 960 px and the desktop's columns by content width, the account-status
// block by gate state, the coin switch, the refresh on coming fully into
// view, the QR code of the invite link, the rewards' filters, tiles and
// left column, and the home frame's My section holding the page.
#include "mypagetesting.h"

#include "applifecycle.h"
#include "appnavigator.h"
#include "homecontroller.h"
#include "mypagecontroller.h"
#include "mypages.h"
#include "pagerender.h"
#include "publicconfigcontroller.h"
#include "rewardrecords.h"
#include "rewardscontroller.h"
#include "screenadapter.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

#include "qtprinters.h"

using namespace quorvi;
using namespace quorvi::test;

namespace {

const QString kSubdir = QStringLiteral("account");
// The two sizes sit on either side of the 960 px switch: 1280 gives the desktop layout, 393 the
// compact one. Tests that loop over both rely on that, so a changed width has to stay on its side.
const QSize kDesktop{1280, 800};
const QSize kPhone{393, 851};

QUrl accountUrl(const QString &file)
{
    return QUrl(QStringLiteral("qrc:/Quorvi/Account/") + file);
}
const QUrl kMyPage = accountUrl(QStringLiteral("mypage/MyInfoPage.qml"));
const QUrl kShare = accountUrl(QStringLiteral("mypage/ShareInviteDialog.qml"));
const QUrl kPeople = accountUrl(QStringLiteral("rewards/RewardPeoplePage.qml"));

// Builds a small QML document whose host starts at the given route. The route goes between the
// quotes as it is, so it must hold no quote or backslash.
QByteArray routeHost(const char *route)
{
    return QByteArray("import QtQuick\nimport Quorvi.Ui\nRouteHost { objectName: \"routeHost\"; initialRoute: \"")
           + route + "\" }\n";
}

// The helpers below look items up in the renderer's current root, so a test has to render before
// it calls them, and they answer for the latest render only.
class MyPageRender : public MyPageFixture {
protected:
    // The defaults suit a page shown inside the route frame. Tests that measure a page at an exact
    // width pass an empty frame and supply their own root item.
    static RenderOptions options(QSize size = kDesktop, QVariantMap properties = {}, QString frame = "AppRouteFrame")
    {
        RenderOptions o;
        o.frame = std::move(frame);
        o.size = size;
        o.properties = std::move(properties);
        o.settleMs = 120;
        return o;
    }
    // Renders at one size; false (with the errors) when the page fails or warns.
    bool renderAt(const QUrl &url, QSize size, const QVariantMap &properties = {})
    {
        // An image alone is not enough: a page that draws but reports an error also counts as
        // failed. Callers print errorText() to show which of the two it was.
        return !renderer.render(url, options(size, properties)).isNull() && renderer.errors().isEmpty();
    }
    bool renderInlineAt(const QByteArray &qml, QSize size, QString frame = "AppRouteFrame")
    {
        return !renderer.renderInline(qml, options(size, {}, std::move(frame))).isNull()
               && renderer.errors().isEmpty();
    }
    // Grabs the window as it stands at the call, so the picture includes any tab switch or
    // scrolling done since the render.
    void save(const QString &name) const
    {
        renderer.window()->grabWindow().save(outputDir(kSubdir) + QLatin1Char('/') + name + QStringLiteral(".png"));
    }
    QQuickItem *item(const QString &name) const { return findItem(renderer.rootItem(), name); }
    // An item that was never created counts as not shown, just like a hidden one or one without
    // width. A check for false therefore accepts a layout that is not loaded as well as one that
    // is invisible.
    bool shown(const QString &name) const
    {
        QQuickItem *found = item(name);
        return found && found->isVisible() && found->width() > 0;
    }
    // A missing item yields a readable text instead of an invalid value, so a failed comparison
    // names the item. Read as a bool that text is true, so an EXPECT_FALSE on a missing item fails
    // too.
    QVariant valueOf(const QString &name, const char *property) const
    {
        QQuickItem *found = item(name);
        return found ? found->property(property) : QVariant(QStringLiteral("(missing %1)").arg(name));
    }
    QStringList texts() const { return visibleTexts(renderer.rootItem()); }
    // Invokes the item's clicked signal directly instead of sending a mouse event, so neither its
    // position nor anything lying over it matters. A failed assertion here leaves only this
    // helper; the calling test goes on.
    void tap(const QString &name)
    {
        QQuickItem *found = item(name);
        ASSERT_TRUE(found) << name.toStdString();
        ASSERT_TRUE(QMetaObject::invokeMethod(found, "clicked")) << name.toStdString();
    }
    // Holds the invite page link itself: the configuration no longer loads
    // again when the app resumes (every new render window does that), and
    // the signed-in load (the web links, then the maker) has landed.
    void setInviterPage(std::optional<QString> page)
    {
        auto *config = locator().find<PublicConfigController>();
        // The null slot drops every connection from this signal to the configuration. It comes
        // before the wait, so that a resume during the wait cannot start another load.
        QObject::disconnect(&appLifecycle(), &AppLifecycle::resumed, config, nullptr);
        // Both parts must be there before the change: a load landing later could replace the link
        // set here, and the next line dereferences the web configuration.
        ASSERT_TRUE(waitUntil([&] { return config->webConfig() && config->makerInfo(); }));
        // Works on a copy of the loaded configuration and changes one field, so the other web
        // links keep their loaded values.
        WebConfig web = *config->webConfig();
        web.inviterPage = std::move(page);
        config->setWebConfig(web);
    }

    PageRenderer renderer;
};

} // namespace

// Writes the pictures of each view and then renders it again at each size under the stricter check
// of renderAt. The short id and the invite page are set first, so the share views have a full link
// to draw.
TEST_F(MyPageRender, EveryViewInBothLayoutsAndThemes)
{
    signIn(QStringLiteral("demo@quorvi.test"));
    users->writeUserValue(UserStoreKey::shortId, QStringLiteral("Q100001"));
    setInviterPage(QStringLiteral("https://invite.quorvi.test/join?code="));
    const QVariantList people{
        QVariantMap{{"name", "Aiko Mori"}, {"avatarUrl", ""}},
        QVariantMap{{"name", "Ben Carter"}, {"avatarUrl", ""}},
    };
    struct View {
        QUrl url;
        QString name;
        QVariantMap properties;
    };
    // One QML file can appear several times under different properties: the share content as
    // dialog and as sheet, the people page with two entries and with none. The name keeps their
    // pictures apart.
    const QList<View> views{
        {kMyPage, "my-page", {}},
        {kShare, "share-dialog", {{"dialogForm", true}, {"width", 464}}},
        {kShare, "share-sheet", {{"dialogForm", false}}},
        {kPeople, "reward-people", {{"titleKey", "commissionPage_invitedTotal"}, {"people", people}}},
        {kPeople, "reward-people-empty", {{"titleKey", "commissionPage_followUsers"}, {"people", QVariantList{}}}},
    };
    for (const View &view : views) {
        SCOPED_TRACE(view.name.toStdString());
        // Four pictures are expected, one for each pairing of the two sizes with the two themes.
        EXPECT_EQ(renderer.renderAll(view.url, kSubdir, view.name, options(kDesktop, view.properties)).size(), 4)
            << renderer.errorText().toStdString();
        for (QSize size : {kDesktop, kPhone})
            EXPECT_TRUE(renderAt(view.url, size, view.properties)) << size.width() << renderer.errorText().toStdString();
    }
    RenderOptions rewards = options();
    // The route's page may come later than its host, so the picture waits for the first tile;
    // otherwise it could show an empty frame.
    rewards.ready = [](QQuickItem *root) { return findItem(root, QStringLiteral("rewardTile0")) != nullptr; };
    EXPECT_EQ(renderer.renderAllInline(routeHost("/my/rewards"), kSubdir, "rewards", rewards).size(), 4)
        << renderer.errorText().toStdString();
    EXPECT_TRUE(item("rewardsPage") && item("rewardTile0")); // the route's page was built
}

// Checks two separate rules: the window width picks the compact or desktop page, and within the
// desktop page its own width picks one or two columns.
TEST_F(MyPageRender, TheLayoutFollowsTheWindowAndTheDesktopContentWidth)
{
    signIn(QStringLiteral("demo@quorvi.test"));
    // 959 and 960 are the last compact and the first desktop width, so a threshold moved by a
    // single pixel fails here.
    for (auto [width, desktop] : {std::pair{959, false}, std::pair{960, true}}) {
        ASSERT_TRUE(renderAt(kMyPage, QSize(width, 800))) << renderer.errorText().toStdString();
        EXPECT_EQ(shown("myPageDesk"), desktop) << width;
        EXPECT_EQ(shown("myPageScroll"), !desktop) << width;
        // The compact page carries the account and its counts; the desktop
        // frame shows them in its own header.
        EXPECT_EQ(shown("headerCard"), !desktop) << width;
        EXPECT_EQ(shown("entry_logout"), !desktop) << width;
        EXPECT_EQ(shown("entry_support"), desktop) << width;
        EXPECT_TRUE(shown("entry_wallet") && shown("entry_settings") && shown("entry_rewards")) << width;
    }

    // The desktop page inside a wider window: two columns from a content
    // width of 1220, 8 : 5, the content at most 1460 and centred.
    struct Case {
        int page;
        bool columns;
        qreal content;
    };
    // 1219 and 1220 straddle the switch to two columns; 1460 and 1700 test the cap. At 1700 the
    // content stays 1460 wide and starts at (1700 - 1460) / 2 = 120; in the other cases it fills
    // the page and starts at 0.
    for (const Case c : {Case{1219, false, 1219}, Case{1220, true, 1220}, Case{1460, true, 1460},
                         Case{1700, true, 1460}}) {
        SCOPED_TRACE(c.page);
        const QByteArray qml = "import QtQuick\nimport Quorvi.Account\nItem { MyInfoPage { width: "
                               + QByteArray::number(c.page) + "; height: parent.height } }\n";
        // The window stays 1720 wide in all cases, enough for the widest page, and there is no
        // frame to take any of it. Only the page's own width varies, so the columns cannot be
        // following the window.
        ASSERT_TRUE(renderInlineAt(qml, QSize(1720, 900), QString())) << renderer.errorText().toStdString();
        EXPECT_EQ(shown("myPageColumns"), c.columns);
        EXPECT_EQ(shown("myPageSingleColumn"), !c.columns);
        QQuickItem *content = item("myPageContent");
        ASSERT_TRUE(content);
        EXPECT_EQ(content->width(), c.content);
        EXPECT_EQ(content->x(), (c.page - c.content) / 2);
        if (c.columns) {
            const qreal wide = item("wideColumn")->width(), narrow = item("narrowColumn")->width();
            EXPECT_NEAR(wide / narrow, 8.0 / 5.0, 0.01);
            // The 14 px are the gap between the columns. At 1220 they share 1206 px, about 742 and
            // 464 at 8 : 5; the tolerance allows for rounding to whole pixels.
            EXPECT_NEAR(wide + narrow + 14, c.content, 1);
        }
    }
}

// Signs in one account per state and renders both layouts, expecting either the figures with the
// coin switch or a prompt with its button, never both.
TEST_F(MyPageRender, TheStatusBlockShowsWhatTheAccountLacks)
{
    // The gate is also the ending of the status block's object name, so it has to match the QML
    // spelling exactly.
    struct Case {
        const char *email, *gate;
        const char *button; // the prompt's button, "" for the figures
        bool banner;
    };
    const Case cases[] = {
        {"demo@quorvi.test", "opened", "", false},
        {"nobank@quorvi.test", "notBindBank", "Bind Bank Card", false},
        {"unopen@quorvi.test", "unopen", "Open Account", false},
        {"returned@quorvi.test", "openFail", "Go to Verify", false},
        {"pending@quorvi.test", "pending", "View Progress", false},
        {"legacy@quorvi.test", "opened", "", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.email);
        signIn(QString::fromLatin1(c.email));
        // Puts each account on the same coin, whatever was selected before it, so the figures
        // compared below belong to the USDT side.
        locator().find<UserStatusController>()->selectCoinType(CoinType::usdt);
        const bool opened = QLatin1String(c.gate) == QLatin1String("opened");
        for (QSize size : {kPhone, kDesktop}) {
            SCOPED_TRACE(size.width());
            ASSERT_TRUE(renderAt(kMyPage, size)) << renderer.errorText().toStdString();
            save(QStringLiteral("my-page-%1-%2").arg(QString::fromLatin1(c.email).section('@', 0, 0),
                                                    QString::number(size.width())));
            EXPECT_TRUE(shown(QStringLiteral("accountStatus_") + QLatin1String(c.gate)));
            EXPECT_EQ(shown("coinToggle"), opened);
            EXPECT_EQ(shown("gateButton"), !opened);
            EXPECT_EQ(shown("legacyBanner"), c.banner);
            // Only an opened account has figures to compare; for the others the button's label
            // tells which step is asked for.
            if (opened)
                EXPECT_EQ(valueOf("netWorth", "value").toString(), findOrCreateMyPage()->netWorth());
            else
                EXPECT_EQ(valueOf("gateButton", "label").toString(), QLatin1String(c.button));
            if (QLatin1String(c.gate) == QLatin1String("openFail")) {
                const QString remark = findOrCreateMyPage()->reviewRemark();
                // Needed for the next check to mean anything, since every text ends with an empty
                // remark.
                EXPECT_FALSE(remark.isEmpty());
                EXPECT_TRUE(valueOf("reviewFailedLine", "text").toString().endsWith(remark));
            }
        }
        // Ends the session inside the loop, so the next account starts signed out.
        signOut();
    }
}

// Compares the shown figures with the wallet's for one coin, switches, and compares again on the
// same render, so the page has to follow the change without being rebuilt.
TEST_F(MyPageRender, TheCoinSwitchShowsTheOtherCoinsFigures)
{
    UserStatusController *status = signIn(QStringLiteral("demo@quorvi.test"));
    status->selectCoinType(CoinType::usdt);
    ASSERT_TRUE(renderAt(kMyPage, kPhone)) << renderer.errorText().toStdString();
    // The demo wallet's USDT side, 10250.75 with its floating figure (-25.5
    // until the page's reset a second after it came into view zeroes it).
    const auto withFloat = [&](const char *spot) {
        // Reads the floating figure at each call, so the expectation holds on both sides of the
        // reset: 10250.75 - 25.5 = 10225.25 before it, 10250.75 after. For USD it is 3010 or 3000.
        return (Decimal::parse(std::string_view(spot)) + status->floatingPnlForCoin()).toString();
    };
    EXPECT_EQ(valueOf("netWorth", "value").toString(), withFloat("10250.75"));
    // The amounts keep the room of what they count to: no step of the
    // count is cut off.
    for (const char *name : {"netWorth", "balance"}) {
        auto *counter = valueOf(name, "animator").value<QObject *>();
        ASSERT_TRUE(counter) << name;
        // Moves the count to chosen points instead of waiting for it to run, so the intermediate
        // texts are checked at the same places each time, the final one at 1.0 included.
        for (double t : {0.2, 0.5, 0.9, 1.0}) {
            QMetaObject::invokeMethod(counter, "seek", Q_ARG(double, t));
            // Lets the text and its layout take up the new value before the truncation is read.
            spin(20);
            EXPECT_FALSE(valueOf(name, "truncated").toBool()) << name << " " << t << " "
                                                              << valueOf(name, "text").toString().toStdString();
        }
    }
    QQuickItem *toggle = item("coinToggle");
    ASSERT_TRUE(toggle);
    // Raises the switch's own signal with the index of the second coin, as tap does for buttons.
    ASSERT_TRUE(QMetaObject::invokeMethod(toggle, "changed", Q_ARG(int, 1))); // USD
    EXPECT_TRUE(findOrCreateMyPage()->usdSelected());
    // The USD side: 3000 and its floating figure (10, or 0 after the reset).
    EXPECT_EQ(valueOf("netWorth", "value").toString(), withFloat("3000"));
    EXPECT_EQ(toggle->property("selected").toInt(), 1);
}

// Counts the controller's refreshes while the page is moved, hidden and shown again within one
// render. The counts are relative to the start, so earlier refreshes do not matter.
TEST_F(MyPageRender, ThePageRefreshesOnlyWhenItComesFullyIntoView)
{
    signIn(QStringLiteral("demo@quorvi.test"));
    MyPageController *controller = findOrCreateMyPage();
    // The alias lets the test reach the page through the root item and move it there. The page
    // fills its parent, so without an offset it is wholly visible.
    const QByteArray qml = "import QtQuick\nimport Quorvi.Account\n"
                           "Item { property alias page: page\n"
                           "  MyInfoPage { id: page; width: parent.width; height: parent.height } }\n";
    const int before = controller->refreshCount();
    ASSERT_TRUE(renderInlineAt(qml, kPhone, QString())) << renderer.errorText().toStdString();
    auto *page = renderer.rootItem()->property("page").value<QQuickItem *>();
    ASSERT_TRUE(page);
    EXPECT_EQ(controller->refreshCount(), before + 1); // shown in full once built

    // Pushed partly out of the window, then hidden: nothing runs.
    page->setY(40);
    spin(60);
    // With 40 px pushed below the edge, 811 of 851 remain in the window. This confirms that the
    // page noticed the move, so an unchanged count is not just a missed update.
    EXPECT_LT(page->property("visibleFraction").toReal(), 1);
    // Moved back and hidden with no spin between, so the event loop never runs while the page is
    // both in place and visible. A spin here could bring on the refresh that the test rules out.
    page->setY(0);
    page->setVisible(false);
    spin(60);
    EXPECT_EQ(controller->refreshCount(), before + 1);
    // Back in full view: once more.
    page->setVisible(true);
    // Waits for the count to reach exactly two more than at the start; a page that refreshed twice
    // on its return would pass that value or end beyond it.
    ASSERT_TRUE(waitUntil([&] { return controller->refreshCount() == before + 2; }));
}

// Renders the share content for each combination of invite page and short id, in both forms, and
// reads the text given to the QR code.
TEST_F(MyPageRender, TheQrCodeHoldsExactlyTheInviteLink)
{
    signIn(QStringLiteral("demo@quorvi.test"));
    const QString page = QStringLiteral("https://invite.quorvi.test/join?code=");
    struct Case {
        std::optional<QString> page;
        QString shortId, link;
    };
    // The link is the page followed by the short id. Without a page it is the short id alone,
    // without a short id the page alone, and with neither it is empty.
    const Case cases[] = {
        {page, "Q100001", page + "Q100001"},
        {page, "", page},
        {std::nullopt, "Q100001", "Q100001"},
        {std::nullopt, "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.link.toStdString());
        setInviterPage(c.page);
        // The empty case removes the stored value instead of writing an empty one, so it covers a
        // user who has no short id at all.
        if (c.shortId.isEmpty())
            users->removeUserValue(userStoreKeyText(UserStoreKey::shortId));
        else
            users->writeUserValue(UserStoreKey::shortId, c.shortId);
        for (auto [size, dialog] : {std::pair{kDesktop, true}, std::pair{kPhone, false}}) {
            ASSERT_TRUE(renderAt(kShare, size, {{"dialogForm", dialog}})) << renderer.errorText().toStdString();
            EXPECT_EQ(valueOf("inviteQrCode", "text").toString(), c.link);
            // An empty link must give no modules, so no code is drawn for it; any other link must
            // give some.
            EXPECT_EQ(valueOf("inviteQrCode", "moduleCount").toInt() > 0, !c.link.isEmpty());
            EXPECT_EQ(valueOf("shareShortId", "text").toString(), c.shortId);
            EXPECT_EQ(shown("shareTitle"), dialog);
            EXPECT_EQ(shown("shareButton"), !dialog);
        }
    }
    // The compact Share copies the link.
    tap("shareButton");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), MyPages::instance()->inviteLink());
}

// Follows one rewards page from its tiles through a filter to the people page, comparing the
// visible rows with the controller's own lists instead of fixed numbers.
TEST_F(MyPageRender, TheRewardsFilterTheirRowsAndOpenTheirTiles)
{
    signIn(QStringLiteral("demo@quorvi.test"));
    ASSERT_TRUE(renderInlineAt(routeHost("/my/rewards"), kPhone)) << renderer.errorText().toStdString();
    ASSERT_TRUE(waitUntil([&] { return item("rewardsPage") != nullptr; }));
    auto *controller = AppNavigator::instance()->controllerOf(item("rewardsPage"));
    // The navigator hands out the controller of the page on screen, so the sample applied below
    // reaches the rows being counted. The cast gives null for any other type, which the assertion
    // catches.
    auto *rewards = qobject_cast<RewardsController *>(controller);
    ASSERT_TRUE(rewards);
    // Every build: the sample (a development build starts with it anyway).
    rewards->applyRewardSummary(sampleRewardSummary(QDateTime::currentDateTimeUtc(), "https://static.test"));
    spin(30);
    // The four tiles two to a row in the page's width.
    QQuickItem *tiles[4];
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(tiles[i] = item(QStringLiteral("rewardTile%1").arg(i))) << i;
    EXPECT_EQ(tiles[0]->y(), tiles[1]->y());
    EXPECT_GT(tiles[1]->x(), tiles[0]->x());
    EXPECT_GT(tiles[2]->y(), tiles[0]->y());
    EXPECT_EQ(tiles[2]->y(), tiles[3]->y());
    // The right edge of the second tile must stay inside the container, so two tiles really fit
    // side by side.
    EXPECT_LE(tiles[1]->x() + tiles[1]->width(), item("rewardTiles")->width());

    const int all = countVisibleItems(renderer.rootItem(), QStringLiteral("rewardRow"));
    EXPECT_EQ(all, rewards->filteredRewardItems().size());
    // Keeps the comparison above from passing with no rows on either side.
    EXPECT_GT(all, 0);
    tap("filter_1");
    spin(30);
    const int invites = countVisibleItems(renderer.rootItem(), QStringLiteral("rewardRow"));
    EXPECT_EQ(invites, rewards->itemsOfRewardType(1).size());
    // The sample holds other reward types too, so a filter that changed nothing would fail here.
    EXPECT_LT(invites, all);

    // The invited-people tile opens its people on top.
    tap("rewardTile0");
    ASSERT_TRUE(waitUntil([&] { return shown("rewardPeoplePage"); }));
    EXPECT_EQ(countVisibleItems(renderer.rootItem(), QStringLiteral("rewardPerson")),
              valueOf("rewardPeoplePage", "people").toList().size());
}

// The column's width depends on the page's width inside the frame, not on the window's, so the
// test first measures the difference and then sizes the window to give the page an exact width.
TEST_F(MyPageRender, TheRewardsLeftColumnFollowsTheWidthGivenToThePage)
{
    signIn(QStringLiteral("demo@quorvi.test"));
    // The route frame's margins around the page, measured once.
    ASSERT_TRUE(renderInlineAt(routeHost("/my/rewards"), QSize(1400, 900))) << renderer.errorText().toStdString();
    ASSERT_TRUE(waitUntil([&] { return item("rewardDesk") != nullptr; }));
    const int margins = 1400 - int(item("rewardDesk")->width());
    // The two widths are one pixel apart around the switch: 1481 gives the wider column of 404,
    // 1480 still the one of 368.
    for (auto [page, column] : {std::pair{1481, 404}, std::pair{1480, 368}}) {
        ASSERT_TRUE(renderInlineAt(routeHost("/my/rewards"), QSize(page + margins, 900)))
            << renderer.errorText().toStdString();
        ASSERT_TRUE(waitUntil([&] { return item("rewardDeskColumn") != nullptr; }));
        // Confirms that the margins measured at 1400 also hold at this window width; if they did
        // not, the column would be checked at the wrong page width.
        ASSERT_EQ(item("rewardDesk")->width(), page);
        EXPECT_EQ(item("rewardDeskColumn")->width(), column) << page;
    }
}

TEST_F(MyPageRender, TheMySectionsLastEntryScrollsClearOfTheTabBar)
{
    // On a phone the frame's floating tab bar lies over the page's bottom
    // (taller above 600 px): scrolled to its end, the page shows its last
    // entry above the bar.
    signIn(QStringLiteral("demo@quorvi.test"));
    for (auto [width, theme] : {std::pair{393, "dark"}, std::pair{393, "light"}, std::pair{800, "dark"}}) {
        SCOPED_TRACE(std::string(theme) + " " + std::to_string(width));
        // Sets the options by hand because renderInlineAt takes no theme. The 800 px case is still
        // compact but has the taller bar.
        RenderOptions o = options(QSize(width, 851));
        o.themeMode = QString::fromLatin1(theme);
        ASSERT_FALSE(renderer.renderInline(routeHost("/home"), o).isNull()) << renderer.errorText().toStdString();
        ASSERT_TRUE(waitUntil([&] { return item("homeFrame") != nullptr; }));
        locator().find<HomeController>()->switchHomeTab(3);
        ASSERT_TRUE(waitUntil([&] { return shown("myInfoPage") && shown("entry_logout"); }));
        QQuickItem *scroll = item("myPageScroll");
        QQuickItem *bar = item("compactTabBar");
        ASSERT_TRUE(scroll && bar);
        // The largest scroll offset is the content's height less the visible height: content of
        // 1200 in a view of 851, for example, ends at 349.
        scroll->setProperty("contentY", scroll->property("contentHeight").toReal() - scroll->height());
        spin(300);
        save(QStringLiteral("home-my-end-%1-%2").arg(width).arg(QString::fromLatin1(theme)));
        QQuickItem *last = item("entry_logout");
        // The entry and the bar have different parents, so both are mapped to scene coordinates.
        // The entry's bottom edge may touch the bar's top edge but not pass it.
        EXPECT_LE(last->mapToScene(QPointF(0, last->height())).y(), bar->mapToScene(QPointF(0, 0)).y());
        // Checked again at the end, because the section was opened and scrolled after the render
        // itself.
        EXPECT_TRUE(renderer.errors().isEmpty()) << renderer.errorText().toStdString();
    }
}

// Opens the section in both layouts through the home controller and then leaves it through the
// settings entry, so the page is tested inside the real frame and navigation stack.
TEST_F(MyPageRender, TheHomeFramesMySectionHoldsThePage)
{
    signIn(QStringLiteral("demo@quorvi.test"));
    // The same section has a different index in each layout, 6 on the desktop and 3 on the phone,
    // so index and size must change together.
    for (auto [size, tab] : {std::pair{kDesktop, 6}, std::pair{kPhone, 3}}) {
        SCOPED_TRACE(size.width());
        ASSERT_TRUE(renderInlineAt(routeHost("/home"), size)) << renderer.errorText().toStdString();
        ASSERT_TRUE(waitUntil([&] { return item("homeFrame") != nullptr; }));
        locator().find<HomeController>()->switchHomeTab(tab);
        ASSERT_TRUE(waitUntil([&] { return shown("myInfoPage") && shown("entry_wallet"); }));
        spin(300);
        save(QStringLiteral("home-my-%1").arg(size.width()));
        // The user's name has to appear in both layouts, although the page's own header card shows
        // only in the compact one.
        EXPECT_TRUE(texts().contains(QStringLiteral("Demo Trader")));
        EXPECT_TRUE(renderer.errors().isEmpty()) << renderer.errorText().toStdString();

        // The settings entry opens the settings on the stack.
        tap("entry_settings");
        ASSERT_TRUE(waitUntil([&] { return item("settingsPage") != nullptr; }));
        // The built page shows that the settings opened; the route shows that the navigator counts
        // them as current.
        EXPECT_EQ(AppNavigator::instance()->currentRoute(), "/settings");
    }
}
