#pragma once

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace quorvi::sandbox {

// One ranked pilot of the demo platform.
struct DemoPilot {
    QString id;
    QString name;
    QString avatarUrl; // empty: none
    QString totalProfit;
    QString sharingRate;
    QString winRate;
    QString tradeProfitLoss;
    QString userAssetScale;
    QString followAssetScale;
    int followers = 0; // before the signed-in user's own follow
};

// The pilot side of one sandbox: the ranked pilots, the ranking of each
// ranking type, who follows whom (kept on the server, per signed-in user).
//
// Rankings: profit star 65 rows (pages of 30, 30 and 5), precise trader
// exactly 30, diligent trader 29, every other type 12; the lost-pilot
// ranking and a few rows elsewhere carry losses. A market filter keeps the
// row counts and changes the order.
//
// Scripting (tests): rowCounts per ranking type; myRankOff (my-rank answers
// without data even for an opened pilot); followRefusal (follow and unfollow
// answer data false with this message); ratioChartDays (the days of the
// profit-loss ratio chart; by default 7 for an opened pilot and 10 for
// everybody else, the fourth of more than seven without its date); every
// follow body is recorded by the sandbox as usual.
//
// Pilot details vary by the id's last digit: 2 and 7 have no trend chart;
// 3 and 8 no description, copiers that never change, only losses and a
// market list with an unknown code; 4 and 9 one trend point, and nine
// symbols and three markets of which one has no share.
struct PilotSandbox {
    PilotSandbox();

    QList<DemoPilot> pilots;
    QHash<int, int> rowCounts;              // ranking type -> rows
    QHash<QString, QSet<QString>> follows;   // user id -> followed pilot ids
    QSet<QString> seededFollows;             // users whose demo follows are in `follows`
    bool myRankOff = false;
    QString followRefusal;
    std::optional<int> ratioChartDays;
    // Copiers who started (+1) or stopped (-1) copying since the book began,
    // by pilot id (kept by the copy-trade routes).
    QHash<QString, int> copierChange;

    const DemoPilot *pilot(const QString &id) const;
    // The ranking's rows in order (the whole list; pages are cut from it).
    QJsonArray ranking(std::optional<int> rankingType, std::optional<int> marketType) const;
    // The row of one pilot in a ranking; empty when it is not ranked there.
    QJsonObject rowOf(const QString &pilotId, std::optional<int> rankingType, std::optional<int> marketType) const;
    // The pilots the user follows. A user met for the first time follows 23
    // demo pilots (every second of the first 46, never himself): added on the
    // user's first pilot or copy-trade request of any kind, so that the
    // detail, the cards and the follow centre agree from the start.
    QSet<QString> &followsOf(const QString &userId);
    bool isFollowing(const QString &userId, const QString &pilotId) const;
    // The pilot's followers as the user sees them, the user's own follow counted.
    int followersSeenBy(const DemoPilot &pilot, const QString &userId) const;
    // Everyone who copies the pilot: the one count every answer gives (the
    // detail's total copiers, the statistics' copiers, the last day of the
    // copiers trend, the copy-trade brief); a user's first copy setting of
    // the pilot adds one, the removal of the last one takes it away.
    int copiersOf(const DemoPilot &pilot) const;
};

} // namespace quorvi::sandbox
