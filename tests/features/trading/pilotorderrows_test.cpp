// The rows of a pilot's positions and history: logos, price texts, the
// row's figures, unreadable orders, and the detail page with the rows in
// both layouts (one open row per tab, the tabs apart), rendered from the
// sandbox's pilots (PNGs under <test-output>/trading).
#include "pagerender.h"
#include "pilotorderrows.h"
#include "pilotorderrowshook.h"
#include "sandboxfixture.h"
#include "servicelocator.h"
#include "sessionservices.h"
#include "userstatuscontroller.h"

#include <QJSValue>
#include <QJsonDocument>
#include <QQuickItem>
#include <QQuickWindow>

#include "qtprinters.h"

using namespace quorvi;
using namespace quorvi::test;

namespace {

// Text that is not valid JSON parses to an empty object, so a typo in a literal would show up as
// an order without fields, not as a parse error.
OrderRecord recordOf(const char *json)
{
    return OrderRecord::fromJson(QJsonDocument::fromJson(json).object());
}

// Passed to pilotOrderRow as the callback that names the account. The row tests below expect USD
// for coinType 0 and USDT for 100 or no coinType at all.
QString usdOrUsdt(bool usd)
{
    return usd ? QStringLiteral("USD") : QStringLiteral("USDT");
}

} // namespace

