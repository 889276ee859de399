#pragma once

#include "enums.h"

#include <QList>

#include <optional>

namespace quorvi {

class PublicConfigController;
struct MakerInfo;

// Whether the instrument pages show a chart for a market kind: only when the
// maker configuration is loaded and its market style for the kind has
// klineStyle true.
bool isKlineEnabledForMarket(const PublicConfigController &config, MarketType kind);
bool isKlineEnabledForMarket(const std::optional<MakerInfo> &makerInfo, MarketType kind);

// The intervals a kind's chart offers: forex and spot RT, 30Min, 1H, 1D, 1W,
// 1M; crypto RT, 1Min, 15Min, 30Min, 1H, 2H, 4H, 1D, 1W, 1M; every other
// kind RT, 1Min, 1H, 1D, 1W, 1M.
QList<KlineTypeEnum> klineIntervalsForMarket(MarketType kind);

// The interval tabs of a chart panel, in interval order: the offered ones,
// or with none offered every interval (but 1Y on a crypto chart).
QList<KlineTypeEnum> klineTabIntervals(const QList<KlineTypeEnum> &offered, MarketType chartKind);

} // namespace quorvi
