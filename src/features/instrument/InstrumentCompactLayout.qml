import QtQuick
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.KlineChart
import Quorvi.PilotRanking
import Quorvi.Instrument

// The compact layout of the instrument page: a top bar (title, watchlist
// and search), for the stock family the Info and News tabs, the scrolling
// information list, and the bottom bar with the favourite and trade buttons.
Item {
    id: layout
    objectName: "instrumentCompact"
    property Item page
    readonly property InstrumentDetailController c: layout.page.controller
    readonly property var quote: layout.page.quote
    readonly property bool tabs: layout.page.stockFamily
    readonly property bool stockOverview: layout.page.kindKey === "etf" || layout.page.kindKey === "fund"

    DepthBookModel { id: asks; controller: layout.c; bid: false; limit: layout.page.depthExpanded ? 0 : 5 }
    DepthBookModel { id: bids; controller: layout.c; bid: true; limit: layout.page.depthExpanded ? 0 : 5 }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        // ---- top bar ----
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 12
            Layout.rightMargin: 12
            Layout.topMargin: 8
            spacing: 8
            SquareIconButton { side: 40; cornerRadius: 14; onClicked: AppNavigator.closePage(layout) }
            AppText {
                Layout.fillWidth: true
                text: layout.page.isCrypto ? (layout.page.row.name || "") : (layout.page.row.ticker || "")
                elide: Text.ElideRight
                textStyle: Theme.titleMediumStyle.withWeight(700)
            }
            SquareIconButton {
                objectName: "watchlistShortcut"
                side: 40
                cornerRadius: 14
                glyph: Glyphs.watchlist
                fill: Theme.alpha(Theme.appCanvasColor, 40)
                onClicked: Qt.callLater(function() { if (layout.visible) InstrumentPages.openHomePage("WatchlistPage") })
            }
            SquareIconButton {
                objectName: "searchShortcut"
                side: 40
                cornerRadius: 14
                glyph: Glyphs.search
                fill: Theme.alpha(Theme.appCanvasColor, 40)
                onClicked: InstrumentPages.openHomePage("SearchDeskPage")
            }
        }
        Row {
            visible: layout.tabs
            Layout.leftMargin: 12
            Layout.topMargin: 8
            spacing: 8
            Repeater {
                model: [qsTrId("Info"), qsTrId("News")]
                delegate: Rectangle {
                    id: tab
                    required property string modelData
                    required property int index
                    readonly property bool selected: layout.page.tabIndex === index
                    implicitWidth: tabLabel.implicitWidth + 28
                    implicitHeight: tabLabel.implicitHeight + 12
                    radius: height / 2
                    color: selected ? Theme.primaryColor : "transparent"
                    AppText {
                        id: tabLabel
                        anchors.centerIn: parent
                        text: tab.modelData
                        textStyle: Theme.labelLargeStyle.withWeight(tab.selected ? 700 : 600)
                                   .withColor(tab.selected ? Theme.onPrimaryColor : Theme.onSurfaceColor)
                    }
                    Tappable { anchors.fill: parent; onClicked: layout.page.tabIndex = tab.index }
                }
            }
        }

        // ---- body ----
        StackLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.topMargin: 8
            currentIndex: layout.tabs ? layout.page.tabIndex : 0

            Flickable {
                id: mainScroll
                objectName: "mainScroll"
                clip: true
                contentWidth: width
                contentHeight: info.implicitHeight + 24
                boundsBehavior: Flickable.StopAtBounds
                ScrollKeeper { flickable: mainScroll; store: layout.page; name: "mainScrollY" }
                Column {
                    id: info
                    x: 12
                    width: mainScroll.width - 24
                    spacing: 12

                    Loader {
                        width: parent.width
                        sourceComponent: layout.stockOverview ? stockOverviewCard : generalOverviewCard
                    }
                    MarketClosedBanner { visible: !layout.page.open; width: parent.width; message: layout.page.closedNotice }
                    Loader {
                        width: parent.width
                        active: layout.page.klineEnabled
                        visible: active
                        sourceComponent: KlineChartPanel {
                            objectName: "chartPanel"
                            width: parent ? parent.width : 0
                            marketType: layout.page.kindKey
                            ticker: layout.page.row.ticker || ""
                            isCrypto: layout.page.isCrypto
                            intervals: InstrumentPages.klineIntervals(layout.page.kindKey)
                        }
                    }
                    InstrumentCard {
                        visible: layout.page.depthEnabled
                        width: parent.width
                        padding: 8
                        OrderBookView { objectName: "compactBook"; width: parent.width; asks: asks; bids: bids }
                        InstrumentTextButton {
                            objectName: "bookMore"
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: qsTrId("More")
                            glyph: layout.page.depthExpanded ? Glyphs.arrowUp : Glyphs.arrowDown
                            onClicked: layout.page.depthExpanded = !layout.page.depthExpanded
                        }
                    }
                    Rectangle {
                        width: parent.width
                        implicitHeight: 64
                        radius: 18
                        gradient: Gradient {
                            orientation: Gradient.Horizontal
                            GradientStop { position: 0; color: Theme.alpha(InstrumentStyle.goldAccent, 24) }
                            GradientStop { position: 1; color: Theme.alpha(Theme.primaryColor, 14) }
                        }
                        RowLayout {
                            anchors.fill: parent
                            anchors.leftMargin: 16
                            anchors.rightMargin: 16
                            AppText { Layout.fillWidth: true; text: qsTrId("pilotRanking_pilotTitle"); textStyle: Theme.titleSmallStyle.withWeight(800) }
                            AppText { text: qsTrId("pilotRanking_goToRanking"); textStyle: Theme.labelLargeStyle.withColor(Theme.primaryColor) }
                        }
                        Tappable { anchors.fill: parent; onClicked: PilotPages.open("/pilot/ranking") }
                    }
                    ShimmerBars { visible: layout.c.topTradersLoading && layout.c.topTraders.length === 0 }
                    RankingCardList {
                        visible: !(layout.c.topTradersLoading && layout.c.topTraders.length === 0)
                        width: parent.width
                        rows: layout.c.topTraders
                        scrollView: mainScroll
                    }
                }
            }

            ListView {
                id: newsList
                objectName: "newsList"
                clip: true
                spacing: 10
                model: layout.c.news
                leftMargin: 12
                rightMargin: 12
                boundsBehavior: Flickable.DragAndOvershootBounds
                ScrollKeeper { flickable: newsList; store: layout.page; name: "newsScrollY" }
                // The next page within 100 of the end while the tab is shown,
                // and while the stories do not fill it.
                PagedListFeed {
                    flickable: newsList
                    paging: layout.c ? layout.c.newsPaging : null
                    nearEnd: 100
                    active: layout.page.tabIndex === 1 && layout.page.visible
                }
                // Pulled down: the refresh indicator until the first page is back.
                header: Item {
                    objectName: "newsRefreshIndicator"
                    width: newsList.width - 24
                    height: layout.c && layout.c.newsRefreshing ? 44 : 0
                    ProgressRing { anchors.centerIn: parent; visible: parent.height > 0; width: 22; height: 22 }
                }
                delegate: NewsStoryRow {
                    required property var modelData
                    width: newsList.width - 24
                    story: modelData
                }
                footer: Item {
                    width: newsList.width - 24
                    height: 56
                    AppText {
                        anchors.centerIn: parent
                        visible: layout.c.newsNoMore
                        text: qsTrId("BottomEnd")
                        textStyle: Theme.bodySmallStyle.withColor(Theme.onSurfaceVariantColor)
                    }
                    ProgressRing { anchors.centerIn: parent; visible: !layout.c.newsNoMore; width: 20; height: 20 }
                }
                // Pulled down beyond its top: the news from the first page again.
                onDragEnded: if (contentY - originY < -80 && layout.c) layout.c.refreshTickerNews()
            }
        }

        // ---- bottom bar ----
        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 12
            spacing: 10
            InstrumentFavouriteButton { controller: layout.c }
            InstrumentTradeButton {
                Layout.fillWidth: true
                implicitHeight: 52
                enabled: layout.page.tradeEnabled
                onClicked: layout.page.trade()
            }
        }
    }

    Component {
        id: generalOverviewCard
        InstrumentCard {
            objectName: "generalOverview"
            highlighted: true
            RowLayout {
                width: parent.width
                spacing: 12
                InstrumentIcon { logo: layout.page.row.logo || ""; forex: layout.page.isForex; size: 44 }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    AppText {
                        Layout.fillWidth: true
                        text: layout.page.title
                        wrapMode: Text.WordWrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        textStyle: Theme.titleMediumStyle.withWeight(800)
                    }
                    AppText {
                        Layout.fillWidth: true
                        text: layout.page.subtitle
                        opacity: 0.7
                        wrapMode: Text.WordWrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        textStyle: Theme.bodySmallStyle
                    }
                }
                ColumnLayout {
                    spacing: 4
                    SignedNumberText {
                        Layout.alignment: Qt.AlignRight
                        value: layout.quote.change || "0"
                        fractionDigits: layout.c.hasPricePrecision ? layout.c.pricePrecision : (layout.page.isCrypto ? 6 : 2)
                        style: Theme.bodyMediumStyle.withWeight(700)
                    }
                    SignedNumberText {
                        Layout.alignment: Qt.AlignRight
                        value: layout.quote.percent || "0"
                        suffix: "%"
                        asBadge: true
                        style: Theme.bodySmallStyle.withWeight(700)
                    }
                }
            }
            RowLayout {
                width: parent.width
                spacing: 10
                BestPriceTile {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    label: qsTrId("marketPage_askPrice")
                    value: layout.page.price(layout.c.bestAsk)
                    accent: InstrumentStyle.riseGreen
                }
                BestPriceTile {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    label: qsTrId("marketPage_bidPrice")
                    value: layout.page.price(layout.c.bestBid)
                    accent: Theme.themeErrorColor
                }
            }
            Rectangle { width: parent.width; height: 1; color: Theme.alpha(Theme.outlineVariantColor, 40) }
            Grid {
                id: overviewGrid
                width: parent.width
                columns: 3
                spacing: 8
                readonly property real cellWidth: (width - 16) / 3
                Repeater {
                    model: [
                        { label: qsTrId("marketPage_open"), value: InstrumentPages.positiveOrDash(layout.quote.open || "0") },
                        { label: qsTrId("marketPage_close"), value: InstrumentPages.positiveOrDash(layout.quote.close || "0") },
                        { label: qsTrId("marketPage_max24"), value: InstrumentPages.rangeOrDash(layout.c.high24h) },
                        { label: qsTrId("marketPage_min24"), value: InstrumentPages.rangeOrDash(layout.c.low24h) },
                        { label: layout.page.volumeLabel, value: layout.page.volumeValue },
                        { label: layout.page.turnoverLabel, value: layout.page.turnoverValue }
                    ]
                    delegate: StatCell {
                        required property var modelData
                        width: overviewGrid.cellWidth
                        height: overviewGrid.cellWidth / 1.7
                        boxed: false
                        label: modelData.label
                        value: modelData.value
                    }
                }
            }
        }
    }

    Component {
        id: stockOverviewCard
        RowLayout {
            objectName: "stockOverview"
            spacing: 12
            PriceHeadline {
                alignStart: true
                price: layout.c.bestAsk
                change: layout.quote.change || "0"
                percent: layout.quote.percent || "0"
                hasPrecision: layout.c.hasPricePrecision
                priceDigits: layout.c.pricePrecision
                changeDigits: layout.c.pricePrecision
                priceSize: 20
                percentSize: 11
                changeSize: 12
            }
            Rectangle { Layout.fillHeight: true; implicitWidth: 1; color: Theme.alpha(Theme.outlineVariantColor, 50) }
            Column {
                Layout.fillWidth: true
                spacing: 4
                StatCell { width: parent.width; height: 40; boxed: false; label: qsTrId("marketPage_max24"); value: InstrumentPages.rangeOrDash(layout.c.high24h) }
                StatCell { width: parent.width; height: 40; boxed: false; label: qsTrId("marketPage_min24"); value: InstrumentPages.rangeOrDash(layout.c.low24h) }
            }
            Column {
                Layout.fillWidth: true
                spacing: 4
                StatCell {
                    width: parent.width
                    height: 40
                    boxed: false
                    label: qsTrId("marketPage_qty24").replace("@value", layout.page.row.name || "")
                    value: layout.page.volumeValue
                }
                StatCell {
                    width: parent.width
                    height: 40
                    boxed: false
                    label: qsTrId("marketPage_done24USDT")
                    value: InstrumentPages.positiveOrDash(String(layout.quote.number || 0))
                }
            }
        }
    }
}
