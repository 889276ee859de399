import QtQuick
import Quorvi.Ui

// A square icon tile (40 x 40 design units, scaled) on a tinted rounded
// panel with a thin border and an ink ripple, with a gap after it.
Item {
    id: card
    property string glyph
    property real trailingGap: 8
    signal tapped()
    readonly property real side: ScreenAdapter.r(40)

    implicitWidth: side + trailingGap
    implicitHeight: side + 8

    Tappable {
        id: tile
        y: 4
        width: card.side
        height: card.side
        onClicked: card.tapped()
        Rectangle {
            anchors.fill: parent
            radius: 12
            color: Theme.alpha(Theme.primaryColor, 10)
            border.width: 1
            border.color: Theme.alpha(Theme.primaryColor, 24)
        }
        InkOverlay { button: tile; tint: Theme.primaryColor; radius: 12 }
        AppIcon { anchors.centerIn: parent; glyph: card.glyph; size: card.side * 0.5; color: Theme.primaryColor }
    }
}
