import QtQuick
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.PilotRanking

// Ranking cards (rankingCardData maps, in the order given) as an accordion:
// opening a card closes the others, and opening the last one scrolls the
// page (scrollView, a Flickable) to its end 350 ms later. No rows: "emptyData".
ColumnLayout {
    id: list
    property var rows: []
    property Flickable scrollView
    spacing: DesignSize.byHeight(12)

    // Opens the card at index as a press on its header would.
    function openCard(i) {
        const c = cards.itemAt(i)
        if (c)
            c.setExpanded(true)
    }

    AppText {
        objectName: "rankingCardsEmpty"
        visible: list.rows.length === 0
        Layout.fillWidth: true
        Layout.topMargin: DesignSize.byHeight(24)
        horizontalAlignment: Text.AlignHCenter
        textStyle: Theme.bodyMediumStyle.withColor(Theme.onSurfaceVariantColor)
        text: qsTrId("emptyData")
    }
    Item { implicitHeight: DesignSize.byHeight(12); visible: list.rows.length > 0 }
    Repeater {
        id: cards
        model: list.rows
        RankingCard {
            required property var modelData
            required property int index
            objectName: "rankingCard" + index
            Layout.fillWidth: true
            cardData: modelData
            onExpansionChanged: open => {
                if (!open)
                    return
                for (let i = 0; i < cards.count; ++i) {
                    const other = cards.itemAt(i)
                    if (other && i !== index)
                        other.expanded = false
                }
                if (index === cards.count - 1)
                    toEnd.restart()
            }
        }
    }
    Timer {
        id: toEnd
        interval: 350
        onTriggered: if (list.scrollView) scroll.restart()
    }
    NumberAnimation {
        id: scroll
        target: list.scrollView
        property: "contentY"
        to: list.scrollView ? Math.max(0, list.scrollView.contentHeight - list.scrollView.height) : 0
        duration: 300
        easing.type: Easing.Bezier
        easing.bezierCurve: [0, 0, 0.58, 1, 1, 1]
    }
}
