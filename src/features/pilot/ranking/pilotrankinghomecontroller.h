#pragma once

#include "pilotmodels.h"

#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

namespace quorvi {

class ApiProvider;

// The ranking home ("/pilot/home", and the Copy Trade section of the home
// frame): four categories, the selected category's leaderboard (one leader
// per ranking type), and the product distribution and profit-loss ratio
// chart of the whole platform.
//
// The three loads run side by side, each with its own request counter: a
// leaderboard answer counts only when it is the answer of the newest
// leaderboard request, so the board always belongs to the selected category.
class PilotRankingHomeController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("registered by the ranking home's route and the home frame")
    // [{index, tabKey}] in order.
    Q_PROPERTY(QVariantList categories READ categories CONSTANT)
    Q_PROPERTY(int selectedCategoryIndex READ selectedCategoryIndex NOTIFY selectedCategoryChanged)
    Q_PROPERTY(QString selectedTabKey READ selectedTabKey NOTIFY selectedCategoryChanged)
    Q_PROPERTY(bool showBecomePilotBanner READ showBecomePilotBanner NOTIFY showBecomePilotBannerChanged)
    // The user's pilot status as it was when the home started.
    Q_PROPERTY(bool isPilot READ isPilot CONSTANT)
    // [{rankingType (-1 without one), userId, userName ("--" without one),
    //   avatarUrl (loadable or ""), title, canOpen}]
    Q_PROPERTY(QVariantList leaderboard READ leaderboardView NOTIFY leaderboardChanged)
    Q_PROPERTY(int leaderboardCount READ leaderboardCount NOTIFY leaderboardChanged)
    // {market: [entry], ticker: [entry], empty}, entry as distributionEntriesView gives it
    Q_PROPERTY(QVariantMap productDistribution READ productDistributionView NOTIFY productDistributionChanged)
    // {days: [{label ("--" without a date), profitCount, lossCount}], profitRatio, lossRatio ("--" when absent), empty}
    Q_PROPERTY(QVariantMap profitLossRatioChart READ profitLossRatioChartView NOTIFY profitLossRatioChartChanged)

public:
    static constexpr char kRoute[] = "/pilot/home";

    explicit PilotRankingHomeController(QObject *parent = nullptr);
    ~PilotRankingHomeController() override;

    void onInit();

    // The user the home was started for ("" when nobody was signed in).
    QString startedForUser() const { return m_startedForUser; }

    QVariantList categories() const;
    int selectedCategoryIndex() const { return m_selectedCategoryIndex; }
    QString selectedTabKey() const;
    bool showBecomePilotBanner() const { return m_showBecomePilotBanner; }
    bool isPilot() const { return m_isPilot; }
    const QList<LeaderboardEntry> &leaderboard() const { return m_leaderboard; }
    QVariantList leaderboardView() const;
    int leaderboardCount() const { return int(m_leaderboard.size()); }
    const PilotProductDistribution &productDistribution() const { return m_productDistribution; }
    QVariantMap productDistributionView() const;
    const ProfitLossRatioChart &profitLossRatioChart() const { return m_profitLossRatioChart; }
    QVariantMap profitLossRatioChartView() const;

    Q_INVOKABLE void selectRankingCategory(int index);
    Q_INVOKABLE void hideBecomePilotBanner();
    // Starts the three loads and returns at once.
    Q_INVOKABLE void loadRankingHome();
    // A page showing the home was built: the start's loads serve the first,
    // and every later one (the home frame's home is the session's, built
    // again with the frame) loads afresh.
    Q_INVOKABLE void pageBuilt();
    // The ranking list of a leaderboard card (nothing for an entry without a user).
    Q_INVOKABLE void openRankingListFromLeaderboard(int index);
    // The ranking list with its defaults (the learn-more card).
    Q_INVOKABLE void openRankingList();
    Q_INVOKABLE void openFollowCentre();
    Q_INVOKABLE void openPilotSearch();
    // The pilot settings for a pilot, else the pilot application.
    Q_INVOKABLE void openPilotProgramme();
    Q_INVOKABLE void openPilotApplication();

    // The arguments a leaderboard card opens the ranking list with.
    QVariantMap rankingListArguments(const LeaderboardEntry &entry) const;

    QCoro::Task<> loadLeaderboard(int categoryIndex);
    QCoro::Task<> loadProfitLossRatioChart();
    QCoro::Task<> loadProductDistribution();

Q_SIGNALS:
    void selectedCategoryChanged();
    void showBecomePilotBannerChanged();
    void leaderboardChanged();
    void productDistributionChanged();
    void profitLossRatioChartChanged();

private:
    const ApiProvider *m_api;
    QString m_startedForUser;
    bool m_builtBefore = false;
    int m_selectedCategoryIndex = 0;
    bool m_showBecomePilotBanner = true;
    bool m_isPilot = false;
    QList<LeaderboardEntry> m_leaderboard;
    PilotProductDistribution m_productDistribution;
    ProfitLossRatioChart m_profitLossRatioChart;
    quint64 m_leaderboardRequest = 0;
    quint64 m_chartRequest = 0;
    quint64 m_distributionRequest = 0;
};

} // namespace quorvi
