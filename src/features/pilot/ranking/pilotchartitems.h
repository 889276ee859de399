#pragma once

#include "pilotchartgeometry.h"
#include "timing.h"

#include <QColor>
#include <QQuickPaintedItem>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace quorvi {

// The pilot charts' painters. Each lays its geometry out in updatePolish()
// (pilotchartgeometry.h) whenever its data, colours or size change, and
// paint() only replays the laid-out geometry. New data on a chart already
// shown moves there in 150 ms (ChartChange); a new size or layoutNow()
// takes the new geometry at once.

// The clock of one chart's data change: polishes and repaints its item
// about every frame until the change is over.
class ChartChange : public QObject {
    Q_OBJECT
public:
    static constexpr int kDurationMs = 150;

    explicit ChartChange(QQuickItem *item);
    void begin();
    void stop();
    bool running() const { return m_running; }
    // 0 .. 1 since begin() (1 when not running).
    double progress() const;

private:
    QQuickItem *m_item;
    AppTimer *m_ticker;
    qint64 m_startMs = 0;
    bool m_running = false;
};

// One trend line: a copiers series (unsigned) or a profit-loss series
// (signed, with its zero line and the horizontal grid). The pointer picks
// the nearest spot within 50 px; the host draws the tooltip from
// touchedIndex, touchedX, touchedY, touchedText and touchedColor.
class PilotTrendChartItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList values READ values WRITE setValues NOTIFY valuesChanged)
    Q_PROPERTY(bool signedSeries READ signedSeries WRITE setSignedSeries NOTIFY styleChanged)
    Q_PROPERTY(QColor lineColor READ lineColor WRITE setLineColor NOTIFY styleChanged)
    Q_PROPERTY(QColor gridColor READ gridColor WRITE setGridColor NOTIFY styleChanged)
    Q_PROPERTY(QColor labelColor READ labelColor WRITE setLabelColor NOTIFY styleChanged)
    Q_PROPERTY(QColor zeroLineColor READ zeroLineColor WRITE setZeroLineColor NOTIFY styleChanged)
    Q_PROPERTY(qreal labelWidth READ labelWidth WRITE setLabelWidth NOTIFY styleChanged)
    Q_PROPERTY(qreal labelPixelSize READ labelPixelSize WRITE setLabelPixelSize NOTIFY styleChanged)
    Q_PROPERTY(qreal markerRadius READ markerRadius WRITE setMarkerRadius NOTIFY styleChanged)
    Q_PROPERTY(int touchedIndex READ touchedIndex WRITE setTouchedIndex NOTIFY touchedChanged)
    Q_PROPERTY(qreal touchedX READ touchedX NOTIFY touchedChanged)
    Q_PROPERTY(qreal touchedY READ touchedY NOTIFY touchedChanged)
    Q_PROPERTY(QString touchedText READ touchedText NOTIFY touchedChanged)
    Q_PROPERTY(QColor touchedColor READ touchedColor NOTIFY touchedChanged)

public:
    static constexpr unsigned kRise = 0xFF00B670;
    static constexpr unsigned kLossSpot = 0xFFFF6B6B;

    explicit PilotTrendChartItem(QQuickItem *parent = nullptr);

    QVariantList values() const;
    void setValues(const QVariantList &values);
    bool signedSeries() const { return m_signed; }
    void setSignedSeries(bool value);
    QColor lineColor() const { return m_lineColor; }
    void setLineColor(const QColor &c);
    QColor gridColor() const { return m_gridColor; }
    void setGridColor(const QColor &c);
    QColor labelColor() const { return m_labelColor; }
    void setLabelColor(const QColor &c);
    QColor zeroLineColor() const { return m_zeroLineColor; }
    void setZeroLineColor(const QColor &c);
    qreal labelWidth() const { return m_style.labelWidth; }
    void setLabelWidth(qreal w);
    qreal labelPixelSize() const { return m_labelPixelSize; }
    void setLabelPixelSize(qreal s);
    qreal markerRadius() const { return m_markerRadius; }
    void setMarkerRadius(qreal r);

    int touchedIndex() const { return m_touched; }
    void setTouchedIndex(int index);
    qreal touchedX() const;
    qreal touchedY() const;
    QString touchedText() const;
    QColor touchedColor() const;

    // Lays out now, at the end of any change (tests; the scene lays out
    // before each frame).
    void layoutNow();
    // The geometry drawn (during a change, part of the way to the new data's).
    const TrendChartGeometry &geometry() const { return m_geometry; }
    bool changing() const { return m_change->running(); }
    // The spot nearest to a point of the item within 50 px, or -1.
    Q_INVOKABLE int spotAt(qreal x, qreal y) const;

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void valuesChanged();
    void styleChanged();
    void touchedChanged();

protected:
    void updatePolish() override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void hoverMoveEvent(QHoverEvent *event) override;
    void hoverLeaveEvent(QHoverEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void relayout();
    void step();

    QList<double> m_values;
    bool m_signed = false;
    QColor m_lineColor{QColor::fromRgba(kRise)};
    QColor m_gridColor{Qt::gray};
    QColor m_labelColor{Qt::gray};
    QColor m_zeroLineColor{0xBB, 0xC9, 0xC9, 178};
    qreal m_labelPixelSize = 11;
    qreal m_markerRadius = 6;
    TrendChartStyle m_style;
    TrendChartGeometry m_geometry; // drawn
    TrendChartGeometry m_from;     // drawn when the data changed
    ChartChange *m_change;
    bool m_shown = false;          // laid out at a size once
    bool m_dataChanged = false;
    int m_touched = -1;
};

