#pragma once

#include "decimal.h"
#include "enums.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace quorvi {

// What the signed-in user earns from the two reward schemes: commission on
// the trading of users they invited (reward type 1) and a profit share from
// users who copy them (reward type 2). The records' JSON form uses the keys
// of the fields; amounts are written as their amount text, gmtCreate as
// whole milliseconds since the epoch. Readers take missing texts as "" and
// missing amounts and counts as 0; a value of the wrong type throws
// JsonReadError naming its key.

// An amount with its currency (CoinTypeEnum code: 0 USD, 100 USDT).
struct RewardAmount {
    Decimal amount;
    int coinType = 100;

    static RewardAmount fromJson(const QJsonObject &o);
    QJsonObject toJson() const;
    bool operator==(const RewardAmount &) const = default;
};

// An invited user shown on the invited-users tile.
struct InviteAvatar {
    QString userId;
    QString avatarUrl;

    static InviteAvatar fromJson(const QJsonObject &o);
    QJsonObject toJson() const;
    bool operator==(const InviteAvatar &) const = default;
};

// One reward event: a row of the details list.
struct RewardItem {
    QString id;
    int rewardType = 0;       // 1 invitation commission, 2 follow profit share
    int walletRecordType = 0; // the wallet record that booked it (WalletRecordTypeEnum code)
    RewardAmount rewardAmount;
    QString sourceUserId;
    QString sourceUserName;
    QString sourceUserAvatar;
    QString orderId;
    QString tickerName;
    QDateTime gmtCreate; // UTC

    static RewardItem fromJson(const QJsonObject &o);
    QJsonObject toJson() const;
    bool operator==(const RewardItem &) const = default;
};

// The four headline figures.
struct RewardTotals {
    int invitedUserCount = 0;
    RewardAmount invitedCommission;
    int followUserCount = 0;
    RewardAmount followProfit;

    static RewardTotals fromJson(const QJsonObject &o);
    QJsonObject toJson() const;
    bool operator==(const RewardTotals &) const = default;
};

// Everything the rewards page shows.
struct RewardSummary {
    RewardTotals summary;
    QList<InviteAvatar> inviteAvatarList;
    QList<RewardItem> items; // in the order given; the page keeps it
    int total = 0;

    static RewardSummary fromJson(const QJsonObject &o);
    QJsonObject toJson() const;
    bool operator==(const RewardSummary &) const = default;
};

// RewardDetailFilter (all, invited, follow) and RewardSummaryAction
// (invitedUsers, followUsers, invitedCommission, followProfit) are shared
// enums of core (enums.h).

// One of the four summary tiles. A tile without an action is not tappable.
struct RewardSummaryTile {
    QString titleKey;
    QString value;
    QStringList avatarUrls;
    std::optional<RewardSummaryAction> action;
    bool operator==(const RewardSummaryTile &) const = default;
};

// A person behind the rows of a tile, both texts non-empty.
struct RewardPerson {
    QString name;
    QString avatarUrl;
    bool operator==(const RewardPerson &) const = default;
};

// An amount by its shortest exact text: no trailing zeros and no trailing
// point, no grouping, no sign of its own (170.60 -> "170.6", 90.00 -> "90").
QString rewardAmountText(const Decimal &amount);
// "+" and the amount text of the row's reward (38.60 -> "+38.6").
QString formatRewardAmount(const RewardItem &item);

// The tiles before a summary is applied ("--", and only the amount tiles
// tappable), and the tiles of a summary: the invited users' avatars (the
// first three that are not blank), the followers' avatars (one per distinct
// follower of the reward type 2 rows, keyed by the trimmed user id or, without
// one, by the avatar; a blank avatar is the default one; at most five).
QList<RewardSummaryTile> placeholderRewardTiles();
QList<RewardSummaryTile> rewardTilesFor(const RewardSummary &summary, const QString &defaultAvatar);

// The distinct people of the rows, in the order of their first row: keyed
// by the trimmed user id, or by the trimmed name and avatar without one;
// a missing name reads "--", a missing avatar the default one.
QList<RewardPerson> distinctRewardPeople(const QList<RewardItem> &rows, const QString &defaultAvatar);

// The rows of the filter, in their order.
QList<RewardItem> rewardItemsFor(const QList<RewardItem> &items, RewardDetailFilter filter);

// The built-in sample of development builds: three invited users and two
// followers, five rows dated back from `now`, every amount in USDT.
// `pictureBase` is where its people's pictures lie.
RewardSummary sampleRewardSummary(const QDateTime &now, const QString &pictureBase);

} // namespace quorvi
