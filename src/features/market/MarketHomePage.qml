import QtQuick
import Quorvi.Ui
import Quorvi.Market

// The compact home frame's Market tab: the data-source notice with the
// watchlist and search tiles, a tab per enabled market kind, and one page
// per kind (the stock home for "stock", the kind's market list otherwise),
// each kept alive while others show. Before the maker's kinds are known:
// the title "Market" and a spinner.
Item {
    id: page
    objectName: "marketHomePage"
    property HomeController home: HomeFrame.controller()
    // Room left free below the last row: the compact frame's floating tab
    // bar (the frame sets it; 0 elsewhere).
    property real bottomClearance: 0
    readonly property var kinds: home ? home.marketKinds : []
    readonly property int kindCount: kinds.length
    readonly property int revision: MarketLists.revision

    // Until the first change of tab these keep their start values, whatever the first tab is.
    property string dataSourceName: "Broker"
    property bool isStockTab: true
    property int currentTab: 0
    property int tabCount: 0

    readonly property var notice: MarketBoards.dataSourceNotice(isStockTab, revision)
    readonly property var listKinds: ["forex", "spot", "crypto", "indices", "fund", "etf"]

    // A new number of kinds makes a new tab strip with the first tab selected.
    function syncMarketTabController() {
        if (kindCount > 0 && tabCount !== kindCount) {
            tabCount = kindCount
            currentTab = 0
        }
    }
    onKindCountChanged: syncMarketTabController()
    Component.onCompleted: syncMarketTabController()

    function selectTab(index) {
        if (index === currentTab)
            return
        currentTab = index
        const kind = index >= 0 && index < kinds.length ? kinds[index] : ""
        isStockTab = kind === "stock"
        if (kind !== "")
            dataSourceName = kind === "stock" ? "TD Ameritrade" : "Market Makers & Brokers"
    }
    function openWatchlist() {
        // After the current frame, and only while the market home is still shown.
        Qt.callLater(function() { if (page.visible && page.home) page.home.openPage("WatchlistPage") })
    }

    Rectangle { anchors.fill: parent; color: Theme.scaffoldBackground }

    // ---- top bar ----
    Column {
        id: topBar
        width: parent.width
        topPadding: 8
        spacing: 8

        Item {
            x: 12
            width: parent.width - 24
            height: Math.max(noticeRow.implicitHeight, tiles.implicitHeight)

            AppText {
                objectName: "marketHomeTitle"
                visible: page.kindCount === 0
                anchors.verticalCenter: parent.verticalCenter
                text: qsTrId("Market")
                textStyle: Theme.titleLargeStyle.withWeight(800)
            }
            Row {
                id: noticeRow
                visible: page.kindCount > 0
                width: parent.width - tiles.width - 8
                spacing: 10
                Rectangle {
                    id: logoTile
                    width: ScreenAdapter.r(44)
                    height: width
                    radius: 12
                    clip: true
                    gradient: Gradient {
                        GradientStop { position: 0.0; color: Theme.alpha(Theme.primaryColor, 30) }
                        GradientStop { position: 1.0; color: Theme.alpha(Theme.tertiaryColor, 30) }
                    }
                    Image {
                        id: logo
                        objectName: "dataSourceLogo"
                        anchors.fill: parent
                        anchors.margins: 6
                        visible: status === Image.Ready
                        source: page.notice.stockTile ? "qrc:/assets/images/maker_logo.png" : page.notice.logoUrl
                        sourceSize.width: 96
                        sourceSize.height: 96
                        fillMode: Image.PreserveAspectFit
                        asynchronous: true
                    }
                    AppIcon {
                        objectName: "dataSourceGlyph"
                        anchors.centerIn: parent
                        visible: !logo.visible
                        glyph: Glyphs.market
                        size: parent.width * 0.5
                        color: Theme.primaryColor
                    }
                }
                Column {
                    width: parent.width - logoTile.width - 10
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 2
                    AppText {
                        objectName: "dataSourceTitle"
                        width: parent.width
                        text: page.notice.title
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        textStyle: Theme.titleMediumStyle.withWeight(800)
                    }
                    AppText {
                        objectName: "dataSourceTip"
                        width: parent.width
                        text: qsTrId("marketPage_marketDataTip").replace("@name", page.dataSourceName)
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        textStyle: Theme.bodySmallStyle.withColor(Theme.onSurfaceVariantColor)
                    }
                }
            }
            Row {
                id: tiles
                visible: page.kindCount > 0
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                TappablePanelCard {
                    objectName: "watchlistTile"
                    glyph: Glyphs.watchlist
                    onTapped: page.openWatchlist()
                }
                TappablePanelCard {
                    objectName: "searchTile"
                    glyph: Glyphs.search
                    trailingGap: 0
                    onTapped: if (page.home) page.home.openPage("SearchDeskPage")
                }
            }
        }

        // The tab strip.
        Flickable {
            objectName: "marketTabs"
            visible: page.kindCount > 0
            x: 12
            width: parent.width - 24
            height: visible ? 40 : 0
            contentWidth: tabRow.width
            flickableDirection: Flickable.HorizontalFlick
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            Row {
                id: tabRow
                spacing: 6
                Repeater {
                    model: page.kinds
                    Tappable {
                        id: tab
                        required property int index
                        required property string modelData
                        readonly property bool selected: index === page.currentTab
                        objectName: "marketTab-" + modelData
                        width: tabLabel.implicitWidth + 28
                        height: 36
                        onClicked: page.selectTab(index)
                        Rectangle {
                            anchors.fill: parent
                            radius: height / 2
                            color: tab.selected ? Theme.primaryColor : "transparent"
                        }
                        AppText {
                            id: tabLabel
                            anchors.centerIn: parent
                            text: MarketBoards.kindTabLabel(tab.modelData)
                            textStyle: Theme.labelLargeStyle.withWeight(tab.selected ? 800 : 600)
                                       .withColor(tab.selected ? Theme.onPrimaryColor : Theme.onSurfaceVariantColor)
                        }
                    }
                }
            }
        }
    }

    // ---- body ----
    Item {
        id: body
        y: topBar.height + 4
        width: parent.width
        height: parent.height - y

        ProgressRing {
            objectName: "marketHomeSpinner"
            anchors.centerIn: parent
            visible: page.kindCount === 0
            strokeWidth: 4
        }
        Repeater {
            model: page.kinds
            Loader {
                required property int index
                required property string modelData
                readonly property string kindKey: modelData
                objectName: "marketKindPage-" + modelData
                anchors.fill: parent
                visible: index === page.currentTab
                // A page is built when first shown and kept afterwards.
                active: visible || status === Loader.Ready
                sourceComponent: modelData === "stock" ? stockPage
                               : (page.listKinds.indexOf(modelData) >= 0 ? listPage : emptyPage)
            }
        }
    }

    Component {
        id: stockPage
        StockHomePage { showClosedNotice: true; bottomClearance: page.bottomClearance }
    }
    Component {
        id: listPage
        MarketListView { kindKey: parent ? parent.kindKey : ""; bottomClearance: page.bottomClearance }
    }
    Component {
        id: emptyPage
        Item {}
    }
}
