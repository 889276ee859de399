import QtQuick
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.KlineChart
import Quorvi.Instrument

// The desktop layout of the instrument page: the header card, then the
// left column (chart, news and top traders) beside the right column
// (execution, the order book where the kind has one, and the stats).
Item {
    id: layout
    objectName: "instrumentDesktop"
    property Item page
    readonly property InstrumentDetailController c: layout.page.controller
    readonly property var quote: layout.page.quote

    // The body's measures (W, H) are the page's whole size; the paddings
    // (20 at the sides, 16 above, 20 below) are laid inside them.
    readonly property real bodyWidth: width - 40
    readonly property real bodyHeight: height - 36
    readonly property real rightWidth: width > 1500 ? 356 : 324
    readonly property real chartHeight: Math.max(380, Math.min(560, 0.54 * height))
    readonly property bool sideBySide: width > 1360
    readonly property bool headerStacked: width < 1320
    readonly property bool toggleable: asks.levelCount > 6 || bids.levelCount > 6

    DepthBookModel { id: asks; controller: layout.c; bid: false; limit: layout.page.depthExpanded ? 0 : 6 }
    DepthBookModel { id: bids; controller: layout.c; bid: true; limit: layout.page.depthExpanded ? 0 : 6 }

    ColumnLayout {
        x: 20
        y: 16
        width: layout.bodyWidth
        height: layout.bodyHeight
        spacing: 16

        // ---- header ----
        InstrumentCard {
            id: header
            objectName: "instrumentHeader"
            Layout.fillWidth: true
            highlighted: true
            spacing: 14

            GridLayout {
                width: parent.width
                columns: layout.headerStacked ? 1 : 3
                columnSpacing: 16
                rowSpacing: 14

                RowLayout {
                    id: identity
                    Layout.fillWidth: true
                    Layout.preferredWidth: layout.headerStacked ? -1 : 4
                    spacing: 16
                    SquareIconButton { objectName: "instrumentBack"; onClicked: AppNavigator.closePage(layout) }
                    InstrumentIcon { logo: layout.page.row.logo || ""; forex: layout.page.isForex; size: 54 }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 4
                        AppText {
                            Layout.fillWidth: true
                            text: layout.page.title
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            textStyle: Theme.titleLargeStyle.withSize(28).withWeight(900)
                        }
                        AppText {
                            Layout.fillWidth: true
                            text: layout.page.subtitle
                            elide: Text.ElideRight
                            textStyle: Theme.bodyMediumStyle.withColor(Theme.onSurfaceVariantColor)
                        }
                        Flow {
                            Layout.fillWidth: true
                            spacing: 8
                            InstrumentPill { text: (layout.c.parentKindKey || layout.page.kindKey).toUpperCase() }
                            InstrumentPill {
                                objectName: "statusPill"
                                text: layout.page.open ? "LIVE" : "CLOSED"
                                tone: layout.page.open ? InstrumentStyle.riseGreen : InstrumentStyle.fallRed
                            }
                        }
                    }
                }
                Flow {
                    id: tiles
                    Layout.fillWidth: !layout.headerStacked
                    Layout.preferredWidth: layout.headerStacked ? Math.min(header.width - 2 * header.padding, 4 * 178 + 36) : 9
                    Layout.alignment: Qt.AlignRight | Qt.AlignTop
                    Layout.row: layout.headerStacked ? 2 : 0
                    Layout.column: layout.headerStacked ? 0 : 1
                    spacing: 12
                    readonly property real tileWidth: layout.headerStacked ? 178 : (width - 36) / 4
                    Repeater {
                        model: [
                            { label: qsTrId("marketPage_max24"), value: InstrumentPages.rangeOrDash(layout.c.high24h) },
                            { label: qsTrId("marketPage_min24"), value: InstrumentPages.rangeOrDash(layout.c.low24h) },
                            { label: layout.page.volumeLabel, value: layout.page.volumeValue },
                            { label: layout.page.turnoverLabel, value: layout.page.turnoverValue }
                        ]
                        delegate: StatCell {
                            required property var modelData
                            width: tiles.tileWidth
                            height: 64
                            label: modelData.label
                            value: modelData.value
                        }
                    }
                }
                Rectangle {
                    Layout.row: layout.headerStacked ? 1 : 0
                    Layout.column: layout.headerStacked ? 0 : 2
                    Layout.preferredWidth: layout.headerStacked ? implicitWidth : 3
                    Layout.maximumWidth: 380
                    Layout.fillWidth: !layout.headerStacked
                    Layout.alignment: layout.headerStacked ? Qt.AlignLeft : Qt.AlignTop | Qt.AlignRight
                    implicitWidth: headline.implicitWidth + 32
                    implicitHeight: headline.implicitHeight + 24
                    radius: 18
                    color: Theme.alpha(Theme.appCanvasColor, 30)
                    PriceHeadline {
                        id: headline
                        objectName: "desktopHeadline"
                        anchors.centerIn: layout.headerStacked ? undefined : parent
                        x: 16
                        y: 12
                        alignStart: layout.headerStacked
                        price: layout.c.bestAsk
                        change: layout.quote.change || "0"
                        percent: layout.quote.percent || "0"
                        hasPrecision: layout.c.hasPricePrecision
                        priceDigits: layout.c.pricePrecision
                        changeDigits: layout.c.pricePrecision
                        priceSize: 28
                        percentSize: 13
                        changeSize: 13
                        changeFilled: true
                        chipRadius: 100
                        chipPadding: 6
                    }
                }
            }
        }

        // ---- body: left and right columns ----
        RowLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 16

            Flickable {
                id: mainScroll
                objectName: "mainScroll"
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                contentWidth: width
                contentHeight: left.implicitHeight
                boundsBehavior: Flickable.StopAtBounds
                ScrollKeeper { flickable: mainScroll; store: layout.page; name: "mainScrollY" }
                Column {
                    id: left
                    width: mainScroll.width
                    spacing: 16
                    InstrumentCard {
                        objectName: "chartSection"
                        width: parent.width
                        MarketClosedBanner {
                            visible: !layout.page.open
                            width: parent.width
                            message: layout.page.closedNotice
                        }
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
                                chartHeight: layout.chartHeight
                            }
                        }
                        Item {
                            visible: !layout.page.klineEnabled
                            width: parent.width
                            height: layout.chartHeight
                            AppText {
                                anchors.centerIn: parent
                                text: "No chart data"
                                textStyle: Theme.bodyMediumStyle.withColor(Theme.onSurfaceVariantColor)
                            }
                        }
                    }
                    GridLayout {
                        width: parent.width
                        columns: layout.sideBySide ? 2 : 1
                        columnSpacing: 16
                        rowSpacing: 16
                        InstrumentNewsSection {
                            Layout.fillWidth: true
                            Layout.preferredWidth: 1
                            Layout.alignment: Qt.AlignTop
                            page: layout.page
                        }
                        InstrumentTradersSection {
                            Layout.fillWidth: true
                            Layout.preferredWidth: 1
                            Layout.alignment: Qt.AlignTop
                            controller: layout.c
                        }
                    }
                }
            }

            Flickable {
                id: rightScroll
                Layout.preferredWidth: layout.rightWidth
                Layout.fillHeight: true
                clip: true
                contentWidth: width
                contentHeight: right.implicitHeight
                boundsBehavior: Flickable.StopAtBounds
                Column {
                    id: right
                    width: rightScroll.width
                    spacing: 14

                    // Execution
                    InstrumentCard {
                        objectName: "executionSection"
                        width: parent.width
                        highlighted: true
                        RowLayout {
                            width: parent.width
                            spacing: 12
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 4
                                AppText { text: "Execution"; textStyle: Theme.titleMediumStyle.withWeight(800) }
                                AppText {
                                    Layout.fillWidth: true
                                    wrapMode: Text.WordWrap
                                    text: "Monitor live bid and ask pricing before opening the trade sheet."
                                    textStyle: Theme.bodySmallStyle.withColor(Theme.onSurfaceVariantColor)
                                }
                            }
                            InstrumentFavouriteButton { controller: layout.c; cornerRadius: 14; side: 44 }
                        }
                        RowLayout {
                            width: parent.width
                            spacing: 10
                            BestPriceTile {
                                objectName: "askTile"
                                Layout.fillWidth: true
                                Layout.preferredWidth: 1
                                implicitHeight: 66
                                label: qsTrId("marketPage_askPrice")
                                value: layout.page.price(layout.c.bestAsk)
                                accent: InstrumentStyle.riseGreen
                            }
                            BestPriceTile {
                                objectName: "bidTile"
                                Layout.fillWidth: true
                                Layout.preferredWidth: 1
                                implicitHeight: 66
                                label: qsTrId("marketPage_bidPrice")
                                value: layout.page.price(layout.c.bestBid)
                                accent: InstrumentStyle.fallRed
                            }
                        }
                        Rectangle {
                            width: parent.width
                            height: 72
                            radius: 18
                            color: Theme.alpha(Theme.appCanvasColor, 30)
                            AppText {
                                anchors.left: parent.left
                                anchors.leftMargin: 16
                                anchors.verticalCenter: parent.verticalCenter
                                text: "Spread"
                                textStyle: Theme.bodyMediumStyle.withColor(Theme.onSurfaceVariantColor)
                            }
                            AppText {
                                objectName: "spreadValue"
                                anchors.right: parent.right
                                anchors.rightMargin: 16
                                anchors.verticalCenter: parent.verticalCenter
                                text: layout.page.price(InstrumentPages.spread(layout.c.bestAsk, layout.c.bestBid))
                                textStyle: Theme.titleMediumStyle.withWeight(800)
                            }
                        }
                        MarketClosedBanner {
                            visible: !layout.page.open
                            width: parent.width
                            message: layout.page.closedNotice
                        }
                        InstrumentTradeButton {
                            width: parent.width
                            height: 52
                            enabled: layout.page.tradeEnabled
                            onClicked: layout.page.trade()
                        }
                    }

                    // Depth
                    InstrumentCard {
                        objectName: "depthSection"
                        visible: layout.page.depthEnabled
                        width: parent.width
                        AppText { text: "Depth"; textStyle: Theme.titleMediumStyle.withWeight(800) }
                        AppText {
                            width: parent.width
                            wrapMode: Text.WordWrap
                            text: "Live order book with price and size across the nearest levels."
                            textStyle: Theme.bodySmallStyle.withColor(Theme.onSurfaceVariantColor)
                        }
                        InstrumentEmptyBox {
                            visible: asks.count === 0 && bids.count === 0
                            text: "No depth data"
                        }
                        DepthSideCard {
                            objectName: "askSide"
                            visible: asks.count > 0 || bids.count > 0
                            levels: asks
                            bid: false
                            toggleable: layout.toggleable
                            expanded: layout.page.depthExpanded
                            onToggled: layout.page.depthExpanded = !layout.page.depthExpanded
                        }
                        DepthSideCard {
                            objectName: "bidSide"
                            visible: asks.count > 0 || bids.count > 0
                            levels: bids
                            bid: true
                            toggleable: layout.toggleable
                            expanded: layout.page.depthExpanded
                            onToggled: layout.page.depthExpanded = !layout.page.depthExpanded
                        }
                    }

                    // Stats
                    InstrumentCard {
                        objectName: "statsSection"
                        width: parent.width
                        AppText { text: "Stats"; textStyle: Theme.titleMediumStyle.withWeight(800) }
                        AppText {
                            width: parent.width
                            wrapMode: Text.WordWrap
                            text: "Reference levels, notional data and session range in one compact grid."
                            textStyle: Theme.bodySmallStyle.withColor(Theme.onSurfaceVariantColor)
                        }
                        Grid {
                            id: stats
                            width: parent.width
                            columns: 2
                            spacing: 10
                            readonly property real cellWidth: (width - 10) / 2
                            Repeater {
                                model: [
                                    { label: qsTrId("marketPage_open"), value: InstrumentPages.positiveOrDash(layout.quote.open || "0") },
                                    { label: qsTrId("marketPage_close"), value: InstrumentPages.positiveOrDash(layout.quote.close || "0") },
                                    { label: qsTrId("marketPage_max24"), value: InstrumentPages.rangeOrDash(layout.c.high24h) },
                                    { label: qsTrId("marketPage_min24"), value: InstrumentPages.rangeOrDash(layout.c.low24h) },
                                    { label: layout.page.volumeLabel, value: layout.page.volumeValue },
                                    { label: layout.page.turnoverLabel, value: layout.page.turnoverValue },
                                    { label: qsTrId("marketPage_bidPrice"), value: layout.page.price(layout.c.bestBid) },
                                    { label: qsTrId("marketPage_askPrice"), value: layout.page.price(layout.c.bestAsk) }
                                ]
                                delegate: StatCell {
                                    required property var modelData
                                    width: stats.cellWidth
                                    height: stats.cellWidth / 1.9
                                    label: modelData.label
                                    value: modelData.value
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
