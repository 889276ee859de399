import QtQuick
import Quorvi.Ui

// A stadium pill in its colour: the text on a tint of it with a border.
Rectangle {
    id: pill
    property string text
    property color tone: Theme.primaryColor
    implicitWidth: label.implicitWidth + 20
    implicitHeight: label.implicitHeight + 8
    radius: height / 2
    color: Theme.alpha(tone, Theme.isDarkTheme ? 14 : 10)
    border.width: 1
    border.color: Theme.alpha(tone, 22)
    AppText {
        id: label
        anchors.centerIn: parent
        text: pill.text
        font.letterSpacing: 0.3
        textStyle: Theme.labelSmallStyle.withSize(11).withWeight(800).withColor(pill.tone)
    }
}
