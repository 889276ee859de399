import QtQuick
import QtQuick.Shapes
import Quorvi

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
    readonly property real r: Math.max(0, Math.min(radius, width / 2 - inset, height / 2 - inset))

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
        startX: box.inset + box.r; startY: box.inset
        PathLine { x: box.width - box.inset - box.r; y: box.inset }
        PathArc { x: box.width - box.inset; y: box.inset + box.r; radiusX: box.r; radiusY: box.r }
        PathLine { x: box.width - box.inset; y: box.height - box.inset - box.r }
        PathArc { x: box.width - box.inset - box.r; y: box.height - box.inset; radiusX: box.r; radiusY: box.r }
        PathLine { x: box.inset + box.r; y: box.height - box.inset }
        PathArc { x: box.inset; y: box.height - box.inset - box.r; radiusX: box.r; radiusY: box.r }
        PathLine { x: box.inset; y: box.inset + box.r }
        PathArc { x: box.inset + box.r; y: box.inset; radiusX: box.r; radiusY: box.r }
    }
}
