import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.MarketCalendar

// The calendar of one kind (routeArguments.kind: 0 economic, 1 financial):
// the endless timeline of days with a date picker and back to today. The
// desktop layout (at least 960 wide) adds a side column with the selected
// day's count and a guide; the compact one shows an intro card at the top
// of the timeline and a floating back-to-today button.
Item {
    id: page
    objectName: "calendarPage"

    property var routeArguments: ({})
    readonly property int kind: routeArguments && (routeArguments.kind === 1 || routeArguments.kind === "financial") ? 1 : 0
    readonly property bool desktop: width >= 960
    readonly property color accent: CalendarStyle.accent(kind)
    readonly property string headerLine: kind === 1
        ? "Earnings and revenue releases arranged into a compact desktop calendar."
        : "Macro events, impact and released values arranged into a desktop timeline."
    readonly property string introLine: kind === 1
        ? "Earnings and revenue releases grouped by day, with prior values kept inline for quick comparison."
        : "Macro events grouped by day, with impact and released values kept in one timeline."
    readonly property int dayMs: 24 * 3600 * 1000
    property alias controller: calendar

    CalendarController { id: calendar }

    function begin() {
        if (calendar.loading && !started) {
            started = true
            calendar.kind = page.kind
            calendar.start()
        }
    }
    property bool started: false
    Component.onCompleted: Qt.callLater(begin)

    // Taps run after the current frame and only while the page is shown.
    function later(action) {
        Qt.callLater(function() { if (page.visible) action() })
    }
    function openPicker() {
        const today = new Date(calendar.todayMs)
        const first = new Date(today.getFullYear(), today.getMonth(), today.getDate() - 365).getTime()
        const last = new Date(today.getFullYear(), today.getMonth(), today.getDate() + 365).getTime()
        picker.openAt(calendar.selectedDayMs, first, last)
    }
    function backToToday() {
        calendar.backToToday()
        timelineView().scrollToDay(calendar.todayMs, true)
    }
    function openDay(dayMs) {
        AppNavigator.push("/market/calendar/day", { kind: page.kind, dayMs: dayMs })
    }
    function timelineView() { return desktop ? desktopTimeline : compactTimeline }

    // The timeline's anchor goes to the top when a window has loaded.
    Connections {
        target: calendar
        function onStatusChanged() {
            if (!calendar.loading)
                page.timelineView().settle(calendar.anchorDayMs)
        }
    }

    CalendarDatePicker {
        id: picker
        onPicked: dayMs => page.later(function() {
            const pickedMs = dayMs
            if (calendar.pickDay(pickedMs))
                page.timelineView().scrollToDay(pickedMs, true)
        })
    }

    component DateChip: Rectangle {
        id: chip
        signal tapped()
        implicitHeight: 40
        implicitWidth: chipRow.implicitWidth + 28
        radius: 20
        color: Theme.alpha(Theme.primaryColor, 10)
        border.width: 1
        border.color: Theme.alpha(Theme.primaryColor, 30)
        Tappable { id: chipTap; anchors.fill: parent; onClicked: chip.tapped(); InkOverlay { button: chipTap; radius: chip.radius } }
        Row {
            id: chipRow
            anchors.centerIn: parent
            spacing: 8
            AppIcon { anchors.verticalCenter: parent.verticalCenter; glyph: Glyphs.calendar; size: 18; color: Theme.primaryColor }
            AppText {
                objectName: "selectedDateText"
                anchors.verticalCenter: parent.verticalCenter
                textStyle: Theme.labelLargeStyle.withWeight(700).withColor(Theme.primaryColor)
                text: calendar.selectedDateText
            }
        }
    }

    component TodayPill: Rectangle {
        id: pill
        signal tapped()
        implicitHeight: 40
        implicitWidth: pillRow.implicitWidth + 28
        radius: 20
        color: Theme.primaryColor
        Tappable { id: pillTap; anchors.fill: parent; onClicked: pill.tapped(); InkOverlay { button: pillTap; tint: Theme.onPrimaryColor; radius: pill.radius } }
        Row {
            id: pillRow
            anchors.centerIn: parent
            spacing: 8
            AppIcon { anchors.verticalCenter: parent.verticalCenter; glyph: CalendarStyle.today; size: 18; color: Theme.onPrimaryColor }
            AppText {
                anchors.verticalCenter: parent.verticalCenter
                textStyle: Theme.labelLargeStyle.withWeight(700).withColor(Theme.onPrimaryColor)
                text: qsTrId("backToday")
            }
        }
    }

    component Progress: Item {
        ProgressRing { anchors.centerIn: parent; width: 36; height: 36 }
    }

    component SideCard: Rectangle {
        radius: 20
        color: Theme.surfaceColor
        border.width: 1
        border.color: Theme.alpha(Theme.outlineVariantColor, 30)
    }
    component GuideTile: RowLayout {
        id: tile
        property string glyph
        property string title
        property string body
        spacing: 12
        Rectangle {
            Layout.alignment: Qt.AlignTop
            Layout.preferredWidth: 36
            Layout.preferredHeight: 36
            radius: 10
            color: Theme.alpha(page.accent, 12)
            AppIcon { anchors.centerIn: parent; glyph: tile.glyph; size: 18; color: page.accent }
        }
        Column {
            Layout.fillWidth: true
            spacing: 3
            AppText { width: parent.width; textStyle: Theme.labelLargeStyle.withWeight(700); text: tile.title }
            AppText {
                width: parent.width
                textStyle: Theme.bodySmallStyle.withColor(Theme.onSurfaceVariantColor)
                text: tile.body
                wrapMode: Text.Wrap
            }
        }
    }

    // ---- Compact layout ----
    Item {
        id: compact
        anchors.fill: parent
        visible: !page.desktop

        Column {
            id: compactBar
            anchors.left: parent.left
            anchors.right: parent.right
            spacing: 6
            bottomPadding: 10
            RowLayout {
                width: parent.width
                spacing: 4
                HeaderGlyphButton {
                    objectName: "calendarBack"
                    Layout.leftMargin: 4
                    glyph: CalendarStyle.back
                    onClicked: page.later(function() { AppNavigator.closePage(page) })
                }
                AppText {
                    Layout.fillWidth: true
                    textStyle: Theme.titleMediumStyle.withWeight(700)
                    text: CalendarStyle.kindTitle(page.kind)
                    elide: Text.ElideRight
                }
            }
            DateChip {
                objectName: "dateChip"
                x: 16
                width: parent.width - 32
                onTapped: page.later(page.openPicker)
            }
        }
        Progress {
            anchors.top: compactBar.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            visible: calendar.loading
        }
        CalendarTimeline {
            id: compactTimeline
            anchors.top: compactBar.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            visible: !calendar.loading && !page.desktop
            active: !page.desktop
            controller: calendar
            introText: page.introLine
            onOpenDay: dayMs => page.later(function() { page.openDay(dayMs) })
        }
        TodayPill {
            objectName: "todayButton"
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 20
            visible: !calendar.todaySelected
            onTapped: page.later(page.backToToday)
        }
    }

    // ---- Desktop layout ----
    Item {
        id: wide
        anchors.fill: parent
        visible: page.desktop

        Item {
            width: Math.min(parent.width, 1420)
            height: parent.height
            anchors.horizontalCenter: parent.horizontalCenter

            SideCard {
                id: headerCard
                x: 20
                y: 20
                width: parent.width - 40
                height: 84
                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: 16
                    anchors.rightMargin: 16
                    spacing: 14
                    Rectangle {
                        Layout.preferredWidth: 44
                        Layout.preferredHeight: 44
                        radius: 12
                        color: Theme.alpha(Theme.onSurfaceColor, 6)
                        HeaderGlyphButton {
                            objectName: "calendarBackDesktop"
                            anchors.fill: parent
                            glyph: CalendarStyle.back
                            onClicked: page.later(function() { AppNavigator.closePage(page) })
                        }
                    }
                    Column {
                        Layout.fillWidth: true
                        spacing: 2
                        AppText {
                            width: parent.width
                            textStyle: Theme.headlineSmallStyle.withWeight(900)
                            text: CalendarStyle.kindTitle(page.kind)
                            elide: Text.ElideRight
                        }
                        AppText {
                            width: parent.width
                            textStyle: Theme.bodySmallStyle.withColor(Theme.onSurfaceVariantColor)
                            text: page.headerLine
                            elide: Text.ElideRight
                        }
                    }
                    DateChip { objectName: "datePill"; onTapped: page.later(page.openPicker) }
                    TodayPill {
                        objectName: "todayPill"
                        opacity: calendar.todaySelected ? 0 : 1
                        visible: opacity > 0
                        Behavior on opacity { NumberAnimation { duration: 180 } }
                        onTapped: page.later(page.backToToday)
                    }
                }
            }

            Column {
                id: side
                x: 20
                anchors.top: headerCard.bottom
                anchors.topMargin: 14
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 20
                width: 288
                spacing: 14

                SideCard {
                    width: parent.width
                    height: selectedColumn.implicitHeight + 32
                    Column {
                        id: selectedColumn
                        x: 16
                        y: 16
                        width: parent.width - 32
                        spacing: 6
                        AppText {
                            textStyle: Theme.labelMediumStyle.withWeight(700).withColor(Theme.onSurfaceVariantColor)
                            text: "Selected Date"
                        }
                        AppText {
                            objectName: "selectedDateCard"
                            width: parent.width
                            textStyle: Theme.titleLargeStyle.withWeight(800)
                            text: calendar.selectedDateText
                            elide: Text.ElideRight
                        }
                        AppText {
                            objectName: "selectedCount"
                            width: parent.width
                            textStyle: Theme.bodySmallStyle.withColor(Theme.onSurfaceVariantColor)
                            text: calendar.selectedEventCount + " events loaded for this day."
                            wrapMode: Text.Wrap
                        }
                    }
                }
                SideCard {
                    width: parent.width
                    height: side.height - y
                    ColumnLayout {
                        anchors.fill: parent
                        anchors.margins: 16
                        spacing: 16
                        AppText { textStyle: Theme.titleSmallStyle.withWeight(800); text: "Timeline Guide" }
                        GuideTile {
                            Layout.fillWidth: true
                            glyph: Glyphs.calendar
                            title: "Jump date"
                            body: "Pick a day from the header to move the timeline directly."
                        }
                        GuideTile {
                            Layout.fillWidth: true
                            glyph: page.kind === 1 ? CalendarStyle.compare : CalendarStyle.impact
                            title: page.kind === 1 ? "Release comparison" : "Impact"
                            body: page.kind === 1 ? "Compare EPS and revenue with previous release values."
                                                  : "Review released, forecast and previous values together."
                        }
                        GuideTile {
                            Layout.fillWidth: true
                            glyph: CalendarStyle.timeline
                            title: "Infinite timeline"
                            body: "Scroll to load earlier and later dates without leaving this page."
                        }
                        Item { Layout.fillHeight: true }
                        Rectangle {
                            Layout.preferredHeight: 30
                            Layout.preferredWidth: badgeText.implicitWidth + 24
                            radius: 15
                            color: Theme.alpha(page.accent, 14)
                            AppText {
                                id: badgeText
                                anchors.centerIn: parent
                                textStyle: Theme.labelMediumStyle.withWeight(700).withColor(page.accent)
                                text: CalendarStyle.kindTitle(page.kind)
                            }
                        }
                    }
                }
            }

            SideCard {
                id: timelineCard
                anchors.left: side.right
                anchors.leftMargin: 14
                anchors.right: parent.right
                anchors.rightMargin: 20
                anchors.top: side.top
                anchors.bottom: side.bottom
                clip: true
                Progress { anchors.fill: parent; visible: calendar.loading }
                CalendarTimeline {
                    id: desktopTimeline
                    anchors.fill: parent
                    anchors.topMargin: 6
                    visible: !calendar.loading && page.desktop
                    active: page.desktop
                    desktop: true
                    controller: calendar
                    onOpenDay: dayMs => page.later(function() { page.openDay(dayMs) })
                }
            }
        }
    }
}
