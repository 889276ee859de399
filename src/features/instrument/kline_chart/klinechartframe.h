#pragma once

#include "klinecandle.h"
#include "klinechartgeometry.h"
#include "klinechartops.h"
#include "klinechartstyle.h"

#include <QSizeF>
#include <QStringList>

#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace quorvi::kline {

// A point of a drawing: the time of the candle under it (milliseconds since
// the epoch) and the main-pane price there. Drawings name candles by time, so
// they keep their place when older candles are put in front.
struct ChartAnchor {
    qint64 time = 0;
    double price = 0;
    friend bool operator==(const ChartAnchor &, const ChartAnchor &) = default;
};

// A finished drawing, or the one being placed. A trend line has an end once
// its second point is placed (or while it is previewed).
struct ChartDrawing {
    ChartDrawTool tool = ChartDrawTool::none;
    ChartAnchor start;
    std::optional<ChartAnchor> end;
    friend bool operator==(const ChartDrawing &, const ChartDrawing &) = default;
};

// The candle marked by a long press or a tap. isLeft: the price label stands
// at the right edge because the candle lies in the right half of the view
// (the info window then goes to the left).
struct ChartSelection {
    CandleEntity candle;
    bool isLeft = false;
};

// Everything one frame of the chart is drawn from.
struct KlineChartInputs {
    std::span<const CandleEntity> candles; // oldest first, indicators computed
    double zoomX = 1;                      // 1 = 11 pixels per candle
    double scrollOffset = 0;               // chart units; 0 = newest candles at the right
    double selectedX = 0;                  // pixels
    bool longPressActive = false;
    bool tapActive = false;
    MainState mainState = MainState::NONE;
    SecondaryState secondaryState = SecondaryState::NONE;
    bool volumeHidden = false;
    bool lineMode = false;
    bool gridHidden = true;
    bool showLastPrice = true;
    ChartColorSet colors;
    ChartLayoutStyle style;
    // Told of the selected candle in every frame that shows the selection.
    std::function<void(const ChartSelection &)> selectionSink;
    std::span<const ChartDrawing> drawings;
    std::optional<ChartDrawing> pendingDrawing;
    ChartDrawTool drawTool = ChartDrawTool::none;
    std::optional<ChartAnchor> hoverAnchor;
};

// One laid-out frame: the geometry of the panes and the candles, and the
// drawing operations that paint replays. It holds no reference to the
// inputs, so it can be painted later or on another thread.
struct KlineChartFrame {
    QSizeF size;
    double plotHeight = 0;
    QRectF mainPaneRect;
    std::optional<QRectF> volumePaneRect;
    std::optional<QRectF> secondaryPaneRect;

    int candleCount = 0;
    double zoomX = 1;
    double contentOffset = 0;
    double dataWidth = 0;
    int firstVisibleIndex = 0;
    int lastVisibleIndex = 0;
    // Largest useful scrollOffset (the oldest candle at the left edge); absent
    // in a frame without candles, where the view keeps its last value.
    std::optional<double> scrollLimit;

    // Extremes over the visible candles, as found (before a flat range is
    // widened; the scales hold the ranges they draw with).
    double mainMax = 0;
    double mainMin = 0;
    double volumeMax = 0;
    double volumeMin = 0;
    double secondaryMax = 0;
    double secondaryMin = 0;
    double highestHigh = 0;
    int highestHighIndex = 0;
    double lowestLow = 0;
    int lowestLowIndex = 0;

    ChartValueScale mainScale;
    ChartValueScale volumeScale;       // the average lines
    double volumeBarFactor = 0;        // bars: pixels per unit of volume from 0
    ChartValueScale secondaryScale;

    int priceDecimals = 4;
    QStringList dateTokens;

    std::optional<int> selectedIndex;
    std::optional<ChartSelection> selection;

    // Paint order: underlay and overlay in pixels; candleArea in chart units
    // for x (pixels for y), drawn translated by contentOffset × zoomX and
    // scaled by zoomX horizontally.
    ChartOpList underlay;
    ChartOpList candleArea;
    ChartOpList overlay;

    bool hasCandles() const { return candleCount > 0; }
    ChartHorizontalMap horizontal() const { return {zoomX, contentOffset, candleCount}; }
    // Screen x of a candle's centre.
    double candleScreenX(int index) const { return horizontal().toScreen(ChartHorizontalMap::centreX(index)); }
    // The candle a pointer at screen x selects: the nearest one, kept within
    // the visible candles; -1 without candles.
    int candleIndexAt(double screenX) const;
    // Main-pane y of a price and its inverse.
    double mainY(double price) const { return mainScale.y(price); }
    double mainPrice(double y) const { return mainScale.value(y); }
    // The anchor under a pointer: x kept within the view, y within the main
    // pane; absent without candles.
    std::optional<ChartAnchor> anchorAt(QPointF point) const;

private:
    friend class ChartFrameBuilder;
    std::vector<qint64> m_visibleTimes; // times of firstVisibleIndex … lastVisibleIndex
};

// The geometry pass: lays out one frame of the given size.
KlineChartFrame layoutKlineChart(const KlineChartInputs &inputs, QSizeF size);

} // namespace quorvi::kline
