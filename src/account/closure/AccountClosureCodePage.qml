import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.Auth
import Quorvi.Account

// The code step of the closure: sends the code to the account when it
// opens (not while the 60 s wait of an earlier code runs), takes six
// digits and checks them; a successful check asks for the confirmation,
// whose confirm closes the account. The dialog's Cancel ends the flow.
Item {
    id: page
    objectName: "closureCodePage"

    readonly property AccountClosureController controller: ClosurePages.controller()
    readonly property OtpSessionController session: controller ? controller.session : null
    // This page's own code entry; made with the page, it asks for the code.
    readonly property OtpCodeEntryController entry: OtpCodeEntryController { session: page.session }
    readonly property bool busy: controller ? controller.busy : false
    property Item codeField: null

    function cancelClosure() {
        confirmDialog.close()
        ClosurePages.release(page.controller)
        // The code and account pages.
        AppNavigator.pop()
        AppNavigator.pop()
    }

    Component.onCompleted: if (page.controller) page.controller.attachCodePage()
    Component.onDestruction: if (page.controller) page.controller.detachCodePage()

    Connections {
        target: page.controller
        function onClosureConfirmRequested() { confirmDialog.open() }
        function onAccountClosed() { confirmDialog.close() }
    }
    Connections {
        target: page.entry
        function onShakeRequested() { if (page.codeField) page.codeField.shake() }
        function onInvalid() { if (page.codeField) page.codeField.interacted = true }
    }

    component Explanation: AppText {
        objectName: "closureCodeExplanation"
        textStyle: Theme.bodyMediumStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 70))
        textFormat: Text.StyledText
        wrapMode: Text.Wrap
        function plain(text) { return text.replace(/&/g, "&amp;").replace(/</g, "&lt;") }
        text: plain(qsTrId("deleteAccount_code_p1"))
              + "<font color=\"" + Theme.primaryColor + "\">" + plain(page.controller ? page.controller.maskedAccount : "") + "</font>"
              + plain(qsTrId("deleteAccount_code_p2"))
    }
    component CodeLabel: AppText {
        textStyle: Theme.titleSmallStyle.withWeight(700).withColor(Theme.onSurfaceColor)
        text: qsTrId("deleteAccount_code_input") + " :"
    }
    component CodeInput: OtpCodeField {
        id: input
        objectName: "closureCodeField"
        Component.onCompleted: page.codeField = input
        Component.onDestruction: if (page.codeField === input) page.codeField = null
        errorText: interacted && page.entry ? page.entry.codeError : ""
        onCodeEdited: (text) => {
            if (page.entry && page.entry.updateCode(text))
                page.entry.submit()
        }
    }
    component ResendLine: RowLayout {
        spacing: 6
        AppText {
            Layout.minimumWidth: 0
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignRight
            textStyle: Theme.bodyMediumStyle.withColor(Theme.onSurfaceVariantColor)
            text: qsTrId("login_otpPage_tip")
            wrapMode: Text.Wrap
        }
        Button {
            objectName: "closureResend"
            flat: true
            readonly property bool waiting: page.session ? page.session.sending : false
            enabled: !waiting
            palette.buttonText: waiting ? Theme.onSurfaceColor : Theme.primaryColor
            text: qsTrId("login_otpPage_resend") + (waiting ? "(" + page.session.countdown + "s)" : "")
            onClicked: if (page.entry) page.entry.resend()
        }
    }
    component SubmitButton: PillButton {
        objectName: "closureCodeSubmit"
        readonly property bool checking: page.session ? page.session.checking : false
        label: qsTrId("login_otpPage_submit")
        busy: checking
        enabled: page.entry ? page.entry.codeComplete && !checking : false
        opacity: enabled || checking ? 1 : 0.45
        onClicked: {
            if (page.codeField)
                page.codeField.interacted = true
            if (page.entry)
                page.entry.submit()
        }
    }

    ClosureFrame {
        anchors.fill: parent
        title: qsTrId("deleteAccount_title")
        subtitle: "Enter the verification code sent to the selected account method to continue the closure flow."
        icon: Glyphs.sms
        mainTitle: qsTrId("deleteAccount_code_title")
        mainSubtitle: "Input the 6-digit code and confirm the action."
        mainContent: Component {
            ColumnLayout {
                spacing: 16
                Explanation { Layout.fillWidth: true }
                CodeLabel { Layout.fillWidth: true }
                CodeInput { Layout.fillWidth: true; cellWidth: 54; cellHeight: 56; cellRadius: 10 }
                ResendLine { Layout.alignment: Qt.AlignLeft }
                SubmitButton { Layout.fillWidth: false; Layout.preferredWidth: 220 }
            }
        }
        sideTitle: "Verification target"
        sideSubtitle: "The one-time code is being sent to this masked account."
        sideContent: Component {
            AppText {
                objectName: "closureMaskedAccount"
                textStyle: Theme.headlineSmallStyle.withWeight(900).withColor(Theme.primaryColor)
                text: page.controller ? page.controller.maskedAccount : ""
                wrapMode: Text.WrapAnywhere
            }
        }
        compactContent: Component {
            ColumnLayout {
                spacing: 16
                AppText {
                    Layout.fillWidth: true
                    textStyle: Theme.titleLargeStyle.withWeight(800).withColor(Theme.onSurfaceColor)
                    text: qsTrId("deleteAccount_code_title")
                    wrapMode: Text.Wrap
                }
                Explanation { Layout.fillWidth: true }
                CodeLabel { Layout.fillWidth: true }
                CodeInput { Layout.fillWidth: true; cellWidth: 40; cellHeight: 50; cellRadius: 5 }
                ResendLine { Layout.alignment: Qt.AlignHCenter; Layout.maximumWidth: parent.width }
                SubmitButton {}
            }
        }
    }

    // The confirmation: the closure goes out from here.
    Popup {
        id: confirmDialog
        objectName: "closureConfirmDialog"
        parent: Overlay.overlay
        modal: true
        closePolicy: Popup.NoAutoClose
        anchors.centerIn: parent
        width: Math.min(400, parent ? parent.width - 48 : 400)
        padding: 24
        background: Rectangle { radius: 24; color: Theme.appPanelColor }
        ColumnLayout {
            anchors.fill: parent
            spacing: 14
            AppIcon {
                Layout.alignment: Qt.AlignHCenter
                glyph: Glyphs.error
                size: 64
                color: Theme.themeErrorColor
            }
            AppText {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                textStyle: Theme.titleMediumStyle.withWeight(800).withColor(Theme.onSurfaceColor)
                text: qsTrId("deleteAccount_tip_confirmTitle")
                wrapMode: Text.Wrap
            }
            AppText {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                textStyle: Theme.bodyMediumStyle.withColor(Theme.onSurfaceVariantColor)
                text: qsTrId("deleteAccount_tip_confirm")
                wrapMode: Text.Wrap
            }
            OutcomeUnknownNotice {
                guard: page.controller ? page.controller.guard : null
                tip: qsTrId("deleteAccount_outcomeUnknownTip")
            }
            BusyButton {
                objectName: "closureConfirm"
                enabled: !(page.controller && page.controller.guard.locked)
                Layout.fillWidth: true
                Layout.topMargin: 6
                Layout.preferredHeight: 46
                busy: page.busy
                label: qsTrId("deleteAccount_confirmBtn")
                background: Rectangle { radius: 23; color: Theme.themeErrorColor }
                palette.buttonText: Theme.components.settings.onFilledButton
                onClicked: if (page.controller) page.controller.submitClosureAfterCode()
            }
            Button {
                id: dialogCancel
                objectName: "closureConfirmCancel"
                Layout.fillWidth: true
                Layout.preferredHeight: 46
                enabled: !(page.controller && page.controller.guard.locked)
                text: qsTrId("Cancel")
                contentItem: AppText {
                    textStyle: Theme.labelLargeStyle.withWeight(700).withColor(Theme.onSurfaceColor)
                    text: dialogCancel.text
                    horizontalAlignment: Text.AlignHCenter
                    elide: Text.ElideRight
                }
                background: Rectangle {
                    radius: 23
                    color: "transparent"
                    border.width: 1
                    border.color: Theme.alpha(Theme.outlineColor, 70)
                }
                onClicked: page.cancelClosure()
            }
        }
    }
}
