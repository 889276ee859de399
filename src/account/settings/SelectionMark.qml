import QtQuick
import Quorvi.Ui

// The round mark of a choice, 24 x 24: filled in the accent colour with a
// check when selected, a faint empty circle otherwise; it changes over 160 ms.
Rectangle {
    id: mark
    property bool selected: false

    implicitWidth: 24
    implicitHeight: 24
    radius: 12
    color: selected ? Theme.primaryColor : "transparent"
    border.width: selected ? 0 : 1.5
    border.color: Theme.alpha(Theme.onSurfaceColor, 30)
    Behavior on color { ColorAnimation { duration: 160 } }

    AppIcon {
        anchors.centerIn: parent
        glyph: Glyphs.check
        size: 16
        color: Theme.onPrimaryColor
        opacity: mark.selected ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 160 } }
    }
}
