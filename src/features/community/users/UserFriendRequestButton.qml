import QtQuick
import Quorvi.Ui
import Quorvi.Community

// The wide friend-request button of the user page: "Add Friend" on the
// primary colour, or disabled with "Not Accepting Requests" when the user
// takes none; a white ring in place of the label while a follow or a
// request runs.
Tappable {
    id: button
    objectName: "userFriendRequest"
    property UserDetailController controller
    readonly property bool allowed: controller !== null && controller.profile.addFriend === true
    readonly property bool busy: controller !== null && (controller.followBusy || controller.friendBusy)

    enabled: allowed && !busy
    implicitHeight: width > 600 ? 60 : 48
    onClicked: if (controller) controller.requestFriendship()

    Rectangle {
        anchors.fill: parent
        radius: 12
        color: button.allowed ? Theme.primaryColor : Theme.alpha(Theme.onSurfaceColor, 24)
        InkOverlay { button: button; tint: Theme.onPrimaryColor }
    }
    AppText {
        objectName: "userFriendRequestLabel"
        anchors.centerIn: parent
        visible: !button.busy
        text: button.allowed ? qsTrId("userDetail_applyFriend") : qsTrId("userDetail_notAllowedAdd")
        textStyle: Theme.labelLargeStyle.withWeight(700).withColor(Theme.components.userPage.onBanner)
    }
    ProgressRing {
        anchors.centerIn: parent
        visible: button.busy
        width: 22
        height: 22
        strokeWidth: 3
        color: Theme.components.userPage.onBanner
    }
}
