import QtQuick
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.PilotRanking

// The signed-in pilot's own ranking row (rankingRowView); nothing, taking
// no space, while there is none. Compact: a floating card with the list's
// columns; desktop: a panel with the avatar line and two figure tiles.
Rectangle {
    id: card
    objectName: "myRankCard"
    property var row: ({})
    property bool desktop: false
    readonly property bool shown: row && row.userId !== undefined

    visible: shown
    implicitHeight: shown ? content.implicitHeight + 32 : 0
    radius: desktop ? 24 : 20
    color: desktop ? Theme.alpha(Theme.appCanvasColor, 38) : Theme.surfaceColor
    border.width: 1
    border.color: Theme.alpha(Theme.outlineVariantColor, desktop ? 16 : 24)

    ColumnLayout {
        id: content
        x: 16
        y: 16
        width: parent.width - 32
        spacing: 12

        RowLayout {
            spacing: 10
            Rectangle {
                width: 26; height: 26; radius: 8
                color: Theme.primaryColor
                AppIcon { anchors.centerIn: parent; glyph: Glyphs.person; size: 16; color: Theme.onPrimaryColor }
            }
            AppText {
                Layout.fillWidth: true
                textStyle: Theme.titleSmallStyle.withWeight(800)
                text: qsTrId("pilotRanking_myRank")
            }
        }

        // Compact: the list's columns.
        RankingRowCells {
            visible: !card.desktop
            Layout.fillWidth: true
            row: card.row
        }

        // Desktop: avatar, name and badge, then the two figures.
        RowLayout {
            visible: card.desktop
            Layout.fillWidth: true
            spacing: 12
            PilotAvatar { radius: 20; address: card.row.avatarUrl || ""; name: card.row.userName || "" }
            AppText {
                Layout.fillWidth: true
                textStyle: Theme.titleSmallStyle.withWeight(800)
                text: card.row.userName || ""
                elide: Text.ElideRight
            }
            RankBadge { rank: card.row.rank || 0 }
        }
        RowLayout {
            visible: card.desktop
            Layout.fillWidth: true
            spacing: 10
            RankingFigureTile {
                Layout.fillWidth: true
                label: qsTrId("pilotRanking_headerValue")
                value: card.row.valueText || "--"
                valueColor: card.row.valueLoss ? Theme.appColors.fall : Theme.appColors.rise
            }
            RankingFigureTile {
                Layout.fillWidth: true
                label: qsTrId("pilotRanking_profitShare")
                value: card.row.profitText || "0"
                valueColor: card.row.profitLoss ? Theme.appColors.fall : Theme.appColors.rise
            }
        }
    }
}
