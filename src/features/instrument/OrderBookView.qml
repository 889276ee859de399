import QtQuick
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.Instrument

// The two-sided order book: the ask column at the left (quantity | price)
// and the bid column at the right (price | quantity), so the prices meet in
// the middle; bars grow from the outer edges. `asks` and `bids` are
// DepthBookModels.
Item {
    id: book
    property DepthBookModel asks
    property DepthBookModel bids

    implicitHeight: row.implicitHeight
    implicitWidth: 320

    RowLayout {
        id: row
        width: parent.width
        spacing: 10

        OrderBookColumn {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.alignment: Qt.AlignTop
            title: qsTrId("marketPage_askPrice")
            leftHeader: qsTrId("marketPage_qty")
            rightHeader: qsTrId("price")
            levels: book.asks
            isBid: false
        }
        Rectangle {
            Layout.fillHeight: true
            Layout.topMargin: 10
            Layout.bottomMargin: 10
            implicitWidth: 1
            color: Theme.alpha(Theme.onSurfaceColor, 12)
        }
        OrderBookColumn {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.alignment: Qt.AlignTop
            title: qsTrId("marketPage_bidPrice")
            leftHeader: qsTrId("price")
            rightHeader: qsTrId("marketPage_qty")
            levels: book.bids
            isBid: true
        }
    }

    component OrderBookColumn: Item {
        id: column
        property string title
        property string leftHeader
        property string rightHeader
        property DepthBookModel levels
        property bool isBid: false
        readonly property color sideColor: isBid ? InstrumentStyle.riseGreen : InstrumentStyle.fallRed

        implicitHeight: content.implicitHeight + 8
        Column {
            id: content
            x: 4
            y: 4
            width: parent.width - 8
            AppText {
                width: parent.width
                height: 28
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                text: column.title
                textStyle: Theme.bodyMediumStyle.withWeight(600)
            }
            Item { width: 1; height: 6 }
            Item {
                width: parent.width
                height: 22
                AppText {
                    anchors.left: parent.left
                    anchors.verticalCenter: parent.verticalCenter
                    text: column.leftHeader
                    textStyle: Theme.bodySmallStyle.withWeight(500).withColor(Theme.alpha(Theme.onSurfaceColor, 60))
                }
                AppText {
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    text: column.rightHeader
                    textStyle: Theme.bodySmallStyle.withWeight(500).withColor(Theme.alpha(Theme.onSurfaceColor, 60))
                }
            }
            Item { width: 1; height: 4 }
            Repeater {
                model: column.levels
                delegate: Item {
                    id: levelRow
                    required property string priceText
                    required property string volumeText
                    required property real bar
                    width: content.width
                    height: 26
                    Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        anchors.right: column.isBid ? parent.right : undefined
                        anchors.left: column.isBid ? undefined : parent.left
                        height: 22
                        radius: 2
                        width: parent.width * levelRow.bar
                        color: Theme.alpha(column.sideColor, 30)
                    }
                    AppText {
                        anchors.left: parent.left
                        anchors.leftMargin: 4
                        anchors.verticalCenter: parent.verticalCenter
                        text: column.isBid ? levelRow.priceText : levelRow.volumeText
                        textStyle: column.isBid ? Theme.bodySmallStyle.withWeight(600).withColor(column.sideColor)
                                                : Theme.bodySmallStyle.withWeight(500).withColor(Theme.alpha(Theme.onSurfaceColor, 75))
                    }
                    AppText {
                        anchors.right: parent.right
                        anchors.rightMargin: 4
                        anchors.verticalCenter: parent.verticalCenter
                        text: column.isBid ? levelRow.volumeText : levelRow.priceText
                        textStyle: column.isBid ? Theme.bodySmallStyle.withWeight(500).withColor(Theme.alpha(Theme.onSurfaceColor, 75))
                                                : Theme.bodySmallStyle.withWeight(600).withColor(column.sideColor)
                    }
                }
            }
        }
    }
}
