import QtQuick
import QtQuick.Controls
import Quorvi.Ui
import Quorvi.Community

// Another user's page ("/community/user", {userId, openedFromChat}): the
// desktop layout from 960 px wide, the compact one below, both over the
// opening's own controller, switched at every resize without losing what
// was loaded. Until the profile is in, the loading shape; a first load
// that failed shows its error with a retry. The friend request's message,
// the remark and the removal are asked here, for both layouts.
Item {
    id: page
    objectName: "userDetailPage"

    property var routeArguments: ({})
    property UserDetailController controller: AppNavigator.controllerOf(page) as UserDetailController
    readonly property bool desktop: width >= 960
    // Scroll positions kept across a layout switch.
    property real compactScrollY: 0
    property real desktopScrollY: 0

    function close() {
        Qt.callLater(function() { if (page.visible) AppNavigator.closePage(page) })
    }
    // Message: back to the conversation the page was opened from, else the room.
    function openMessage() {
        if (!controller)
            return
        if (controller.openedFromChat)
            close()
        else
            controller.openChat()
    }
    function editRemark() {
        if (!controller || !controller.hasFriendRow)
            return
        remarkDialog.initialText = controller.currentRemark
        remarkDialog.ask()
    }
    function removeFriend() {
        if (controller && controller.hasFriendRow)
            removeDialog.open()
    }

    Rectangle { anchors.fill: parent; color: page.desktop ? Theme.backgroundColor : Theme.surfaceColor }

    Loader {
        anchors.fill: parent
        sourceComponent: page.desktop ? desktopLayout : compactLayout
    }
    Component {
        id: compactLayout
        UserDetailCompact {
            scrollStore: page
            controller: page.controller
            onCloseRequested: page.close()
            onMessageRequested: page.openMessage()
            onRemarkRequested: page.editRemark()
            onRemoveRequested: page.removeFriend()
        }
    }
    Component {
        id: desktopLayout
        UserDetailDesktop {
            scrollStore: page
            controller: page.controller
            onCloseRequested: page.close()
            onMessageRequested: page.openMessage()
            onRemarkRequested: page.editRemark()
            onRemoveRequested: page.removeFriend()
        }
    }

    Connections {
        target: page.controller
        function onFriendMessageWanted() { messageDialog.ask() }
    }
    UserTextDialog {
        id: messageDialog
        objectName: "friendMessageDialog"
        title: qsTrId("userDetail_applyFriend")
        label: qsTrId("userDetail_applyMsg")
        onAccepted: text => { if (page.controller) page.controller.startFriendRequest(text) }
    }
    UserTextDialog {
        id: remarkDialog
        objectName: "remarkDialog"
        title: qsTrId("userDetail_editRemark")
        label: qsTrId("userDetail_remarkName")
        onAccepted: text => { if (page.controller) page.controller.startSaveRemark(text) }
    }
    RemoveFriendDialog {
        id: removeDialog
        avatar: page.controller ? page.controller.friendAvatar : ""
        name: page.controller ? page.controller.displayName : ""
        onConfirmed: if (page.controller) page.controller.startRemoveFriend()
    }
}
