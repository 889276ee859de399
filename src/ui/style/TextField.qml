import QtQuick
import QtQuick.Controls.impl
import QtQuick.Templates as T
import Quorvi.Ui

// A filled text field with a rounded outline. `error` marks the entry as
// invalid (red outline).
T.TextField {
    id: control

    property bool error: false
    readonly property var input: Theme.components.input

    implicitWidth: implicitBackgroundWidth + leftInset + rightInset
                   || Math.max(contentWidth, placeholder.implicitWidth) + leftPadding + rightPadding
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             contentHeight + topPadding + bottomPadding,
                             placeholder.implicitHeight + topPadding + bottomPadding)

    padding: input.padding
    font: Theme.bodyLargeStyle.withLineHeight(0).font
    color: Theme.onSurfaceColor
    selectionColor: Theme.alpha(Theme.primaryColor, 40)
    selectedTextColor: Theme.onSurfaceColor
    placeholderTextColor: input.hintColor
    verticalAlignment: TextInput.AlignVCenter
    selectByMouse: true

    PlaceholderText {
        textFormat: Text.PlainText
        id: placeholder
        x: control.leftPadding
        y: control.topPadding
        width: control.width - (control.leftPadding + control.rightPadding)
        height: control.height - (control.topPadding + control.bottomPadding)
        text: control.placeholderText
        font: control.font
        color: control.placeholderTextColor
        verticalAlignment: control.verticalAlignment
        visible: !control.length && !control.preeditText
        elide: Text.ElideRight
        renderType: control.renderType
    }

    background: InputBackground {
        field: control
        error: control.error
    }
}
