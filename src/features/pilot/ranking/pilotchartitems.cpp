/*
 * Draws the trend, donut and profit-loss charts as Qt Quick items and moves them from old data to
 * new. A setter stores its value and asks for a polish or just a repaint; the polish runs step(),
 * which lays out the target, blends it with the layout kept in m_from and stores the result that
 * paint() replays. A data setter must save the drawn layout before the next step replaces it, and
 * m_dataChanged then tells that step to start the clock. While a change runs, ChartChange keeps
 * requesting polishes until step() sees it finished.
 */
#include "pilotchartitems.h"

#include <QFont>
#include <QHoverEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace quorvi {

namespace {

// Gives one number per entry, so positions stay aligned with the caller's list; the touched index
// and the slice colours depend on them.
QList<double> numbersOf(const QVariantList &list)
{
    QList<double> out;
    out.reserve(list.size());
    for (const QVariant &v : list) {
        bool ok = false;
        const double d = v.toDouble(&ok);
        // Drawn lengths only: a value that is no finite number counts as 0.
        out << (ok && std::isfinite(d) ? d : 0.0);
    }
    return out;
}

QVariantList variantsOf(const QList<double> &values)
{
    QVariantList out;
    for (double v : values)
        out << v;
    return out;
}

// Tells whether the value really changed, so that setters repaint and signal only then and a
// binding that writes the same value back comes to rest.
template <typename T>
bool assign(T &field, const T &value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

} // namespace

// ---- data changes --------------------------------------------------------------------

ChartChange::ChartChange(QQuickItem *item) : QObject(item), m_item(item), m_ticker(new AppTimer(this))
{
    // About one tick per frame at 60 Hz.
    m_ticker->setInterval(timing::Ms(16));
    connect(m_ticker, &AppTimer::timeout, this, [this] {
        // An item out of any window is not laid out: it takes its new place when it is shown again.
        if (!m_item->window()) {
            stop();
            return;
        }
        // Both calls are needed: the polish computes the next intermediate layout and the update
        // paints it.
        m_item->polish();
        m_item->update();
    });
}

// Calling this during a running change restarts the clock at zero.
void ChartChange::begin()
{
    m_startMs = timing::monotonicMs();
    m_running = true;
    m_ticker->start();
}

// From here on progress() answers 1, so the next step lands on the target layout.
void ChartChange::stop()
{
    m_running = false;
    m_ticker->stop();
}

// An idle change counts as finished, which lets step() use one path for still and moving charts.
double ChartChange::progress() const
{
    return m_running ? chartChangeProgress(timing::monotonicMs() - m_startMs, kDurationMs) : 1.0;
}

// ---- trend chart -------------------------------------------------------------------

PilotTrendChartItem::PilotTrendChartItem(QQuickItem *parent) : QQuickPaintedItem(parent), m_change(new ChartChange(this))
{
    setAntialiasing(true);
    // An item gets neither hover nor button events by default, so the handlers below depend on
    // these two calls.
    setAcceptHoverEvents(true);
    setAcceptedMouseButtons(Qt::LeftButton);
}

QVariantList PilotTrendChartItem::values() const
{
    return variantsOf(m_values);
}

void PilotTrendChartItem::setValues(const QVariantList &values)
{
    const QList<double> next = numbersOf(values);
    // The comparison is reliable because numbersOf lets no NaN through, which would never equal
    // itself.
    if (next == m_values)
        return;
    m_values = next;
    // The old index may lie past the end of the new list, and touchedText() and touchedColor()
    // read m_values at it without checking the upper end.
    m_touched = -1;
    // The drawn layout is the starting point, so data arriving halfway through a change moves on
    // from where the spots are now. Several calls before the next polish keep the first snapshot.
    // A chart not yet shown has nothing to move from and appears in place.
    if (m_shown && !m_dataChanged) {
        m_from = m_geometry;
        m_dataChanged = true;
    }
    relayout();
    Q_EMIT valuesChanged();
    Q_EMIT touchedChanged();
}

// Changes the axis range, so it needs a new layout, but it does not set m_dataChanged and so
// starts no movement.
void PilotTrendChartItem::setSignedSeries(bool value)
{
    if (assign(m_signed, value)) {
        relayout();
        Q_EMIT styleChanged();
    }
}

// Colours do not affect the layout, so these setters ask for a repaint without a polish.
#define QUORVI_TREND_SETTER(Setter, field)                                                                             \
    void PilotTrendChartItem::Setter(const QColor &c)                                                                  \
    {                                                                                                                  \
        if (assign(field, c)) {                                                                                        \
            update();                                                                                                  \
            Q_EMIT styleChanged();                                                                                     \
        }                                                                                                              \
    }
QUORVI_TREND_SETTER(setLineColor, m_lineColor)
QUORVI_TREND_SETTER(setGridColor, m_gridColor)
QUORVI_TREND_SETTER(setLabelColor, m_labelColor)
QUORVI_TREND_SETTER(setZeroLineColor, m_zeroLineColor)
#undef QUORVI_TREND_SETTER

void PilotTrendChartItem::setLabelWidth(qreal w)
{
    if (assign(m_style.labelWidth, double(w))) {
        relayout();
        Q_EMIT styleChanged();
    }
}

void PilotTrendChartItem::setLabelPixelSize(qreal s)
{
    // The label boxes come from m_style and do not depend on the font size, so a repaint is
    // enough.
    if (assign(m_labelPixelSize, s)) {
        update();
        Q_EMIT styleChanged();
    }
}

void PilotTrendChartItem::setMarkerRadius(qreal r)
{
    if (assign(m_markerRadius, r)) {
        update();
        Q_EMIT styleChanged();
    }
}

// Any index outside the values means no spot and becomes -1. Pointer moves that stay nearest to
// the same spot change nothing and send no signal.
void PilotTrendChartItem::setTouchedIndex(int index)
{
    if (index < -1 || index >= int(m_values.size()))
        index = -1;
    if (assign(m_touched, index)) {
        update();
        Q_EMIT touchedChanged();
    }
}

qreal PilotTrendChartItem::touchedX() const
{
    // The spots belong to the last layout and can be fewer than the values until the next polish,
    // so the index is checked against them and the answer is 0 meanwhile.
    return m_touched >= 0 && std::size_t(m_touched) < m_geometry.spots.size() ? m_geometry.spots[std::size_t(m_touched)].x() : 0;
}

qreal PilotTrendChartItem::touchedY() const
{
    return m_touched >= 0 && std::size_t(m_touched) < m_geometry.spots.size() ? m_geometry.spots[std::size_t(m_touched)].y() : 0;
}

QString PilotTrendChartItem::touchedText() const
{
    if (m_touched < 0)
        return {};
    // The fraction is cut towards zero, so -1234.9 reads "-1,234". The clamp keeps the cast within
    // the range of qint64.
    const double v = std::trunc(m_values.at(m_touched));
    return groupThousands(qint64(std::clamp(v, -9.0e18, 9.0e18)));
}

QColor PilotTrendChartItem::touchedColor() const
{
    // Only a value below zero in a signed series takes the loss colour; zero and an untouched
    // chart take the other.
    const bool loss = m_signed && m_touched >= 0 && m_values.at(m_touched) < 0;
    return QColor::fromRgba(loss ? kLossSpot : kRise);
}

// polish() has updatePolish() called before the next frame, and update() has paint() called after
// it.
void PilotTrendChartItem::relayout()
{
    polish();
    update();
}

// Lays out at once, without waiting for a polish, and at the final place. The flag has to be
// cleared first, or step() would begin a new change.
void PilotTrendChartItem::layoutNow()
{
    m_dataChanged = false;
    m_change->stop();
    step();
}

void PilotTrendChartItem::step()
{
    const TrendChartGeometry target = layoutTrendChart(m_values, m_signed, size(), m_style);
    // The clock starts here and not in the setter, so time spent waiting for the polish is not
    // taken from the movement. The first step of a change has a progress near 0 and still shows
    // the old layout.
    if (m_dataChanged) {
        m_dataChanged = false;
        m_change->begin();
    }
    const double t = m_change->progress();
    // At a progress of 1 this returns the target untouched, so an outdated m_from does no harm
    // between changes.
    m_geometry = interpolateTrendChart(m_from, target, t);
    if (t >= 1)
        m_change->stop();
    // An item without a size has shown nothing, so its next data must not be animated.
    m_shown = !size().isEmpty();
    // The touched spot moves along with the data, so its position is announced after each step
    // even though the index is the same.
    Q_EMIT touchedChanged();
}

void PilotTrendChartItem::updatePolish()
{
    step();
}

void PilotTrendChartItem::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    // A mere move of the item keeps a running change. After a resize the pixel positions in m_from
    // belong to the old size, so a pending or running change is dropped.
    if (newGeometry.size() != oldGeometry.size()) {
        // A new size draws the new place at once.
        m_dataChanged = false;
        m_change->stop();
        relayout();
    }
}

