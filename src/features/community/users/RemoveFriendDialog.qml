import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Quorvi.Ui
import Quorvi.Community

// "Delete Friend?": the friend's picture and name; Cancel closes, OK
// (white on light red) closes and confirms.
T.Popup {
    id: dialog
    objectName: "removeFriendDialog"

    property string avatar
    property string name
    signal confirmed()

    parent: T.Overlay.overlay
    anchors.centerIn: parent
    modal: true
    focus: true
    closePolicy: T.Popup.CloseOnEscape
    width: Math.min(parent ? parent.width - 48 : 360, 400)
    padding: 24
    implicitHeight: implicitContentHeight + topPadding + bottomPadding

    T.Overlay.modal: Rectangle { color: Theme.components.modal.scrim }
    background: Rectangle {
        radius: Theme.components.dialog.radius
        color: Theme.components.dialog.background
    }

    contentItem: Body {}

    component Body: ColumnLayout {
        spacing: 16
        AppText {
            Layout.fillWidth: true
            textStyle: Theme.titleLargeStyle.withWeight(700)
            text: qsTrId("userDetail_delFriend")
        }
        RowLayout {
            spacing: 10
            UserAvatar { address: dialog.avatar; size: 28 }
            AppText {
                Layout.fillWidth: true
                text: dialog.name
                elide: Text.ElideRight
                textStyle: Theme.bodyLargeStyle
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            Item { Layout.fillWidth: true }
            Tappable {
                id: cancel
                objectName: "removeFriendCancel"
                implicitWidth: cancelLabel.implicitWidth + 32
                implicitHeight: 40
                onClicked: dialog.close()
                InkOverlay { button: cancel }
                AppText {
                    id: cancelLabel
                    anchors.centerIn: parent
                    textStyle: Theme.labelLargeStyle.withWeight(600)
                    text: qsTrId("Cancel")
                }
            }
            FilledPillButton {
                objectName: "removeFriendOk"
                Layout.fillWidth: false
                Layout.preferredWidth: 96
                color: Theme.components.userPage.deleteConfirm
                label: qsTrId("OK")
                onClicked: {
                    dialog.close()
                    dialog.confirmed()
                }
            }
        }
    }
}