// The distribution donut: one ring slice per value above 0, coloured by
// its entry's position (distributionPaletteColor), 1 px apart, each edged
// in edgeColor. Nothing but the track ring when no value is above 0.
class DistributionDonutItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList values READ values WRITE setValues NOTIFY valuesChanged)
    Q_PROPERTY(qreal ringWidth READ ringWidth WRITE setRingWidth NOTIFY styleChanged)
    Q_PROPERTY(QColor edgeColor READ edgeColor WRITE setEdgeColor NOTIFY styleChanged)
    Q_PROPERTY(QColor trackColor READ trackColor WRITE setTrackColor NOTIFY styleChanged)
    Q_PROPERTY(int sliceCount READ sliceCount NOTIFY valuesChanged)

public:
    explicit DistributionDonutItem(QQuickItem *parent = nullptr);

    QVariantList values() const;
    void setValues(const QVariantList &values);
    qreal ringWidth() const { return m_ringWidth; }
    void setRingWidth(qreal w);
    QColor edgeColor() const { return m_edgeColor; }
    void setEdgeColor(const QColor &c);
    QColor trackColor() const { return m_trackColor; }
    void setTrackColor(const QColor &c);
    int sliceCount() const { return int(layoutDonut(m_values, 0).size()); }

    void layoutNow();
    const std::vector<DonutSlice> &slices() const { return m_slices; }
    bool changing() const { return m_change->running(); }

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void valuesChanged();
    void styleChanged();

protected:
    void updatePolish() override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    void relayout();
    void step();
    std::vector<DonutSlice> targetSlices() const;

    QList<double> m_values;
    qreal m_ringWidth = 24;
    QColor m_edgeColor{Qt::white};
    QColor m_trackColor{Qt::transparent};
    std::vector<DonutSlice> m_slices; // drawn
    std::vector<DonutSlice> m_from;
    ChartChange *m_change;
    bool m_shown = false;
    bool m_dataChanged = false;
};

// The profit-loss bars: a profit and a loss bar per day over a grid of six
// steps, the counts on the left and the days under their bars. Its
// implicitWidth is the chart's whole width, wider than viewportWidth once
// more than seven days scroll.
class ProfitLossBarsItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    // [{label, profitCount, lossCount}]
    Q_PROPERTY(QVariantList days READ days WRITE setDays NOTIFY daysChanged)
    Q_PROPERTY(qreal viewportWidth READ viewportWidth WRITE setViewportWidth NOTIFY styleChanged)
    Q_PROPERTY(bool scrollAtLeastViewport READ scrollAtLeastViewport WRITE setScrollAtLeastViewport NOTIFY styleChanged)
    Q_PROPERTY(bool compact READ compact WRITE setCompact NOTIFY styleChanged)
    Q_PROPERTY(QColor profitColor READ profitColor WRITE setProfitColor NOTIFY styleChanged)
    Q_PROPERTY(QColor lossColor READ lossColor WRITE setLossColor NOTIFY styleChanged)
    Q_PROPERTY(QColor gridColor READ gridColor WRITE setGridColor NOTIFY styleChanged)
    Q_PROPERTY(QColor labelColor READ labelColor WRITE setLabelColor NOTIFY styleChanged)
    Q_PROPERTY(bool scrolls READ scrolls NOTIFY laidOut)
    Q_PROPERTY(int maxY READ maxY NOTIFY laidOut)

public:
    static constexpr unsigned kProfit = 0xFFF59E0B;
    static constexpr unsigned kLoss = 0xFF14B8A6;

    explicit ProfitLossBarsItem(QQuickItem *parent = nullptr);

    QVariantList days() const { return m_dayMaps; }
    void setDays(const QVariantList &days);
    qreal viewportWidth() const { return m_viewportWidth; }
    void setViewportWidth(qreal w);
    bool scrollAtLeastViewport() const { return m_scrollAtLeastViewport; }
    void setScrollAtLeastViewport(bool on);
    bool compact() const { return m_compact; }
    void setCompact(bool on);
    QColor profitColor() const { return m_profitColor; }
    void setProfitColor(const QColor &c);
    QColor lossColor() const { return m_lossColor; }
    void setLossColor(const QColor &c);
    QColor gridColor() const { return m_gridColor; }
    void setGridColor(const QColor &c);
    QColor labelColor() const { return m_labelColor; }
    void setLabelColor(const QColor &c);
    bool scrolls() const { return m_target.scrolls; }
    int maxY() const { return m_target.maxY; }

    void layoutNow();
    const ProfitLossBarsGeometry &geometry() const { return m_geometry; }
    bool changing() const { return m_change->running(); }
    // The desktop and the compact sizes.
    static ProfitLossBarsStyle style(bool compact);

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void daysChanged();
    void styleChanged();
    void laidOut();

protected:
    void updatePolish() override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    void relayout();
    void layoutTarget();
    void step();

    QVariantList m_dayMaps;
    std::vector<ProfitLossBarDay> m_days;
    qreal m_viewportWidth = 0;
    bool m_scrollAtLeastViewport = false;
    bool m_compact = false;
    QColor m_profitColor{QColor::fromRgba(kProfit)};
    QColor m_lossColor{QColor::fromRgba(kLoss)};
    QColor m_gridColor{255, 255, 255, 77};
    QColor m_labelColor{0xBB, 0xC9, 0xC9};
    ProfitLossBarsGeometry m_geometry; // drawn
    ProfitLossBarsGeometry m_target;
    ProfitLossBarsGeometry m_from;
    ChartChange *m_change;
    bool m_shown = false;
    bool m_dataChanged = false;
};

} // namespace quorvi
