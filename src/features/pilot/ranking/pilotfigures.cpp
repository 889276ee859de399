/*
 * Turns the optional figures of parsed pilot rows into display texts and packs them into the maps
 * the pages draw. The two map builders lean on the small formatters, so one loss rule and one rate
 * format serve both the ranking rows and the top trader cards. Nothing here keeps state, and an
 * absent field ends as a fixed placeholder instead of an error.
 */
#include "pilotfigures.h"

#include "appstatecontroller.h"
#include "pilotapi.h"
#include "quoteformats.h"

namespace quorvi {

// Only a present, negative value counts; an absent figure is no loss and so gets neither a minus
// nor the fall colour.
bool isLoss(const std::optional<Decimal> &value)
{
    return value && value->isNegative();
}

QString pilotSignedCount(const std::optional<Decimal> &value)
{
    const QString magnitude = abbreviateCountPlus(value);
    // The test is on the rounded text, not on the value, because a tiny loss would otherwise read
    // "-0". isLoss still answers true for it, so a row can carry the text "0" with its loss flag
    // set.
    if (!isLoss(value) || magnitude == QLatin1String("0"))
        return magnitude;
    return QLatin1Char('-') + magnitude;
}

QString pilotRateText(const std::optional<Decimal> &rate)
{
    // The rate is taken as percent already and is not multiplied: 12.5 becomes "12.50%".
    return rate ? rate->toFixed(2) + QLatin1Char('%') : QStringLiteral("--");
}

QString rankingValueText(const PilotRankingRow &row)
{
    if (!row.value)
        return QStringLiteral("--");
    // A missing valueIsRate counts as false, so the value is then shown as a signed count.
    if (row.valueIsRate.value_or(false))
        return pilotRateText(row.value);
    return pilotSignedCount(row.value);
}

QString rankingProfitText(const PilotRankingRow &row)
{
    return pilotSignedCount(row.totalProfit);
}

QVariantMap rankingRowView(const PilotRankingRow &row)
{
    const QString userId = row.userId.value_or(QString());
    return QVariantMap{
        {QStringLiteral("rank"), row.rank.value_or(0)},
        {QStringLiteral("userId"), userId},
        {QStringLiteral("userName"), row.userName.value_or(QString())},
        {QStringLiteral("avatarUrl"), pilotPictureUrl(row.avatarUrl.value_or(QString()))},
        {QStringLiteral("valueText"), rankingValueText(row)},
        {QStringLiteral("valueLoss"), isLoss(row.value)},
        {QStringLiteral("profitText"), rankingProfitText(row)},
        {QStringLiteral("profitLoss"), isLoss(row.totalProfit)},
        {QStringLiteral("winRateText"), pilotRateText(row.winRate)},
        {QStringLiteral("tradeProfitLossText"), pilotSignedCount(row.tradeProfitLoss)},
        {QStringLiteral("tradeProfitLossLoss"), isLoss(row.tradeProfitLoss)},
        {QStringLiteral("userAssetScaleText"), abbreviateCountPlus(row.userAssetScale)},
        {QStringLiteral("followAssetScaleText"), abbreviateCountPlus(row.followAssetScale)},
        {QStringLiteral("isSelf"), isSelfUserId(userId)},
    };
}

QVariantMap rankingCardData(const TopTraderRow &row)
{
    // There are two fallbacks: a missing userTag becomes 0, which is profitStar's own code, and a
    // code without a tab, such as 42, parses to nothing and then takes profitStar.
    const PilotRankingTabEnum tab = parsePilotRankingTab(row.userTag.value_or(0)).value_or(PilotRankingTabEnum::profitStar);
    // isProfitPositive comes from the row's own flag and is not worked out from totalPnl.
    return QVariantMap{
        {QStringLiteral("userId"), row.userId.value_or(QString())},
        {QStringLiteral("avatarUrl"), pilotPictureUrl(row.avatarUrl.value_or(QString()))},
        {QStringLiteral("userName"), row.userName.value_or(QString())},
        {QStringLiteral("tagCode"), enumCode(tab)},
        {QStringLiteral("tagSymbol"), pilotRankingTabSymbol(tab)},
        {QStringLiteral("tagTitleKey"), pilotRankingTabTitleKey(tab)},
        {QStringLiteral("totalProfit"), pilotSignedCount(row.totalPnl)},
        {QStringLiteral("isProfitPositive"), row.isPnlPositive.value_or(false)},
        {QStringLiteral("winRate"), row.accuracy.value_or(QStringLiteral("-"))},
        {QStringLiteral("tradeProfitLoss"), pilotSignedCount(row.weeklyPnl)},
        {QStringLiteral("userAssetScale"), pilotSignedCount(row.userAssets)},
        {QStringLiteral("followAssetScale"), pilotSignedCount(row.copyTradingAssets)},
        {QStringLiteral("rank"), row.rank.value_or(1)},
        {QStringLiteral("hasFollowed"), row.hasFollowed.value_or(false)},
    };
}

} // namespace quorvi
