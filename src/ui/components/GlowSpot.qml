import QtQuick
import QtQuick.Shapes
import Quorvi.Ui

// A soft glow: a circle filled with a radial gradient from `color` at the
// centre to transparent at the rim. Ignores pointer input.
Shape {
    id: spot
    property real size: 360
    property color color: Theme.components.backdrop.glow

    width: size
    height: size
    enabled: false
    antialiasing: true
    ShapePath {
        strokeColor: "transparent"
        strokeWidth: 0
        fillGradient: RadialGradient {
            centerX: spot.size / 2; centerY: spot.size / 2; centerRadius: spot.size / 2
            focalX: spot.size / 2; focalY: spot.size / 2; focalRadius: 0
            GradientStop { position: 0; color: spot.color }
            GradientStop { position: 1; color: Qt.rgba(spot.color.r, spot.color.g, spot.color.b, 0) }
        }
        PathAngleArc {
            centerX: spot.size / 2; centerY: spot.size / 2
            radiusX: spot.size / 2; radiusY: spot.size / 2
            startAngle: 0; sweepAngle: 360
        }
    }
}
