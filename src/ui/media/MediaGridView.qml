import QtQuick
import QtQuick.Controls
import Quorvi.Ui

// The pictures and videos of a conversation, three square cells a row.
//
//   stackView.push(Qt.resolvedUrl("qrc:/Quorvi/Ui/media/MediaGridView.qml"), {model: gridModel})
//
// `model` is a MediaGridModel with the owner's loaders; the first page loads
// when the page is made, the next ones as the grid is scrolled to its end.
// A picture opens in the picture viewer, a video in MediaPreviewPage.
Item {
    id: page

    property MediaGridModel model

    signal closed()

    function close() {
        closed()
        if (page.StackView.view) {
            if (page.StackView.view.currentItem === page)
                page.StackView.view.pop()
        } else {
            AppNavigator.closePage(page)
        }
    }

    function openItem(url, isVideo) {
        const target = isVideo ? Qt.resolvedUrl("MediaPreviewPage.qml")
                               : Qt.resolvedUrl("../components/ImageViewPage.qml")
        const properties = isVideo ? {url: url} : {image: url}
        const stack = page.StackView.view
        if (stack)
            stack.push(target, properties)
        else
            AppNavigator.pushPage(target, properties)
    }

    Component.onCompleted: if (model) model.start()

    ClosablePageHeader {
        id: header
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        title: "Pictures & Videos"
        onCloseClicked: page.close()
    }

    GridView {
        id: grid
        objectName: "mediaGrid"
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        clip: true
        model: page.model
        cellWidth: Math.floor(width / 3)
        cellHeight: cellWidth
        boundsBehavior: Flickable.StopAtBounds

        onContentYChanged: if (atYEnd && page.model) page.model.reachedEnd()

        delegate: Item {
            id: tile
            required property string url
            required property string thumbnailUrl
            required property bool isVideo

            width: grid.cellWidth
            height: grid.cellHeight

            Rectangle {
                anchors.fill: parent
                anchors.margins: 2
                color: Theme.surfaceVariantColor
                clip: true

                ServerPicture {
                    id: thumb
                    anchors.fill: parent
                    address: tile.thumbnailUrl
                }
                Text {
                    textFormat: Text.PlainText
                    anchors.centerIn: parent
                    visible: thumb.status !== ServerPicture.Ready
                    text: "\ue3f4"
                    font.family: Theme.iconFontFamily
                    font.pixelSize: Math.min(36, parent.width / 3)
                    color: Theme.components.media.placeholderIcon
                }
                Rectangle {
                    anchors.fill: parent
                    visible: tile.isVideo
                    color: Theme.components.media.videoShade
                    Text {
                        textFormat: Text.PlainText
                        anchors.centerIn: parent
                        text: "\ue037"
                        font.family: Theme.iconFontFamily
                        font.pixelSize: Math.min(40, parent.width / 3)
                        color: Theme.components.media.foreground
                    }
                }
                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: page.openItem(tile.url, tile.isVideo)
                }
            }
        }
    }
}
