#pragma once

#include "decimal.h"
#include "enums.h"
#include "requestbodies.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

namespace quorvi {

// ---- enums -------------------------------------------------------------------

// The ranking tabs, also the pilots' tags. The code is the wire value: the
// rankingType of ranking requests and leaderboard rows, the "category"
// argument of the ranking list, a top trader's userTag.
enum class PilotRankingTabEnum {
    profitStar = 0,
    doubleMaster,
    preciseTrader,
    diligentTrader,
    longLivedTrader,
    shortTermMaster,
    longTermTrader,
    darkHorse,
    steadyPilot,
    popularPilot,
    lostPilot,
};

struct PilotRankingTabMember {
    PilotRankingTabEnum value;
    const char *name;
    int code;
    const char *titleKey; // translation key of the tab and of its ranking title
    const char *symbol;   // UTF-8 emblem shown before the title
};

// The categories of the ranking home: a tab key and the market kind that
// filters the category's leaderboard (none: no filter, marketType null).
enum class PilotRankingCategoryEnum { comprehensive = 0, forexMaster, commodityKing, cryptoExpert };

struct PilotRankingCategoryMember {
    PilotRankingCategoryEnum value;
    const char *name;
    const char *tabKey;
    std::optional<MarketTypeEnum> marketKind;
};

} // namespace quorvi