int PilotTrendChartItem::spotAt(qreal x, qreal y) const
{
    // Searches the layout being drawn, so during a change the hit matches what is on screen. A
    // position more than the default 50 from all spots gives -1.
    return nearestTrendSpot(m_geometry, QPointF(x, y));
}

void PilotTrendChartItem::hoverMoveEvent(QHoverEvent *event)
{
    setTouchedIndex(spotAt(event->position().x(), event->position().y()));
}

void PilotTrendChartItem::hoverLeaveEvent(QHoverEvent *)
{
    setTouchedIndex(-1);
}

void PilotTrendChartItem::mousePressEvent(QMouseEvent *event)
{
    setTouchedIndex(spotAt(event->position().x(), event->position().y()));
    // Accepting the press makes this item the one that receives the following moves, so a drag
    // keeps selecting spots.
    event->accept();
}

void PilotTrendChartItem::mouseMoveEvent(QMouseEvent *event)
{
    setTouchedIndex(spotAt(event->position().x(), event->position().y()));
}

// Paints from back to front: vertical grid, horizontal grid with labels, curve, then the marker,
// which must lie on top of the line.
void PilotTrendChartItem::paint(QPainter *painter)
{
    const TrendChartGeometry &g = m_geometry;
    painter->setRenderHint(QPainter::Antialiasing);
    // The curve can swing past its spots and the marker is wider than its spot, so drawing is cut
    // at the item's edge.
    painter->setClipRect(QRectF(QPointF(0, 0), size()));

    QPen dashed(m_gridColor, 1);
    // Dash lengths count in pen widths, so with a width of 1 they are 4 on and 4 off.
    dashed.setDashPattern({4, 4});
    painter->setPen(dashed);
    for (double x : g.gridX)
        painter->drawLine(QPointF(x, g.plot.top()), QPointF(x, g.plot.bottom()));

    QFont font = painter->font();
    // A font accepts only pixel sizes above 0.
    font.setPixelSize(std::max(1, int(std::lround(m_labelPixelSize))));
    painter->setFont(font);
    for (const TrendAxisLine &line : g.lines) {
        // The horizontal grid belongs to the profit-loss page only.
        if (m_signed) {
            if (line.zero) {
                painter->setPen(QPen(m_zeroLineColor, 1.4));
            } else {
                QColor c = m_gridColor;
                c.setAlphaF(c.alphaF() * 0.6);
                painter->setPen(QPen(c, 1));
            }
            painter->drawLine(QPointF(g.plot.left(), line.y), QPointF(g.plot.right(), line.y));
        }
        painter->setPen(m_labelColor);
        painter->drawText(line.labelBox, Qt::AlignRight | Qt::AlignVCenter, line.label);
    }

    if (g.spots.empty())
        return;
    QPen pen(m_lineColor, 3);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    // The path of a single spot has no segment and would draw nothing. The round cap turns the
    // point into a dot as wide as the line.
    if (g.spots.size() == 1)
        painter->drawPoint(g.spots.front());
    else
        painter->drawPath(g.curve);

    if (m_touched >= 0 && std::size_t(m_touched) < g.spots.size()) {
        const QColor spot = touchedColor();
        QColor ring = spot;
        ring.setAlphaF(0.3);
        // The outline is centred on the circle's edge and as wide as the radius: with a radius of
        // 4 the translucent ring covers the distances 2 to 6 from the centre.
        painter->setPen(QPen(ring, m_markerRadius));
        painter->setBrush(spot);
        painter->drawEllipse(g.spots[std::size_t(m_touched)], m_markerRadius, m_markerRadius);
    }
}

