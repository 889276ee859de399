#pragma once

#include <QFont>
#include <QLineF>
#include <QPainterPath>
#include <QPolygonF>
#include <QRectF>
#include <QRgb>
#include <QString>

#include <variant>
#include <vector>

namespace quorvi::kline {

// What a drawing operation of the chart shows; lets callers and tests find
// the pieces of a frame.
enum class ChartRole : quint8 {
    background,
    grid,
    candleBody,
    candleWick,
    mainOverlayLine, // MA and BOLL lines
    priceLine,       // line mode
    volumeBar,
    volumeAverageLine,
    macdBar,
    secondaryLine,
    crossBand,
    crossLine,
    crossDot,
    hoverLine,
    hoverDot,
    drawingLine,
    drawingDot,
    valueAxisText,
    dateAxisText,
    mainLegendText,
    volumeLegendText,
    secondaryLegendText,
    markLine,
    markText,
    lastPriceLine,
    lastPriceBox,
    lastPriceText,
    selectionBox,
    selectionText,
};

// A filled rectangle, painted crisp on whole device pixels.
struct ChartRectOp {
    QRectF rect;
    QRgb color = 0;
};

// A rectangle filled with a vertical gradient from its bottom edge to its top.
struct ChartGradientRectOp {
    QRectF rect;
    QRgb bottomColor = 0;
    QRgb topColor = 0;
};

struct ChartLineOp {
    QLineF line;
    QRgb color = 0;
    double width = 0;
};

struct ChartDashedLineOp {
    QLineF line;
    QRgb color = 0;
    double width = 0;
    double dash = 0;
    double gap = 0;
};

// A line through consecutive points; its width is in pixels on screen, also
// inside the zoomed candle area.
struct ChartPolylineOp {
    QPolygonF points;
    QRgb color = 0;
    double width = 0;
};

struct ChartOvalOp {
    QRectF rect;
    QRgb color = 0;
};

// A closed shape filled and then outlined.
struct ChartPolygonOp {
    QPolygonF points;
    QRgb fill = 0;
    QRgb border = 0;
    double borderWidth = 0;
};

// One line of text; rect is its measured box (top-left where it is placed).
struct ChartTextOp {
    QRectF rect;
    double ascent = 0;
    QString text;
    QRgb color = 0;
};

// The price line of line mode: the area under the curve filled with a
// vertical gradient between gradientTop and gradientBottom, then the curve,
// stroked width pixels wide on screen.
struct ChartAreaOp {
    QPainterPath curve;
    QPainterPath area;
    double gradientTop = 0;
    double gradientBottom = 0;
    QRgb fillTop = 0;
    QRgb fillBottom = 0;
    QRgb stroke = 0;
    double width = 0;
};

using ChartShape = std::variant<ChartRectOp, ChartGradientRectOp, ChartLineOp, ChartDashedLineOp,
                                ChartPolylineOp, ChartOvalOp, ChartPolygonOp, ChartTextOp, ChartAreaOp>;

struct ChartOp {
    ChartOp(ChartRole role, ChartShape shape);
    // Out of line: GCC 12 misreads the inlined moves of the variant inside a
    // growing vector as reads of uninitialised text.
    ChartOp(ChartOp &&other) noexcept;
    ChartOp(const ChartOp &other);
    ChartOp &operator=(ChartOp &&other) noexcept;
    ChartOp &operator=(const ChartOp &other);
    ~ChartOp();

    ChartRole role;
    ChartShape shape;
};

using ChartOpList = std::vector<ChartOp>;

// The chart's text font: one line, size 10.
const QFont &chartFont();

} // namespace quorvi::kline
