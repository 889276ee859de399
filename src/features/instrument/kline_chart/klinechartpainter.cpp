#include "klinechartpainter.h"

#include <QLinearGradient>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace quorvi::kline {

ChartOp::ChartOp(ChartRole role, ChartShape shape)
    : role(role)
    , shape(std::move(shape))
{
}

ChartOp::ChartOp(ChartOp &&other) noexcept = default;
ChartOp::ChartOp(const ChartOp &other) = default;
ChartOp &ChartOp::operator=(ChartOp &&other) noexcept = default;
ChartOp &ChartOp::operator=(const ChartOp &other) = default;
ChartOp::~ChartOp() = default;

const QFont &chartFont()
{
    static const QFont font = [] {
        QFont f;
        f.setFamilies({QStringLiteral("Inter"), QStringLiteral("DejaVu Sans")});
        f.setPixelSize(10);
        return f;
    }();
    return font;
}

namespace {

QPen strokePen(QRgb color, double width)
{
    QPen pen(QColor::fromRgba(color), width, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin);
    return pen;
}

// Rectangles (bodies, wicks, bars, label boxes) are filled crisp: snapped to
// whole device pixels, each side at least one pixel, a width kept the same
// for every rectangle of that width wherever it stands. Anti-aliasing them
// would blur their edges and costs most of a frame.
class RectSnapper {
public:
    explicit RectSnapper(const QPainter &p)
        : m_toDevice(p.deviceTransform())
        , m_fromDevice(m_toDevice.inverted())
    {
    }

