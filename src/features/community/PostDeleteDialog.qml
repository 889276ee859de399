import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Quorvi.Ui

// The confirmation before one's own post is deleted: "Warning", the
// removal tip, Cancel and OK. Only OK confirms (the dialog closes at once,
// the deletion goes on behind it); every other way of closing changes
// nothing.
T.Popup {
    id: dialog
    objectName: "postDeleteDialog"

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
            text: qsTrId("Warning")
        }
        AppText {
            Layout.fillWidth: true
            textStyle: Theme.bodyMediumStyle.withColor(Theme.onSurfaceVariantColor)
            wrapMode: Text.Wrap
            text: qsTrId("community_removeTip")
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.topMargin: 4
            spacing: 12
            Item { Layout.fillWidth: true }
            Tappable {
                id: cancelButton
                objectName: "postDeleteCancel"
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
                objectName: "postDeleteOk"
                implicitWidth: Math.max(88, okLabel.implicitWidth + 40)
                implicitHeight: 40
                onClicked: {
                    dialog.close()
                    dialog.confirmed()
                }
                Rectangle {
                    anchors.fill: parent
                    radius: height / 2
                    color: Theme.appColors.fall
                    InkOverlay { button: okButton }
                }
                AppText {
                    id: okLabel
                    anchors.centerIn: parent
                    textStyle: Theme.labelLargeStyle.withWeight(700).withColor("white")
                    text: qsTrId("OK")
                }
            }
        }
    }
}
