import QtQuick
import Quorvi.Ui

// A small status label on a rounded canvas tint.
Rectangle {
    id: pill
    property string text

    implicitWidth: label.implicitWidth + 20
    implicitHeight: label.implicitHeight + 12
    radius: height / 2
    color: Theme.alpha(Theme.appCanvasColor, 28)

    AppText {
        id: label
        anchors.centerIn: parent
        textStyle: Theme.labelSmallStyle.withWeight(700).withColor(Theme.alpha(Theme.onSurfaceColor, 72))
        text: pill.text
    }
}
