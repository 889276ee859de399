import QtQuick
import Quorvi.Ui
import Quorvi.Market

// The frame of a desktop quote card: a rounded surface with a top accent
// bar that lights up in the flash colour while a flash runs, the card's
// head (content) and its row of stat cells (cells), a style badge, and a
// tap that opens the instrument.
Item {
    id: frame
    property alias content: head.data
    property alias cells: cellRow.data
    property string badge
    property color background: Theme.alpha(Theme.appCanvasColor, 38)
    property color borderColour: Theme.alpha(Theme.outlineVariantColor, 12)
    property color colour: "transparent"
    property int tick: 0
    property alias live: flash.live
    // The accent bar's colour when no flash runs (at 0.78); none when transparent.
    property color restColour: colour
    signal tapped()

    FlashDriver {
        id: flash
        tick: frame.tick
        colour: frame.colour
    }

    Rectangle {
        id: surface
        anchors.fill: parent
        radius: 18
        color: ColorBlend.over(frame.background, Theme.alpha(frame.restColour.a > 0 ? frame.restColour : "transparent", 5))
        border.width: 1
        border.color: frame.borderColour
    }
    Rectangle {
        objectName: "accentBar"
        x: 10
        width: parent.width - 20
        height: 4
        radius: 2
        visible: flash.flashing || frame.restColour.a > 0
        color: flash.flashing ? flash.active : Theme.alpha(frame.restColour, 78)
    }
    Rectangle {
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 12
        width: badgeText.implicitWidth + 14
        height: 20
        radius: 10
        color: Theme.alpha(Theme.primaryColor, 8)
        AppText {
            id: badgeText
            anchors.centerIn: parent
            text: frame.badge
            textStyle: Theme.labelSmallStyle.withWeight(700).withColor(Theme.primaryColor)
        }
    }
    Item {
        id: head
        x: 14
        y: 16
        width: parent.width - 28
        height: parent.height - y - cellRow.height - 14
        clip: true
    }
    Grid {
        id: cellRow
        x: 12
        width: parent.width - 24
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 12
        columns: 2
        spacing: 6
    }
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: frame.tapped()
    }
}
