import QtQuick
import QtQuick.Layouts
import Quorvi.Ui

// A small label over a large, extra-bold value of at most `valueLines`
// lines, cut with an ellipsis.
Rectangle {
    id: tile
    property string label
    property string value
    property int valueLines: 2

    implicitWidth: 160
    implicitHeight: column.implicitHeight + 32
    radius: 18
    color: Theme.alpha(Theme.surfaceColor, 46)
    border.width: 1
    border.color: Theme.alpha(Theme.outlineVariantColor, 12)

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 16
        spacing: 6
        AppText {
            Layout.fillWidth: true
            textStyle: Theme.labelMediumStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 58))
            text: tile.label
            elide: Text.ElideRight
        }
        AppText {
            objectName: "statValue"
            Layout.fillWidth: true
            textStyle: Theme.titleLargeStyle.withWeight(900).withColor(Theme.onSurfaceColor)
            text: tile.value
            wrapMode: Text.Wrap
            maximumLineCount: tile.valueLines
            elide: Text.ElideRight
        }
        Item { Layout.fillHeight: true }
    }
}
