#pragma once

#include "pilotmodels.h"
#include "pilotrowmodel.h"

#include <QObject>
#include <QSet>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

namespace quorvi {

class ApiProvider;
class AppTimer;

// Pilot search ("/pilot/search"): the keyword, searched 500 ms after its
// last change, the result rows with their follow state, and the recent
// keywords.
//
// The history is the signed-in user's own: kept in the key-value store under
// "pilot_search_history." + user id (a list of at most 10 texts, newest
// first, no two equal), so it survives a sign-out without showing one
// user's searches to the next. Without a signed-in user nothing is kept.
//
// Only the newest search fills the results: an older answer that arrives
// later is dropped.
class PilotSearchController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("registered by the pilot search's route")
    Q_PROPERTY(QString keyword READ keyword WRITE setKeyword NOTIFY keywordChanged)
    // Rows: {id, userName, avatarUrl, profitShareRateText, tradingProfitText,
    // tradingProfitLoss, hasFollowed, isSelf, followBusy}.
    Q_PROPERTY(quorvi::PilotRowModel *results READ results CONSTANT)
    Q_PROPERTY(bool isSearching READ isSearching NOTIFY isSearchingChanged)
    Q_PROPERTY(QStringList history READ history NOTIFY historyChanged)

public:
    static constexpr int kHistoryLimit = 10;
    static constexpr int kDebounceMs = 500;
    static constexpr char kRoute[] = "/pilot/search";
    static constexpr char kHistoryKey[] = "pilot_search_history";

    explicit PilotSearchController(QObject *parent = nullptr);
    ~PilotSearchController() override;

    void onInit();

    QString keyword() const { return m_keyword; }
    void setKeyword(const QString &keyword);
    PilotRowModel *results() { return &m_results; }
    const QList<PilotSearchResult> &resultRecords() const { return m_records; }
    bool isSearching() const { return m_isSearching; }
    QStringList history() const { return m_history; }

    // The store key of the signed-in user's history; "" without a user.
    static QString historyKey();

    Q_INVOKABLE void loadPilotSearchHistory();
    Q_INVOKABLE void addPilotSearchHistory(const QString &keyword);
    Q_INVOKABLE void clearPilotSearchHistory();
    // A history entry: it becomes the keyword and is searched at once.
    Q_INVOKABLE void chooseHistory(const QString &keyword);
    // The clear button of the field: no keyword, no results.
    Q_INVOKABLE void clearKeyword();
    // Follows or unfollows the pilot of a result row; one request per row at a time.
    Q_INVOKABLE void toggleFollow(const QString &userId);

    QCoro::Task<> searchPilots(QString keyword);
    QCoro::Task<> toggleSearchResultFollow(QString userId);

Q_SIGNALS:
    void keywordChanged();
    void isSearchingChanged();
    void historyChanged();

private:
    void setSearching(bool searching);
    void showResults(QList<PilotSearchResult> rows);
    QVariantMap rowView(const PilotSearchResult &row) const;
    int indexOf(const QString &userId) const;

    const ApiProvider *m_api;
    AppTimer *m_debounce;
    QString m_keyword;
    PilotRowModel m_results;
    QList<PilotSearchResult> m_records;
    QStringList m_history;
    QSet<QString> m_followBusy;
    bool m_isSearching = false;
    quint64 m_searchRequest = 0;
};

} // namespace quorvi
