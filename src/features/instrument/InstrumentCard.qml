import QtQuick
import Quorvi.Ui
import Quorvi.Instrument

// A section card of the instrument page (radius 24): plain (the canvas at
// 38 % with a thin border and a soft shadow) or highlighted (a tint from
// the primary colour through the gold accent to the surface variant, with
// a deeper shadow). Its content goes into a column padded by `padding`.
Item {
    id: card
    property bool highlighted: false
    property real padding: 18
    default property alias content: column.data
    property alias spacing: column.spacing

    implicitHeight: column.implicitHeight + 2 * padding
    implicitWidth: column.implicitWidth + 2 * padding

    BoxShadow {
        target: face
        color: Theme.alpha(Theme.components.instrument.cardShadow, card.highlighted ? 28 : 12)
        offsetY: card.highlighted ? 8 : 4
        blur: card.highlighted ? 22 : 12
    }
    Rectangle {
        id: face
        anchors.fill: parent
        radius: 24
        color: card.highlighted ? Theme.surfaceVariantColor : Theme.alpha(Theme.appCanvasColor, 38)
        border.width: 1
        border.color: Theme.alpha(Theme.outlineVariantColor, card.highlighted ? 40 : 30)
        gradient: card.highlighted ? tint : null
        Gradient {
            id: tint
            orientation: Gradient.Horizontal
            GradientStop { position: 0.0; color: Theme.alpha(Theme.primaryColor, Theme.isDarkTheme ? 26 : 16) }
            GradientStop { position: 0.55; color: Theme.alpha(InstrumentStyle.goldAccent, Theme.isDarkTheme ? 14 : 10) }
            GradientStop { position: 1.0; color: Theme.surfaceVariantColor }
        }
    }
    Column {
        id: column
        x: card.padding
        y: card.padding
        width: parent.width - 2 * card.padding
        spacing: 12
    }
}
