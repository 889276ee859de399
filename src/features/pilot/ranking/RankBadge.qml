import QtQuick
import Quorvi.Ui
import Quorvi.PilotRanking

// The badge of a rank: its own picture for ranks 1, 2 and 3, the other
// badge for every other rank and for none, with the rank's number (or "-")
// over its centre, white on a soft shadow.
Item {
    id: badge
    property int rank: 0
    // The list rows draw it 48 x 24, the cards 48 x 48 (design units).
    property real designWidth: 48
    property real designHeight: 24

    implicitWidth: DesignSize.byWidth(designWidth)
    implicitHeight: DesignSize.byWidth(designHeight)

    Image {
        anchors.fill: parent
        source: PilotPages.rankBadgeSource(badge.rank)
        sourceSize: Qt.size(192, 96)
        fillMode: Image.PreserveAspectFit
        smooth: true
    }
    Repeater {
        // The shadow, then the number.
        model: [{ dy: 0.6, color: Theme.components.pilot.rankShadow }, { dy: 0, color: Theme.components.pilot.rankText }]
        AppText {
            required property var modelData
            anchors.centerIn: parent
            anchors.verticalCenterOffset: modelData.dy
            textStyle: Theme.labelSmallStyle.withWeight(700).withColor(modelData.color)
                .withSize(DesignSize.byText(badge.rank > 0 && badge.rank < 10 ? 10 : 8) * badge.designHeight / 24)
            text: badge.rank > 0 ? String(badge.rank) : "-"
        }
    }
}
