import QtQuick
import QtQuick.Controls.impl
import QtQuick.Templates as T
import Quorvi.Ui

// One tab: the selected one in primary.
T.TabButton {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)

    padding: 10
    spacing: 4
    hoverEnabled: true
    font.family: Theme.fontFamily
    font.pixelSize: 13
    font.weight: checked ? Font.Bold : Font.Medium

    readonly property color foreground: checked ? Theme.components.bottomNavigationBar.selected
                                                : Theme.onSurfaceVariantColor
    icon.width: 22
    icon.height: 22
    icon.color: foreground
    display: AbstractButton.TextUnderIcon

    contentItem: Text {
        // Plain text whatever the label holds (a server's name among them).
        textFormat: Text.PlainText
        text: control.text
        font: control.font
        color: control.foreground
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }

    background: Rectangle {
        implicitHeight: 56
        color: Theme.onSurfaceColor
        opacity: control.down ? 0.08 : control.hovered ? 0.04 : 0
    }
}
