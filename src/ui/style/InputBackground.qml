import QtQuick
import Quorvi.Ui

// The fill and outline of the text inputs: the outline thickens and turns
// primary on focus, red on error.
Rectangle {
    property Item field
    property bool error: false
    readonly property var input: Theme.components.input
    readonly property bool focused: field && field.activeFocus

    implicitWidth: 240
    implicitHeight: 56
    radius: input.radius
    color: input.fill
    border.width: error ? (focused ? input.focusedErrorBorderWidth : input.errorBorderWidth)
                        : (focused ? input.focusedBorderWidth : input.enabledBorderWidth)
    border.color: error ? (focused ? input.focusedErrorBorder : input.errorBorder)
                        : (focused ? input.focusedBorder : input.enabledBorder)
    opacity: field && !field.enabled ? 0.6 : 1
}
