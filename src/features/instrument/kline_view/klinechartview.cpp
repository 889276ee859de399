/*
 * Shows a candle chart as a painted Qt Quick item and turns mouse, touch, wheel and trackpad input
 * into scrolling, zooming, selecting and drawing. Input handlers change the view state and call
 * rebuild; updatePolish then lays that state out into an immutable frame, which paint draws and
 * the hit tests read. Mouse and one-finger touch share the pointerDown, pointerMove and pointerUp
 * path, with m_gesture saying what the press has become. m_isDragging, m_isScaling and
 * m_longPressActive keep drags, pinches and long presses from acting at the same time.
 */
#include "klinechartview.h"

#include "klinechartdate.h"
#include "klinechartpainter.h"
#include "timing.h"
#include "translationtable.h"

#include <QCursor>
#include <QGuiApplication>
#include <QMutexLocker>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QStyleHints>

#include <algorithm>
#include <cmath>

namespace quorvi {

using kline::CandleEntity;

namespace {

// Movement before a press becomes a drag, in pixels.
constexpr double kDragSlop = 6;
// Pointer samples that count for the release velocity.
constexpr ulong kVelocityWindowMs = 100;
// In pixels per second, either direction; releaseVelocity clamps to it.
constexpr double kMaxFlingVelocity = 8000;

// The plus sign goes by the value before rounding, so 0.00001 with 4 digits gives "+0.0000", while
// an exact 0 has no sign and later gets the plain text tone.
QString signedFixed(double value, int digits)
{
    const QString text = QString::number(value, 'f', digits);
    return value > 0 ? QLatin1Char('+') + text : text;
}

} // namespace

// Builds the info window's rows in a fixed order that both label tables must follow. A candle
// opened at 10 and closed at 9.5 gives a change of "-0.5000" and "-5.00%", both toned as a fall.
std::vector<ChartInfoRow> chartInfoRows(const CandleEntity &c, const QString &localeName)
{
    static const char *const kChinese[] = {"时间", "开", "高", "低", "收", "涨跌额", "涨跌幅", "成交额"};
    static const char *const kEnglish[] = {"Date", "Open", "High", "Low", "Close", "Change", "Change%", "Amount"};
    const char *const *labels = localeName == QLatin1String("zh_CN") ? kChinese : kEnglish;
    const double change = c.close - c.open;
    // A candle opened at 0 has no change in percent; it shows 0.
    const double percent = c.open != 0 ? change / c.open * 100 : 0.0;
    std::vector<ChartInfoRow> rows{
        {QString::fromUtf8(labels[0]),
         kline::formatChartDate(QDateTime::fromMSecsSinceEpoch(c.time),
                                {QStringLiteral("yyyy"), QStringLiteral("-"), QStringLiteral("mm"), QStringLiteral("-"),
                                 QStringLiteral("dd")})},
        {QString::fromUtf8(labels[1]), QString::number(c.open, 'f', 4)},
        {QString::fromUtf8(labels[2]), QString::number(c.high, 'f', 4)},
        {QString::fromUtf8(labels[3]), QString::number(c.low, 'f', 4)},
        {QString::fromUtf8(labels[4]), QString::number(c.close, 'f', 4)},
        {QString::fromUtf8(labels[5]), signedFixed(change, 4)},
        {QString::fromUtf8(labels[6]), signedFixed(percent, 2) + QLatin1Char('%')},
    };
    // The amount row exists only when the candle carries an amount, and infoBox counts rows by the
    // same test. Truncating first makes 1234.9 show as "1234", where formatting alone would round
    // it up to "1235".
    if (c.amount)
        rows.push_back({QString::fromUtf8(labels[7]), QString::number(std::trunc(*c.amount), 'f', 0)});
    // The tone is read from the sign already in the text, so signedFixed has to keep its leading
    // plus for a rise to be coloured.
    for (ChartInfoRow &row : rows) {
        if (row.value.startsWith(QLatin1Char('+')))
            row.tone = ChartInfoRow::Tone::rise;
        else if (row.value.startsWith(QLatin1Char('-')))
            row.tone = ChartInfoRow::Tone::fall;
    }
    return rows;
}

kline::ChartColorSet KlineChartView::panelColors()
{
    kline::ChartColorSet colors;
    colors.lineModeColor = 0xFF00B670;
    colors.lineModeFillTop = 0x8C00B670; // the line colour at 0.55
    // Alpha 0 at both ends lets whatever lies behind the item show through, together with the
    // transparent fill colour set in the constructor.
    colors.backgroundGradient = {0x00000000, 0x00000000};
    return colors;
}

kline::ChartLayoutStyle KlineChartView::panelStyle()
{
    kline::ChartLayoutStyle style;
    // Equal minimum and maximum leave the line no range to vary in.
    style.lineModeWidth = style.lineModeMinWidth = style.lineModeMaxWidth = 2;
    return style;
}

KlineChartView::KlineChartView(QQuickItem *parent)
    : QQuickPaintedItem(parent), m_colors(panelColors()), m_style(panelStyle())
{
    setAcceptedMouseButtons(Qt::LeftButton);
    setAcceptHoverEvents(true);
    setAcceptTouchEvents(true);
    setFillColor(Qt::transparent);
    setAntialiasing(true);
    m_longPressTimer.setSingleShot(true);
    connect(&m_longPressTimer, &QTimer::timeout, this, &KlineChartView::onLongPressTimeout);
}

KlineChartView::~KlineChartView()
{
    if (m_fling)
        m_fling->stop();
}

void KlineChartView::setController(KlineChartController *controller)
{
    if (controller == m_controller)
        return;
    // The old controller may live on in other panels; without this it would keep triggering
    // rebuilds here.
    if (m_controller)
        disconnect(m_controller, nullptr, this, nullptr);
    if (m_drawings)
        disconnect(m_drawings, nullptr, this, nullptr);
    m_controller = controller;
    m_drawings = controller ? controller->drawingController() : nullptr;
    if (m_controller) {
        connect(m_controller, &KlineChartController::candlesChanged, this, &KlineChartView::rebuild);
        connect(m_controller, &KlineChartController::settingsChanged, this, &KlineChartView::rebuild);
    }
    if (m_drawings)
        connect(m_drawings, &ChartDrawingController::changed, this, &KlineChartView::onDrawingsChanged);
    // Runs for a null controller too: it empties the drawing copies, resets the cursor and
    // schedules a layout, so nothing of the previous chart stays on screen.
    onDrawingsChanged();
    Q_EMIT controllerChanged();
}

void KlineChartView::setColors(const kline::ChartColorSet &colors)
{
    m_colors = colors;
    rebuild();
}

void KlineChartView::onDrawingsChanged()
{
    // The layout works from these copies, so they must be refreshed on each change before rebuild
    // is called.
    m_drawingCopy = m_drawings ? m_drawings->drawings() : std::vector<kline::ChartDrawing>{};
    m_previewCopy = m_drawings ? m_drawings->drawingPreview() : std::nullopt;
    setCursor(drawingMode() ? Qt::CrossCursor : Qt::ArrowCursor);
    rebuild();
}

bool KlineChartView::drawingMode() const
{
    return m_drawings && m_drawings->drawingMode();
}

// Schedules the work instead of doing it, so several calls before the next frame cost one layout.
// Both calls are needed: polish leads to updatePolish, which makes a new frame, and update leads
// to paint, which draws it.
void KlineChartView::rebuild()
{
    polish();
    update();
}

void KlineChartView::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    // A pure move keeps the frame, since the layout depends on the size and not on the position.
    if (newGeometry.size() != oldGeometry.size())
        rebuild();
}

