import QtQuick
import Quorvi.Ui
import Quorvi.Market

// A market list on a page of its own: the list body in a scroll view that
// loads the next page near its end, and while the cards do not fill it, and
// refreshes when pulled down past 40.
// It tells its controller whether it is shown (visible with its window not
// hidden); a view that goes away withdraws the list's tickers.
Item {
    id: view
    property string kindKey
    property bool isFocus: false
    property bool showClosedNotice: true
    // Room left free below the last card (the compact frame's tab bar).
    property real bottomClearance: 0
    readonly property MarketListController controller: body.controller
    readonly property bool shown: visible && width > 0 && height > 0 && Window.window !== null
                                  && Window.window.visibility !== Window.Hidden
                                  && Window.window.visibility !== Window.Minimized

    // Hiding is reported at once, showing one turn later: when one view
    // takes another's place, the old view's withdrawal goes out first.
    onShownChanged: report()
    Component.onCompleted: report()
    Component.onDestruction: if (controller) controller.reportDeactivated()
    function report() {
        if (!controller)
            return
        if (shown)
            Qt.callLater(view.reportShown)
        else
            controller.reportVisible(false)
    }
    function reportShown() {
        if (controller && shown)
            controller.reportVisible(true)
    }

    // The next page near the end, and while the cards do not fill the view.
    PagedListFeed { flickable: flick; paging: view.controller ? view.controller.paging : null; active: view.shown }

    Flickable {
        id: flick
        objectName: "marketListScroll"
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.height
        bottomMargin: view.bottomClearance
        clip: true
        boundsBehavior: Flickable.DragOverBounds
        onDragEnded: if (contentY < -40 && view.controller) view.controller.refreshMarketList()

        Column {
            id: column
            width: flick.width
            MarketListGrid {
                id: body
                width: parent.width
                kindKey: view.kindKey
                isFocus: view.isFocus
                showClosedNotice: view.showClosedNotice
                viewTop: flick.contentY - y
                viewBottom: flick.contentY + flick.height - y
            }
            Item {
                width: parent.width
                height: view.controller && view.controller.loading ? 36 : 0
                ProgressRing {
                    anchors.centerIn: parent
                    visible: parent.height > 0
                    width: 20
                    height: 20
                    strokeWidth: 2
                }
            }
        }
    }
}
