import QtQuick
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.PilotRanking

// The profit-loss ratio card of the ranking home: per day a profit bar
// (amber) and a loss bar (teal) over a six-step grid, scrolling sideways
// beyond seven days; the legend, the overall ratio and the data note.
// chart: {days: [{label, profitCount, lossCount}], profitRatio, lossRatio}.
ColumnLayout {
    id: card
    objectName: "profitLossRatioCard"
    property var chart: ({})
    property bool desktop: ScreenAdapter.desktop
    readonly property var days: chart && chart.days ? chart.days : []
    readonly property color profitColor: Theme.components.pilot.ratioProfit
    readonly property color lossColor: Theme.components.pilot.ratioLoss
    spacing: 12

    Rectangle {
        Layout.fillWidth: true
        implicitHeight: card.desktop ? 40 : 44
        radius: 10
        color: Theme.surfaceVariantColor
        AppText {
            anchors.left: parent.left
            anchors.leftMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            textStyle: Theme.titleSmallStyle.withWeight(700).withColor(Theme.onSurfaceColor)
            text: qsTrId("pilotRanking_profitLossRatioTitle")
        }
    }
    Flickable {
        id: scroller
        objectName: "ratioScroller"
        Layout.fillWidth: true
        Layout.leftMargin: card.desktop ? 0 : 8
        Layout.rightMargin: card.desktop ? 0 : 8
        Layout.preferredHeight: card.desktop ? 248 : 221
        contentWidth: bars.width
        contentHeight: height
        flickableDirection: Flickable.HorizontalFlick
        interactive: bars.scrolls
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ProfitLossBarsItem {
            id: bars
            objectName: "ratioBars"
            width: implicitWidth
            height: scroller.height
            days: card.days
            viewportWidth: scroller.width
            compact: !card.desktop
            scrollAtLeastViewport: !card.desktop
            profitColor: card.profitColor
            lossColor: card.lossColor
            gridColor: Theme.alpha(Theme.onSurfaceColor, 30)
            labelColor: Theme.components.pilot.chartText
        }
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: 14
        Legend { color: card.profitColor; label: qsTrId("pilotRanking_profitCount") }
        Legend { color: card.lossColor; label: qsTrId("pilotRanking_lossCount") }
        Item { Layout.fillWidth: true }
    }
    Flow {
        Layout.fillWidth: true
        spacing: 14
        AppText {
            id: ratioLabel
            width: card.desktop ? Math.min(implicitWidth, parent.width) : implicitWidth
            textStyle: Theme.labelLargeStyle.withWeight(700)
            text: qsTrId("pilotRanking_profitLossRatioLabel")
        }
        Row {
            objectName: "ratioFigure"
            AppText { textStyle: Theme.labelLargeStyle.withWeight(800).withColor(card.profitColor); text: card.chart && card.chart.profitRatio !== undefined ? card.chart.profitRatio : "--" }
            AppText { textStyle: Theme.labelLargeStyle.withWeight(800); text: " : " }
            AppText { textStyle: Theme.labelLargeStyle.withWeight(800).withColor(card.lossColor); text: card.chart && card.chart.lossRatio !== undefined ? card.chart.lossRatio : "--" }
        }
    }
    AppText {
        Layout.fillWidth: true
        textStyle: Theme.bodySmallStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 50))
        text: qsTrId("pilotRanking_dataNote")
        wrapMode: Text.Wrap
    }

    component Legend: Row {
        property color color
        property string label
        spacing: 6
        Rectangle { width: 10; height: 10; radius: 5; color: parent.color; anchors.verticalCenter: parent.verticalCenter }
        AppText { textStyle: Theme.bodySmallStyle; text: parent.label }
    }
}
