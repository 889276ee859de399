#pragma once

#include "klinechartframe.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <vector>

namespace quorvi {

// The user's drawings on one chart: the chosen tool, the finished drawings,
// a trend line whose second point is still to be placed and the anchor
// under the mouse while a tool is chosen. Anchors name candles by time, so
// drawings keep their place when older candles come in front and fall on
// the nearest candle of another interval. Every change that the operations
// announce emits changed(); the chart view and the panel's tools follow it.
class ChartDrawingController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the chart controller")
    // "none", "trendLine", "horizontalLine", "verticalLine".
    Q_PROPERTY(QString drawTool READ drawToolName NOTIFY changed)
    Q_PROPERTY(bool drawingMode READ drawingMode NOTIFY changed)
    Q_PROPERTY(bool canUndo READ canUndo NOTIFY changed)
    Q_PROPERTY(bool canClear READ canClear NOTIFY changed)

public:
    using Tool = kline::ChartDrawTool;
    using Anchor = kline::ChartAnchor;
    using Drawing = kline::ChartDrawing;

    explicit ChartDrawingController(QObject *parent = nullptr);

    Tool drawTool() const { return m_drawTool; }
    QString drawToolName() const;
    bool drawingMode() const { return m_drawTool != Tool::none; }
    const std::vector<Drawing> &drawings() const { return m_drawings; }
    const std::optional<Drawing> &pendingTrendLine() const { return m_pending; }
    const std::optional<Anchor> &hoverAnchor() const { return m_hover; }

    // The chosen tool again leaves drawing mode; another one is chosen.
    void toggleDrawTool(Tool tool);
    Q_INVOKABLE void toggleDrawTool(const QString &toolName);
    void setDrawTool(Tool tool);
    // Notifies only in drawing mode and only when the anchor changed.
    void setHoverAnchor(std::optional<Anchor> anchor);
    void placeDrawingPoint(Anchor anchor);
    // Drops the pending trend line, else the newest drawing.
    Q_INVOKABLE void undoDrawing();
    Q_INVOKABLE void clearDrawings();
    bool canUndo() const { return m_pending || !m_drawings.empty(); }
    bool canClear() const { return canUndo(); }

    // What the painter shows while a drawing is placed: the pending trend
    // line up to the mouse, or the horizontal or vertical line under it.
    std::optional<Drawing> drawingPreview() const;

    // The tool of a name ("trendLine", ...); none for an unknown name.
    static std::optional<Tool> toolFromName(QStringView name);

Q_SIGNALS:
    void changed();

private:
    Tool m_drawTool = Tool::none;
    std::vector<Drawing> m_drawings;
    std::optional<Drawing> m_pending;
    std::optional<Anchor> m_hover;
};

} // namespace quorvi
