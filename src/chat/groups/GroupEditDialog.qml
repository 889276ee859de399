import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Templates as T
import Quorvi.Ui
import Quorvi.Chat

// A one-line edit asked in a dialog: the field starts with initialText;
// OK answers the entered text (accepted), Cancel nothing.
T.Popup {
    id: dialog

    property string title
    property string label
    property string initialText
    signal accepted(string text)

    parent: T.Overlay.overlay
    anchors.centerIn: parent
    modal: true
    focus: true
    closePolicy: T.Popup.CloseOnEscape
    width: Math.min(parent ? parent.width - 48 : 360, 420)
    padding: 24
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    T.Overlay.modal: Rectangle { color: Theme.components.modal.scrim }
    background: Rectangle {
        radius: Theme.components.dialog.radius
        color: Theme.components.dialog.background
    }
    contentItem: EditBody {}

    component EditBody: ColumnLayout {
        spacing: 16
        Connections {
            target: dialog
            function onAboutToShow() { field.text = dialog.initialText }
        }
        AppText {
            Layout.fillWidth: true
            textStyle: Theme.titleLargeStyle.withWeight(700)
            wrapMode: Text.Wrap
            text: dialog.title
        }
        TextField {
            id: field
            objectName: dialog.objectName + "Field"
            Layout.fillWidth: true
            placeholderText: dialog.label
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
                    const text = field.text
                    dialog.close()
                    dialog.accepted(text)
                }
            }
        }
    }
}