// The largest scroll offset for the current candle count, width and zoom. It is the upper bound of
// the std::clamp in dragBy, so it must not be negative; with no candles it is 0 and the chart
// cannot scroll.
double KlineChartView::scrollLimit() const
{
    const int count = m_controller ? m_controller->candleCount() : 0;
    return count > 0 ? kline::chartScrollLimit(count, width(), m_zoomX) : 0;
}

// Lays out at once for callers that need the frame or its geometry before the next polish. It does
// not schedule a repaint.
void KlineChartView::layoutNow()
{
    updatePolish();
}

void KlineChartView::updatePolish()
{
    static const std::vector<CandleEntity> kNone;
    const std::vector<CandleEntity> &candles = m_controller ? m_controller->candles() : kNone;
    // Kept to tell at the end whether this pass itself changed anything that viewStateChanged
    // announces.
    const double zoomBefore = m_zoomX, scrollBefore = m_scrollOffset, limitBefore = m_scrollLimit,
                 selectedBefore = m_selectedX;
    // Without candles an old offset, zoom or selection has nothing to refer to, so the next data
    // starts from the newest end at zoom 1.
    if (candles.empty()) {
        m_selectedX = 0;
        m_scrollOffset = 0;
        m_zoomX = 1;
    }
    kline::KlineChartInputs in;
    in.candles = candles;
    in.zoomX = m_zoomX;
    in.scrollOffset = m_scrollOffset;
    in.selectedX = m_selectedX;
    in.longPressActive = m_longPressActive;
    in.tapActive = m_tapActive;
    if (m_controller) {
        in.mainState = m_controller->mainState();
        in.secondaryState = m_controller->secondaryState();
        in.volumeHidden = m_controller->volumeHidden();
        in.lineMode = m_controller->lineMode();
        in.gridHidden = m_controller->gridHidden();
        in.showLastPrice = m_controller->showLastPrice();
    }
    in.colors = m_colors;
    in.style = m_style;
    in.drawings = m_drawingCopy;
    in.pendingDrawing = m_previewCopy;
    if (m_drawings) {
        in.drawTool = m_drawings->drawTool();
        in.hoverAnchor = m_drawings->hoverAnchor();
    }
    // The frame names the selected candle itself (what the painter would
    // tell a selection sink).
    auto frame = std::make_shared<const kline::KlineChartFrame>(kline::layoutKlineChart(in, size()));
    // Copied out here because the frame pointer is moved away below.
    const std::optional<kline::ChartSelection> selection = frame->selection;
    m_scrollLimit = scrollLimit();
    {
        // paint can run on the render thread. The layout is finished before the lock is taken, so
        // the lock covers just the pointer swap, and a painter still holding the old frame keeps
        // it alive through its own shared pointer.
        QMutexLocker lock(&m_frameLock);
        m_frame = std::move(frame);
    }
    // The selection follows the layout while a press or tap is active, so the info rows describe
    // the candle that the frame marks.
    if (m_longPressActive || m_tapActive)
        m_selection = selection;
    const bool shown = infoVisible();
    // While the window is shown its values may change with each layout, so each pass notifies;
    // when it hides, one last signal goes out.
    if (shown || shown != m_infoShown) {
        m_infoShown = shown;
        Q_EMIT infoChanged();
    }
    // Catches changes made without a gesture, such as a larger scroll limit after more candles
    // arrive. Gestures have already sent their own signal.
    if (zoomBefore != m_zoomX || scrollBefore != m_scrollOffset || limitBefore != m_scrollLimit ||
        selectedBefore != m_selectedX)
        Q_EMIT viewStateChanged();
}

