import QtQuick
import Quorvi.Ui
import Quorvi.Market

// One stock of a sector: the avatar, ticker over name, the price over the
// percent badge, and the change, coloured rise or fall by the percent. The
// desktop form ends with an arrow box.
Tappable {
    id: card
    required property int index
    required property var modelData
    property bool desktop: false
    signal opened(int index)
    readonly property color tone: modelData.rise ? Theme.appColors.rise : Theme.appColors.fall

    objectName: "sectorRow-" + modelData.ticker
    implicitHeight: Math.max(identity.implicitHeight, figures.implicitHeight) + (desktop ? 28 : 22)
    onClicked: card.opened(card.index)

    Rectangle {
        anchors.fill: parent
        radius: card.desktop ? 18 : 14
        color: Theme.alpha(Theme.surfaceColor, 90)
        border.width: 1
        border.color: Theme.outlineVariantColor
    }
    InkOverlay { button: card; tint: card.tone; radius: card.desktop ? 18 : 14 }

    NetworkAvatar {
        id: avatar
        x: 12
        anchors.verticalCenter: parent.verticalCenter
        radius: card.desktop ? 22 : 18
        url: card.modelData.logoUrl
        fallbackText: card.modelData.avatarText
    }
    Column {
        id: identity
        x: avatar.x + avatar.width + 12
        anchors.verticalCenter: parent.verticalCenter
        width: figures.x - x - 12
        spacing: 2
        AppText {
            width: parent.width
            text: card.modelData.ticker
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            textStyle: Theme.titleSmallStyle.withWeight(800)
        }
        AppText {
            width: parent.width
            text: card.modelData.name
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            textStyle: Theme.bodySmallStyle.withColor(Theme.onSurfaceVariantColor)
        }
    }
    Row {
        id: figures
        anchors.right: arrow.visible ? arrow.left : parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 14
        Column {
            spacing: 4
            AppText {
                objectName: "sectorPrice"
                anchors.right: parent.right
                text: card.modelData.priceText
                textStyle: Theme.titleSmallStyle.withWeight(700)
            }
            Rectangle {
                anchors.right: parent.right
                width: percent.implicitWidth + 14
                height: percent.implicitHeight + 6
                radius: height / 2
                color: Theme.alpha(card.tone, 16)
                AppText {
                    id: percent
                    objectName: "sectorPercent"
                    anchors.centerIn: parent
                    text: card.modelData.percentText
                    textStyle: Theme.labelSmallStyle.withWeight(700).withColor(card.tone)
                }
            }
        }
        AppText {
            objectName: "sectorChange"
            width: card.desktop ? 90 : 64
            anchors.verticalCenter: parent.verticalCenter
            horizontalAlignment: Text.AlignRight
            text: card.modelData.changeText
            elide: Text.ElideLeft
            textStyle: Theme.labelMediumStyle.withWeight(700).withColor(card.tone)
        }
    }
    Rectangle {
        id: arrow
        visible: card.desktop
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        width: 34
        height: 34
        radius: 10
        color: Theme.alpha(card.tone, 14)
        AppIcon { anchors.centerIn: parent; glyph: Glyphs.chevronRight; size: 18; color: card.tone; mirrored: true }
    }
}
