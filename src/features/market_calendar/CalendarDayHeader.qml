import QtQuick
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.MarketCalendar

// The sticky header of one day section: weekday and day of the month in a
// square badge, the full date, "<month> timeline · n events", and a More
// button when the day has more than five events.
Rectangle {
    id: header
    property CalendarController controller
    property real dayMs
    property bool pinned: false
    readonly property int count: controller ? (controller.eventsRevision, controller.dayEventCount(dayMs)) : 0
    signal moreTapped()

    implicitHeight: 64
    color: Theme.scaffoldBackground

    RowLayout {
        anchors.fill: parent
        anchors.topMargin: 8
        anchors.bottomMargin: 8
        spacing: 12

        Rectangle {
            Layout.preferredWidth: 46
            Layout.preferredHeight: 46
            radius: 12
            color: header.pinned ? Theme.primaryColor : Theme.alpha(Theme.primaryColor, 12)
            Column {
                anchors.centerIn: parent
                AppText {
                    anchors.horizontalCenter: parent.horizontalCenter
                    textStyle: Theme.labelSmallStyle.withWeight(700)
                                   .withColor(header.pinned ? Theme.onPrimaryColor : Theme.primaryColor)
                    text: header.controller ? header.controller.weekday(header.dayMs) : ""
                }
                AppText {
                    anchors.horizontalCenter: parent.horizontalCenter
                    textStyle: Theme.titleMediumStyle.withWeight(800)
                                   .withColor(header.pinned ? Theme.onPrimaryColor : Theme.primaryColor)
                    text: header.controller ? header.controller.dayOfMonth(header.dayMs) : ""
                }
            }
        }
        Column {
            Layout.fillWidth: true
            spacing: 2
            AppText {
                objectName: "dayTitle"
                width: parent.width
                textStyle: Theme.titleSmallStyle.withWeight(700)
                text: header.controller ? header.controller.fullDate(header.dayMs) : ""
                elide: Text.ElideRight
            }
            AppText {
                objectName: "dayCaption"
                width: parent.width
                textStyle: Theme.labelMediumStyle.withColor(Theme.onSurfaceVariantColor)
                text: (header.controller ? header.controller.month(header.dayMs) : "") + " timeline · "
                      + header.count + " events"
                elide: Text.ElideRight
            }
        }
        Tappable {
            id: moreButton
            objectName: "dayMoreButton"
            visible: header.count > 5
            Layout.preferredWidth: moreRow.implicitWidth + 20
            Layout.preferredHeight: 34
            onClicked: header.moreTapped()
            Rectangle { anchors.fill: parent; radius: 17; color: "transparent"; InkOverlay { button: moreButton } }
            Row {
                id: moreRow
                anchors.centerIn: parent
                spacing: 4
                AppText {
                    anchors.verticalCenter: parent.verticalCenter
                    textStyle: Theme.labelLargeStyle.withWeight(700).withColor(Theme.primaryColor)
                    text: qsTrId("More")
                }
                AppIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    glyph: CalendarStyle.arrowForward
                    size: 16
                    color: Theme.primaryColor
                }
            }
        }
    }
}
