import QtQuick
import Quorvi.Ui

// A pill button of the market workspace's header: a 16-unit icon, 6 units
// and a bold 12-unit label on a translucent canvas fill with a thin border.
Tappable {
    id: button
    property string glyph
    property string label

    implicitWidth: row.implicitWidth + 28
    implicitHeight: 38
    Accessible.role: Accessible.Button
    Accessible.name: label

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: Theme.alpha(Theme.appCanvasColor, 40)
        border.width: 1
        border.color: Theme.alpha(Theme.outlineVariantColor, 30)
    }
    Row {
        id: row
        anchors.centerIn: parent
        spacing: 6
        AppIcon { anchors.verticalCenter: parent.verticalCenter; glyph: button.glyph; size: 16; color: Theme.primaryColor }
        AppText {
            anchors.verticalCenter: parent.verticalCenter
            text: button.label
            textStyle: Theme.labelLargeStyle.withSize(12).withWeight(700)
        }
    }
}
