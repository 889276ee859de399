import QtQuick
import QtQuick.Controls.impl
import QtQuick.Templates as T
import Quorvi.Ui

// An icon or short text button without a fill.
T.ToolButton {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)

    padding: 8
    spacing: 6
    hoverEnabled: true
    font.family: Theme.fontFamily
    font.pixelSize: 15
    font.weight: Font.DemiBold

    readonly property color foreground: control.checked ? Theme.primaryColor : Theme.onSurfaceColor

    icon.width: 22
    icon.height: 22
    icon.color: foreground

    contentItem: Text {
        // Plain text whatever the label holds (a server's name among them).
        textFormat: Text.PlainText
        text: control.text
        font: control.font
        color: control.enabled ? control.foreground : Theme.alpha(control.foreground, 38)
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }

    background: Rectangle {
        implicitWidth: 40
        implicitHeight: 40
        radius: 12
        color: control.foreground
        opacity: control.down ? 0.14 : control.hovered ? 0.08 : 0
    }
}
