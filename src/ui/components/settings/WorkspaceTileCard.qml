import QtQuick
import QtQuick.Layouts
import Quorvi.Ui

// A tappable tile of a desktop workspace page: an icon box, title and
// subtitle in the accent colour, an optional control and chevron.
Tappable {
    id: tile
    property string title
    property string subtitle
    property string icon
    property Component trailing
    property bool showChevron: false
    property color accent: Theme.onSurfaceColor

    implicitWidth: content.implicitWidth + 32
    implicitHeight: content.implicitHeight + 32

    Rectangle {
        anchors.fill: parent
        radius: 18
        color: Theme.alpha(Theme.surfaceColor, 46)
        border.width: 1
        border.color: Theme.alpha(Theme.outlineVariantColor, 12)
        InkOverlay { button: tile; tint: tile.accent }
    }
    RowLayout {
        id: content
        anchors.fill: parent
        anchors.margins: 16
        spacing: 0
        Rectangle {
            implicitWidth: 40
            implicitHeight: 40
            radius: 14
            color: Theme.alpha(tile.accent, 10)
            AppIcon { anchors.centerIn: parent; glyph: tile.icon; size: 20; color: tile.accent }
        }
        Item { implicitWidth: 14 }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4
            AppText {
                Layout.fillWidth: true
                textStyle: Theme.labelLargeStyle.withWeight(700).withColor(tile.accent)
                text: tile.title
                elide: Text.ElideRight
            }
            AppText {
                Layout.fillWidth: true
                textStyle: Theme.bodySmallStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 58))
                text: tile.subtitle
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
        }
        Item { visible: tile.trailing !== null; implicitWidth: 12 }
        Loader { sourceComponent: tile.trailing }
        Item { visible: tile.showChevron; implicitWidth: 12 }
        AppIcon {
            visible: tile.showChevron
            glyph: Glyphs.chevronRight
            mirrored: true
            size: 16
            color: Theme.alpha(tile.accent, 80)
        }
    }
}
