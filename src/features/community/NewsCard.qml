import QtQuick
import QtQuick.Layouts
import Quorvi.Ui

// One news story as a card of a feed: a picture above, below, right or left
// of the text, then the title, the description and a line with the author
// and the time. "big" cards (the community feed) have the larger title,
// three lines of description and a 184 square picture; "small" ones a
// smaller title, two lines and a 136 square. The card always shows its
// picture box: a picture that is missing or fails to load shows the
// placeholder icon. Server text is plain text.
Item {
    id: card
    property string title
    property string author
    property string timeText
    property string picture
    property string description
    // "above", "right", "below" or "left" of the text.
    property string placement: "left"
    property real padding: 0
    property string size: "big"
    signal tapped()

    readonly property bool big: size === "big"
    readonly property bool sideways: placement === "left" || placement === "right"
    readonly property real squareSide: ScreenAdapter.w(big ? 184 : 136)

    implicitHeight: box.implicitHeight + 2 * padding

    Rectangle {
        id: box
        x: card.padding
        y: card.padding
        width: card.width - 2 * card.padding
        implicitHeight: (card.sideways ? Math.max(pictureBox.height, texts.implicitHeight) : pictureBox.height + 10 + texts.implicitHeight) + 24
        height: implicitHeight
        radius: 20
        color: Theme.alpha(Theme.surfaceColor, 80)
        border.width: 1
        border.color: Theme.alpha(Theme.outlineVariantColor, 20)
        InkOverlay { hovered: tap.hovered; pressed: tap.pressed }

        Rectangle {
            id: pictureBox
            objectName: "newsCardPicture"
            x: card.placement === "right" ? parent.width - 12 - width : 12
            y: card.placement === "below" ? 12 + texts.implicitHeight + 10 : 12
            width: card.sideways ? card.squareSide : parent.width - 24
            height: card.sideways ? card.squareSide : ScreenAdapter.h(360)
            radius: 16
            clip: true
            color: Theme.alpha(Theme.onSurfaceColor, 8)
            ServerPicture {
                id: image
                anchors.fill: parent
                address: card.picture
                cornerRadius: pictureBox.radius
            }
            AppIcon {
                objectName: "newsCardPlaceholder"
                anchors.centerIn: parent
                visible: image.status !== ServerPicture.Ready && image.status !== ServerPicture.Loading
                glyph: Glyphs.brokenImage
                size: 28
                color: Theme.outlineColor
            }
        }

        ColumnLayout {
            id: texts
            x: card.placement === "left" ? pictureBox.x + pictureBox.width + 20 : 12
            y: card.placement === "above" ? pictureBox.y + pictureBox.height + 10 : 12
            width: card.sideways ? parent.width - 24 - pictureBox.width - 20 : parent.width - 24
            spacing: 0
            AppText {
                objectName: "newsCardTitle"
                Layout.fillWidth: true
                Layout.topMargin: 2
                text: card.title
                maximumLineCount: 1
                elide: Text.ElideRight
                textStyle: card.big ? Theme.titleMediumStyle.withWeight(800) : Theme.bodyMediumStyle.withWeight(700)
            }
            AppText {
                objectName: "newsCardDescription"
                visible: card.description.length > 0
                Layout.fillWidth: true
                Layout.topMargin: card.big ? 8 : 2
                Layout.bottomMargin: 8
                text: card.description
                wrapMode: Text.Wrap
                maximumLineCount: card.big ? 3 : 2
                elide: Text.ElideRight
                textStyle: Theme.bodySmallStyle.withColor(Theme.onSurfaceVariantColor)
            }
            // The author and the time; beside a square picture on a phone
            // the column is too narrow for both on one line, and the time
            // goes below.
            GridLayout {
                Layout.fillWidth: true
                Layout.topMargin: card.description.length > 0 ? 0 : 8
                columns: texts.width < 220 ? 1 : 2
                columnSpacing: 20
                rowSpacing: 2
                AppText {
                    Layout.fillWidth: true
                    text: card.author
                    maximumLineCount: 1
                    elide: Text.ElideRight
                    textStyle: Theme.labelSmallStyle.withWeight(600)
                }
                AppText {
                    text: card.timeText
                    textStyle: Theme.labelSmallStyle.withColor(Theme.onSurfaceVariantColor)
                }
            }
        }
    }
    Tappable {
        id: tap
        x: box.x
        y: box.y
        width: box.width
        height: box.height
        onClicked: card.tapped()
    }
}
