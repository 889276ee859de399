// The notice centre as it shows, over the sandbox's demo notices (PNGs under
// <test-output>/notices): both layouts, the desk's selection, chips and
// dense mode, the compact list's taps, the paging of a tall pane, every
// template's detail page, and server text that looks like markup.
#include "appnavigator.h"
#include "noticecentercontroller.h"
#include "noticedata.h"
#include "noticetemplates.h"
#include "pagerender.h"
#include "sandboxfixture.h"
#include "servicelocator.h"
#include "translationtable.h"
#include "userstore.h"

#include <QJsonArray>
#include <QQuickItem>
#include <QQuickWindow>

#include "qtprinters.h"

using namespace quorvi;
using namespace quorvi::test;

namespace {

const QString kSubdir = QStringLiteral("notices");
const QString kListPath = sandbox::appPath(QStringLiteral("/app-api/v1/notice/message-list"));
// The sandbox files the demo account's notices under this key; seed() and the tests that edit the
// list write to the same entry.
const QString kDemo = QStringLiteral("100001");

NoticeCenterController *controller()
{
    // The controller may not be registered yet while a page is still being set up, or after a test
    // has removed it. The ready callbacks poll this function during that time, so they must accept
    // null.
    return locator().isRegistered<NoticeCenterController>() ? locator().find<NoticeCenterController>() : nullptr;
}

class NoticeRender : public SandboxTest {
protected:
    void SetUp() override
    {
        // The base class goes first, because the next line already uses its user store.
        SandboxTest::SetUp();
        // The greeting on the detail page names this address, as EveryTemplatePage checks.
        users->writeUserValue(UserStoreKey::email, QStringLiteral("demo@quorvi.test"));
    }
    void TearDown() override
    {
        // The navigator is a single shared instance, so a route left on it would still be there
        // when the next test compares routes.
        AppNavigator::instance()->clear();
        SandboxTest::TearDown();
    }

    static QUrl page() { return QUrl(QStringLiteral("qrc:/Quorvi/Notices/NoticeCenterPage.qml")); }
    // The page at a size, once the list shows at least `rows` notices.
    static RenderOptions at(QSize size, int rows = 1)
    {
        RenderOptions o;
        o.frame = QStringLiteral("AppRouteFrame");
        o.size = size;
        // The row count is captured by value because the callback runs after at() has returned.
        // Having enough rows is not sufficient by itself: the controller must also have finished
        // loading, or the picture could show a half-loaded state.
        o.ready = [rows](QQuickItem *) {
            NoticeCenterController *c = controller();
            return c && !c->isLoading() && c->notices()->count() >= rows;
        };
        o.settleMs = 120;
        return o;
    }

