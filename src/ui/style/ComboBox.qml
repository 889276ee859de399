import QtQuick
import QtQuick.Controls.impl
import QtQuick.Templates as T
import Quorvi.Ui

// A drop-down field in the look of the text inputs; its list opens on the
// dialog colour.
T.ComboBox {
    id: control

    readonly property var input: Theme.components.input

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding,
                             implicitIndicatorHeight + topPadding + bottomPadding)

    padding: 14
    leftPadding: 18
    rightPadding: 18 + (indicator ? indicator.width + spacing : 0)
    spacing: 8
    font: Theme.bodyLargeStyle.withLineHeight(0).font
    hoverEnabled: true

    delegate: ItemDelegate {
        required property var model
        required property int index
        width: ListView.view.width
        text: model[control.textRole]
        highlighted: control.highlightedIndex === index
        font.weight: control.currentIndex === index ? Font.DemiBold : Font.Normal
    }

    indicator: Text {
        textFormat: Text.PlainText
        x: control.mirrored ? control.padding : control.width - width - 14
        y: control.topPadding + (control.availableHeight - height) / 2
        text: "expand_more"
        font.family: Theme.iconFontFamily
        font.pixelSize: 22
        color: Theme.onSurfaceVariantColor
    }

    contentItem: T.TextField {
        text: control.editable ? control.editText : control.displayText
        enabled: control.editable
        autoScroll: control.editable
        readOnly: control.down
        inputMethodHints: control.inputMethodHints
        validator: control.validator
        selectByMouse: control.selectTextByMouse
        font: control.font
        color: Theme.onSurfaceColor
        selectionColor: Theme.alpha(Theme.primaryColor, 40)
        selectedTextColor: Theme.onSurfaceColor
        verticalAlignment: Text.AlignVCenter
    }

    background: InputBackground {
        implicitWidth: 200
        implicitHeight: 52
        field: control
    }

    popup: T.Popup {
        y: control.height + 4
        width: control.width
        height: Math.min(contentItem.implicitHeight + 12, control.Window.height - topMargin - bottomMargin)
        topMargin: 6
        bottomMargin: 6
        padding: 6

        contentItem: ListView {
            clip: true
            implicitHeight: contentHeight
            model: control.delegateModel
            currentIndex: control.highlightedIndex
            highlightMoveDuration: 0
        }

        background: Rectangle {
            color: Theme.components.dialog.background
            radius: 16
            border.width: 1
            border.color: Theme.alpha(Theme.outlineVariantColor, 40)
        }
    }
}
