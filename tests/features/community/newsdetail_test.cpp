// A news story's detail: the reply's reader, the story made of it, the body
// the article draws (blocks or cover and description), the page's
// controller against the sandbox (faults, refresh, late answers), and the
// route the instrument page and the search desk open it by.
#include "appnavigator.h"
#include "communitydata.h"
#include "communityroutes.h"
#include "jsonread.h"
#include "marketlists.h"
#include "newsdetailcontroller.h"
#include "newsmodels.h"
#include "sandboxfixture.h"

#include <QJsonDocument>

#include "qtprinters.h"

using namespace quorvi;
using namespace quorvi::test;

namespace {

QJsonObject objectOf(const char *json)
{
    return QJsonDocument::fromJson(json).object();
}

NewsStory storyOf(const char *type, const char *blocks)
{
    NewsStory s;
    s.type = QString::fromLatin1(type);
    s.cover_img = QStringLiteral("https://cdn.example.com/cover.png");
    s.description = QStringLiteral("Plain <b>text</b>");
    for (const QJsonValue &b : QJsonDocument::fromJson(blocks).array())
        s.content << b.toObject().toVariantMap();
    return s;
}

} // namespace

TEST(NewsDetailModel, ReadsAReply)
{
    const NewsDetail d = NewsDetail::fromJson(objectOf(R"({"id": 77, "path": "https://news.example.com/a",
        "type": "yahoo", "title": "Gold", "createBy": "Desk", "time": "1765704600", "likeCount": 3.9,
        "content": [{"type": "text", "content": "One"}, "stray", {"type": "image", "url": "https://x.test/p.png"}]})"));
    EXPECT_EQ(d.id, "77"); // any value's text form
    EXPECT_EQ(d.time, QDateTime::fromSecsSinceEpoch(1765704600));
    EXPECT_EQ(d.likeCount, 3);
    ASSERT_TRUE(d.content);
    EXPECT_EQ(d.content->size(), 2); // the item that is no object is left out
    EXPECT_EQ(NewsDetail::fromJson(d.toJson()), d);

    // Wrong types fail the reply, naming the key.
    for (const char *bad : {R"({"content": {"type": "text"}})", R"({"likeCount": "many"})"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(NewsDetail::fromJson(objectOf(bad)), JsonReadError);
    }

    // A story of a bare detail: empty texts, now for the time, no blocks.
    const QDateTime now = QDateTime::fromSecsSinceEpoch(1765000000);
    const NewsStory bare = newsStoryFromDetail(NewsDetail::fromJson({}), now);
    EXPECT_EQ(bare.time, now);
    EXPECT_EQ(bare.title, "");
    EXPECT_EQ(bare.like_count, 0);
    EXPECT_TRUE(bare.content.isEmpty());
    const QJsonObject json = bare.toJson();
    EXPECT_EQ(json.keys().size(), 11);
    EXPECT_FALSE(json.contains("type"));
    EXPECT_FALSE(json.contains("content"));
}

TEST(NewsDetailModel, Bodies)
{
    struct Item {
        const char *kind;
        double gapAbove;
    };
    struct Case {
        const char *name;
        const char *type;
        const char *blocks;
        bool structured;
        bool video;
        std::vector<Item> items;
    } cases[] = {
        {"no blocks", "yahoo", "[]", false, false, {}},
        {"another case", "Yahoo", R"([{"type": "text", "content": "x"}])", false, false, {}},
        {"another source", "wire", R"([{"type": "text", "content": "x"}])", false, false, {}},
        {"video first", "yahoo",
         R"([{"type": "video", "cover": "https://x.test/c.png", "url": "https://x.test/v.mp4"},
             {"type": "heading", "content": "H"}, {"type": "text", "content": "T"}, {"type": "image", "url": "https://x.test/i.png"}])",
         true, true, {{"heading", 0}, {"text", 8}, {"image", 20}}},
        {"a later video", "yahoo",
         R"([{"type": "heading", "content": "H"}, {"type": "video", "url": "https://x.test/v.mp4"}, {"type": "text", "content": "T"}])",
         true, false, {{"heading", 0}, {"text", 8}}},
        {"other kinds skipped", "yahoo",
         R"([{"type": "quote", "content": "Q"}, {"type": "text", "content": "T"}, {"type": "heading", "content": "H"}, {}])",
         true, false, {{"text", 0}, {"heading", 20}}},
        {"only a video", "yahoo", R"([{"type": "video", "url": "https://x.test/v.mp4"}])", true, true, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const NewsBody body = newsBodyOf(storyOf(c.type, c.blocks));
        EXPECT_EQ(body.structured, c.structured);
        EXPECT_EQ(body.hasVideo, c.video);
        ASSERT_EQ(body.items.size(), qsizetype(c.items.size()));
        for (std::size_t i = 0; i < c.items.size(); ++i) {
            static const char *const kinds[] = {"image", "heading", "text"};
            EXPECT_STREQ(kinds[int(body.items[qsizetype(i)].kind)], c.items[i].kind) << i;
            EXPECT_DOUBLE_EQ(body.items[qsizetype(i)].gapAbove, c.items[i].gapAbove) << i;
        }
        if (!c.structured) {
            EXPECT_EQ(body.cover, "https://cdn.example.com/cover.png");
            EXPECT_EQ(body.description, "Plain <b>text</b>"); // shown as plain text
        }
    }

    // Pictures load over https only; the source link must be a web address.
    NewsStory s = storyOf("wire", "[]");
    s.cover_img = QStringLiteral("http://cdn.example.com/cover.png");
    s.create_avatar = QStringLiteral("file:///etc/passwd");
    s.path = QStringLiteral("javascript:alert(1)");
    const QVariantMap view = newsArticleView(s);
    EXPECT_EQ(view.value("cover"), "");
    EXPECT_EQ(view.value("avatar"), "");
    EXPECT_EQ(view.value("path"), "");
    s.path = QStringLiteral(" https://news.example.com/a ");
    EXPECT_EQ(newsArticleView(s).value("path"), "https://news.example.com/a");

    EXPECT_EQ(newsArticleTime(QDateTime(QDate(2026, 12, 16), QTime(21, 5)).toUTC()), "Wed, December 16, 2026 at 9:05 PM");
    EXPECT_EQ(newsArticleTime({}), "");
}

