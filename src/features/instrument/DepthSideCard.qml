import QtQuick
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.Instrument

// One side of the desktop order book: a dot and "Ask" or "Bid", the
// More/Less pill while the book can expand, the column titles and a row per
// shown level with its bar in the side colour.
Rectangle {
    id: side
    property DepthBookModel levels
    property bool bid: false
    property bool toggleable: false
    property bool expanded: false
    readonly property color tone: bid ? InstrumentStyle.fallRed : InstrumentStyle.riseGreen
    signal toggled()

    width: parent ? parent.width : 300
    implicitHeight: column.implicitHeight + 24
    radius: 18
    color: Theme.alpha(Theme.appCanvasColor, 26)

    Column {
        id: column
        x: 12
        y: 12
        width: parent.width - 24
        spacing: 8
        RowLayout {
            width: parent.width
            spacing: 8
            Rectangle { implicitWidth: 10; implicitHeight: 10; radius: 5; color: side.tone }
            AppText { Layout.fillWidth: true; text: side.bid ? "Bid" : "Ask"; textStyle: Theme.bodyMediumStyle.withWeight(700) }
            Rectangle {
                visible: side.toggleable
                implicitWidth: pillRow.implicitWidth + 16
                implicitHeight: pillRow.implicitHeight + 6
                radius: height / 2
                color: Theme.alpha(side.tone, 14)
                Row {
                    id: pillRow
                    anchors.centerIn: parent
                    spacing: 2
                    AppText { text: side.expanded ? "Less" : "More"; textStyle: Theme.labelSmallStyle.withWeight(700).withColor(side.tone) }
                    AppIcon { glyph: side.expanded ? Glyphs.arrowUp : Glyphs.arrowDown; size: 14; color: side.tone }
                }
            }
        }
        RowLayout {
            width: parent.width
            spacing: 12
            AppText { Layout.fillWidth: true; text: "Price"; textStyle: Theme.labelSmallStyle.withColor(Theme.onSurfaceVariantColor) }
            AppText {
                Layout.preferredWidth: 92
                horizontalAlignment: Text.AlignRight
                text: "Qty"
                textStyle: Theme.labelSmallStyle.withColor(Theme.onSurfaceVariantColor)
            }
        }
        Repeater {
            model: side.levels
            delegate: Item {
                id: level
                required property string priceText
                required property string volumeText
                required property real ratio
                width: column.width
                implicitHeight: 24
                Rectangle {
                    anchors.right: side.bid ? undefined : parent.right
                    anchors.left: side.bid ? parent.left : undefined
                    height: parent.height
                    radius: 6
                    width: parent.width * level.ratio
                    color: Theme.alpha(side.tone, Theme.isDarkTheme ? 16 : 10)
                }
                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: 6
                    anchors.rightMargin: 6
                    spacing: 12
                    AppText { Layout.fillWidth: true; text: level.priceText; textStyle: Theme.bodySmallStyle.withWeight(800).withColor(side.tone) }
                    AppText {
                        Layout.preferredWidth: 92
                        horizontalAlignment: Text.AlignRight
                        text: level.volumeText
                        elide: Text.ElideRight
                        textStyle: Theme.bodySmallStyle
                    }
                }
            }
        }
    }
    Tappable {
        anchors.fill: parent
        visible: side.toggleable
        onClicked: side.toggled()
    }
}
