import QtQuick
import Quorvi.Ui
import Quorvi.Market

// The entry card of one calendar kind: its glyph, title and subtitle, the
// event count with today's date, and the region marks in scope.
Tappable {
    id: card
    property string title
    property string subtitle
    property int count
    property var marks: []
    property color accent
    property bool compact: false
    readonly property var chips: MarketBoards.regionChips(marks, compact)

    implicitHeight: column.implicitHeight + (compact ? 24 : 32)

    Rectangle {
        anchors.fill: parent
        radius: card.compact ? 16 : 20
        border.width: 1
        border.color: Theme.alpha(card.accent, 70)
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0.0; color: Theme.alpha(card.accent, Theme.isDarkTheme ? 26 : 14) }
            GradientStop { position: 1.0; color: Theme.alpha(Theme.surfaceColor, 90) }
        }
    }
    InkOverlay { button: card; tint: card.accent; radius: card.compact ? 16 : 20 }

    Column {
        id: column
        x: card.compact ? 12 : 16
        y: card.compact ? 12 : 16
        width: card.width - 2 * x
        spacing: card.compact ? 8 : 12

        Row {
            width: parent.width
            spacing: 10
            Rectangle {
                width: 36
                height: 36
                radius: 10
                color: Theme.alpha(card.accent, 16)
                AppIcon { anchors.centerIn: parent; glyph: Glyphs.calendar; size: 20; color: card.accent }
            }
            Column {
                width: parent.width - 36 - 20 - 20
                spacing: 2
                AppText {
                    width: parent.width
                    text: card.title
                    elide: Text.ElideRight
                    textStyle: Theme.titleSmallStyle.withWeight(800)
                }
                AppText {
                    width: parent.width
                    text: card.subtitle
                    wrapMode: Text.Wrap
                    maximumLineCount: card.compact ? 2 : 4
                    elide: Text.ElideRight
                    textStyle: Theme.bodySmallStyle.withColor(Theme.onSurfaceVariantColor)
                }
            }
            AppIcon { glyph: Glyphs.chevronRight; size: 20; color: card.accent; mirrored: true }
        }

        Row {
            spacing: 10
            AppText {
                objectName: "calendarCount"
                text: String(card.count)
                textStyle: Theme.headlineMediumStyle.withWeight(900)
            }
            Rectangle {
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 6
                width: datePill.implicitWidth + 14
                height: datePill.implicitHeight + 6
                radius: height / 2
                color: Theme.alpha(card.accent, 16)
                AppText {
                    id: datePill
                    anchors.centerIn: parent
                    text: Qt.formatDate(new Date(), "MMM d")
                    textStyle: Theme.labelSmallStyle.withWeight(700).withColor(card.accent)
                }
            }
        }

        AppText {
            text: "Markets in scope"
            textStyle: Theme.labelSmallStyle.withColor(Theme.onSurfaceVariantColor)
        }
        Flow {
            width: parent.width
            spacing: 6
            visible: card.marks.length > 0
            Repeater {
                model: card.chips.shown
                RegionChip {
                    required property string modelData
                    mark: modelData
                    accent: card.accent
                }
            }
            Rectangle {
                visible: card.chips.more > 0
                width: more.implicitWidth + 14
                height: 30
                radius: height / 2
                color: "transparent"
                border.width: 1
                border.color: Theme.alpha(card.accent, 60)
                AppText {
                    id: more
                    objectName: "regionMore"
                    anchors.centerIn: parent
                    text: "+" + card.chips.more
                    textStyle: Theme.labelMediumStyle.withWeight(700).withColor(card.accent)
                }
            }
        }
        AppText {
            visible: card.marks.length === 0
            text: "No region highlights yet"
            textStyle: Theme.labelSmallStyle.withColor(Theme.onSurfaceVariantColor)
        }
    }
}
