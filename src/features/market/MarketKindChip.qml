import QtQuick
import Quorvi.Ui

// A market kind's chip: filled with the primary colour and a soft shadow
// when selected, a faint neutral fill otherwise; changes ease over 220 ms.
Tappable {
    id: chip
    property string label
    property bool selected: false

    implicitWidth: text.implicitWidth + 24
    implicitHeight: text.implicitHeight + 18
    Accessible.role: Accessible.Button
    Accessible.name: label

    BoxShadow {
        target: fill
        visible: chip.selected
        color: Theme.alpha(Theme.primaryColor, 24)
        offsetY: 4
        blur: 12
    }
    Rectangle {
        id: fill
        anchors.fill: parent
        radius: height / 2
        color: chip.selected ? Theme.primaryColor : HomeStyle.neutralFill
        Behavior on color { ColorAnimation { duration: 220; easing.type: Easing.Bezier; easing.bezierCurve: [0.215, 0.61, 0.355, 1.0, 1, 1] } }
    }
    AppText {
        id: text
        anchors.centerIn: parent
        text: chip.label
        textStyle: Theme.labelLargeStyle.withWeight(700).withColor(chip.selected ? Theme.onPrimaryColor : Theme.onSurfaceColor)
    }
}