    QRectF snap(const QRectF &logical) const
    {
        const QRectF d = m_toDevice.mapRect(logical);
        const double w = std::max(1.0, std::round(d.width()));
        const double left = std::round(d.center().x() - w / 2);
        const double top = std::round(d.top());
        const double bottom = std::max(top + 1, std::round(d.bottom()));
        return m_fromDevice.mapRect(QRectF(left, top, w, bottom - top));
    }

private:
    QTransform m_toDevice;
    QTransform m_fromDevice;
};

// The line-mode price line, in view pixels. One long wide anti-aliased
// outline makes the rasteriser crawl over its whole bounding box, so the
// curve is stroked in short runs (round caps close the seams) and the fill,
// whose top edge the stroke covers, is filled without anti-aliasing.
// How the frame is being painted: the transform of the view's own pixels and
// how many device pixels make one of them.
struct PaintContext {
    QTransform view;
    double deviceScale = 1;
};

void paintPriceLine(QPainter &p, const ChartAreaOp &shape, const PaintContext &ctx)
{
    constexpr qsizetype kRun = 12;
    const QTransform world = p.worldTransform() * ctx.view.inverted();
    QLinearGradient g(world.map(QPointF(0, shape.gradientTop)), world.map(QPointF(0, shape.gradientBottom)));
    g.setColorAt(0, QColor::fromRgba(shape.fillTop));
    g.setColorAt(1, QColor::fromRgba(shape.fillBottom));
    const QPainterPath area = world.map(shape.area);
    const QList<QPolygonF> curves = world.map(shape.curve).toSubpathPolygons();

    p.save();
    p.setWorldTransform(ctx.view);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillPath(area, g);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(QColor::fromRgba(shape.stroke), shape.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    for (const QPolygonF &curve : curves) {
        for (qsizetype i = 0; i + 1 < curve.size(); i += kRun)
            p.drawPolyline(curve.constData() + i, int(std::min(kRun + 1, curve.size() - i)));
    }
    p.restore();
}

void replay(QPainter &p, const ChartOpList &ops, const PaintContext &ctx)
{
    const RectSnapper snapper(p);
    for (const ChartOp &op : ops) {
        std::visit(
            [&p, &snapper, &ctx](const auto &shape) {
                using T = std::decay_t<decltype(shape)>;
                if constexpr (std::is_same_v<T, ChartRectOp>) {
                    p.setRenderHint(QPainter::Antialiasing, false);
                    p.fillRect(snapper.snap(shape.rect), QColor::fromRgba(shape.color));
                    p.setRenderHint(QPainter::Antialiasing, true);
                } else if constexpr (std::is_same_v<T, ChartGradientRectOp>) {
                    QLinearGradient g(shape.rect.bottomLeft(), shape.rect.topLeft());
                    g.setColorAt(0, QColor::fromRgba(shape.bottomColor));
                    g.setColorAt(1, QColor::fromRgba(shape.topColor));
                    p.fillRect(shape.rect, g);
                } else if constexpr (std::is_same_v<T, ChartLineOp>) {
                    p.setPen(strokePen(shape.color, shape.width));
                    p.drawLine(shape.line);
                } else if constexpr (std::is_same_v<T, ChartDashedLineOp>) {
                    QPen pen = strokePen(shape.color, shape.width);
                    // Dash lengths are in units of the pen's width.
                    pen.setDashPattern({shape.dash / shape.width, shape.gap / shape.width});
                    p.setPen(pen);
                    p.drawLine(shape.line);
                } else if constexpr (std::is_same_v<T, ChartPolylineOp>) {
                    // Indicator lines keep their width on screen whatever
                    // the zoom; stretching them with the candle area costs
                    // several times a frame's budget.
                    QPen pen = strokePen(shape.color, shape.width * ctx.deviceScale);
                    pen.setCosmetic(true);
                    p.setPen(pen);
                    p.drawPolyline(shape.points);
                } else if constexpr (std::is_same_v<T, ChartOvalOp>) {
                    p.setPen(Qt::NoPen);
                    p.setBrush(QColor::fromRgba(shape.color));
                    p.drawEllipse(shape.rect);
                    p.setBrush(Qt::NoBrush);
                } else if constexpr (std::is_same_v<T, ChartPolygonOp>) {
                    p.setPen(Qt::NoPen);
                    p.setBrush(QColor::fromRgba(shape.fill));
                    p.drawPolygon(shape.points);
                    p.setBrush(Qt::NoBrush);
                    p.setPen(strokePen(shape.border, shape.borderWidth));
                    p.drawPolygon(shape.points);
                } else if constexpr (std::is_same_v<T, ChartTextOp>) {
                    p.setPen(QColor::fromRgba(shape.color));
                    p.drawText(QPointF(shape.rect.left(), shape.rect.top() + shape.ascent), shape.text);
                } else if constexpr (std::is_same_v<T, ChartAreaOp>) {
                    paintPriceLine(p, shape, ctx);
                }
            },
            op.shape);
    }
}

} // namespace

void paintKlineChartFrame(QPainter &p, const KlineChartFrame &frame)
{
    p.save();
    p.setClipRect(QRectF(QPointF(0, 0), frame.size));
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setFont(chartFont());
    const PaintContext ctx{p.worldTransform(), std::abs(p.deviceTransform().m22())};
    replay(p, frame.underlay, ctx);
    p.save();
    p.translate(frame.contentOffset * frame.zoomX, 0);
    p.scale(frame.zoomX, 1);
    replay(p, frame.candleArea, ctx);
    p.restore();
    replay(p, frame.overlay, ctx);
    p.restore();
}

void paintKlineChartEdge(QPainter &p, QSizeF size)
{
    p.save();
    p.setPen(QPen(QColor::fromRgba(0xFF000000), 2));
    p.drawLine(QPointF(0, 0), QPointF(0, size.height()));
    p.restore();
}

KlineChartPainter::KlineChartPainter(KlineChartInputs inputs)
    : m_inputs(std::move(inputs))
{
}

const KlineChartFrame &KlineChartPainter::layout(QSizeF size)
{
    m_frame = layoutKlineChart(m_inputs, size);
    if (m_frame->selection && m_inputs.selectionSink)
        m_inputs.selectionSink(*m_frame->selection);
    return *m_frame;
}

void KlineChartPainter::paint(QPainter &painter, QSizeF size)
{
    if (!m_frame || m_frame->size != size)
        layout(size);
    paintKlineChartFrame(painter, *m_frame);
}

} // namespace quorvi::kline
