#pragma once

#include <QRgb>
#include <QString>

#include <array>

namespace quorvi::kline {

// Overlay of the main pane.
enum class MainState { MA, BOLL, NONE };

// Indicator of the secondary pane.
enum class SecondaryState { MACD, KDJ, RSI, WR, CCI, NONE };

// Side of the value-axis texts and of the last-price label (the chart always
// uses right).
enum class VerticalTextAlignment { left, right };

// Drawing tool; any tool but none is drawing mode.
enum class ChartDrawTool { none, trendLine, horizontalLine, verticalLine };

// "MainState.MA", "SecondaryState.NONE", "ChartDrawTool.trendLine", ...
QString enumText(MainState value);
QString enumText(SecondaryState value);
QString enumText(VerticalTextAlignment value);
QString enumText(ChartDrawTool value);

// Colours of the chart, ARGB.
struct ChartColorSet {
    std::array<QRgb, 2> backgroundGradient{0xFF18191D, 0xFF18191D}; // bottom, top
    QRgb lineModeColor = 0xFF4C86CD;
    QRgb lineModeFillTop = 0x554C86CD;
    QRgb lineModeFillBottom = 0x00000000;
    QRgb ma1Color = 0xFFC9B885;
    QRgb ma2Color = 0xFF6CB0A6;
    QRgb ma3Color = 0xFF9979C6;
    QRgb riseColor = 0xFF4DAA90;
    QRgb fallColor = 0xFFC15466;
    QRgb volumeColor = 0xFF4729AE;
    QRgb macdTextColor = 0xFF4729AE;
    QRgb macdDifColor = 0xFFC9B885;
    QRgb macdDeaColor = 0xFF6CB0A6;
    QRgb kdjKColor = 0xFFC9B885;
    QRgb kdjDColor = 0xFF6CB0A6;
    QRgb kdjJColor = 0xFF9979C6;
    QRgb oscillatorColor = 0xFFC9B885;
    QRgb axisTextColor = 0xFF60738E;
    QRgb lastPriceRiseColor = 0xFF4DAA90;
    QRgb lastPriceFallColor = 0xFFC15466;
    QRgb lastPriceTextColor = 0xFFFFFFFF;
    QRgb markerBorderColor = 0xFF6C7A86;
    QRgb markerFillColor = 0xFF0D1722;
    QRgb gridColor = 0xFF4C5C74;
    QRgb infoTextColor = 0xFFFFFFFF;
    QRgb infoTitleColor = 0xFFFFFFFF;
    QRgb infoRiseColor = 0xFF00FF00;
    QRgb infoFallColor = 0xFFFF0000;
    QRgb crossHorizontalColor = 0xFFFFFFFF;
    QRgb crossVerticalColor = 0x1EFFFFFF;
    QRgb selectionTextColor = 0xFFFFFFFF;
    QRgb highMarkColor = 0xFFFFFFFF;
    QRgb lowMarkColor = 0xFFFFFFFF;
};

// Sizes of the chart in logical pixels (x inside the candle area in chart
// units). The painter reads only the three line-mode widths; the other
// members document the fixed numbers it uses.
struct ChartLayoutStyle {
    double topMargin = 30;
    double dateStripHeight = 20;
    double paneGap = 12;
    double candleStep = 11;
    double bodyWidth = 8.5;
    double wickWidth = 1.5;
    double volumeBarWidth = 8.5;
    double macdBarWidth = 3;
    double crossBandWidth = 8.5;
    double crossLineWidth = 0.5;
    double dashLength = 1;
    double dashGap = 1;
    double lastPriceLineWidth = 1;
    double lineModeWidth = 1;
    double lineModeMinWidth = 0.1;
    double lineModeMaxWidth = 1;
    int gridRowCount = 4;
    int gridColumnCount = 4;
};

} // namespace quorvi::kline
