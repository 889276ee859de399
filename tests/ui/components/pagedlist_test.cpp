// The paging rule of every paged list: what a reply, a failure and a
// restart do to the page, the end and a running load; when a view's
// geometry asks for more; and the feed on a real list: a pane taller than
// the first page, a failing second page, a list scrolled near its end.
#include "pagedlist.h"
#include "pagerender.h"
#include "testutil.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QStringListModel>

#include <gtest/gtest.h>

using namespace quorvi;
using namespace quorvi::test;

TEST(PagedList, RepliesFailuresAndRestarts)
{
    PagedList p(30);
    int advanced = 0;
    QObject::connect(&p, &PagedList::advanced, [&] { ++advanced; });

    // 30 then 12: page 3, complete; nothing more starts.
    auto t = p.begin();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->page, 1);
    EXPECT_FALSE(p.begin()) << "one load at a time";
    EXPECT_TRUE(p.finish(*t, 30));
    EXPECT_EQ(p.page(), 2);
    EXPECT_FALSE(p.noMore());
    t = p.begin();
    EXPECT_TRUE(p.finish(*t, 12));
    EXPECT_EQ(p.page(), 3);
    EXPECT_TRUE(p.noMore());
    EXPECT_FALSE(p.begin());
    EXPECT_EQ(advanced, 2);

    // 30 then empty: the empty reply ends the list without raising the page.
    p.restart();
    t = p.begin();
    p.finish(*t, 30);
    t = p.begin();
    EXPECT_TRUE(p.finish(*t, 0));
    EXPECT_EQ(p.page(), 2);
    EXPECT_TRUE(p.noMore());
    EXPECT_FALSE(p.lastReplyAdvanced());

    // A failure keeps the page, so the same page is asked for again.
    p.restart();
    t = p.begin();
    p.finish(*t, 30);
    t = p.begin();
    EXPECT_TRUE(p.fail(*t));
    EXPECT_FALSE(p.loading());
    EXPECT_FALSE(p.lastReplyAdvanced());
    t = p.begin();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->page, 2);

    // A restart during a load: the old load's answer and failure are dropped,
    // and a new load starts at once.
    const PagedList::Ticket stale = *t;
    p.restart();
    EXPECT_FALSE(p.isCurrent(stale));
    const auto fresh = p.begin();
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->page, 1);
    EXPECT_FALSE(p.finish(stale, 30));
    EXPECT_FALSE(p.fail(stale));
    EXPECT_TRUE(p.loading());
    EXPECT_EQ(p.page(), 1);
    EXPECT_TRUE(p.finish(*fresh, 5));
    EXPECT_EQ(p.page(), 2);

    // A list whose server may send short pages before its end: a short page
    // raises the page and the list goes on; only an empty reply ends it.
    PagedList shortPages(20, PagedList::PageEnd::EmptyPage);
    t = shortPages.begin();
    EXPECT_TRUE(shortPages.finish(*t, 7));
    EXPECT_EQ(shortPages.page(), 2);
    EXPECT_FALSE(shortPages.noMore());
    EXPECT_TRUE(shortPages.lastReplyAdvanced());
    t = shortPages.begin();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->page, 2);
    EXPECT_TRUE(shortPages.finish(*t, 0));
    EXPECT_EQ(shortPages.page(), 2);
    EXPECT_TRUE(shortPages.noMore());

    // loadMore runs the loader only while a load may start.
    int loads = 0;
    PagedList q(10);
    q.setLoader([&] { ++loads; });
    q.loadMore();
    const auto running = q.begin();
    q.loadMore();
    q.finish(*running, 3);
    q.loadMore();
    EXPECT_EQ(loads, 1);
}

