import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Templates as T
import Quorvi.Ui

// A question with one line of text: the friend request's message and the
// friend's remark. Cancel closes; OK closes and hands the text as it stands.
T.Popup {
    id: dialog

    property string title
    property string label
    property string initialText
    // The field's text as it stands.
    property string currentText
    signal accepted(string text)

    function ask() {
        dialog.currentText = dialog.initialText
        open()
    }
    function accept() {
        const text = dialog.currentText
        close()
        accepted(text)
    }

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
            wrapMode: Text.Wrap
            text: dialog.title
        }
        TextField {
            id: field
            objectName: "userDialogField"
            Layout.fillWidth: true
            placeholderText: dialog.label
            focus: true
            text: dialog.currentText
            onTextEdited: dialog.currentText = text
            onAccepted: dialog.accept()
            background: Rectangle {
                radius: 4
                color: "transparent"
                border.width: 1
                border.color: field.activeFocus ? Theme.primaryColor : Theme.outlineColor
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            Item { Layout.fillWidth: true }
            Tappable {
                id: cancel
                objectName: "userDialogCancel"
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
                objectName: "userDialogOk"
                Layout.fillWidth: false
                Layout.preferredWidth: 96
                label: qsTrId("OK")
                onClicked: dialog.accept()
            }
        }
    }
}
