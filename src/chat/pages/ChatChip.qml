import QtQuick
import Quorvi.Ui

// A small rounded label of the desktop chat pages (a row's kind, its
// state); `accent` draws it in the primary colour.
Rectangle {
    id: chip
    property string text
    property bool accent: false

    implicitHeight: label.implicitHeight + 8
    implicitWidth: label.implicitWidth + 16
    radius: implicitHeight / 2
    color: accent ? Theme.alpha(Theme.primaryColor, 16) : Theme.alpha(Theme.onSurfaceColor, 6)
    border.width: 1
    border.color: accent ? Theme.alpha(Theme.primaryColor, 40) : Theme.alpha(Theme.outlineVariantColor, 30)

    AppText {
        id: label
        anchors.centerIn: parent
        textStyle: Theme.labelSmallStyle.withWeight(600)
                       .withColor(chip.accent ? Theme.primaryColor : Theme.onSurfaceVariantColor)
        text: chip.text
    }
}
