import QtQuick
import QtQuick.Templates as T
import Quorvi.Ui

// A pill-shaped text switch of the chart panel: selected in the primary
// colour on a faint primary fill with an outline, else in the on-surface
// colour on a faint fill.
T.AbstractButton {
    id: control
    property bool selected: false

    implicitHeight: 26
    implicitWidth: contentItem.implicitWidth + 20
    hoverEnabled: true

    background: Rectangle {
        radius: height / 2
        color: control.selected ? Theme.alpha(Theme.primaryColor, 12)
             : Theme.alpha(Theme.onSurfaceColor, control.hovered ? 10 : 6)
        border.width: control.selected ? 1 : 0
        border.color: Theme.primaryColor
    }
    contentItem: AppText {
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        textStyle: Theme.labelMediumStyle.withWeight(700)
                   .withColor(control.selected ? Theme.primaryColor : Theme.alpha(Theme.onSurfaceColor, 80))
        text: control.text
    }
}
