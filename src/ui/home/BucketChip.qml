import QtQuick
import Quorvi.Ui

// One market bucket of the option strip.
Tappable {
    id: chip
    property string label
    property bool selected: false
    property bool compact: false

    readonly property real hPadding: compact ? 16 : 20
    implicitWidth: text.implicitWidth + 2 * hPadding
    implicitHeight: Math.max(compact ? 42 : 48, text.implicitHeight + (compact ? 20 : 24))

    BoxShadow {
        target: fill
        color: Theme.alpha(Theme.primaryColor, chip.selected ? 26 : 0)
        offsetY: 4
        blur: 12
    }
    Rectangle {
        id: fill
        anchors.fill: parent
        radius: 14
        color: chip.selected ? Theme.primaryColor : Theme.alpha(Theme.surfaceColor, 56)
        border.width: 1
        border.color: chip.selected ? Theme.primaryColor : HomeStyle.hairline
        Behavior on color { ColorAnimation { duration: 180; easing.type: Easing.Bezier; easing.bezierCurve: HomeStyle.easeOutCurve } }
        Behavior on border.color { ColorAnimation { duration: 180; easing.type: Easing.Bezier; easing.bezierCurve: HomeStyle.easeOutCurve } }
        InkOverlay { button: chip; tint: chip.selected ? Theme.onPrimaryColor : Theme.primaryColor }
    }
    AppText {
        id: text
        anchors.centerIn: parent
        textStyle: Theme.labelLargeStyle.withWeight(700).withSize(chip.compact ? 14 : 15).withLetterSpacing(0.3)
                       .withColor(chip.selected ? Theme.onPrimaryColor : Theme.onSurfaceColor)
        text: chip.label
    }
}