TEST(PagedList, WhenAViewAsksForMore)
{
    struct Case {
        const char *name;
        bool advancedFirst; // the last reply raised the page
        qreal contentY, originY, contentHeight, viewHeight;
        bool wants;
    } cases[] = {
        {"fits its pane after a page", true, 0, 0, 400, 800, true},
        {"fits its pane exactly", true, 0, 0, 800, 800, true},
        {"fits its pane after a failure", false, 0, 0, 400, 800, false},
        {"fills, at the top", true, 0, 0, 2000, 800, false},
        {"fills, near the end", false, 1100, 0, 2000, 800, true},
        {"fills, a fraction short of the end", false, 1199.6, 0, 2000, 800, true},
        {"fills, at the end with a moved origin", false, 1300, 100, 2000, 800, true},
        {"fills, 121 before the end", false, 1079, 0, 2000, 800, false},
        {"no pane yet", true, 0, 0, 0, 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PagedList p(30);
        auto t = p.begin();
        if (c.advancedFirst) {
            p.finish(*t, 30);
        } else {
            p.finish(*t, 30);
            t = p.begin();
            p.fail(*t);
        }
        EXPECT_EQ(p.wantsMore(c.contentY, c.originY, c.contentHeight, c.viewHeight, 120), c.wants);
    }

    // Never while loading or complete.
    PagedList p(30);
    auto t = p.begin();
    EXPECT_FALSE(p.wantsMore(1200, 0, 2000, 800, 120));
    p.finish(*t, 3);
    EXPECT_FALSE(p.wantsMore(0, 0, 100, 800, 120));
}

namespace {

// A list of rows 40 high fed by a PagedList whose pages the test answers.
class FeedTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        paging.setLoader([this] {
            if (auto t = paging.begin())
                asked.push_back(*t);
        });
    }

    QQuickItem *show(int paneHeight)
    {
        RenderOptions o;
        o.size = QSize(400, paneHeight);
        o.properties = {{"paging", QVariant::fromValue(&paging)}, {"rows", QVariant::fromValue(&rows)}};
        renderer.renderInline(R"(
import QtQuick
import Quorvi.Ui
Item {
    id: root
    required property PagedList paging
    required property var rows
    ListView {
        id: list
        objectName: "list"
        anchors.fill: parent
        model: root.rows
        delegate: Rectangle { width: 400; height: 40; color: "transparent" }
    }
    PagedListFeed { flickable: list; paging: root.paging; nearEnd: 40 }
}
)", o);
        EXPECT_TRUE(renderer.errors().isEmpty()) << renderer.errorText().toStdString();
        return findItem(renderer.rootItem(), QStringLiteral("list"));
    }

    // Answers the oldest asked page with n rows (or a failure).
    void answer(int n)
    {
        ASSERT_FALSE(asked.empty());
        const PagedList::Ticket t = asked.front();
        asked.erase(asked.begin());
        if (n < 0) {
            paging.fail(t);
            return;
        }
        QStringList all = rows.stringList();
        for (int i = 0; i < n; ++i)
            all << QString::number(all.size());
        rows.setStringList(all);
        paging.finish(t, n);
    }

    PagedList paging{10};
    QStringListModel rows;
    std::vector<PagedList::Ticket> asked;
    PageRenderer renderer;
};

} // namespace

TEST_F(FeedTest, ATallPaneLoadsUntilFilledAndAFailedPageOnce)
{
    // 10 rows of 40 in a pane of 800: page 2 without any scrolling, then a
    // failure that is not asked again by itself.
    show(800);
    paging.loadMore();
    answer(10);
    ASSERT_TRUE(waitUntil([&] { return asked.size() == 1; }));
    EXPECT_EQ(asked.front().page, 2);
    answer(-1);
    spin(200);
    EXPECT_TRUE(asked.empty());

    // Once the user asks again (a refresh here), page 2 follows page 1 again,
    // and then page 3 fills the pane: nothing more without scrolling.
    rows.setStringList({});
    paging.restart();
    paging.loadMore();
    answer(10);
    ASSERT_TRUE(waitUntil([&] { return asked.size() == 1; }));
    answer(10);
    ASSERT_TRUE(waitUntil([&] { return asked.size() == 1; }));
    answer(10); // 30 rows, 1200 high: the pane is filled
    spin(200);
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(paging.page(), 4);
}

TEST_F(FeedTest, AViewOpenedOverAListWhoseNextPageFailedAsksForItOnce)
{
    // A list kept by its controller while its views come and go: page 1 in,
    // page 2 failed. A view that opens over it and is not filled asks for
    // page 2 once; its failure again is not asked for by itself.
    paging.loadMore();
    answer(10);
    paging.loadMore();
    answer(-1);
    show(800);
    ASSERT_TRUE(waitUntil([&] { return asked.size() == 1; }));
    EXPECT_EQ(asked.front().page, 2);
    answer(-1);
    spin(200);
    EXPECT_TRUE(asked.empty());
}

TEST_F(FeedTest, ScrollingNearTheEndLoadsTheNextPage)
{
    auto *list = show(300);
    ASSERT_TRUE(list);
    paging.loadMore();
    answer(10); // 400 high in a pane of 300: filled, nothing more yet
    spin(150);
    EXPECT_TRUE(asked.empty());

    // Stopped a fraction of a pixel short of the end.
    list->setProperty("contentY", 99.6);
    ASSERT_TRUE(waitUntil([&] { return asked.size() == 1; }));
    answer(4); // a short page ends the list
    list->setProperty("contentY", 260.0);
    spin(150);
    EXPECT_TRUE(asked.empty());
    EXPECT_TRUE(paging.noMore());
}
