import QtQuick
import QtQuick.Controls.impl
import QtQuick.Templates as T
import Quorvi.Ui

// A filled button in the primary colour; `flat` makes it a text button.
T.Button {
    id: control

    readonly property var filled: Theme.components.filledButton
    readonly property var textButton: Theme.components.textButton

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)

    horizontalPadding: flat ? 12 : filled.paddingH
    verticalPadding: flat ? 10 : filled.paddingV
    spacing: 8
    font: flat ? textButton.font : filled.font
    hoverEnabled: true

    readonly property color foreground: !enabled ? filled.disabledForeground
                                        : flat ? textButton.foreground : filled.foreground

    icon.width: 20
    icon.height: 20
    icon.color: foreground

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
        implicitWidth: control.flat ? 48 : 64
        implicitHeight: control.flat ? 40 : control.filled.minHeight
        radius: control.filled.radius
        color: control.flat ? "transparent"
               : control.enabled ? control.filled.background : control.filled.disabledBackground

        // Hover and press: a veil of the content colour.
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: control.foreground
            opacity: control.down ? 0.14 : control.hovered ? 0.08 : 0
            Behavior on opacity { NumberAnimation { duration: 120 } }
        }
        Rectangle {
            anchors.fill: parent
            anchors.margins: -3
            radius: parent.radius + 3
            color: "transparent"
            border.width: 2
            border.color: Theme.alpha(Theme.primaryColor, 60)
            visible: control.visualFocus
        }
    }
}
