/*
 * Turns typed or chosen keywords into searches and keeps the lists the search page draws. Typing
 * goes through a timer while a history chip searches at once; both end in searchKeyword, which
 * numbers its runs in m_searchRequest so that only the newest may change the view. begin loads the
 * stored history and then the cached hot tickers. Opening a row records a keyword in the history
 * and then asks for the matching page. Database writes run in the background, and their failures
 * end in the log.
 */
#include "searchdeskcontroller.h"

#include "applogger.h"
#include "chatdatabase.h"
#include "instrumentopener.h"
#include "keyvaluestore.h"
#include "liveawait.h"
#include "marketlists.h"
#include "searchapi.h"
#include "servicelocator.h"
#include "sessionservices.h"
#include "timing.h"

namespace quorvi {

namespace {

// A statement whose outcome nobody waits for; a failure is logged only.
QCoro::Task<> unawaited(QCoro::Task<qint64> statement, const char *what)
{
    try {
        co_await std::move(statement);
    } catch (const std::exception &e) {
        qCInfo(lcMarket) << "search history" << what << "failed:" << e.what();
    }
}

// Looked up at each use and not kept, because there is no database while signed out; callers must
// handle null.
ChatDatabase *chatDatabase()
{
    return locator().find<ChatDatabase>();
}

} // namespace

QCoro::Task<> HotTickers::refreshHotTickers()
{
    co_return;
}

SearchDeskController::SearchDeskController(QObject *parent) : QObject(parent), m_debounce(new AppTimer(this))
{
    m_debounce->setSingleShot(true);
    m_debounce->setInterval(timing::Ms(kDebounceMs));
    // The keyword is read when the timer fires, not when it starts, so one search covers a burst
    // of typing: changes at 0, 200 and 400 ms give a single search at about 900 ms.
    connect(m_debounce, &AppTimer::timeout, this,
            [this] { startInBackground(searchKeyword(m_keyword), QStringLiteral("market search")); });
}

SearchDeskController::~SearchDeskController() = default;

void SearchDeskController::setKeyword(const QString &keyword)
{
    // An unchanged keyword must not restart the timer, or writing the same text back from the
    // field would delay the search.
    if (m_keyword == keyword)
        return;
    m_keyword = keyword;
    Q_EMIT keywordChanged();
    m_debounce->start();
}

QVariantList SearchDeskController::hotTickerViews() const
{
    QVariantList out;
    for (const HotTickerRow &r : m_hot)
        out.append(QVariantMap{{QStringLiteral("ticker"), r.ticker},
                               {QStringLiteral("name"), r.name},
                               {QStringLiteral("logoUrl"), safePictureUrl(r.logo)}});
    return out;
}

QVariantList SearchDeskController::tickerViews() const
{
    QVariantList out;
    if (!m_result)
        return out;
    for (const SearchTickerItem &t : m_result->tickers()) {
        const QString ticker = t.ticker.value_or(QString());
        out.append(QVariantMap{{QStringLiteral("ticker"), ticker},
                               {QStringLiteral("name"), t.name.value_or(QString())},
                               {QStringLiteral("hasLogo"), !t.logo.value_or(QString()).isEmpty()},
                               {QStringLiteral("logoUrl"), safePictureUrl(t.logo.value_or(QString()))},
                               {QStringLiteral("monogram"), instrumentMonogram(ticker)}});
    }
    return out;
}

QVariantList SearchDeskController::newsViews() const
{
    QVariantList out;
    if (!m_result)
        return out;
    for (const SearchNewsItem &n : m_result->news())
        out.append(QVariantMap{{QStringLiteral("id"), n.id.value_or(QString())},
                               {QStringLiteral("title"), n.title.value_or(QString())},
                               {QStringLiteral("description"), n.description.value_or(QString())}});
    return out;
}

void SearchDeskController::begin()
{
    startInBackground(start(), QStringLiteral("search desk start"));
}

QCoro::Task<> SearchDeskController::start()
{
    if (m_started)
        co_return;
    // Set before the first wait, so a second call made while the history is still being read
    // returns at once.
    m_started = true;
    ChatDatabase *db = chatDatabase();
    if (!db) {
        qCInfo(lcMarket) << "search desk: no chat database (signed out); no history, no hot tickers";
        co_return;
    }
    QUORVI_AWAIT_ALIVE(const auto rows, db->selectSearchHistory());
    if (!rows) {
        qCWarning(lcMarket) << "search desk: the history could not be read:" << rows.errorText();
        co_return;
    }
    QStringList history;
    // Keeps the first of equal keywords and the order of the rows: a, b, a becomes a, b.
    for (const SearchHistoryListData &r : *rows)
        if (!history.contains(r.id))
            history << r.id;
    m_history = history;
    Q_EMIT historyChanged();
    loadHotTickersFromCache();
}

void SearchDeskController::setSearching(bool on)
{
    if (m_isSearching == on)
        return;
    m_isSearching = on;
    Q_EMIT isSearchingChanged();
}

void SearchDeskController::setResult(std::optional<SearchResult> result)
{
    // Going from no result to no result is silent; a new result is signalled even if it equals the
    // old one.
    if (!result && !m_result)
        return;
    m_result = std::move(result);
    Q_EMIT resultChanged();
}

QCoro::Task<> SearchDeskController::searchKeyword(QString text)
{
    // Each run takes the next number, also for an empty text, so clearing the field outdates a
    // search still under way. If "a" runs as 5 and "ab" as 6, the answer to 5 finds 6 in
    // m_searchRequest and is dropped.
    const quint64 request = ++m_searchRequest;
    if (text.isEmpty()) {
        setSearching(false);
        setResult(std::nullopt);
        co_return;
    }
    setSearching(true);
    QUORVI_AWAIT_ALIVE(const auto reply, searchAll(apiProvider(), SearchRequest{text, 1}));
    std::optional<SearchResult> found;
    if (reply)
        found = reply->data;
    else // the toast has been shown (none for an answer without data); the results stay as they were
        qCWarning(lcMarket) << "market search failed:" << reply.errorText();
    // An outdated run leaves isSearching alone as well, since that flag now belongs to the newer
    // run.
    if (request != m_searchRequest)
        co_return; // a newer search, or the cleared keyword, holds the view
    // After a failure found is empty: the earlier results stay and only the searching state ends.
    if (found)
        setResult(std::move(found));
    setSearching(false);
}

void SearchDeskController::searchNow(const QString &text)
{
    startInBackground(searchKeyword(text), QStringLiteral("market search"));
}

void SearchDeskController::clearKeyword()
{
    // The keyword is cleared directly below because setKeyword would start the timer again;
    // stopping it first drops a search that was still waiting.
    m_debounce->stop();
    if (!m_keyword.isEmpty()) {
        m_keyword.clear();
        Q_EMIT keywordChanged();
    }
    ++m_searchRequest; // a search still running no longer counts
    setSearching(false);
    setResult(std::nullopt);
}

void SearchDeskController::chooseHistory(const QString &keyword)
{
    searchNow(keyword);
    recordSearchKeyword(keyword);
}

void SearchDeskController::recordSearchKeyword(const QString &text)
{
    // Removing before prepending moves a repeated keyword to the front: with a, b, c in the list,
    // recording b gives b, a, c.
    m_history.removeAll(text);
    m_history.prepend(text);
    Q_EMIT historyChanged();
    // The list in memory is already updated, so the page shows the keyword without waiting for the
    // write, and also when signed out, where nothing is stored.
    if (ChatDatabase *db = chatDatabase())
        startInBackground(unawaited(db->upsertSearchHistory(text, timing::now()), "write"), QStringLiteral("search history"));
}

void SearchDeskController::clearSearchHistory()
{
    m_history.clear();
    Q_EMIT historyChanged();
    if (ChatDatabase *db = chatDatabase())
        startInBackground(unawaited(db->clearSearchHistory(), "clear"), QStringLiteral("search history"));
}

void SearchDeskController::loadHotTickersFromCache()
{
    const auto *store = locator().find<KeyValueStore>();
    if (!store || !store->contains(QString::fromLatin1(kHotTickerListKey))) {
        startInBackground(refreshHotTickers(), QStringLiteral("hot tickers"));
        return;
    }
    const std::optional<QString> text = store->readText(QString::fromLatin1(kHotTickerListKey));
    // A missing time counts as 0, which makes the cache look as old as the epoch, so it is treated
    // as stale.
    const qint64 storedAt = store->readInt(QString::fromLatin1(kHotTickerTimeKey)).value_or(0);
    std::optional<QList<HotTickerRow>> rows = readHotTickerCache(text, storedAt, timing::nowMs());
    if (!rows) {
        qCInfo(lcMarket) << "search desk: the hot-ticker cache is absent, stale or unreadable";
        startInBackground(refreshHotTickers(), QStringLiteral("hot tickers"));
        return;
    }
    m_hot = std::move(*rows);
    Q_EMIT hotTickersChanged();
}

QCoro::Task<> SearchDeskController::refreshHotTickers()
{
    // The source lives in this coroutine's frame, so it outlasts the refresh that is awaited on
    // it.
    HotTickers source;
    auto refresh = source.refreshHotTickers();
    co_await std::move(refresh); // unguarded: nothing of the desk follows (the cache is read when the desk opens)
}

bool SearchDeskController::openTickerResult(int index, const QString &keyword)
{
    // Recorded before the index is checked, so the keyword enters the history even when no page
    // opens.
    recordSearchKeyword(keyword);
    if (!m_result)
        return false;
    const QList<SearchTickerItem> items = m_result->tickers();
    if (index < 0 || index >= items.size())
        return false;
    const std::optional<InstrumentOpening> opening = openingForSearchTicker(items.at(index));
    // False when the item has no ticker to open, otherwise the answer of openInstrumentPage.
    return opening && openInstrumentPage(opening->kind, opening->row);
}

bool SearchDeskController::openNewsResult(int index, const QString &keyword)
{
    recordSearchKeyword(keyword);
    if (!m_result || index < 0 || index >= m_result->news().size())
        return false;
    return openNewsStoryPage(m_result->news().at(index).id.value_or(QString()));
}

bool SearchDeskController::openHotTicker(int index)
{
    if (index < 0 || index >= m_hot.size())
        return false;
    // A copy, so the row stays intact whatever the handlers of historyChanged do. Here the index
    // is checked first, and a bad one records nothing; the history gets the row's name, not its
    // ticker.
    const HotTickerRow row = m_hot.at(index);
    recordSearchKeyword(row.name);
    const std::optional<InstrumentOpening> opening = openingForHotTicker(row);
    return opening && openInstrumentPage(opening->kind, opening->row);
}

} // namespace quorvi
