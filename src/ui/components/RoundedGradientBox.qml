import QtQuick
import QtQuick.Shapes
import Quorvi.Ui

// A rounded box filled with a linear gradient from its top-left to its
// bottom-right corner through three evenly spaced colours, with an
// optional 1-px border. (Rectangle gradients run only along one axis.)
Shape {
    id: box
    property real radius: 0
    property color startColor: "transparent"
    property color endColor: "transparent"
    property color midColor: ColorBlend.mix(startColor, endColor, 0.5)
    property color borderColor: "transparent"
    property real borderWidth: 0

    readonly property real inset: borderWidth / 2

    antialiasing: true
    ShapePath {
        strokeColor: box.borderWidth > 0 ? box.borderColor : "transparent"
        strokeWidth: box.borderWidth
        fillGradient: LinearGradient {
            x1: 0; y1: 0; x2: box.width; y2: box.height
            GradientStop { position: 0.0; color: box.startColor }
            GradientStop { position: 0.5; color: box.midColor }
            GradientStop { position: 1.0; color: box.endColor }
        }
        PathSvg { path: ShapePaths.roundedRect(box.width, box.height, box.radius, box.inset) }
    }
}
