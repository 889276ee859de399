import QtQuick
import Quorvi.Ui
import Quorvi.KlineChart

// The info window of the selected candle, over the chart view: one row per
// value, the label left in the chart's title colour, the value right in the
// rise, fall or text colour.
Rectangle {
    id: box
    required property KlineChartView view

    objectName: "klineInfoWindow"
    visible: view.infoVisible
    x: view.infoBox.x
    y: view.infoBox.y
    width: view.infoBox.width
    height: view.infoBox.height
    color: view.infoFillColor
    border.width: 0.5
    border.color: view.infoBorderColor

    Column {
        x: 4
        y: 4
        width: parent.width - 8
        Repeater {
            model: box.view.infoRows
            Item {
                id: row
                required property var modelData
                width: parent.width
                height: 14
                Text {
                    textFormat: Text.PlainText
                    anchors.left: parent.left
                    anchors.right: value.left
                    anchors.verticalCenter: parent.verticalCenter
                    elide: Text.ElideRight
                    font.family: Theme.fontFamily
                    font.pixelSize: 10
                    color: box.view.infoTitleColor
                    text: row.modelData.label
                }
                Text {
                    id: value
                    textFormat: Text.PlainText
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    font.family: Theme.fontFamily
                    font.pixelSize: 10
                    color: row.modelData.tone === "rise" ? box.view.infoRiseColor
                         : row.modelData.tone === "fall" ? box.view.infoFallColor : box.view.infoTextColor
                    text: row.modelData.value
                }
            }
        }
    }
}
