import QtQuick
import Quorvi.Ui

// A figure of the stats grids: a small muted label over a bold value.
Rectangle {
    id: cell
    property string label
    property string value
    property bool boxed: true
    radius: 16
    color: boxed ? Theme.alpha(Theme.appCanvasColor, 30) : "transparent"
    Column {
        anchors.verticalCenter: parent.verticalCenter
        x: cell.boxed ? 12 : 0
        width: parent.width - 2 * x
        spacing: 4
        AppText {
            width: parent.width
            text: cell.label
            wrapMode: Text.WordWrap
            maximumLineCount: 4
            elide: Text.ElideRight
            textStyle: Theme.labelSmallStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 62))
        }
        AppText {
            width: parent.width
            text: cell.value
            wrapMode: Text.WrapAnywhere
            maximumLineCount: 2
            elide: Text.ElideRight
            textStyle: Theme.bodyMediumStyle.withWeight(700)
        }
    }
}