std::shared_ptr<const kline::KlineChartFrame> KlineChartView::frame() const
{
    QMutexLocker lock(&m_frameLock);
    return m_frame;
}

void KlineChartView::paint(QPainter *painter)
{
    const auto f = frame();
    if (f)
        kline::paintKlineChartFrame(*painter, *f);
}

// ---- info window ---------------------------------------------------------------

bool KlineChartView::infoVisible() const
{
    // A tap selection can leave m_selection filled after the tap state ends, so the flags are
    // checked as well. Line mode shows no window.
    return (m_longPressActive || m_tapActive) && m_selection && !(m_controller && m_controller->lineMode());
}

QVariantList KlineChartView::infoRows() const
{
    QVariantList out;
    if (!infoVisible())
        return out;
    const std::optional<QLocale> locale = translationLocale();
    // The labels follow the locale of the loaded translation, and the default locale when there is
    // none.
    for (const ChartInfoRow &row : chartInfoRows(m_selection->candle, locale ? locale->name() : QLocale().name())) {
        const char *tone = row.tone == ChartInfoRow::Tone::rise   ? "rise"
                           : row.tone == ChartInfoRow::Tone::fall ? "fall"
                                                                  : "text";
        out << QVariantMap{{QStringLiteral("label"), row.label},
                           {QStringLiteral("value"), row.value},
                           {QStringLiteral("tone"), QLatin1String(tone)}};
    }
    return out;
}

