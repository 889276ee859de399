import QtQuick
import Quorvi.Ui
import Quorvi.Market

// The indices card: one tile per recommended index. Up to three share the
// width; four or more scroll sideways with three in view. A thin divider
// stands in the middle of each gap. No rows yet: one shimmering block.
BoardSection {
    id: card
    property QuoteListModel rows
    property int count: rows ? rows.count : 0
    signal indexOpened(int index)

    readonly property real gap: 20
    readonly property real tileWidth: count <= 0 ? 0
        : (count <= 3 ? (width - 2 * inset - (count - 1) * gap) / count : (width - 2 * inset - 40) / 3)

    title: qsTrId("Indices")

    ShimmerBlock {
        objectName: "indicesPlaceholder"
        visible: card.count === 0
        width: parent.width
        height: visible ? 110 : 0
    }
    Flickable {
        objectName: "indicesStrip"
        visible: card.count > 0
        width: parent.width
        height: visible ? strip.height : 0
        contentWidth: strip.width
        flickableDirection: Flickable.HorizontalFlick
        interactive: card.count > 3
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        Row {
            id: strip
            Repeater {
                model: card.rows
                Row {
                    id: cell
                    required property int index
                    required property string ticker
                    required property string name
                    required property string priceText
                    required property string percentText
                    required property string changeValue
                    Item {
                        visible: cell.index > 0
                        width: visible ? card.gap : 0
                        height: tile.height
                        Rectangle {
                            anchors.centerIn: parent
                            width: 1
                            height: parent.height * 0.6
                            color: Theme.outlineVariantColor
                        }
                    }
                    IndexTile {
                        id: tile
                        width: card.tileWidth
                        index: cell.index
                        ticker: cell.ticker
                        name: cell.name
                        priceText: cell.priceText
                        percentText: cell.percentText
                        changeValue: cell.changeValue
                        onOpened: i => card.indexOpened(i)
                    }
                }
            }
        }
    }
}
