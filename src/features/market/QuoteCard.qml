import QtQuick
import Quorvi.Ui
import Quorvi.Market

// One row of a market list as a quote card of the kind's style: "v1" (the
// compact quote card), "v2" (currency pairs, two symbol glyphs) or "v3"
// (crypto), each with a compact and a desktop layout.
//
// The card flashes on the moves its row reports at each redraw of the list
// (askMove, bidMove and their ticks): "v1" takes the ask's direction as the
// card's flash colour for that redraw; "v2" and "v3" keep the colour of
// each price's last move. The strength follows the price-flash setting.
Item {
    id: card
    required property int index
    required property string logo
    required property url logoUrl
    required property string ticker
    required property string name
    required property string askText
    required property string bidText
    required property string priceText
    required property string changeText
    required property string moveText
    required property string percentText
    required property int tone
    required property int changeSign
    required property int askFlash
    required property int bidFlash
    required property int askMove
    required property int bidMove
    required property int askTick
    required property int bidTick
    required property int askLastMove
    required property int bidLastMove

    property string style: "v1"
    property bool desktop: false
    property string kindKey
    property real strength: MarketLists.flashStrength
    // Whether the card lies in its list's visible part (the list says so):
    // only then is it drawn and do its flashes run. Out of sight, the card
    // keeps its place and its values; a clipped card would still cost its
    // draw calls and its flashes a binding update on every frame.
    property bool inView: true

    readonly property color riseColour: Theme.appColors.rise
    readonly property color fallColour: Theme.appColors.fall
    function directionColour(d) { return d > 0 ? riseColour : d < 0 ? fallColour : "transparent" }
    readonly property color toneColour: tone > 0 ? riseColour : tone < 0 ? fallColour : Theme.tertiaryColor

    // "v1": the ask's move of the last redraw; "v2"/"v3": the last colours seen.
    readonly property color flashColour: style === "v1" ? directionColour(askMove) : askColour
    readonly property color askColour: directionColour(askLastMove)
    readonly property color bidColour: directionColour(bidLastMove)

    FlashDriver {
        id: cardFlash
        tick: card.askTick
        live: card.inView
        colour: card.flashColour
    }
    // The card's own tint amplitude: 0 to 0.05 ("v1") or 0.08 of the flash.
    readonly property real tint: cardFlash.t * (style === "v1" ? 0.05 : 0.08)

    readonly property color compactBackground: {
        if (style === "v1") {
            const base = Theme.alpha(Theme.appCanvasColor, 38)
            if (tint <= 0)
                return base
            const c = cardFlash.flashing ? cardFlash.active : toneColour
            return ColorBlend.over(Theme.alpha(c, Math.min(1, tint * 2.2 * strength) * 100), base)
        }
        if (cardFlash.flashing && tint > 0)
            return ColorBlend.over(Theme.alpha(cardFlash.active, Math.min(1, tint * 2.1 * strength) * 100),
                                   Theme.alpha(Theme.appCanvasColor, 28))
        return askFlash !== 0 ? Theme.alpha(directionColour(askFlash), 8) : Theme.alpha(Theme.appCanvasColor, 38)
    }
    readonly property color compactBorder: askFlash !== 0 ? Theme.alpha(directionColour(askFlash), 14)
                                                          : Theme.alpha(Theme.outlineVariantColor, 12)

    implicitHeight: desktop ? 188 : (style === "v1" ? 72 : 78)

    Component {
        id: logoPicture
        Item {
            width: 36
            height: 36
            ServerPicture {
                id: picture
                anchors.fill: parent
                address: card.logoUrl.toString()
                fillMode: ServerPicture.Fit
                visible: status === ServerPicture.Ready
            }
            Rectangle {
                anchors.fill: parent
                radius: width / 2
                visible: picture.status !== ServerPicture.Ready
                color: Theme.alpha(Theme.primaryColor, 10)
                AppIcon {
                    anchors.centerIn: parent
                    glyph: Glyphs.trendingUp
                    size: 20
                    color: Theme.primaryColor
                }
            }
        }
    }
    Component {
        id: symbolGlyphs
        Item {
            readonly property var parts: card.logo.split(",")
            width: parts.length > 1 && parts[1] !== "" ? 56 : 36
            height: 36
            Repeater {
                model: Math.min(2, parent.parts.filter(p => p !== "").length)
                Rectangle {
                    required property int index
                    // The first symbol lies on top, the second peeks out to its right.
                    x: index * 20
                    z: 1 - index
                    width: 36
                    height: 36
                    radius: 18
                    color: index === 0 ? Theme.primaryColor : Theme.appColors.gold
                    border.width: 2
                    border.color: Theme.surfaceColor
                    AppText {
                        anchors.centerIn: parent
                        text: card.logo.split(",").filter(p => p !== "")[index].slice(0, 3)
                        textStyle: Theme.labelSmallStyle.withWeight(800).withColor(Theme.onPrimaryColor)
                    }
                }
            }
        }
    }

    // ---- compact ----
    // Made only in the compact layout: hidden, its flashes would still run.
    Loader {
        anchors.fill: parent
        active: !card.desktop
        visible: card.inView
        sourceComponent: Rectangle {
            id: compact
            objectName: "compactCard"
            anchors.fill: parent
            anchors.bottomMargin: 8
            radius: 14
            color: card.compactBackground
            border.width: 1
            border.color: card.compactBorder

            Row {
                id: identity
                anchors.left: parent.left
                anchors.leftMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                spacing: 10
                width: parent.width - 24 - (card.style === "v1" ? priceBlock.width : tiles.width) - 10
                Loader {
                    anchors.verticalCenter: parent.verticalCenter
                    sourceComponent: card.style === "v2" ? symbolGlyphs : logoPicture
                }
                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 62
                    AppText {
                        width: parent.width
                        text: card.ticker
                        elide: Text.ElideRight
                        textStyle: Theme.bodyMediumStyle.withWeight(700)
                    }
                    AppText {
                        width: parent.width
                        visible: card.style !== "v2" && card.name !== ""
                        text: card.name
                        elide: Text.ElideRight
                        textStyle: Theme.bodySmallStyle.withColor(Theme.outlineColor)
                    }
                }
            }
            QuotePriceBlock {
                id: priceBlock
                visible: card.style === "v1"
                anchors.right: parent.right
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                priceText: card.priceText
                changeText: card.changeText
                moveText: card.moveText
                percentText: card.percentText
                tone: card.tone
                changeSign: card.changeSign
            }
            Row {
                id: tiles
                visible: card.style !== "v1"
                anchors.right: parent.right
                anchors.rightMargin: 10
                anchors.verticalCenter: parent.verticalCenter
                spacing: 6
                FlashPriceTile {
                    width: 92
                    label: "Bid"
                    value: card.bidText
                    tick: card.bidTick
                    live: card.inView
                    colour: card.bidColour
                    hPadding: card.style === "v2" ? 10 : 7
                    strength: card.strength
                }
                FlashPriceTile {
                    width: 92
                    label: "Ask"
                    value: card.askText
                    tick: card.askTick
                    live: card.inView
                    colour: card.askColour
                    hPadding: card.style === "v2" ? 10 : 7
                    strength: card.strength
                }
            }
            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: MarketLists.openInstrument(card.kindKey, card.ticker)
            }
        }
    }

    // ---- desktop ----
    Loader {
        anchors.fill: parent
        active: card.desktop
        visible: card.inView
        sourceComponent: FlashCardFrame {
            objectName: "desktopCard"
            badge: card.style === "v1" ? "Q" : card.style === "v2" ? "FX" : "CR"
            tick: card.askTick
            live: card.inView
            colour: card.style === "v1" ? card.flashColour : card.directionColour(card.askFlash)
            restColour: card.style === "v1" ? card.flashColour : card.directionColour(card.askFlash)
            background: card.style === "v1" ? Theme.alpha(Theme.appCanvasColor, 38) : card.compactBackground
            borderColour: card.style === "v1" ? Theme.alpha(Theme.outlineVariantColor, 12) : card.compactBorder
            onTapped: MarketLists.openInstrument(card.kindKey, card.ticker)

            content: [
                Row {
                    width: parent ? parent.width - 40 : 0
                    spacing: 10
                    Loader {
                        sourceComponent: card.style === "v2" ? symbolGlyphs : logoPicture
                    }
                    Column {
                        width: parent.width - 62
                        AppText {
                            width: parent.width
                            text: card.ticker
                            wrapMode: Text.WrapAnywhere
                            maximumLineCount: 2
                            elide: Text.ElideRight
                            textStyle: Theme.bodyLargeStyle.withWeight(700)
                        }
                        AppText {
                            width: parent.width
                            visible: card.name !== ""
                            text: card.name
                            elide: Text.ElideRight
                            textStyle: Theme.bodySmallStyle.withColor(Theme.outlineColor)
                        }
                    }
                }
            ]
            cells: [
                FlashStatCell {
                    width: (parent ? parent.width : 0) / 2 - 3
                    height: 40
                    label: "Bid"
                    value: card.bidText
                    valueColour: card.style === "v1" ? (card.bidFlash !== 0 ? card.directionColour(card.bidFlash) : Theme.onSurfaceColor)
                                                     : (card.bidColour.a > 0 ? card.bidColour : Theme.onSurfaceColor)
                    tick: card.bidTick
                    live: card.inView
                    colour: card.style === "v1" ? card.directionColour(card.bidFlash) : card.bidColour
                },
                FlashStatCell {
                    width: (parent ? parent.width : 0) / 2 - 3
                    height: 40
                    label: "Ask"
                    value: card.askText
                    valueColour: card.style === "v1" ? card.toneColour
                                                     : (card.askColour.a > 0 ? card.askColour : Theme.onSurfaceColor)
                    tick: card.askTick
                    live: card.inView
                    colour: card.style === "v1" ? card.flashColour : card.askColour
                },
                FlashStatCell {
                    width: (parent ? parent.width : 0) / 2 - 3
                    height: 40
                    label: "Change"
                    value: card.changeText
                    valueColour: card.toneColour
                    tick: card.askTick
                    live: card.inView
                    colour: card.style === "v1" ? card.flashColour : card.directionColour(card.askFlash)
                },
                FlashStatCell {
                    width: (parent ? parent.width : 0) / 2 - 3
                    height: 40
                    label: "Move"
                    value: card.moveText
                    valueColour: card.toneColour
                    tick: card.askTick
                    live: card.inView
                    colour: card.style === "v1" ? card.flashColour : card.directionColour(card.askFlash)
                }
            ]
        }
    }
}
