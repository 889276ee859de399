#pragma once

#include "searchmodels.h"

#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <optional>

namespace quorvi {

class AppTimer;

// The hot tickers' source. No source is settled yet: the refresh completes
// at once and changes nothing, so the desk shows the stored cache or its
// empty state. Start-up runs it once.
struct HotTickers {
    QCoro::Task<> refreshHotTickers();
};

// The search desk: the keyword (searched 500 ms after its last change), the
// last answer of search-all, the recent keywords (the signed-in user's
// searchHistoryList, newest first, no duplicates) and the hot tickers read
// from the stored cache ("search.hostList", fresh for an hour).
//
// Made by the search desk page, which starts it. Only the newest search
// fills the results: an older answer that arrives later is dropped, and so
// is one that arrives after the keyword was cleared.
class SearchDeskController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString keyword READ keyword WRITE setKeyword NOTIFY keywordChanged)
    Q_PROPERTY(QStringList history READ history NOTIFY historyChanged)
    // {ticker, name, logoUrl}
    Q_PROPERTY(QVariantList hotTickers READ hotTickerViews NOTIFY hotTickersChanged)
    Q_PROPERTY(bool hasResult READ hasResult NOTIFY resultChanged)
    // {ticker, name, logoUrl, monogram}
    Q_PROPERTY(QVariantList tickerResults READ tickerViews NOTIFY resultChanged)
    // {id, title, description}
    Q_PROPERTY(QVariantList newsResults READ newsViews NOTIFY resultChanged)
    Q_PROPERTY(bool isSearching READ isSearching NOTIFY isSearchingChanged)
    Q_PROPERTY(bool isHotLoading READ isHotLoading NOTIFY isHotLoadingChanged)

public:
    static constexpr int kDebounceMs = 500;

    explicit SearchDeskController(QObject *parent = nullptr);
    ~SearchDeskController() override;

    QString keyword() const { return m_keyword; }
    void setKeyword(const QString &keyword);
    QStringList history() const { return m_history; }
    const QList<HotTickerRow> &hotTickerRows() const { return m_hot; }
    QVariantList hotTickerViews() const;
    const std::optional<SearchResult> &result() const { return m_result; }
    bool hasResult() const { return m_result.has_value(); }
    QVariantList tickerViews() const;
    QVariantList newsViews() const;
    bool isSearching() const { return m_isSearching; }
    bool isHotLoading() const { return m_isHotLoading; }

    // Reads the history, then the hot-ticker cache; once.
    QCoro::Task<> start();
    Q_INVOKABLE void begin();

    QCoro::Task<> searchKeyword(QString text);
    // A search at once (a history chip); the keyword is not changed.
    Q_INVOKABLE void searchNow(const QString &text);
    // The field's clear button: no keyword and the idle view at once.
    Q_INVOKABLE void clearKeyword();
    // A chip: searched at once, then moved to the front of the history.
    Q_INVOKABLE void chooseHistory(const QString &keyword);
    Q_INVOKABLE void recordSearchKeyword(const QString &text);
    Q_INVOKABLE void clearSearchHistory();
    void loadHotTickersFromCache();
    QCoro::Task<> refreshHotTickers();

    // A result row's choice: records the keyword, then opens the row's page.
    // An index that is no longer a row opens nothing.
    Q_INVOKABLE bool openTickerResult(int index, const QString &keyword);
    Q_INVOKABLE bool openNewsResult(int index, const QString &keyword);
    Q_INVOKABLE bool openHotTicker(int index);

Q_SIGNALS:
    void keywordChanged();
    void historyChanged();
    void hotTickersChanged();
    void resultChanged();
    void isSearchingChanged();
    void isHotLoadingChanged();

private:
    void setSearching(bool on);
    void setResult(std::optional<SearchResult> result);

    AppTimer *m_debounce;
    QString m_keyword;
    QStringList m_history;
    QList<HotTickerRow> m_hot;
    std::optional<SearchResult> m_result;
    bool m_isSearching = false;
    bool m_isHotLoading = false;
    bool m_started = false;
    quint64 m_searchRequest = 0;
};

} // namespace quorvi
