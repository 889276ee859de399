import QtQuick
import Quorvi.Ui

// `count` shimmering placeholder rows: a circle, two bars and, at the right,
// two more bars. The desktop form is larger and more widely spaced.
Column {
    id: list
    property int count: 12
    property bool desktop: false
    readonly property real rowHeight: desktop ? 84 : 68
    spacing: desktop ? 12 : 10

    Repeater {
        model: list.count
        ShimmerBlock {
            required property int index
            width: list.width
            height: list.rowHeight
            radius: list.desktop ? 18 : 14
            color: Theme.alpha(Theme.surfaceVariantColor, 60)
            Rectangle {
                id: circle
                x: 14
                anchors.verticalCenter: parent.verticalCenter
                width: list.desktop ? 44 : 36
                height: width
                radius: width / 2
                color: Theme.surfaceVariantColor
            }
            Column {
                x: circle.x + circle.width + 12
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8
                Rectangle { width: list.width * 0.28; height: 12; radius: 6; color: Theme.surfaceVariantColor }
                Rectangle { width: list.width * 0.18; height: 10; radius: 5; color: Theme.surfaceVariantColor }
            }
            Column {
                anchors.right: parent.right
                anchors.rightMargin: 14
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8
                Rectangle { anchors.right: parent.right; width: list.width * 0.16; height: 12; radius: 6; color: Theme.surfaceVariantColor }
                Rectangle { anchors.right: parent.right; width: list.width * 0.1; height: 10; radius: 5; color: Theme.surfaceVariantColor }
            }
        }
    }
}
