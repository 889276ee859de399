import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Quorvi.Ui
import Quorvi.Chat

// The question before a contact's card is sent: "Send To", the room's
// avatar and name, the card's contact, Cancel and OK. Only OK confirms.
T.Popup {
    id: dialog
    objectName: "sendCardDialog"

    property string roomName
    property string roomAvatar
    property string contactId
    property string contactName
    property string contactAvatar

    signal confirmed()

    parent: T.Overlay.overlay
    anchors.centerIn: parent
    modal: true
    focus: true
    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside
    width: Math.min(parent ? parent.width - 48 : 340, 360)
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    padding: 24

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
            text: qsTrId("chat_sendTo")
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 10
            ChatAvatar {
                size: 36
                url: dialog.roomAvatar
                initial: dialog.contactInitial(dialog.roomName)
                initialStyle: Theme.labelLargeStyle.withWeight(700)
            }
            AppText {
                objectName: "sendCardRoomName"
                Layout.fillWidth: true
                textStyle: Theme.titleSmallStyle.withWeight(700)
                text: dialog.roomName
                elide: Text.ElideRight
            }
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: cardRow.implicitHeight + 20
            radius: 10
            color: Theme.surfaceVariantColor
            RowLayout {
                id: cardRow
                anchors.fill: parent
                anchors.margins: 10
                spacing: 10
                ChatAvatar {
                    size: 28
                    url: dialog.contactAvatar
                    initial: dialog.contactInitial(dialog.contactName)
                    initialStyle: Theme.labelMediumStyle.withWeight(700)
                }
                AppText {
                    objectName: "sendCardContactName"
                    Layout.fillWidth: true
                    textStyle: Theme.bodyMediumStyle
                    text: "[" + qsTrId("chat_privateContactCard") + "] " + dialog.contactName
                    elide: Text.ElideRight
                }
            }
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.topMargin: 4
            spacing: 12
            Item { Layout.fillWidth: true }
            Tappable {
                id: cancelButton
                objectName: "sendCardCancel"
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
                objectName: "sendCardOk"
                implicitWidth: Math.max(88, okLabel.implicitWidth + 40)
                implicitHeight: 40
                onClicked: {
                    dialog.close()
                    dialog.confirmed()
                }
                Rectangle {
                    anchors.fill: parent
                    radius: height / 2
                    color: Theme.primaryColor
                    InkOverlay { button: okButton }
                }
                AppText {
                    id: okLabel
                    anchors.centerIn: parent
                    textStyle: Theme.labelLargeStyle.withWeight(700).withColor(Theme.onPrimaryColor)
                    text: qsTrId("OK")
                }
            }
        }
    }

    function contactInitial(name) {
        return name && name.length > 0 ? String(name).charAt(0).toUpperCase() : "?"
    }
}
