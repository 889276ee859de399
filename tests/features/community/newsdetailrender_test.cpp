// The news story page rendered from the sandbox's stories at both window
// sizes in both themes (PNGs under <test-output>/community): a block story
// with its video, a plain story with cover and source, the loading shape,
// and the title that shows in the bar past 100 px of scrolling.
#include "communitydata.h"
#include "pagerender.h"
#include "sandboxfixture.h"

#include <QQuickItem>
#include <QQuickWindow>

#include "qtprinters.h"

using namespace quorvi;
using namespace quorvi::test;

namespace {

const QString kSubdir = QStringLiteral("community");

class NewsDetailRender : public SandboxTest {
protected:
    static QUrl page() { return QUrl(QStringLiteral("qrc:/Quorvi/Community/NewsDetailPage.qml")); }
    static RenderOptions story(const QString &id, QSize size = {1280, 800}, bool waitLoaded = true)
    {
        RenderOptions o;
        o.frame = QStringLiteral("AppRouteFrame");
        o.size = size;
        o.properties = {{"routeArguments", QVariantMap{{"id", id}}}};
        if (waitLoaded)
            o.ready = [](QQuickItem *root) {
                QQuickItem *p = findItem(root, QStringLiteral("newsDetailPage"));
                QObject *c = p ? p->property("controller").value<QObject *>() : nullptr;
                return c && c->property("hasStory").toBool();
            };
        o.settleMs = 200;
        return o;
    }
    bool shown(const char *name) const
    {
        QQuickItem *item = findItem(renderer.rootItem(), QString::fromLatin1(name));
        return item && item->isVisible();
    }
    QString textOf(const char *name) const
    {
        QQuickItem *item = findItem(renderer.rootItem(), QString::fromLatin1(name));
        return item ? item->property("text").toString() : QStringLiteral("(missing)");
    }

    PageRenderer renderer;
};

} // namespace

TEST_F(NewsDetailRender, ABlockStoryWithItsVideo)
{
    EXPECT_EQ(renderer.renderAll(page(), kSubdir, QStringLiteral("news-blocks"), story(QStringLiteral("AAPL-news-0"))).size(), 4)
        << renderer.errorText().toStdString();
    for (QSize size : {QSize(1280, 800), QSize(393, 851)}) {
        SCOPED_TRACE(size.width());
        ASSERT_FALSE(renderer.render(page(), story(QStringLiteral("AAPL-news-0"), size)).isNull())
            << renderer.errorText().toStdString();
        EXPECT_TRUE(shown("newsVideoCard"));
        EXPECT_TRUE(shown("newsBlocks"));
        EXPECT_FALSE(shown("newsPlainBody"));
        EXPECT_FALSE(shown("newsLoading"));
        EXPECT_TRUE(shown("newsSource"));
        EXPECT_EQ(textOf("newsAuthor"), QStringLiteral("By Markets Desk"));
    }

    // The title shows in the bar only past 100 px.
    ASSERT_FALSE(renderer.render(page(), story(QStringLiteral("AAPL-news-0"), {393, 851})).isNull());
    QQuickItem *scroll = findItem(renderer.rootItem(), QStringLiteral("newsScroll"));
    ASSERT_TRUE(scroll);
    EXPECT_EQ(textOf("newsBarTitle"), QString());
    scroll->setProperty("contentY", 101);
    EXPECT_EQ(textOf("newsBarTitle"), QStringLiteral("AAPL holds its range as traders weigh the week's data"));
    scroll->setProperty("contentY", 100);
    EXPECT_EQ(textOf("newsBarTitle"), QString());
}

TEST_F(NewsDetailRender, PlainStoriesAndTheLoadingShape)
{
    EXPECT_EQ(renderer.renderAll(page(), kSubdir, QStringLiteral("news-plain"), story(QStringLiteral("EURUSD-news-1"))).size(), 4)
        << renderer.errorText().toStdString();
    EXPECT_TRUE(shown("newsPlainBody"));
    EXPECT_TRUE(shown("newsCover"));
    EXPECT_FALSE(shown("newsVideoCard"));

    // No blocks, cover, avatar or source.
    ASSERT_FALSE(renderer.render(page(), story(QStringLiteral("EURUSD-news-2"))).isNull());
    EXPECT_TRUE(shown("newsPlainBody"));
    EXPECT_FALSE(shown("newsCover"));
    EXPECT_FALSE(shown("newsSource"));
    EXPECT_FALSE(shown("newsAuthorAvatar"));

    // While the story is on its way: the loading shape.
    auto &community = sandbox().state<sandbox::CommunitySandbox>();
    community.newsDetailDelayMs = stretchedMs(3000);
    RenderOptions waiting = story(QStringLiteral("AAPL-news-0"), {1280, 800}, false);
    EXPECT_EQ(renderer.renderAll(page(), kSubdir, QStringLiteral("news-loading"), waiting).size(), 4)
        << renderer.errorText().toStdString();
    EXPECT_TRUE(shown("newsLoading"));
    EXPECT_FALSE(shown("newsLoadFailed"));
    EXPECT_FALSE(shown("newsPlainBody"));
    community.newsDetailDelayMs = 0;
    endNetworkWork();

    // A story that cannot be had: its error with a retry, in place of the loading shape.
    community.newsDetailFault = QStringLiteral("business");
    RenderOptions failed = story(QStringLiteral("AAPL-news-0"), {1280, 800}, false);
    failed.ready = [](QQuickItem *root) {
        QQuickItem *p = findItem(root, QStringLiteral("newsDetailPage"));
        return p && p->property("failedShown").toBool();
    };
    EXPECT_EQ(renderer.renderAll(page(), kSubdir, QStringLiteral("news-failed"), failed).size(), 4)
        << renderer.errorText().toStdString();
    EXPECT_TRUE(shown("newsLoadFailed"));
    EXPECT_FALSE(shown("newsLoading"));
    EXPECT_EQ(textOf("newsLoadError"), QStringLiteral("News is resting, try again later"));

    // The retry loads it; the page shows the story.
    community.newsDetailFault.clear();
    QQuickItem *retry = findItem(renderer.rootItem(), QStringLiteral("newsRetry"));
    ASSERT_TRUE(retry);
    QMetaObject::invokeMethod(retry, "clicked");
    ASSERT_TRUE(waitUntil([&] { return shown("newsVideoCard"); }));
    EXPECT_FALSE(shown("newsLoadFailed"));
}
