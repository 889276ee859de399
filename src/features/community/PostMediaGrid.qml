import QtQuick
import Quorvi.Ui
import Quorvi.Community

// A post's pictures or video inside its card. One video: a square tile a
// third of the width with its cover (a neutral tile when it has none, as
// the moments feed's videos do) under a round play mark; it plays the
// video. One picture: the full width, at most 280 high. Two or more: a
// grid of three square cells 8 apart (videos among them shown as
// pictures). A tile opens its own picture; a loading picture shows a
// small ring. The grid takes the height of its rows; it does not scroll.
Item {
    id: grid
    objectName: "postMediaGrid"

    // [{url, thumb, cover, video}] (postRow's resources)
    property var resources: []
    readonly property int count: resources ? resources.length : 0
    readonly property bool singleVideo: count === 1 && resources[0].video === true
    readonly property real gap: count >= 2 ? 8 : 0
    readonly property real cell: singleVideo ? width / 3 : (width - 2 * gap) / 3
    readonly property int rows: Math.ceil(count / 3)

    implicitHeight: count === 0 ? 0
                  : singleVideo ? cell
                  : count === 1 ? Math.min(280, width * 0.62)
                  : rows * cell + (rows - 1) * gap

    // One video: its cover under the play mark.
    Tappable {
        objectName: "postVideoTile"
        visible: grid.singleVideo
        width: grid.cell
        height: grid.cell
        onClicked: CommunityPages.openVideo(grid.resources[0].url)
        Rectangle {
            anchors.fill: parent
            radius: 8
            color: Theme.alpha(Theme.onSurfaceColor, 10)
        }
        ServerPicture {
            id: cover
            anchors.fill: parent
            visible: grid.singleVideo
            address: grid.singleVideo ? grid.resources[0].cover : ""
            fillMode: ServerPicture.Crop
            cornerRadius: 8
        }
        Rectangle {
            anchors.centerIn: parent
            width: 44
            height: 44
            radius: 22
            color: Theme.alpha(Theme.scheme.scrim, 25)
            AppIcon { anchors.centerIn: parent; glyph: Glyphs.playArrow; size: 28; color: Theme.appColors.onTeal }
        }
    }

    // One picture, full width.
    Tappable {
        objectName: "postSinglePicture"
        visible: grid.count === 1 && !grid.singleVideo
        width: grid.width
        height: grid.implicitHeight
        onClicked: CommunityPages.openPicture(grid.resources[0].url)
        PictureTile { anchors.fill: parent; address: grid.count === 1 ? grid.resources[0].thumb : "" }
    }

    // Two or more: three columns.
    Repeater {
        model: grid.count >= 2 ? grid.resources : []
        delegate: Tappable {
            id: gridCell
            required property int index
            required property var modelData
            objectName: "postGridCell-" + index
            x: (index % 3) * (grid.cell + grid.gap)
            y: Math.floor(index / 3) * (grid.cell + grid.gap)
            width: grid.cell
            height: grid.cell
            onClicked: CommunityPages.openPicture(gridCell.modelData.url)
            PictureTile { anchors.fill: parent; address: gridCell.modelData.thumb }
        }
    }

    component PictureTile: Item {
        property alias address: picture.address
        Rectangle {
            anchors.fill: parent
            radius: 8
            color: Theme.alpha(Theme.onSurfaceColor, 6)
        }
        ServerPicture {
            id: picture
            anchors.fill: parent
            fillMode: ServerPicture.Crop
            cornerRadius: 8
        }
        ProgressRing {
            anchors.centerIn: parent
            visible: picture.status === ServerPicture.Loading
            width: 18
            height: 18
            strokeWidth: 2
        }
        AppIcon {
            anchors.centerIn: parent
            visible: picture.status === ServerPicture.Error
            glyph: Glyphs.brokenImage
            size: 22
            color: Theme.alpha(Theme.onSurfaceColor, 40)
        }
    }
}
