import QtQuick
import QtQuick.Layouts
import QtQuick.Controls
import Quorvi.Ui
import Quorvi.Wallet

// The wire withdrawal to the bound bank card: the tips, the card (a tap
// shows its full details), the USD available balance and the amount.
// Submit checks the amount, sends one request and shows the platform's
// answer; while it runs the button is busy. A withdrawal without an answer
// locks the form and says where to look until the user starts a new one.
WalletFormPage {
    id: page
    objectName: "withdrawalPage"
    title: qsTrId("Withdraw")
    onBackClicked: WalletNavigation.back()

    property WithdrawalController controller: WithdrawalController {
        Component.onCompleted: start()
    }
    readonly property var card: controller.bankCard

    LoadStateView {
        pageState: page.controller.pageState
        errorText: page.controller.errorText
    }

    ColumnLayout {
        Layout.fillWidth: true
        visible: page.controller.pageState === "success"
        spacing: 20

        AppText { textStyle: Theme.titleLargeStyle.withWeight(800); text: qsTrId("Withdraw") }
        AppText {
            Layout.fillWidth: true
            textStyle: Theme.bodyMediumStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 66))
            text: qsTrId("walletPage_antActTip")
            wrapMode: Text.Wrap
        }
        AppText {
            Layout.fillWidth: true
            textStyle: Theme.bodyMediumStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 66))
            text: qsTrId("walletPage_wireWithdrawalsTip")
            wrapMode: Text.Wrap
        }
        BankCardTile {
            objectName: "withdrawalCard"
            Layout.topMargin: 10
            bankName: page.card.bankName || ""
            cardTail: page.controller.cardTail
            onClicked: cardDialog.open()
        }
        AppText {
            Layout.topMargin: 10
            textStyle: Theme.titleSmallStyle.withWeight(700)
            text: qsTrId("walletPage_totalBalance")
        }
        AppText {
            objectName: "totalBalance"
            textFormat: Text.PlainText
            textStyle: Theme.titleLargeStyle.withWeight(800).withColor(Theme.appColors.rise)
            text: page.controller.totalText
        }
        // What a withdrawal may take: the total less the margin in use and
        // the frozen funds.
        WalletInfoRow {
            objectName: "availableBalance"
            label: "Available Balance"
            value: page.controller.availableText
        }
        FormTextField {
            id: amountField
            objectName: "amountField"
            Layout.fillWidth: true
            label: qsTrId("walletPage_amountWithdrawal")
            hint: "$USD"
            text: page.controller.amountText
            enabled: !page.controller.guard.locked
            inputMethodHints: Qt.ImhFormattedNumbersOnly
            onTextChanged: page.controller.amountText = text
        }
        AppText {
            objectName: "amountError"
            Layout.fillWidth: true
            Layout.topMargin: -14
            visible: text !== ""
            textStyle: Theme.bodySmallStyle.withColor(Theme.themeErrorColor)
            text: page.controller.amountError
            wrapMode: Text.Wrap
        }
        OutcomeUnknownNotice {
            guard: page.controller.guard
            tip: qsTrId("walletPage_outcomeUnknownTip")
            checkLabel: qsTrId("walletPage_fundsInProcess")
            onCheckClicked: WalletNavigation.open("/wallet/funds-in-process")
        }
        PillButton {
            objectName: "submitWithdrawal"
            Layout.fillWidth: true
            Layout.preferredHeight: 50
            Layout.topMargin: 20
            label: qsTrId("Submit")
            busy: page.controller.submitting
            enabled: !page.controller.guard.locked
            onClicked: {
                amountField.inputItem.focus = false
                page.controller.submit()
            }
        }
    }

    Popup {
        id: cardDialog
        objectName: "cardDialog"
        parent: Overlay.overlay
        x: parent ? (parent.width - width) / 2 : 0
        y: parent ? (parent.height - height) / 2 : 0
        width: Math.min(page.width - 48, 420)
        modal: true
        padding: 24
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        background: Rectangle { radius: 22; color: Theme.surfaceColor }
        ColumnLayout {
            anchors.fill: parent
            spacing: 12
            AppText {
                Layout.fillWidth: true
                textStyle: Theme.titleMediumStyle.withWeight(800)
                text: qsTrId("walletPage_cardInfo")
            }
            Repeater {
                model: [
                    { label: qsTrId("walletPage_bankName"), value: page.card.bankName || "" },
                    { label: qsTrId("walletPage_bankAccount"), value: page.card.bankAccount || "" },
                    { label: "Swift Code", value: page.card.swiftCode || "" },
                    { label: qsTrId("walletPage_bankAddress"), value: page.card.bankAddress || "" },
                    { label: qsTrId("walletPage_country"), value: page.card.bankCountry || "" },
                    { label: qsTrId("walletPage_city"), value: page.card.bankCity || "" }
                ]
                delegate: ColumnLayout {
                    id: detailRow
                    required property var modelData
                    Layout.fillWidth: true
                    spacing: 2
                    AppText {
                        Layout.fillWidth: true
                        textStyle: Theme.bodySmallStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 60))
                        text: detailRow.modelData.label
                    }
                    AppText {
                        Layout.fillWidth: true
                        textFormat: Text.PlainText
                        textStyle: Theme.bodyMediumStyle.withWeight(700)
                        text: detailRow.modelData.value
                        wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                    }
                }
            }
        }
    }
}
