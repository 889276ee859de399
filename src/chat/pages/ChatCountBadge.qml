import QtQuick
import Quorvi.Ui

// An unread count as a pill: `text` is the badge's text ("" shows nothing,
// "99+" from 100 on), bold white on the primary colour.
Rectangle {
    id: badge
    property string text
    property real textSize: 11

    visible: text !== ""
    implicitHeight: label.implicitHeight + 4
    implicitWidth: Math.max(implicitHeight, label.implicitWidth + 10)
    radius: implicitHeight / 2
    color: Theme.primaryColor

    AppText {
        id: label
        anchors.centerIn: parent
        textStyle: Theme.labelSmallStyle.withSize(badge.textSize).withWeight(700).withLineHeight(1.0)
                       .withColor(Theme.components.chat.onBadge)
        text: badge.text
    }
}
