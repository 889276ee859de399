import QtQuick
import QtQuick.Controls.impl
import QtQuick.Templates as T
import Quorvi.Ui

T.Menu {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            contentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             contentHeight + topPadding + bottomPadding)

    margins: 0
    padding: 6
    overlap: 1
    font.family: Theme.fontFamily

    delegate: MenuItem {}

    contentItem: ListView {
        implicitHeight: contentHeight
        model: control.contentModel
        interactive: Window.window
                        ? contentHeight + control.topPadding + control.bottomPadding > Window.window.height
                        : false
        clip: true
        currentIndex: control.currentIndex
    }

    background: Rectangle {
        implicitWidth: 200
        implicitHeight: 40
        color: Theme.components.dialog.background
        radius: 16
        border.width: 1
        border.color: Theme.alpha(Theme.outlineVariantColor, 40)
    }

    T.Overlay.modal: Rectangle {
        color: Theme.alpha(Theme.scheme.scrim, 30)
    }
    T.Overlay.modeless: Rectangle {
        color: "transparent"
    }
}
