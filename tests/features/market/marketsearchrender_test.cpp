// The search desk and the watchlist rendered against the sandbox at both
// window sizes in both themes (PNGs under <build>/test-output/market-search):
// the idle view with chips and hot tickers or their empty states, the
// results view, and the favourites of the selected kind.
#include "chatdatabase.h"
#include "homecontroller.h"
#include "keyvaluestore.h"
#include "marketlistcontroller.h"
#include "pagerender.h"
#include "publicconfigcontroller.h"
#include "quotesubscriptions.h"
#include "sandboxfixture.h"
#include "searchdeskcontroller.h"
#include "servicelocator.h"
#include "timing.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>

#include "qtprinters.h"

using namespace quorvi;
using namespace quorvi::test;

namespace {

// Each test signs in, prepares what the page will read, and loads a real QML page through the
// renderer. A page is loaded once by renderAll for the pictures and then again by render, so that
// the assertions have a live page to read and click. The ready predicate in RenderOptions ties
// both loads to the same visible content. The session's database and the quote subscriptions are
// shared state, set up before the first load and put back afterwards.
const QString kSubdir = QStringLiteral("market-search");
const QUrl kSearchDesk(QStringLiteral("qrc:/Quorvi/Market/SearchDeskPage.qml"));
const QUrl kWatchlist(QStringLiteral("qrc:/Quorvi/Market/WatchlistPage.qml"));

class SearchRender : public SandboxTest {
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        const QString userId = signInAs(QStringLiteral("demo@quorvi.test"), false);
        ASSERT_TRUE(dbDir.isValid());
        db = locator().put(new ChatDatabase(userId, dbDir.path()), Registration{{}, false, Scope::Session});
        // The subscription manager is one instance for the whole process, so entries left by an
        // earlier test would still be in it here.
        QuoteSubscriptionManager::instance().clear();
        config = locator().put(new PublicConfigController, Registration{{}, true, Scope::App});
        runTask(config->loadMakerInfo());
        home = locator().put(new HomeController);
    }
    void TearDown() override
    {
        // The database must be closed while its directory still exists: dbDir deletes the
        // directory when the fixture is destroyed, which comes after TearDown.
        runTask(db->closeChatDatabase());
        QuoteSubscriptionManager::instance().clear();
        SandboxTest::TearDown();
    }
    // Reads the controller from the current root on each call instead of keeping a pointer, so it
    // needs a rendered search page. A property of another type gives null.
    SearchDeskController *desk() { return qvariant_cast<SearchDeskController *>(renderer.rootItem()->property("controller")); }
    // Fills the hot ticker cache directly in the key-value store: the rows as compact JSON text
    // under one key, the time of storing under another. The time is the current one, so the list
    // counts as just stored.
    void storeHotTickers()
    {
        QJsonArray rows;
        for (const char *t : {"NVDA", "TSLA", "AAPL"})
            rows.append(QJsonObject{{"logo", ""}, {"ticker", t}, {"name", QString::fromLatin1(t) + " Inc."},
                                    {"tcp", "1.2"}, {"tc", "0.4"}, {"price", "100"}});
        auto *store = locator().find<KeyValueStore>();
        store->setValue(QString::fromLatin1(kHotTickerListKey), QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Compact)));
        store->setValue(QString::fromLatin1(kHotTickerTimeKey), timing::nowMs());
    }

    // Declared first and therefore destroyed last, after the renderer and its page.
    QTemporaryDir dbDir;
    ChatDatabase *db = nullptr;
    PublicConfigController *config = nullptr;
    HomeController *home = nullptr;
    PageRenderer renderer;
};

} // namespace

TEST_F(SearchRender, TheIdleDeskShowsTheChipsAndHotTickersOrTheirEmptyStates)
{
    // Empty: no history, no cache.
    RenderOptions o;
    ASSERT_FALSE(renderer.render(kSearchDesk, o).isNull()) << renderer.errorText().toStdString();
    EXPECT_TRUE(renderer.errors().isEmpty()) << renderer.errorText().toStdString();
    QStringList shown = visibleTexts(renderer.rootItem());
    EXPECT_TRUE(shown.contains("No recent searches")) << shown.join("|").toStdString();
    EXPECT_TRUE(shown.contains("No hot symbols"));
    renderer.window()->grabWindow().save(outputDir(kSubdir) + QStringLiteral("/search-empty-desktop-dark.png"));

    // The two entries are given times five seconds apart, so their order does not hang on how fast
    // the inserts run. The chips are expected newest first: nvidia, then gold.
    runTask(db->upsertSearchHistory(QStringLiteral("gold"), QDateTime::currentDateTime().addSecs(-5)));
    runTask(db->upsertSearchHistory(QStringLiteral("nvidia"), QDateTime::currentDateTime()));
    storeHotTickers();
    // The empty view was rendered without this condition, as no hot ticker could have met it. From
    // here a page is ready once exactly one TSLA row is visible.
    o.ready = [](QQuickItem *root) { return countVisibleItems(root, QStringLiteral("hotTicker-TSLA")) == 1; };
    const QStringList files = renderer.renderAll(kSearchDesk, kSubdir, QStringLiteral("search-idle"), o);
    // Two window sizes times two themes make four files.
    EXPECT_EQ(files.size(), 4) << renderer.errorText().toStdString();
    ASSERT_FALSE(renderer.render(kSearchDesk, o).isNull());
    const QStringList chips = visibleTexts(findItem(renderer.rootItem(), QStringLiteral("historyChips")));
    EXPECT_EQ(chips, (QStringList{"nvidia", "gold"}));
    EXPECT_FALSE(visibleTexts(renderer.rootItem()).contains("No recent searches"));

    // The panel's clear button empties the chips.
    QMetaObject::invokeMethod(findItem(renderer.rootItem(), QStringLiteral("clearHistory")), "clicked");
    // Polled rather than read at once, so the test does not rely on the history being cleared
    // before the click returns.
    ASSERT_TRUE(waitUntil([&] { return visibleTexts(renderer.rootItem()).contains("No recent searches"); }));
}

