import QtQuick
import Quorvi.Ui

// A day without events: the message in small secondary text.
Rectangle {
    id: box
    property string message

    implicitHeight: text.implicitHeight + 28
    radius: 12
    color: Theme.alpha(Theme.onSurfaceColor, 4)
    border.width: 1
    border.color: Theme.alpha(Theme.outlineVariantColor, 30)

    AppText {
        id: text
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.margins: 14
        textStyle: Theme.bodySmallStyle.withColor(Theme.onSurfaceVariantColor)
        text: box.message
        wrapMode: Text.Wrap
    }
}
