import QtQuick
import QtQuick.Layouts
import Quorvi.Ui

// Two label-value tiles side by side, each half of the row; without a
// second item the first still takes only its half.
RowLayout {
    id: pair
    property InfoItem first
    property InfoItem second
    spacing: DesignSize.byWidth(16)

    component Tile: Rectangle {
        id: tile
        property InfoItem item
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        implicitHeight: column.implicitHeight + 2 * DesignSize.byHeight(16)
        color: item ? Theme.appCanvasColor : "transparent"
        radius: DesignSize.byText(16)
        ColumnLayout {
            id: column
            visible: tile.item !== null
            anchors.fill: parent
            anchors.leftMargin: DesignSize.byWidth(32)
            anchors.rightMargin: DesignSize.byWidth(32)
            anchors.topMargin: DesignSize.byHeight(16)
            anchors.bottomMargin: DesignSize.byHeight(16)
            spacing: DesignSize.byHeight(2)
            AppText {
                Layout.fillWidth: true
                textStyle: Theme.labelSmallStyle.withColor(Theme.components.caption.text)
                text: tile.item ? tile.item.label : ""
                elide: Text.ElideRight
            }
            AppText {
                Layout.fillWidth: true
                textStyle: Theme.labelMediumStyle.withColor(
                               tile.item && tile.item.valueColor.a > 0 ? tile.item.valueColor
                                                                       : Theme.onSurfaceVariantColor)
                text: tile.item ? tile.item.value : ""
                elide: Text.ElideRight
            }
        }
    }

    Tile { item: pair.first }
    Tile { item: pair.second }
}
