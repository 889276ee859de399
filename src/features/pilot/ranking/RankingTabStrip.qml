import QtQuick
import Quorvi.Ui
import Quorvi.PilotRanking

// The ranking tabs as a horizontally scrolling strip of chips in a rounded
// translucent panel. The selected tab's chip is filled with the primary
// colour; pressing a chip selects its tab. centreSelected() scrolls the
// selected chip to the middle (index x 118 - width / 2 + 55, clamped) in 300 ms.
Rectangle {
    id: strip
    property PilotRankingListController controller
    property bool desktop: false

    implicitHeight: chips.height + 16
    radius: 18
    color: Theme.alpha(Theme.appCanvasColor, 38)
    border.width: 1
    border.color: Theme.alpha(Theme.outlineVariantColor, 12)

    function centreSelected() {
        const i = strip.controller ? strip.controller.selectedTabIndex : -1
        if (i < 0 || chips.width <= 0)
            return
        const max = Math.max(0, chips.contentWidth - chips.width)
        scroll.to = Math.max(0, Math.min(max, i * 118 - chips.width / 2 + 55))
        scroll.restart()
    }

    Connections {
        target: strip.controller
        function onCentreSelectedTab() { Qt.callLater(strip.centreSelected) }
    }

    ListView {
        id: chips
        objectName: "rankingTabStrip"
        x: 8
        y: 8
        width: parent.width - 16
        height: 40
        orientation: ListView.Horizontal
        spacing: 8
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: strip.controller ? strip.controller.rankingTabs : []
        Component.onCompleted: Qt.callLater(strip.centreSelected)
        delegate: Tappable {
            id: chip
            required property var modelData
            required property int index
            readonly property bool selected: strip.controller && strip.controller.selectedTabIndex === index
            objectName: "rankingTab" + modelData.code
            width: label.implicitWidth + 32
            height: 40
            onClicked: strip.controller.selectRankingTab(modelData.code)
            Rectangle {
                anchors.fill: parent
                radius: height / 2
                color: chip.selected ? Theme.primaryColor : "transparent"
                border.width: 1
                border.color: chip.selected ? Theme.primaryColor : strip.desktop ? Theme.outlineVariantColor : Theme.outlineColor
                InkOverlay { button: chip; tint: Theme.primaryColor }
            }
            AppText {
                id: label
                anchors.centerIn: parent
                textStyle: Theme.labelLargeStyle.withWeight(700)
                    .withColor(chip.selected ? Theme.onPrimaryColor : Theme.onSurfaceColor)
                text: qsTrId(chip.modelData.titleKey)
            }
        }
    }
    NumberAnimation {
        id: scroll
        target: chips
        property: "contentX"
        duration: 300
        easing.type: Easing.Bezier
        easing.bezierCurve: [0.42, 0, 0.58, 1, 1, 1]
    }
}
