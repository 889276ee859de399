import QtQuick
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.Account

// One summary tile of the rewards: the caption, the figure in the gold
// accent (the amount tiles a size smaller) and, when the tile has some, a
// strip of overlapping avatars. A tile with an action is a tap target.
Tappable {
    id: summaryTile
    property var entry: ({})
    readonly property bool desktop: ScreenAdapter.desktop
    readonly property bool tappable: entry.action !== undefined && entry.action !== ""
    readonly property var avatars: entry.avatarUrls !== undefined ? entry.avatarUrls : []
    readonly property color gold: Theme.components.rewards.gold
    readonly property real avatarSize: desktop ? 28 : ScreenAdapter.r(28)
    readonly property real avatarStep: desktop ? 18 : ScreenAdapter.r(18)

    enabled: tappable
    implicitHeight: column.implicitHeight + 2 * (desktop ? 16 : ScreenAdapter.w(14))
    Accessible.role: tappable ? Accessible.Button : Accessible.StaticText
    Accessible.name: qsTrId(entry.titleKey || "")

    Rectangle {
        anchors.fill: parent
        radius: summaryTile.desktop ? 18 : ScreenAdapter.r(16)
        color: Theme.alpha(summaryTile.gold, 8)
        border.width: 1
        border.color: Theme.alpha(summaryTile.gold, 22)
        InkOverlay { button: summaryTile; tint: summaryTile.gold }
    }

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: summaryTile.desktop ? 16 : ScreenAdapter.w(14)
        spacing: summaryTile.desktop ? 8 : ScreenAdapter.h(6)
        AppText {
            objectName: "tileCaption"
            Layout.fillWidth: true
            textStyle: Theme.bodySmallStyle.withLineHeight(1.45).withColor(Theme.onSurfaceVariantColor)
            text: qsTrId(summaryTile.entry.titleKey || "")
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
        AppText {
            objectName: "tileValue"
            Layout.fillWidth: true
            textStyle: Theme.headlineSmallStyle
                           .withSize(summaryTile.entry.amount ? (summaryTile.desktop ? 20 : ScreenAdapter.r(20)) : (summaryTile.desktop ? 24 : ScreenAdapter.r(24)))
                           .withWeight(800).withColor(summaryTile.gold)
            text: summaryTile.entry.value || "--"
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        Item {
            objectName: "avatarStrip"
            visible: summaryTile.avatars.length > 0
            implicitWidth: summaryTile.avatars.length > 0 ? summaryTile.avatarSize + (summaryTile.avatars.length - 1) * summaryTile.avatarStep : 0
            implicitHeight: summaryTile.avatarSize
            Repeater {
                model: summaryTile.avatars
                Rectangle {
                    id: ring
                    required property int index
                    required property string modelData
                    x: index * summaryTile.avatarStep
                    z: index
                    width: summaryTile.avatarSize
                    height: summaryTile.avatarSize
                    radius: width / 2
                    color: Theme.surfaceColor
                    ServerPicture {
                        anchors.fill: parent
                        cornerRadius: -1
                        anchors.margins: 1.5
                        address: AccountPages.pictureUrl(ring.modelData)
                    }
                }
            }
        }
    }
}
