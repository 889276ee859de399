import QtQuick
import QtQuick.Templates as T
import Quorvi.Ui

// The dialog shown when the system refused a permission (made by
// showPermissionDeniedDialog), which deletes it once it is closed.
T.Popup {
    id: dialog
    objectName: "permissionDeniedDialog"

    property string title
    property string message

    modal: true
    focus: true
    closePolicy: T.Popup.CloseOnEscape
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 48 : 320, 340)
    padding: 24

    T.Overlay.modal: Rectangle { color: Theme.components.modal.scrim }

    background: Rectangle {
        radius: 20
        color: Theme.surfaceColor
    }

    Column {
        anchors.fill: parent
        spacing: 12

        AppText {
            width: parent.width
            textStyle: Theme.titleMediumStyle
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: dialog.title
        }
        AppText {
            width: parent.width
            textStyle: Theme.bodyMediumStyle
            color: Theme.onSurfaceVariantColor
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: dialog.message
        }
        Item { width: 1; height: 4 }
        T.Button {
            id: settingsButton
            objectName: "openSettings"
            width: parent.width
            implicitHeight: 44
            onClicked: {
                PermissionSettings.openAppSettings()
                dialog.close()
            }
            background: Rectangle {
                radius: height / 2
                color: settingsButton.pressed ? Qt.darker(Theme.primaryColor, 1.1) : Theme.primaryColor
            }
            contentItem: AppText {
                textStyle: Theme.labelLargeStyle
                color: Theme.onPrimaryColor
                horizontalAlignment: Text.AlignHCenter
                text: "前往设置"
            }
        }
        T.Button {
            id: dismissButton
            objectName: "dismiss"
            width: parent.width
            implicitHeight: 40
            onClicked: dialog.close()
            background: Item {}
            contentItem: AppText {
                textStyle: Theme.labelLargeStyle
                color: dismissButton.pressed ? Theme.onSurfaceVariantColor : Theme.primaryColor
                horizontalAlignment: Text.AlignHCenter
                text: "我知道了"
            }
        }
    }
}
