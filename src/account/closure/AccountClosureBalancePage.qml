import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.Account

// The last page of an opened account's closure: the spot balance of the
// chosen coin (the app-wide choice), the balance notice, the agreement and
// the closure. Closing signs the user out at once; Cancel goes back to the
// personal information and keeps the choices for the next attempt.
Item {
    id: page
    objectName: "closureBalancePage"

    readonly property AccountClosureController controller: ClosurePages.controller()
    // The session's user status (coin choice and spot wallet).
    readonly property QtObject status: controller ? controller.userStatus : null
    readonly property bool agreed: controller ? controller.agreed : false
    readonly property bool busy: controller ? controller.busy : false

    function close() {
        if (page.controller && page.agreed)
            page.controller.submitClosureWithReason()
    }
    // Balance, notice and reason pages.
    function cancel() {
        for (let i = 0; i < 3; ++i)
            AppNavigator.pop()
    }

    component Figure: AnimatedMoneyText {
        objectName: "closureBalance"
        value: page.status ? page.status.spotAmount : ""
        duration: 1000
    }
    component Chips: Flow {
        spacing: 10
        Repeater {
            model: [ChoiceLabels.Usdt, ChoiceLabels.Usd]
            CoinChip {
                required property int modelData
                objectName: "closureCoin" + modelData
                coin: modelData
                selected: page.status ? (page.status.isUsdSelected === (modelData === ChoiceLabels.Usd)) : false
                onClicked: if (page.status) page.status.selectCoinType(modelData)
            }
        }
    }
    component Agreement: Rectangle {
        id: agreement
        property bool boxed: false
        objectName: "closureAgreement"
        implicitHeight: agreeLine.implicitHeight + (boxed ? 20 : 0)
        implicitWidth: agreeLine.implicitWidth + (boxed ? 24 : 0)
        radius: 12
        color: "transparent"
        border.width: boxed ? 1 : 0
        border.color: Theme.alpha(Theme.outlineVariantColor, 40)
        TapHandler { onTapped: if (page.controller) page.controller.toggleAgreed() }
        RowLayout {
            id: agreeLine
            anchors.fill: parent
            anchors.leftMargin: agreement.boxed ? 8 : 0
            anchors.rightMargin: agreement.boxed ? 12 : 0
            spacing: 6
            CheckBox {
                objectName: "closureAgreeBox"
                checked: page.agreed
                onClicked: {
                    if (page.controller)
                        page.controller.toggleAgreed()
                    checked = Qt.binding(() => page.agreed)
                }
            }
            AppText {
                Layout.fillWidth: true
                textStyle: Theme.bodyMediumStyle.withColor(Theme.onSurfaceColor)
                text: qsTrId("deleteAccount_agree")
                wrapMode: Text.Wrap
            }
        }
    }
    component CloseButton: PillButton {
        objectName: "closureSubmit"
        label: qsTrId("deleteAccount_confirmCancelBtn")
        busy: page.busy
        enabled: page.agreed && !(page.controller && page.controller.guard.locked)
        opacity: enabled ? 1 : 0.45
        onClicked: page.close()
    }
    component CancelButton: Button {
        id: cancelButton
        objectName: "closureCancel"
        text: qsTrId("Cancel")
        implicitHeight: 42
        background: Rectangle { radius: height / 2; color: Theme.appCanvasColor }
        contentItem: AppText {
            textStyle: Theme.labelLargeStyle.withWeight(700).withColor(Theme.onSurfaceColor)
            text: cancelButton.text
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
        }
        onClicked: page.cancel()
    }
    component Unknown: OutcomeUnknownNotice {
        guard: page.controller ? page.controller.guard : null
        tip: qsTrId("deleteAccount_outcomeUnknownTip")
    }
    component Tip: AppText {
        textStyle: Theme.bodyMediumStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 72))
        text: qsTrId("deleteAccount_tip_balance")
        wrapMode: Text.Wrap
    }

    ClosureFrame {
        anchors.fill: parent
        title: qsTrId("deleteAccount_cancelTitle")
        subtitle: "Review the current wallet balance and confirm that you want to continue with account closure."
        icon: Glyphs.accountBalance
        mainTitle: qsTrId("deleteAccount_balanceTitle")
        mainSubtitle: "Confirm that you understand the balance notice below."
        mainContent: Component {
            ColumnLayout {
                spacing: 18
                Tip { Layout.fillWidth: true }
                Agreement { Layout.fillWidth: true; boxed: true }
                Unknown {}
                RowLayout {
                    spacing: 12
                    CloseButton { Layout.fillWidth: false; Layout.preferredWidth: 240 }
                    CancelButton { Layout.preferredWidth: 180 }
                }
            }
        }
        sideTitle: qsTrId("deleteAccount_balance")
        sideSubtitle: "Desktop balance snapshot before account closure."
        sideContent: Component {
            ColumnLayout {
                spacing: 14
                Figure {
                    Layout.fillWidth: true
                    textStyle: Theme.headlineMediumStyle.withWeight(900).withColor(Theme.onSurfaceColor)
                    elide: Text.ElideRight
                }
                Chips { Layout.fillWidth: true }
            }
        }
        compactContent: Component {
            ColumnLayout {
                spacing: 16
                AppText {
                    Layout.fillWidth: true
                    textStyle: Theme.titleLargeStyle.withWeight(800).withColor(Theme.onSurfaceColor)
                    text: qsTrId("deleteAccount_balanceTitle")
                    wrapMode: Text.Wrap
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 12
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 6
                        AppText {
                            Layout.fillWidth: true
                            textStyle: Theme.bodyMediumStyle.withColor(Theme.onSurfaceVariantColor)
                            text: qsTrId("deleteAccount_balance") + " :"
                        }
                        Figure {
                            Layout.fillWidth: true
                            textStyle: Theme.headlineSmallStyle.withWeight(900).withColor(Theme.onSurfaceColor)
                            elide: Text.ElideRight
                        }
                    }
                    Chips { Layout.preferredWidth: 96; flow: Flow.TopToBottom }
                }
                Tip { Layout.fillWidth: true }
            }
        }
        compactFooter: Component {
            ColumnLayout {
                spacing: 12
                Agreement { Layout.fillWidth: true }
                Unknown {}
                CloseButton {}
                CancelButton { Layout.fillWidth: true }
            }
        }
    }
}
