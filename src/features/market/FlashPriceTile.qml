import QtQuick
import Quorvi.Ui
import Quorvi.Market

// A compact tile with a label above a price that flashes on each move:
// the tile takes the flash colour at t x 0.92 x k, label and value move
// toward white by the same amount.
Rectangle {
    id: tile
    property string label
    property string value
    property int tick: 0
    property color colour: "transparent"
    property alias live: flash.live
    property real hPadding: 10
    property real strength: MarketLists.flashStrength

    readonly property real amount: flash.flashing ? Math.max(0, Math.min(1, flash.t * 0.92 * strength)) : 0
    readonly property color base: Theme.alpha(Theme.surfaceColor, 78)
    // Read once, not in the bindings that follow the flash on every frame.
    readonly property color onFlash: Theme.components.market.onFlash
    readonly property color labelFlash: Theme.alpha(onFlash, 86)

    implicitHeight: column.implicitHeight + 12
    implicitWidth: column.implicitWidth + 2 * hPadding
    radius: 10
    color: amount > 0 ? ColorBlend.over(Theme.alpha(flash.active, amount * 100), base) : base

    FlashDriver {
        id: flash
        tick: tile.tick
        colour: tile.colour
        curved: true
    }

    Column {
        id: column
        anchors.verticalCenter: parent.verticalCenter
        x: tile.hPadding
        width: parent.width - 2 * tile.hPadding
        spacing: 2
        AppText {
            width: parent.width
            text: tile.label
            elide: Text.ElideRight
            textStyle: Theme.labelSmallStyle.withColor(ColorBlend.mix(Theme.outlineColor, tile.labelFlash, tile.amount))
        }
        AppText {
            width: parent.width
            text: tile.value
            elide: Text.ElideRight
            textStyle: Theme.bodyMediumStyle.withWeight(700).withColor(ColorBlend.mix(Theme.onSurfaceColor, tile.onFlash, tile.amount))
        }
    }
}
