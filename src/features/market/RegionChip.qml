import QtQuick
import Quorvi.Ui
import Quorvi.Market

// One region mark of a calendar card: a small round picture when the mark
// is a picture address, otherwise the mark as large text; a rounded chip
// with a thin border of the card's accent.
Rectangle {
    id: chip
    property string mark
    property color accent
    readonly property bool picture: MarketBoards.isPictureMark(mark)
    implicitWidth: (picture ? 22 : label.implicitWidth) + 14
    implicitHeight: 30
    radius: height / 2
    color: Theme.alpha(accent, 8)
    border.width: 1
    border.color: Theme.alpha(accent, 60)

    NetworkAvatar {
        anchors.centerIn: parent
        visible: chip.picture
        radius: 11
        url: chip.picture ? MarketBoards.pictureMarkUrl(chip.mark) : ""
    }
    AppText {
        id: label
        anchors.centerIn: parent
        visible: !chip.picture
        text: chip.mark
        textStyle: Theme.titleSmallStyle.withWeight(700)
    }
}
