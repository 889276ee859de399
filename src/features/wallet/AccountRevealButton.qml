import QtQuick
import QtQuick.Controls
import Quorvi.Ui
import Quorvi.Wallet

// The account number's privacy switch: an eye, struck through while the
// number is hidden. The owner keeps `shown` and flips it on a click.
AbstractButton {
    id: reveal
    objectName: "revealAccountButton"
    property bool shown: false
    property real side: 44
    implicitWidth: side
    implicitHeight: side
    hoverEnabled: true
    background: Rectangle {
        radius: reveal.side / 3.5
        color: reveal.hovered ? Theme.alpha(Theme.primaryColor, 20) : Theme.alpha(Theme.primaryColor, 12)
    }
    contentItem: AppIcon {
        glyph: reveal.shown ? WalletGlyphs.visibility : WalletGlyphs.visibilityOff
        size: 20
        color: Theme.primaryColor
    }
}
