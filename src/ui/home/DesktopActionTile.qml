import QtQuick
import QtQuick.Layouts
import Quorvi.Ui

// A desktop action row: 48 high and rounded, 16 units of side padding on
// the canvas colour at 34 % with a thin outline, an 18-unit icon, 10 units
// and a bold label.
Tappable {
    id: tile
    property string glyph
    property string label

    implicitWidth: row.implicitWidth + 32
    implicitHeight: 48
    Accessible.role: Accessible.Button
    Accessible.name: label

    Rectangle {
        anchors.fill: parent
        radius: 16
        color: Theme.alpha(Theme.appCanvasColor, 34)
        border.width: 1
        border.color: Theme.alpha(Theme.outlineVariantColor, 16)
        InkOverlay { button: tile; tint: Theme.primaryColor }
    }
    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        spacing: 10
        AppIcon { glyph: tile.glyph; size: 18; color: Theme.primaryColor }
        AppText {
            Layout.fillWidth: true
            textStyle: Theme.labelLargeStyle.withWeight(700).withColor(Theme.onSurfaceColor)
            text: tile.label
            elide: Text.ElideRight
        }
    }
}
