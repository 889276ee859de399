import QtQuick
import Quorvi.Ui
import Quorvi.Market

// One industry of the board: its icon and change pill, its name, and the
// mood text with a trend glyph, tinted by the sign of its change. The
// featured form puts the badge, a description and "Open Basket" beside it.
Tappable {
    id: tile
    property var node: ({})
    property bool featured: false
    property bool compact: false
    readonly property int toneSign: node.tone || 0
    readonly property color tone: toneSign > 0 ? Theme.appColors.rise
                                : (toneSign < 0 ? Theme.appColors.fall : Theme.primaryColor)
    readonly property real pad: compact ? 10 : 14

    objectName: (featured ? "featuredIndustry-" : "industryTile-") + (node.id || "")
    implicitHeight: featured ? Math.max(featuredColumn.implicitHeight, moveColumn.implicitHeight) + 2 * pad
                             : regular.implicitHeight + 2 * pad

    Rectangle {
        anchors.fill: parent
        radius: tile.compact ? 14 : 18
        color: Theme.alpha(tile.tone, Theme.isDarkTheme ? 12 : 7)
        border.width: 1
        border.color: Theme.alpha(tile.tone, tile.featured ? 80 : 30)
        gradient: tile.featured ? featuredFill : null
        Gradient {
            id: featuredFill
            orientation: Gradient.Horizontal
            GradientStop { position: 0.0; color: Theme.alpha(tile.tone, Theme.isDarkTheme ? 30 : 18) }
            GradientStop { position: 1.0; color: Theme.alpha(Theme.surfaceColor, 90) }
        }
    }
    InkOverlay { button: tile; tint: tile.tone; radius: tile.compact ? 14 : 18 }

    component IconBox: Rectangle {
        width: tile.compact ? 32 : 40
        height: width
        radius: 10
        color: Theme.alpha(tile.tone, 14)
        clip: true
        ServerPicture {
            anchors.fill: parent
            visible: status === ServerPicture.Ready
            address: tile.node.iconUrl ? tile.node.iconUrl.toString() : ""
        }
        AppIcon {
            anchors.centerIn: parent
            visible: !tile.node.iconUrl || tile.node.iconUrl.toString() === ""
            glyph: Glyphs.market
            size: parent.width * 0.55
            color: Theme.primaryColor
        }
    }
    component Pill: Rectangle {
        property string text
        property bool large: false
        width: pillText.implicitWidth + 14
        height: pillText.implicitHeight + 6
        radius: height / 2
        color: Theme.alpha(tile.tone, 14)
        AppText {
            id: pillText
            anchors.centerIn: parent
            text: parent.text
            textStyle: (parent.large ? Theme.titleLargeStyle : Theme.labelMediumStyle).withWeight(800).withColor(tile.tone)
        }
    }

    // The regular and compact tile.
    Column {
        id: regular
        visible: !tile.featured
        x: tile.pad
        y: tile.pad
        width: tile.width - 2 * tile.pad
        spacing: tile.compact ? 6 : 10
        Item {
            width: parent.width
            height: Math.max(icon.height, pecPill.height)
            IconBox { id: icon }
            Pill {
                id: pecPill
                objectName: "industryPec"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: tile.node.pecText || ""
            }
        }
        AppText {
            width: parent.width
            text: tile.node.name || ""
            wrapMode: Text.Wrap
            maximumLineCount: 4
            elide: Text.ElideRight
            textStyle: (tile.compact ? Theme.titleSmallStyle : Theme.titleMediumStyle).withWeight(800)
        }
        Item {
            width: parent.width
            height: Math.max(mood.implicitHeight, trend.height)
            AppText {
                id: mood
                objectName: "industryMood"
                width: parent.width - trend.width - 8
                text: tile.node.mood || ""
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                textStyle: Theme.bodySmallStyle.withColor(Theme.onSurfaceVariantColor)
            }
            AppIcon {
                id: trend
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                glyph: tile.toneSign > 0 ? Glyphs.arrowUp : (tile.toneSign < 0 ? Glyphs.arrowDown : Glyphs.dragHandle)
                size: 18
                color: tile.tone
            }
        }
    }

    // The featured tile.
    Item {
        visible: tile.featured
        x: tile.pad
        y: tile.pad
        width: tile.width - 2 * tile.pad
        height: tile.height - 2 * tile.pad
        IconBox { id: featuredIcon }
        Column {
            id: featuredColumn
            x: featuredIcon.width + 14
            width: parent.width - x - moveColumn.width - 14
            spacing: 8
            Pill {
                objectName: "industryBadge"
                text: tile.node.badge || ""
            }
            AppText {
                width: parent.width
                text: tile.node.name || ""
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                textStyle: Theme.headlineSmallStyle.withWeight(800)
            }
            AppText {
                width: parent.width
                text: tile.node.description || ""
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                textStyle: Theme.bodyMediumStyle.withColor(Theme.onSurfaceVariantColor)
            }
        }
        Column {
            id: moveColumn
            anchors.right: parent.right
            spacing: 6
            AppText {
                anchors.right: parent.right
                text: "Move"
                textStyle: Theme.labelMediumStyle.withColor(Theme.onSurfaceVariantColor)
            }
            AppText {
                anchors.right: parent.right
                text: tile.node.pecText || ""
                textStyle: Theme.headlineSmallStyle.withWeight(800).withColor(tile.tone)
            }
            Rectangle {
                anchors.right: parent.right
                width: basket.width + 20
                height: 32
                radius: 16
                color: Theme.alpha(tile.tone, 14)
                Row {
                    id: basket
                    anchors.centerIn: parent
                    spacing: 4
                    AppText { text: "Open Basket"; textStyle: Theme.labelMediumStyle.withWeight(700).withColor(tile.tone) }
                    AppIcon { glyph: Glyphs.chevronRight; size: 16; color: tile.tone; mirrored: true }
                }
            }
        }
    }
}
