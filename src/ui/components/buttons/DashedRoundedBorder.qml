import QtQuick
import QtQuick.Shapes
import Quorvi.Ui

// A dashed outline along the rounded rectangle of its box, for boxes that
// invite a drop or an upload. Content inside should keep `insets` clear.
Shape {
    id: border
    property real dashLength: 5
    property real gapLength: 3
    property color color: Theme.components.dashedBorder.color
    property real strokeWidth: 2
    property real borderRadius: 12
    readonly property real insets: strokeWidth

    antialiasing: true
    ShapePath {
        strokeColor: border.color
        strokeWidth: border.strokeWidth
        fillColor: "transparent"
        strokeStyle: ShapePath.DashLine
        // The pattern is counted in stroke widths.
        dashPattern: [border.dashLength / border.strokeWidth, border.gapLength / border.strokeWidth]
        PathSvg { path: ShapePaths.roundedRect(border.width, border.height, border.borderRadius, border.strokeWidth / 2) }
    }
}
