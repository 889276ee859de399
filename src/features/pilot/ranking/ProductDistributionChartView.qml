import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.PilotRanking

// How a pilot's (or the platform's) trading is spread: under the title,
// two tabs and two swipeable pages, by market and by symbol, each a donut
// with a legend of names and shares, or "emptyData" without entries.
// distribution: {market: [entry], ticker: [entry]}, entry {name, logo,
// value, percentText, color}.
ColumnLayout {
    id: view
    objectName: "productDistributionChart"
    property string title
    property var distribution: ({})
    property bool desktop: ScreenAdapter.desktop
    property alias currentPage: pages.currentIndex

    readonly property var market: distribution && distribution.market ? distribution.market : []
    readonly property var ticker: distribution && distribution.ticker ? distribution.ticker : []
    readonly property bool empty: market.length === 0 && ticker.length === 0

    spacing: 0

    AppText {
        Layout.fillWidth: true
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
        compactSizes: [14, 12]
        labels: [qsTrId("pilotRanking_marketTab"), qsTrId("pilotRanking_tickerTab")]
        currentIndex: pages.currentIndex
        onTabClicked: index => pages.currentIndex = index
    }
    SwipeView {
        id: pages
        objectName: "distributionPages"
        Layout.fillWidth: true
        Layout.preferredHeight: view.desktop ? 248 : 220
        clip: true
        DistributionPage { entries: view.market; objectName: "marketPage" }
        DistributionPage { entries: view.ticker; objectName: "tickerPage" }
    }
    // Stays for the callers that look for the empty state of the whole chart.
    Item { objectName: "distributionEmpty"; visible: view.empty; Layout.preferredHeight: 0 }

    component DistributionPage: Item {
        id: distPage
        property var entries: []
        readonly property bool empty: !entries || entries.length === 0

        AppText {
            objectName: "distributionPageEmpty"
            visible: distPage.empty
            anchors.centerIn: parent
            textStyle: Theme.bodyLargeStyle.withWeight(400).withColor(Theme.components.pilot.distributionText)
            text: qsTrId("emptyData")
        }
        RowLayout {
            visible: !distPage.empty
            anchors.fill: parent
            anchors.topMargin: view.desktop ? 8 : 10
            spacing: view.desktop ? 18 : 12
            Item {
                Layout.alignment: Qt.AlignTop
                implicitWidth: view.desktop ? 154 : 140
                implicitHeight: implicitWidth
                DistributionDonutItem {
                    objectName: "distributionDonut"
                    anchors.fill: parent
                    values: (distPage.entries || []).map(e => e.value)
                    ringWidth: view.desktop ? 24 : 20
                    edgeColor: Theme.surfaceColor
                    trackColor: Theme.alpha(Theme.outlineColor, 20)
                }
                AppText {
                    anchors.centerIn: parent
                    width: view.desktop ? 76 : 70
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    textStyle: Theme.labelMediumStyle.withSize(12).withWeight(600).withLetterSpacing(0.15).withLineHeight(1.2).withColor(Theme.components.pilot.distributionText)
                    text: qsTrId("pilotRanking_productDistributionCenter")
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                Layout.fillHeight: true
                spacing: 0
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 0
                    AppText {
                        Layout.fillWidth: true
                        Layout.leftMargin: view.desktop ? 24 : 18
                        textStyle: Theme.bodyMediumStyle.withSize(view.desktop ? 13 : 12).withWeight(500).withLineHeight(1.43).withColor(Theme.onSurfaceColor)
                        text: qsTrId("pilotRanking_itemHeader")
                    }
                    AppText {
                        Layout.preferredWidth: view.desktop ? 64 : 56
                        horizontalAlignment: Text.AlignRight
                        textStyle: Theme.bodyMediumStyle.withSize(12).withWeight(500).withLineHeight(1.43).withColor(Theme.onSurfaceColor)
                        text: qsTrId("pilotRanking_percentageHeader")
                    }
                }
                Rectangle {
                    Layout.fillWidth: true
                    Layout.topMargin: 8
                    Layout.bottomMargin: 8
                    implicitHeight: 1
                    color: Theme.outlineColor
                }
                // Every entry is listed; a long legend scrolls in the page.
                ListView {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    clip: true
                    interactive: contentHeight > height
                    model: distPage.entries || []
                    delegate: RowLayout {
                        id: legendRow
                        required property var modelData
                        required property int index
                        objectName: "legendRow" + index
                        width: ListView.view.width
                        height: 28
                        spacing: 0
                        Rectangle {
                            objectName: "legendDot"
                            implicitWidth: 12
                            implicitHeight: 12
                            radius: 6
                            color: legendRow.modelData.color
                        }
                        ServerPicture {
                            Layout.leftMargin: view.desktop ? 12 : 8
                            visible: legendRow.modelData.logo !== "" && status !== ServerPicture.Error
                            Layout.preferredWidth: visible ? 16 : 0
                            Layout.preferredHeight: 16
                            fillMode: ServerPicture.Fit
                            address: legendRow.modelData.logo
                        }
                        AppText {
                            Layout.fillWidth: true
                            Layout.leftMargin: legendRow.modelData.logo !== "" ? 6 : (view.desktop ? 12 : 8)
                            textStyle: Theme.bodyMediumStyle.withSize(13).withWeight(400).withLineHeight(1.43).withColor(Theme.onSurfaceColor)
                            text: legendRow.modelData.name
                            elide: Text.ElideRight
                            maximumLineCount: 1
                        }
                        AppText {
                            objectName: "legendPercent"
                            Layout.preferredWidth: view.desktop ? 64 : 56
                            horizontalAlignment: Text.AlignRight
                            // On-surface, not white: readable on both themes.
                            textStyle: Theme.bodyMediumStyle.withSize(12).withWeight(500).withColor(Theme.onSurfaceColor)
                            text: legendRow.modelData.percentText
                        }
                    }
                }
            }
        }
    }
}
