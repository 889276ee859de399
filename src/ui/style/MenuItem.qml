import QtQuick
import QtQuick.Controls.impl
import QtQuick.Templates as T
import Quorvi.Ui

T.MenuItem {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding,
                             implicitIndicatorHeight + topPadding + bottomPadding)

    padding: 10
    horizontalPadding: 14
    spacing: 10
    font: Theme.labelMediumStyle.withLineHeight(0).font
    hoverEnabled: true

    icon.width: 20
    icon.height: 20
    icon.color: Theme.onSurfaceColor

    contentItem: Text {
        // Plain text whatever the label holds (a server's name among them).
        textFormat: Text.PlainText
        readonly property real arrowPadding: control.subMenu && control.arrow ? control.arrow.width + control.spacing : 0
        readonly property real indicatorPadding: control.checkable && control.indicator ? control.indicator.width + control.spacing : 0
        leftPadding: !control.mirrored ? indicatorPadding : arrowPadding
        rightPadding: control.mirrored ? indicatorPadding : arrowPadding
        text: control.text
        font: control.font
        color: control.enabled ? Theme.onSurfaceColor : Theme.alpha(Theme.onSurfaceColor, 38)
        horizontalAlignment: Text.AlignLeft
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }

    indicator: Text {
        textFormat: Text.PlainText
        x: control.mirrored ? control.width - width - control.rightPadding : control.leftPadding
        y: control.topPadding + (control.availableHeight - height) / 2
        visible: control.checkable && control.checked
        text: "check"
        font.family: Theme.iconFontFamily
        font.pixelSize: 18
        color: Theme.primaryColor
    }

    arrow: Text {
        textFormat: Text.PlainText
        x: control.mirrored ? control.leftPadding : control.width - width - control.rightPadding
        y: control.topPadding + (control.availableHeight - height) / 2
        visible: control.subMenu
        text: control.mirrored ? "chevron_left" : "chevron_right"
        font.family: Theme.iconFontFamily
        font.pixelSize: 18
        color: Theme.onSurfaceVariantColor
    }

    background: Rectangle {
        implicitWidth: 180
        implicitHeight: 40
        radius: 10
        color: Theme.onSurfaceColor
        opacity: control.down ? 0.12 : control.highlighted || control.hovered ? 0.07 : 0
    }
}
