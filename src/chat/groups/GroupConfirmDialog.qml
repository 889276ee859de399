import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Quorvi.Ui
import Quorvi.Chat

// A question: the title and the tip; OK closes it and answers confirmed,
// Cancel closes it.
T.Popup {
    id: dialog

    property string title
    property string tip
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
    contentItem: ConfirmBody {}

    component ConfirmBody: ColumnLayout {
        spacing: 16
        AppText {
            Layout.fillWidth: true
            textStyle: Theme.titleLargeStyle.withWeight(700)
            wrapMode: Text.Wrap
            text: dialog.title
        }
        AppText {
            Layout.fillWidth: true
            textStyle: Theme.bodyMediumStyle.withColor(Theme.onSurfaceVariantColor)
            wrapMode: Text.Wrap
            text: dialog.tip
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            Item { Layout.fillWidth: true }
            Tappable {
                id: cancel
                objectName: dialog.objectName + "Cancel"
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
                objectName: dialog.objectName + "Ok"
                label: qsTrId("OK")
                onClicked: {
                    dialog.close()
                    dialog.confirmed()
                }
            }
        }
    }
}