    // Returns a reference to the sandbox's own state, so a change made through it affects the
    // requests that follow.
    sandbox::NoticeSandbox &notices() { return sandbox().state<sandbox::NoticeSandbox>(); }
    // Replaces the account's whole list. Notice i is i minutes older than the base time, so id 1
    // is the newest and comes first: its time is 1'765'000'000'000 - 60'000 = 1'764'999'940'000.
    // With n = 0 the account has an empty list.
    void seed(int n)
    {
        QList<QJsonObject> list;
        for (int i = 1; i <= n; ++i)
            list << sandbox::NoticeSandbox::notice(QString::number(i), 1, 3, {}, false, 1'765'000'000'000 - qint64(i) * 60'000);
        notices().messages.insert(kDemo, list);
    }

    // Searches the current page anew on each call, so the name leads to the item that exists now,
    // even after another render or after list rows were rebuilt.
    QQuickItem *item(const QString &name) const { return findItem(renderer.rootItem(), name); }
    // An item that does not exist counts as not shown, so false means either absent or hidden.
    bool shown(const QString &name) const
    {
        QQuickItem *i = item(name);
        return i && i->isVisible();
    }
    QString textOf(const QString &name) const
    {
        QQuickItem *i = item(name);
        // The marker keeps an item that was not found apart from one whose text is empty.
        return i ? i->property("text").toString() : QStringLiteral("(missing)");
    }
    // Emits the named signal directly, without a mouse event, so neither position nor overlap
    // matters. The rows answer to "tapped"; the chips, tabs and buttons answer to "clicked". If
    // the target is null, the assertion leaves only this helper and the calling test goes on.
    void tap(QQuickItem *target, const char *signal = "tapped")
    {
        ASSERT_TRUE(target);
        QMetaObject::invokeMethod(target, signal);
    }
    // Lets the page catch up: events, then a frame (layouts polish in it).
    void settle(int ms = 60)
    {
        spin(ms);
        // The picture itself is thrown away; grabbing it makes the window produce a frame. There
        // is no window before the first render.
        if (renderer.window())
            renderer.window()->grabWindow();
    }

    PageRenderer renderer;
};

} // namespace

TEST_F(NoticeRender, BothLayouts)
{
    signInAs(QStringLiteral("demo@quorvi.test"));
    // One call renders the page in four forms and returns one entry for each, so fewer than four
    // means that a form failed.
    EXPECT_EQ(renderer.renderAll(page(), kSubdir, QStringLiteral("notice-center"), at({1280, 800})).size(), 4)
        << renderer.errorText().toStdString();
    EXPECT_TRUE(renderer.errors().isEmpty()) << renderer.errorText().toStdString();

    // Resizing across the desktop width keeps the list and the category.
    NoticeCenterController *c = controller();
    // The category is changed on the controller, not by a tap, so the renders that follow must
    // take their highlight from its state.
    c->selectCategory(2);
    ASSERT_TRUE(waitUntil([&] { return !c->isLoading() && c->notices()->count() > 0; }));
    ASSERT_FALSE(renderer.render(page(), at({393, 851})).isNull());
    EXPECT_TRUE(shown(QStringLiteral("noticeList")));
    EXPECT_EQ(item(QStringLiteral("categoryTab2"))->property("selected"), true);
    // The count is taken before the change to desktop width. If it is the same afterwards, the new
    // layout used the list already loaded and did not ask for it again.
    const int requests = sandbox().countTo(kListPath);
    ASSERT_FALSE(renderer.render(page(), at({1280, 800})).isNull());
    EXPECT_EQ(sandbox().countTo(kListPath), requests);
    EXPECT_EQ(textOf(QStringLiteral("paneCategory")), QStringLiteral("Trade"));
    EXPECT_EQ(item(QStringLiteral("deskChip2"))->property("highlighted"), true);
}

TEST_F(NoticeRender, TheDeskSelectsReadsAndFilters)
{
    signInAs(QStringLiteral("demo@quorvi.test"));
    ASSERT_FALSE(renderer.render(page(), at({1280, 800})).isNull()) << renderer.errorText().toStdString();
    NoticeCenterController *c = controller();

    // The first notice is selected, highlighted and still unread.
    QQuickItem *first = item(QStringLiteral("deskRow0"));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->property("selected"), true);
    // Being selected on arrival does not mark a notice as read; only the tap further down does.
    EXPECT_EQ(first->property("isRead"), false);
    EXPECT_EQ(textOf(QStringLiteral("paneReadPill")), QStringLiteral("Unread"));
    EXPECT_EQ(textOf(QStringLiteral("paneTitle")), QStringLiteral("Position Liquidated"));
    // Remembered before the tap, so that the count can be checked to fall by exactly one.
    const int unread = c->notices()->unreadCount();
    EXPECT_EQ(textOf(QStringLiteral("paneUnread")), QString::number(unread) + QStringLiteral(" unread"));
    EXPECT_EQ(textOf(QStringLiteral("paneItems")), QStringLiteral("30 items"));
    EXPECT_EQ(textOf(QStringLiteral("deskMarkAllLabel")), QStringLiteral("Mark all"));

    // Tapping the second (a trade notice): read, selected, no page opens.
    const QString before = AppNavigator::instance()->currentRoute();
    tap(item(QStringLiteral("deskRow1")));
    settle();
    EXPECT_EQ(item(QStringLiteral("deskRow1"))->property("selected"), true);
    EXPECT_EQ(item(QStringLiteral("deskRow1"))->property("isRead"), true);
    EXPECT_EQ(first->property("selected"), false);
    EXPECT_EQ(textOf(QStringLiteral("paneReadPill")), QStringLiteral("Read"));
    EXPECT_EQ(textOf(QStringLiteral("paneUnread")), QString::number(unread - 1) + QStringLiteral(" unread"));
    EXPECT_EQ(AppNavigator::instance()->currentRoute(), before);

