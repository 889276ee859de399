import QtQuick
import QtQuick.Layouts
import Quorvi.Ui

// The two tab labels of a pilot chart: the selected one amber with a 2 px
// amber underline, the other grey; a tap selects its tab.
RowLayout {
    id: header
    property var labels: []
    property int currentIndex: 0
    property bool desktop: true
    // Compact text sizes of the other label, per tab (the selected one is 16).
    property var compactSizes: [13, 12]
    signal tabClicked(int index)

    readonly property color selectedColor: Theme.components.pilot.gold
    readonly property color otherColor: Theme.components.pilot.chartText

    spacing: 16
    Repeater {
        model: header.labels
        Tappable {
            id: tab
            required property var modelData
            required property int index
            readonly property bool selected: index === header.currentIndex
            objectName: "chartTab" + index
            implicitWidth: label.implicitWidth
            implicitHeight: label.implicitHeight + 4
            onClicked: header.tabClicked(index)
            AppText {
                id: label
                textStyle: Theme.labelMediumStyle
                               .withSize(tab.selected ? (header.desktop ? 14 : 16) : (header.desktop ? 13 : header.compactSizes[tab.index] || 13))
                               .withWeight(tab.selected ? 600 : 500)
                               .withColor(tab.selected ? header.selectedColor : header.otherColor)
                               .withLetterSpacing(0.15)
                text: tab.modelData
            }
            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: 2
                visible: tab.selected
                color: header.selectedColor
            }
        }
    }
    Item { Layout.fillWidth: true }
}
