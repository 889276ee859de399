import QtQuick
import QtQuick.Templates as T
import Quorvi.Ui

// The dark back button of desktop page headers; the same in both themes.
T.AbstractButton {
    id: control
    implicitWidth: 18 + leftPadding + rightPadding
    implicitHeight: 18 + topPadding + bottomPadding
    padding: 12
    hoverEnabled: true

    background: Rectangle {
        radius: 12
        color: Theme.components.headerButton.background
        border.width: 1
        border.color: Theme.components.headerButton.border
        InkOverlay { button: control; tint: Theme.components.headerButton.foreground }
    }
    contentItem: AppIcon {
        glyph: Glyphs.backNew
        mirrored: true
        size: 18
        color: Theme.components.headerButton.foreground
    }
}
