pragma Singleton
import QtQuick
import Quorvi.Ui

// The calendar's own glyphs (Material Icons) and the two kind accents.
QtObject {
    readonly property string star: "\ue838"
    readonly property string company: "\ue0af"
    readonly property string economic: "\ue6e1"      // query stats
    readonly property string financial: "\ue84f"     // account balance
    readonly property string today: "\ue8df"
    readonly property string event: "\ue878"
    readonly property string arrowForward: "\ue5c8"
    readonly property string chevronRight: "\ue5cc"
    readonly property string back: "\ue5e0"
    readonly property string compare: "\ue915"
    readonly property string timeline: "\ue922"      // update
    readonly property string impact: "\ue8e5"        // trending up

    readonly property color economicAccent: Theme.components.calendar.economic
    readonly property color financialAccent: Theme.components.calendar.financial

    function accent(kind) { return kind === 1 ? financialAccent : economicAccent }
    function kindGlyph(kind) { return kind === 1 ? financial : economic }
    function kindTitle(kind) { return kind === 1 ? qsTrId("financialCalendars") : qsTrId("economicCalendars") }
}
