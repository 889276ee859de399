import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Quorvi.Ui

// A small square icon button of the chart panel with a tooltip;
// `highlighted` draws it in the primary colour.
T.AbstractButton {
    id: control
    property string glyph
    property string tip
    property bool highlighted: false

    implicitWidth: 28
    implicitHeight: 28
    hoverEnabled: true
    opacity: enabled ? 1 : 0.35

    ToolTip.visible: hovered && tip !== ""
    ToolTip.text: tip
    ToolTip.delay: 500

    background: Rectangle {
        radius: 6
        color: control.highlighted ? Theme.alpha(Theme.primaryColor, 14)
             : Theme.alpha(Theme.onSurfaceColor, control.hovered ? 10 : 5)
        border.width: control.highlighted ? 1 : 0
        border.color: Theme.primaryColor
    }
    contentItem: Item {
        AppIcon {
            anchors.centerIn: parent
            glyph: control.glyph
            size: 18
            color: control.highlighted ? Theme.primaryColor : Theme.alpha(Theme.onSurfaceColor, 80)
        }
    }
}
