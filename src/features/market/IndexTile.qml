import QtQuick
import Quorvi.Ui
import Quorvi.Market

// One index of the indices card: name, ticker, price, the change line and
// the percent pill, coloured by the tile's tone. A tap opens the index.
Tappable {
    id: tile
    required property int index
    required property string ticker
    required property string name
    required property string priceText
    required property string percentText
    required property string changeValue
    signal opened(int index)

    readonly property var figures: MarketBoards.indexTile(percentText, changeValue)
    readonly property color tone: figures.tone > 0 ? Theme.appColors.rise
                                : (figures.tone < 0 ? Theme.appColors.fall : Theme.tertiaryColor)
    objectName: "indexTile-" + ticker
    implicitHeight: column.implicitHeight + 20
    onClicked: tile.opened(tile.index)

    InkOverlay { button: tile; tint: tile.tone; radius: 12 }

    Column {
        id: column
        x: 10
        y: 10
        width: tile.width - 20
        spacing: 4
        AppText {
            width: parent.width
            text: tile.name
            elide: Text.ElideRight
            textStyle: Theme.labelSmallStyle.withColor(Theme.onSurfaceVariantColor)
        }
        AppText {
            width: parent.width
            text: tile.ticker
            elide: Text.ElideRight
            textStyle: Theme.titleSmallStyle.withWeight(800)
        }
        // A price and a change are never cut: in a narrow tile they are set
        // smaller.
        AppText {
            objectName: "indexPrice"
            width: parent.width
            text: tile.priceText
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 9
            elide: Text.ElideRight
            textStyle: (tile.width < 150 ? Theme.titleSmallStyle : Theme.titleMediumStyle).withWeight(700).withColor(tile.tone)
        }
        AppText {
            objectName: "indexChange"
            width: parent.width
            text: tile.figures.changeText
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 9
            elide: Text.ElideRight
            textStyle: Theme.labelMediumStyle.withColor(tile.tone)
        }
        Rectangle {
            width: pill.implicitWidth + 14
            height: pill.implicitHeight + 6
            radius: height / 2
            color: Theme.alpha(tile.tone, 14)
            AppText {
                id: pill
                objectName: "indexPercent"
                anchors.centerIn: parent
                text: tile.figures.percentText
                textStyle: Theme.labelSmallStyle.withWeight(700).withColor(tile.tone)
            }
        }
    }
}
