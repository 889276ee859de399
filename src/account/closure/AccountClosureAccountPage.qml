import QtQuick
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.Auth
import Quorvi.Account

// The first page of the code flow of the closure: the closure tips, the
// choice between the account's e-mail and mobile, and that account.
// Confirm refuses an account other than the signed-in one; otherwise the
// code page opens and sends its code. Leaving the page ends the flow.
Item {
    id: page
    objectName: "closureAccountPage"

    readonly property AccountClosureController controller: ClosurePages.controller()
    readonly property int loginType: controller ? controller.account.loginType : 0
    readonly property var tips: ["deleteAccount_tip_p1", "deleteAccount_tip_p2", "deleteAccount_tip_p3", "deleteAccount_tip_p4"]
    property Item field: null

    function confirm() {
        if (!page.controller || !page.field)
            return
        if (!page.field.validate())
            return
        page.controller.startClosureCodeStep()
    }

    Component.onDestruction: ClosurePages.release(page.controller)

    component Toggle: LoginTypeToggle {
        objectName: "closureLoginType"
        flags: page.controller ? page.controller.account.loginTypeFlags : [true, false]
        onPressed: (index) => { if (page.controller) page.controller.account.loginType = index }
    }
    component AccountInput: CountryPhoneField {
        id: input
        objectName: "closureAccountField"
        Component.onCompleted: page.field = input
        Component.onDestruction: if (page.field === input) page.field = null
        mode: page.loginType
        initialIsoCode: page.controller ? page.controller.account.countryCode : "JP"
        emailLabel: qsTrId("deleteAccount_inputEmail")
        phoneLabel: qsTrId("deleteAccount_inputMobile")
        invalidNumberText: qsTrId("errorTip_mobileFormat")
        // A refused account shows under the field until the next edit.
        emailValidator: (value) => CredentialValidators.validateEmail(value)
                                   || (page.controller ? page.controller.accountRefusal : "")
        phoneValidator: (value) => CredentialValidators.validatePhoneRequired(value)
                                   || (page.controller ? page.controller.accountRefusal : "")
        onEmailChanged: (text) => { if (page.controller) page.controller.account.email = text }
        onPhoneChanged: (value) => { if (page.controller) page.controller.account.phone = value }
        onCountryChanged: (country) => {
            if (page.controller && country && country.isoCode)
                page.controller.account.countryCode = country.isoCode
        }
    }
    component ConfirmButton: PillButton {
        objectName: "closureAccountConfirm"
        label: qsTrId("Confirm")
        onClicked: page.confirm()
    }

    ClosureFrame {
        anchors.fill: parent
        title: qsTrId("deleteAccount_title")
        subtitle: "Review the account closure policy and verify the account method before continuing."
        icon: Glyphs.verifiedUser
        mainTitle: qsTrId("deleteAccount_inputType")
        mainSubtitle: "Choose the verification channel and enter the account information below."
        mainContent: Component {
            ColumnLayout {
                spacing: 20
                Toggle { segmentWidth: 160 }
                AccountInput { Layout.fillWidth: true }
                ConfirmButton { Layout.fillWidth: false; Layout.preferredWidth: 240 }
            }
        }
        sideTitle: "Before you continue"
        sideSubtitle: "These changes are account-level and cannot be reversed once submitted."
        sideContent: Component {
            ColumnLayout {
                spacing: 12
                Repeater {
                    model: page.tips
                    RowLayout {
                        id: tipRow
                        required property string modelData
                        Layout.fillWidth: true
                        spacing: 10
                        Rectangle {
                            Layout.alignment: Qt.AlignTop
                            Layout.topMargin: 6
                            implicitWidth: 8
                            implicitHeight: 8
                            radius: 4
                            color: Theme.primaryColor
                        }
                        AppText {
                            Layout.fillWidth: true
                            textStyle: Theme.bodyMediumStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 72))
                            text: qsTrId(tipRow.modelData)
                            wrapMode: Text.Wrap
                        }
                    }
                }
            }
        }
        compactContent: Component {
            ColumnLayout {
                spacing: 12
                AppText {
                    Layout.fillWidth: true
                    textStyle: Theme.titleLargeStyle.withWeight(800).withColor(Theme.onSurfaceColor)
                    text: qsTrId("deleteAccount_tip_title")
                    wrapMode: Text.Wrap
                }
                Repeater {
                    model: page.tips
                    AppText {
                        required property string modelData
                        Layout.fillWidth: true
                        textStyle: Theme.bodyMediumStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 72))
                        text: "· " + qsTrId(modelData)
                        wrapMode: Text.Wrap
                    }
                }
                AppText {
                    Layout.fillWidth: true
                    Layout.topMargin: 8
                    textStyle: Theme.titleSmallStyle.withWeight(700).withColor(Theme.onSurfaceColor)
                    text: qsTrId("deleteAccount_inputType") + " :"
                }
                Toggle { segmentWidth: (page.width - 2 * DesignSize.byWidth(16) - 2) / 2 }
                AccountInput { Layout.fillWidth: true }
            }
        }
        compactFooter: Component { ConfirmButton {} }
    }
}
