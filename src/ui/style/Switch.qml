import QtQuick
import QtQuick.Controls.impl
import QtQuick.Templates as T
import Quorvi.Ui

// A switch with a 52 x 32 track: primary with a light thumb when on, an
// outlined track with a small thumb when off.
T.Switch {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding,
                             implicitIndicatorHeight + topPadding + bottomPadding)

    padding: 4
    spacing: 10
    hoverEnabled: true

    indicator: Rectangle {
        implicitWidth: 52
        implicitHeight: 32
        x: control.text ? (control.mirrored ? control.width - width - control.rightPadding : control.leftPadding)
                        : control.leftPadding + (control.availableWidth - width) / 2
        y: control.topPadding + (control.availableHeight - height) / 2
        radius: height / 2
        color: control.checked ? Theme.primaryColor : Theme.surfaceVariantColor
        border.width: control.checked ? 0 : 2
        border.color: Theme.outlineColor
        opacity: control.enabled ? 1 : 0.4

        Rectangle {
            readonly property real size: control.checked || control.down ? 24 : 16
            width: size
            height: size
            radius: size / 2
            x: control.visualPosition * (parent.width - 32) + (32 - size) / 2
            y: (parent.height - size) / 2
            color: control.checked ? Theme.onPrimaryColor : Theme.outlineColor
            Behavior on x {
                enabled: !control.down
                NumberAnimation { duration: 150; easing.type: Easing.OutCubic }
            }
        }
    }

    contentItem: CheckLabel {
        textFormat: Text.PlainText
        leftPadding: control.indicator && !control.mirrored ? control.indicator.width + control.spacing : 0
        rightPadding: control.indicator && control.mirrored ? control.indicator.width + control.spacing : 0
        text: control.text
        font: Theme.bodyMediumStyle.font
        color: Theme.onSurfaceColor
    }
}
