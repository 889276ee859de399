import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.Auth

// The registration form, shown in the auth dialog (which gives the frame,
// the scrolling and the close button). Register sends a code to the
// account, opens the code page and, after a successful check, registers
// the account; the dialog then closes with a success message.
Item {
    id: page

    property bool embedded: true
    // Made with the page; it takes its code session once complete.
    readonly property RegisterController controller: RegisterController {}

    signal closeRequested()

    implicitHeight: column.implicitHeight


    readonly property int loginType: controller ? controller.account.loginType : 0
    readonly property bool reveal: controller ? controller.showPassword : false

    function validateAll() {
        const checks = [account.validate(), password.validate(), confirmation.validate(), agreement.validate()]
        return checks.every(ok => ok)
    }

    Connections {
        target: page.controller
        function onCloseRequested() { page.closeRequested() }
        function onValidationFailed() { page.validateAll() }
    }

    ColumnLayout {
        id: column
        width: parent.width
        spacing: 0

        SectionHeader {
            Layout.fillWidth: true
            Layout.rightMargin: 32
            bold: true
            title: qsTrId("login_registerPage_signUp")
            description: "Create your account in a desktop dialog flow."
            trailing: Component {
                LoginTypeToggle {
                    objectName: "registerTypeToggle"
                    segmentWidth: page.width < 400 ? 68 : 82
                    flags: page.controller ? page.controller.account.loginTypeFlags : [true, false]
                    onPressed: (index) => { if (page.controller) page.controller.account.loginType = index }
                }
            }
        }

        CountryPhoneField {
            id: account
            objectName: "registerAccountField"
            Layout.fillWidth: true
            Layout.topMargin: 18
            mode: page.loginType
            initialIsoCode: page.controller ? page.controller.account.countryCode : "JP"
            emailLabel: qsTrId("login_loginPage_email")
            phoneLabel: qsTrId("login_loginPage_phone")
            invalidNumberText: qsTrId("errorTip_mobileFormat")
            emailValidator: (value) => CredentialValidators.validateEmail(value)
            phoneValidator: (value) => CredentialValidators.validatePhoneRequired(value)
            onEmailChanged: (text) => { if (page.controller) page.controller.account.email = text }
            onPhoneChanged: (value) => { if (page.controller) page.controller.account.phone = value }
            onCountryChanged: (country) => {
                if (page.controller && country && country.isoCode)
                    page.controller.account.countryCode = country.isoCode
            }
        }

        PasswordInput {
            id: password
            objectName: "registerPasswordField"
            Layout.fillWidth: true
            Layout.topMargin: 16
            label: qsTrId("login_registerPage_password")
            obscure: !page.reveal
            validator: (value) => CredentialValidators.validatePassword(value)
            onToggleVisibility: if (page.controller) page.controller.toggleShowPassword()
            onTextEdited: (text) => {
                if (page.controller)
                    page.controller.password = text
                confirmation.checkRevision++
            }
        }

        PasswordInput {
            id: confirmation
            objectName: "registerConfirmField"
            Layout.fillWidth: true
            Layout.topMargin: 16
            label: qsTrId("login_registerPage_confirmPwd")
            obscure: !page.reveal
            validator: (value) => CredentialValidators.validatePasswordsEqual(value, password.text)
            onToggleVisibility: if (page.controller) page.controller.toggleShowPassword()
            onTextEdited: (text) => { if (page.controller) page.controller.confirmPassword = text }
        }

        // The agreement: checked only when the form is validated.
        ColumnLayout {
            id: agreement
            Layout.fillWidth: true
            Layout.topMargin: 10
            spacing: 4

            property bool checked: false
            function validate() {
                checked = true
                return CredentialValidators.validateAccepted(box.checked) === ""
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: 6
                CheckBox {
                    id: box
                    objectName: "agreementBox"
                    checked: page.controller ? page.controller.agreed : false
                    onToggled: if (page.controller) page.controller.agreed = checked
                }
                AppText {
                    objectName: "agreementText"
                    Layout.fillWidth: true
                    textStyle: Theme.bodyMediumStyle.withColor(Theme.onSurfaceVariantColor)
                    textFormat: Text.StyledText
                    wrapMode: Text.Wrap
                    linkColor: Theme.primaryColor
                    text: qsTrId("login_registerPage_contractTip")
                          + "<a href=\"agreement\">" + qsTrId("login_registerPage_userAgreement") + "</a>"
                          + qsTrId("login_registerPage_and")
                          + "<a href=\"privacy\">" + qsTrId("login_registerPage_privacyPolicy") + "</a>"
                    onLinkActivated: (link) => {
                        if (!page.controller)
                            return
                        AuthFlowHost.showWebPage(link === "agreement" ? page.controller.userAgreementUrl()
                                                                      : page.controller.privacyPolicyUrl())
                    }
                    MouseArea {
                        anchors.fill: parent
                        acceptedButtons: Qt.NoButton
                        cursorShape: parent.hoveredLink ? Qt.PointingHandCursor : Qt.ArrowCursor
                    }
                }
            }
            AppText {
                Layout.fillWidth: true
                visible: text !== ""
                textStyle: Theme.bodySmallStyle.withColor(Theme.themeErrorColor)
                text: CredentialValidators.validateAccepted(box.checked) !== "" && agreement.checked
                      ? qsTrId("errorTip_acceptCheck") : ""
                wrapMode: Text.Wrap
            }
        }

        Button {
            id: register
            objectName: "registerButton"
            Layout.fillWidth: true
            Layout.topMargin: 22
            Layout.preferredHeight: 52
            readonly property bool busy: page.controller ? page.controller.busy : false
            enabled: !busy
            text: busy ? "" : qsTrId("login_registerPage_register")
            onClicked: {
                if (page.validateAll() && page.controller)
                    page.controller.startRegistration()
            }
            BusyIndicator {
                anchors.centerIn: parent
                width: 20
                height: 20
                running: register.busy
                visible: running
            }
        }
    }

    // The registration request runs: the page is covered.
    Rectangle {
        objectName: "registerOverlay"
        anchors.fill: parent
        visible: page.controller ? page.controller.submitting : false
        color: Theme.alpha(Theme.appPanelColor, 90)
        MouseArea { anchors.fill: parent }
        BusyIndicator {
            anchors.centerIn: parent
            running: parent.visible
        }
    }
}
