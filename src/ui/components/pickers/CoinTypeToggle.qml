import QtQuick
import Quorvi.Ui

// The USD / USDT toggle. The segment of `selected` is shown selected; a tap
// on either segment emits changed(coin), also on the selected one.
Item {
    id: toggle
    property int selected: ChoiceLabels.Usd
    // Labels of the two coins, usd first; the coins' own names unless the
    // caller passes the configured ones.
    property var labels: [ChoiceLabels.coinLabel(ChoiceLabels.Usd), ChoiceLabels.coinLabel(ChoiceLabels.Usdt)]
    signal changed(int coin)

    readonly property var coins: [ChoiceLabels.Usd, ChoiceLabels.Usdt]
    readonly property real segmentWidth: Math.max(0, (width - 8) / 2)
    // White on the dark theme; on the light theme white would vanish.
    readonly property color idleColor: Theme.isDarkTheme ? Theme.components.coinToggle.idleDark : Theme.onSurfaceVariantColor
    readonly property color selectedFill: Theme.outlineVariantColor

    implicitWidth: 208
    implicitHeight: 34 + 2

    Rectangle {
        id: frame
        width: 2 * toggle.segmentWidth + 2
        height: parent.height
        radius: 18
        color: "transparent"
        border.width: 1
        border.color: toggle.selectedFill

        Row {
            anchors.fill: parent
            anchors.margins: 1
            Repeater {
                model: 2
                Tappable {
                    id: segment
                    required property int index
                    readonly property bool isSelected: toggle.coins[index] === toggle.selected
                    readonly property color content: isSelected ? Theme.onSurfaceColor : toggle.idleColor
                    width: toggle.segmentWidth
                    height: 34
                    onClicked: toggle.changed(toggle.coins[index])

                    SegmentBox {
                        anchors.fill: parent
                        visible: segment.isSelected
                        color: toggle.selectedFill
                        radius: 17
                        first: segment.index === 0
                        last: segment.index === 1
                    }
                    InkOverlay { button: segment; tint: segment.content; radius: 17 }
                    Row {
                        anchors.centerIn: parent
                        spacing: 6
                        TintedImage {
                            anchors.verticalCenter: parent.verticalCenter
                            width: 16
                            height: 16
                            source: ChoiceLabels.coinIcon(toggle.coins[segment.index])
                            color: segment.content
                        }
                        AppText {
                            anchors.verticalCenter: parent.verticalCenter
                            textStyle: Theme.labelMediumStyle.withSize(13).withWeight(600).withColor(segment.content)
                            text: toggle.labels[segment.index]
                        }
                    }
                }
            }
        }
        // The divider between the segments.
        Rectangle { x: parent.width / 2; width: 1; height: parent.height; color: toggle.selectedFill }
    }
}
