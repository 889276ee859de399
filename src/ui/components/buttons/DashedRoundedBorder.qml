import QtQuick
import QtQuick.Shapes

// A dashed outline along the rounded rectangle of its box, for boxes that
// invite a drop or an upload. Content inside should keep `insets` clear.
Shape {
    id: border
    property real dashLength: 5
    property real gapLength: 3
    property color color: "grey"
    property real strokeWidth: 2
    property real borderRadius: 12
    readonly property real insets: strokeWidth

    readonly property real half: strokeWidth / 2
    readonly property real r: Math.max(0, Math.min(borderRadius, (width - strokeWidth) / 2,
                                                   (height - strokeWidth) / 2))

    antialiasing: true
    ShapePath {
        strokeColor: border.color
        strokeWidth: border.strokeWidth
        fillColor: "transparent"
        strokeStyle: ShapePath.DashLine
        // The pattern is counted in stroke widths.
        dashPattern: [border.dashLength / border.strokeWidth, border.gapLength / border.strokeWidth]
        startX: border.half + border.r
        startY: border.half
        PathLine { x: border.width - border.half - border.r; y: border.half }
        PathArc {
            x: border.width - border.half; y: border.half + border.r
            radiusX: border.r; radiusY: border.r
        }
        PathLine { x: border.width - border.half; y: border.height - border.half - border.r }
        PathArc {
            x: border.width - border.half - border.r; y: border.height - border.half
            radiusX: border.r; radiusY: border.r
        }
        PathLine { x: border.half + border.r; y: border.height - border.half }
        PathArc {
            x: border.half; y: border.height - border.half - border.r
            radiusX: border.r; radiusY: border.r
        }
        PathLine { x: border.half; y: border.half + border.r }
        PathArc {
            x: border.half + border.r; y: border.half
            radiusX: border.r; radiusY: border.r
        }
    }
}
