import QtQuick
import QtQuick.Shapes
import Quorvi.Ui

// The circular progress indicator: a turning arc.
Item {
    id: ring
    property color color: Theme.primaryColor
    property real strokeWidth: 4
    property bool running: visible

    implicitWidth: 36
    implicitHeight: 36

    Shape {
        id: shape
        anchors.fill: parent
        antialiasing: true
        ShapePath {
            strokeColor: ring.color
            strokeWidth: ring.strokeWidth
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            PathAngleArc {
                centerX: ring.width / 2
                centerY: ring.height / 2
                radiusX: Math.max(0, ring.width / 2 - ring.strokeWidth / 2)
                radiusY: Math.max(0, ring.height / 2 - ring.strokeWidth / 2)
                startAngle: -90
                sweepAngle: 270
            }
        }
        RotationAnimator on rotation {
            from: 0
            to: 360
            duration: 1100
            loops: Animation.Infinite
            running: ring.running
        }
    }
}
