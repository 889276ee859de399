import QtQuick
import QtQuick.Templates as T
import Quorvi.Ui

// The frame of the instrument's tip dialogs: a modal card over the window,
// closed by a tap outside or Escape.
T.Popup {
    id: popup
    default property alias content: body.data
    property real contentPadding: 20

    modal: true
    focus: true
    parent: T.Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 32 : 420, 420)
    padding: 0
    implicitHeight: implicitContentHeight
    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside

    T.Overlay.modal: Rectangle { color: Theme.components.modal.scrim }
    background: Rectangle {
        color: Theme.components.dialog.background
        radius: Theme.components.dialog.radius
    }
    // The popup's own content list: the dialog's default property is the body.
    contentData: Item {
        anchors.fill: parent
        implicitHeight: body.implicitHeight + 2 * popup.contentPadding
        Column {
            id: body
            x: popup.contentPadding
            y: popup.contentPadding
            width: parent.width - 2 * popup.contentPadding
            spacing: 10
        }
    }
}
