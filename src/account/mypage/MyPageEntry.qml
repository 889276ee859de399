import QtQuick
import QtQuick.Layouts
import Quorvi.Ui

// One entry of the my page: its icon, its label and a chevron, the whole
// row a tap target (clicked).
Tappable {
    id: entry
    property string glyph
    property string label
    property color colour: Theme.onSurfaceColor
    property bool showChevron: true
    readonly property bool desktop: ScreenAdapter.desktop

    Layout.fillWidth: true
    implicitHeight: desktop ? 52 : Math.max(44, ScreenAdapter.h(50))
    Accessible.role: Accessible.Button
    Accessible.name: label

    Rectangle {
        anchors.fill: parent
        radius: entry.desktop ? 14 : ScreenAdapter.r(12)
        color: "transparent"
        InkOverlay { button: entry; tint: entry.colour }
    }
    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: entry.desktop ? 14 : ScreenAdapter.w(12)
        anchors.rightMargin: entry.desktop ? 12 : ScreenAdapter.w(10)
        spacing: entry.desktop ? 14 : ScreenAdapter.w(12)
        AppIcon {
            glyph: entry.glyph
            size: entry.desktop ? 22 : ScreenAdapter.r(21)
            color: entry.colour
        }
        AppText {
            objectName: "entryLabel"
            Layout.fillWidth: true
            textStyle: Theme.bodyLargeStyle.withWeight(600).withColor(entry.colour)
            text: entry.label
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        AppIcon {
            visible: entry.showChevron
            glyph: Glyphs.chevronRight
            size: entry.desktop ? 20 : ScreenAdapter.r(18)
            color: Theme.alpha(entry.colour, 55)
        }
    }
}