    // A number without a template: "System" in its row, the detail heading
    // in the pane, and an empty detail.
    const int blank = c->notices()->indexOfId(QStringLiteral("N9022")); // number 6
    // A negative index means that the notice is not in the list, and the scrolling and row names
    // below would then make no sense.
    ASSERT_GE(blank, 0);
    QQuickItem *list = item(QStringLiteral("deskList"));
    // A ListView creates rows only around its visible part, so the row must be scrolled into view
    // before it can be found by name. The mode 0 is ListView.Beginning, which puts the row at the
    // top.
    QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, blank), Q_ARG(int, 0));
    settle();
    QQuickItem *blankRow = item(QStringLiteral("deskRow") + QString::number(blank));
    ASSERT_TRUE(blankRow);
    EXPECT_EQ(findItem(blankRow, QStringLiteral("deskRowTitle"))->property("text"), QStringLiteral("System"));
    tap(blankRow);
    settle();
    EXPECT_EQ(textOf(QStringLiteral("paneTitle")), QStringLiteral("Notice Details"));
    EXPECT_FALSE(shown(QStringLiteral("paneDetail")));

    // The trade chip: highlighted, named in the pane, the list emptied (the
    // empty card and "Loading" while it loads), then the first trade notice.
    notices().listDelayMs = stretchedMs(300);
    tap(findItem(item(QStringLiteral("deskChip2")), QStringLiteral("chipTap")), "clicked");
    // This wait is far shorter than the delay set on the sandbox's reply, so the checks that
    // follow see the page while it is still loading.
    settle(20);
    EXPECT_EQ(item(QStringLiteral("deskChip2"))->property("highlighted"), true);
    EXPECT_EQ(item(QStringLiteral("deskChip0"))->property("highlighted"), false);
    EXPECT_EQ(textOf(QStringLiteral("paneCategory")), QStringLiteral("Trade"));
    EXPECT_TRUE(shown(QStringLiteral("selectNotification")));
    EXPECT_EQ(textOf(QStringLiteral("deskMarkAllLabel")), QStringLiteral("Loading"));
    // Mark-all works while loading.
    tap(item(QStringLiteral("deskMarkAll")), "clicked");
    // The row count is part of the condition because the list was emptied by the tap, and the
    // checks after this need its first row.
    ASSERT_TRUE(waitUntil([&] { return !c->isLoading() && c->notices()->count() > 0; }));
    notices().listDelayMs = 0;
    settle();
    EXPECT_FALSE(shown(QStringLiteral("selectNotification")));
    EXPECT_EQ(item(QStringLiteral("deskRow0"))->property("selected"), true);
    EXPECT_EQ(findItem(item(QStringLiteral("deskRow0")), QStringLiteral("deskRowCategory"))->property("text"),
              QStringLiteral("Trade"));
    EXPECT_EQ(textOf(QStringLiteral("deskMarkAllLabel")), QStringLiteral("Mark all"));

    // A category whose first page is empty: the empty text, "Mark all".
    notices().messages[kDemo].erase(std::remove_if(notices().messages[kDemo].begin(), notices().messages[kDemo].end(),
                                                   [](const QJsonObject &m) { return m.value("type") == 3; }),
                                    notices().messages[kDemo].end());
    // The notices of type 3 were removed from the sandbox just before this tap, so the request it
    // triggers finds nothing.
    tap(findItem(item(QStringLiteral("deskChip3")), QStringLiteral("chipTap")), "clicked");
    // Only the end of loading is awaited here; a condition on the row count would never come true
    // for an empty category.
    ASSERT_TRUE(waitUntil([&] { return !c->isLoading(); }));
    settle();
    EXPECT_TRUE(shown(QStringLiteral("deskEmpty")));
    EXPECT_TRUE(visibleTexts(item(QStringLiteral("deskEmpty"))).contains(translate(QStringLiteral("emptyData"))));
    EXPECT_TRUE(shown(QStringLiteral("selectNotification")));
    EXPECT_EQ(textOf(QStringLiteral("deskMarkAllLabel")), QStringLiteral("Mark all"));
}

