/*
 * Turns the chart's enum values into fixed "Type.value" texts, one overload per enum. These
 * strings are spelled out by hand, so renaming an enumerator does not change its text.
 */
#include "klinechartstyle.h"

namespace quorvi::kline {

QString enumText(MainState value)
{
    switch (value) {
    case MainState::MA: return QStringLiteral("MainState.MA");
    case MainState::BOLL: return QStringLiteral("MainState.BOLL");
    // NONE leaves the switch for the return below, which also serves values outside the enum. With
    // no default label, compilers can warn when a new enumerator is not handled.
    case MainState::NONE: break;
    }
    return QStringLiteral("MainState.NONE");
}

QString enumText(SecondaryState value)
{
    switch (value) {
    case SecondaryState::MACD: return QStringLiteral("SecondaryState.MACD");
    case SecondaryState::KDJ: return QStringLiteral("SecondaryState.KDJ");
    case SecondaryState::RSI: return QStringLiteral("SecondaryState.RSI");
    case SecondaryState::WR: return QStringLiteral("SecondaryState.WR");
    case SecondaryState::CCI: return QStringLiteral("SecondaryState.CCI");
    case SecondaryState::NONE: break;
    }
    return QStringLiteral("SecondaryState.NONE");
}

QString enumText(VerticalTextAlignment value)
{
    // Any value other than left yields the text for right.
    return value == VerticalTextAlignment::left ? QStringLiteral("VerticalTextAlignment.left")
                                                : QStringLiteral("VerticalTextAlignment.right");
}

QString enumText(ChartDrawTool value)
{
    switch (value) {
    case ChartDrawTool::trendLine: return QStringLiteral("ChartDrawTool.trendLine");
    case ChartDrawTool::horizontalLine: return QStringLiteral("ChartDrawTool.horizontalLine");
    case ChartDrawTool::verticalLine: return QStringLiteral("ChartDrawTool.verticalLine");
    case ChartDrawTool::none: break;
    }
    return QStringLiteral("ChartDrawTool.none");
}

} // namespace quorvi::kline
