import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.PilotRanking

// One ranked pilot (a rankingCardData map) as an expandable card: badge,
// avatar, name and tag, total profit, the follow icon and the arrow; open,
// four figures and the copy-trade and detail buttons. The follow icon sends
// one request per press; one's own card has neither follow control.
Item {
    id: card
    property var cardData: ({})
    property bool expanded: false
    signal expansionChanged(bool expanded)

    readonly property color profitColor: cardData.isProfitPositive ? Theme.appColors.rise : Theme.appColors.fall

    implicitHeight: frame.implicitHeight

    RankingCardFollow {
        id: follow
        userId: card.cardData.userId || ""
        dataFollowed: card.cardData.hasFollowed === true
    }

    function setExpanded(open) {
        if (expanded === open)
            return
        expanded = open
        expansionChanged(open)
    }

    Rectangle {
        id: frame
        width: parent.width
        implicitHeight: column.implicitHeight
        radius: DesignSize.bySmaller(22)
        color: Theme.alpha(Theme.appCanvasColor, 38)
        border.width: 1
        border.color: Theme.alpha(Theme.outlineVariantColor, 12)

        ColumnLayout {
            id: column
            width: parent.width
            spacing: 0

            Tappable {
                objectName: "rankingCardHeader"
                Layout.fillWidth: true
                implicitHeight: header.implicitHeight + 2 * DesignSize.byHeight(16)
                onClicked: card.setExpanded(!card.expanded)
                RowLayout {
                    id: header
                    anchors.fill: parent
                    anchors.leftMargin: DesignSize.byWidth(28) / 2
                    anchors.rightMargin: DesignSize.byWidth(28) / 2
                    // The name takes what the fixed columns leave; on a phone
                    // every pixel of the gaps, the badge, the avatar and the
                    // follow control counts: they are drawn a little smaller
                    // than the list's badge so that a name keeps its letters.
                    spacing: 0
                    RankBadge { rank: card.cardData.rank || 0; designWidth: 36; designHeight: 36 }
                    Item { implicitWidth: DesignSize.byWidth(10) }
                    PilotAvatar { radius: DesignSize.bySmaller(16); address: card.cardData.avatarUrl || ""; name: card.cardData.userName || "" }
                    Item { implicitWidth: DesignSize.byWidth(10) }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 4
                        WrappedFitText {
                            objectName: "rankingCardName"
                            Layout.fillWidth: true
                            fullStyle: Theme.titleSmallStyle.withWeight(700)
                            text: card.cardData.userName || ""
                        }
                        AppText {
                            Layout.fillWidth: true
                            textStyle: Theme.bodySmallStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 62))
                            text: ((card.cardData.tagSymbol || "") + " " + (card.cardData.tagTitleKey ? qsTrId(card.cardData.tagTitleKey) : "")).trim()
                            elide: Text.ElideRight
                        }
                    }
                    Item { implicitWidth: DesignSize.byWidth(8) }
                    ColumnLayout {
                        spacing: 4
                        AppText {
                            Layout.alignment: Qt.AlignRight
                            textStyle: Theme.labelSmallStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 58))
                            text: qsTrId("pilotRanking_totalProfitLabel")
                        }
                        AppText {
                            objectName: "rankingCardProfit"
                            Layout.alignment: Qt.AlignRight
                            textStyle: Theme.titleSmallStyle.withWeight(700).withColor(card.profitColor)
                            text: card.cardData.totalProfit || "0"
                        }
                    }
                    Item { visible: !follow.isSelf; implicitWidth: DesignSize.byWidth(8) }
                    ToolButton {
                        objectName: "rankingCardFollow"
                        visible: !follow.isSelf
                        enabled: !follow.busy
                        // As wide as its icon: the style's padded square would
                        // take the name's room.
                        padding: 2
                        implicitWidth: implicitContentWidth + leftPadding + rightPadding
                        implicitHeight: implicitContentHeight + topPadding + bottomPadding
                        contentItem: AppIcon {
                            glyph: follow.followed ? Glyphs.check : Glyphs.addFriend
                            size: 22
                            color: follow.followed ? Theme.appColors.fall : Theme.alpha(Theme.onSurfaceColor, 50)
                        }
                        onClicked: follow.toggle()
                    }
                    Item { implicitWidth: DesignSize.byWidth(6) }
                    AppIcon {
                        glyph: card.expanded ? Glyphs.arrowUp : Glyphs.arrowDown
                        size: 18
                        color: Theme.alpha(Theme.onSurfaceColor, 50)
                    }
                }
            }

            ColumnLayout {
                objectName: "rankingCardBody"
                visible: card.expanded
                Layout.fillWidth: true
                Layout.leftMargin: DesignSize.byWidth(14)
                Layout.rightMargin: DesignSize.byWidth(14)
                Layout.bottomMargin: DesignSize.byHeight(14)
                spacing: DesignSize.byHeight(8)
                Rectangle { Layout.fillWidth: true; height: 1; color: Theme.alpha(Theme.outlineVariantColor, 12) }
                GridLayout {
                    id: figures
                    Layout.fillWidth: true
                    columns: 2
                    columnSpacing: DesignSize.byWidth(12)
                    rowSpacing: DesignSize.byHeight(8)
                    FigureBox { label: qsTrId("pilotRanking_winRateLabel"); value: card.cardData.winRate || "-"; valueColor: Theme.primaryColor }
                    FigureBox { label: qsTrId("pilotRanking_tradeProfitLoss"); value: card.cardData.tradeProfitLoss || "0"; valueColor: card.profitColor; alignEnd: true }
                    FigureBox { label: qsTrId("pilotRanking_userAssetScale"); value: card.cardData.userAssetScale || "0" }
                    FigureBox { label: qsTrId("pilotRanking_followAssetScale"); value: card.cardData.followAssetScale || "0"; alignEnd: true }
                }
                RowLayout {
                    Layout.fillWidth: true
                    Layout.topMargin: DesignSize.byHeight(8)
                    spacing: DesignSize.byWidth(8)
                    Button {
                        objectName: "rankingCardCopy"
                        visible: !follow.isSelf
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        onClicked: PilotPages.openCopyTrade(card.cardData)
                        background: Rectangle { radius: 12; color: Theme.primaryColor }
                        contentItem: AppText {
                            horizontalAlignment: Text.AlignHCenter
                            textStyle: Theme.labelMediumStyle.withWeight(700).withColor(Theme.onPrimaryColor)
                            text: qsTrId("pilotRanking_follow")
                        }
                    }
                    Button {
                        objectName: "rankingCardDetail"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        onClicked: PilotPages.openDetail(card.cardData)
                        background: Rectangle { radius: 12; color: "transparent"; border.width: 1; border.color: Theme.alpha(Theme.outlineVariantColor, 40) }
                        contentItem: AppText {
                            horizontalAlignment: Text.AlignHCenter
                            textStyle: Theme.labelMediumStyle.withWeight(700)
                            text: qsTrId("pilotRanking_detail")
                        }
                    }
                }
            }
        }
    }

    component FigureBox: Rectangle {
        id: box
        property string label
        property string value
        property color valueColor: Theme.onSurfaceColor
        property bool alignEnd: false
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        implicitHeight: boxColumn.implicitHeight + 2 * DesignSize.byHeight(10)
        radius: DesignSize.bySmaller(14)
        color: Theme.alpha(Theme.surfaceColor, 72)
        Column {
            id: boxColumn
            x: DesignSize.byWidth(12)
            y: DesignSize.byHeight(10)
            width: parent.width - 2 * x
            spacing: DesignSize.byHeight(4)
            AppText {
                width: parent.width
                horizontalAlignment: box.alignEnd ? Text.AlignRight : Text.AlignLeft
                textStyle: Theme.bodySmallStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 58))
                text: box.label
                elide: Text.ElideRight
            }
            AppText {
                width: parent.width
                horizontalAlignment: box.alignEnd ? Text.AlignRight : Text.AlignLeft
                textStyle: Theme.labelMediumStyle.withWeight(700).withColor(box.valueColor)
                text: box.value
                elide: Text.ElideRight
            }
        }
    }
}
