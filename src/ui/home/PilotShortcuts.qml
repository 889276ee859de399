import QtQuick
import QtQuick.Layouts
import Quorvi.Ui

// The tools of the Copy Trade section: the follow centre, the pilot
// search, and the pilot programme (its settings for a pilot, else the
// application), each opened on top of the home frame.
RowLayout {
    id: shortcuts
    property HomeController home
    readonly property bool isPilot: home ? home.isPilot : false

    spacing: 10

    DesktopActionTile {
        objectName: "followedPilots"
        glyph: Glyphs.watchlist
        label: qsTrId("pilotFollowedList_title")
        onClicked: if (shortcuts.home) shortcuts.home.openRoute("/pilot/followed-list")
    }
    DesktopActionTile {
        objectName: "searchPilots"
        glyph: Glyphs.search
        label: qsTrId("pilotRanking_searchPilotTitle")
        onClicked: if (shortcuts.home) shortcuts.home.openRoute("/pilot/search")
    }
    DesktopActionTile {
        objectName: "pilotProgramme"
        glyph: Glyphs.pilotProgramme
        label: shortcuts.isPilot ? qsTrId("pilotSettings_title") : qsTrId("pilotRanking_becomePilotButton")
        onClicked: if (shortcuts.home) shortcuts.home.openPilotProgramme()
    }
}
