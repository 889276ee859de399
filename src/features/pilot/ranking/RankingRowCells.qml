import QtQuick
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.PilotRanking

// The compact columns of a ranking row, 1 : 4 : 2 : 2: the rank badge, the
// avatar and name (on two lines rather than cut), the value and the profit
// (green, or red for a loss).
RowLayout {
    id: cells
    property var row: ({})
    // One of the nine parts of the width.
    readonly property real unit: Math.max(0, width - 3 * spacing) / 9
    spacing: 6

    Item {
        Layout.preferredWidth: cells.unit * 1
        implicitHeight: badge.implicitHeight
        RankBadge { id: badge; anchors.centerIn: parent; rank: cells.row.rank || 0 }
    }
    RowLayout {
        Layout.preferredWidth: cells.unit * 4
        spacing: 8
        PilotAvatar { radius: 14; address: cells.row.avatarUrl || ""; name: cells.row.userName || "" }
        WrappedFitText {
            objectName: "rankingName"
            Layout.fillWidth: true
            fullStyle: Theme.bodyMediumStyle.withWeight(700)
            text: cells.row.userName || ""
        }
    }
    AppText {
        objectName: "rankingValue"
        Layout.preferredWidth: cells.unit * 2
        horizontalAlignment: Text.AlignHCenter
        textStyle: Theme.bodyMediumStyle.withWeight(700)
            .withColor(cells.row.valueLoss ? Theme.appColors.fall : Theme.appColors.rise)
        text: cells.row.valueText || "--"
        elide: Text.ElideRight
    }
    AppText {
        objectName: "rankingProfit"
        Layout.preferredWidth: cells.unit * 2
        horizontalAlignment: Text.AlignHCenter
        textStyle: Theme.bodyMediumStyle.withWeight(700)
            .withColor(cells.row.profitLoss ? Theme.appColors.fall : Theme.appColors.rise)
        text: cells.row.profitText || "0"
        elide: Text.ElideRight
    }
}
