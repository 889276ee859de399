import QtQuick
import QtQuick.Templates as T
import Quorvi.Ui

// A floating panel on the dialog colour.
T.Popup {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            contentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             contentHeight + topPadding + bottomPadding)

    padding: 16
    font.family: Theme.fontFamily

    background: Rectangle {
        color: Theme.components.dialog.background
        radius: 18
        border.width: 1
        border.color: Theme.alpha(Theme.outlineVariantColor, 40)
    }

    T.Overlay.modal: Rectangle {
        color: Theme.alpha(Theme.scheme.scrim, 50)
    }
    T.Overlay.modeless: Rectangle {
        color: Theme.alpha(Theme.scheme.scrim, 12)
    }
}
