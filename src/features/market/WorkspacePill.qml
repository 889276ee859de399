import QtQuick
import Quorvi.Ui

// A fully rounded pill of bold primary text on a 10 % primary tint.
Rectangle {
    property alias text: label.text
    implicitWidth: label.implicitWidth + 24
    implicitHeight: label.implicitHeight + 16
    width: implicitWidth
    height: implicitHeight
    radius: height / 2
    color: Theme.alpha(Theme.primaryColor, 10)
    AppText {
        id: label
        anchors.centerIn: parent
        textStyle: Theme.labelMediumStyle.withWeight(700).withColor(Theme.primaryColor)
    }
}
