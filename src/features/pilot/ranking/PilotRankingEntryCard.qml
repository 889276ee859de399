import QtQuick
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.PilotRanking

// The way from an instrument page to the ranking list: the pilot title and
// "go to ranking"; a tap anywhere opens the ranking list with its defaults.
Tappable {
    id: entry
    objectName: "pilotRankingEntryCard"
    implicitHeight: 64
    onClicked: PilotPages.open("/pilot/ranking")
    Rectangle {
        anchors.fill: parent
        radius: 18
        color: Theme.alpha(Theme.appCanvasColor, 42)
        border.width: 1
        border.color: Theme.alpha(Theme.outlineVariantColor, 16)
        InkOverlay { button: entry; tint: Theme.primaryColor }
    }
    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 14
        anchors.rightMargin: 14
        spacing: 10
        Rectangle {
            width: 34; height: 34; radius: 10
            color: Theme.primaryColor
            AppIcon { anchors.centerIn: parent; glyph: Glyphs.pilot; size: 18; color: Theme.onPrimaryColor }
        }
        AppText { Layout.fillWidth: true; textStyle: Theme.titleSmallStyle.withWeight(700); text: qsTrId("pilotRanking_pilotTitle"); elide: Text.ElideRight }
        AppText { textStyle: Theme.labelLargeStyle.withColor(Theme.primaryColor); text: qsTrId("pilotRanking_goToRanking") }
        AppIcon { glyph: Glyphs.chevronRight; size: 18; color: Theme.primaryColor }
    }
}
