import QtQuick
import Quorvi.Ui
import Quorvi.Community

// The newest pictures and videos of the private conversation, at most
// three tiles of `tileSize`; the last stands for the rest ("+n", no tap)
// when there are more. A picture that cannot be shown leaves a grey image glyph.
Flow {
    id: tiles
    property UserDetailController controller
    property real tileSize: 96
    spacing: 10

    Repeater {
        model: tiles.controller ? tiles.controller.mediaTiles : []
        delegate: Tappable {
            id: tile
            objectName: "userMediaTile"
            required property var modelData
            required property int index
            width: tiles.tileSize
            height: tiles.tileSize
            onClicked: if (tile.modelData.more === 0) tiles.controller.openMediaTile(tile.index)

            Rectangle {
                anchors.fill: parent
                radius: 10
                color: Theme.components.userPage.placeholder
                AppIcon {
                    anchors.centerIn: parent
                    visible: picture.status !== ServerPicture.Ready && tile.modelData.more === 0
                    glyph: Glyphs.brokenImage
                    size: 28
                    color: Theme.onSurfaceVariantColor
                }
            }
            ServerPicture {
                id: picture
                anchors.fill: parent
                cornerRadius: 10
                fillMode: ServerPicture.Crop
                address: tile.modelData.source
            }
            Rectangle {
                anchors.fill: parent
                radius: 10
                visible: tile.modelData.more > 0
                color: Theme.components.userPage.tileShade
                AppText {
                    objectName: tile.modelData.more > 0 ? "userMediaMore" : ""
                    anchors.centerIn: parent
                    text: "+" + tile.modelData.more
                    textStyle: Theme.titleLargeStyle.withWeight(700).withColor(Theme.components.userPage.onTileShade)
                }
            }
        }
    }
}
