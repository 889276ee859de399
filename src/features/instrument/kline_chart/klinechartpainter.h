#pragma once

#include "klinechartframe.h"

#include <QPainter>

#include <optional>

namespace quorvi::kline {

// Paints one frame of the k-line chart: the main pane (candles or the price
// line, MA or BOLL, value axis, high and low marks, last price), the volume
// pane, the secondary indicator pane, the date strip, the selection and the
// user's drawings.
//
// The work is split in two so that a chart item can lay out on the GUI
// thread and paint wherever its scene graph wants: layout() computes the
// whole frame (and tells the selection sink), paint() only replays it.
// Calling paint() alone lays out first when the size changed.
class KlineChartPainter {
public:
    explicit KlineChartPainter(KlineChartInputs inputs);

    const KlineChartFrame &layout(QSizeF size);
    void paint(QPainter &painter, QSizeF size);

    // Last frame's scroll limit; absent before a frame with candles.
    std::optional<double> scrollLimit() const { return m_frame ? m_frame->scrollLimit : std::nullopt; }
    const std::optional<KlineChartFrame> &frame() const { return m_frame; }
    const KlineChartInputs &inputs() const { return m_inputs; }

private:
    KlineChartInputs m_inputs;
    std::optional<KlineChartFrame> m_frame;
};

// Replays a laid-out frame onto a painter, clipped to the frame's size.
void paintKlineChartFrame(QPainter &painter, const KlineChartFrame &frame);

// The chart's separator: one opaque black line, 2 pixels wide, down the left
// edge of its area.
void paintKlineChartEdge(QPainter &painter, QSizeF size);

} // namespace quorvi::kline
