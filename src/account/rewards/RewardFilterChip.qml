import QtQuick
import Quorvi.Ui

// A filter of the reward details: a pill, bold gold on a gold tint with a
// gold border while selected; the change of look takes 180 ms.
Tappable {
    id: chip
    property string label
    property bool selected: false
    readonly property color gold: Theme.components.rewards.gold
    readonly property bool desktop: ScreenAdapter.desktop

    implicitWidth: text.implicitWidth + 2 * (desktop ? 16 : ScreenAdapter.w(14))
    implicitHeight: desktop ? 36 : Math.max(32, ScreenAdapter.h(34))
    Accessible.role: Accessible.Button
    Accessible.name: label
    Accessible.checked: selected

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: chip.selected ? Theme.alpha(chip.gold, 16) : Theme.alpha(Theme.onSurfaceColor, 5)
        border.width: 1
        border.color: chip.selected ? chip.gold : Theme.alpha(Theme.outlineVariantColor, 24)
        Behavior on color { ColorAnimation { duration: 180 } }
        Behavior on border.color { ColorAnimation { duration: 180 } }
        InkOverlay { button: chip; tint: chip.gold }
    }
    AppText {
        id: text
        objectName: "chipLabel"
        anchors.centerIn: parent
        textStyle: Theme.labelLargeStyle.withWeight(chip.selected ? 700 : 400)
                       .withColor(chip.selected ? chip.gold : Theme.onSurfaceColor)
        text: chip.label
    }
}