TEST(PilotOrderRows, WebAddresses)
{
    struct Case {
        const char *text;
        bool web;
    } cases[] = {
        {"https://cdn.example.com/a.png", true},
        {"http://cdn.example.com/a.png", true},
        {"HTTPS://cdn.example.com/a.png", true}, // a scheme reads in lower case
        {"ftp://cdn.example.com/a.png", false},
        {"https://", false},
        {"https:///a.png", false},
        {"BTC", false},
        {"", false},
        {"http://exa mple.com", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(isWebAddress(QString::fromUtf8(c.text)), c.web) << c.text;
}

TEST(PilotOrderRows, Logos)
{
    // Market 0 makes a pair whatever the logo holds. "EUR,USD,JPY" keeps its first two parts, a
    // logo without a comma goes whole into the first, and a missing one leaves both empty. Any
    // other market, or none, takes the trimmed part before the first comma, as a picture or as
    // text. The plain http address fills neither, since it is a web address and so does not fall
    // back to text.
    struct Case {
        std::optional<QString> logo;
        std::optional<int> market;
        bool pair;
        const char *first;
        const char *second;
        const char *picture;
        const char *text;
    } cases[] = {
        {QStringLiteral("EUR,USD"), 0, true, "EUR", "USD", "", ""},
        {QStringLiteral("EUR,USD,JPY"), 0, true, "EUR", "USD", "", ""},
        {QStringLiteral("USDJPY"), 0, true, "USDJPY", "", "", ""},
        {std::nullopt, 0, true, "", "", "", ""},
        {QStringLiteral(" https://cdn.example.com/btc.png "), 2, false, "", "", "https://cdn.example.com/btc.png", ""},
        {QStringLiteral("https://cdn.example.com/x.png,extra"), 3, false, "", "", "https://cdn.example.com/x.png", ""},
        // An address of another scheme, or without a host, shows as text.
        {QStringLiteral("ftp://cdn.example.com/x.png"), 3, false, "", "", "", "ftp://cdn.example.com/x.png"},
        {QStringLiteral("https://"), 3, false, "", "", "", "https://"},
        // A plain http picture is never loaded off the development host.
        {QStringLiteral("http://cdn.example.com/x.png"), 3, false, "", "", "", ""},
        {QStringLiteral(" BTC "), std::nullopt, false, "", "", "", "BTC"},
        {std::nullopt, 2, false, "", "", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.logo.value_or(QStringLiteral("(none)")).toStdString());
        const OrderRowLogo logo = orderRowLogo(c.logo, c.market);
        EXPECT_EQ(logo.pair, c.pair);
        EXPECT_EQ(logo.first, QString::fromUtf8(c.first));
        EXPECT_EQ(logo.second, QString::fromUtf8(c.second));
        EXPECT_EQ(logo.pictureSource, QString::fromUtf8(c.picture));
        EXPECT_EQ(logo.text, QString::fromUtf8(c.text));
    }
}

TEST(PilotOrderRows, PriceTexts)
{
    // Ties round away from zero: 2.5 at precision 0 gives 3 and -1.005 at 2 gives -1.01, where
    // rounding to even would give 2 and -1.00. A precision also pads, so 7 at 2 reads 7.00.
    // Without one the trailing zeros go, and a negative one counts as none: 7 at -2 stays 7 and is
    // not rounded to hundreds. A missing price reads 0.00 even at precision 3.
    struct Case {
        const char *price; // nullptr: none
        std::optional<int> precision;
        const char *text;
    } cases[] = {
        {"1.23456", 3, "1.235"},
        {"1.23456", std::nullopt, "1.23456"},
        {"1.2000", std::nullopt, "1.2"},
        {nullptr, 3, "0.00"},
        {"2.5", 0, "3"},
        {"-1.005", 2, "-1.01"},
        {"7", 2, "7.00"},
        {"7", -2, "7"},
    };
    for (const Case &c : cases) {
        // The null check has to come before the string_view, which must not be built from a null
        // pointer.
        const std::optional<Decimal> price = c.price ? std::optional(Decimal::parse(std::string_view(c.price))) : std::nullopt;
        EXPECT_EQ(pilotOrderPriceText(price, c.precision), QString::fromUtf8(c.text)) << (c.price ? c.price : "(none)");
    }
}

TEST(PilotOrderRows, FiguresOfARow)
{
    // The same price feeds two texts, so 1.23456 has to come out once with the order's three
    // decimals and once with two.
    const QVariantMap full = pilotOrderRow(recordOf(R"({"ticker": "XAUUSD", "tickerName": "Gold", "orderSide": 1,
        "price": "1.23456", "pricePrecision": 3, "qty": "2.50", "fee": "1.25", "marginAmount": "250.00",
        "interestRate": "0.02", "marginRate": 10, "coinType": 0, "profit": "12.3",
        "gmtOpen": 1765704600000, "gmtClose": 1765710000000})"), usdOrUsdt);
    EXPECT_TRUE(full.value("isBuy").toBool());
    EXPECT_EQ(full.value("priceText"), "1.235");     // the row: the order's own precision
    EXPECT_EQ(full.value("openingPrice"), "1.23");   // the figures: money, cut to cents
    EXPECT_EQ(full.value("openQty"), "2.5");
    EXPECT_EQ(full.value("profit"), "12.3");
    EXPECT_EQ(full.value("marginRate"), "10");
    EXPECT_EQ(full.value("accountType"), "USD");
    // Only the presence of the times is checked, which ties the test to no date format.
    EXPECT_FALSE(full.value("openTime").toString().isEmpty());
    EXPECT_FALSE(full.value("closeTime").toString().isEmpty());

    // Nothing but a side that is no buy: every figure in its zero form.
    for (const char *json : {R"({"orderSide": 2})", R"({})"}) {
        SCOPED_TRACE(json);
        const QVariantMap bare = pilotOrderRow(recordOf(json), usdOrUsdt);
        EXPECT_FALSE(bare.value("isBuy").toBool());
        EXPECT_EQ(bare.value("ticker"), "");
        // A missing price has two zero forms: "0.00" in the row and "0" among the figures.
        EXPECT_EQ(bare.value("priceText"), "0.00");
        EXPECT_EQ(bare.value("openingPrice"), "0");
        for (const char *key : {"openQty", "fee", "cost", "interest", "marginRate", "profit"})
            EXPECT_EQ(bare.value(key), "0") << key;
        EXPECT_EQ(bare.value("accountType"), "USDT"); // no coin reads as the usdt account
        EXPECT_EQ(bare.value("openTime"), "");
        EXPECT_EQ(bare.value("closeTime"), "");       // no close-time line
    }
    EXPECT_EQ(pilotOrderRow(recordOf(R"({"coinType": 100})"), usdOrUsdt).value("accountType"), "USDT");
}

TEST(PilotOrderRows, AnUnreadableOrderIsLeftOut)
{
    // Two of the four entries cannot be read: one has a quantity that is no number, the other is
    // no object at all. Each is dropped by itself, and the readable ones around them keep their
    // order.
    const QJsonArray orders = QJsonDocument::fromJson(R"([{"ticker": "EURUSD", "marketType": 0},
        {"ticker": "BAD", "qty": "lots"}, 7, {"ticker": "BTCUSDT", "marketType": 2}])").array();
    const QVariantList rows = pilotOrderRowsOf(orders, false);
    // Stops the test here on a wrong count, as the at(1) below would be out of range.
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.at(0).toMap().value("ticker"), "EURUSD");
    EXPECT_EQ(rows.at(1).toMap().value("ticker"), "BTCUSDT");
    // The second argument of pilotOrderRowsOf comes back in the row as "positions".
    EXPECT_FALSE(rows.at(1).toMap().value("positions").toBool());
    // The module's entry point filled the detail page's hook.
    EXPECT_EQ(pilotOrderRows(orders, true).size(), 2);
    // Orders that are absent altogether give an empty list, just as an empty array would have no
    // rows.
    EXPECT_TRUE(pilotOrderRows(std::nullopt, true).isEmpty());
}