// ---- distribution donut -------------------------------------------------------------------

DistributionDonutItem::DistributionDonutItem(QQuickItem *parent) : QQuickPaintedItem(parent), m_change(new ChartChange(this))
{
    setAntialiasing(true);
}

QVariantList DistributionDonutItem::values() const
{
    return variantsOf(m_values);
}

void DistributionDonutItem::setValues(const QVariantList &values)
{
    const QList<double> next = numbersOf(values);
    if (next == m_values)
        return;
    m_values = next;
    // Keeps the slices as they are drawn now, so new values that arrive during a change continue
    // from there. Later calls before the next polish leave that snapshot alone.
    if (m_shown && !m_dataChanged) {
        m_from = m_slices;
        m_dataChanged = true;
    }
    relayout();
    Q_EMIT valuesChanged();
}

void DistributionDonutItem::setRingWidth(qreal w)
{
    if (assign(m_ringWidth, w)) {
        // Goes through a polish as well as a repaint, although the angles depend only on the
        // values and the item's size.
        relayout();
        Q_EMIT styleChanged();
    }
}

void DistributionDonutItem::setEdgeColor(const QColor &c)
{
    if (assign(m_edgeColor, c)) {
        update();
        Q_EMIT styleChanged();
    }
}

void DistributionDonutItem::setTrackColor(const QColor &c)
{
    if (assign(m_trackColor, c)) {
        update();
        Q_EMIT styleChanged();
    }
}

