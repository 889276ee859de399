import QtQuick
import QtQuick.Shapes
import QtQuick.Templates as T
import Quorvi.Ui

// A turning arc in the primary colour.
T.BusyIndicator {
    id: control

    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding

    padding: 4

    contentItem: Item {
        implicitWidth: 32
        implicitHeight: 32
        opacity: control.running ? 1 : 0
        visible: opacity > 0
        Behavior on opacity { OpacityAnimator { duration: 200 } }

        Shape {
            id: arc
            anchors.fill: parent
            antialiasing: true
            readonly property real stroke: Math.max(2, width / 10)
            ShapePath {
                strokeColor: Theme.primaryColor
                strokeWidth: arc.stroke
                fillColor: "transparent"
                capStyle: ShapePath.RoundCap
                PathAngleArc {
                    centerX: arc.width / 2
                    centerY: arc.height / 2
                    radiusX: arc.width / 2 - arc.stroke
                    radiusY: arc.height / 2 - arc.stroke
                    startAngle: 0
                    sweepAngle: 270
                }
            }
            RotationAnimator on rotation {
                running: control.running && control.visible
                loops: Animation.Infinite
                from: 0
                to: 360
                duration: 900
            }
        }
    }
}
