import QtQuick
import Quorvi.Ui
import Quorvi.Instrument

// The instrument's icon: the pair badge of a forex logo "EUR,USD", else the
// logo in a circle, else a rounded box with the instrument glyph.
Item {
    id: icon
    property string logo
    property bool forex: false
    property real size: 54

    readonly property var codes: forex ? InstrumentPages.pairCodes(logo) : []
    readonly property string pictureUrl: codes.length >= 2 ? "" : InstrumentPages.pictureUrl(logo)

    implicitWidth: codes.length >= 2 ? pair.implicitWidth : size
    implicitHeight: size

    CurrencyPairBadge {
        id: pair
        visible: icon.codes.length >= 2
        size: icon.size
        firstText: icon.codes.length >= 2 ? icon.codes[0] : ""
        secondText: icon.codes.length >= 2 ? icon.codes[1] : ""
    }
    NetworkAvatar {
        visible: icon.codes.length < 2 && icon.pictureUrl.length > 0
        url: icon.pictureUrl
        radius: icon.size / 2
    }
    Rectangle {
        visible: icon.codes.length < 2 && icon.pictureUrl.length === 0
        anchors.fill: parent
        radius: 16
        color: Theme.alpha(Theme.primaryColor, 14)
        AppIcon {
            anchors.centerIn: parent
            glyph: InstrumentStyle.instrumentGlyph
            size: icon.size * 0.5
            color: Theme.primaryColor
        }
    }
}
