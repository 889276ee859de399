import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Quorvi.Ui

// The card that says a market is closed: "MarketClose" and the notice text
// `message` (may be empty). With `closable` it has a close control that
// emits close(). Desktop and compact windows get their own layout.
Item {
    id: banner
    property string message
    property bool closable: false
    signal close()

    readonly property bool desktop: ScreenAdapter.desktop
    readonly property string headline: message.trim()
    // The compact card's sizes follow the window up to the design canvas and
    // no further: its texts keep their size, so a compact window wider than a
    // phone (up to 960) would otherwise draw the icon and the close control
    // more than twice as large beside the same text.
    readonly property real compactScale: Math.min(1, ScreenAdapter.widthFactor)
    function cw(designSize: real): real { return designSize * compactScale }
    function ch(designSize: real): real { return designSize * Math.min(1, ScreenAdapter.heightFactor) }

    implicitWidth: desktop ? desktopCard.implicitWidth : compactCard.implicitWidth
    implicitHeight: (desktop ? desktopCard.implicitHeight + 8 : compactCard.implicitHeight + 2 * banner.ch(8))

    // ---- compact -------------------------------------------------------
    BoxShadow { target: compactCard; color: Theme.components.marketClosedBanner.compactShadow; offsetY: 4; blur: 12 }
    Rectangle {
        id: compactCard
        visible: !banner.desktop
        width: parent.width
        y: banner.ch(8)
        implicitWidth: compactRow.implicitWidth + banner.cw(28) + banner.cw(24)
        implicitHeight: compactRow.implicitHeight + 2 * banner.ch(24)
        height: implicitHeight
        color: Theme.alpha(Theme.appCanvasColor, 42)
        radius: 18
        border.width: 1
        border.color: Theme.alpha(Theme.outlineVariantColor, 18)

        RowLayout {
            id: compactRow
            anchors.fill: parent
            anchors.leftMargin: banner.cw(28)
            anchors.rightMargin: banner.cw(24)
            anchors.topMargin: banner.ch(24)
            anchors.bottomMargin: banner.ch(24)
            spacing: 0

            Rectangle {
                objectName: "closedBannerIcon"
                implicitWidth: banner.cw(68)
                implicitHeight: banner.cw(68)
                radius: 12
                color: Theme.alpha(Theme.surfaceColor, 82)
                AppIcon { anchors.centerIn: parent; glyph: Glyphs.market; size: banner.cw(36); color: Theme.primaryColor }
            }
            Item { implicitWidth: banner.cw(24) }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: banner.ch(4)
                AppText {
                    Layout.fillWidth: true
                    textStyle: Theme.labelMediumStyle.withWeight(700).withColor(Theme.onSurfaceColor)
                    text: qsTrId("MarketClose")
                    elide: Text.ElideRight
                }
                AppText {
                    Layout.fillWidth: true
                    textStyle: Theme.bodySmallStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 68))
                    text: banner.message
                    wrapMode: Text.Wrap
                }
            }
            Item { visible: banner.closable; implicitWidth: banner.cw(16) }
            T.AbstractButton {
                id: compactClose
                objectName: "closedBannerClose"
                visible: banner.closable
                implicitWidth: banner.cw(56)
                implicitHeight: banner.cw(56)
                hoverEnabled: true
                onClicked: banner.close()
                background: Rectangle {
                    radius: 10
                    color: Theme.alpha(Theme.surfaceColor, 72)
                    InkOverlay { button: compactClose }
                }
                contentItem: AppIcon { glyph: Glyphs.close; size: banner.cw(32); color: Theme.outlineColor }
            }
        }
    }

    // ---- desktop -------------------------------------------------------
    BoxShadow { target: desktopCard; color: Theme.components.marketClosedBanner.desktopShadow; offsetY: 10; blur: 18 }
    BoxShadow { target: desktopCard; color: Theme.alpha(Theme.primaryColor, 8); offsetY: 6; blur: 24 }
    Rectangle {
        id: desktopCard
        visible: banner.desktop
        width: parent.width
        y: 4
        implicitWidth: desktopRow.implicitWidth + 30
        implicitHeight: desktopRow.implicitHeight + 28
        height: implicitHeight
        radius: 22
        color: "transparent"

        RoundedGradientBox {
            anchors.fill: parent
            radius: desktopCard.radius
            startColor: Theme.alpha(Theme.primaryColor, 12)
            midColor: ColorBlend.over(Theme.alpha(Theme.primaryColor, 8), Theme.alpha(Theme.appPanelColor, 96))
            endColor: Theme.alpha(Theme.surfaceColor, 92)
            borderColor: Theme.alpha(Theme.outlineVariantColor, 18)
            borderWidth: 1
        }

        RowLayout {
            id: desktopRow
            anchors.fill: parent
            anchors.leftMargin: 16
            anchors.rightMargin: 14
            anchors.topMargin: 14
            anchors.bottomMargin: 14
            spacing: 0

            RoundedGradientBox {
                implicitWidth: 44
                implicitHeight: 44
                radius: 14
                startColor: Theme.alpha(Theme.surfaceColor, 96)
                endColor: Theme.alpha(Theme.primaryColor, 10)
                borderColor: Theme.alpha(Theme.primaryColor, 16)
                borderWidth: 1
                AppIcon { anchors.centerIn: parent; glyph: Glyphs.market; size: 20; color: Theme.primaryColor }
            }
            Item { implicitWidth: 14 }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 6
                AppText {
                    Layout.fillWidth: true
                    visible: banner.headline !== ""
                    textStyle: Theme.bodyMediumStyle.withWeight(600).withLineHeight(1.35).withColor(Theme.onSurfaceColor)
                    text: banner.headline
                    wrapMode: Text.Wrap
                }
                AppText {
                    Layout.fillWidth: true
                    visible: banner.headline === ""
                    textStyle: Theme.titleSmallStyle.withWeight(800).withLetterSpacing(0.2).withColor(Theme.onSurfaceColor)
                    text: qsTrId("MarketClose")
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
                RowLayout {
                    spacing: 10
                    Item {
                        implicitWidth: 10
                        implicitHeight: 10
                        BoxShadow { target: dot; color: Theme.alpha(Theme.primaryColor, 26); blur: 10; spread: 1 }
                        Rectangle { id: dot; anchors.fill: parent; radius: 5; color: Theme.alpha(Theme.primaryColor, 92) }
                    }
                    AppText {
                        Layout.fillWidth: true
                        textStyle: Theme.labelMediumStyle.withWeight(700).withLetterSpacing(0.2)
                                       .withColor(Theme.alpha(Theme.onSurfaceColor, 62))
                        text: qsTrId("MarketClose")
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                    }
                }
            }
            Item { visible: banner.closable; implicitWidth: 12 }
            T.AbstractButton {
                id: desktopClose
                visible: banner.closable
                implicitWidth: 34
                implicitHeight: 34
                hoverEnabled: true
                onClicked: banner.close()
                background: Rectangle {
                    radius: 12
                    color: Theme.alpha(Theme.surfaceColor, 72)
                    border.width: 1
                    border.color: Theme.alpha(Theme.outlineVariantColor, 16)
                    InkOverlay { button: desktopClose }
                }
                contentItem: AppIcon { glyph: Glyphs.close; size: 18; color: Theme.onSurfaceVariantColor }
            }
        }
    }
}
