import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Quorvi.Ui
import Quorvi.Chat

// The confirmation before a conversation is deleted (hidden from the list
// for good): the conversation's avatar and name above the warning, Cancel
// and OK. Only OK confirms; every other way of closing changes nothing.
T.Popup {
    id: dialog
    objectName: "deleteConversationDialog"

    property string channelId
    property string displayName
    property string avatarUrl
    property string initial

    signal confirmed(string channelId)

    parent: T.Overlay.overlay
    anchors.centerIn: parent
    modal: true
    focus: true
    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside
    width: Math.min(parent ? parent.width - 48 : 340, 360)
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
            text: qsTrId("chat_deleteChat")
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 10
            ChatAvatar {
                size: 28
                url: dialog.avatarUrl
                initial: dialog.initial
                initialStyle: Theme.labelLargeStyle.withWeight(700)
            }
            AppText {
                objectName: "deleteDialogName"
                Layout.fillWidth: true
                textStyle: Theme.titleSmallStyle.withWeight(700)
                text: dialog.displayName
                elide: Text.ElideRight
            }
        }
        AppText {
            Layout.fillWidth: true
            textStyle: Theme.bodyMediumStyle.withColor(Theme.onSurfaceVariantColor)
            wrapMode: Text.Wrap
            text: qsTrId("chat_deleteChatTip")
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.topMargin: 4
            spacing: 12
            Item { Layout.fillWidth: true }
            Tappable {
                id: cancelButton
                objectName: "deleteDialogCancel"
                implicitWidth: cancelLabel.implicitWidth + 32
                implicitHeight: 40
                onClicked: dialog.close()
                InkOverlay { button: cancelButton }
                AppText {
                    id: cancelLabel
                    anchors.centerIn: parent
                    textStyle: Theme.labelLargeStyle.withWeight(700).withColor(Theme.primaryColor)
                    text: qsTrId("Cancel")
                }
            }
            Tappable {
                id: okButton
                objectName: "deleteDialogOk"
                implicitWidth: Math.max(88, okLabel.implicitWidth + 40)
                implicitHeight: 40
                onClicked: {
                    const id = dialog.channelId
                    dialog.close()
                    dialog.confirmed(id)
                }
                Rectangle {
                    anchors.fill: parent
                    radius: height / 2
                    color: Theme.components.chat.deleteConfirm
                    InkOverlay { button: okButton }
                }
                AppText {
                    id: okLabel
                    anchors.centerIn: parent
                    textStyle: Theme.labelLargeStyle.withWeight(700).withColor(Theme.components.chat.onDeleteConfirm)
                    text: qsTrId("OK")
                }
            }
        }
    }
}
