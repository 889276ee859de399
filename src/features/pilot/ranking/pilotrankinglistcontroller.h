#pragma once

#include "pilotmodels.h"
#include "pilotrowmodel.h"

#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <optional>

namespace quorvi {

class ApiProvider;

// The ranking list ("/pilot/ranking"): six ranking tabs and the selected
// one, the rows of the selected ranking in pages of 30, the signed-in
// pilot's own row, and the flags of the loads.
//
// Arguments (the route's): "category" (a ranking tab's code), "marketType"
// (the market filter of every request), "tabName" and "rankingTitleKey"
// (translation keys of the title). Each opening of the route has its own
// controller, made with the opening's arguments, which the start hook
// applies; applyArguments with other ones rebuilds the list.
//
// Every answer belongs to the request it was made for: an answer that
// arrives after a tab change, a refresh or new arguments is dropped.
class PilotRankingListController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("registered by the ranking list's route")
    Q_PROPERTY(QVariantList rankingTabs READ rankingTabs CONSTANT)
    Q_PROPERTY(int selectedTabCode READ selectedTabCode NOTIFY selectedTabChanged)
    // Index of the selected tab in rankingTabs; -1 when it is not offered.
    Q_PROPERTY(int selectedTabIndex READ selectedTabIndex NOTIFY selectedTabChanged)
    Q_PROPERTY(quorvi::PilotRowModel *rows READ rows CONSTANT)
    // The signed-in pilot's row (rankingRowView); empty while there is none.
    Q_PROPERTY(QVariantMap myRank READ myRankView NOTIFY myRankChanged)
    Q_PROPERTY(bool hasMyRank READ hasMyRank NOTIFY myRankChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY loadingChanged)
    Q_PROPERTY(bool isLoadingMore READ isLoadingMore NOTIFY loadingChanged)
    Q_PROPERTY(bool isRefreshing READ isRefreshing NOTIFY loadingChanged)
    Q_PROPERTY(bool hasMore READ hasMore NOTIFY loadingChanged)
    Q_PROPERTY(QString tabName READ tabName NOTIFY titleChanged)
    Q_PROPERTY(QString rankingTitleKey READ rankingTitleKey NOTIFY titleChanged)
    // The title's translation key: rankingTitleKey, else tabName, else "pilotRanking_title".
    Q_PROPERTY(QString titleKey READ titleKey NOTIFY titleChanged)

public:
    static constexpr int kPageSize = 30;
    static constexpr char kRoute[] = "/pilot/ranking";

    explicit PilotRankingListController(QVariantMap arguments = {}, QObject *parent = nullptr);
    ~PilotRankingListController() override;

    void onInit();

    QVariantList rankingTabs() const;
    static const QList<PilotRankingTabEnum> &offeredTabs();
    PilotRankingTabEnum selectedTab() const { return m_selectedTab; }
    int selectedTabCode() const;
    int selectedTabIndex() const;
    PilotRowModel *rows() { return &m_rows; }
    const std::optional<PilotRankingRow> &myRank() const { return m_myRank; }
    QVariantMap myRankView() const;
    bool hasMyRank() const { return m_myRank.has_value(); }
    bool isLoading() const { return m_isLoading; }
    bool isLoadingMore() const { return m_isLoadingMore; }
    bool isRefreshing() const { return m_isRefreshing; }
    bool hasMore() const { return m_hasMore; }
    int page() const { return m_page; }
    std::optional<int> marketType() const { return m_marketType; }
    QString tabName() const { return m_tabName; }
    QString rankingTitleKey() const { return m_rankingTitleKey; }
    QString titleKey() const;
    // The query every ranking request of the current choice carries.
    PilotRankingQuery rankingQuery() const;

    // Applies route arguments; the same arguments again change nothing.
    Q_INVOKABLE void applyArguments(const QVariantMap &arguments);
    // A tab chip (its code); the selected tab again sends nothing.
    Q_INVOKABLE void selectRankingTab(int code);
    // Pull to refresh: page 1 again, then my rank; a failure keeps the rows.
    Q_INVOKABLE void refreshRankingList();
    // The list scrolled: within 200 of the end (and no load running, more to
    // come) the next page loads.
    Q_INVOKABLE void listScrolled(qreal offset, qreal maxOffset);

    QCoro::Task<> loadFirstRankingPage();
    QCoro::Task<> loadMoreRankings();
    QCoro::Task<> refresh();
    QCoro::Task<> loadMyRank();

Q_SIGNALS:
    void selectedTabChanged();
    void myRankChanged();
    void loadingChanged();
    void titleChanged();
    // The tab strip should centre the selected tab (after a start with a category).
    void centreSelectedTab();

private:
    void restart();
    void setLoading(bool loading);
    void setLoadingMore(bool loading);
    void setRefreshing(bool refreshing);
    void setHasMore(bool more);
    void setMyRank(std::optional<PilotRankingRow> row);
    void applySelectedTabTitle();
    void showRows(const QList<PilotRankingRow> &rows, bool append);
    // A first page as the list shows it: its rows, or nothing and no more pages.
    void showFirstPage(const std::optional<PilotRankingPage> &page);

    const ApiProvider *m_api;
    QVariantMap m_startArguments; // the opening's, applied by the start hook
    PilotRowModel m_rows;
    PilotRankingTabEnum m_selectedTab = PilotRankingTabEnum::profitStar;
    std::optional<int> m_marketType;
    std::optional<PilotRankingRow> m_myRank;
    QString m_tabName;
    QString m_rankingTitleKey;
    QVariantMap m_arguments;
    bool m_applied = false;
    bool m_isLoading = false;
    bool m_isLoadingMore = false;
    bool m_isRefreshing = false;
    bool m_hasMore = true;
    int m_page = 1;
    // Request counters: a list answer counts only for the current list
    // generation, a my-rank answer only for the newest my-rank request.
    quint64 m_listGeneration = 0;
    quint64 m_myRankRequest = 0;
};

} // namespace quorvi
