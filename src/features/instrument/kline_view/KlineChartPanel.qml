import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.KlineChart

// The k-line chart section of an instrument page: the row of chart switches
// and drawing tools, the chart (or its loading or empty state) and the
// interval tabs. It finds or registers the instrument's chart controller
// (KlineChartSource); the full-screen button shows the same panel over the
// whole window.
Item {
    id: panel
    // Interval codes to offer (KlineChartSource.intervalsForMarket of the
    // instrument); empty offers every interval.
    property var intervals: []
    property string marketType
    property string ticker
    property bool isCrypto: false
    // The chart's height; below 0 the panel takes a share of the window.
    property real chartHeight: -1
    // The full-screen panel closes its page instead of opening one.
    property bool inFullScreenPage: false

    readonly property KlineChartController chart: source.controller
    readonly property ChartDrawingController drawings: chart ? chart.drawingController : null
    readonly property real windowHeight: Window.window ? Window.window.height : 800
    readonly property real resolvedChartHeight: chart && chart.fullScreen ? windowHeight * 0.65
                                                : chartHeight >= 0 ? chartHeight : windowHeight * 0.29
    readonly property bool realTime: chart !== null && chart.isRealTimeInterval
    readonly property alias chartView: chartLoader.item

    implicitWidth: 640
    implicitHeight: column.implicitHeight

    KlineChartSource {
        id: source
        marketType: panel.marketType
        ticker: panel.ticker
        intervals: panel.intervals
    }

    Flickable {
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight
        interactive: contentHeight > height
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        ColumnLayout {
            id: column
            width: parent.width
            spacing: 0

            // Switches and tools.
            RowLayout {
                Layout.fillWidth: true
                Layout.preferredHeight: 36
                spacing: 6

                Flickable {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    contentWidth: switches.implicitWidth
                    contentHeight: height
                    flickableDirection: Flickable.HorizontalFlick
                    boundsBehavior: Flickable.StopAtBounds
                    clip: true

                    Row {
                        id: switches
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 6

                        KlineToolButton {
                            objectName: "lineModeButton"
                            visible: !panel.realTime
                            glyph: panel.chart && panel.chart.lineMode ? KlineGlyphs.candleChart : KlineGlyphs.lineChart
                            onClicked: panel.chart.lineMode = !panel.chart.lineMode
                        }
                        KlineToolButton {
                            objectName: "gridButton"
                            glyph: panel.chart && panel.chart.gridHidden ? KlineGlyphs.gridOff : KlineGlyphs.gridOn
                            onClicked: panel.chart.gridHidden = !panel.chart.gridHidden
                        }
                        // "MACD" switches the main pane's moving averages;
                        // the MACD pane is chosen in the indicator dialog.
                        KlineSwitch {
                            objectName: "maSwitch"
                            visible: !panel.realTime && panel.chart !== null && !panel.chart.lineMode
                            text: "MACD"
                            selected: panel.chart !== null && panel.chart.maOverlayOn
                            onClicked: {
                                panel.chart.maOverlayOn = !panel.chart.maOverlayOn
                                panel.chart.bollOverlayOn = false
                            }
                        }
                        KlineSwitch {
                            objectName: "bollSwitch"
                            visible: !panel.realTime && panel.chart !== null && !panel.chart.lineMode
                            text: "BOLL"
                            selected: panel.chart !== null && panel.chart.bollOverlayOn
                            onClicked: {
                                panel.chart.bollOverlayOn = !panel.chart.bollOverlayOn
                                panel.chart.maOverlayOn = false
                            }
                        }
                        KlineSwitch {
                            objectName: "volumeSwitch"
                            visible: panel.isCrypto
                            text: "VOL"
                            selected: panel.chart !== null && panel.chart.volumeHidden
                            onClicked: panel.chart.volumeHidden = !panel.chart.volumeHidden
                        }
                        KlineToolButton {
                            id: toolMenuButton
                            objectName: "drawToolButton"
                            glyph: KlineGlyphs.drawTool
                            tip: qsTrId("marketPage_drawTool")
                            highlighted: panel.drawings !== null && panel.drawings.drawingMode
                            onClicked: toolMenu.open()

                            Menu {
                                id: toolMenu
                                objectName: "drawToolMenu"
                                y: toolMenuButton.height
                                Repeater {
                                    model: [
                                        { tool: "trendLine", key: "marketPage_trendLine", glyph: KlineGlyphs.trendLine },
                                        { tool: "horizontalLine", key: "marketPage_horizontalLine", glyph: KlineGlyphs.horizontalLine },
                                        { tool: "verticalLine", key: "marketPage_verticalLine", glyph: KlineGlyphs.verticalLine }
                                    ]
                                    MenuItem {
                                        id: item
                                        required property var modelData
                                        readonly property bool chosen: panel.drawings !== null
                                                                       && panel.drawings.drawTool === modelData.tool
                                        objectName: "drawTool_" + modelData.tool
                                        text: qsTrId(modelData.key)
                                        onTriggered: panel.drawings.toggleDrawTool(modelData.tool)
                                        contentItem: RowLayout {
                                            spacing: 10
                                            AppIcon {
                                                glyph: item.chosen ? KlineGlyphs.check : item.modelData.glyph
                                                size: 18
                                                color: item.chosen ? Theme.primaryColor : Theme.onSurfaceColor
                                            }
                                            AppText {
                                                Layout.fillWidth: true
                                                textStyle: Theme.bodyMediumStyle
                                                text: item.text
                                            }
                                        }
                                    }
                                }
                            }
                        }
                        KlineToolButton {
                            objectName: "undoDrawingButton"
                            glyph: KlineGlyphs.undo
                            tip: qsTrId("marketPage_undoDrawing")
                            enabled: panel.drawings !== null && panel.drawings.canUndo
                            onClicked: panel.drawings.undoDrawing()
                        }
                        KlineToolButton {
                            objectName: "clearDrawingsButton"
                            glyph: KlineGlyphs.clearDrawings
                            tip: qsTrId("marketPage_clearDrawing")
                            enabled: panel.drawings !== null && panel.drawings.canClear
                            onClicked: panel.drawings.clearDrawings()
                        }
                    }
                }
                KlineToolButton {
                    objectName: "indicatorButton"
                    glyph: KlineGlyphs.indicators
                    tip: qsTrId("marketPage_addChartTip")
                    onClicked: indicatorDialog.open()
                }
                KlineToolButton {
                    objectName: "fullScreenButton"
                    glyph: panel.chart && panel.chart.fullScreen ? KlineGlyphs.fullScreenExit : KlineGlyphs.fullScreen
                    onClicked: panel.toggleFullScreen()
                }
            }

            // The chart, or its loading or empty state.
            Item {
                Layout.fillWidth: true
                Layout.preferredHeight: panel.resolvedChartHeight

                ProgressRing {
                    objectName: "chartBusy"
                    anchors.centerIn: parent
                    width: 28
                    height: 28
                    strokeWidth: 3
                    visible: panel.chart !== null && panel.chart.isBusy
                }
                AppText {
                    objectName: "chartEmpty"
                    anchors.centerIn: parent
                    visible: panel.chart !== null && !panel.chart.isBusy && panel.chart.candleCount === 0
                    textStyle: Theme.bodyMediumStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 60))
                    text: "No chart data"
                }
                Loader {
                    id: chartLoader
                    anchors.fill: parent
                    active: panel.chart !== null && !panel.chart.isBusy && panel.chart.candleCount > 0
                    sourceComponent: KlineChartView {
                        id: view
                        objectName: "klineChartView"
                        controller: panel.chart
                        KlineInfoWindow { view: view }
                    }
                }
            }

            Item { Layout.preferredHeight: 4 }

            // Interval tabs.
            ListView {
                id: tabs
                objectName: "intervalTabs"
                Layout.fillWidth: true
                Layout.preferredHeight: 30
                orientation: ListView.Horizontal
                boundsBehavior: Flickable.StopAtBounds
                spacing: 4
                clip: true
                model: source.tabs
                currentIndex: source.selectedTab
                highlightFollowsCurrentItem: true
                highlightMoveDuration: 0
                highlightResizeDuration: 0
                highlight: Rectangle {
                    radius: height / 2
                    color: Theme.alpha(Theme.primaryColor, 16)
                    border.width: 1
                    border.color: Theme.alpha(Theme.primaryColor, 60)
                }
                delegate: IntervalTab {}
            }

            Item { Layout.preferredHeight: 4 }
        }
    }

    component IntervalTab: AbstractButton {
        id: tab
        required property var modelData
        required property int index
        objectName: "intervalTab_" + modelData.code
        implicitHeight: 30
        implicitWidth: contentItem.implicitWidth + 24
        background: null
        contentItem: AppText {
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            textStyle: Theme.labelMediumStyle.withWeight(tab.ListView.isCurrentItem ? 700 : 500)
                       .withColor(tab.ListView.isCurrentItem ? Theme.primaryColor : Theme.alpha(Theme.onSurfaceColor, 70))
            text: tab.modelData.label
        }
        onClicked: source.selectTab(index)
    }

    KlineIndicatorDialog {
        id: indicatorDialog
        chart: panel.chart
    }

    // Full screen: the same panel over the whole window, without a
    // transition. However it is left, the chart leaves full screen.
    function toggleFullScreen() {
        if (!chart)
            return
        if (inFullScreenPage || chart.fullScreen) {
            chart.fullScreen = false
            fullScreenPage.close()
            panel.closeFullScreenRequested()
            return
        }
        chart.fullScreen = true
        fullScreenPage.open()
    }
    signal closeFullScreenRequested()

    Popup {
        id: fullScreenPage
        objectName: "klineFullScreenPage"
        parent: Overlay.overlay
        x: 0
        y: 0
        width: parent ? parent.width : 0
        height: parent ? parent.height : 0
        modal: true
        focus: true
        padding: 0
        enter: null
        exit: null
        closePolicy: Popup.CloseOnEscape
        background: Rectangle { color: Theme.scaffoldBackground }
        onClosed: if (panel.chart) panel.chart.fullScreen = false
        Loader {
            id: fullScreenPanel
            anchors.fill: parent
            active: fullScreenPage.visible
            onActiveChanged: if (active) setSource("KlineChartPanel.qml", {
                intervals: panel.intervals, marketType: panel.marketType, ticker: panel.ticker,
                isCrypto: panel.isCrypto, inFullScreenPage: true
            })
        }
        Connections {
            target: fullScreenPanel.item
            function onCloseFullScreenRequested() { fullScreenPage.close() }
        }
    }
}
