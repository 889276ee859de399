import QtQuick
import Quorvi.Ui
import Quorvi.Instrument

// The favourite button: filled in fall red while the instrument is a
// favourite, outlined otherwise; a tap toggles it (one request at a time).
SquareIconButton {
    id: button
    objectName: "favouriteButton"
    property InstrumentDetailController controller
    readonly property bool on: controller !== null && controller.isFavourite
    glyph: on ? InstrumentStyle.favouriteGlyph : InstrumentStyle.favouriteOutlineGlyph
    glyphColor: on ? InstrumentStyle.fallRed : Theme.onSurfaceColor
    fill: Theme.alpha(Theme.appCanvasColor, 40)
    opacity: controller && controller.favouriteBusy ? 0.6 : 1
    onClicked: if (controller) controller.toggleTickerFavourite()
}
