import QtQuick
import QtQuick.Templates as T
import Quorvi.Ui
import Quorvi.Trading

// The order sheet as the desktop dialog: inset from the window edges, at
// most 880 x 860, dismissed by a tap outside (no order), closed with the
// entity by OK. Made over the app window by the sheet's presenter, which
// deletes it once closed().
T.Popup {
    id: popup
    objectName: "orderSheetDialog"
    required property OrderSheetController sheet
    signal dismissedWithoutOrder()

    modal: true
    focus: true
    closePolicy: T.Popup.CloseOnPressOutside | T.Popup.CloseOnEscape
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 56 : 880, 880)
    height: Math.min(parent ? parent.height - 44 : 860, 860)
    padding: 0
    T.Overlay.modal: Rectangle { color: Theme.components.modal.scrim }

    background: Rectangle {
        radius: 28
        color: Theme.surfaceColor
    }
    contentItem: OrderSheetView {
        sheet: popup.sheet
        isDialog: true
        clip: true
        onDismissed: popup.close()
    }

    Connections {
        target: popup.sheet
        function onSubmitted() { popup.close() }
    }
    onClosed: if (!popup.sheet.hasResult) popup.dismissedWithoutOrder()
}