namespace {

// Walks the visual tree depth first and goes on below a match. A null item adds nothing, which
// rowsIn relies on when its list is not on the page.
void collect(QQuickItem *item, const QString &name, QList<QQuickItem *> &out)
{
    if (!item)
        return;
    if (item->objectName() == name)
        out << item;
    for (QQuickItem *child : item->childItems())
        collect(child, name, out);
}

// Returns the rows from top to bottom, so that an index in the tests means a place on the screen.
// A list that is not found gives no rows, and the callers' size checks then catch it.
QList<QQuickItem *> rowsIn(QQuickItem *root, const char *list)
{
    QList<QQuickItem *> out;
    collect(findItem(root, QString::fromLatin1(list)), QStringLiteral("pilotOrderRow"), out);
    // Compares in scene coordinates because an item's own y is relative to its parent, and rows
    // may sit in different parents.
    std::sort(out.begin(), out.end(), [](QQuickItem *a, QQuickItem *b) {
        return a->mapToScene({0, 0}).y() < b->mapToScene({0, 0}).y();
    });
    return out;
}

// A QML property can hand over its object wrapped in a QJSValue or as a plain variant; both end up
// as a map here.
QVariantMap mapOf(const QVariant &v)
{
    if (v.metaType() == QMetaType::fromType<QJSValue>())
        return v.value<QJSValue>().toVariant().toMap();
    return v.toMap();
}

// Keeps the order of the given rows, so the result compares directly with a list of flags. An item
// without the property would read as false.
QList<bool> expandedOf(const QList<QQuickItem *> &rows)
{
    QList<bool> out;
    for (QQuickItem *r : rows)
        out << r->property("expanded").toBool();
    return out;
}

class PilotOrderRowsRender : public SandboxTest {
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        locator().clearSession();
        signInAs(QStringLiteral("demo@quorvi.test"), false);
        auto *status = locator().put(new UserStatusController, sessionPermanent());
        // The user status is refreshed before a test body runs, so the pages are rendered with it
        // in place.
        runTask(status->refreshUserStatus(true));
    }
    // Options for one pilot's page at one size. Only the user id tells the pilots apart; the other
    // route arguments are the same for each.
    static RenderOptions detail(const QString &userId, QSize size = {1280, 800})
    {
        RenderOptions o;
        o.frame = QStringLiteral("AppRouteFrame");
        o.size = size;
        o.properties = {{"routeArguments", QVariantMap{{"userId", userId}, {"userName", "Lena Hoffmann"}, {"avatarUrl", ""}, {"rank", 2}}}};
        // The page may not exist yet when this is asked, so a null item means not ready, the same
        // as a page that is still loading.
        o.ready = [](QQuickItem *root) {
            QQuickItem *p = findItem(root, QStringLiteral("pilotDetailPage"));
            return p && !p->property("loading").toBool();
        };
        o.settleMs = 150;
        return o;
    }
    static QUrl detailPage() { return QUrl(QStringLiteral("qrc:/Quorvi/PilotRanking/PilotDetailPage.qml")); }

    PageRenderer renderer;
};

} // namespace

