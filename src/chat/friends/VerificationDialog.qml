import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Templates as T
import Quorvi.Ui
import Quorvi.Chat

// The verification message of a friend request: the message field (kept
// for the page's life), Cancel (sends nothing) and OK (sends it; the
// dialog closes when the server accepted it).
T.Popup {
    id: dialog
    objectName: "verificationDialog"

    property AddFriendController controller

    parent: T.Overlay.overlay
    anchors.centerIn: parent
    modal: true
    focus: true
    closePolicy: T.Popup.CloseOnEscape
    width: Math.min(parent ? parent.width - 48 : 360, 400)
    padding: 24
    // A template popup has no size of its own: the content's and the padding.
    implicitHeight: implicitContentHeight + topPadding + bottomPadding

    T.Overlay.modal: Rectangle { color: Theme.components.modal.scrim }
    background: Rectangle {
        radius: Theme.components.dialog.radius
        color: Theme.components.dialog.background
    }

    contentItem: DialogBody {}

    component DialogBody: ColumnLayout {
        spacing: 16
        AppText {
            Layout.fillWidth: true
            textStyle: Theme.titleLargeStyle.withWeight(700)
            wrapMode: Text.Wrap
            text: qsTrId("chat_needToVerify")
        }
        TextArea {
            id: message
            objectName: "verificationField"
            Layout.fillWidth: true
            // One to three lines.
            Layout.preferredHeight: Math.min(Math.max(contentHeight, font.pixelSize * 1.4), font.pixelSize * 4.2)
                                    + topPadding + bottomPadding
            wrapMode: TextEdit.Wrap
            placeholderText: qsTrId("chat_needToVerifyInputTip")
            text: dialog.controller ? dialog.controller.verificationText : ""
            onTextChanged: if (dialog.controller && text !== dialog.controller.verificationText) dialog.controller.verificationText = text
            background: Rectangle {
                radius: 4
                color: "transparent"
                border.width: 1
                border.color: Theme.outlineColor
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            Item { Layout.fillWidth: true }
            Tappable {
                id: cancel
                objectName: "verificationCancel"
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
            ChatActionButton {
                objectName: "verificationOk"
                implicitWidth: 96
                label: qsTrId("OK")
                busy: dialog.controller ? dialog.controller.busy : false
                onClicked: if (dialog.controller) dialog.controller.startSubmit(true)
            }
        }
    }
}
