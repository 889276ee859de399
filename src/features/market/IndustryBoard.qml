import QtQuick
import Quorvi.Ui
import Quorvi.Market

// The industry board: one tile per industry. Below 760 wide a grid of
// compact tiles (3 a line from 520, else 2); from 760 the first industry as
// a featured tile over the full width and the others in a grid (4 a line
// from 1260, 3 from 920, else 2). Without items, shimmering placeholders of
// the same shape.
BoardSection {
    id: board
    property var items: []
    signal industryOpened(string industryId, string industryName)

    readonly property real boardWidth: width
    readonly property var layout: MarketBoards.industryLayout(boardWidth)
    readonly property int perLine: layout.perLine
    readonly property real cellWidth: (boardWidth - (perLine - 1) * 10) / perLine
    readonly property var gridItems: layout.featured ? items.slice(1) : items

    title: qsTrId("marketPage_industry")
    inset: 0

    Column {
        width: parent.width
        spacing: 10

        IndustryTile {
            visible: board.layout.featured && board.items.length > 0
            width: parent.width
            featured: true
            node: board.items.length > 0 ? board.items[0] : ({})
            onClicked: board.industryOpened(node.id, node.name)
        }
        Flow {
            objectName: "industryGrid"
            visible: board.items.length > 0
            width: parent.width
            spacing: 10
            Repeater {
                model: board.gridItems
                IndustryTile {
                    required property var modelData
                    width: board.cellWidth
                    compact: !board.layout.featured
                    node: modelData
                    onClicked: board.industryOpened(node.id, node.name)
                }
            }
        }

        // Placeholders.
        ShimmerBlock {
            visible: board.items.length === 0 && board.layout.featured
            width: parent.width
            height: 150
        }
        Flow {
            objectName: "industryPlaceholders"
            visible: board.items.length === 0
            width: parent.width
            spacing: 10
            Repeater {
                model: 6
                ShimmerBlock {
                    required property int index
                    width: board.cellWidth
                    height: board.layout.featured ? 132 : 112
                    Rectangle { x: 12; y: 12; width: 32; height: 32; radius: 10; color: Theme.surfaceVariantColor }
                    Rectangle { anchors.right: parent.right; anchors.rightMargin: 12; y: 16; width: 48; height: 20; radius: 10; color: Theme.surfaceVariantColor }
                    Rectangle { x: 12; y: 56; width: parent.width * 0.6; height: 12; radius: 6; color: Theme.surfaceVariantColor }
                    Rectangle { x: 12; y: 76; width: parent.width * 0.4; height: 10; radius: 5; color: Theme.surfaceVariantColor }
                }
            }
        }
    }
}