TEST_F(PilotOrderRowsRender, OneOpenRowPerTab)
{
    for (QSize size : {QSize(1280, 800), QSize(393, 851)}) {
        SCOPED_TRACE(size.width());
        // Picks the list names to look up: 1280 is desktop and 393 is not. The same limit is used
        // in RowsRendered.
        const bool desktop = size.width() >= 960;
        ASSERT_FALSE(renderer.render(detailPage(), detail(QStringLiteral("200001"), size)).isNull())
            << renderer.errorText().toStdString();
        const QList<QQuickItem *> positions = rowsIn(renderer.rootItem(), desktop ? "desktop_tab_0" : "tab_0");
        const QList<QQuickItem *> history = rowsIn(renderer.rootItem(), desktop ? "desktop_tab_1" : "tab_1");
        ASSERT_EQ(positions.size(), 3);
        ASSERT_EQ(history.size(), 4);
        EXPECT_EQ(mapOf(positions.at(0)->property("row")).value("ticker"), "EURUSD");
        EXPECT_EQ(expandedOf(positions), (QList<bool>{false, false, false}));

        // Calls the row's "toggled" by name instead of sending a click, so the test depends on no
        // row geometry.
        QMetaObject::invokeMethod(positions.at(0), "toggled");
        // The history row is opened between the two position toggles on purpose: if the tabs
        // shared one open row, the next toggle would close it.
        QMetaObject::invokeMethod(history.at(2), "toggled");
        QMetaObject::invokeMethod(positions.at(1), "toggled"); // closes the first
        EXPECT_EQ(expandedOf(positions), (QList<bool>{false, true, false}));
        EXPECT_EQ(expandedOf(history), (QList<bool>{false, false, true, false}));
        QMetaObject::invokeMethod(positions.at(1), "toggled"); // and closes again
        EXPECT_EQ(expandedOf(positions), (QList<bool>{false, false, false}));
        // Closing the last open position must leave the history's row open as well.
        EXPECT_TRUE(history.at(2)->property("expanded").toBool());
        EXPECT_FALSE(findItem(renderer.rootItem(), QStringLiteral("ordersEmpty"))->isVisible());
    }
}

TEST_F(PilotOrderRowsRender, RowsRendered)
{
    // The positions with the gold order open, in both layouts and themes.
    RenderOptions open = detail(QStringLiteral("200001"));
    // Beyond waiting, this brings the page into the state to be pictured: the second position open
    // and the view scrolled to its end.
    open.ready = [](QQuickItem *root) {
        QQuickItem *p = findItem(root, QStringLiteral("pilotDetailPage"));
        if (!p || p->property("loading").toBool())
            return false;
        // The width comes from the window, as the same options serve both layouts.
        const bool desktop = root->window() && root->window()->width() >= 960;
        const QList<QQuickItem *> rows = rowsIn(root, desktop ? "desktop_tab_0" : "tab_0");
        // Rows can still be missing after loading ends, and at(1) needs them.
        if (rows.size() != 3)
            return false;
        // Toggling a row that is already open would close it, so a repeated call must leave it
        // alone.
        if (!rows.at(1)->property("expanded").toBool())
            QMetaObject::invokeMethod(rows.at(1), "toggled");
        QQuickItem *scroll = findItem(root, QStringLiteral("detailScroll"));
        // The end of the scroll is content height less view height, held at 0 for short content:
        // 600 in a view of 800 gives 0, not -200.
        scroll->setProperty("contentY", std::max(0.0, scroll->property("contentHeight").toDouble() - scroll->height()));
        return true;
    };
    open.settleMs = 400;
    // Two layouts in two themes make four pictures.
    EXPECT_EQ(renderer.renderAll(detailPage(), QStringLiteral("trading"), QStringLiteral("pilot-order-rows"), open).size(), 4)
        << renderer.errorText().toStdString();

    // The history tab: profits with their signs, the pair badges.
    RenderOptions history = open;
    // Runs the positions' steps first and switches tabs only once they succeed. The reference to
    // open is valid because open outlives the rendering.
    history.ready = [&open](QQuickItem *root) {
        if (!open.ready(root))
            return false;
        findItem(root, QStringLiteral("orderTabs"))->setProperty("currentIndex", 1);
        return true;
    };
    EXPECT_EQ(renderer.renderAll(detailPage(), QStringLiteral("trading"), QStringLiteral("pilot-order-history"), history).size(), 4)
        << renderer.errorText().toStdString();
    const QStringList texts = visibleTexts(renderer.window()->contentItem());
    // A gain carries a plus, a loss a minus, and zero has no sign.
    EXPECT_TRUE(texts.contains(QStringLiteral("+184.50"))) << texts.join('|').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("-62.30")));
    EXPECT_TRUE(texts.contains(QStringLiteral("0.00")));

    // The flat pilot has no orders: both pages say so.
    ASSERT_FALSE(renderer.render(detailPage(), detail(QStringLiteral("200003"))).isNull());
    EXPECT_TRUE(findItem(renderer.rootItem(), QStringLiteral("ordersEmpty"))->isVisible());
}
