import QtQuick
import QtQuick.Controls.impl
import QtQuick.Templates as T
import Quorvi.Ui

T.CheckBox {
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
        implicitWidth: 20
        implicitHeight: 20
        x: control.text ? (control.mirrored ? control.width - width - control.rightPadding : control.leftPadding)
                        : control.leftPadding + (control.availableWidth - width) / 2
        y: control.topPadding + (control.availableHeight - height) / 2
        radius: 5
        readonly property bool on: control.checkState !== Qt.Unchecked
        color: on ? Theme.primaryColor : "transparent"
        border.width: on ? 0 : 2
        border.color: Theme.onSurfaceVariantColor
        opacity: control.enabled ? 1 : 0.4

        Text {
            textFormat: Text.PlainText
            anchors.centerIn: parent
            visible: control.checkState === Qt.Checked
            text: "check"
            font.family: Theme.iconFontFamily
            font.pixelSize: 16
            color: Theme.onPrimaryColor
        }
        Rectangle {
            anchors.centerIn: parent
            visible: control.checkState === Qt.PartiallyChecked
            width: 10
            height: 2
            color: Theme.onPrimaryColor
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
