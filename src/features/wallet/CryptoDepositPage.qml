import QtQuick
import QtQuick.Layouts
import QtQuick.Controls
import Quorvi.Ui
import Quorvi.Wallet

// Where to send USDT: the chain (TRC20 or ERC20), the user's deposit
// address on it as text and as a QR code, the deposit rules and the token
// contract. Copy and save work only while an address of the chosen chain
// is shown; the saved picture is the content between the bars.
Item {
    id: page
    objectName: "cryptoDepositPage"

    property WalletDepositController controller: WalletNavigation.depositController()
    readonly property string loadState: controller ? controller.pageState : "loading"
    readonly property bool ready: controller ? controller.addressReady : false

    Component.onCompleted: if (controller) controller.startCryptoDeposit()

    WalletBar {
        id: bar
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        title: qsTrId("Crypto") + " " + qsTrId("Deposit")
        onBackClicked: WalletNavigation.back()
    }

    // A button of the bottom bar: an icon and a label, outlined or filled.
    component BarButton: AbstractButton {
        id: barButton
        property string glyph
        property string label
        property bool filled: false
        readonly property color ink: filled ? Theme.components.wallet.onFilledButton : Theme.onSurfaceColor
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        implicitHeight: 48
        hoverEnabled: true
        opacity: enabled ? 1 : 0.45
        background: Rectangle {
            radius: height / 2
            color: barButton.filled ? Theme.primaryColor : "transparent"
            border.width: barButton.filled ? 0 : 1
            border.color: Theme.alpha(Theme.onSurfaceColor, 40)
            InkOverlay { button: barButton; tint: barButton.ink }
        }
        contentItem: Item {
            Row {
                anchors.centerIn: parent
                spacing: 8
                AppIcon { anchors.verticalCenter: parent.verticalCenter; glyph: barButton.glyph; size: 18; color: barButton.ink }
                AppText {
                    anchors.verticalCenter: parent.verticalCenter
                    textStyle: Theme.labelLargeStyle.withWeight(700).withColor(barButton.ink)
                    text: barButton.label
                }
            }
        }
    }

    component ChainCard: Rectangle {
        id: chainCard
        property int index
        property string label
        property string logo
        readonly property bool selected: page.controller && page.controller.chain === index
        Layout.fillWidth: true
        implicitHeight: 72
        radius: 16
        color: selected ? Theme.primaryColor : Theme.alpha(Theme.appCanvasColor, 40)
        border.width: 1
        border.color: selected ? Theme.primaryColor : Theme.alpha(Theme.outlineVariantColor, 20)
        ColumnLayout {
            anchors.centerIn: parent
            spacing: 6
            Image {
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: 20
                Layout.preferredHeight: 20
                source: chainCard.logo
                sourceSize: Qt.size(40, 40)
            }
            AppText {
                Layout.alignment: Qt.AlignHCenter
                textStyle: Theme.labelLargeStyle.withWeight(800)
                    .withColor(chainCard.selected ? Theme.onPrimaryColor : Theme.onSurfaceColor)
                text: chainCard.label
            }
        }
        Tappable { anchors.fill: parent; onClicked: page.controller.selectDepositChain(chainCard.index) }
    }

    Flickable {
        id: flick
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: bottomBar.top
        clip: true
        contentWidth: width
        contentHeight: capture.height + 24
        boundsBehavior: Flickable.StopAtBounds

        Rectangle {
            id: capture
            objectName: "depositCaptureArea"
            width: Math.min(flick.width - 32, 560)
            x: (flick.width - width) / 2
            height: content.implicitHeight + 32
            radius: 18
            color: Theme.surfaceColor

            ColumnLayout {
                id: content
                x: 16
                y: 16
                width: capture.width - 32
                spacing: 14

                AppText { textStyle: Theme.titleSmallStyle.withWeight(700); text: qsTrId("walletPage_chargeNet") }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 12
                    ChainCard { objectName: "chainTrc20"; index: 0; label: "TRC20"; logo: "qrc:/assets/images/tron.svg" }
                    ChainCard { objectName: "chainErc20"; index: 1; label: "ERC20"; logo: "qrc:/assets/images/eth.svg" }
                }
                AppText { textStyle: Theme.titleSmallStyle.withWeight(700); text: qsTrId("walletPage_chargeAddress") }

                BusyIndicator {
                    objectName: "addressLoading"
                    Layout.alignment: Qt.AlignHCenter
                    visible: page.loadState === "loading"
                    running: visible
                }
                ColumnLayout {
                    objectName: "addressError"
                    Layout.fillWidth: true
                    visible: page.loadState === "error"
                    spacing: 12
                    AppText {
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        textFormat: Text.PlainText
                        textStyle: Theme.bodyMediumStyle
                        text: page.controller ? page.controller.addressError : ""
                        wrapMode: Text.Wrap
                    }
                    PillButton {
                        objectName: "addressRetry"
                        Layout.alignment: Qt.AlignHCenter
                        Layout.fillWidth: false
                        Layout.preferredWidth: 160
                        label: qsTrId("retry")
                        onClicked: page.controller.reloadDepositAddress()
                    }
                }

                ColumnLayout {
                    Layout.fillWidth: true
                    visible: page.ready
                    spacing: 14

                    Rectangle {
                        Layout.alignment: Qt.AlignHCenter
                        implicitWidth: 160 + 8
                        implicitHeight: 160 + 8
                        radius: 12
                        color: Theme.components.qrCode.background
                        border.width: 4
                        border.color: Theme.components.wallet.qrFrame
                        QrCodeView {
                            objectName: "depositQrCode"
                            anchors.centerIn: parent
                            width: 152
                            height: 152
                            text: page.ready ? page.controller.depositAddress : ""
                            foreground: Theme.components.qrCode.foreground
                            background: Theme.components.qrCode.background
                            margin: 2
                        }
                    }
                    AppText {
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        textStyle: Theme.bodySmallStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 66))
                        text: qsTrId("walletPage_chargeAddressTip") + "USDT"
                    }
                    Rectangle {
                        objectName: "addressBox"
                        Layout.fillWidth: true
                        implicitHeight: addressText.implicitHeight + 24
                        radius: 12
                        color: Theme.alpha(Theme.appCanvasColor, 44)
                        RowLayout {
                            anchors.fill: parent
                            anchors.margins: 12
                            spacing: 8
                            AppText {
                                id: addressText
                                objectName: "depositAddressText"
                                Layout.fillWidth: true
                                textFormat: Text.PlainText
                                textStyle: Theme.bodyMediumStyle.withWeight(700)
                                // Monospaced: the text font's ligatures would draw "0x" as "0×".
                                font.family: "DejaVu Sans Mono"
                                text: page.ready ? page.controller.depositAddress : ""
                                wrapMode: Text.WrapAnywhere
                            }
                            AppIcon {
                                Layout.alignment: Qt.AlignBottom
                                glyph: WalletGlyphs.copy
                                size: 18
                                color: Theme.primaryColor
                            }
                        }
                        Tappable { anchors.fill: parent; onClicked: page.controller.copyDepositAddress() }
                    }
                    WalletCard {
                        Layout.fillWidth: true
                        padding: 14
                        spacing: 10
                        WalletInfoRow { label: qsTrId("walletPage_minAccount"); value: "100 USDT" }
                        WalletInfoRow { label: qsTrId("walletPage_chargeConfirmQty"); value: qsTrId("walletPage_block9") }
                        WalletInfoRow { label: qsTrId("walletPage_withdrawalConfirmQty"); value: qsTrId("walletPage_block9") }
                        Item {
                            Layout.fillWidth: true
                            implicitHeight: contractRow.implicitHeight
                            RowLayout {
                                id: contractRow
                                anchors.fill: parent
                                AppText {
                                    Layout.fillWidth: true
                                    textStyle: Theme.bodyMediumStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 62))
                                    text: qsTrId("walletPage_contract_info")
                                }
                                AppText {
                                    objectName: "shortContract"
                                    textStyle: Theme.bodyMediumStyle.withWeight(700)
                                    text: page.controller ? page.controller.shortContract : ""
                                }
                                AppIcon { glyph: WalletGlyphs.info; size: 18; color: Theme.primaryColor }
                            }
                            Tappable {
                                objectName: "contractRow"
                                anchors.fill: parent
                                onClicked: contractDialog.open()
                            }
                        }
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 6
                        AppIcon { glyph: WalletGlyphs.info; size: 16; color: Theme.alpha(Theme.onSurfaceColor, 60) }
                        AppText {
                            Layout.fillWidth: true
                            textStyle: Theme.labelLargeStyle.withWeight(700)
                            text: qsTrId("walletPage_contract_tip")
                        }
                    }
                    AppText {
                        objectName: "contractTip"
                        Layout.fillWidth: true
                        textStyle: Theme.bodySmallStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 62))
                        text: qsTrId("walletPage_contract_tipContext").replace("@type", page.controller && page.controller.chain === 1
                                                                               ? "ERC20_USDT" : "TRC20_USDT")
                        wrapMode: Text.Wrap
                    }
                }
            }
        }
    }

    Rectangle {
        id: bottomBar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 76
        color: Theme.alpha(Theme.appCanvasColor, 40)
        RowLayout {
            width: Math.min(parent.width - 32, 560)
            anchors.centerIn: parent
            spacing: 12
            BarButton {
                objectName: "saveButton"
                glyph: WalletGlyphs.download
                label: qsTrId("walletPage_savePictures")
                enabled: page.ready && !page.controller.saving
                onClicked: page.controller.saveDepositPicture(capture)
            }
            BarButton {
                objectName: "copyButton"
                filled: true
                glyph: WalletGlyphs.copy
                label: qsTrId("walletPage_copyAddress")
                enabled: page.ready
                onClicked: page.controller.copyDepositAddress()
            }
        }
    }

    Popup {
        id: contractDialog
        objectName: "contractDialog"
        parent: Overlay.overlay
        x: parent ? (parent.width - width) / 2 : 0
        y: parent ? (parent.height - height) / 2 : 0
        width: Math.min(page.width - 48, 420)
        modal: true
        padding: 24
        background: Rectangle { radius: 26; color: Theme.surfaceColor }
        contentItem: ColumnLayout {
            spacing: 14
            AppText {
                Layout.fillWidth: true
                textStyle: Theme.titleMediumStyle.withWeight(800)
                text: qsTrId("walletPage_contract_info")
            }
            AppText {
                Layout.fillWidth: true
                textFormat: Text.PlainText
                textStyle: Theme.bodyMediumStyle
                font.family: "DejaVu Sans Mono"
                text: qsTrId("walletPage_contract_address") + "：" + (page.controller ? page.controller.contractAddress : "")
                wrapMode: Text.WrapAnywhere
            }
            FilledPillButton {
                label: qsTrId("OK")
                onClicked: contractDialog.close()
            }
        }
    }
}
