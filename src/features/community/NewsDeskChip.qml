import QtQuick
import Quorvi.Ui

// A small text chip of the News Desk: the text (weight 700) in a pill with
// a light fill and a thin border.
Rectangle {
    id: chip
    property string text

    implicitWidth: label.implicitWidth + 20
    implicitHeight: label.implicitHeight + 10
    radius: height / 2
    color: Theme.alpha(Theme.primaryColor, 8)
    border.width: 1
    border.color: Theme.alpha(Theme.primaryColor, 22)

    AppText {
        id: label
        anchors.centerIn: parent
        width: Math.min(implicitWidth, chip.width - 20)
        text: chip.text
        elide: Text.ElideRight
        maximumLineCount: 1
        textStyle: Theme.labelMediumStyle.withWeight(700)
    }
}
