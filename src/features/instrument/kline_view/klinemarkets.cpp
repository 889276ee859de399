/*
 * Decides from the maker configuration whether a market kind gets a chart, and which intervals and
 * tabs that chart has. The interval lists depend on the kind alone, never on the configuration, so
 * a caller has to ask both questions. The tab function takes a list of offered intervals and puts
 * it into enum order.
 */
#include "klinemarkets.h"

#include "publicconfig.h"
#include "publicconfigcontroller.h"

namespace quorvi {

bool isKlineEnabledForMarket(const PublicConfigController &config, MarketType kind)
{
    return isKlineEnabledForMarket(config.makerInfo(), kind);
}

bool isKlineEnabledForMarket(const std::optional<MakerInfo> &info, MarketType kind)
{
    if (!info || !info->marketStyle)
        return false;
    const MarketStyle *style = info->marketStyle->pick(marketTypeKey(kind));
    return style && style->klineStyle.value_or(false);
}

QList<KlineTypeEnum> klineIntervalsForMarket(MarketType kind)
{
    using K = KlineTypeEnum;
    switch (kind) {
    case MarketType::forex:
    case MarketType::spot:
        return {K::realTime, K::thirtyMinute, K::oneHour, K::oneDay, K::oneWeek, K::oneMonth};
    case MarketType::crypto:
        return {K::realTime, K::oneMinute, K::fifteenMinute, K::thirtyMinute, K::oneHour,
                K::twoHour,  K::fortHour,  K::oneDay,        K::oneWeek,      K::oneMonth};
    default:
        return {K::realTime, K::oneMinute, K::oneHour, K::oneDay, K::oneWeek, K::oneMonth};
    }
}

QList<KlineTypeEnum> klineTabIntervals(const QList<KlineTypeEnum> &offered, MarketType chartKind)
{
    QList<KlineTypeEnum> tabs;
    // Walking the enum rather than the offered list fixes the order and drops duplicates: offered
    // {oneDay, realTime, oneDay} gives each of the two once, in member order.
    for (const auto &member : EnumMeta<KlineTypeEnum>::members()) {
        const bool take = offered.isEmpty() ? !(chartKind == MarketType::crypto && member.value == KlineTypeEnum::oneYear)
                                            : offered.contains(member.value);
        if (take)
            tabs << member.value;
    }
    return tabs;
}

} // namespace quorvi
