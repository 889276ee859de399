import QtQuick
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.Instrument

// One top trader of the instrument (not tappable): avatar, name with the
// rank pill, accuracy, and the week's and the total profit at the end.
Rectangle {
    id: traderRow
    property var card: ({})

    width: parent ? parent.width : 300
    implicitHeight: layout.implicitHeight + 24
    radius: 18
    color: Theme.alpha(Theme.appCanvasColor, 30)

    RowLayout {
        id: layout
        x: 12
        width: parent.width - 24
        anchors.verticalCenter: parent.verticalCenter
        spacing: 12
        Item {
            implicitWidth: 44
            implicitHeight: 44
            NetworkAvatar {
                anchors.fill: parent
                visible: (traderRow.card.avatarUrl || "").length > 0
                url: traderRow.card.avatarUrl || ""
                radius: 22
            }
            Rectangle {
                anchors.fill: parent
                visible: (traderRow.card.avatarUrl || "").length === 0
                radius: 22
                color: Theme.alpha(Theme.primaryColor, 14)
                AppIcon { anchors.centerIn: parent; glyph: Glyphs.person; size: 22; color: Theme.primaryColor }
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4
            RowLayout {
                spacing: 8
                AppText {
                    Layout.fillWidth: true
                    text: traderRow.card.userName || ""
                    maximumLineCount: 2
                    wrapMode: Text.WordWrap
                    elide: Text.ElideRight
                    textStyle: Theme.bodyMediumStyle.withWeight(700)
                }
                InstrumentPill { text: "#" + (traderRow.card.rank || 1); tone: InstrumentStyle.goldAccent }
            }
            AppText {
                Layout.fillWidth: true
                text: qsTrId("pilotRanking_tradeAccuracy") + ": " + (traderRow.card.accuracy || "-")
                elide: Text.ElideRight
                textStyle: Theme.bodySmallStyle.withColor(Theme.onSurfaceVariantColor)
            }
        }
        ColumnLayout {
            spacing: 4
            AppText {
                Layout.alignment: Qt.AlignRight
                text: traderRow.card.weeklyPnlText || "0"
                textStyle: Theme.bodyMediumStyle.withWeight(800).withColor(traderRow.card.isPnlPositive ? InstrumentStyle.riseGreen
                                                                                                         : InstrumentStyle.fallRed)
            }
            AppText {
                Layout.alignment: Qt.AlignRight
                text: traderRow.card.totalPnlText || "0"
                textStyle: Theme.bodySmallStyle.withColor(Theme.onSurfaceVariantColor)
            }
        }
    }
}
