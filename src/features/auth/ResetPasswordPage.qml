import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.Auth

// The password reset for one code session: the new password and its
// confirmation, sent with the session's granted token.
ColumnLayout {
    id: page

    property OtpSessionController session
    // Made with the page; it holds the session while the page is open.
    readonly property ResetPasswordController controller: ResetPasswordController { session: page.session }

    signal closeRequested()

    spacing: 0


    Connections {
        target: page.controller
        function onCloseRequested() { page.closeRequested() }
        function onValidationFailed() {
            newPassword.validate()
            confirmation.validate()
        }
    }

    readonly property bool reveal: controller ? controller.showPassword : false

    AppText {
        Layout.fillWidth: true
        textStyle: Theme.headlineSmallStyle.withWeight(700).withColor(Theme.onSurfaceColor)
        text: qsTrId("resetPassword_title")
        wrapMode: Text.Wrap
    }
    AppText {
        Layout.fillWidth: true
        Layout.topMargin: 10
        textStyle: Theme.bodyMediumStyle.withColor(Theme.onSurfaceVariantColor)
        text: qsTrId("resetPassword_tips")
        wrapMode: Text.Wrap
    }
    PasswordInput {
        id: newPassword
        objectName: "newPasswordField"
        Layout.fillWidth: true
        Layout.topMargin: 40
        label: qsTrId("login_registerPage_password")
        obscure: !page.reveal
        validator: (value) => CredentialValidators.validatePassword(value)
        onToggleVisibility: if (page.controller) page.controller.toggleShowPassword()
        onTextEdited: (text) => {
            if (page.controller)
                page.controller.newPassword = text
            confirmation.checkRevision++
        }
    }
    PasswordInput {
        id: confirmation
        objectName: "confirmPasswordField"
        Layout.fillWidth: true
        Layout.topMargin: 20
        label: qsTrId("login_registerPage_confirmPwd")
        obscure: !page.reveal
        validator: (value) => CredentialValidators.validatePasswordsEqual(value, newPassword.text)
        onToggleVisibility: if (page.controller) page.controller.toggleShowPassword()
        onTextEdited: (text) => { if (page.controller) page.controller.confirmPassword = text }
    }
    Button {
        id: reset
        objectName: "resetButton"
        Layout.fillWidth: true
        Layout.topMargin: 28
        Layout.preferredHeight: 50
        readonly property bool busy: page.controller ? page.controller.busy : false
        enabled: !busy
        text: busy ? "" : qsTrId("reset")
        onClicked: {
            const valid = [newPassword.validate(), confirmation.validate()].every(ok => ok)
            if (valid && page.controller)
                page.controller.submit()
        }
        BusyIndicator {
            anchors.centerIn: parent
            width: 20
            height: 20
            running: reset.busy
            visible: running
        }
    }
}
