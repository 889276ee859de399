import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.Trading

// The order sheet's content in its three forms: below 960 wide the compact
// page, at desktop width the dialog (isDialog) or the page with its header,
// capital and summary column. All three work on one `sheet`; closing
// without OK is the owner's (dismissed()).
Item {
    id: view
    objectName: "orderSheetView"
    required property OrderSheetController sheet
    property bool isDialog: false
    readonly property bool desktop: width >= 960 || (isDialog && ScreenAdapter.desktop)
    readonly property color tint: TradeColors.orderType(sheet.orderTypeIndex)
    signal dismissed()
    signal watchlistRequested()
    signal searchRequested()

    implicitWidth: 880
    implicitHeight: 800

    Loader {
        anchors.fill: parent
        sourceComponent: !view.desktop ? compactLayout : view.isDialog ? dialogLayout : pageLayout
    }

    // ---- compact ----
    Component {
    id: compactLayout
    Flickable {
        id: compact
        contentHeight: compactColumn.implicitHeight + ScreenAdapter.h(64)
        clip: true
        TapHandler { onTapped: view.forceActiveFocus() }
        ColumnLayout {
            id: compactColumn
            x: ScreenAdapter.w(32)
            y: ScreenAdapter.h(24)
            width: compact.width - 2 * ScreenAdapter.w(32)
            spacing: ScreenAdapter.h(12)
            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                AbstractButton {
                    implicitWidth: 40
                    implicitHeight: 40
                    onClicked: view.dismissed()
                    contentItem: AppIcon { glyph: TradeGlyphs.back; size: 22; mirrored: Qt.application.layoutDirection === Qt.RightToLeft }
                }
                AppText {
                    Layout.fillWidth: true
                    text: view.sheet.isCrypto ? view.sheet.title : view.sheet.title
                    elide: Text.ElideRight
                    textStyle: Theme.titleLargeStyle
                }
                HeaderTile { glyph: TradeGlyphs.watchlist; onClicked: view.watchlistRequested() }
                HeaderTile { glyph: TradeGlyphs.search; onClicked: view.searchRequested() }
            }
            TradePanel {
                Layout.fillWidth: true
                spacing: 12
                Row {
                    width: parent.width
                    spacing: 12
                    SheetQuoteTile { width: (parent.width - 12) / 2; label: qsTrId("marketPage_askPrice"); value: view.sheet.askText; tint: TradeColors.buy }
                    SheetQuoteTile { width: (parent.width - 12) / 2; label: qsTrId("marketPage_bidPrice"); value: view.sheet.bidText; tint: TradeColors.sell }
                }
                SheetDirectionSelector { width: parent.width; sheet: view.sheet }
                SheetOrderTypeTabs { width: parent.width; sheet: view.sheet }
            }
            TradePanel {
                Layout.fillWidth: true
                SheetCapitalRows { width: parent.width; sheet: view.sheet; arrowSize: 22 }
            }
            TradePanel {
                Layout.fillWidth: true
                visible: view.sheet.orderTypeIndex === 1
                SheetLimitPriceRow { width: parent.width; sheet: view.sheet; fieldWidth: ScreenAdapter.w(360) / 2 }
            }
            TradePanel {
                Layout.fillWidth: true
                SheetQuantitySection { width: parent.width; sheet: view.sheet }
            }
            TradePanel {
                Layout.fillWidth: true
                visible: view.sheet.orderTypeIndex === 0
                SheetStopsSection { width: parent.width; sheet: view.sheet; fieldWidth: ScreenAdapter.w(440) / 2 }
            }
            TradePanel {
                Layout.fillWidth: true
                SheetInterestRow { width: parent.width; sheet: view.sheet }
            }
            OutcomeUnknownNotice { guard: view.sheet.guard; tip: qsTrId("tradeOrder_outcomeUnknownTip") }
            SheetOkButton {
                Layout.fillWidth: true
                Layout.topMargin: -4
                sheet: view.sheet
                implicitHeight: ScreenAdapter.h(100) / 2
                radius: 18
            }
        }
    }
    }

    // ---- desktop: the sequence shared by the dialog and the page ----
    component DesktopSequence: ColumnLayout {
        id: sequence
        spacing: 18
        TradePanel {
            Layout.fillWidth: true
            padding: 16
            Row {
                id: workspaceRow
                width: parent.width
                spacing: 18
                readonly property real part: (width - spacing) / 19
                Column {
                    width: workspaceRow.part * 10
                    spacing: 4
                    AppText {
                        width: parent.width
                        text: "Execution Workspace"
                        textStyle: Theme.titleMediumStyle.withWeight(800)
                    }
                    AppText {
                        width: parent.width
                        text: "Review the current quote, switch direction, and build the order from this desktop trading panel."
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        textStyle: Theme.bodySmallStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 64))
                    }
                    Item { width: 1; height: 8 }
                    Flow {
                        width: parent.width
                        spacing: 8
                        Chip { text: view.sheet.marketName; tint: view.tint }
                        Chip {
                            text: view.sheet.isBuy ? qsTrId("tradeOrder_collectBuy") : qsTrId("tradeOrder_collectSell")
                            tint: view.sheet.isBuy ? TradeColors.buy : TradeColors.sell
                        }
                        Chip { text: view.sheet.marginRate + "x"; tint: Theme.primaryColor }
                    }
                }
                Row {
                    width: workspaceRow.part * 9
                    spacing: 12
                    SheetQuoteTile { width: (parent.width - 12) / 2; label: qsTrId("marketPage_askPrice"); value: view.sheet.askText; tint: TradeColors.buy }
                    SheetQuoteTile { width: (parent.width - 12) / 2; label: qsTrId("marketPage_bidPrice"); value: view.sheet.bidText; tint: TradeColors.sell }
                }
            }
        }
        TradePanel {
            Layout.fillWidth: true
            padding: 16
            spacing: 10
            AppText { text: "Order Setup"; textStyle: Theme.titleMediumStyle.withWeight(800) }
            SheetDirectionSelector { width: parent.width; sheet: view.sheet }
            SheetOrderTypeTabs { width: parent.width; sheet: view.sheet; boxed: true }
        }
        TradePanel {
            Layout.fillWidth: true
            padding: 18
            visible: view.sheet.orderTypeIndex === 1
            SheetLimitPriceRow { width: parent.width; sheet: view.sheet }
        }
        TradePanel {
            Layout.fillWidth: true
            padding: 12
            SheetCapitalRows { width: parent.width; sheet: view.sheet }
        }
        TradePanel {
            Layout.fillWidth: true
            Layout.topMargin: -8
            padding: 12
            SheetQuantitySection { width: parent.width; sheet: view.sheet }
        }
        TradePanel {
            Layout.fillWidth: true
            Layout.topMargin: -8
            padding: 12
            visible: view.sheet.orderTypeIndex === 0
            SheetStopsSection { width: parent.width; sheet: view.sheet }
        }
        TradePanel {
            Layout.fillWidth: true
            Layout.topMargin: -8
            padding: 12
            SheetInterestRow { width: parent.width; sheet: view.sheet }
        }
        OutcomeUnknownNotice { guard: view.sheet.guard; tip: qsTrId("tradeOrder_outcomeUnknownTip") }
        SheetOkButton { Layout.fillWidth: true; Layout.topMargin: -6; sheet: view.sheet }
    }

    // ---- desktop dialog ----
    Component {
        id: dialogLayout
        Item {
            Flickable {
                id: dialogFlick
                anchors.fill: parent
                anchors.margins: 18
                anchors.bottomMargin: 20
                contentHeight: dialogColumn.implicitHeight
                clip: true
                DesktopSequence {
                    id: dialogColumn
                    width: dialogFlick.width
                }
            }
        }
    }

    // ---- desktop page ----
    Component {
    id: pageLayout
    Rectangle {
        id: desktopPage
        color: Theme.surfaceColor
        ColumnLayout {
            anchors.fill: parent
            anchors.leftMargin: 24
            anchors.rightMargin: 24
            anchors.topMargin: 24
            anchors.bottomMargin: 28
            spacing: 18
            Rectangle {
                id: header
                Layout.fillWidth: true
                Layout.maximumWidth: 1480
                Layout.alignment: Qt.AlignHCenter
                implicitHeight: headerRow.implicitHeight + 40
                radius: 28
                color: Theme.alpha(Theme.appCanvasColor, 34)
                border.width: 1
                border.color: Theme.alpha(Theme.outlineVariantColor, 16)
                RowLayout {
                    id: headerRow
                    anchors.fill: parent
                    anchors.leftMargin: 22
                    anchors.rightMargin: 22
                    anchors.topMargin: 20
                    anchors.bottomMargin: 20
                    spacing: 16
                    AbstractButton {
                        objectName: "sheetBack"
                        implicitWidth: 48
                        implicitHeight: 48
                        onClicked: view.dismissed()
                        background: Rectangle { radius: 16; color: Theme.alpha(Theme.appCanvasColor, 34) }
                        contentItem: AppIcon {
                            glyph: TradeGlyphs.back
                            size: 20
                            mirrored: Qt.application.layoutDirection === Qt.RightToLeft
                        }
                    }
                    Rectangle {
                        implicitWidth: 40
                        implicitHeight: 40
                        radius: view.sheet.isCrypto ? 20 : 14
                        color: Theme.alpha(view.tint, 12)
                        AppIcon {
                            anchors.centerIn: parent
                            glyph: TradeGlyphs.chart
                            size: 20
                            color: view.tint
                        }
                    }
                    Column {
                        Layout.fillWidth: true
                        spacing: 6
                        AppText {
                            width: parent.width
                            text: view.sheet.title
                            elide: Text.ElideRight
                            textStyle: Theme.headlineSmallStyle.withSize(30).withWeight(900)
                        }
                        AppText {
                            width: parent.width
                            elide: Text.ElideRight
                            text: view.sheet.ticker + "  •  "
                                  + (view.sheet.orderTypeIndex === 1 ? qsTrId("tradeOrder_limit") : qsTrId("tradeOrder_marketPriceShort"))
                                  + "  •  " + (view.sheet.isBuy ? qsTrId("tradeOrder_collectBuy") : qsTrId("tradeOrder_collectSell"))
                            textStyle: Theme.bodyMediumStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 64))
                        }
                    }
                    FigureTile { label: qsTrId("marketPage_askPrice"); value: view.sheet.askText; tint: TradeColors.buy }
                    FigureTile { label: qsTrId("marketPage_bidPrice"); value: view.sheet.bidText; tint: TradeColors.sell }
                    HeaderTile { glyph: TradeGlyphs.watchlist; onClicked: view.watchlistRequested() }
                    HeaderTile { glyph: TradeGlyphs.search; onClicked: view.searchRequested() }
                }
            }
            RowLayout {
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.maximumWidth: 1480
                Layout.alignment: Qt.AlignHCenter
                spacing: 18
                Flickable {
                    id: leftFlick
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    contentHeight: leftColumn.implicitHeight
                    clip: true
                    DesktopSequence {
                        id: leftColumn
                        width: leftFlick.width
                    }
                }
                Flickable {
                    id: rightFlick
                    Layout.preferredWidth: 380
                    Layout.fillHeight: true
                    contentHeight: rightColumn.implicitHeight
                    clip: true
                    ColumnLayout {
                        id: rightColumn
                        width: rightFlick.width
                        spacing: 18
                        TradePanel {
                            Layout.fillWidth: true
                            padding: 18
                            spacing: 8
                            AppText { text: "Capital & Leverage"; textStyle: Theme.titleLargeStyle.withWeight(800) }
                            AppText {
                                width: parent.width
                                wrapMode: Text.Wrap
                                text: "Choose the collateral asset and leverage before you submit the order."
                                textStyle: Theme.bodyMediumStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 62))
                            }
                            Item { width: 1; height: 10 }
                            SheetCapitalRows { width: parent.width; sheet: view.sheet; arrowSize: 22 }
                        }
                        TradePanel {
                            objectName: "orderSummary"
                            Layout.fillWidth: true
                            padding: 18
                            spacing: 12
                            AppText { text: "Order Summary"; textStyle: Theme.titleLargeStyle.withWeight(800) }
                            AppText {
                                width: parent.width
                                wrapMode: Text.Wrap
                                text: "Confirm the order payload before submitting."
                                textStyle: Theme.bodyMediumStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 62))
                            }
                            SummaryRow {
                                label: "Side"
                                value: view.sheet.isBuy ? qsTrId("tradeOrder_collectBuy") : qsTrId("tradeOrder_collectSell")
                                valueColor: view.sheet.isBuy ? TradeColors.buy : TradeColors.sell
                            }
                            SummaryRow {
                                label: "Type"
                                value: view.sheet.orderTypeIndex === 1 ? qsTrId("tradeOrder_limit") : qsTrId("tradeOrder_marketPriceShort")
                            }
                            SummaryRow { objectName: "summaryPrice"; label: "Price"; value: view.sheet.summaryPriceText }
                            SummaryRow { label: "Qty"; value: String(view.sheet.quantity) }
                            SummaryRow { label: "Estimated"; value: view.sheet.requiredText }
                            SummaryRow { label: "Balance"; value: view.sheet.balanceText }
                            Repeater {
                                model: [view.sheet.amountMessage, view.sheet.takeProfitMessage, view.sheet.stopLossMessage]
                                delegate: AppText {
                                    required property string modelData
                                    visible: modelData.length > 0
                                    width: parent.width
                                    wrapMode: Text.Wrap
                                    text: modelData
                                    textStyle: Theme.bodySmallStyle.withColor(Theme.appDeepInkColor)
                                }
                            }
                            OutcomeUnknownNotice {
                                width: parent.width
                                guard: view.sheet.guard
                                tip: qsTrId("tradeOrder_outcomeUnknownTip")
                            }
                            SheetOkButton {
                                width: parent.width
                                sheet: view.sheet
                                implicitHeight: 52
                                radius: 18
                            }
                        }
                    }
                }
            }
        }
    }

    }

    component HeaderTile: AbstractButton {
        property string glyph
        implicitWidth: 40
        implicitHeight: 40
        background: Rectangle {
            radius: 14
            color: Theme.alpha(Theme.appCanvasColor, 42)
            border.width: 1
            border.color: Theme.alpha(Theme.outlineVariantColor, 16)
        }
        contentItem: AppIcon { glyph: parent.glyph; size: 20 }
    }

    component Chip: Rectangle {
        property alias text: chipText.text
        property color tint
        implicitWidth: chipText.implicitWidth + 20
        implicitHeight: chipText.implicitHeight + 12
        radius: height / 2
        color: Theme.alpha(tint, 8)
        border.width: 1
        border.color: Theme.alpha(tint, 18)
        AppText {
            id: chipText
            anchors.centerIn: parent
            textStyle: Theme.labelSmallStyle.withSize(11).withWeight(700).withColor(parent.tint)
        }
    }

    component FigureTile: Rectangle {
        property string label
        property string value
        property color tint
        implicitWidth: 150
        implicitHeight: figureColumn.implicitHeight + 24
        radius: 18
        color: Theme.alpha(tint, 8)
        border.width: 1
        border.color: Theme.alpha(tint, 20)
        Column {
            id: figureColumn
            x: 14
            y: 12
            width: parent.width - 28
            spacing: 6
            AppText { width: parent.width; text: parent.parent.label; elide: Text.ElideRight; textStyle: Theme.labelSmallStyle.withWeight(700).withColor(parent.parent.tint) }
            AppText { width: parent.width; text: parent.parent.value; elide: Text.ElideRight; textStyle: Theme.titleMediumStyle.withWeight(800) }
        }
    }

    component SummaryRow: RowLayout {
        property string label
        property string value
        property color valueColor: Theme.onSurfaceColor
        width: parent ? parent.width : 0
        spacing: 12
        AppText {
            Layout.fillWidth: true
            text: parent.label
            textStyle: Theme.bodyMediumStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 62))
        }
        AppText {
            text: parent.value
            textStyle: Theme.titleSmallStyle.withWeight(800).withColor(parent.valueColor)
        }
    }
}
