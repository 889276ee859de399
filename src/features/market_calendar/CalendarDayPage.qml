import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.MarketCalendar

// Every event of one day (routeArguments: kind, dayMs), from the one-date
// request: a day card with the date as "2024-3-5", the kind's title and
// the number of events, then one card per event in the reply's order.
Item {
    id: page
    objectName: "calendarDayPage"

    property var routeArguments: ({})
    readonly property int kind: routeArguments && (routeArguments.kind === 1 || routeArguments.kind === "financial") ? 1 : 0
    readonly property bool desktop: width >= 960
    property alias controller: day
    property bool started: false

    CalendarDayController { id: day }

    function begin() {
        if (started || !routeArguments || routeArguments.dayMs === undefined)
            return
        started = true
        day.kind = page.kind
        day.dayMs = routeArguments.dayMs
        day.start()
    }
    onRouteArgumentsChanged: Qt.callLater(begin)
    Component.onCompleted: Qt.callLater(begin)

    RowLayout {
        id: bar
        anchors.left: parent.left
        anchors.right: parent.right
        height: 56
        spacing: 4
        HeaderGlyphButton {
            objectName: "dayPageBack"
            Layout.leftMargin: 4
            glyph: CalendarStyle.back
            onClicked: Qt.callLater(function() { if (page.visible) AppNavigator.closePage(page) })
        }
        AppText {
            Layout.fillWidth: true
            textStyle: Theme.titleMediumStyle.withWeight(700)
            text: qsTrId("allCalendars")
            elide: Text.ElideRight
        }
    }

    ProgressRing {
        objectName: "dayLoading"
        anchors.centerIn: parent
        width: 36
        height: 36
        visible: day.status === "loading"
    }

    Column {
        objectName: "dayError"
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 360)
        spacing: 10
        visible: day.status === "error"
        AppIcon { anchors.horizontalCenter: parent.horizontalCenter; glyph: Glyphs.emptyBox; size: 40; color: Theme.onSurfaceVariantColor }
        AppText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            textStyle: Theme.bodyMediumStyle.withColor(Theme.onSurfaceVariantColor)
            text: qsTrId("common_operationFailed")
            wrapMode: Text.Wrap
        }
    }

    Flickable {
        id: flick
        objectName: "dayList"
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        visible: day.status === "ready"
        clip: true
        contentWidth: width
        contentHeight: list.implicitHeight + 32
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar { }

        Column {
            id: list
            width: Math.min(flick.width - 32, 920)
            x: (flick.width - width) / 2
            y: 8
            spacing: 10

            Rectangle {
                width: parent.width
                height: 76
                radius: 18
                color: Theme.surfaceColor
                border.width: 1
                border.color: Theme.alpha(Theme.outlineVariantColor, 30)
                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: 14
                    anchors.rightMargin: 14
                    spacing: 12
                    Rectangle {
                        Layout.preferredWidth: 46
                        Layout.preferredHeight: 46
                        radius: 12
                        color: Theme.alpha(CalendarStyle.accent(page.kind), 14)
                        AppIcon {
                            anchors.centerIn: parent
                            glyph: CalendarStyle.kindGlyph(page.kind)
                            color: CalendarStyle.accent(page.kind)
                        }
                    }
                    Column {
                        Layout.fillWidth: true
                        spacing: 3
                        AppText {
                            objectName: "dayDate"
                            width: parent.width
                            textStyle: Theme.titleMediumStyle.withWeight(800)
                            text: day.dayText
                        }
                        AppText {
                            objectName: "daySummary"
                            width: parent.width
                            textStyle: Theme.bodySmallStyle.withColor(Theme.onSurfaceVariantColor)
                            text: CalendarStyle.kindTitle(page.kind) + " · " + day.eventCount
                            elide: Text.ElideRight
                        }
                    }
                }
            }
            Item { width: 1; height: 6 }
            Repeater {
                objectName: "dayCards"
                model: day.cards
                delegate: Loader {
                    id: dayCard
                    required property var modelData
                    width: list.width
                    sourceComponent: page.kind === 1 ? earnings : economic
                    Component {
                        id: economic
                        EconomicEventCard { values: dayCard.modelData; desktop: page.desktop }
                    }
                    Component {
                        id: earnings
                        EarningsEventCard { values: dayCard.modelData; desktop: page.desktop }
                    }
                }
            }
        }
    }
}
