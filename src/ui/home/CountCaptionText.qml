import QtQuick
import QtQuick.Layouts
import Quorvi.Ui

// A counter tile's text: the value on one line over its caption, centred.
ColumnLayout {
    id: tile
    property string value
    property string caption

    spacing: 0
    AppText {
        objectName: "value"
        Layout.alignment: Qt.AlignHCenter
        Layout.maximumWidth: tile.width
        textStyle: Theme.titleMediumStyle.withWeight(600).withColor(Theme.onSurfaceColor)
        text: tile.value
        elide: Text.ElideRight
        maximumLineCount: 1
    }
    Item { implicitHeight: ScreenAdapter.h(4) }
    AppText {
        Layout.alignment: Qt.AlignHCenter
        Layout.maximumWidth: tile.width
        textStyle: Theme.bodySmallStyle.withColor(Theme.components.caption.text)
        text: tile.caption
        elide: Text.ElideRight
        maximumLineCount: 1
    }
}