TEST_F(NoticeRender, DenseDesk)
{
    signInAs(QStringLiteral("demo@quorvi.test"));
    // The sizes are those of the window, and 32 is what both margins take together. A width of
    // 1179 + 32 leaves a desk of 1179, one short of 1180, so it is dense. A desk of exactly 1180 x
    // 720 is not. At 1400 wide and a desk height of 719 it is dense again, so falling short in one
    // direction is enough.
    struct Case {
        QSize size;
        int column;
        bool dense;
    };
    // The desk is the window less the frame's margins; sizes chosen around
    // the desk's own 1180 x 720.
    const Case cases[] = {{{1179 + 32, 900}, 286, true}, {{1180 + 32, 720 + 32}, 316, false}, {{1400, 719 + 32}, 286, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.size.width());
        ASSERT_FALSE(renderer.render(page(), at(c.size)).isNull()) << renderer.errorText().toStdString();
        QQuickItem *desk = item(QStringLiteral("noticeDesk"));
        ASSERT_TRUE(desk);
        // An assertion, because the column width and both captions checked below follow from this
        // mode. On failure it prints the size the desk really had.
        ASSERT_EQ(desk->property("dense").toBool(), c.dense) << desk->width() << "x" << desk->height();
        EXPECT_EQ(item(QStringLiteral("inboxColumn"))->width(), c.column);
        EXPECT_EQ(textOf(QStringLiteral("paneCaption")),
                  c.dense ? QStringLiteral("Pinned in the reading pane.") : QStringLiteral("Keep the selected notice open in the reading pane."));
        EXPECT_EQ(textOf(QStringLiteral("inboxCaption")),
                  c.dense ? QStringLiteral("30 messages") : QStringLiteral("Scan the inbox and keep the selected detail open on the right."));
    }
}

TEST_F(NoticeRender, TheCompactListMarksAndOpens)
{
    signInAs(QStringLiteral("demo@quorvi.test"));
    ASSERT_FALSE(renderer.render(page(), at({393, 851})).isNull()) << renderer.errorText().toStdString();
    NoticeCenterController *c = controller();
    EXPECT_FALSE(shown(QStringLiteral("noticeBack"))); // in the frame, not pushed

    // A trade notice: marked read, nothing opens.
    const QString before = AppNavigator::instance()->currentRoute();
    QQuickItem *trade = item(QStringLiteral("noticeRow0"));
    ASSERT_TRUE(trade);
    // The detail pane in the desktop test shows the title of this same number, "Position
    // Liquidated", for the first notice.
    EXPECT_EQ(trade->property("styleType"), 8);
    EXPECT_EQ(trade->opacity(), 1.0);
    tap(trade);
    settle();
    EXPECT_EQ(trade->property("isRead"), true);
    // A read row is dimmed and loses its dot; before the tap its opacity was 1.0.
    EXPECT_DOUBLE_EQ(trade->opacity(), 0.62);
    EXPECT_FALSE(findItem(trade, QStringLiteral("unreadDot"))->isVisible());
    EXPECT_EQ(AppNavigator::instance()->currentRoute(), before);

    // A system notice: marked read and its page opens.
    tap(item(QStringLiteral("noticeRow2")));
    settle();
    // The read state is taken from the model and not from the row, since the detail page is now
    // the current route.
    EXPECT_TRUE(c->notices()->at(2)->isRead);
    EXPECT_EQ(AppNavigator::instance()->currentRoute(), QStringLiteral("NoticeDetailPage"));
    AppNavigator::instance()->clear();

    // Numbers without a template: read, nothing opens.
    const int blank = c->notices()->indexOfId(QStringLiteral("N9023")); // number 20
    ASSERT_GE(blank, 0);
    QMetaObject::invokeMethod(item(QStringLiteral("noticeList")), "positionViewAtIndex", Q_ARG(int, blank), Q_ARG(int, 0));
    settle();
    // Taken after the navigator was cleared, so the comparison below would notice a page opened by
    // this tap.
    const QString route = AppNavigator::instance()->currentRoute();
    tap(item(QStringLiteral("noticeRow") + QString::number(blank)));
    settle();
    EXPECT_TRUE(c->notices()->at(blank)->isRead);
    EXPECT_EQ(AppNavigator::instance()->currentRoute(), route);

    // The tabs: a tap re-filters; the highlight follows the controller.
    tap(findItem(item(QStringLiteral("categoryTab1")), QStringLiteral("tabTap")), "clicked");
    // The end of loading alone could already be true before the tap takes effect, so the category
    // and the row count are part of the condition.
    ASSERT_TRUE(waitUntil([&] { return !c->isLoading() && c->categoryIndex() == 1 && c->notices()->count() > 0; }));
    EXPECT_EQ(item(QStringLiteral("categoryTab1"))->property("selected"), true);
    EXPECT_EQ(item(QStringLiteral("categoryTab0"))->property("selected"), false);
}

