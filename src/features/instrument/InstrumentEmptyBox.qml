import QtQuick
import Quorvi.Ui

// The empty state of a section: its text centred in a rounded box.
Rectangle {
    id: box
    property string text
    width: parent ? parent.width : 200
    implicitHeight: Math.max(72, label.implicitHeight + 32)
    radius: 18
    color: Theme.alpha(Theme.appCanvasColor, 30)
    AppText {
        id: label
        anchors.centerIn: parent
        width: parent.width - 32
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        text: box.text
        textStyle: Theme.bodyMediumStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 58))
    }
}
