import QtQuick
import QtQuick.Layouts
import Quorvi.Ui

// One step of the review timeline: a circle with a line down to the next
// step, and the step's card. Reached steps are amber with dark bold text;
// the others dark grey. Colours and sizes change over 320 ms.
Item {
    id: step
    property string title
    property string content
    property bool isLast: false
    property bool reached: false
    property bool lineReached: false

    readonly property color highlight: Theme.components.copyTrade.accent
    readonly property color inactive: Theme.components.copyTrade.divider
    readonly property real circle: DesignSize.byWidth(56)
    readonly property real gap: isLast ? 0 : DesignSize.byHeight(24)

    implicitHeight: card.implicitHeight + gap
    implicitWidth: 300

    component Eased: ColorAnimation { duration: 320; easing.type: Easing.Bezier; easing.bezierCurve: [0.645, 0.045, 0.355, 1.0, 1, 1] }

    Rectangle {
        id: dot
        objectName: "reviewStepCircle"
        width: step.circle
        height: step.circle
        radius: width / 2
        color: step.reached ? step.highlight : step.inactive
        Behavior on color { Eased {} }
        AppIcon { anchors.centerIn: parent; glyph: Glyphs.assignment; size: parent.width * 0.5; color: Theme.components.copyTrade.stepIcon }
    }
    Rectangle {
        objectName: "reviewStepLine"
        visible: !step.isLast
        anchors.horizontalCenter: dot.horizontalCenter
        y: dot.height + 4
        width: 2
        height: Math.max(0, step.height - y)
        color: step.lineReached ? step.highlight : step.inactive
        Behavior on color { Eased {} }
        Behavior on height { NumberAnimation { duration: 320; easing.type: Easing.Bezier; easing.bezierCurve: [0.645, 0.045, 0.355, 1.0, 1, 1] } }
    }

    // The card: every corner rounded but the top-left one, next to the circle.
    Item {
        id: card
        objectName: "reviewStepCard"
        x: dot.width + DesignSize.byWidth(20)
        width: step.width - x
        implicitHeight: texts.implicitHeight + 2 * DesignSize.byHeight(20)
        height: implicitHeight
        readonly property color fill: step.reached ? step.highlight : step.inactive
        Rectangle { anchors.fill: parent; radius: 14; color: card.fill; Behavior on color { Eased {} } }
        Rectangle { width: 16; height: 16; color: card.fill; Behavior on color { Eased {} } }
        ColumnLayout {
            id: texts
            x: DesignSize.byWidth(24)
            y: DesignSize.byHeight(20)
            width: card.width - 2 * x
            spacing: 4
            AppText {
                Layout.fillWidth: true
                textStyle: Theme.titleSmallStyle.withWeight(700).withColor(step.reached ? Theme.components.copyTrade.reachedText : Theme.components.copyTrade.stepText)
                text: step.title
                wrapMode: Text.Wrap
            }
            AppText {
                Layout.fillWidth: true
                textStyle: Theme.bodySmallStyle.withWeight(step.reached ? 700 : 400).withColor(step.reached ? Theme.components.copyTrade.reachedText : Theme.components.copyTrade.stepText)
                text: step.content
                wrapMode: Text.Wrap
            }
        }
    }
}
