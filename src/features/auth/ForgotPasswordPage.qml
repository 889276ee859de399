import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.Auth

// The forgot-password page: the account to recover, by a one-time code
// (ForgotByCodeView, for the given kind of account) or by the account's
// security question (ForgotBySecurityQuestionView, kind chosen by its
// toggle). Embedded it sits in the auth dialog; otherwise it is a page of
// its own with an empty top bar and side margins of 60.
Item {
    id: page

    // 0 e-mail, 1 mobile: the kind of account of the code view.
    property int loginType: 0
    property bool useSecurityQuestion: false
    property bool embedded: true
    // Made with the page; it takes its code session once complete.
    readonly property ForgotPasswordController controller: ForgotPasswordController {}

    signal closeRequested()

    implicitHeight: column.implicitHeight + (embedded ? 0 : 56 + 24)


    readonly property int accountKind: useSecurityQuestion ? (controller ? controller.account.loginType : 0) : loginType

    function buttonLabel(kind) {
        return qsTrId("login_forgotPage_btn").replace("@type", qsTrId(kind === 1 ? "Mobile" : "Email"))
    }

    Connections {
        target: page.controller
        function onCloseRequested() { page.closeRequested() }
        function onValidationFailed() { account.validate() }
    }

    Item {
        id: topBar
        visible: !page.embedded
        width: parent.width
        height: visible ? 56 : 0
        Tappable {
            anchors.left: parent.left
            anchors.leftMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            width: 40
            height: 40
            onClicked: page.closeRequested()
            AppIcon { anchors.centerIn: parent; glyph: Glyphs.back; size: 22; color: Theme.onSurfaceColor; mirrored: true }
        }
    }

    ColumnLayout {
        id: column
        y: topBar.height
        x: page.embedded ? 0 : 60
        width: parent.width - 2 * x
        spacing: 0

        SectionHeader {
            Layout.fillWidth: true
            Layout.rightMargin: page.embedded ? 32 : 0
            title: qsTrId("login_forgotPage_title")
            description: qsTrId("login_forgotPage_desc")
        }

        SectionHeader {
            visible: page.useSecurityQuestion
            Layout.fillWidth: true
            Layout.topMargin: 20
            bold: true
            title: qsTrId("login_forgotPage_titleBarTitle")
            trailing: Component {
                LoginTypeToggle {
                    objectName: "forgotTypeToggle"
                    segmentWidth: page.width < 400 ? 68 : (page.embedded ? 82 : 78)
                    flags: page.controller ? page.controller.account.loginTypeFlags : [true, false]
                    onPressed: (index) => { if (page.controller) page.controller.account.loginType = index }
                }
            }
        }

        CountryPhoneField {
            id: account
            objectName: "forgotAccountField"
            Layout.fillWidth: true
            Layout.topMargin: page.useSecurityQuestion ? 18 : 28
            mode: page.accountKind
            initialIsoCode: page.controller ? page.controller.account.countryCode : "JP"
            emailLabel: qsTrId("login_loginPage_email")
            phoneLabel: qsTrId("login_loginPage_phone")
            invalidNumberText: "Invalid Mobile Number"
            emailValidator: (value) => CredentialValidators.validateEmail(value)
            onEmailChanged: (text) => { if (page.controller) page.controller.account.email = text }
            onPhoneChanged: (value) => { if (page.controller) page.controller.account.phone = value }
            onCountryChanged: (country) => {
                if (page.controller && country && country.isoCode)
                    page.controller.account.countryCode = country.isoCode
            }
        }

        Button {
            objectName: "forgotButton"
            Layout.fillWidth: true
            Layout.topMargin: 24
            Layout.preferredHeight: 52
            text: page.buttonLabel(page.accountKind)
            onClicked: {
                if (!account.validate() || !page.controller)
                    return
                if (page.useSecurityQuestion)
                    page.controller.openSecurityQuestion()
                else
                    page.controller.startResetByCode(page.loginType)
            }
        }
    }
}
