import QtQuick
import QtQuick.Templates as T
import Quorvi.Ui

// The header of the web, editor and media pages: a close button on the
// left, the title beside it, and optional actions on the right.
Item {
    id: header

    property string title
    // Colours of the icons and the title; the media pages pass white.
    property color foreground: Theme.onSurfaceColor
    // Items placed at the right end (icon buttons).
    default property alias actions: actionRow.data

    signal closeClicked()

    implicitHeight: 56

    HeaderGlyphButton {
        id: closeButton
        objectName: "closeButton"
        anchors.left: parent.left
        anchors.leftMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        glyph: "\ue5cd"
        color: header.foreground
        onClicked: header.closeClicked()
    }

    AppText {
        anchors.left: closeButton.right
        anchors.leftMargin: 4
        anchors.right: actionRow.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        textStyle: Theme.titleMediumStyle
        color: header.foreground
        text: header.title
        elide: Text.ElideRight
        maximumLineCount: 1
    }

    Row {
        id: actionRow
        anchors.right: parent.right
        anchors.rightMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        spacing: 0
    }
}
