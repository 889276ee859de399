import QtQuick
import Quorvi.Ui
import Quorvi.Market

// The stock kind's page: the closed-market banner, the indices card, the
// calendar card (compact layout only: the desktop workspace shows the counts
// in its own panel), the industry board, and the stock list under the hot
// ticker title, in one scroll view with pull-to-refresh. It reports whether
// it is shown to its controller and to the stock list.
Item {
    id: page
    objectName: "stockHomePage"
    property bool showClosedNotice: true
    property bool closedNoticeVisible: true
    // Room left free below the last card (the compact frame's tab bar).
    property real bottomClearance: 0
    property StockHomeController controller: MarketBoards.stockHome()
    readonly property MarketListController stockList: grid.controller
    readonly property int revision: MarketLists.revision
    readonly property bool desktop: ScreenAdapter.isDesktopWidth(ScreenAdapter.windowWidth > 0 ? ScreenAdapter.windowWidth : width)
    readonly property bool shown: visible && width > 0 && height > 0 && Window.window !== null
                                  && Window.window.visibility !== Window.Hidden
                                  && Window.window.visibility !== Window.Minimized

    // Hiding is reported at once, showing one turn later (as the list views do).
    onShownChanged: report()
    Component.onCompleted: report()
    Component.onDestruction: {
        if (controller)
            controller.reportVisible(false)
        if (stockList)
            stockList.reportDeactivated()
    }
    function report() {
        if (shown) {
            Qt.callLater(page.reportShown)
            return
        }
        if (controller)
            controller.reportVisible(false)
        if (stockList)
            stockList.reportVisible(false)
    }
    function reportShown() {
        if (!shown)
            return
        if (controller)
            controller.reportVisible(true)
        if (stockList)
            stockList.reportVisible(true)
    }

    component Panel: Rectangle {
        default property alias content: inner.data
        width: parent ? parent.width : 0
        height: inner.childrenRect.height + 24
        radius: 20
        color: Theme.alpha(Theme.surfaceColor, 80)
        border.width: 1
        border.color: Theme.outlineVariantColor
        Item {
            id: inner
            x: 12
            y: 12
            width: parent.width - 24
        }
    }

    // The stock list's next page near the end, and while the page does not fill the view.
    PagedListFeed { flickable: flick; paging: page.stockList ? page.stockList.paging : null; active: page.shown }

    Flickable {
        id: flick
        objectName: "stockHomeScroll"
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.height + 24
        bottomMargin: page.bottomClearance
        clip: true
        boundsBehavior: Flickable.DragOverBounds
        onDragEnded: if (contentY < -40 && page.controller) page.controller.refreshStockHome()

        Column {
            id: column
            x: page.desktop ? 0 : 12
            y: 8
            width: flick.width - 2 * x
            spacing: 14

            MarketClosedBanner {
                objectName: "closedBanner"
                width: parent.width
                visible: page.showClosedNotice && !MarketLists.isOpen("stock", page.revision) && page.closedNoticeVisible
                message: MarketLists.closedNotice("stock", page.revision)
                closable: true
                onClose: page.closedNoticeVisible = false
            }

            Panel {
                IndicesCard {
                    objectName: "indicesCard"
                    width: parent.width
                    rows: page.controller ? page.controller.indexRows : null
                    onIndexOpened: i => page.controller.openIndex(i)
                }
            }

            Panel {
                visible: !page.desktop
                height: visible ? implicitHeight : 0
                implicitHeight: calendar.height + 24
                CalendarCard {
                    id: calendar
                    objectName: "calendarCard"
                    width: parent.width
                    readonly property var financial: page.controller ? page.controller.financialCounts : null
                    readonly property var economic: page.controller ? page.controller.economicCounts : null
                    loading: !page.controller || page.controller.countsLoading
                    financialCount: financial ? financial.number : 0
                    financialIcons: financial ? financial.icons : []
                    economicCount: economic ? economic.number : 0
                    economicIcons: economic ? economic.icons : []
                    onEconomicTapped: MarketBoards.openCalendar(0)
                    onFinancialTapped: MarketBoards.openCalendar(1)
                }
            }

            Panel {
                IndustryBoard {
                    objectName: "industryBoard"
                    width: parent.width
                    items: page.controller ? page.controller.industryNodes : []
                    onIndustryOpened: (id, name) => MarketBoards.openSector(id, name)
                }
            }

            AppText {
                width: parent.width
                text: qsTrId("marketPage_hotTicker")
                textStyle: Theme.titleMediumStyle.withWeight(800)
            }

            // The stock list; the page's own banner stands for its closed notice.
            MarketListGrid {
                id: grid
                width: parent.width
                kindKey: "stock"
                showClosedNotice: false
            }
            Item {
                width: parent.width
                height: page.stockList && page.stockList.loading ? 36 : 0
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
