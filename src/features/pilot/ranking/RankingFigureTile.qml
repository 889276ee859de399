import QtQuick
import Quorvi.Ui

// A figure tile of the desktop ranking pages: a small label over a large value.
Rectangle {
    id: tile
    property string label
    property string value
    property color valueColor: Theme.onSurfaceColor

    implicitHeight: column.implicitHeight + 28
    radius: 18
    color: Theme.alpha(Theme.primaryColor, 8)
    border.width: 1
    border.color: Theme.alpha(Theme.primaryColor, 12)

    Column {
        id: column
        x: 14
        y: 14
        width: parent.width - 28
        spacing: 6
        AppText {
            width: parent.width
            textStyle: Theme.labelMediumStyle.withColor(Theme.onSurfaceVariantColor)
            text: tile.label
            elide: Text.ElideRight
        }
        AppText {
            width: parent.width
            textStyle: Theme.titleLargeStyle.withWeight(900).withColor(tile.valueColor)
            text: tile.value
            elide: Text.ElideRight
        }
    }
}