void DistributionDonutItem::relayout()
{
    polish();
    update();
}

std::vector<DonutSlice> DistributionDonutItem::targetSlices() const
{
    // 1 px between slices, measured on the outer edge.
    const double outer = std::min(width(), height()) / 2;
    // An arc of 1 px on a radius r covers 180 / pi / r degrees, so an outer radius of 60 gives
    // about 0.95. An item without a size gets no gap, which avoids dividing by zero.
    const double gap = outer > 0 ? 180.0 / M_PI / outer : 0;
    return layoutDonut(m_values, gap);
}

// Puts the slices in their final place immediately and cancels a waiting or running change.
void DistributionDonutItem::layoutNow()
{
    m_dataChanged = false;
    m_change->stop();
    step();
}

void DistributionDonutItem::step()
{
    const std::vector<DonutSlice> target = targetSlices();
    if (m_dataChanged) {
        m_dataChanged = false;
        m_change->begin();
    }
    const double t = m_change->progress();
    // When the new values leave no slice, the old ones shrink until the progress reaches 1. Only
    // then is the list empty and paint() switches to the plain track ring.
    m_slices = interpolateDonut(m_from, target, t);
    if (t >= 1)
        m_change->stop();
    m_shown = !size().isEmpty();
}

void DistributionDonutItem::updatePolish()
{
    step();
}

void DistributionDonutItem::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    // The gap in degrees depends on the item's size, so the slices have to be computed again.
    if (newGeometry.size() != oldGeometry.size()) {
        m_dataChanged = false;
        m_change->stop();
        relayout();
    }
}

