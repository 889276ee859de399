import QtQuick
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.Wallet

// The USD/USDT exchange: two currency cards that swap places (the button
// spins while they move), OK, and the number pad. The upper card is the
// currency given: it shows the amount typed on the pad. There is no rate,
// so the lower card shows none, and OK says the exchange is not available.
WalletFormPage {
    id: page
    objectName: "exchangePage"
    title: qsTrId("Exchange")
    spacing: 16
    onBackClicked: WalletNavigation.back()

    property bool usdtOnTop: false
    readonly property real slotGap: 170
    readonly property string typed: keypad.text

    ExchangeKeypad { id: keypad }

    Item {
        id: stack
        Layout.fillWidth: true
        Layout.preferredHeight: 330

        Repeater {
            model: [
                { usdt: false, label: WalletNavigation.coinLabel(0), logo: "qrc:/assets/images/titleIcon/usdLogo.png", prefix: "$" },
                { usdt: true, label: WalletNavigation.coinLabel(1), logo: "qrc:/assets/images/titleIcon/USDTLogo.png", prefix: "" }
            ]
            delegate: Rectangle {
                id: card
                required property var modelData
                readonly property bool onTop: modelData.usdt === page.usdtOnTop
                objectName: modelData.usdt ? "usdtCard" : "usdCard"
                width: stack.width
                height: 142
                y: onTop ? 0 : page.slotGap
                radius: 18
                color: Theme.appPanelColor
                border.width: 1
                border.color: Theme.alpha(Theme.outlineVariantColor, 14)
                Behavior on y { NumberAnimation { duration: 600; easing.type: Easing.InOutCubic } }

                ColumnLayout {
                    anchors.fill: parent
                    anchors.margins: 20
                    spacing: 20
                    AppText {
                        textFormat: Text.PlainText
                        textStyle: Theme.titleSmallStyle.withWeight(700)
                        text: card.modelData.label
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 20
                        Image {
                            Layout.preferredWidth: 52
                            Layout.preferredHeight: 52
                            source: card.modelData.logo
                            sourceSize: Qt.size(104, 104)
                            fillMode: Image.PreserveAspectFit
                        }
                        AppText {
                            objectName: "cardAmount"
                            Layout.fillWidth: true
                            textFormat: Text.PlainText
                            textStyle: Theme.headlineSmallStyle.withWeight(800)
                                .withColor(card.onTop && page.typed !== "" ? Theme.onSurfaceColor
                                                                           : Theme.alpha(Theme.onSurfaceColor, 45))
                            // The given currency shows what was typed; the other has no rate to show.
                            text: card.onTop ? card.modelData.prefix + (page.typed !== "" ? page.typed : "0") : "--"
                            elide: Text.ElideRight
                        }
                    }
                }
            }
        }

        Rectangle {
            id: swapButton
            objectName: "swapButton"
            width: 52
            height: 52
            radius: 26
            x: (stack.width - width) / 2
            y: 142 + (page.slotGap - 142 - height) / 2 + 1
            z: 2
            color: Theme.surfaceColor
            border.width: 1
            border.color: Theme.outlineColor
            AppIcon {
                id: swapIcon
                anchors.centerIn: parent
                glyph: WalletGlyphs.exchange
                size: 26
                color: Theme.primaryColor
                RotationAnimation on rotation {
                    id: spin
                    running: false
                    from: 0
                    to: 3 * 360
                    duration: 1000
                }
            }
            Tappable {
                objectName: "swapTap"
                anchors.fill: parent
                onClicked: {
                    spin.restart()
                    page.usdtOnTop = !page.usdtOnTop
                }
            }
        }
    }

    FilledPillButton {
        objectName: "exchangeOk"
        Layout.preferredHeight: 50
        label: qsTrId("OK")
        onClicked: WalletNavigation.notAvailable()
    }

    Flow {
        id: pad
        objectName: "keypad"
        Layout.fillWidth: true
        Layout.topMargin: 8
        spacing: 8
        readonly property real cellWidth: (width - 2 * spacing) / 3
        readonly property real cellHeight: Math.max(48, Math.min(64, page.height / 6 - 74 - 8))
        Repeater {
            model: keypad.keys
            delegate: Rectangle {
                id: keyCell
                required property string modelData
                width: pad.cellWidth
                height: pad.cellHeight
                radius: 10
                color: keyTap.pressed ? Theme.alpha(Theme.primaryColor, 16) : Theme.appPanelColor
                AppText {
                    anchors.centerIn: parent
                    textStyle: Theme.titleLargeStyle.withWeight(700)
                    text: keyCell.modelData
                }
                Tappable {
                    id: keyTap
                    objectName: "key_" + keyCell.modelData
                    anchors.fill: parent
                    onClicked: keypad.press(keyCell.modelData)
                }
            }
        }
    }
}