TEST_F(NoticeRender, EmptyLoadingAndTheEnd)
{
    signInAs(QStringLiteral("demo@quorvi.test"));
    seed(0);
    notices().listDelayMs = stretchedMs(400);
    RenderOptions o = at({393, 851}, 0);
    // Replaces the callback from at(), which waits for the load to end and would miss the state
    // wanted here. The render counts as ready as soon as the controller is loading.
    o.ready = [](QQuickItem *) { return controller() && controller()->isLoading(); };
    ASSERT_FALSE(renderer.render(page(), o).isNull()) << renderer.errorText().toStdString();
    EXPECT_TRUE(shown(QStringLiteral("noticesEmpty")));
    // While loading, the empty area is visible but does not yet claim that there is nothing; that
    // text comes only after the reply.
    EXPECT_FALSE(visibleTexts(item(QStringLiteral("noticesEmpty"))).contains(translate(QStringLiteral("emptyData"))));
    ASSERT_TRUE(waitUntil([&] { return !controller()->isLoading(); }));
    settle();
    EXPECT_TRUE(visibleTexts(item(QStringLiteral("noticesEmpty"))).contains(translate(QStringLiteral("emptyData"))));
    notices().listDelayMs = 0;

    // A short last page shows "BottomEnd" under the list.
    seed(5);
    // The page has already loaded its empty list, so the newly seeded notices appear only after
    // another request.
    controller()->refreshNotices();
    ASSERT_TRUE(waitUntil([&] { return controller()->notices()->count() == 5 && controller()->noMore(); }));
    settle();
    EXPECT_FALSE(shown(QStringLiteral("noticesEmpty")));
    EXPECT_TRUE(shown(QStringLiteral("bottomEnd")));
}

TEST_F(NoticeRender, ATallPaneLoadsUntilItIsFull)
{
    // 30 rows do not fill a pane this tall: page 2 comes without scrolling.
    signInAs(QStringLiteral("demo@quorvi.test"));
    seed(42);
    // The callback waits for 42 rows, more than one page of 30, so this render succeeds only if
    // the pane asks for page 2 by itself.
    ASSERT_FALSE(renderer.render(page(), at({393, 4200}, 42)).isNull()) << renderer.errorText().toStdString();
    EXPECT_EQ(controller()->notices()->count(), 42);
    // Page 2 brings the last 12 notices, and no third request follows.
    EXPECT_EQ(sandbox().countTo(kListPath), 2);
    QQuickItem *list = item(QStringLiteral("noticeList"));
    EXPECT_EQ(list->property("contentY").toDouble(), list->property("originY").toDouble()); // never scrolled

    // A failing page 2 is asked for once; the pane does not keep asking.
    AppNavigator::instance()->clear();
    // A controller that stays registered keeps its list, as BothLayouts shows. Removing it makes
    // the next render start with a new one and load from page 1.
    locator().remove<NoticeCenterController>();
    // Starts the request count again from zero, so the 2 expected below covers this second part
    // only.
    sandbox().clearRequests();
    QJsonArray thirty;
    for (const QJsonObject &m : notices().messages.value(kDemo).mid(0, 30))
        thirty.append(m);
    // Queued replies are used in order: the first request gets 30 of 42 notices, the second gets
    // the error.
    sandbox().queueReply(kListPath, sandbox::Reply::ok(QJsonObject{{"total", 42}, {"items", thirty}}));
    sandbox().queueReply(kListPath, sandbox::Reply::businessError(50030, QStringLiteral("The inbox is resting")));
    ASSERT_FALSE(renderer.render(page(), at({393, 4200}, 30)).isNull()) << renderer.errorText().toStdString();
    ASSERT_TRUE(waitUntil([&] { return sandbox().countTo(kListPath) == 2 && !controller()->isLoading(); }));
    // A repeated request would need time to arrive, so the count is checked again after a pause.
    spin(stretchedMs(300));
    EXPECT_EQ(sandbox().countTo(kListPath), 2);
    EXPECT_EQ(controller()->notices()->count(), 30);
    // A failed page is not the end of the list, so the controller must not report that there is no
    // more.
    EXPECT_FALSE(controller()->noMore());
}

