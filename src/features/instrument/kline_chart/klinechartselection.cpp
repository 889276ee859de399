/*
 * Adds the user's selection and drawings to the frame. addCrossLine() and addDrawings() push into
 * candleArea, where x is in chart units, so dots and strokes are corrected by the zoom to look the
 * same on screen. addSelectionLabels() works in screen pixels, pushes into the overlay and records
 * the selection in m_frame. Both selection methods do nothing unless m_frame.selectedIndex is set,
 * and the scale and zoom must be ready first.
 */
#include "klinechartbuilder.h"
#include "klinechartdate.h"

#include <algorithm>
#include <cmath>

namespace quorvi::kline {

namespace {

constexpr QRgb kDrawingColor = 0xFFFFAB40;

// Replaces the alpha instead of scaling it: 0.35 gives 89 and 0.65 gives 166. The opacity must
// stay within 0 to 1, since qRgba() keeps only the low eight bits.
QRgb withOpacity(QRgb color, double opacity)
{
    return qRgba(qRed(color), qGreen(color), qBlue(color), int(std::lround(opacity * 255)));
}

} // namespace

// The band is pushed first so that line and dot lie on it. It needs no price, so it remains when
// the close has no finite y and the other two are left out.
void ChartFrameBuilder::addCrossLine()
{
    if (!m_frame.selectedIndex)
        return;
    const int index = *m_frame.selectedIndex;
    const double x = ChartHorizontalMap::centreX(index);
    const double y = m_frame.mainY(m_candles[size_t(index)].close);
    const double half = kChartMetrics.crossBandWidth / 2;
    const QRectF band(QPointF(x - half, kChartMetrics.topMargin),
                      QPointF(x + half, m_height - kChartMetrics.dateStripHeight));
    m_frame.candleArea.push_back({ChartRole::crossBand, ChartRectOp{band, m_in.colors.crossVerticalColor}});
    if (!std::isfinite(y))
        return;
    m_frame.candleArea.push_back({ChartRole::crossLine,
                                  ChartLineOp{QLineF(chartLeft(), y, chartRight(), y), m_in.colors.crossHorizontalColor,
                                              kChartMetrics.crossLineWidth}});
    // A round dot of 2 × zoom pixels (2 pixels when zoomed out).
    const double zoom = m_frame.zoomX;
    // Only x is stretched by the zoom. At zoom 3 the oval is 2 by 6 and shows as 6 by 6; at zoom
    // 0.5 it is 4 by 2 and shows as 2 by 2.
    const QSizeF dot = zoom >= 1 ? QSizeF(2, 2 * zoom) : QSizeF(2 / zoom, 2);
    QRectF oval(QPointF(), dot);
    oval.moveCenter({x, y});
    m_frame.candleArea.push_back({ChartRole::crossDot, ChartOvalOp{oval, m_in.colors.crossHorizontalColor}});
}

// Finds an anchor's place by candle time, not by index, so a drawing stays with its candle when
// indexes shift. The result is empty when no index is found for the time; callers then leave out
// what depends on it.
std::optional<QPointF> ChartFrameBuilder::anchorPoint(const ChartAnchor &anchor) const
{
    const auto index = candleIndexAtTime(m_candles, anchor.time);
    if (!index)
        return std::nullopt;
    return QPointF(ChartHorizontalMap::centreX(*index), m_frame.mainY(anchor.price));
}

void ChartFrameBuilder::addEndDot(ChartRole role, QPointF centre, QRgb color)
{
    // 8 pixels on screen both ways.
    QRectF oval(QPointF(), QSizeF(8 / m_frame.zoomX, 8));
    oval.moveCenter(centre);
    m_frame.candleArea.push_back({role, ChartOvalOp{oval, color}});
}

// Draws the hover guides, then the finished drawings, then the pending one, so the drawing in
// progress lies on top. The guides appear only while a tool is chosen.
void ChartFrameBuilder::addDrawings()
{
    const double zoom = m_frame.zoomX;
    const QRectF &main = m_frame.mainPaneRect;
    if (m_in.drawTool != ChartDrawTool::none && m_in.hoverAnchor) {
        if (const auto point = anchorPoint(*m_in.hoverAnchor)) {
            const QRgb color = withOpacity(kDrawingColor, 0.35);
            const double stroke = clampStroke(1 / zoom, 0.6, 1.2);
            m_frame.candleArea.push_back({ChartRole::hoverLine,
                                          ChartLineOp{QLineF(point->x(), main.top(), point->x(), main.bottom()), color, stroke}});
            m_frame.candleArea.push_back({ChartRole::hoverLine,
                                          ChartLineOp{QLineF(chartLeft(), point->y(), chartRight(), point->y()), color, stroke}});
            addEndDot(ChartRole::hoverDot, *point, color);
        }
    }
    if (m_in.drawings.empty() && !m_in.pendingDrawing)
        return;
    // At zoom 1 the stroke is 1.6; at zoom 2 it is 0.8, which is already the lower bound.
    const double stroke = clampStroke(1.6 / zoom, 0.8, 2.4);
    for (const ChartDrawing &d : m_in.drawings)
        addDrawing(d, kDrawingColor, stroke);
    if (m_in.pendingDrawing)
        addDrawing(*m_in.pendingDrawing, withOpacity(kDrawingColor, 0.65), stroke);
}

void ChartFrameBuilder::addDrawing(const ChartDrawing &drawing, QRgb color, double stroke)
{
    const QRectF &main = m_frame.mainPaneRect;
    auto line = [&](QLineF l) {
        m_frame.candleArea.push_back({ChartRole::drawingLine, ChartLineOp{l, color, stroke}});
    };
    const auto start = anchorPoint(drawing.start);
    switch (drawing.tool) {
    case ChartDrawTool::trendLine: {
        if (!start)
            return;
        // Without an end, or with one whose candle is not found, only the start dot is drawn,
        // which is how a line looks after its first point is set.
        const auto end = drawing.end ? anchorPoint(*drawing.end) : std::nullopt;
        if (end) {
            line(QLineF(*start, *end));
            addEndDot(ChartRole::drawingDot, *start, color);
            addEndDot(ChartRole::drawingDot, *end, color);
        } else {
            addEndDot(ChartRole::drawingDot, *start, color);
        }
        break;
    }
    case ChartDrawTool::horizontalLine: {
        // Drawn across the view even when its candle is not loaded.
        const double y = m_frame.mainY(drawing.start.price);
        if (std::isfinite(y))
            line(QLineF(chartLeft(), y, chartRight(), y));
        if (start)
            addEndDot(ChartRole::drawingDot, *start, color);
        break;
    }
    case ChartDrawTool::verticalLine:
        if (!start)
            return;
        // The line spans the main pane only; the anchor's price merely places the dot.
        line(QLineF(start->x(), main.top(), start->x(), main.bottom()));
        addEndDot(ChartRole::drawingDot, *start, color);
        break;
    case ChartDrawTool::none:
        break;
    }
}

void ChartFrameBuilder::addSelectionLabels()
{
    if (!m_frame.selectedIndex)
        return;
    const CandleEntity &c = m_candles[size_t(*m_frame.selectedIndex)];
    const ChartColorSet &colors = m_in.colors;
    const double sx = m_frame.candleScreenX(*m_frame.selectedIndex);
    const double h = textHeight();
    auto box = [&](QPolygonF points) {
        m_frame.overlay.push_back({ChartRole::selectionBox,
                                   ChartPolygonOp{std::move(points), colors.markerFillColor, colors.markerBorderColor, 0.5}});
    };

    // Price label at the edge nearer to the candle, pointing at the cross line.
    const QString price = klineNumberText(c.close);
    const double w = textWidth(price);
    const double r = h / 2 + 3;
    const double y = m_frame.mainY(c.close);
    // False for a candle in the left half, whose label goes to the left edge; true from the middle
    // onwards, with the label at the right edge. The same flag is handed on in the selection
    // below.
    const bool isLeft = !(sx < m_width / 2);
    if (std::isfinite(y)) {
        QPointF textPos;
        if (!isLeft) {
            // A tag with its tip to the right: for a text 40 wide, the body runs from 1 to 50, the
            // tip is at 53 and the text covers 6 to 46.
            box(QPolygonF{{1, y - r}, {1, y + r}, {w + 10, y + r}, {w + 13, y}, {w + 10, y - r}});
            textPos = {6, y - h / 2};
        } else {
            // The mirrored tag: in a view 400 wide with a text of 40, the tip is at 346, the body
            // runs from 349 to 398 and the text covers 354 to 394.
            const double x0 = m_width - w - 14;
            box(QPolygonF{{x0, y}, {x0 + 3, y + r}, {m_width - 2, y + r}, {m_width - 2, y - r}, {x0 + 3, y - r}});
            textPos = {x0 + 8, y - h / 2};
        }
        m_frame.overlay.push_back({ChartRole::selectionText, textAt(price, colors.selectionTextColor, textPos)});
    }

    // Date label on the date strip, kept inside the view.
    const QString date = formatChartDate(QDateTime::fromMSecsSinceEpoch(c.time), m_frame.dateTokens);
    const double dw = textWidth(date);
    // Near an edge the box is set 1 pixel inside it. With dw 60, sx 20 gives cx 36 and a box from
    // 1 to 71; in a view 400 wide, sx 390 gives cx 364 and a right side at 399.
    double cx = sx;
    if (sx < dw + 10)
        cx = 1 + dw / 2 + 5;
    else if (m_width - sx < dw + 10)
        cx = m_width - 1 - dw / 2 - 5;
    const double top = m_height - kChartMetrics.dateStripHeight;
    box(QPolygonF(QRectF(QPointF(cx - dw / 2 - 5, top), QPointF(cx + dw / 2 + 5, top + h))));
    m_frame.overlay.push_back({ChartRole::selectionText, textAt(date, colors.selectionTextColor, {cx - dw / 2, top})});

    // Recorded even when the price label was left out for want of a finite y.
    m_frame.selection = ChartSelection{c, isLeft};
}

} // namespace quorvi::kline
