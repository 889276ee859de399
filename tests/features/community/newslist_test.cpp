// The news stream: the reader of its rows and pages, the three ways a
// story is made (a listed row, a detail alone, a detail over a listed
// story), and NewsListController against the sandbox: pages of 20, the end
// of the stream, failed pages asked for again, a refresh during a load,
// the selection and its detail requests, and the controller's session life.
#include "communitydata.h"
#include "communitypages.h"
#include "jsonnumbers.h"
#include "jsonread.h"
#include "newslistcontroller.h"
#include "newsmodels.h"
#include "requestbodies.h"
#include "sandboxfixture.h"
#include "servicelocator.h"

#include <QJsonArray>
#include <QJsonDocument>

#include "qtprinters.h"

using namespace quorvi;
using namespace quorvi::test;

namespace {

QJsonObject exact(const char *json)
{
    return parseExactJson(QByteArray(json)).object();
}

const QDateTime kNow = QDateTime::fromSecsSinceEpoch(1766000000);

} // namespace

TEST(NewsModels, StoriesFromRowsAndDetails)
{
    // What a story holds, field by field, for each way it is made.
    struct Expect {
        QString id, path, title, description, author, cover, avatar, type;
        QDateTime time;
        int likes;
        qsizetype blocks;
    };
    const NewsListItem listed = NewsListItem::fromJson(exact(R"({"id": 501, "time": 1765990000, "title": "Gold firms",
        "description": "Listed text", "createBy": "Desk", "coverImg": "https://x.test/c.png",
        "createAvatar": "https://x.test/a.png", "likeCount": 7})"));
    const NewsStory listedStory = newsStoryFromListItem(listed, kNow);
    struct Case {
        const char *name;
        NewsStory story;
        Expect expect;
    } cases[] = {
        {"listed row", listedStory,
         {"501", "", "Gold firms", "Listed text", "Desk", "https://x.test/c.png", "https://x.test/a.png", "",
          QDateTime::fromSecsSinceEpoch(1765990000), 7, 0}},
        {"listed row without fields", newsStoryFromListItem(NewsListItem::fromJson({}), kNow),
         {"", "", "", "", "", "", "", "", kNow, 0, 0}},
        {"detail alone", newsStoryFromDetail(NewsDetail::fromJson(exact(R"({"id": "s-1", "path": "https://n.test/1",
             "type": "yahoo", "title": "T", "time": "1765990000123", "content": [{"type": "text", "content": "x"}]})")), kNow),
         {"s-1", "https://n.test/1", "T", "", "", "", "", "yahoo", QDateTime::fromMSecsSinceEpoch(1765990000123), 0, 1}},
        {"detail alone without fields", newsStoryFromDetail(NewsDetail::fromJson({}), kNow),
         {"", "", "", "", "", "", "", "", kNow, 0, 0}},
        // The detail's own values replace the listed ones; what it lacks stays.
        {"detail over the listed story",
         newsStoryWithDetail(listedStory, NewsDetail::fromJson(exact(R"({"id": 501, "path": "https://n.test/501",
             "type": "wire", "description": "Full text", "likeCount": 9})"))),
         {"501", "https://n.test/501", "Gold firms", "Full text", "Desk", "https://x.test/c.png", "https://x.test/a.png",
          "wire", QDateTime::fromSecsSinceEpoch(1765990000), 9, 0}},
        {"empty detail over the listed story", newsStoryWithDetail(listedStory, NewsDetail::fromJson({})),
         {"501", "", "Gold firms", "Listed text", "Desk", "https://x.test/c.png", "https://x.test/a.png", "",
          QDateTime::fromSecsSinceEpoch(1765990000), 7, 0}},
        // Ids keep every digit, whatever their size.
        {"an id above 2^53", newsStoryFromListItem(NewsListItem::fromJson(exact(R"({"id": 9007199254740993})")), kNow),
         {"9007199254740993", "", "", "", "", "", "", "", kNow, 0, 0}},
        {"an id beyond int64",
         newsStoryFromDetail(NewsDetail::fromJson(exact(R"({"id": 123456789012345678901234567890})")), kNow),
         {"123456789012345678901234567890", "", "", "", "", "", "", "", kNow, 0, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const NewsStory &s = c.story;
        EXPECT_EQ(s.id, c.expect.id);
        EXPECT_EQ(s.path, c.expect.path);
        EXPECT_EQ(s.title, c.expect.title);
        EXPECT_EQ(s.description, c.expect.description);
        EXPECT_EQ(s.create_by, c.expect.author);
        EXPECT_EQ(s.cover_img, c.expect.cover);
        EXPECT_EQ(s.create_avatar, c.expect.avatar);
        EXPECT_EQ(s.type, c.expect.type);
        EXPECT_EQ(s.time, c.expect.time);
        EXPECT_EQ(s.like_count, c.expect.likes);
        EXPECT_EQ(s.content.size(), c.expect.blocks);
        EXPECT_EQ(s.tickers, "");
        EXPECT_EQ(s.keywords, "");
    }

    // A row goes back to its own JSON form: every key, the time in milliseconds.
    EXPECT_EQ(NewsListItem::fromJson(listed.toJson()), listed);
    EXPECT_EQ(listed.toJson().value("time"), QJsonValue(qint64(1765990000000)));
    EXPECT_EQ(NewsListItem{}.toJson().value("id"), QJsonValue(QJsonValue::Null));
    EXPECT_EQ(NewsListItem{}.toJson().size(), 8);
}

TEST(NewsModels, ARowThatCannotBeReadCostsOnlyItself)
{
    // A fraction or a bool is no id; a number of likes must be a number.
    for (const char *bad : {R"({"id": 1.5})", R"({"id": true})", R"({"id": {"n": 1}})", R"({"likeCount": "many"})"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(NewsListItem::fromJson(exact(bad)), JsonReadError);
        EXPECT_THROW(NewsDetail::fromJson(exact(bad)), JsonReadError);
    }
    const NewsPage page = NewsPage::fromJson(exact(R"({"total": "45", "items": [{"id": 1}, {"id": false}, "x", {"id": "c"}]})"));
    EXPECT_EQ(page.total, 45);
    EXPECT_EQ(page.sent, 4); // the paging counts what was sent
    ASSERT_EQ(page.items.size(), 2);
    EXPECT_EQ(page.items[0].id, "1");
    EXPECT_EQ(page.items[1].id, "c");
    for (const char *bad : {R"({"total": 1})", R"({"items": {"id": 1}})"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(NewsPage::fromJson(exact(bad)), DataFormatError);
    }

    // A list row's time text is the compact one, in local time.
    NewsStory s;
    s.time = QDateTime(QDate(2026, 12, 16), QTime(9, 5));
    EXPECT_EQ(newsStoryRow(s).value("timeText"), "2026/12/16 09:05");
}

namespace {

class NewsList_ : public SandboxTest {
protected:
    sandbox::CommunitySandbox &community() { return sandbox().state<sandbox::CommunitySandbox>(); }
    static QString listPath() { return sandbox::appPath(QStringLiteral("/app-api/v1/article/news-list")); }
    static QString detailPath() { return sandbox::appPath(QStringLiteral("/app-api/v1/article/news-detail")); }

    // A controller as the views get it: registered, started (its first page asked for).
    NewsListController *start()
    {
        NewsListController *c = attachNewsListController();
        EXPECT_TRUE(c);
        return c;
    }
    bool settled(NewsListController *c)
    {
        return waitUntil([&] { return !c->isLoading() && !c->isDetailLoading(); });
    }
    // The pages asked for, in order.
    QList<int> pagesAsked()
    {
        QList<int> pages;
        for (const auto &r : sandbox().requestsTo(listPath()))
            pages << r.json().value("page").toInt();
        return pages;
    }
    QStringList detailsAsked()
    {
        QStringList ids;
        for (const auto &r : sandbox().requestsTo(detailPath()))
            ids << r.json().value("id").toString();
        return ids;
    }
    QStringList idsOf(NewsListController *c)
    {
        QStringList ids;
        for (const NewsStory &s : c->stories()->stories())
            ids << s.id;
        return ids;
    }
};

} // namespace

TEST_F(NewsList_, PagesOfTwentyUntilAShortOne)
{
    struct Case {
        const char *name;
        int stories;      // in the stream
        int scrolls;      // loads after the first page
        QList<int> pages; // asked for
        int loaded;
        bool noMore;
        int nextPage;
    } cases[] = {
        {"an empty stream", 0, 1, {1}, 0, true, 1},
        {"exactly twenty", 20, 2, {1, 2}, 20, true, 2}, // the empty second page ends it, page stays
        {"a short third page", 45, 3, {1, 2, 3}, 45, true, 4},
        {"more to come", 45, 1, {1, 2}, 40, false, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        locator().clearSession();
        sandbox().clearRequests();
        community().newsStoryCount = c.stories;
        NewsListController *news = start();
        ASSERT_TRUE(settled(news));
        EXPECT_FALSE(news->isInitialLoading());
        for (int i = 0; i < c.scrolls; ++i) {
            news->loadNewsPage();
            ASSERT_TRUE(settled(news));
        }
        EXPECT_EQ(pagesAsked(), c.pages);
        EXPECT_EQ(news->storyCount(), c.loaded);
        EXPECT_EQ(news->storyCountText(), QString::number(c.loaded) + " stories");
        EXPECT_EQ(news->noMore(), c.noMore);
        EXPECT_EQ(news->paging()->page(), c.nextPage);
        // The first story is selected once there is one, and its detail fetched.
        EXPECT_EQ(news->hasSelectedStory(), c.loaded > 0);
        EXPECT_EQ(detailsAsked().size(), c.loaded > 0 ? 1 : 0);
        if (c.loaded > 0) {
            EXPECT_EQ(news->selectedStoryId(), sandbox::newsStreamStoryId(0));
            EXPECT_EQ(news->readingStory().value("id"), sandbox::newsStreamStoryId(0));
        } else {
            EXPECT_TRUE(news->readingStory().isEmpty());
        }
    }

    // Every page asks for the unfiltered stream.
    EXPECT_EQ(sandbox().lastRequestTo(listPath())->json(),
              QJsonDocument::fromJson(R"({"page": 2, "pageSize": 20, "query": {"ticker": null, "market": null}})").object());

    // Ids keep their digits through the whole road: the fifth story's is above 2^53.
    locator().clearSession();
    community().newsStoryCount = 45;
    NewsListController *news = start();
    ASSERT_TRUE(settled(news));
    EXPECT_EQ(idsOf(news).mid(0, 5), (QStringList{"7300100", "story-002", "story-003", "7300103", "9007199254740993"}));
}

TEST_F(NewsList_, AFailedPageIsAskedForAgainOnTheNextScroll)
{
    NewsListController *news = start();
    ASSERT_TRUE(settled(news));
    ASSERT_EQ(news->storyCount(), 20);
    for (const char *fault : {"business", "http", "json", "envelope", "nodata"}) {
        SCOPED_TRACE(fault);
        toasts.clear();
        community().newsListFault = QString::fromLatin1(fault);
        news->loadNewsPage();
        EXPECT_TRUE(news->isLoading());
        ASSERT_TRUE(settled(news));
        // The list, the page and the end stay.
        EXPECT_EQ(news->storyCount(), 20);
        EXPECT_EQ(news->paging()->page(), 2);
        EXPECT_FALSE(news->noMore());
        EXPECT_EQ(news->selectedStoryId(), sandbox::newsStreamStoryId(0));
    }
    EXPECT_EQ(pagesAsked(), (QList<int>{1, 2, 2, 2, 2, 2}));
    community().newsListFault.clear();
    news->loadNewsPage();
    ASSERT_TRUE(settled(news));
    EXPECT_EQ(news->storyCount(), 40);
    EXPECT_EQ(pagesAsked().last(), 2);

    // A row that cannot be read is left out; the stream goes on by what was sent.
    community().newsListBadRow = 41;
    news->loadNewsPage();
    ASSERT_TRUE(settled(news));
    EXPECT_EQ(news->storyCount(), 44);
    EXPECT_TRUE(news->noMore());
    EXPECT_FALSE(idsOf(news).contains(sandbox::newsStreamStoryId(41)));
}

TEST_F(NewsList_, AFailedFirstPageEndsTheFirstLoadAndIsAskedForAgain)
{
    community().newsListFault = QStringLiteral("http");
    NewsListController *news = start();
    ASSERT_TRUE(settled(news));
    EXPECT_FALSE(news->isInitialLoading());
    EXPECT_EQ(news->storyCount(), 0);
    EXPECT_FALSE(news->noMore()); // not the end: the pull or the next check asks again
    EXPECT_FALSE(news->hasSelectedStory());
    community().newsListFault.clear();
    news->loadNewsPage();
    ASSERT_TRUE(settled(news));
    EXPECT_EQ(news->storyCount(), 20);
    EXPECT_EQ(pagesAsked(), (QList<int>{1, 1}));
}

TEST_F(NewsList_, ARefreshDuringALoadDropsItsAnswerAndLoadsPageOneAtOnce)
{
    NewsListController *news = start();
    ASSERT_TRUE(settled(news));
    news->selectStoryAt(3);
    ASSERT_TRUE(settled(news));

    // Page 2 is slow; the refresh comes while it runs.
    community().newsListDelayMs = stretchedMs(400);
    news->loadNewsPage();
    spin(50);
    ASSERT_TRUE(news->isLoading());
    community().newsListDelayMs = 0;
    news->refreshNewsList();
    EXPECT_EQ(news->storyCount(), 0);
    EXPECT_FALSE(news->hasSelectedStory());
    EXPECT_TRUE(news->isLoading());
    ASSERT_TRUE(waitUntil([&] { return news->storyCount() == 20; }));
    EXPECT_FALSE(news->isLoading());
    spin(500); // the old page 2 arrives, and is dropped
    EXPECT_EQ(news->storyCount(), 20);
    EXPECT_EQ(idsOf(news).first(), sandbox::newsStreamStoryId(0));
    EXPECT_EQ(news->paging()->page(), 2);
    // The first story is selected again.
    EXPECT_EQ(news->selectedStoryId(), sandbox::newsStreamStoryId(0));

    // The next scroll asks for page 2, not page 1 a second time.
    news->loadNewsPage();
    ASSERT_TRUE(settled(news));
    EXPECT_EQ(pagesAsked(), (QList<int>{1, 2, 1, 2}));
    EXPECT_EQ(news->storyCount(), 40);

    // A refresh during the first load: the first load's end waits for the newer one.
    locator().clearSession();
    sandbox().clearRequests();
    community().newsListDelayMs = stretchedMs(400);
    NewsListController *fresh = start();
    spin(50);
    community().newsListDelayMs = stretchedMs(150);
    fresh->refreshNewsList();
    ASSERT_TRUE(waitUntil([&] { return !fresh->isInitialLoading(); }));
    EXPECT_EQ(fresh->storyCount(), 20);
    spin(400);
    EXPECT_EQ(fresh->storyCount(), 20);
    EXPECT_EQ(pagesAsked(), (QList<int>{1, 1}));
}

TEST_F(NewsList_, OnlyTheNewestSelectionTakesItsDetail)
{
    NewsListController *news = start();
    ASSERT_TRUE(settled(news));
    const QString a = sandbox::newsStreamStoryId(1);
    const QString b = sandbox::newsStreamStoryId(2);
    const QString bTitle = news->stories()->stories().at(2).title;

    // A, then B before A's detail: A's answer is dropped.
    community().newsDetailDelayById[a] = stretchedMs(400);
    news->selectStoryAt(1);
    EXPECT_EQ(news->selectedStoryId(), a);
    EXPECT_TRUE(news->isDetailLoading());
    EXPECT_EQ(news->selectedStory()->path, ""); // the listed story shows at once
    spin(50);
    news->selectStoryAt(2);
    ASSERT_TRUE(waitUntil([&] { return !news->isDetailLoading(); }));
    EXPECT_EQ(news->selectedStoryId(), b);
    EXPECT_EQ(news->selectedStory()->path, "https://news.quorvi.test/stream/" + b); // B's detail
    spin(500);
    EXPECT_EQ(news->selectedStoryId(), b);
    EXPECT_EQ(news->selectedStory()->title, bTitle);
    EXPECT_FALSE(news->isDetailLoading());
    EXPECT_EQ(news->storyCount(), 20); // the selection never changes the list

    // The selected story again: nothing without force; with force, its detail again.
    const int asked = int(detailsAsked().size());
    news->selectStoryAt(2);
    EXPECT_FALSE(news->isDetailLoading());
    EXPECT_EQ(detailsAsked().size(), asked);
    community().newsDetailDelayById[b] = stretchedMs(200);
    news->refreshSelectedStory();
    EXPECT_TRUE(news->isDetailLoading());
    ASSERT_TRUE(settled(news));
    EXPECT_EQ(detailsAsked().size(), asked + 1);
    EXPECT_EQ(detailsAsked().last(), b);

    // A detail without a title keeps the listed one.
    sandbox().setReply(detailPath(), sandbox::Reply::ok(QJsonObject{{"id", b}, {"type", "wire"}}));
    news->refreshSelectedStory();
    ASSERT_TRUE(settled(news));
    EXPECT_EQ(news->selectedStory()->title, bTitle);
    EXPECT_EQ(news->selectedStory()->type, "wire");

    // A failed detail keeps the story shown and ends the loading.
    sandbox().setReply(detailPath(), sandbox::Reply::html(500));
    const NewsStory shown = *news->selectedStory();
    news->refreshSelectedStory();
    ASSERT_TRUE(settled(news));
    EXPECT_EQ(*news->selectedStory(), shown);
    EXPECT_FALSE(news->isDetailLoading());
}

TEST_F(NewsList_, OneControllerPerSessionSharedByEveryView)
{
    NewsListController *news = start();
    EXPECT_EQ(attachNewsListController(), news);
    EXPECT_EQ(CommunityPages::instance()->newsListController(), news);
    ASSERT_TRUE(settled(news));
    EXPECT_EQ(pagesAsked(), QList<int>{1}); // started once
    locator().clearSession(); // a sign-out
    NewsListController *next = attachNewsListController();
    EXPECT_NE(next, nullptr);
    ASSERT_TRUE(settled(next));
    EXPECT_EQ(next->storyCount(), 20);
}