QRectF KlineChartView::infoBox() const
{
    if (!infoVisible())
        return {};
    const double w = width();
    // Must match the number of rows chartInfoRows returns, or the box is too tall or cuts off the
    // last row.
    const int rows = m_selection->candle.amount ? 8 : 7;
    // A third of the width, 4 pixels from one side. At width 600 the box is 200 wide and starts at
    // 4 or at 396; its height is 120 for eight rows and 106 for seven.
    const double left = m_selection->isLeft ? 4 : w - w / 3 - 4;
    return QRectF(left, 25, w / 3, rows * 14 + 8);
}

// ---- geometry of the last frame --------------------------------------------------

bool KlineChartView::inMainPane(QPointF p) const
{
    // Hit tests use the last laid-out frame, so they agree with that layout and not with changes
    // still waiting for a polish. Before the first frame nothing is hit.
    const auto f = frame();
    return f && f->mainPaneRect.contains(p);
}

bool KlineChartView::inSecondaryPane(QPointF p) const
{
    const auto f = frame();
    return f && f->secondaryPaneRect && f->secondaryPaneRect->contains(p);
}

std::optional<kline::ChartAnchor> KlineChartView::anchorAt(QPointF p) const
{
    const auto f = frame();
    return f ? f->anchorAt(p) : std::nullopt;
}

// ---- pointer input ----------------------------------------------------------------

void KlineChartView::pointerDown(QPointF pos, ulong timestamp)
{
    // A press stays pending until it moves past the slop, is held long enough or is lifted; those
    // lead to a drag, a long press and a tap.
    m_gesture = Gesture::pending;
    m_pressPos = m_lastPos = pos;
    m_samples = {{timestamp, pos.x()}};
    // A press may start a drag: the tap selection goes and a fling stops.
    if (m_tapActive) {
        m_tapActive = false;
        Q_EMIT viewStateChanged();
        rebuild();
    }
    // Has to come before the next line, because stopping a running fling clears m_isDragging. The
    // flag is set from the press on, which makes pinchUpdate ignore zooming meanwhile.
    stopFling();
    m_isDragging = true;
    m_longPressTimer.start(timing::realMs(QGuiApplication::styleHints()->mousePressAndHoldInterval()));
}

void KlineChartView::pointerMove(QPointF pos, ulong timestamp)
{
    const QPointF previous = m_lastPos;
    m_lastPos = pos;
    m_samples.emplace_back(timestamp, pos.x());
    // Drops old samples but keeps two, the least a velocity needs. With samples at 0, 60 and 120
    // ms the first goes, being 120 ms old, and 60 becomes the front.
    while (m_samples.size() > 2 && timestamp - m_samples.front().first > kVelocityWindowMs)
        m_samples.pop_front();
    switch (m_gesture) {
    case Gesture::pending:
        // Horizontal movement is tested first, so a diagonal move past the slop both ways becomes
        // a drag.
        if (std::abs(pos.x() - m_pressPos.x()) > kDragSlop) {
            m_longPressTimer.stop();
            m_gesture = Gesture::dragging;
            // Scrolls by the whole distance since the press, so the slop is not lost: a press at
            // 100 that moves to 107 scrolls by 7. Later moves add their own steps.
            dragBy(pos.x() - m_pressPos.x());
        } else if (std::abs(pos.y() - m_pressPos.y()) > kDragSlop) {
            // A vertical move belongs to the page around the chart.
            m_longPressTimer.stop();
            // The gesture ends as none, so further moves and the release do nothing until the next
            // press.
            pointerCancel();
        }
        break;
    case Gesture::dragging:
        dragBy(pos.x() - previous.x());
        break;
    case Gesture::longPress:
        if (pos.x() != m_selectedX || pos.y() != m_selectedY) {
            m_selectedX = pos.x();
            m_selectedY = pos.y();
            rebuild();
        }
        break;
    case Gesture::none:
    case Gesture::consumed:
        break;
    }
}

