import QtQuick
import QtQuick.Controls
import Quorvi.Ui
import Quorvi.Market

// A small cell of a desktop quote card: label and value, flashing on each
// move (the price-flash setting does not scale it). Its layout follows its
// height: up to 24 the value alone with the label as a tooltip, up to 44
// the label (10) above the value (12.8), higher the value at 14.
Rectangle {
    id: cell
    property string label
    property string value
    property color valueColour: Theme.onSurfaceColor
    property int tick: 0
    property color colour: "transparent"
    property alias live: flash.live

    readonly property real amount: flash.flashing ? Math.max(0, Math.min(1, flash.t * 0.92)) : 0
    readonly property color base: Theme.components.market.statCell
    // Read once, not in the bindings that follow the flash on every frame.
    readonly property color onFlash: Theme.components.market.onFlash
    readonly property color labelFlash: Theme.alpha(onFlash, 82)
    readonly property bool oneLine: height <= 24

    radius: 10
    color: amount > 0 ? ColorBlend.over(Theme.alpha(flash.active, amount * 100), base) : base
    border.width: 1
    border.color: flash.flashing ? Theme.alpha(flash.active, 26) : Theme.alpha(Theme.outlineVariantColor, 14)

    FlashDriver {
        id: flash
        tick: cell.tick
        colour: cell.colour
        curved: true
    }

    Column {
        anchors.verticalCenter: parent.verticalCenter
        x: 8
        width: parent.width - 16
        spacing: 1
        AppText {
            visible: !cell.oneLine
            width: parent.width
            text: cell.label
            elide: Text.ElideRight
            textStyle: Theme.labelSmallStyle.withSize(10).withColor(ColorBlend.mix(Theme.outlineColor, cell.labelFlash, cell.amount))
        }
        AppText {
            objectName: "statValue"
            width: parent.width
            text: cell.value
            elide: Text.ElideRight
            textStyle: Theme.bodyMediumStyle.withWeight(700).withSize(cell.height <= 44 ? 12.8 : 14)
                       .withColor(ColorBlend.mix(cell.valueColour, cell.onFlash, cell.amount))
        }
    }

    HoverHandler { id: hover; enabled: cell.oneLine }
    ToolTip.visible: cell.oneLine && hover.hovered
    ToolTip.text: cell.label + ": " + cell.value
}
