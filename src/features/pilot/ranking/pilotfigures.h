#pragma once

#include "decimal.h"
#include "pilotmodels.h"

#include <QString>
#include <QVariantMap>

#include <optional>

namespace quorvi {

// How the pilot lists show their figures.
//
// A profit or loss keeps its sign: pilotSignedCount is abbreviateCountPlus
// of the magnitude with "-" before a loss (a loss that rounds to "0" shows
// "0"), and a loss is drawn in the fall colour (isLoss).
QString pilotSignedCount(const std::optional<Decimal> &value);
bool isLoss(const std::optional<Decimal> &value);

// The value column: "--" without a value; a rate with exactly two fraction
// digits and "%" (sign kept); any other value as pilotSignedCount.
QString rankingValueText(const PilotRankingRow &row);
// The profit column: pilotSignedCount of totalProfit ("0" without one).
QString rankingProfitText(const PilotRankingRow &row);
// A win rate with exactly two fraction digits and "%"; "--" without one.
QString pilotRateText(const std::optional<Decimal> &rate);

// One ranking row as the pages draw it: rank (0 without one), userId,
// userName, avatarUrl (a loadable address or ""), valueText, valueLoss,
// profitText, profitLoss, winRateText, tradeProfitLossText,
// tradeProfitLossLoss, userAssetScaleText, followAssetScaleText, isSelf.
QVariantMap rankingRowView(const PilotRankingRow &row);

// The card of a top trader (RankingCard): userId, avatarUrl (loadable or
// ""), userName, tagCode (the tab of userTag, profit star for an unknown or
// missing tag), tagSymbol, tagTitleKey, totalProfit, tradeProfitLoss,
// userAssetScale, followAssetScale (signed counts), isProfitPositive,
// winRate (accuracy, "-" without one), rank (1 without one), hasFollowed.
QVariantMap rankingCardData(const TopTraderRow &row);

} // namespace quorvi
