import QtQuick
import QtQuick.Layouts
import Quorvi.Ui

// A profit-loss ratio chart ({days: [{label, profitCount, lossCount}],
// profitRatio, lossRatio, maxCount, empty}): a pair of bars per day, the
// legend, the overall ratio and the data note; the placeholder while empty.
ColumnLayout {
    id: card
    property var chart: ({})
    readonly property bool empty: !chart || chart.empty !== false
    spacing: 12

    AppText {
        Layout.fillWidth: true
        textStyle: Theme.titleSmallStyle.withWeight(800)
        text: qsTrId("pilotRanking_profitLossRatioTitle")
    }
    AppText {
        objectName: "ratioEmpty"
        visible: card.empty
        Layout.fillWidth: true
        Layout.preferredHeight: 80
        horizontalAlignment: Text.AlignHCenter
        textStyle: Theme.bodySmallStyle.withColor(Theme.onSurfaceVariantColor)
        text: qsTrId("pilotRanking_chartPlaceholder")
    }
    RowLayout {
        visible: !card.empty
        Layout.fillWidth: true
        Layout.preferredHeight: 150
        spacing: 6
        Repeater {
            model: card.empty ? [] : card.chart.days
            ColumnLayout {
                id: day
                required property var modelData
                Layout.fillWidth: true
                Layout.fillHeight: true
                spacing: 4
                RowLayout {
                    Layout.fillHeight: true
                    Layout.alignment: Qt.AlignHCenter
                    spacing: 3
                    Repeater {
                        model: [{ n: day.modelData.profitCount, c: Theme.appColors.rise },
                                { n: day.modelData.lossCount, c: Theme.appColors.fall }]
                        Item {
                            required property var modelData
                            Layout.fillHeight: true
                            implicitWidth: 10
                            Rectangle {
                                anchors.bottom: parent.bottom
                                width: parent.width
                                height: card.chart.maxCount > 0 ? parent.height * parent.modelData.n / card.chart.maxCount : 0
                                radius: 3
                                color: parent.modelData.c
                            }
                        }
                    }
                }
                AppText {
                    Layout.alignment: Qt.AlignHCenter
                    textStyle: Theme.labelSmallStyle.withColor(Theme.onSurfaceVariantColor)
                    text: day.modelData.label
                }
            }
        }
    }
    RowLayout {
        visible: !card.empty
        Layout.fillWidth: true
        spacing: 14
        Legend { color: Theme.appColors.rise; label: qsTrId("pilotRanking_profitCount") }
        Legend { color: Theme.appColors.fall; label: qsTrId("pilotRanking_lossCount") }
        Item { Layout.fillWidth: true }
        AppText {
            objectName: "ratioFigure"
            textStyle: Theme.labelLargeStyle.withWeight(800)
            text: qsTrId("pilotRanking_profitLossRatioLabel") + "  " + (card.chart.profitRatio || "--") + " : " + (card.chart.lossRatio || "--")
        }
    }
    AppText {
        visible: !card.empty
        Layout.fillWidth: true
        textStyle: Theme.bodySmallStyle.withColor(Theme.onSurfaceVariantColor)
        text: qsTrId("pilotRanking_dataNote")
        wrapMode: Text.Wrap
    }

    component Legend: Row {
        property color color
        property string label
        spacing: 6
        Rectangle { width: 10; height: 10; radius: 3; color: parent.color; anchors.verticalCenter: parent.verticalCenter }
        AppText { textStyle: Theme.bodySmallStyle; text: parent.label }
    }
}
