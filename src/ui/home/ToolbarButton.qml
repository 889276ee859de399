import QtQuick
import QtQuick.Layouts
import Quorvi.Ui

// A tool button of the trade toolbar: 38 high, a thin border on a
// translucent surface fill, a 16-unit icon, 8 units and a bold label.
Tappable {
    id: button
    property string glyph
    property string label

    implicitWidth: row.implicitWidth + 28
    implicitHeight: 38
    Accessible.role: Accessible.Button
    Accessible.name: label

    Rectangle {
        anchors.fill: parent
        radius: 12
        color: Theme.alpha(Theme.surfaceColor, 62)
        border.width: 1
        border.color: HomeStyle.hairline
        InkOverlay { button: button; tint: Theme.primaryColor }
    }
    RowLayout {
        id: row
        anchors.centerIn: parent
        spacing: 8
        AppIcon { glyph: button.glyph; size: 16; color: Theme.primaryColor }
        AppText {
            textStyle: Theme.labelLargeStyle.withWeight(700).withColor(Theme.onSurfaceColor)
            text: button.label
        }
    }
}
