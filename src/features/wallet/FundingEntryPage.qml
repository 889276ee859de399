import QtQuick
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.Wallet

// The deposit route of the selected funding currency: the bank-card route
// for USD, the crypto route for USDT.
Item {
    id: page
    objectName: "fundingEntryPage"

    property TradeDepositController controller: WalletNavigation.tradeDepositController()
    readonly property bool usd: controller ? controller.isUsd : true
    readonly property string code: controller ? controller.currencyCode : "USD"
    readonly property string channelText: controller ? controller.channelLines.join("\n") : ""

    Loader {
        anchors.fill: parent
        sourceComponent: ScreenAdapter.desktop ? desktopLayout : compactLayout
    }

    Component {
        id: compactLayout
        WalletFormPage {
            title: qsTrId("Deposit")
            onBackClicked: WalletNavigation.back()
            WalletMenuTile {
                objectName: "bankRoute"
                visible: page.usd
                glyph: WalletGlyphs.bank
                title: qsTrId("tradeOrder_depWD_menus_bankCard")
                tips: qsTrId("tradeOrder_depWD_usd_titleTip")
                onClicked: WalletNavigation.open("/wallet/funding-entry/bank")
            }
            WalletMenuTile {
                objectName: "cryptoRoute"
                visible: !page.usd
                glyph: WalletGlyphs.crypto
                title: qsTrId("Crypto")
                tips: page.channelText
                onClicked: WalletNavigation.open("/wallet/funding-entry/notice")
            }
        }
    }

    component InfoCard: WalletCard {
        id: info
        property string heading
        property string body
        Layout.fillWidth: true
        AppText { textStyle: Theme.titleMediumStyle.withWeight(800); text: info.heading; Layout.fillWidth: true; wrapMode: Text.Wrap }
        AppText {
            Layout.fillWidth: true
            textStyle: Theme.bodyMediumStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 64))
            text: info.body
            wrapMode: Text.Wrap
        }
    }

    Component {
        id: desktopLayout
        Rectangle {
            color: Theme.surfaceColor
            ColumnLayout {
                anchors.top: parent.top
                anchors.topMargin: 24
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(parent.width - 48, 1240)
                spacing: 18

                WalletCard {
                    Layout.fillWidth: true
                    emphasised: true
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 16
                        HeaderGlyphButton { glyph: WalletGlyphs.back; onClicked: WalletNavigation.back() }
                        Rectangle {
                            implicitWidth: 52
                            implicitHeight: 52
                            radius: 16
                            color: Theme.alpha(Theme.primaryColor, 14)
                            AppIcon { anchors.centerIn: parent; glyph: WalletGlyphs.deposit; size: 24; color: Theme.primaryColor }
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 4
                            AppText { textStyle: Theme.headlineSmallStyle.withWeight(800); text: qsTrId("Deposit") }
                            AppText {
                                Layout.fillWidth: true
                                textStyle: Theme.bodyMediumStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 64))
                                text: "Desktop funding entry for the active " + page.code
                                      + " wallet. Choose a route and continue to the existing deposit flow."
                                wrapMode: Text.Wrap
                            }
                        }
                        Rectangle {
                            objectName: "currencyChip"
                            implicitWidth: chipText.implicitWidth + 24
                            implicitHeight: 32
                            radius: 16
                            color: Theme.alpha(Theme.primaryColor, 16)
                            AppText {
                                id: chipText
                                anchors.centerIn: parent
                                textStyle: Theme.labelLargeStyle.withWeight(800).withColor(Theme.primaryColor)
                                text: page.code
                            }
                        }
                    }
                }

                RowLayout {
                    Layout.fillWidth: true
                    spacing: 18
                    ColumnLayout {
                        Layout.preferredWidth: 320
                        Layout.maximumWidth: 320
                        Layout.alignment: Qt.AlignTop
                        spacing: 18
                        InfoCard {
                            heading: page.usd ? "USD Deposit Route" : "USDT Deposit Route"
                            body: page.usd ? "Use the banking rail to fund the active cash wallet, then continue into trading from the same desktop workflow."
                                           : "Use the configured chain option to push crypto into the active wallet with the channel remarks shown on the right."
                        }
                        InfoCard {
                            heading: "Settlement Workspace"
                            body: "The deposit options on the right are bound to the current wallet currency and reuse the existing transfer routing logic."
                        }
                    }
                    WalletCard {
                        Layout.fillWidth: true
                        Layout.alignment: Qt.AlignTop
                        AppText { textStyle: Theme.titleLargeStyle.withWeight(800); text: "Available Routes" }
                        AppText {
                            Layout.fillWidth: true
                            textStyle: Theme.bodyMediumStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 64))
                            text: "Choose the funding rail for the active " + (page.usd ? "cash" : "crypto") + " wallet."
                            wrapMode: Text.Wrap
                        }
                        WalletMenuTile {
                            objectName: page.usd ? "bankRoute" : "cryptoRoute"
                            radius: 22
                            glyph: page.usd ? WalletGlyphs.bank : WalletGlyphs.crypto
                            title: page.usd ? qsTrId("tradeOrder_depWD_menus_bankCard") : qsTrId("Crypto")
                            tips: page.usd ? qsTrId("tradeOrder_depWD_usd_titleTip") : page.channelText
                            onClicked: WalletNavigation.open(page.usd ? "/wallet/funding-entry/bank" : "/wallet/funding-entry/notice")
                        }
                    }
                }
            }
        }
    }
}