TEST_F(SearchRender, TheResultsViewShowsTickersAndStoriesWithTheirCounts)
{
    ClockSpeed fast(20);
    RenderOptions o;
    // The predicate also does the typing. It can be called repeatedly: only a page whose keyword
    // is still empty gets the word, so each newly loaded page is searched once and later calls
    // just look for the first story.
    o.ready = [](QQuickItem *root) {
        if (auto *d = qvariant_cast<SearchDeskController *>(root->property("controller")); d && d->keyword().isEmpty()) {
            d->setKeyword(QStringLiteral("pla"));
            // The field's text is set beside the controller's keyword so that the picture shows
            // the word that was searched for.
            qobject_cast<QQuickItem *>(findItem(root, QStringLiteral("searchField")))->setProperty("text", QStringLiteral("pla"));
        }
        return countVisibleItems(root, QStringLiteral("newsResult-0")) == 1;
    };
    const QStringList files = renderer.renderAll(kSearchDesk, kSubdir, QStringLiteral("search-results"), o);
    EXPECT_EQ(files.size(), 4) << renderer.errorText().toStdString();

    ASSERT_FALSE(renderer.render(kSearchDesk, o).isNull()) << renderer.errorText().toStdString();
    QQuickItem *root = renderer.rootItem();
    EXPECT_EQ(findItem(root, QStringLiteral("resultsHeading"))->property("text").toString(), QStringLiteral("Results for \"pla\""));
    const int tickers = desk()->tickerViews().size();
    // Without this check an empty result would pass the next comparison, as the label "0" equals a
    // count of 0. The stories need no such check, because ready already waited for the first one.
    EXPECT_GT(tickers, 0);
    EXPECT_EQ(findItem(root, QStringLiteral("tickerCount"))->property("text").toString(), QString::number(tickers));
    EXPECT_EQ(findItem(root, QStringLiteral("newsCount"))->property("text").toString(), QString::number(desk()->newsViews().size()));
    // A ticker without a logo shows its monogram on the desktop.
    EXPECT_GT(countVisibleItems(root, QStringLiteral("monogram")), 0);
}

TEST_F(SearchRender, TheWatchlistShowsTheSelectedKindsFavourites)
{
    RenderOptions o;
    // The controller may not be registered yet when this is first asked, hence the null check.
    // Adding up both card names lets one predicate serve both window sizes, whichever card the
    // layout uses.
    o.ready = [](QQuickItem *root) {
        auto *focus = locator().find<MarketListController>(QStringLiteral("stockFocusList"));
        return focus && focus->rows()->count() == 3 && countVisibleItems(root, QStringLiteral("compactCard")) + countVisibleItems(root, QStringLiteral("desktopCard")) > 0;
    };
    const QStringList files = renderer.renderAll(kWatchlist, kSubdir, QStringLiteral("watchlist"), o);
    EXPECT_EQ(files.size(), 4) << renderer.errorText().toStdString();

    ASSERT_FALSE(renderer.render(kWatchlist, o).isNull()) << renderer.errorText().toStdString();
    QQuickItem *root = renderer.rootItem();
    EXPECT_EQ(findItem(root, QStringLiteral("currentMarket"))->property("text").toString(), QStringLiteral("Stocks"));
    // Another rail item: its grid, its label in the workspace box.
    QMetaObject::invokeMethod(findItem(root, QStringLiteral("railItem-crypto")), "clicked");
    // The wait is for the crypto list's three rows, not for its cards; the controller may be
    // missing until the kind is selected.
    ASSERT_TRUE(waitUntil([&] {
        auto *focus = locator().find<MarketListController>(QStringLiteral("cryptoFocusList"));
        return focus && focus->rows()->count() == 3;
    }));
    EXPECT_EQ(findItem(root, QStringLiteral("currentMarket"))->property("text").toString(), QStringLiteral("Crypto"));
    // Only the selected kind's grid exists.
    EXPECT_FALSE(findItem(root, QStringLiteral("desktopWatchlistGrid-stock"))->property("item").value<QObject *>());
    // The outer grid object is found for either kind; its item property tells whether the content
    // was created, and is null for the kind not selected.
    EXPECT_TRUE(findItem(root, QStringLiteral("desktopWatchlistGrid-crypto"))->property("item").value<QObject *>());
}