void DistributionDonutItem::paint(QPainter *painter)
{
    const double side = std::min(width(), height());
    if (side <= 0)
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    const QPointF centre(width() / 2, height() / 2);
    const double outer = side / 2;
    // A ring wider than the radius closes the hole and gives a full pie.
    const double inner = std::max(0.0, outer - m_ringWidth);
    const QRectF outerBox(centre.x() - outer, centre.y() - outer, 2 * outer, 2 * outer);
    const QRectF innerBox(centre.x() - inner, centre.y() - inner, 2 * inner, 2 * inner);

    if (m_slices.empty()) {
        QPainterPath ring;
        // A path fills by the odd-even rule by default, so the second ellipse cuts the hole out of
        // the first.
        ring.addEllipse(outerBox);
        ring.addEllipse(innerBox);
        painter->fillPath(ring, m_trackColor);
        return;
    }
    painter->setPen(QPen(m_edgeColor, 0.5));
    for (const DonutSlice &s : m_slices) {
        // QPainter's angles run counter-clockwise from three o'clock.
        const double start = 90.0 - s.startDegrees;
        QPainterPath path;
        // Goes clockwise along the outer edge and back along the inner one; arcTo adds the
        // straight side between them and closing adds the other. A slice from 0 over 90 degrees
        // runs from angle 90 to 0 outside and from 0 to 90 inside. Without arcMoveTo the path
        // would begin with a line from the origin.
        path.arcMoveTo(outerBox, start);
        path.arcTo(outerBox, start, -s.sweepDegrees);
        path.arcTo(innerBox, start - s.sweepDegrees, s.sweepDegrees);
        path.closeSubpath();
        painter->setBrush(QColor::fromRgba(distributionPaletteColor(s.index)));
        painter->drawPath(path);
    }
}

// ---- profit-loss bars ------------------------------------------------------------------------

ProfitLossBarsItem::ProfitLossBarsItem(QQuickItem *parent) : QQuickPaintedItem(parent), m_change(new ChartChange(this))
{
    setAntialiasing(true);
}

// The compact style narrows the strips, bars and groups; the least scrolling width and the top
// inset keep their defaults.
ProfitLossBarsStyle ProfitLossBarsItem::style(bool compact)
{
    ProfitLossBarsStyle s;
    if (compact) {
        s.labelWidth = 28;
        s.labelHeight = 20;
        s.labelGap = 8;
        s.barWidth = 10.62;
        s.barGap = 6;
        s.groupWidth = 48;
    }
    return s;
}

void ProfitLossBarsItem::setDays(const QVariantList &days)
{
    // The drawn bars are saved before the new days are laid out. There is no comparison with the
    // old days, so a call with equal ones also counts as a change.
    if (m_shown && !m_dataChanged) {
        m_from = m_geometry;
        m_dataChanged = true;
    }
    m_dayMaps = days;
    m_days.clear();
    for (const QVariant &v : days) {
        const QVariantMap m = v.toMap();
        // A map without one of the keys yields an empty label or a count of 0, and a negative
        // count becomes 0.
        m_days.push_back({m.value(QStringLiteral("label")).toString(), std::max(0, m.value(QStringLiteral("profitCount")).toInt()),
                          std::max(0, m.value(QStringLiteral("lossCount")).toInt())});
    }
    relayout();
    Q_EMIT daysChanged();
}

// The viewport sets the chart's width as long as the days do not scroll, so the target is laid out
// again without starting a movement.
void ProfitLossBarsItem::setViewportWidth(qreal w)
{
    if (assign(m_viewportWidth, w)) {
        relayout();
        Q_EMIT styleChanged();
    }
}

void ProfitLossBarsItem::setScrollAtLeastViewport(bool on)
{
    if (assign(m_scrollAtLeastViewport, on)) {
        relayout();
        Q_EMIT styleChanged();
    }
}

void ProfitLossBarsItem::setCompact(bool on)
{
    if (assign(m_compact, on)) {
        relayout();
        Q_EMIT styleChanged();
    }
}

// As in the trend chart, a colour needs a repaint and no layout.
#define QUORVI_BARS_SETTER(Setter, field)                                                                              \
    void ProfitLossBarsItem::Setter(const QColor &c)                                                                   \
    {                                                                                                                  \
        if (assign(field, c)) {                                                                                        \
            update();                                                                                                  \
            Q_EMIT styleChanged();                                                                                     \
        }                                                                                                              \
    }