namespace {

class NewsDetail_ : public SandboxTest {
protected:
    sandbox::CommunitySandbox &community() { return sandbox().state<sandbox::CommunitySandbox>(); }
    static QString path() { return sandbox::appPath(QStringLiteral("/app-api/v1/article/news-detail")); }
    NewsDetailController *open(const QString &id)
    {
        auto *c = new NewsDetailController(&owner);
        c->setNewsId(id);
        c->loadNewsDetail();
        EXPECT_TRUE(waitUntil([&] { return !c->loading(); }));
        return c;
    }
    QObject owner;
};

} // namespace

TEST_F(NewsDetail_, LoadsAStory)
{
    NewsDetailController *c = open(QStringLiteral("AAPL-news-0"));
    EXPECT_EQ(sandbox().lastRequestTo(path())->json(), objectOf(R"({"id": "AAPL-news-0"})"));
    ASSERT_TRUE(c->hasStory());
    const QVariantMap view = c->storyView();
    EXPECT_EQ(view.value("title"), "AAPL holds its range as traders weigh the week's data");
    EXPECT_EQ(view.value("author"), "Markets Desk");
    EXPECT_TRUE(view.value("structured").toBool());
    EXPECT_TRUE(view.value("hasVideo").toBool());
    EXPECT_EQ(view.value("items").toList().size(), 4); // the quote and the later video are left out
    EXPECT_FALSE(view.value("path").toString().isEmpty());

    // The plain forms: with a cover and source, and a block story without blocks.
    EXPECT_FALSE(open(QStringLiteral("AAPL-news-1"))->storyView().value("structured").toBool());
    const QVariantMap empty = open(QStringLiteral("AAPL-news-2"))->storyView();
    EXPECT_FALSE(empty.value("structured").toBool());
    EXPECT_EQ(empty.value("path"), "");
    EXPECT_EQ(empty.value("cover"), "");
}

