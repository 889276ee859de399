#pragma once

#include "klinechartcontroller.h"
#include "klinechartframe.h"

#include <QColor>
#include <QElapsedTimer>
#include <QMutex>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QRectF>
#include <QTimer>
#include <QVariantAnimation>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <deque>
#include <memory>
#include <optional>
#include <vector>

namespace quorvi {

// The info window's rows of a candle, top to bottom: date, open, high, low,
// close, change, change percent and (when the candle has one) the amount.
// Labels by locale: "zh_CN" has the Chinese ones, every other locale the
// English ones.
struct ChartInfoRow {
    QString label;
    QString value;
    enum class Tone { text, rise, fall } tone = Tone::text;
};
std::vector<ChartInfoRow> chartInfoRows(const kline::CandleEntity &candle, const QString &localeName);

// The interactive k-line chart: the candles and settings of a
// KlineChartController, drawn by the chart painter.
//
// The frame is laid out on the GUI thread (updatePolish) from the
// controller's candles and the view's copy of the drawings; paint() only
// replays the laid-out frame, which holds no reference to either, so the
// scene graph may paint it on its own thread.
//
// Input: a drag pans (right shows older candles) and flings on release; a
// fling that runs into the oldest end asks the controller for an older
// page; ctrl+wheel, a trackpad pinch and a two-finger pinch zoom; a tap
// selects the candle under it, a long press follows the pointer with the
// selection. With a drawing tool chosen, the mouse previews the drawing and
// a tap in the main pane places a point; long presses do nothing then.
class KlineChartView : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(quorvi::KlineChartController *controller READ controller WRITE setController NOTIFY controllerChanged)
    Q_PROPERTY(double zoomX READ zoomX NOTIFY viewStateChanged)
    Q_PROPERTY(double scrollOffset READ scrollOffset NOTIFY viewStateChanged)
    Q_PROPERTY(double scrollLimit READ scrollLimit NOTIFY viewStateChanged)
    Q_PROPERTY(double selectedX READ selectedX NOTIFY viewStateChanged)
    Q_PROPERTY(bool tapActive READ tapActive NOTIFY viewStateChanged)
    Q_PROPERTY(bool longPressActive READ longPressActive NOTIFY viewStateChanged)
    Q_PROPERTY(bool flinging READ flinging NOTIFY viewStateChanged)
    // The info window: shown while a selection is and the chart is not in
    // line mode; rows of {label, value, tone ("text", "rise", "fall")}.
    Q_PROPERTY(bool infoVisible READ infoVisible NOTIFY infoChanged)
    Q_PROPERTY(QVariantList infoRows READ infoRows NOTIFY infoChanged)
    Q_PROPERTY(QRectF infoBox READ infoBox NOTIFY infoChanged)
    Q_PROPERTY(QColor infoFillColor READ infoFillColor CONSTANT)
    Q_PROPERTY(QColor infoBorderColor READ infoBorderColor CONSTANT)
    Q_PROPERTY(QColor infoTitleColor READ infoTitleColor CONSTANT)
    Q_PROPERTY(QColor infoTextColor READ infoTextColor CONSTANT)
    Q_PROPERTY(QColor infoRiseColor READ infoRiseColor CONSTANT)
    Q_PROPERTY(QColor infoFallColor READ infoFallColor CONSTANT)

public:
    static constexpr double kMinZoom = 0.5;
    static constexpr double kMaxZoom = 2.2;
    static constexpr int kFlingMs = 600;

    explicit KlineChartView(QQuickItem *parent = nullptr);
    ~KlineChartView() override;

    KlineChartController *controller() const { return m_controller; }
    void setController(KlineChartController *controller);

    double zoomX() const { return m_zoomX; }
    double scrollOffset() const { return m_scrollOffset; }
    // From the current zoom, width and candles, not from the last frame: a
    // drag or fling right after a zoom, before the next layout, stops at the
    // end that layout draws.
    double scrollLimit() const;
    double selectedX() const { return m_selectedX; }
    bool tapActive() const { return m_tapActive; }
    bool longPressActive() const { return m_longPressActive; }
    bool isDragging() const { return m_isDragging; }
    bool isScaling() const { return m_isScaling; }
    bool flinging() const { return m_fling && m_fling->state() == QAbstractAnimation::Running; }