QUORVI_BARS_SETTER(setProfitColor, m_profitColor)
QUORVI_BARS_SETTER(setLossColor, m_lossColor)
QUORVI_BARS_SETTER(setGridColor, m_gridColor)
QUORVI_BARS_SETTER(setLabelColor, m_labelColor)
#undef QUORVI_BARS_SETTER

void ProfitLossBarsItem::relayout()
{
    // The width follows the data at once, so a host's Flickable can size
    // its content before the first frame.
    layoutTarget();
    // The drawn layout is still the old one here; the polish brings it towards the target.
    polish();
    update();
}

// Computes the final layout and publishes its width without touching m_geometry, so it can run in
// a setter while the old bars are still on screen.
void ProfitLossBarsItem::layoutTarget()
{
    m_target = layoutProfitLossBars(m_days, m_viewportWidth, height(), style(m_compact), m_scrollAtLeastViewport);
    setImplicitWidth(m_target.width);
    Q_EMIT laidOut();
}

// Finishes a change at once: with the flag cleared and the clock stopped, step() copies the
// target.
void ProfitLossBarsItem::layoutNow()
{
    m_dataChanged = false;
    m_change->stop();
    step();
}

void ProfitLossBarsItem::step()
{
    // The target is computed again because the item's height may have changed since the setter
    // ran.
    layoutTarget();
    if (m_dataChanged) {
        m_dataChanged = false;
        m_change->begin();
    }
    const double t = m_change->progress();
    // The width already belongs to the new data while the bars are still growing, since only their
    // tops are blended.
    m_geometry = interpolateProfitLossBars(m_from, m_target, t);
    if (t >= 1)
        m_change->stop();
    m_shown = width() > 0 && height() > 0;
}

void ProfitLossBarsItem::updatePolish()
{
    step();
}

void ProfitLossBarsItem::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    // Only the height counts. layoutTarget() sets the implicit width, which can change the item's
    // own width, and reacting to that would cancel the movement the new data has just asked for.
    if (newGeometry.height() != oldGeometry.height()) {
        m_dataChanged = false;
        m_change->stop();
        polish();
        update();
    }
}

void ProfitLossBarsItem::paint(QPainter *painter)
{
    const ProfitLossBarsGeometry &g = m_geometry;
    painter->setRenderHint(QPainter::Antialiasing);
    QFont font = painter->font();
    font.setPixelSize(m_compact ? 9 : 11);
    painter->setFont(font);

    for (const ProfitLossGridLine &line : g.lines) {
        painter->setPen(QPen(m_gridColor, 0.71));
        painter->drawLine(QPointF(g.plot.left(), line.y), QPointF(g.plot.right(), line.y));
        painter->setPen(m_labelColor);
        painter->drawText(line.labelBox, Qt::AlignRight | Qt::AlignVCenter, line.label);
    }
    const double radius = m_compact ? 5 : 6;
    const auto bar = [&](const QRectF &r, const QColor &c) {
        // A count of 0 draws nothing, nor does a new bar at the very start of its growth.
        if (r.height() <= 0)
            return;
        // Rounded top corners, square bottom ones.
        const double rr = std::min({radius, r.height(), r.width() / 2});
        // The rectangle has all four corners rounded, and a plain strip as high as the radius then
        // squares the lower two. For a bar of 14 x 20 with radius 6 the strip covers the lowest 6.
        QPainterPath path;
        path.addRoundedRect(r, rr, rr);
        path.addRect(QRectF(r.left(), r.bottom() - std::min(r.height(), rr), r.width(), std::min(r.height(), rr)));
        // With the winding rule the overlap of the two shapes stays filled, where the default rule
        // would leave a hole. Simplifying then merges them into one outline.
        path.setFillRule(Qt::WindingFill);
        painter->fillPath(path.simplified(), c);
    };
    // Labels are drawn for each day, including days whose two bars are empty.
    for (const ProfitLossBarGroup &group : g.groups) {
        bar(group.profitBar, m_profitColor);
        bar(group.lossBar, m_lossColor);
        painter->setPen(m_labelColor);
        painter->drawText(group.labelBox, Qt::AlignHCenter | Qt::AlignTop, group.label);
    }
}

} // namespace quorvi
