import QtQuick
import Quorvi.Ui

// The value at the end of a settings row: one line, end-aligned, at most
// `maxWidth` wide and cut with an ellipsis beyond, so that the row's title
// keeps the rest of the row.
Item {
    id: value
    property alias text: label.text
    property real maxWidth: 160
    property appTextStyle textStyle: Theme.bodyMediumStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 70))

    implicitWidth: Math.min(label.implicitWidth, Math.max(0, maxWidth))
    implicitHeight: label.implicitHeight

    AppText {
        id: label
        objectName: value.objectName !== "" ? value.objectName + "Text" : ""
        width: value.width
        anchors.verticalCenter: parent.verticalCenter
        horizontalAlignment: Text.AlignRight
        textStyle: value.textStyle
        elide: Text.ElideRight
        maximumLineCount: 1
    }
}
