import QtQuick
import QtQuick.Controls
import Quorvi.Ui
import Quorvi.MarketCalendar

// The two-way endless timeline: one section per day in ascending order,
// each with a sticky header and the day's cards. Reaching the very top
// loads ten earlier days, coming within 100 of the bottom fifteen later
// ones; the view keeps its place while days are added above. A header that
// becomes pinned at the top selects its day.
ListView {
    id: timeline
    objectName: "calendarTimeline"

    property CalendarController controller
    property bool desktop: false
    property bool showIntro: !desktop
    property string introText
    // Only the view of the current layout holds the rows.
    property bool active: true
    // Set once the view sits on its anchor; until then no trigger runs.
    property bool positioned: false
    signal openDay(real dayMs)

    clip: true
    model: active && controller ? controller.timeline : null
    onActiveChanged: if (active && controller && !controller.loading) settle(controller.selectedDayMs)
    boundsBehavior: Flickable.StopAtBounds
    cacheBuffer: 800
    ScrollBar.vertical: ScrollBar { }

    // The pinned header: the day whose rows pass under the top of the view
    // stays at the top until the next day's own header reaches it.
    property bool cardAtTop: false
    // The day at the top edge (its milliseconds as text, "" above the first day).
    property string topDay: ""
    function updatePinned() {
        const row = count > 0 ? indexAt(width / 2, contentY + 1) : -1
        const item = row >= 0 ? itemAtIndex(row) : null
        cardAtTop = item !== null
        if (item)
            topDay = String(item.dayMs)
        else if (count === 0)
            topDay = ""
    }
    CalendarDayHeader {
        id: pinnedHeader
        objectName: "pinnedDayHeader"
        parent: timeline
        z: 2
        x: timeline.desktop ? 14 : 16
        width: timeline.width - (timeline.desktop ? 28 : 32)
        visible: timeline.cardAtTop && timeline.topDay !== ""
        controller: timeline.controller
        dayMs: timeline.topDay !== "" ? Number(timeline.topDay) : 0
        pinned: true
        onMoreTapped: timeline.openDay(dayMs)
    }

    // Puts a day's header at the top, animated over 300 ms or at once.
    function scrollToDay(dayMs, animated) {
        const row = controller ? controller.rowOfDay(dayMs) : -1
        if (row < 0)
            return
        scroller.stop()
        const from = contentY
        positionViewAtIndex(row, ListView.Beginning)
        if (!animated)
            return
        const to = contentY
        contentY = from
        scroller.from = from
        scroller.to = to
        scroller.start()
    }
    // The first window, or a new one: its anchor day at the top.
    function settle(dayMs) {
        positioned = false
        Qt.callLater(function() {
            if (!controller)
                return
            scrollToDay(dayMs, false)
            positioned = true
            updatePinned()
        })
    }
    function checkEnds() {
        if (!positioned || restoring || !controller || controller.loading || scroller.running)
            return
        if (contentY >= originY + contentHeight - height - 100)
            controller.reachedBottom()
        else if (contentY <= originY)
            controller.reachedTop()
    }

    // Days added above leave the view where it was: the day at the top
    // before the insertion has its header at the top after it.
    property int keptRow: -1
    // True from the insertion until the view sits on the kept row again.
    property bool restoring: false
    Connections {
        target: timeline.model
        function onRowsAboutToBeInserted(parent, first, last) {
            timeline.keptRow = -1
            if (first !== 0 || timeline.count === 0)
                return
            for (let dy = 1; dy < timeline.height && timeline.keptRow < 0; dy += 8)
                timeline.keptRow = timeline.indexAt(timeline.width / 2, timeline.contentY + dy)
            timeline.restoring = timeline.keptRow >= 0
        }
        function onRowsInserted(parent, first, last) {
            if (first !== 0 || timeline.keptRow < 0)
                return
            const row = timeline.keptRow + (last - first + 1)
            timeline.keptRow = -1
            scroller.stop()
            // Once the view has taken the insertion in.
            Qt.callLater(function() {
                timeline.forceLayout()
                timeline.positionViewAtIndex(row, ListView.Beginning)
                timeline.restoring = false
                timeline.updatePinned()
            })
        }
    }

    NumberAnimation {
        id: scroller
        target: timeline
        property: "contentY"
        duration: 300
        easing.type: Easing.OutCubic
        onStopped: timeline.pinTopDay()
    }

    onContentYChanged: {
        updatePinned()
        checkEnds()
    }
    onCountChanged: updatePinned()
    // An animated scroll selects only the day it ends on.
    function pinTopDay() {
        if (positioned && controller && !controller.loading && topDay !== "" && !scroller.running)
            controller.pinDay(Number(topDay))
    }
    onTopDayChanged: pinTopDay()

    header: Column {
        width: timeline.width
        Item {
            visible: timeline.showIntro
            width: parent.width
            height: timeline.showIntro ? intro.height + 12 : 0
            Rectangle {
                id: intro
                objectName: "calendarIntro"
                x: 16
                y: 12
                width: parent.width - 32
                height: introRow.implicitHeight + 28
                radius: 18
                color: Theme.alpha(CalendarStyle.accent(timeline.controller ? timeline.controller.kind : 0), 10)
                Row {
                    id: introRow
                    x: 14
                    y: 14
                    width: parent.width - 28
                    spacing: 12
                    Rectangle {
                        width: 44
                        height: 44
                        radius: 12
                        color: Theme.alpha(CalendarStyle.accent(timeline.controller ? timeline.controller.kind : 0), 16)
                        AppIcon {
                            anchors.centerIn: parent
                            glyph: CalendarStyle.kindGlyph(timeline.controller ? timeline.controller.kind : 0)
                            color: CalendarStyle.accent(timeline.controller ? timeline.controller.kind : 0)
                        }
                    }
                    Column {
                        width: parent.width - 56
                        spacing: 4
                        AppText {
                            width: parent.width
                            textStyle: Theme.titleSmallStyle.withWeight(700)
                            text: CalendarStyle.kindTitle(timeline.controller ? timeline.controller.kind : 0)
                        }
                        AppText {
                            width: parent.width
                            textStyle: Theme.bodySmallStyle.withColor(Theme.onSurfaceVariantColor)
                            text: timeline.introText
                            wrapMode: Text.Wrap
                        }
                    }
                }
            }
        }
        Item {
            width: parent.width
            height: earlierSpinner.visible ? 40 : 0
            ProgressRing {
                id: earlierSpinner
                objectName: "earlierSpinner"
                anchors.centerIn: parent
                width: 20
                height: 20
                strokeWidth: 2
                visible: timeline.controller ? timeline.controller.loadingEarlier : false
            }
        }
    }

    footer: Column {
        width: timeline.width
        Item {
            width: parent.width
            height: laterSpinner.visible ? 40 : 0
            ProgressRing {
                id: laterSpinner
                anchors.centerIn: parent
                width: 20
                height: 20
                strokeWidth: 2
                visible: timeline.controller ? timeline.controller.loadingLater : false
            }
        }
        Item { width: parent.width; height: 100 }
    }

    delegate: Item {
        id: row
        required property string rowKind
        required property var event
        required property int dayCount
        required property real dayMs
        required property bool firstOfDay
        width: timeline.width
        height: (firstOfDay ? dayHeader.height : 0) + loader.height + 10

        CalendarDayHeader {
            id: dayHeader
            visible: row.firstOfDay
            x: timeline.desktop ? 14 : 16
            width: row.width - (timeline.desktop ? 28 : 32)
            controller: timeline.controller
            dayMs: row.dayMs
            onMoreTapped: timeline.openDay(row.dayMs)
        }
        Loader {
            id: loader
            y: row.firstOfDay ? dayHeader.height : 0
            x: timeline.desktop ? 14 : 16
            width: row.width - (timeline.desktop ? 28 : 32)
            sourceComponent: row.rowKind === "empty" ? emptyBox
                           : row.rowKind === "more" ? moreRow
                           : timeline.controller && timeline.controller.kind === 1 ? earningsCard : economicCard
        }
        Component {
            id: economicCard
            EconomicEventCard { values: row.event; desktop: timeline.desktop }
        }
        Component {
            id: earningsCard
            EarningsEventCard { values: row.event; desktop: timeline.desktop }
        }
        Component {
            id: moreRow
            CalendarMoreRow { count: row.dayCount; onTapped: timeline.openDay(row.dayMs) }
        }
        Component {
            id: emptyBox
            EmptyDayBox { message: qsTrId("emptyEconomic") }
        }
    }
}
