import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.Auth

// The live half of the login page: the e-mail / mobile toggle, the account
// and password fields, recovery, the login button and registration.
Item {
    id: card

    property bool compact: false
    property LoginController controller: null
    // Where the auth dialog and the recovery chooser open.
    property AuthFlowLayer flowLayer: null

    implicitHeight: column.implicitHeight + 2 * column.y
    implicitWidth: 448

    readonly property int loginType: controller ? controller.account.loginType : 0
    readonly property bool busy: controller ? controller.busy : false

    function submit() {
        const valid = [account.validate(), password.validate()].every(ok => ok)
        if (valid && controller)
            controller.submitLogin()
    }

    Connections {
        target: card.controller
        function onValidationFailed() {
            account.validate()
            password.validate()
        }
    }

    ColumnLayout {
        id: column
        x: card.compact ? 24 : 36
        y: card.compact ? 24 : 40
        width: card.width - 2 * x
        spacing: 0

        // Access chip.
        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            Rectangle {
                implicitWidth: 40
                implicitHeight: 40
                radius: 12
                color: Theme.alpha(Theme.primaryColor, 14)
                AppIcon { anchors.centerIn: parent; glyph: "\ue897"; size: 20; color: Theme.primaryColor }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                AppText {
                    Layout.fillWidth: true
                    textStyle: Theme.labelLargeStyle.withWeight(700).withColor(Theme.onSurfaceColor)
                    text: "Desk access"
                }
                AppText {
                    Layout.fillWidth: true
                    textStyle: Theme.bodySmallStyle.withColor(Theme.onSurfaceVariantColor)
                    text: "Authentication opens account sync, wallet state and realtime market session."
                    wrapMode: Text.Wrap
                }
            }
        }

        GridLayout {
            id: titleRow
            // Narrow columns: the line runs under the title and the toggle.
            readonly property bool narrow: width < 400
            Layout.fillWidth: true
            Layout.topMargin: 22
            columns: 2
            columnSpacing: 12
            rowSpacing: 6
            AppText {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignVCenter
                textStyle: Theme.headlineMediumStyle.withSize(card.compact ? 24 : 32).withWeight(900)
                               .withColor(Theme.onSurfaceColor)
                text: qsTrId("login_loginPage_signIn")
                wrapMode: Text.Wrap
            }
            LoginTypeToggle {
                objectName: "loginTypeToggle"
                Layout.alignment: Qt.AlignTop
                Layout.rowSpan: titleRow.narrow ? 1 : 2
                segmentWidth: card.compact ? 78 : 86
                flags: card.controller ? card.controller.account.loginTypeFlags : [true, false]
                onPressed: (index) => { if (card.controller) card.controller.account.loginType = index }
            }
            AppText {
                Layout.fillWidth: true
                Layout.columnSpan: titleRow.narrow ? 2 : 1
                textStyle: Theme.bodySmallStyle.withColor(Theme.onSurfaceVariantColor)
                text: "Use your account to continue into the same market, trade and wallet workspace."
                wrapMode: Text.Wrap
            }
        }

        Flow {
            Layout.fillWidth: true
            Layout.topMargin: 16
            spacing: 8
            StatusChip { text: "OAuth2 ready"; tone: Theme.components.login.statusGreen }
            StatusChip { text: "Wallet sync"; tone: Theme.components.login.statusAmber }
            StatusChip { text: "Realtime desk"; tone: Theme.components.login.statusBlue }
        }

        CountryPhoneField {
            id: account
            objectName: "loginAccountField"
            Layout.fillWidth: true
            Layout.topMargin: 22
            mode: card.loginType
            initialIsoCode: card.controller ? card.controller.account.countryCode : "JP"
            emailLabel: qsTrId("login_loginPage_email")
            phoneLabel: qsTrId("login_loginPage_phone")
            invalidNumberText: qsTrId("errorTip_mobileFormat")
            emailValidator: (value) => CredentialValidators.validateEmail(value)
            phoneValidator: (value) => CredentialValidators.validatePhoneRequired(value)
            onEmailChanged: (text) => { if (card.controller) card.controller.account.email = text }
            onPhoneChanged: (value) => { if (card.controller) card.controller.account.phone = value }
            onCountryChanged: (country) => {
                if (card.controller && country && country.isoCode)
                    card.controller.account.countryCode = country.isoCode
            }
        }

        PasswordInput {
            id: password
            objectName: "loginPasswordField"
            Layout.fillWidth: true
            Layout.topMargin: 16
            label: qsTrId("login_loginPage_password")
            obscure: card.controller ? !card.controller.showPassword : true
            validator: (value) => CredentialValidators.validatePassword(value)
            onToggleVisibility: if (card.controller) card.controller.toggleShowPassword()
            onTextEdited: (text) => { if (card.controller) card.controller.password = text }
            Keys.onReturnPressed: card.submit()
            Keys.onEnterPressed: card.submit()
        }

        Button {
            objectName: "forgotPasswordButton"
            Layout.alignment: Qt.AlignRight
            Layout.topMargin: 8
            flat: true
            text: qsTrId("login_loginPage_forgetPassword")
            onClicked: if (card.flowLayer) card.flowLayer.showRecoveryChooser()
        }

        Button {
            id: login
            objectName: "loginButton"
            Layout.fillWidth: true
            Layout.topMargin: 18
            Layout.preferredHeight: 54
            enabled: !card.busy
            font: Theme.titleMediumStyle.withSize(17).withWeight(900).font
            text: card.busy ? "" : qsTrId("login_loginPage_login")
            onClicked: card.submit()
            BusyIndicator {
                anchors.centerIn: parent
                width: 20
                height: 20
                running: card.busy
                visible: running
            }
        }

        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            Layout.maximumWidth: column.width
            Layout.topMargin: 18
            spacing: 2
            AppText {
                Layout.fillWidth: true
                Layout.minimumWidth: 0
                horizontalAlignment: Text.AlignRight
                textStyle: Theme.bodyMediumStyle.withColor(Theme.onSurfaceVariantColor)
                text: qsTrId("login_loginPage_createTip")
                wrapMode: Text.Wrap
            }
            Button {
                objectName: "createAccountButton"
                flat: true
                text: qsTrId("login_loginPage_createAccount")
                onClicked: if (card.flowLayer)
                    card.flowLayer.showAuthDialog(Qt.resolvedUrl("RegisterPage.qml"), { embedded: true })
            }
        }

        AppText {
            objectName: "loginFooter"
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 14
            textStyle: Theme.labelSmallStyle.withColor(Theme.alpha(Theme.onSurfaceVariantColor, 80))
            text: card.controller ? card.controller.footerText : ""
        }
    }
}