TEST_F(NewsDetail_, AFailedFirstLoadShowsItsErrorWithARetry)
{
    // A page that never loaded shows why, in place of its loading shape.
    struct Case {
        const char *fault;
        const char *error;
    } cases[] = {
        {"business", "News is resting, try again later"},
        {"http", nullptr}, // the transport's own text
        {"json", nullptr},
        {"nodata", "Unknown Response Error"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fault);
        community().newsDetailFault = QString::fromLatin1(c.fault);
        NewsDetailController *d = open(QStringLiteral("AAPL-news-0"));
        EXPECT_FALSE(d->hasStory());
        EXPECT_TRUE(d->storyView().isEmpty());
        EXPECT_TRUE(d->failed());
        EXPECT_FALSE(d->errorText().isEmpty());
        if (c.error)
            EXPECT_EQ(d->errorText(), QString::fromLatin1(c.error));
    }
    // The retry loads it.
    NewsDetailController *d = open(QStringLiteral("AAPL-news-0"));
    community().newsDetailFault.clear();
    d->loadNewsDetail();
    ASSERT_TRUE(waitUntil([&] { return !d->loading(); }));
    EXPECT_TRUE(d->hasStory());
    EXPECT_FALSE(d->failed());
    EXPECT_EQ(d->errorText(), "");
    EXPECT_TRUE(open(QStringLiteral("no-such-story"))->failed());
    EXPECT_TRUE(open(QString())->failed()); // a search result without an id

    // A refresh that fails keeps the story, and shows no error; the shown
    // story stays while a refresh runs.
    NewsDetailController *c = open(QStringLiteral("EURUSD-news-1"));
    ASSERT_TRUE(c->hasStory());
    const QVariantMap shown = c->storyView();
    community().newsDetailFault = QStringLiteral("http");
    c->loadNewsDetail();
    EXPECT_TRUE(c->loading());
    EXPECT_EQ(c->storyView(), shown);
    ASSERT_TRUE(waitUntil([&] { return !c->loading(); }));
    EXPECT_EQ(c->storyView(), shown);
    EXPECT_FALSE(c->failed());
}

TEST_F(NewsDetail_, OnlyTheNewestAnswerCounts)
{
    auto *c = new NewsDetailController(&owner);
    c->setNewsId(QStringLiteral("AAPL-news-1"));
    community().newsDetailDelayMs = stretchedMs(300);
    c->loadNewsDetail();
    spin(50);
    community().newsDetailDelayMs = 0;
    c->setNewsId(QStringLiteral("AAPL-news-0"));
    c->loadNewsDetail();
    ASSERT_TRUE(waitUntil([&] { return c->hasStory(); }));
    EXPECT_EQ(c->story()->id, "AAPL-news-0");
    spin(400); // the older answer arrives and is dropped
    EXPECT_EQ(c->story()->id, "AAPL-news-0");
    EXPECT_FALSE(c->loading());
    EXPECT_EQ(sandbox().countTo(path()), 2);
}

TEST_F(NewsDetail_, OpenedByItsRoute)
{
    EXPECT_STREQ(kNewsStoryRoute, communityroute::NewsDetail);
    AppNavigator *nav = AppNavigator::instance();
    EXPECT_TRUE(nav->isRouteRegistered(QString::fromLatin1(kNewsStoryRoute)));
    // The instrument page's and the search desk's opener pushes the page with the story's id.
    ASSERT_TRUE(openNewsStoryPage(QStringLiteral("AAPL-news-0")));
    EXPECT_EQ(nav->currentRoute(), QString::fromLatin1(kNewsStoryRoute));
    nav->pop();
}