void KlineChartView::pointerUp(QPointF pos, ulong timestamp)
{
    m_longPressTimer.stop();
    const Gesture gesture = m_gesture;
    // Cleared before the handlers run, so slots reached through their signals see no gesture in
    // progress.
    m_gesture = Gesture::none;
    switch (gesture) {
    case Gesture::pending:
        m_isDragging = false;
        tap(pos);
        break;
    case Gesture::dragging: {
        // Emptying the samples makes releaseVelocity return 0. With the last sample at 500 ms, a
        // lift at 601 counts as rested and one at 600 does not.
        if (!m_samples.empty() && timestamp > m_samples.back().first + kVelocityWindowMs)
            m_samples.clear(); // the pointer rested before it was lifted
        const double velocity = releaseVelocity();
        if (std::abs(velocity) >= 1) {
            // m_isDragging stays true through the fling, which holds off pinch zooming until it
            // finishes or is stopped.
            startFling(velocity);
        } else {
            m_isDragging = false; // nothing to fling
            rebuild();
        }
        break;
    }
    case Gesture::longPress:
        m_longPressActive = false;
        m_selection.reset();
        Q_EMIT viewStateChanged();
        rebuild();
        break;
    case Gesture::none:
    case Gesture::consumed:
        m_isDragging = false;
        break;
    }
}

// Ends a gesture without a tap or a fling. It serves vertical moves, a lost grab, a second finger
// and cancelled touches.
void KlineChartView::pointerCancel()
{
    m_longPressTimer.stop();
    if (m_gesture == Gesture::longPress) {
        m_longPressActive = false;
        m_selection.reset();
        Q_EMIT viewStateChanged();
        rebuild();
    }
    m_gesture = Gesture::none;
    m_isDragging = false;
}

void KlineChartView::onLongPressTimeout()
{
    // Guards against a timeout that arrives after the press has become something else.
    if (m_gesture != Gesture::pending)
        return;
    m_isDragging = false;
    if (drawingMode()) {
        m_gesture = Gesture::consumed; // a long press does nothing in drawing mode, and is no tap
        return;
    }
    m_gesture = Gesture::longPress;
    m_tapActive = false;
    m_longPressActive = true;
    // Uses the latest position, since the pointer may have moved within the slop since the press.
    m_selectedX = m_lastPos.x();
    m_selectedY = m_lastPos.y();
    Q_EMIT viewStateChanged();
    rebuild();
}

void KlineChartView::tap(QPointF pos)
{
    // In drawing mode a tap places a point and never selects a candle; outside the main pane, or
    // where no anchor is found, it does nothing.
    if (drawingMode()) {
        if (inMainPane(pos)) {
            if (const auto anchor = anchorAt(pos))
                m_drawings->placeDrawingPoint(*anchor);
        }
        return;
    }
    // A tap on the secondary pane has no action of its own in the panel.
    if (inMainPane(pos)) {
        // pointerDown has already dropped any earlier tap selection, so a tap elsewhere just
        // clears it and a tap here selects afresh.
        m_tapActive = true;
        if (pos.x() != m_selectedX)
            m_selectedX = pos.x();
        Q_EMIT viewStateChanged();
        rebuild();
    }
}

void KlineChartView::dragBy(double dx)
{
    if (m_isScaling || m_longPressActive)
        return;
    // The offset is kept in unzoomed units: at zoom 2 a drag of 30 pixels adds 15. Moving right
    // raises it towards older candles, and 0 is the newest end. Reaching the limit by dragging
    // loads nothing; onFlingValue does that.
    const double next = std::clamp(m_scrollOffset + dx / m_zoomX, 0.0, scrollLimit());
    if (next == m_scrollOffset)
        return;
    m_scrollOffset = next;
    Q_EMIT viewStateChanged();
    rebuild();
}

double KlineChartView::releaseVelocity() const
{
    if (m_samples.size() < 2)
        return 0;
    const auto &[t0, x0] = m_samples.front();
    const auto &[t1, x1] = m_samples.back();
    // Equal timestamps would divide by zero, and the unsigned difference would wrap if they ran
    // backwards.
    if (t1 <= t0)
        return 0;
    // Timestamps are in milliseconds, so 50 pixels in 40 ms gives 1250 pixels per second. The sign
    // keeps the direction.
    return std::clamp((x1 - x0) / double(t1 - t0) * 1000, -kMaxFlingVelocity, kMaxFlingVelocity);
}

