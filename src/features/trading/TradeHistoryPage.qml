import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.Trading

// The user's closed orders: market buckets, the funding currency, the total
// profit across the filter and the expandable rows, in pages. The compact
// layout below 960, the desktop layout from there. Its controller is made
// here and lives as long as the page (a layout change keeps it).
Item {
    id: page
    objectName: "tradeHistoryPage"

    readonly property bool desktop: width >= 960
    readonly property bool tight: width < 1280 || height < 760
    readonly property string filterGlyph: "\ue152"   // filter_list
    readonly property string refreshGlyph: "\ue5d5"  // refresh

    TradeHistoryController { id: history }
    readonly property alias controller: history

    TradeHistorySearchSheet {
        id: searchSheet
        onSearched: (range, direction) => history.applyFilter(range, direction)
    }

    function openSearch() {
        searchSheet.openWith(history.filterRange, history.filterDirection)
    }
    function close() {
        AppNavigator.closePage(page)
    }

    Loader {
        anchors.fill: parent
        sourceComponent: page.desktop ? desktopLayout : compactLayout
    }

    // ---- shared pieces ------------------------------------------------------------

    component TitleTile: Rectangle {
        property real size: 40
        implicitWidth: size
        implicitHeight: size
        radius: size * 0.3
        gradient: Gradient {
            GradientStop { position: 0; color: Theme.alpha(Theme.primaryColor, 30) }
            GradientStop { position: 1; color: Theme.alpha(Theme.primaryColor, 10) }
        }
        AppIcon { anchors.centerIn: parent; glyph: Glyphs.history; size: parent.size * 0.5; color: Theme.primaryColor }
    }

    component SquareButton: Tappable {
        id: square
        property string glyph
        property bool highlighted: false
        property real size: 40
        implicitWidth: size
        implicitHeight: size
        Rectangle {
            anchors.fill: parent
            radius: 12
            color: square.highlighted ? Theme.alpha(Theme.primaryColor, 16) : Theme.alpha(Theme.appCanvasColor, 70)
            border.width: 1
            border.color: square.highlighted ? Theme.alpha(Theme.primaryColor, 60) : Theme.alpha(Theme.outlineVariantColor, 30)
            InkOverlay { button: square }
        }
        AppIcon { anchors.centerIn: parent; glyph: square.glyph; size: 20; color: square.highlighted ? Theme.primaryColor : Theme.onSurfaceColor }
    }

    component BucketChip: Tappable {
        id: chip
        required property var modelData
        readonly property bool chosen: history.marketFilter === modelData.code
        objectName: "bucket" + modelData.code
        implicitWidth: chipText.implicitWidth + 28
        implicitHeight: 34
        onClicked: history.selectMarket(modelData.code)
        Rectangle {
            anchors.fill: parent
            radius: height / 2
            color: chip.chosen ? Theme.primaryColor : Theme.alpha(Theme.appCanvasColor, 80)
            border.width: chip.chosen ? 0 : 1
            border.color: Theme.alpha(Theme.outlineVariantColor, 30)
            Behavior on color { ColorAnimation { duration: 180 } }
        }
        AppText {
            id: chipText
            anchors.centerIn: parent
            text: chip.modelData.label
            textStyle: Theme.bodyMediumStyle.withWeight(600).withColor(chip.chosen ? Theme.onPrimaryColor : Theme.onSurfaceColor)
        }
    }

    component CurrencySwitch: CoinTypeToggle {
        objectName: "currencyToggle"
        selected: history.usdSelected ? ChoiceLabels.Usd : ChoiceLabels.Usdt
        onChanged: (coin) => history.selectCurrency(coin === ChoiceLabels.Usd)
    }

    component HistoryList: ListView {
        id: list
        property bool desktopRows: false
        objectName: "tradeHistoryList"
        clip: true
        spacing: desktopRows ? 8 : 6
        boundsBehavior: Flickable.DragOverBounds
        model: history.rows
        bottomMargin: history.loading ? 16 : 48
        onContentYChanged: history.onTradeHistoryScroll(Math.max(0, contentHeight + originY - contentY - height))
        onMovementStarted: history.userScrolled()
        onDragEnded: if (contentY - originY < -64) history.reload() // pull to refresh
        header: Item {
            width: list.width
            height: history.loading && history.page === 1 && history.recordCount > 0 ? 36 : 0
            ProgressRing { anchors.centerIn: parent; visible: parent.height > 0; width: 20; height: 20; strokeWidth: 2 }
        }
        delegate: Loader {
            id: rowLoader
            required property var row
            required property int index
            width: list.width
            sourceComponent: list.desktopRows ? desktopRow : compactRow
            Component {
                id: compactRow
                ClosedOrderRow {
                    row: rowLoader.row
                    expanded: history.expandedKey === rowLoader.row.key
                    onTapped: history.toggleClosedOrderRow(rowLoader.row.key)
                }
            }
            Component {
                id: desktopRow
                ClosedOrderDesktopRow {
                    row: rowLoader.row
                    expanded: history.expandedKey === rowLoader.row.key
                    onTapped: history.toggleClosedOrderRow(rowLoader.row.key)
                }
            }
        }
        footer: Item {
            objectName: "pageSpinner"
            width: list.width
            height: history.loading && history.recordCount > 0 ? 40 : 0
            ProgressRing { anchors.centerIn: parent; visible: parent.height > 0; width: 22; height: 22; strokeWidth: 2 }
        }
    }

    component HistoryTag: Rectangle {
        property string text
        implicitWidth: tagText.implicitWidth + 20
        implicitHeight: tagText.implicitHeight + 8
        radius: height / 2
        color: Theme.alpha(Theme.primaryColor, 10)
        AppText { id: tagText; anchors.centerIn: parent; text: parent.text; textStyle: Theme.bodySmallStyle.withWeight(700) }
    }

    component Panel: Rectangle {
        property bool emphasised: false
        radius: 24
        color: Theme.alpha(Theme.appCanvasColor, emphasised ? 58 : 36)
        border.width: 1
        border.color: Theme.alpha(Theme.outlineVariantColor, emphasised ? 30 : 16)
    }

    // ---- compact ------------------------------------------------------------------

    Component {
        id: compactLayout
        ColumnLayout {
            spacing: 12
            RowLayout {
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                Layout.topMargin: 12
                spacing: 10
                SquareButton { objectName: "backButton"; glyph: Glyphs.back; size: 36; onClicked: page.close() }
                TitleTile { size: 36 }
                AppText {
                    Layout.fillWidth: true
                    text: qsTrId("myPage_transHistory")
                    elide: Text.ElideRight
                    textStyle: Theme.titleMediumStyle.withWeight(800)
                }
                SquareButton {
                    objectName: "filterButton"
                    glyph: page.filterGlyph
                    highlighted: history.hasFilter
                    onClicked: page.openSearch()
                }
            }
            Flickable {
                Layout.fillWidth: true
                implicitHeight: 34
                contentWidth: chipsRow.implicitWidth + 32
                clip: true
                flickableDirection: Flickable.HorizontalFlick
                Row {
                    id: chipsRow
                    x: 16
                    spacing: 8
                    Repeater { model: history.marketBuckets; delegate: BucketChip {} }
                }
            }
            Panel {
                objectName: "totalsCard"
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                implicitHeight: totalsColumn.implicitHeight + 28
                ColumnLayout {
                    id: totalsColumn
                    anchors.centerIn: parent
                    spacing: 6
                    CurrencySwitch { Layout.alignment: Qt.AlignHCenter }
                    AppText {
                        objectName: "totalProfit"
                        Layout.alignment: Qt.AlignHCenter
                        text: history.totalProfitText
                        textStyle: Theme.headlineSmallStyle.withWeight(800).withColor(history.totalNonNegative ? TradeColors.buy : TradeColors.sell)
                    }
                    AppText {
                        Layout.alignment: Qt.AlignHCenter
                        text: qsTrId("trade_history_total_profit")
                        textStyle: Theme.bodySmallStyle.withColor(Theme.outlineColor)
                    }
                }
            }
            Item {
                Layout.fillWidth: true
                Layout.fillHeight: true
                HistoryList {
                    anchors.fill: parent
                    anchors.leftMargin: 16
                    anchors.rightMargin: 16
                    visible: history.recordCount > 0
                }
                EmptyStateView {
                    anchors.fill: parent
                    visible: history.recordCount === 0
                    loading: history.loading
                    onDragEnded: if (contentY - originY < -64) history.reload()
                }
            }
        }
    }

    // ---- desktop ------------------------------------------------------------------

    Component {
        id: desktopLayout
        RowLayout {
            spacing: 18
            ColumnLayout {
                Layout.preferredWidth: page.tight ? 332 : 368
                Layout.maximumWidth: Layout.preferredWidth
                Layout.fillHeight: true
                spacing: 16
                Panel {
                    emphasised: true
                    Layout.fillWidth: true
                    implicitHeight: headerRow.implicitHeight + 36
                    RowLayout {
                        id: headerRow
                        x: 18
                        y: 18
                        width: parent.width - 36
                        spacing: 12
                        SquareButton { objectName: "backButton"; glyph: Glyphs.back; size: page.tight ? 42 : 46; onClicked: page.close() }
                        TitleTile { size: page.tight ? 42 : 46 }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2
                            AppText { Layout.fillWidth: true; text: qsTrId("myPage_transHistory"); elide: Text.ElideRight; textStyle: Theme.titleMediumStyle.withWeight(800) }
                            AppText {
                                Layout.fillWidth: true
                                text: "Realised positions, filters and detailed close reports."
                                wrapMode: Text.Wrap
                                textStyle: Theme.bodySmallStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 64))
                            }
                        }
                    }
                }
                Panel {
                    Layout.fillWidth: true
                    implicitHeight: marketsColumn.implicitHeight + 36
                    ColumnLayout {
                        id: marketsColumn
                        x: 18
                        y: 18
                        width: parent.width - 36
                        spacing: 10
                        AppText { text: "Markets"; textStyle: Theme.titleSmallStyle.withWeight(800) }
                        AppText { text: "Filter closed orders by market bucket."; textStyle: Theme.bodySmallStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 64)) }
                        Flow {
                            Layout.fillWidth: true
                            spacing: 8
                            Repeater { model: history.marketBuckets; delegate: BucketChip {} }
                        }
                    }
                }
                Panel {
                    Layout.fillWidth: true
                    implicitHeight: performanceColumn.implicitHeight + 36
                    ColumnLayout {
                        id: performanceColumn
                        x: 18
                        y: 18
                        width: parent.width - 36
                        spacing: 10
                        AppText { text: "Performance"; textStyle: Theme.titleSmallStyle.withWeight(800) }
                        AppText { text: "Summary across the current filter."; textStyle: Theme.bodySmallStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 64)) }
                        CurrencySwitch {}
                        Rectangle {
                            Layout.fillWidth: true
                            implicitHeight: totalColumn.implicitHeight + 24
                            radius: 16
                            color: Theme.alpha(Theme.surfaceColor, 50)
                            ColumnLayout {
                                id: totalColumn
                                x: 14
                                y: 12
                                spacing: 4
                                AppText { text: qsTrId("trade_history_total_profit"); textStyle: Theme.bodySmallStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 64)) }
                                AppText {
                                    objectName: "totalProfit"
                                    text: history.totalProfitText
                                    textStyle: Theme.headlineSmallStyle.withWeight(800).withColor(history.totalNonNegative ? TradeColors.buy : TradeColors.sell)
                                }
                            }
                        }
                        RowLayout {
                            spacing: 10
                            Repeater {
                                model: [
                                    { label: "Closed Orders", value: String(history.recordCount) },
                                    { label: "Currency", value: history.usdSelected ? "USD" : "USDT" }
                                ]
                                delegate: Rectangle {
                                    id: statTile
                                    required property var modelData
                                    Layout.fillWidth: true
                                    Layout.preferredWidth: 1
                                    implicitHeight: statColumn.implicitHeight + 20
                                    radius: 14
                                    color: Theme.alpha(Theme.surfaceColor, 50)
                                    ColumnLayout {
                                        id: statColumn
                                        x: 12
                                        y: 10
                                        spacing: 2
                                        AppText { text: statTile.modelData.label; textStyle: Theme.bodySmallStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 64)) }
                                        AppText { text: statTile.modelData.value; textStyle: Theme.titleSmallStyle.withWeight(800) }
                                    }
                                }
                            }
                        }
                    }
                }
                Item { Layout.fillHeight: true }
            }

            Panel {
                emphasised: true
                Layout.fillWidth: true
                Layout.fillHeight: true
                ColumnLayout {
                    anchors.fill: parent
                    anchors.margins: 20
                    spacing: 14
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 12
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 6
                            AppText { text: "Closed Orders"; textStyle: Theme.labelLargeStyle.withWeight(800).withLetterSpacing(0.8).withColor(Theme.primaryColor) }
                            AppText {
                                Layout.fillWidth: true
                                wrapMode: Text.Wrap
                                text: page.tight ? "Track filled positions and realised P/L."
                                                 : "Review realised trades, inspect close metrics and expand any row for deeper execution detail."
                                textStyle: Theme.bodyMediumStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 70))
                            }
                            Flow {
                                Layout.fillWidth: true
                                spacing: 8
                                HistoryTag { text: history.marketFilterLabel }
                                HistoryTag { objectName: "countTag"; text: history.recordCount + " records" }
                                HistoryTag { text: history.usdSelected ? "USD base" : "USDT base" }
                            }
                        }
                        PillAction {
                            objectName: "refreshButton"
                            label: "Refresh"
                            glyph: page.refreshGlyph
                            spinning: history.loading
                            onClicked: history.reload()
                        }
                        PillAction {
                            objectName: "filterButton"
                            label: history.hasFilter ? "Filters On" : "Filter"
                            glyph: page.filterGlyph
                            highlighted: history.hasFilter
                            onClicked: page.openSearch()
                        }
                    }
                    Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: Theme.alpha(Theme.outlineVariantColor, 30) }
                    Item {
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        HistoryList {
                            anchors.fill: parent
                            desktopRows: true
                            visible: history.recordCount > 0
                        }
                        EmptyStateView {
                            anchors.centerIn: parent
                            width: Math.min(320, parent.width)
                            height: parent.height
                            visible: history.recordCount === 0
                            loading: history.loading
                            interactive: false
                        }
                    }
                }
            }
        }
    }

    component PillAction: Tappable {
        id: action
        property string label
        property string glyph
        property bool highlighted: false
        property bool spinning: false
        implicitWidth: actionRow.implicitWidth + 28
        implicitHeight: 40
        Rectangle {
            anchors.fill: parent
            radius: height / 2
            color: action.highlighted ? Theme.alpha(Theme.primaryColor, 16) : Theme.alpha(Theme.appCanvasColor, 80)
            border.width: 1
            border.color: action.highlighted ? Theme.alpha(Theme.primaryColor, 60) : Theme.alpha(Theme.outlineVariantColor, 30)
            InkOverlay { button: action }
        }
        RowLayout {
            id: actionRow
            anchors.centerIn: parent
            spacing: 6
            Item {
                implicitWidth: 18
                implicitHeight: 18
                AppIcon { anchors.centerIn: parent; visible: !action.spinning; glyph: action.glyph; size: 18; color: action.highlighted ? Theme.primaryColor : Theme.onSurfaceColor }
                ProgressRing { anchors.fill: parent; visible: action.spinning; strokeWidth: 2 }
            }
            AppText { text: action.label; textStyle: Theme.bodyMediumStyle.withWeight(700).withColor(action.highlighted ? Theme.primaryColor : Theme.onSurfaceColor) }
        }
    }
}