TEST_F(NoticeRender, EveryTemplatePage)
{
    // The demo's notices, one of each number, as the pushed detail page.
    signInAs(QStringLiteral("demo@quorvi.test"), false);
    QJsonArray items;
    for (const QJsonObject &m : notices().messagesFor(sandbox(), kDemo))
        items.append(m);
    // The notices go through the same reading as a server page, so the detail page gets items like
    // those in the real list.
    const NoticePage demo = NoticePage::fromJson(QJsonObject{{"items", items}});
    QSet<int> rendered;
    // The kind is passed beside the notice, because one page, "limitOrderSuccessful", belongs to
    // no number and could not be derived from it.
    const auto renderOne = [&](const NoticeItem &n, const QString &kind) {
        RenderOptions o;
        o.frame = QStringLiteral("AppRouteFrame");
        o.properties = {{"notice", NoticeListModel::toVariantMap(n)}, {"kind", kind}};
        o.settleMs = 80;
        // The number is padded to two digits so that the pictures sort by it, as in
        // "template-08-forcedLiquidation".
        const QString name = QStringLiteral("template-%1-%2").arg(n.styleType, 2, 10, QLatin1Char('0')).arg(kind);
        EXPECT_EQ(renderer.renderAll(QUrl(QStringLiteral("qrc:/Quorvi/Notices/NoticeDetailPage.qml")), kSubdir, name, o).size(), 4)
            << name.toStdString() << renderer.errorText().toStdString();
        EXPECT_TRUE(renderer.errors().isEmpty()) << name.toStdString() << renderer.errorText().toStdString();
        // The phone form: the header card with the title, the greeting, the
        // signature; the last render was the phone's.
        EXPECT_TRUE(shown(QStringLiteral("noticeHeaderCard"))) << name.toStdString();
        EXPECT_EQ(textOf(QStringLiteral("noticeGreeting")), QStringLiteral("Dear demo@quorvi.test,")) << name.toStdString();
        EXPECT_TRUE(shown(QStringLiteral("signatureCard"))) << name.toStdString();
    };
    for (const NoticeItem &n : demo.items) {
        // The demo list may hold several notices of one number; the first is rendered and the rest
        // are passed over.
        if (!hasNoticeTemplate(n.styleType) || n.styleType == 16 || rendered.contains(n.styleType))
            continue;
        rendered.insert(n.styleType);
        renderOne(n, noticeKind(n.styleType));
    }
    // The numbers 0 to 23 are 24, less the gaps 6 and 20 makes 22, less the event makes 21. A new
    // template changes this count, and it also needs a notice in the sandbox's demo list.
    EXPECT_EQ(rendered.size(), 21); // 22 numbers, less the event's web page
    for (const NoticeItem &n : demo.items)
        if (n.styleType == 19) {
            renderOne(n, QStringLiteral("limitOrderSuccessful"));
            break;
        }
}

TEST_F(NoticeRender, MarkupInServerTextStaysText)
{
    signInAs(QStringLiteral("demo@quorvi.test"));
    // Set before the first render, because that is when the list is requested.
    notices().markupReason = true;
    ASSERT_FALSE(renderer.render(page(), at({393, 851})).isNull()) << renderer.errorText().toStdString();
    const int supply = controller()->notices()->indexOfId(QStringLiteral("N9003")); // number 2
    ASSERT_GE(supply, 0);
    QQuickItem *row = item(QStringLiteral("noticeRow") + QString::number(supply));
    ASSERT_TRUE(row);
    const QString subtitle = findItem(row, QStringLiteral("noticeSubtitle"))->property("text").toString();
    EXPECT_TRUE(subtitle.startsWith(QStringLiteral("Reason: <img src=\""))) << subtitle.toStdString();
    // The text property holds the same characters whatever the format, so the check above does not
    // show how they are drawn. Qt's automatic format could take such a text for markup; PlainText
    // rules that out.
    EXPECT_EQ(findItem(row, QStringLiteral("noticeSubtitle"))->property("textFormat").toInt(), int(Qt::PlainText));

    // The detail page shows it as a warning paragraph of plain text.
    RenderOptions o;
    o.frame = QStringLiteral("AppRouteFrame");
    o.size = {393, 851};
    // No kind is passed here, unlike in EveryTemplatePage, so the page has only the notice to go
    // by.
    o.properties = {{"notice", controller()->notices()->noticeAt(supply)}};
    ASSERT_FALSE(renderer.render(QUrl(QStringLiteral("qrc:/Quorvi/Notices/NoticeDetailPage.qml")), o).isNull())
        << renderer.errorText().toStdString();
    EXPECT_TRUE(renderer.errors().isEmpty()) << renderer.errorText().toStdString();
    bool seen = false;
    for (const QString &t : visibleTexts(renderer.rootItem()))
        seen = seen || t.contains(QStringLiteral("<img src="));
    EXPECT_TRUE(seen);
    // A picture would be loaded asynchronously, so a request for it gets time to arrive before the
    // recorded requests are searched.
    spin(200);
    for (const sandbox::RecordedRequest &r : sandbox().requests())
        EXPECT_FALSE(r.path.contains(QStringLiteral("track.png")));
}
