import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Quorvi.Ui

// The community's confirmations (deleting one's own post, sharing a post to
// a friend): a bold title, the content given (a message line by default),
// Cancel and a filled OK. Only OK confirms (the dialog closes at once, the
// work goes on behind it); every other way of closing changes nothing.
T.Popup {
    id: dialog
    objectName: "communityConfirmDialog"

    property string title
    property string message
    property color okColor: Theme.primaryColor
    property color okTextColor: Theme.onPrimaryColor
    // Shown between the title and the buttons instead of the message.
    property Component body: null
    // The object names of the two buttons (tests find them by name).
    property string buttonPrefix: "confirm"

    signal confirmed()

    parent: T.Overlay.overlay
    anchors.centerIn: parent
    modal: true
    focus: true
    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside
    width: Math.min(parent ? parent.width - 48 : 340, 360)
    padding: 24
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
            text: dialog.title
        }
        AppText {
            visible: dialog.body === null
            Layout.fillWidth: true
            textStyle: Theme.bodyMediumStyle.withColor(Theme.onSurfaceVariantColor)
            wrapMode: Text.Wrap
            text: dialog.message
        }
        Loader {
            active: dialog.body !== null
            visible: active
            Layout.fillWidth: true
            sourceComponent: dialog.body
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.topMargin: 4
            spacing: 12
            Item { Layout.fillWidth: true }
            Tappable {
                id: cancelButton
                objectName: dialog.buttonPrefix + "Cancel"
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
                objectName: dialog.buttonPrefix + "Ok"
                implicitWidth: Math.max(88, okLabel.implicitWidth + 40)
                implicitHeight: 40
                onClicked: {
                    dialog.close()
                    dialog.confirmed()
                }
                Rectangle {
                    anchors.fill: parent
                    radius: height / 2
                    color: dialog.okColor
                    InkOverlay { button: okButton }
                }
                AppText {
                    id: okLabel
                    anchors.centerIn: parent
                    textStyle: Theme.labelLargeStyle.withWeight(700).withColor(dialog.okTextColor)
                    text: qsTrId("OK")
                }
            }
        }
    }
}
