/*
 * Turns tool choices, mouse positions and placed points into drawings. The chosen tool decides
 * what placeDrawingPoint() does: a horizontal or vertical line is finished by one point, a trend
 * line waits as the pending drawing for its second. drawingPreview() derives the unfinished shape
 * from the pending drawing, the hover anchor and the tool, so nothing about the preview is stored.
 */
#include "chartdrawingcontroller.h"

#include "applogger.h"

namespace quorvi {

namespace {

// Read in both directions, by drawToolName() and toolFromName(); a new tool needs its row here.
constexpr std::pair<kline::ChartDrawTool, const char *> kToolNames[] = {
    {kline::ChartDrawTool::none, "none"},
    {kline::ChartDrawTool::trendLine, "trendLine"},
    {kline::ChartDrawTool::horizontalLine, "horizontalLine"},
    {kline::ChartDrawTool::verticalLine, "verticalLine"},
};

} // namespace

ChartDrawingController::ChartDrawingController(QObject *parent) : QObject(parent) {}

QString ChartDrawingController::drawToolName() const
{
    for (const auto &[tool, name] : kToolNames) {
        if (tool == m_drawTool)
            return QLatin1String(name);
    }
    return QStringLiteral("none");
}

std::optional<kline::ChartDrawTool> ChartDrawingController::toolFromName(QStringView name)
{
    for (const auto &[tool, text] : kToolNames) {
        if (name == QLatin1String(text))
            return tool;
    }
    return std::nullopt;
}

void ChartDrawingController::toggleDrawTool(Tool tool)
{
    setDrawTool(tool == m_drawTool ? Tool::none : tool);
}

void ChartDrawingController::toggleDrawTool(const QString &toolName)
{
    const auto tool = toolFromName(toolName);
    if (!tool) {
        qCWarning(lcChart) << "chart: unknown drawing tool" << toolName;
        return;
    }
    toggleDrawTool(*tool);
}

void ChartDrawingController::setDrawTool(Tool tool)
{
    if (tool == m_drawTool)
        return;
    m_drawTool = tool;
    // A half-placed line doesn't survive a change to another tool. The hover anchor does, so the
    // new tool can show its preview at once.
    if (tool == Tool::none || (m_pending && m_pending->tool != tool))
        m_pending.reset();
    if (tool == Tool::none)
        m_hover.reset();
    Q_EMIT changed();
}

void ChartDrawingController::setHoverAnchor(std::optional<Anchor> anchor)
{
    const bool differs = anchor != m_hover;
    // Stored without a tool too, but then nothing visible depends on it and no signal is sent.
    m_hover = anchor;
    if (differs && m_drawTool != Tool::none)
        Q_EMIT changed();
}

void ChartDrawingController::placeDrawingPoint(Anchor anchor)
{
    switch (m_drawTool) {
    case Tool::none:
        return;
    case Tool::horizontalLine:
    case Tool::verticalLine:
        m_drawings.push_back(Drawing{m_drawTool, anchor, std::nullopt});
        break;
    case Tool::trendLine:
        if (!m_pending || m_pending->tool != Tool::trendLine) {
            m_pending = Drawing{Tool::trendLine, anchor, std::nullopt};
            // The preview starts with no length at the placed point instead of running to an older
            // mouse position.
            m_hover = anchor;
        } else {
            // The tool stays chosen, so the next point starts another trend line.
            Drawing done = *m_pending;
            done.end = anchor;
            m_drawings.push_back(done);
            m_pending.reset();
        }
        break;
    }
    Q_EMIT changed();
}

void ChartDrawingController::undoDrawing()
{
    // A pending line is newer than the finished drawings, so it goes first.
    if (m_pending)
        m_pending.reset();
    else if (m_drawings.empty())
        return;
    else
        m_drawings.pop_back();
    Q_EMIT changed();
}

void ChartDrawingController::clearDrawings()
{
    if (!canClear())
        return;
    m_pending.reset();
    m_drawings.clear();
    Q_EMIT changed();
}

std::optional<kline::ChartDrawing> ChartDrawingController::drawingPreview() const
{
    // Without a hover anchor the preview has a start but no end.
    if (m_pending) {
        Drawing preview = *m_pending;
        if (m_hover)
            preview.end = *m_hover;
        return preview;
    }
    if (m_hover && (m_drawTool == Tool::horizontalLine || m_drawTool == Tool::verticalLine))
        return Drawing{m_drawTool, *m_hover, std::nullopt};
    return std::nullopt;
}

} // namespace quorvi
