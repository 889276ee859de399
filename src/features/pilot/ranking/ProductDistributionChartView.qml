import QtQuick
import QtQuick.Layouts
import Quorvi.Ui

// A product distribution ({market, ticker, empty}, each entry {name,
// valueText, share}): the title, then each market's and each ticker's share
// as a labelled bar; "pilotRanking_chartPlaceholder" while it is empty.
ColumnLayout {
    id: view
    property string title
    property var distribution: ({})
    readonly property bool empty: !distribution || distribution.empty !== false
    spacing: 10

    AppText {
        Layout.fillWidth: true
        textStyle: Theme.titleSmallStyle.withWeight(800)
        text: view.title
        elide: Text.ElideRight
    }
    AppText {
        objectName: "distributionEmpty"
        visible: view.empty
        Layout.fillWidth: true
        Layout.preferredHeight: 80
        horizontalAlignment: Text.AlignHCenter
        textStyle: Theme.bodySmallStyle.withColor(Theme.onSurfaceVariantColor)
        text: qsTrId("pilotRanking_chartPlaceholder")
    }
    Repeater {
        model: view.empty ? [] : [{ key: "pilotRanking_marketTab", rows: view.distribution.market || [] },
                                  { key: "pilotRanking_tickerTab", rows: view.distribution.ticker || [] }]
        ColumnLayout {
            required property var modelData
            Layout.fillWidth: true
            spacing: 6
            visible: modelData.rows.length > 0
            AppText {
                textStyle: Theme.labelMediumStyle.withWeight(700).withColor(Theme.onSurfaceVariantColor)
                text: qsTrId(parent.modelData.key)
            }
            Repeater {
                model: parent.modelData.rows
                RowLayout {
                    id: bar
                    required property var modelData
                    required property int index
                    Layout.fillWidth: true
                    spacing: 8
                    readonly property var palette: [Theme.primaryColor, Theme.appGoldColor, Theme.appColors.rise,
                                                    Theme.appTealColor, Theme.appColors.fall, Theme.outlineColor]
                    AppText {
                        Layout.preferredWidth: 76
                        textStyle: Theme.bodySmallStyle
                        text: bar.modelData.name
                        elide: Text.ElideRight
                    }
                    Item {
                        Layout.fillWidth: true
                        implicitHeight: 8
                        Rectangle { anchors.fill: parent; radius: 4; color: Theme.alpha(Theme.onSurfaceColor, 8) }
                        Rectangle {
                            width: parent.width * Math.min(1, bar.modelData.share / 100)
                            height: parent.height
                            radius: 4
                            color: bar.palette[bar.index % bar.palette.length]
                        }
                    }
                    AppText {
                        Layout.preferredWidth: 64
                        horizontalAlignment: Text.AlignRight
                        textStyle: Theme.bodySmallStyle.withWeight(700)
                        text: bar.modelData.valueText
                    }
                }
            }
        }
    }
}
