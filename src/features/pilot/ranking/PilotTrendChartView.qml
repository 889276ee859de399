import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.PilotRanking

// The trend section of a pilot: under the title, two tabs and two
// swipeable pages, the copiers over time (green) and the profit-loss over
// time (amber, symmetric about zero, its zero line marked). Each page is
// a chart with its dates under it, or "emptyData" for an empty series.
// Points are [{label, value}].
ColumnLayout {
    id: view
    objectName: "pilotTrendChart"
    property string title
    property var copiers: []
    property var profitLoss: []
    property bool desktop: ScreenAdapter.desktop
    property alias currentPage: pages.currentIndex

    readonly property real pageHeight: desktop ? 236 : 236
    readonly property real chartHeight: desktop ? 176 : 200
    readonly property real labelWidth: desktop ? 34 : 40

    spacing: 0

    AppText {
        Layout.fillWidth: true
        Layout.topMargin: view.desktop ? 4 : 8
        Layout.preferredHeight: view.desktop ? 40 : 44
        verticalAlignment: Text.AlignVCenter
        textStyle: (view.desktop ? Theme.labelMediumStyle.withSize(15) : Theme.labelMediumStyle)
                       .withWeight(700).withLetterSpacing(0.15).withLineHeight(1.5).withColor(Theme.onSurfaceColor)
        text: view.title
        elide: Text.ElideRight
    }
    ChartTabHeader {
        Layout.fillWidth: true
        desktop: view.desktop
        labels: [qsTrId("pilotRanking_copiers"), qsTrId("tradeOrder_profitLoss")]
        currentIndex: pages.currentIndex
        onTabClicked: index => pages.currentIndex = index
    }
    Rectangle {
        Layout.fillWidth: true
        implicitHeight: 1
        color: Theme.alpha(Theme.outlineColor, 20)
    }
    SwipeView {
        id: pages
        objectName: "trendPages"
        Layout.fillWidth: true
        Layout.topMargin: view.desktop ? 10 : 16
        Layout.preferredHeight: view.pageHeight
        Layout.bottomMargin: view.desktop ? 4 : 8
        clip: true
        TrendPage { points: view.copiers; signedSeries: false; lineColor: Theme.components.pilot.copiersLine; objectName: "copiersPage" }
        TrendPage { points: view.profitLoss; signedSeries: true; lineColor: Theme.components.pilot.gold; objectName: "profitLossPage" }
    }

    component TrendPage: Item {
        id: trendPage
        property var points: []
        property bool signedSeries: false
        property color lineColor
        readonly property bool empty: !points || points.length === 0

        AppText {
            objectName: "trendEmpty"
            visible: trendPage.empty
            width: parent.width
            height: view.desktop ? 176 : 230
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            textStyle: Theme.bodyLargeStyle.withWeight(400).withColor(Theme.onSurfaceVariantColor)
            text: qsTrId("emptyData")
        }
        Column {
            visible: !trendPage.empty
            width: parent.width
            PilotTrendChartItem {
                id: chart
                objectName: "trendChartItem"
                width: parent.width
                height: view.chartHeight
                values: (trendPage.points || []).map(p => p.value)
                signedSeries: trendPage.signedSeries
                lineColor: trendPage.lineColor
                gridColor: Theme.alpha(Theme.outlineColor, 30)
                labelColor: Theme.alpha(Theme.onSurfaceColor, 40)
                zeroLineColor: Theme.alpha(Theme.components.pilot.chartText, 70)
                labelWidth: view.labelWidth
                labelPixelSize: view.desktop ? 11 : 12
                markerRadius: view.desktop ? 6 : 8

                Rectangle {
                    id: tooltip
                    objectName: "trendTooltip"
                    visible: chart.touchedIndex >= 0
                    width: Math.min(120, tipText.implicitWidth + (view.desktop ? 16 : 24))
                    height: tipText.implicitHeight + (view.desktop ? 8 : 12)
                    radius: 6
                    color: Theme.components.pilot.tooltip
                    x: Math.max(0, Math.min(chart.width - width, chart.touchedX - width / 2))
                    y: Math.max(0, Math.min(chart.height - height, chart.touchedY - 12 - height))
                    AppText {
                        id: tipText
                        anchors.centerIn: parent
                        horizontalAlignment: Text.AlignHCenter
                        textStyle: Theme.labelMediumStyle.withSize(view.desktop ? 13 : 14).withWeight(600).withColor(chart.touchedColor)
                        text: chart.touchedText
                    }
                }
            }
            // The dates, first at the left, last at the right, evenly apart.
            Item {
                id: dates
                objectName: "trendDates"
                width: parent.width
                height: 20
                readonly property real leftInset: view.desktop ? 34 : 41
                readonly property real rightInset: view.desktop ? 8 : 16
                // Every label when they fit; else every n-th, so none overlap.
                readonly property int count: (trendPage.points || []).length
                readonly property int stride: Math.max(1, Math.ceil(count * 38 / Math.max(1, width - leftInset - rightInset)))
                Repeater {
                    model: trendPage.points || []
                    AppText {
                        required property var modelData
                        required property int index
                        readonly property int count: dates.count
                        visible: index % dates.stride === 0
                        readonly property real span: dates.width - dates.leftInset - dates.rightInset - implicitWidth
                        x: dates.leftInset + (count > 1 ? span * index / (count - 1) : 0)
                        anchors.verticalCenter: parent.verticalCenter
                        textStyle: Theme.labelSmallStyle.withSize(10).withWeight(500).withColor(Theme.alpha(Theme.onSurfaceColor, 50))
                        text: modelData.label
                    }
                }
            }
        }
    }
}
