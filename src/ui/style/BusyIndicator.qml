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

    // The arc is a type of its own: an id inside contentItem would build
    // this default even where a user of the control gives one of its own.
    component Arc: Shape {
        id: arc
        property bool spinning
        readonly property real stroke: Math.max(2, width / 10)
        antialiasing: true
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
            running: arc.spinning
            loops: Animation.Infinite
            from: 0
            to: 360
            duration: 900
        }
    }

    contentItem: Item {
        implicitWidth: 32
        implicitHeight: 32
        opacity: control.running ? 1 : 0
        visible: opacity > 0
        Behavior on opacity { OpacityAnimator { duration: 200 } }

        Arc {
            anchors.fill: parent
            spinning: control.running && control.visible
        }
    }
}