    bool infoVisible() const;
    QVariantList infoRows() const;
    QRectF infoBox() const;
    QColor infoFillColor() const { return QColor::fromRgba(m_colors.markerFillColor); }
    QColor infoBorderColor() const { return QColor::fromRgba(m_colors.markerBorderColor); }
    QColor infoTitleColor() const { return QColor::fromRgba(m_colors.infoTitleColor); }
    QColor infoTextColor() const { return QColor::fromRgba(m_colors.infoTextColor); }
    QColor infoRiseColor() const { return QColor::fromRgba(m_colors.infoRiseColor); }
    QColor infoFallColor() const { return QColor::fromRgba(m_colors.infoFallColor); }

    // The last laid-out frame (none before the first layout).
    std::shared_ptr<const kline::KlineChartFrame> frame() const;
    const std::optional<kline::ChartSelection> &selection() const { return m_selection; }
    // The chart panel's colours and sizes (the defaults), for tests and
    // other hosts.
    const kline::ChartColorSet &colors() const { return m_colors; }
    void setColors(const kline::ChartColorSet &colors);
    static kline::ChartColorSet panelColors();
    static kline::ChartLayoutStyle panelStyle();

    // Lays the frame out now (it is otherwise laid out before the next
    // frame is drawn).
    void layoutNow();

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void controllerChanged();
    void viewStateChanged();
    void infoChanged();

protected:
    void updatePolish() override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseUngrabEvent() override;
    void hoverMoveEvent(QHoverEvent *event) override;
    void hoverLeaveEvent(QHoverEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void touchEvent(QTouchEvent *event) override;
    bool event(QEvent *event) override;

private:
    enum class Gesture { none, pending, dragging, longPress, consumed };

    void rebuild();
    void onDrawingsChanged();
    bool drawingMode() const;
    bool inMainPane(QPointF p) const;
    bool inSecondaryPane(QPointF p) const;
    std::optional<kline::ChartAnchor> anchorAt(QPointF p) const;

    void pointerDown(QPointF pos, ulong timestamp);
    void pointerMove(QPointF pos, ulong timestamp);
    void pointerUp(QPointF pos, ulong timestamp);
    void pointerCancel();
    void onLongPressTimeout();
    void tap(QPointF pos);
    void dragBy(double dx);
    double releaseVelocity() const;
    void startFling(double velocity);
    void stopFling();
    void onFlingValue(const QVariant &value);
    void pinchStart();
    void pinchUpdate(double factor);
    void pinchEnd();
    void setHover(QPointF pos);
    void clearHover();

    QPointer<KlineChartController> m_controller;
    QPointer<ChartDrawingController> m_drawings;
    kline::ChartColorSet m_colors;
    kline::ChartLayoutStyle m_style;
    // What the painter reads besides the candles: the view's own copies.
    std::vector<kline::ChartDrawing> m_drawingCopy;
    std::optional<kline::ChartDrawing> m_previewCopy;

    double m_zoomX = 1;
    double m_lastZoom = 1;
    double m_scrollOffset = 0;
    double m_scrollLimit = 0; // of the last layout, to notify its changes
    double m_selectedX = 0;
    double m_selectedY = 0;
    bool m_isScaling = false;
    bool m_isDragging = false;
    bool m_longPressActive = false;
    bool m_tapActive = false;

    Gesture m_gesture = Gesture::none;
    QPointF m_pressPos;
    QPointF m_lastPos;
    std::deque<std::pair<ulong, double>> m_samples; // timestamp, x
    QTimer m_longPressTimer;
    std::unique_ptr<QVariantAnimation> m_fling;
    bool m_touchPinch = false;
    double m_pinchStartDistance = 0;
    double m_nativeScale = 1;

    mutable QMutex m_frameLock;
    std::shared_ptr<const kline::KlineChartFrame> m_frame;
    std::optional<kline::ChartSelection> m_selection;
    bool m_infoShown = false;
};

} // namespace quorvi
