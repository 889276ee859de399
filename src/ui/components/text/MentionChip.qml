import QtQuick
import Quorvi.Ui

// A mentioned group member: "@" and the nickname on a rounded box. While a
// chip is in the view it counts as mentioned: it announces itself on the
// event bus when created and when destroyed.
Rectangle {
    id: chip
    property string nickName
    property string userId
    property appTextStyle style: Theme.bodyMediumStyle

    implicitWidth: label.implicitWidth + 8
    implicitHeight: label.implicitHeight
    radius: 10
    color: Theme.components.mention.background

    AppText {
        id: label
        anchors.centerIn: parent
        textStyle: chip.style.withColor(Theme.components.mention.foreground)
        text: "@" + chip.nickName
    }

    Component.onCompleted: TextMarkup.publishMentionAdded(userId, nickName)
    Component.onDestruction: TextMarkup.publishMentionRemoved(userId, nickName)
}
