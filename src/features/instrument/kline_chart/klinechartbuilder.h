#pragma once

// Internal to the chart module: the geometry pass that turns the inputs of
// one frame into a KlineChartFrame.

#include "klinechartframe.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

#include <utility>
#include <vector>

namespace quorvi::kline {

// A value that may be drawn: present and finite.
inline std::optional<double> drawable(const std::optional<double> &v)
{
    return v && std::isfinite(*v) ? v : std::nullopt;
}

// A stroke width kept within lo … hi.
inline double clampStroke(double value, double lo, double hi)
{
    return std::max(lo, std::min(value, hi));
}

// Consecutive segments of one line, joined into polylines.
class ChartLineSeries {
public:
    ChartLineSeries(ChartRole role, QRgb color, double width) : m_role(role), m_color(color), m_width(width) {}

    void segment(QPointF from, QPointF to);
    void emitInto(ChartOpList &out);

private:
    ChartRole m_role;
    QRgb m_color;
    double m_width;
    std::vector<QPolygonF> m_runs;
};

// One piece of a legend: its text and colour.
using ChartTextRun = std::pair<QString, QRgb>;

class ChartFrameBuilder {
public:
    ChartFrameBuilder(const KlineChartInputs &inputs, QSizeF size);
    KlineChartFrame build();

private:
    // Geometry (klinechartframe.cpp).
    void layoutPanes();
    void layoutHorizontal();
    void findExtremes();
    void buildScales();
    void addBackground();
    void addGrid();
    void addDateAxis();

    // Panes (klinechartpanes.cpp).
    void addCandleArea();
    void addMainPiece(int prev, int index, double px, double cx, std::vector<ChartLineSeries> &overlay);
    void addPriceLine();
    void addVolumePiece(int prev, int index, double px, double cx, std::vector<ChartLineSeries> &lines);
    void addSecondaryPiece(int prev, int index, double px, double cx, std::vector<ChartLineSeries> &lines);
    void addValueAxisTexts();
    void addLegends();
    void addMarks();
    void addLastPrice();

    // Selection and drawings (klinechartselection.cpp).
    void addCrossLine();
    void addDrawings();
    void addDrawing(const ChartDrawing &drawing, QRgb color, double strokeWidth);
    void addSelectionLabels();
    std::optional<QPointF> anchorPoint(const ChartAnchor &anchor) const;
    void addEndDot(ChartRole role, QPointF centre, QRgb color);

    // Texts.
    ChartTextOp textAt(const QString &text, QRgb color, QPointF topLeft) const;
    double textWidth(const QString &text) const { return m_metrics.horizontalAdvance(text); }
    double textHeight() const { return m_metrics.height(); }
    void addTextRuns(ChartRole role, QPointF topLeft, const std::vector<ChartTextRun> &runs);
    QString priceText(const std::optional<double> &value) const;

    double chartLeft() const { return -m_frame.contentOffset; }
    double chartRight() const { return -m_frame.contentOffset + m_width / m_frame.zoomX; }
    const CandleEntity &legendCandle() const;
    bool selectionShown() const { return m_in.longPressActive || m_in.tapActive; }

    const KlineChartInputs &m_in;
    std::span<const CandleEntity> m_candles;
    KlineChartFrame m_frame;
    QFontMetricsF m_metrics;
    double m_width;
    double m_height;
};

// "12.35K", "1.50M", "2.00B", "9999.0000".
QString chartVolumeText(double value);

} // namespace quorvi::kline
