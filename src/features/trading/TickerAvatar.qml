import QtQuick
import Quorvi.Ui

// The instrument's round picture, or its letter square when it has none
// or the picture does not load; a follow badge on a copied order.
Item {
    id: avatar
    required property var row // a closed-order row's map
    property bool desktop: true

    // Compact sizes: half the phone design's units, which on this 393-wide
    // canvas would take a fifth of the row.
    readonly property real circle: desktop ? 30 : DesignSize.byWidth(36)
    readonly property real square: desktop ? 34 : DesignSize.byWidth(40)
    readonly property var letterColors: Theme.components.trading.letterSquares
    readonly property bool showPicture: row.icon !== "" && !picture.failed

    implicitWidth: showPicture ? circle : square
    implicitHeight: implicitWidth

    NetworkAvatar {
        id: picture
        anchors.centerIn: parent
        visible: avatar.row.icon !== "" && !failed
        url: avatar.row.icon
        radius: avatar.circle / 2
    }
    Rectangle {
        objectName: "tickerLetters"
        anchors.fill: parent
        visible: !avatar.showPicture
        radius: avatar.desktop ? 12 : DesignSize.byWidth(8)
        color: avatar.letterColors[avatar.row.letterColor] || avatar.letterColors[0]
        AppText {
            anchors.centerIn: parent
            text: avatar.row.letters
            textStyle: Theme.labelSmallStyle.withSize(avatar.desktop ? 10.5 : DesignSize.byWidth(12)).withWeight(700).withLineHeight(1.0).withColor(Theme.components.trading.onLetters)
        }
    }
    Rectangle {
        objectName: "followBadge"
        visible: avatar.row.hasFollow
        readonly property real size: avatar.desktop ? 14 : DesignSize.byWidth(16)
        width: size
        height: size
        radius: size / 2
        x: parent.width - size + (avatar.desktop ? 1 : DesignSize.byWidth(2))
        y: parent.height - size
        color: Theme.components.trading.copyBadge
        AppIcon {
            anchors.centerIn: parent
            glyph: "\ue7fe" // person_add
            size: avatar.desktop ? 10 : DesignSize.byWidth(12)
            color: Theme.components.trading.onCopyBadge
        }
    }
}
