import QtQuick
import Quorvi.Ui

// The badge of a currency pair: the first code large at the top left, the
// second smaller at the bottom right, pushed out a little so that it
// overlaps the first.
Item {
    id: badge
    property real size: 54
    property string firstText
    property string secondText

    // Codes wider than the square widen the badge, so nothing beside it is overlapped.
    implicitWidth: Math.max(size, first.implicitWidth - 0.04 * size, second.implicitWidth - 0.04 * size)
    implicitHeight: size

    AppText {
        id: first
        x: -0.04 * badge.size
        y: -0.04 * badge.size
        text: badge.firstText
        lineHeight: 1.0
        textStyle: Theme.titleMediumStyle.withSize(0.62 * badge.size).withWeight(800)
    }
    AppText {
        id: second
        visible: badge.secondText.length > 0
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.rightMargin: -0.04 * badge.size
        anchors.bottomMargin: -0.04 * badge.size
        text: badge.secondText
        lineHeight: 1.0
        textStyle: Theme.titleMediumStyle.withSize(0.54 * badge.size).withWeight(800).withColor(Theme.primaryColor)
    }
}