void KlineChartView::startFling(double velocity)
{
    stopFling();
    m_fling = std::make_unique<QVariantAnimation>();
    m_fling->setDuration(timing::realMs(kFlingMs));
    m_fling->setEasingCurve(QEasingCurve::OutQuad); // 1 - (1 - t)^2
    m_fling->setStartValue(m_scrollOffset);
    // Aims 0.8 of the velocity away: from offset 900 at -1000 the target is 100, and the easing
    // has covered three quarters of the way, to 300, at half time. The target may lie outside the
    // scroll range; onFlingValue cuts it off there.
    m_fling->setEndValue(m_scrollOffset + velocity * 0.8);
    connect(m_fling.get(), &QVariantAnimation::valueChanged, this, &KlineChartView::onFlingValue);
    // Runs when the animation reaches its end; an early stop does not emit finished, so stopFling
    // clears the flag itself.
    connect(m_fling.get(), &QAbstractAnimation::finished, this, [this] {
        m_isDragging = false;
        Q_EMIT viewStateChanged();
        rebuild();
    });
    m_fling->start();
    Q_EMIT viewStateChanged();
}

void KlineChartView::stopFling()
{
    if (!m_fling || m_fling->state() != QAbstractAnimation::Running)
        return;
    // Stops the animation but does not destroy it, because onFlingValue calls this from inside the
    // animation's own signal. startFling replaces the object later.
    m_fling->stop();
    m_isDragging = false;
    Q_EMIT viewStateChanged();
    rebuild();
}

void KlineChartView::onFlingValue(const QVariant &value)
{
    // A value from a fling that is no longer running must not move the chart.
    if (!m_fling || m_fling->state() != QAbstractAnimation::Running)
        return;
    m_scrollOffset = value.toDouble();
    if (m_scrollOffset <= 0) {
        m_scrollOffset = 0;
        stopFling(); // the newest end: nothing to load
    } else if (const double limit = scrollLimit(); m_scrollOffset >= limit) {
        m_scrollOffset = limit;
        stopFling();
        if (m_controller)
            m_controller->loadMore();
    }
    Q_EMIT viewStateChanged();
    rebuild();
}

// While m_isScaling is set dragBy does nothing, so each start needs a matching pinchEnd or
// scrolling stays blocked.
void KlineChartView::pinchStart()
{
    m_isScaling = true;
}

void KlineChartView::pinchUpdate(double factor)
{
    if (m_isDragging || m_longPressActive)
        return;
    // The factor is the total since the pinch began, so it multiplies the zoom from before the
    // pinch. From 1.5, factors of 1.2 and then 1.4 give 1.8 and 2.1, before the clamp; multiplying
    // m_zoomX would compound them.
    const double next = std::clamp(m_lastZoom * factor, kMinZoom, kMaxZoom);
    if (next == m_zoomX)
        return;
    m_zoomX = next;
    Q_EMIT viewStateChanged();
    rebuild();
}

void KlineChartView::pinchEnd()
{
    m_isScaling = false;
    // The zoom reached becomes the base for the next pinch.
    m_lastZoom = m_zoomX;
}

void KlineChartView::setHover(QPointF pos)
{
    if (!m_drawings)
        return;
    if (drawingMode() && inMainPane(pos))
        m_drawings->setHoverAnchor(anchorAt(pos));
    else
        m_drawings->setHoverAnchor(std::nullopt);
}

void KlineChartView::clearHover()
{
    if (m_drawings)
        m_drawings->setHoverAnchor(std::nullopt);
}

void KlineChartView::mousePressEvent(QMouseEvent *event)
{
    pointerDown(event->position(), event->timestamp());
    event->accept();
}

void KlineChartView::mouseMoveEvent(QMouseEvent *event)
{
    pointerMove(event->position(), event->timestamp());
    event->accept();
}

void KlineChartView::mouseReleaseEvent(QMouseEvent *event)
{
    pointerUp(event->position(), event->timestamp());
    event->accept();
}