namespace quorvi {
QUORVI_SHARED_ENUM(PilotRankingTabEnum, PilotRankingTabMember)
QUORVI_SHARED_ENUM(PilotRankingCategoryEnum, PilotRankingCategoryMember)

// The tab whose code this is; none for a code no member has.
std::optional<PilotRankingTabEnum> parsePilotRankingTab(int code);
QString pilotRankingTabTitleKey(PilotRankingTabEnum tab);
QString pilotRankingTabSymbol(PilotRankingTabEnum tab);
// The wire code of the category's market kind; none when it has none.
std::optional<int> pilotCategoryMarketCode(PilotRankingCategoryEnum category);
QString pilotCategoryTabKey(PilotRankingCategoryEnum category);

// ---- request bodies ------------------------------------------------------------
// Every body writes all of its keys, in order; an unset value is null.

// leaderboard-list, profit-loss-ratio-chart, my-rank, the query of total-rank-list.
struct PilotRankingQuery {
    std::optional<int> marketType;
    std::optional<int> rankingType;
    std::optional<int> days;
    QJsonObject toJson() const;
};

// detail ({id, days null}) and get-stat-data ({id, days 7/15/30}).
struct PilotDetailQuery {
    QString id;
    std::optional<int> days;
    QJsonObject toJson() const;
};

// product-distribution; the ranking home sends both null.
struct PilotDistributionQuery {
    std::optional<int> days;
    std::optional<QString> pilotId;
    QJsonObject toJson() const;
};

// search-pilot: the search sets only nickname.
struct PilotSearchQuery {
    std::optional<QString> userNumber;
    std::optional<QString> email;
    std::optional<QString> mobile;
    std::optional<QString> nickname;
    QJsonValue status;
    QJsonValue openPilotStatus;
    QJsonValue pilotStatus;
    QJsonObject toJson() const;
};

// ---- answers --------------------------------------------------------------------
// Readers: a missing or null key leaves the field absent; texts take any
// JSON value's text form; whole numbers must be JSON numbers (cut toward
// zero); decimals are parsed from the value's text, and a text that is no
// number fails the whole answer; bools must be JSON bools. Writers put
// every key, absent fields as null.

struct DistributionEntry {
    std::optional<QString> name;
    std::optional<QString> logo;
    std::optional<Decimal> value;
    static DistributionEntry fromJson(const QJsonObject &o);
    QJsonObject toJson() const;
};

struct PilotProductDistribution {
    std::optional<QList<DistributionEntry>> marketDistribution;
    std::optional<QList<DistributionEntry>> tickerDistribution;
    static PilotProductDistribution fromJson(const QJsonObject &o);
    QJsonObject toJson() const;
};

struct PilotStatistics {
    std::optional<Decimal> totalProfit;
    std::optional<Decimal> roi;
    std::optional<QString> copiers;
    std::optional<Decimal> followAssetScale;
    std::optional<Decimal> winRatio;
    std::optional<Decimal> lossRatio;
    static PilotStatistics fromJson(const QJsonObject &o);
    QJsonObject toJson() const;
};

struct PilotUserStats {
    std::optional<QString> daysJoined;
    std::optional<QString> followers;
    std::optional<QString> totalCopiers;
    static PilotUserStats fromJson(const QJsonObject &o);
    QJsonObject toJson() const;
};

struct PilotProfitLossData {
    std::optional<Decimal> totalProfit;
    std::optional<Decimal> assetScale;
    std::optional<Decimal> maxProfit;
    std::optional<Decimal> profitShareRate;
    static PilotProfitLossData fromJson(const QJsonObject &o);
    QJsonObject toJson() const;
};

// A date that cannot be read is left absent (never "now").
struct PilotTrendEntry {
    std::optional<QDateTime> date;
    std::optional<Decimal> value;
    static PilotTrendEntry fromJson(const QJsonObject &o);
    QJsonObject toJson() const;
};

struct PilotTrendChart {
    std::optional<QList<PilotTrendEntry>> copiersHistory;
    std::optional<QList<PilotTrendEntry>> profitLossHistory;
    static PilotTrendChart fromJson(const QJsonObject &o);
    QJsonObject toJson() const;
};

// The pilot detail answer. The two order lists are kept as the server sent
// them (lists of objects) for the detail page to read with the order reader.
struct PilotDetail {
    std::optional<QString> id;
    std::optional<QString> userName;
    std::optional<QString> avatarUrl;
    std::optional<Decimal> sharingRate;
    std::optional<int> rank;
    std::optional<bool> hasFollowed;
    std::optional<QString> description;
    std::optional<PilotUserStats> userStats;
    std::optional<PilotProfitLossData> profitLossData;
    std::optional<PilotStatistics> statisticsInfo;
    std::optional<PilotProductDistribution> productDistribution;
    std::optional<PilotTrendChart> trendChart;
    std::optional<QJsonArray> orderHoldingList;
    std::optional<QJsonArray> orderHistoryList;
    static PilotDetail fromJson(const QJsonObject &o);
    QJsonObject toJson() const;
};

struct ProfitLossRatioPoint {
    std::optional<QDateTime> date;
    std::optional<int> profitCount;
    std::optional<int> lossCount;
    static ProfitLossRatioPoint fromJson(const QJsonObject &o);
    QJsonObject toJson() const;
};

struct ProfitLossRatioChart {
    std::optional<QList<ProfitLossRatioPoint>> data;
    std::optional<int> profitRatio;
    std::optional<int> lossRatio;
    static ProfitLossRatioChart fromJson(const QJsonObject &o);
    QJsonObject toJson() const;
};

struct LeaderboardEntry {
    std::optional<int> rankingType;
    std::optional<QString> userId;
    std::optional<QString> userName;
    std::optional<QString> avatarUrl;
    static LeaderboardEntry fromJson(const QJsonObject &o);
    QJsonObject toJson() const;
};

// One row of a ranking list; also the my-rank answer.
struct PilotRankingRow {
    std::optional<int> rank;
    std::optional<QString> userId;
    std::optional<QString> userName;
    std::optional<QString> avatarUrl;
    std::optional<Decimal> totalProfit;
    std::optional<Decimal> sharingRate;
    std::optional<Decimal> winRate;
    std::optional<Decimal> value;
    std::optional<bool> valueIsRate;
    std::optional<Decimal> tradeProfitLoss;
    std::optional<Decimal> userAssetScale;
    std::optional<Decimal> followAssetScale;
    static PilotRankingRow fromJson(const QJsonObject &o);
    QJsonObject toJson() const;
};

// The total-rank-list answer: a page of rows ({"total", "items"}).
struct PilotRankingPage {
    PageResult<PilotRankingRow> page;
    static PilotRankingPage fromJson(const QJsonObject &o);
    QJsonObject toJson() const;
};

struct PilotSearchResult {
    std::optional<QString> id;
    std::optional<QString> userName;
    std::optional<QString> avatar;
    std::optional<Decimal> profitShareRate;
    std::optional<Decimal> totalProfit;
    std::optional<Decimal> tradingProfit;
    std::optional<bool> hasFollowed;
    static PilotSearchResult fromJson(const QJsonObject &o);
    QJsonObject toJson() const;
};

// A top trader of one ticker (total-rank-list-by-ticker).
struct TopTraderRow {
    std::optional<int> rank;
    std::optional<QString> userId;
    std::optional<QString> userName;
    std::optional<QString> avatarUrl;
    std::optional<int> userTag;
    std::optional<Decimal> totalPnl;
    std::optional<bool> isPnlPositive;
    std::optional<QString> accuracy;
    std::optional<Decimal> weeklyPnl;
    std::optional<Decimal> userAssets;
    std::optional<Decimal> copyTradingAssets;
    std::optional<bool> hasFollowed;
    std::optional<bool> pnlPositive;
    static TopTraderRow fromJson(const QJsonObject &o);
    QJsonObject toJson() const;
};

} // namespace quorvi
