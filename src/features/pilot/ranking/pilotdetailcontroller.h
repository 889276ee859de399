#pragma once

#include "pilotchartgeometry.h"
#include "pilotmodels.h"

#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <optional>

namespace quorvi {

class ApiProvider;

// One open pilot detail page: the pilot's detail, the statistics of the
// chosen period (7, 15 or 30 days), the two trend series and the follow
// state. Each opening of the page gets its own controller, registered in
// the locator under its own tag (registerPilotDetailController) and
// removed with the page.
//
// Late answers: the detail and every statistics load carry request
// numbers; a statistics answer counts only when it is the newest request's,
// and the detail's own statistics are taken only when no period was chosen
// after the detail was asked for. So the figures always belong to the
// period the picker shows. Follow and unfollow go through the one follow
// rule (setPilotFollowed), one request at a time.
class PilotDetailController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("registered by the pilot detail page")
    Q_PROPERTY(QString tag READ tag CONSTANT)
    Q_PROPERTY(QString userId READ userId CONSTANT)
    Q_PROPERTY(QString userName READ userName CONSTANT)
    // The route's avatar as a loadable address ("" when it is none).
    Q_PROPERTY(QString avatarSource READ avatarSource CONSTANT)
    Q_PROPERTY(int rank READ rank CONSTANT)
    Q_PROPERTY(bool isSelf READ isSelf CONSTANT)
    Q_PROPERTY(int tabIndex READ tabIndex WRITE setTabIndex NOTIFY tabIndexChanged)
    Q_PROPERTY(int days READ days NOTIFY daysChanged)
    Q_PROPERTY(QString periodLabelKey READ periodLabelKey NOTIFY daysChanged)
    Q_PROPERTY(bool isFollowed READ isFollowed NOTIFY isFollowedChanged)
    Q_PROPERTY(bool followBusy READ followBusy NOTIFY followBusyChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    Q_PROPERTY(bool hasDetail READ hasDetail NOTIFY detailChanged)
    // The detail's description ("" without one).
    Q_PROPERTY(QString description READ description NOTIFY detailChanged)
    // {daysJoined, followers, totalCopiers}: the texts as received, "0" without one.
    Q_PROPERTY(QVariantMap userStats READ userStats NOTIFY detailChanged)
    // {totalProfit, assetScale, maxProfit, profitShare}: money texts ("0.00" without one).
    Q_PROPERTY(QVariantMap profitLoss READ profitLoss NOTIFY detailChanged)
    // {totalProfit, roi, copiers, followAssetScale, winRatio, lossRatio, winLoss}.
    Q_PROPERTY(QVariantMap statistics READ statisticsView NOTIFY statisticsChanged)
    // [{label, value}]
    Q_PROPERTY(QVariantList copiersSeries READ copiersSeriesView NOTIFY detailChanged)
    Q_PROPERTY(QVariantList profitLossSeries READ profitLossSeriesView NOTIFY detailChanged)
    // {market: [entry], ticker: [entry]}, entry {name, logo, value, percentText, color}.
    Q_PROPERTY(QVariantMap distribution READ distributionView NOTIFY detailChanged)
    // The rows of the positions and of the history (pilotOrderRows), and the
    // component that draws one ("" while no module supplies the rows).
    Q_PROPERTY(QVariantList positionRows READ positionRows NOTIFY ordersChanged)
    Q_PROPERTY(QVariantList historyRows READ historyRows NOTIFY ordersChanged)
    Q_PROPERTY(QUrl orderRowComponent READ orderRowComponent CONSTANT)

public:
    static constexpr char kTagPrefix[] = "pilot_ranking_detail_";
    static constexpr qint64 kFollowerCountMax = 2147483648LL;

    explicit PilotDetailController(QVariantMap arguments, QObject *parent = nullptr);
    ~PilotDetailController() override;

    // Start hook (the locator runs it): starts the detail load.
    void onInit();

    QString tag() const { return m_tag; }
    void setTag(const QString &tag) { m_tag = tag; }
    QString userId() const { return m_userId; }
    QString userName() const { return m_userName; }
    QString avatarUrl() const { return m_avatarUrl; }
    QString avatarSource() const;
    int rank() const { return m_rank; }
    bool isSelf() const;
    int tabIndex() const { return m_tabIndex; }
    void setTabIndex(int index);
    int days() const { return m_days; }
    QString periodLabelKey() const;
    bool isFollowed() const { return m_isFollowed; }
    bool followBusy() const { return m_followBusy; }
    bool isLoading() const { return m_isLoading; }
    bool hasDetail() const { return m_detail.has_value(); }
    const std::optional<PilotDetail> &detail() const { return m_detail; }
    const std::optional<PilotStatistics> &statistics() const { return m_statistics; }
    const QList<TrendChartPoint> &copiersSeries() const { return m_copiersSeries; }
    const QList<TrendChartPoint> &profitLossSeries() const { return m_profitLossSeries; }

    QString description() const;
    QVariantMap userStats() const;
    QVariantMap profitLoss() const;
    QVariantMap statisticsView() const;
    QVariantList copiersSeriesView() const;
    QVariantList profitLossSeriesView() const;
    QVariantMap distributionView() const;
    QVariantList positionRows() const { return m_positionRows; }
    QVariantList historyRows() const { return m_historyRows; }
    QUrl orderRowComponent() const;

    QCoro::Task<> loadPilotDetail();
    QCoro::Task<> loadPilotStatisticsTask(int days);
    QCoro::Task<> togglePilotDetailFollowTask();

    // The period picker: 7, 15 or 30 days.
    Q_INVOKABLE void loadPilotStatistics(int days);
    Q_INVOKABLE void togglePilotDetailFollow();
    // The copy-trade settings of this pilot ({userId, userName, avatarUrl, rank}).
    Q_INVOKABLE void openCopyTrade();

    // Moves the followers figure by delta after a follow (+1) or an
    // unfollow (-1), clamped to 0 .. 2^31, and takes the follow flag into
    // the detail. Nothing without a detail, its stats or a readable count.
    void adjustPilotFollowerCount(int delta);

Q_SIGNALS:
    void tabIndexChanged();
    void daysChanged();
    void isFollowedChanged();
    void followBusyChanged();
    void isLoadingChanged();
    void detailChanged();
    void statisticsChanged();
    void ordersChanged();

private:
    void setLoading(bool on);
    void setFollowed(bool on);

    const ApiProvider *m_api;
    QString m_tag;
    QString m_userId;
    QString m_userName;
    QString m_avatarUrl;
    int m_rank = 0;
    int m_tabIndex = 0;
    int m_days = 30;
    bool m_isFollowed = false;
    bool m_followBusy = false;
    bool m_isLoading = true;
    std::optional<PilotDetail> m_detail;
    std::optional<PilotStatistics> m_statistics;
    QList<TrendChartPoint> m_copiersSeries;
    QList<TrendChartPoint> m_profitLossSeries;
    QVariantList m_positionRows;
    QVariantList m_historyRows;
    quint64 m_detailRequest = 0;
    quint64 m_statisticsRequest = 0;
};

// A follower count's text: commas dropped, blanks trimmed, a whole decimal
// number; none for an absent, empty or other text.
std::optional<qint64> parseFollowerCount(const std::optional<QString> &text);

// "pilotRanking_days30" for 30, "pilotRanking_days15" for 15,
// "pilotRanking_days7" for anything else.
QString statisticsPeriodLabelKey(int days);

// Two fraction digits, halves away from zero, no grouping; "0.00" without a value.
QString formatTwoDecimals(const std::optional<Decimal> &value);

// The entries of one distribution list as the chart draws them: [{name,
// logo (loadable or ""), value (a drawn length), percentText, color}];
// market entries are named by their market's label and carry no logo.
QVariantList distributionEntriesView(const std::optional<QList<DistributionEntry>> &entries, bool market);
QVariantMap distributionView(const PilotProductDistribution &distribution);

// Makes a detail page's controller for the route arguments and registers it
// (session scope) under "pilot_ranking_detail_" + userId + "_" + the time
// in microseconds, which starts it. The page removes it by its tag.
PilotDetailController *registerPilotDetailController(const QVariantMap &arguments);
void removePilotDetailController(const QString &tag);

} // namespace quorvi
