import QtQuick
import Quorvi.Ui
import Quorvi.Market

// The two calendar entry cards (economic first), side by side when not
// compact and at least 720 wide, else stacked; a shimmering block while a
// summary is missing. With a title it is a board section "calendars".
BoardSection {
    id: card
    property var financialIcons: []
    property var economicIcons: []
    property int financialCount: 0
    property int economicCount: 0
    property bool loading: false
    property bool compact: false
    property bool withTitle: true
    signal economicTapped()
    signal financialTapped()

    readonly property bool sideBySide: !compact && width - 2 * inset >= 720
    title: withTitle ? qsTrId("calendars") : ""
    inset: withTitle ? 6 : 0
    spacing: withTitle ? 10 : 0

    ShimmerBlock {
        objectName: "calendarPlaceholder"
        visible: card.loading
        width: parent.width
        height: visible ? (card.compact ? 120 : 160) : 0
    }
    Grid {
        objectName: "calendarEntries"
        visible: !card.loading
        width: parent.width
        columns: card.sideBySide ? 2 : 1
        spacing: 12
        readonly property real cellWidth: card.sideBySide ? (width - spacing) / 2 : width
        CalendarEntryCard {
            objectName: "economicEntry"
            width: parent.cellWidth
            compact: card.compact
            title: qsTrId("economicCalendars")
            subtitle: "Macro releases and policy signals"
            count: card.economicCount
            marks: card.economicIcons
            accent: Theme.components.calendar.economic
            onClicked: card.economicTapped()
        }
        CalendarEntryCard {
            objectName: "financialEntry"
            width: parent.cellWidth
            compact: card.compact
            title: qsTrId("financialCalendars")
            subtitle: "Earnings, revenue and company beats"
            count: card.financialCount
            marks: card.financialIcons
            accent: Theme.components.calendar.financial
            onClicked: card.financialTapped()
        }
    }
}
