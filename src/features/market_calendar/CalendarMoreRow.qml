import QtQuick
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.MarketCalendar

// "More (n)" across the width with a chevron; a tap opens the day.
Rectangle {
    id: more
    property int count
    signal tapped()

    implicitHeight: 44
    radius: 12
    color: Theme.alpha(Theme.onSurfaceColor, 5)

    Tappable {
        id: tap
        anchors.fill: parent
        onClicked: more.tapped()
        InkOverlay { button: tap; radius: more.radius }
    }
    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 14
        anchors.rightMargin: 10
        AppText {
            Layout.fillWidth: true
            textStyle: Theme.labelLargeStyle.withWeight(700).withColor(Theme.primaryColor)
            text: qsTrId("More") + " (" + more.count + ")"
        }
        AppIcon { glyph: CalendarStyle.chevronRight; size: 20; color: Theme.onSurfaceVariantColor }
    }
}
