import QtQuick
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.Account

// One reward event: the source user's avatar, the kind of reward over the
// user's name, the signed amount with its currency over the booking time,
// and chips of the wallet record type and the instrument.
Rectangle {
    id: row
    property var item: ({})
    readonly property bool desktop: ScreenAdapter.desktop
    readonly property color gold: Theme.components.rewards.gold
    readonly property real pad: desktop ? 16 : ScreenAdapter.w(14)

    component Chip: Rectangle {
        id: chipBox
        property string label
        implicitWidth: chipText.implicitWidth + 20
        implicitHeight: chipText.implicitHeight + 8
        radius: height / 2
        color: Theme.alpha(row.gold, 10)
        border.width: 1
        border.color: Theme.alpha(row.gold, 30)
        AppText {
            id: chipText
            anchors.centerIn: parent
            textStyle: Theme.labelSmallStyle.withWeight(600).withColor(row.gold)
            text: chipBox.label
        }
    }

    implicitHeight: column.implicitHeight + 2 * pad
    radius: desktop ? 18 : ScreenAdapter.r(16)
    color: Theme.alpha(Theme.appCanvasColor, 42)
    border.width: 1
    border.color: Theme.alpha(Theme.outlineVariantColor, 16)

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: row.pad
        spacing: row.desktop ? 12 : ScreenAdapter.h(10)

        RowLayout {
            Layout.fillWidth: true
            spacing: row.desktop ? 12 : ScreenAdapter.w(10)
            Rectangle {
                implicitWidth: row.desktop ? 40 : ScreenAdapter.r(38)
                implicitHeight: implicitWidth
                radius: width / 2
                color: Theme.alpha(row.gold, 14)
                ServerPicture {
                    anchors.fill: parent
                    cornerRadius: -1
                    address: AccountPages.pictureUrl(row.item.avatar || "")
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                AppText {
                    objectName: "rowCaption"
                    Layout.fillWidth: true
                    textStyle: Theme.titleSmallStyle.withWeight(700).withColor(Theme.onSurfaceColor)
                    text: qsTrId(row.item.captionKey || "")
                    elide: Text.ElideRight
                }
                AppText {
                    objectName: "rowName"
                    Layout.fillWidth: true
                    textStyle: Theme.bodySmallStyle.withColor(Theme.outlineColor)
                    text: row.item.name || ""
                    elide: Text.ElideRight
                }
            }
            ColumnLayout {
                Layout.alignment: Qt.AlignRight | Qt.AlignVCenter
                spacing: 2
                AppText {
                    objectName: "rowAmount"
                    Layout.alignment: Qt.AlignRight
                    textStyle: Theme.titleSmallStyle.withWeight(800).withColor(row.gold)
                    text: (row.item.amount || "") + " " + (row.item.currency || "")
                }
                AppText {
                    objectName: "rowTime"
                    Layout.alignment: Qt.AlignRight
                    textStyle: Theme.bodySmallStyle.withColor(Theme.outlineColor)
                    text: row.item.time || ""
                }
            }
        }
        Flow {
            Layout.fillWidth: true
            spacing: 8
            Chip {
                objectName: "recordTypeChip"
                label: qsTrId(row.item.recordTypeKey || "")
            }
            Chip {
                objectName: "tickerChip"
                visible: (row.item.ticker || "") !== ""
                label: row.item.ticker || ""
            }
        }
    }
}
