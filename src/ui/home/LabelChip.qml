import QtQuick
import QtQuick.Layouts
import Quorvi.Ui

// A small label over a bold value in a rounded box with a faint fill.
Rectangle {
    id: chip
    property string label
    property string value

    implicitWidth: Math.max(column.implicitWidth + 24, 72)
    implicitHeight: column.implicitHeight + 20
    radius: 16
    color: Theme.components.labelChip.background
    border.width: 1
    border.color: HomeStyle.hairline

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        anchors.topMargin: 10
        anchors.bottomMargin: 10
        spacing: 2
        AppText {
            textStyle: Theme.labelSmallStyle.withSize(10.5).withColor(HomeStyle.dimText)
            text: chip.label
        }
        AppText {
            objectName: "value"
            textStyle: Theme.labelLargeStyle.withWeight(700).withSize(14).withColor(Theme.onSurfaceColor)
            text: chip.value
        }
    }
}