void KlineChartView::mouseUngrabEvent()
{
    // A grab lost during a press brings no release, so the gesture is ended here. After a normal
    // release m_gesture is already none.
    if (m_gesture != Gesture::none)
        pointerCancel();
}

void KlineChartView::hoverMoveEvent(QHoverEvent *event)
{
    setHover(event->position());
}

void KlineChartView::hoverLeaveEvent(QHoverEvent *)
{
    clearHover();
}

void KlineChartView::wheelEvent(QWheelEvent *event)
{
    if (!(event->modifiers() & Qt::ControlModifier) || event->angleDelta().y() == 0) {
        event->ignore(); // the page around the chart scrolls
        return;
    }
    // One notch of a common wheel is 120 units and zooms by 1.1, so two notches give 1.21; finer
    // devices send fractions of a step.
    const double steps = event->angleDelta().y() / 120.0;
    const double next = std::clamp(m_zoomX * std::pow(1.1, steps), kMinZoom, kMaxZoom);
    // Keeps the pinch base in step, so a later pinch starts from the zoom the wheel left.
    m_lastZoom = next;
    if (next != m_zoomX) {
        m_zoomX = next;
        Q_EMIT viewStateChanged();
        rebuild();
    }
    // Accepted even when the zoom is already at its bound, so the page does not start scrolling
    // there.
    event->accept();
}

void KlineChartView::touchEvent(QTouchEvent *event)
{
    const auto &points = event->points();
    // Reads two points, so it may be called only where at least two are known to exist.
    const auto distance = [&] { return QLineF(points[0].position(), points[1].position()).length(); };
    if (points.size() >= 2) {
        if (!m_touchPinch) {
            // A second finger turns the gesture into a pinch.
            if (m_gesture == Gesture::longPress || m_gesture == Gesture::dragging || m_gesture == Gesture::pending)
                pointerCancel();
            m_touchPinch = true;
            // The first two-finger event just sets the reference. Starting 100 pixels apart,
            // fingers at 150 give a factor of 1.5; a zero distance is skipped to avoid dividing by
            // it.
            m_pinchStartDistance = distance();
            pinchStart();
        } else if (m_pinchStartDistance > 0) {
            pinchUpdate(distance() / m_pinchStartDistance);
        }
        if (event->type() == QEvent::TouchEnd || event->type() == QEvent::TouchCancel) {
            m_touchPinch = false;
            pinchEnd();
        }
        event->accept();
        return;
    }
    // One finger is left after a pinch. This event ends the pinch, and the finger's later moves do
    // nothing, as no gesture is active until a new touch begins.
    if (m_touchPinch) {
        if (points.size() < 2 || event->type() == QEvent::TouchEnd) {
            m_touchPinch = false;
            pinchEnd();
        }
        event->accept();
        return;
    }
    if (points.isEmpty())
        return;
    const QPointF pos = points[0].position();
    const ulong ts = event->timestamp();
    switch (event->type()) {
    case QEvent::TouchBegin:
        pointerDown(pos, ts);
        break;
    case QEvent::TouchUpdate:
        pointerMove(pos, ts);
        break;
    case QEvent::TouchEnd:
        pointerUp(pos, ts);
        break;
    default:
        // A cancelled touch must not count as a tap or start a fling.
        pointerCancel();
        break;
    }
    event->accept();
}

bool KlineChartView::event(QEvent *event)
{
    if (event->type() == QEvent::NativeGesture) {
        auto *gesture = static_cast<QNativeGestureEvent *>(event);
        switch (gesture->gestureType()) {
        case Qt::BeginNativeGesture:
            m_nativeScale = 1;
            pinchStart();
            break;
        case Qt::ZoomNativeGesture:
            // Trackpad events carry the change since the last one, while pinchUpdate expects the
            // total, so they are multiplied up: two steps of 0.1 give 1.21.
            m_nativeScale *= 1 + gesture->value();
            pinchUpdate(m_nativeScale);
            break;
        case Qt::EndNativeGesture:
            pinchEnd();
            break;
        default:
            break;
        }
        event->accept();
        return true;
    }
    return QQuickPaintedItem::event(event);
}

} // namespace quorvi
