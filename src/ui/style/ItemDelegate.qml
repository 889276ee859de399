import QtQuick
import QtQuick.Controls.impl
import QtQuick.Templates as T
import Quorvi.Ui

T.ItemDelegate {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding,
                             implicitIndicatorHeight + topPadding + bottomPadding)

    padding: 12
    horizontalPadding: 16
    spacing: 12
    font: Theme.labelMediumStyle.withLineHeight(0).font
    hoverEnabled: true

    icon.width: 22
    icon.height: 22
    icon.color: Theme.onSurfaceColor

    contentItem: Text {
        // Plain text whatever the label holds (a server's name among them).
        textFormat: Text.PlainText
        text: control.text
        font: control.font
        color: control.highlighted ? Theme.primaryColor : Theme.onSurfaceColor
        horizontalAlignment: Text.AlignLeft
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }

    background: Rectangle {
        implicitWidth: 100
        implicitHeight: 44
        radius: 12
        color: control.highlighted ? Theme.alpha(Theme.primaryColor, 12) : Theme.alpha(Theme.onSurfaceColor,
               control.down ? 12 : control.hovered ? 6 : 0)
    }
}
