import QtQuick
import Quorvi.Ui
import Quorvi.Market

// The desktop home frame's Market section: a header panel with the kind
// chips, the board of the selected kind and, on wide windows, a side column
// with the kind's session status. The selected kind is the home
// controller's marketIndex; every kind page is kept while others show.
Item {
    id: workspace
    property HomeController home: HomeFrame.controller()
    property real windowWidth: ScreenAdapter.windowWidth > 0 ? ScreenAdapter.windowWidth : width

    readonly property var kinds: home ? home.marketKinds : []
    readonly property int selected: {
        if (kinds.length === 0 || !home || home.marketIndex < 0)
            return 0
        return home.marketIndex < kinds.length ? home.marketIndex : kinds.length - 1
    }
    readonly property string kind: kinds.length === 0 ? "stock" : kinds[selected]
    readonly property string kindLabel: MarketLists.marketKindLabel(kind)
    readonly property bool narrow: windowWidth < 1460
    readonly property bool stockKind: kind === "stock"
    readonly property bool sidePanel: windowWidth >= (stockKind ? 1660 : 1580)
    readonly property real sideWidth: stockKind ? (windowWidth >= 1820 ? 332 : 308) : (windowWidth >= 1760 ? 252 : 228)
    readonly property int revision: MarketLists.revision

    HomePanel {
        id: header
        objectName: "marketHeader"
        width: parent.width
        height: headerColumn.implicitHeight + (workspace.narrow ? 14 + 14 : 18 + 16)

        Column {
            id: headerColumn
            x: workspace.narrow ? 16 : 18
            y: workspace.narrow ? 14 : 18
            width: parent.width - 2 * x
            spacing: 12

            Item {
                width: parent.width
                height: Math.max(titles.implicitHeight, actions.implicitHeight)
                Column {
                    id: titles
                    width: parent.width - actions.width - 12
                    spacing: 8
                    AppText {
                        width: parent.width
                        text: "QUOTES"
                        textStyle: Theme.labelSmallStyle.withWeight(700).withLetterSpacing(1.6).withColor(Theme.primaryColor)
                    }
                    AppText {
                        objectName: "marketTitle"
                        width: parent.width
                        text: "Desktop Market Workspace"
                        elide: Text.ElideRight
                        textStyle: Theme.headlineSmallStyle.withWeight(800).withSize(workspace.narrow ? 24 : 28)
                    }
                    AppText {
                        width: parent.width
                        text: workspace.narrow ? "Quotes routing and market selection live here."
                                               : "Asset routing, market feed selection and workspace context now live in the top nav card."
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        textStyle: Theme.bodyMediumStyle.withColor(HomeStyle.dimText).withLineHeight(1.4)
                    }
                }
                Row {
                    id: actions
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 10
                    WorkspaceActionButton {
                        objectName: "focusButton"
                        glyph: Glyphs.watchlist
                        label: qsTrId("Focus")
                        onClicked: if (workspace.home) workspace.home.openPage("WatchlistPage")
                    }
                    WorkspaceActionButton {
                        objectName: "searchButton"
                        glyph: Glyphs.search
                        label: qsTrId("Search")
                        onClicked: if (workspace.home) workspace.home.openPage("SearchDeskPage")
                    }
                }
            }

            Flow {
                objectName: "kindChips"
                width: parent.width
                spacing: 8
                Repeater {
                    model: workspace.kinds
                    MarketKindChip {
                        required property int index
                        required property string modelData
                        label: MarketLists.marketKindLabel(modelData)
                        selected: index === workspace.selected
                        onClicked: if (workspace.home) workspace.home.marketIndex = index
                    }
                }
            }
        }
    }

    HomePanel {
        id: board
        objectName: "marketBoard"
        y: header.height + 14
        width: parent.width - (workspace.sidePanel ? workspace.sideWidth + 14 : 0)
        height: parent.height - y
        radius: 24
        // The panel's fill is drawn in two parts that do not overlap: behind
        // the heading, and under the pages blended with their own tint (the
        // same colour as the tint over the fill), so that no pixel of the
        // live board is filled twice on every frame.
        color: "transparent"

        Item {
            id: heading
            width: parent.width
            height: headingText.implicitHeight + 24
            clip: true
            BackdropFill {
                width: parent.width
                height: parent.height + radius
                radius: board.radius
                color: HomeStyle.panelColor
            }
            Column {
                id: headingText
                x: 16
                y: 14
                width: parent.width - 32 - pills.width
                spacing: 4
                AppText {
                    objectName: "boardTitle"
                    width: parent.width
                    text: workspace.kindLabel + " Board"
                    elide: Text.ElideRight
                    textStyle: Theme.titleLargeStyle.withWeight(800)
                }
                AppText {
                    width: parent.width
                    text: "Pinned workspace for " + workspace.kindLabel + " quotes."
                    elide: Text.ElideRight
                    textStyle: Theme.bodySmallStyle.withColor(HomeStyle.dimText)
                }
            }
            Row {
                id: pills
                anchors.right: parent.right
                anchors.rightMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                spacing: 10
                WorkspacePill {
                    visible: MarketLists.isDepthEnabled(workspace.kind, workspace.revision)
                    text: "Depth"
                }
                WorkspacePill {
                    visible: MarketLists.isKlineEnabled(workspace.kind, workspace.revision)
                    text: "K-Line"
                }
            }
        }

        // The board's pages below its heading. Their backdrop takes the
        // panel's rounded bottom corners itself: a rounded box whose top lies
        // above this item's straight cut. The pages are inset by more than a
        // corner's depth, so nothing else needs the panel's rounded cut, whose
        // layer would draw the whole live board twice on every frame.
        Item {
            objectName: "boardPages"
            y: heading.height
            width: parent.width
            height: parent.height - y
            clip: true

            BackdropFill {
                y: -radius
                width: parent.width
                height: parent.height + radius
                radius: board.radius
                color: ColorBlend.over(Theme.alpha(Theme.surfaceColor, 90), HomeStyle.panelColor)
            }

            ProgressRing {
                anchors.centerIn: parent
                visible: workspace.kinds.length === 0
                strokeWidth: 4
            }
            Repeater {
                model: workspace.kinds
                Loader {
                    required property int index
                    required property string modelData
                    objectName: "desktop-market-" + modelData
                    anchors.fill: parent
                    anchors.margins: 12
                    visible: index === workspace.selected
                    readonly property bool listKind: ["stock", "forex", "spot", "crypto", "indices", "fund", "etf"].indexOf(modelData) >= 0
                    sourceComponent: !listKind ? emptyPage : (modelData === "stock" ? stockPage : listPage)
                    property string kindKey: modelData
                }
            }
        }
    }

    Component {
        id: emptyPage
        Item {}
    }
    Component {
        id: listPage
        MarketListView {
            kindKey: parent ? parent.kindKey : ""
            showClosedNotice: !workspace.sidePanel
        }
    }
    // The stock home takes this place once it is registered; until then the
    // stock list stands in.
    Component {
        id: stockPage
        HomeSlot {
            pageName: "StockHomePage"
            pageProperties: ({ showClosedNotice: !workspace.sidePanel })
            placeholder: Component {
                MarketListView {
                    kindKey: "stock"
                    showClosedNotice: !workspace.sidePanel
                }
            }
        }
    }

    Flickable {
        objectName: "marketSideColumn"
        visible: workspace.sidePanel
        x: board.width + 14
        y: board.y
        width: workspace.sideWidth
        height: board.height
        contentHeight: side.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: side
            width: parent.width
            spacing: 12
            WorkspaceCard {
                width: parent.width
                title: "Status"
                Column {
                    width: parent.width
                    spacing: 8
                    StatusRow { width: parent.width; label: "Market"; value: workspace.kindLabel }
                    StatusRow {
                        objectName: "sessionRow"
                        width: parent.width
                        label: "Session"
                        value: MarketLists.isKindTextOpen(workspace.kind, workspace.revision) ? "Open" : "Closed"
                    }
                    StatusRow { width: parent.width; label: "Unread"; value: String(workspace.home ? workspace.home.totalUnreadCount : 0) }
                    Item { width: 1; height: 4; visible: sideBanner.visible }
                    MarketClosedBanner {
                        id: sideBanner
                        width: parent.width
                        closable: false
                        message: MarketLists.closedNotice(workspace.kind, workspace.revision)
                        visible: !MarketLists.isKindTextOpen(workspace.kind, workspace.revision) && message !== ""
                    }
                }
            }
            HomeSlot {
                objectName: "stockCalendarSlot"
                visible: workspace.stockKind
                width: parent.width
                height: visible ? Math.max(implicitHeight, 120) : 0
                pageName: "StockCalendarCard"
                placeholder: Component {
                    WorkspaceCard {
                        title: qsTrId("calendars")
                        EmptyStateView { width: parent.width; height: 80 }
                    }
                }
            }
        }
    }
}
