import QtQuick
import Quorvi.Ui
import Quorvi.Market

// The body of a market list, usable as a section inside another scroll
// view: the closed-market banner (while the kind's market is closed and the
// banner is wanted) and one quote card per row in the kind's style. Wide
// windows lay the cards out as a grid, narrow ones as a column.
Column {
    id: grid
    property string kindKey
    property bool isFocus: false
    property bool showClosedNotice: true
    // The list's controller, held while this view lives (shared with the
    // other views of the same list).
    readonly property MarketListController controller: listSource.controller
    property bool closedNoticeVisible: true
    // The part of the grid its scroll view shows, in the grid's coordinates
    // (all of it unless the view says otherwise): cards outside it do not flash.
    property real viewTop: -Infinity
    property real viewBottom: Infinity

    readonly property int revision: MarketLists.revision
    readonly property string cardStyle: MarketLists.listStyle(kindKey, revision)
    readonly property bool marketOpen: MarketLists.isOpen(kindKey, revision)
    readonly property bool desktop: ScreenAdapter.isDesktopWidth(ScreenAdapter.windowWidth > 0 ? ScreenAdapter.windowWidth : width)
    readonly property real maxCell: width >= 1500 ? 250 : (width >= 1180 ? 270 : 310)
    readonly property int columns: Math.max(1, Math.ceil((width + 12) / (maxCell + 12)))
    readonly property real cellWidth: (width - (columns - 1) * 12) / columns

    spacing: 8

    MarketListSource { id: listSource; kindKey: grid.kindKey; isFocus: grid.isFocus }

    Item { width: 1; height: 4 }

    MarketClosedBanner {
        objectName: "closedBanner"
        width: grid.width
        visible: grid.showClosedNotice && !grid.marketOpen && grid.closedNoticeVisible
        message: MarketLists.closedNotice(grid.kindKey, grid.revision)
        closable: true
        onClose: grid.closedNoticeVisible = false
    }

    // A grid of a fixed column count: cells whose widths add up to the row's
    // width in fractions never wrap a card early, as a flowing row did.
    Grid {
        id: cards
        objectName: "quoteCards"
        width: grid.width
        columns: grid.desktop ? grid.columns : 1
        columnSpacing: grid.desktop ? 12 : 0
        rowSpacing: grid.desktop ? 12 : 0
        visible: grid.cardStyle !== ""
        Repeater {
            model: grid.controller ? grid.controller.rows : null
            QuoteCard {
                width: grid.desktop ? grid.cellWidth : grid.width
                height: grid.desktop ? (grid.kindKey === "forex" ? 184 : 188) : implicitHeight
                style: grid.cardStyle
                desktop: grid.desktop
                kindKey: grid.kindKey
                inView: cards.y + y + height > grid.viewTop && cards.y + y < grid.viewBottom
            }
        }
    }
}
