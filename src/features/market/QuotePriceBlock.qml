import QtQuick
import Quorvi.Ui

// The right-hand block of a compact "v1" quote card: the price and the
// change below it, and a badge with the percent change that lights up for
// 180 ms whenever the percent itself changes (not the price alone).
Row {
    id: block
    property string priceText
    property string changeText
    property string moveText
    // The percent's exact text (a change of it lights the badge) and signs.
    property string percentText
    property int tone: 0
    property int changeSign: 0
    property real priceSize: 15
    property real percentSize: 13
    property real changeSize: 12

    readonly property color riseColour: Theme.appColors.rise
    readonly property color fallColour: Theme.appColors.fall
    readonly property color signColour: tone > 0 ? riseColour : tone < 0 ? fallColour : "transparent"
    property bool highlighted: false
    property int pendingHighlights: 0

    spacing: 20

    onPercentTextChanged: {
        highlighted = true
        ++pendingHighlights
        highlightTimer.restart()
    }
    Timer {
        id: highlightTimer
        interval: 180
        onTriggered: {
            block.highlighted = false
            block.pendingHighlights = 0
        }
    }

    Column {
        anchors.verticalCenter: parent.verticalCenter
        AppText {
            objectName: "price"
            anchors.right: parent.right
            text: block.priceText
            textStyle: Theme.bodyMediumStyle.withSize(block.priceSize).withWeight(700)
                       .withColor(block.tone === 0 ? Theme.tertiaryColor : block.signColour)
        }
        AppText {
            anchors.right: parent.right
            text: block.changeText
            textStyle: Theme.bodySmallStyle.withSize(block.changeSize).withWeight(400)
                       .withColor(block.changeSign > 0 ? block.riseColour : block.changeSign < 0 ? block.fallColour : Theme.onSurfaceColor)
        }
    }
    Item {
        anchors.verticalCenter: parent.verticalCenter
        width: badge.width
        height: badge.height
        BoxShadow {
            target: badge
            visible: !block.highlighted && block.tone !== 0
            color: Theme.alpha(block.signColour, 35)
            blur: 8
        }
        Rectangle {
            id: badge
            objectName: "percentBadge"
            width: Math.max(72, badgeText.implicitWidth + 16)
            height: badgeText.implicitHeight + 10
            radius: 8
            color: block.highlighted
                   ? ColorBlend.over(Theme.alpha(Theme.components.market.onFlash, 35), block.tone === 0 ? Theme.primaryColor : block.signColour)
                   : block.signColour
            Behavior on color { ColorAnimation { duration: 180; easing.type: Easing.Bezier; easing.bezierCurve: [0, 0, 0.58, 1, 1, 1] } }
            AppText {
                id: badgeText
                anchors.centerIn: parent
                text: block.moveText
                textStyle: Theme.bodyMediumStyle.withSize(block.percentSize).withWeight(600).withColor(Theme.components.market.onFlash)
            }
        }
    }
}
