import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.Auth
import Quorvi.Account

// The password change form: the current password, the new one and its
// confirmation, checked as a whole from the first edit on. A valid form
// goes to the security page's controller, which stays busy (a spinner on
// the button) until the change has failed or the session has ended. The
// forgot-password entry offers the recovery flows of the sign-in pages.
Item {
    id: page
    objectName: "passwordChangePage"

    required property SecuritySettingsController security
    readonly property PasswordChangeForm form: PasswordChangeForm {}
    readonly property bool desktop: ScreenAdapter.desktop
    readonly property bool busy: security.busy

    function submit() {
        if (page.busy || !page.form.validate())
            return
        page.security.submitPasswordChange(page.form.currentPassword, page.form.newPassword)
    }

    // A recovery choice: the sheet goes first, then the recovery form opens
    // as a page of its own.
    function startRecovery(loginType, useSecurityQuestion) {
        recoverySheet.close()
        flowLayer.pushPage(AccountPages.authPageUrl("ForgotPasswordPage.qml"),
                           { loginType: loginType, useSecurityQuestion: useSecurityQuestion, embedded: true })
    }

    Rectangle { anchors.fill: parent; color: Theme.scaffoldBackground }

    Loader {
        anchors.fill: parent
        sourceComponent: page.desktop ? desktopLayout : compactLayout
    }

    // The recovery pages and their code sheets show over this page.
    AuthFlowLayer { id: flowLayer }

    // ---- the form, the same in both layouts -------------------------------------------

    component PasswordFields: ColumnLayout {
        id: fields
        property real gap: 16
        spacing: fields.gap
        PasswordInput {
            objectName: "currentPasswordField"
            Layout.fillWidth: true
            label: qsTrId("resetPassword_oldPwd")
            text: page.form.currentPassword
            obscure: !page.form.currentVisible
            interacted: page.form.showErrors
            validator: (value) => page.form.currentError
            onToggleVisibility: page.form.currentVisible = !page.form.currentVisible
            onTextEdited: (text) => page.form.currentPassword = text
        }
        PasswordInput {
            objectName: "newPasswordField"
            Layout.fillWidth: true
            label: qsTrId("resetPassword_newPwd")
            text: page.form.newPassword
            obscure: !page.form.newVisible
            interacted: page.form.showErrors
            validator: (value) => page.form.newError
            onToggleVisibility: page.form.newVisible = !page.form.newVisible
            onTextEdited: (text) => page.form.newPassword = text
        }
        FormTextField {
            objectName: "confirmationField"
            Layout.fillWidth: true
            label: qsTrId("login_registerPage_confirmPwd")
            text: page.form.confirmation
            echoMode: TextInput.Password
            maximumLength: 32
            errorMaxLines: 6
            interacted: page.form.showErrors
            validator: (value) => page.form.confirmationError
            onTextEdited: (text) => page.form.confirmation = text
        }
    }

    component SubmitButton: BusyButton {
        objectName: "submitPassword"
        highlighted: true
        busy: page.busy
        label: qsTrId("OK")
        onClicked: page.submit()
    }

    T.Popup {
        id: recoverySheet
        objectName: "recoverySheet"
        parent: T.Overlay.overlay
        modal: true
        focus: true
        closePolicy: T.Popup.CloseOnPressOutside | T.Popup.CloseOnEscape
        width: parent ? parent.width : 0
        y: parent ? parent.height - height : 0
        implicitHeight: Math.min(sheetContent.implicitHeight + 24, parent ? parent.height : 0)
        padding: 0
        background: Rectangle {
            radius: 24
            color: Theme.appPanelColor
            // Square lower corners: the sheet sits on the window's edge.
            Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 24; color: parent.color }
        }
        T.Overlay.modal: Rectangle { color: Theme.alpha(Theme.scheme.scrim, 50) }

        ColumnLayout {
            id: sheetContent
            anchors.fill: parent
            anchors.topMargin: 12
            anchors.bottomMargin: 12
            anchors.leftMargin: 16
            anchors.rightMargin: 16
            spacing: 0
            AppText {
                Layout.fillWidth: true
                Layout.topMargin: 8
                Layout.bottomMargin: 12
                textStyle: Theme.titleSmallStyle.withWeight(700).withColor(Theme.onSurfaceColor)
                text: qsTrId("login_loginPage_forgetActionTip")
                wrapMode: Text.Wrap
            }
            Rectangle {
                Layout.fillWidth: true
                Layout.bottomMargin: 8
                implicitHeight: 1
                color: Theme.alpha(Theme.outlineVariantColor, 24)
            }
            SettingsOptionRow {
                objectName: "recoverBySms"
                Layout.fillWidth: true
                icon: Glyphs.sms
                title: qsTrId("login_loginPage_smsCode")
                onClicked: page.startRecovery(1, false)
            }
            SettingsOptionRow {
                objectName: "recoverByEmail"
                Layout.fillWidth: true
                icon: Glyphs.mail
                title: qsTrId("login_loginPage_emailCode")
                onClicked: page.startRecovery(0, false)
            }
            SettingsOptionRow {
                objectName: "recoverByQuestion"
                Layout.fillWidth: true
                icon: Glyphs.help
                title: qsTrId("login_loginPage_securityQuestion")
                onClicked: page.startRecovery(0, true)
            }
        }
    }

    // ---- compact ----------------------------------------------------------------

    Component {
        id: compactLayout
        CompactSettingsScaffold {
            title: qsTrId("resetPassword_title")

            Rectangle {
                objectName: "passwordHeader"
                Layout.fillWidth: true
                implicitHeight: headerRow.implicitHeight + 2 * DesignSize.byHeight(32)
                radius: DesignSize.bySmaller(24)
                color: Theme.alpha(Theme.appCanvasColor, 42)
                border.width: 1
                border.color: Theme.alpha(Theme.outlineVariantColor, 16)
                RowLayout {
                    id: headerRow
                    anchors.fill: parent
                    anchors.margins: DesignSize.byWidth(32)
                    spacing: DesignSize.byWidth(24)
                    Rectangle {
                        implicitWidth: DesignSize.bySmaller(64)
                        implicitHeight: implicitWidth
                        radius: DesignSize.bySmaller(18)
                        color: Theme.alpha(Theme.primaryColor, 14)
                        AppIcon { anchors.centerIn: parent; glyph: Glyphs.key; size: DesignSize.byText(32); color: Theme.primaryColor }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: DesignSize.byHeight(6)
                        AppText {
                            Layout.fillWidth: true
                            textStyle: Theme.titleMediumStyle.withWeight(800).withColor(Theme.onSurfaceColor)
                            text: qsTrId("resetPassword_title")
                            wrapMode: Text.Wrap
                        }
                        AppText {
                            Layout.fillWidth: true
                            textStyle: Theme.bodySmallStyle.withColor(Theme.outlineColor)
                            text: qsTrId("errorTip_passwordFormat")
                            wrapMode: Text.Wrap
                        }
                    }
                }
            }

            SettingsSectionCard {
                Layout.fillWidth: true
                title: qsTrId("settingPage_account")
                icon: Glyphs.person
                FormTextField {
                    objectName: "accountField"
                    label: qsTrId("settingPage_account")
                    text: page.security.accountLabel
                    readOnly: true
                    enabled: false
                }
            }

            SettingsSectionCard {
                Layout.fillWidth: true
                title: qsTrId("resetPassword_title")
                icon: Glyphs.lock
                PasswordFields { gap: DesignSize.byHeight(24) }
            }

            SettingsSectionCard {
                Layout.fillWidth: true
                title: qsTrId("login_loginPage_forgetPassword")
                icon: Glyphs.help
                SettingsOptionRow {
                    objectName: "forgotPasswordRow"
                    icon: Glyphs.help
                    title: qsTrId("login_loginPage_forgetPassword")
                    subtitle: qsTrId("errorTip_passwordFormat")
                    showChevron: true
                    onClicked: recoverySheet.open()
                }
            }

            SubmitButton {
                Layout.fillWidth: true
                Layout.topMargin: DesignSize.byHeight(16)
                Layout.bottomMargin: DesignSize.byHeight(32)
            }
        }
    }

    // ---- desktop ----------------------------------------------------------------

    Component {
        id: desktopLayout
        DesktopWorkspacePage {
            title: qsTrId("resetPassword_title")
            subtitle: "Change credentials and trigger recovery flows with desktop-safe forms."
            icon: Glyphs.key
            body: Component {
                Flickable {
                    id: mainScroll
                    contentWidth: width
                    contentHeight: mainColumn.implicitHeight
                    boundsBehavior: Flickable.StopAtBounds
                    clip: true
                    ScrollBar.vertical: ScrollBar {}
                    ColumnLayout {
                        id: mainColumn
                        width: mainScroll.width
                        spacing: 18
                        WorkspaceGroupCard {
                            Layout.fillWidth: true
                            title: qsTrId("resetPassword_title")
                            subtitle: qsTrId("errorTip_passwordFormat")
                            child: Component { PasswordFields { gap: 16 } }
                        }
                        WorkspaceGroupCard {
                            Layout.fillWidth: true
                            title: qsTrId("login_loginPage_forgetPassword")
                            subtitle: "Open recovery actions if you cannot provide the current password."
                            child: Component {
                                WorkspaceTileCard {
                                    objectName: "deskForgotPasswordRow"
                                    accent: Theme.primaryColor
                                    icon: Glyphs.help
                                    title: qsTrId("login_loginPage_forgetPassword")
                                    subtitle: qsTrId("errorTip_passwordFormat")
                                    showChevron: true
                                    onClicked: recoverySheet.open()
                                }
                            }
                        }
                        SubmitButton {
                            Layout.fillWidth: true
                            Layout.preferredHeight: 52
                        }
                    }
                }
            }
            sidePanel: Component {
                Item {
                    WorkspaceGroupCard {
                        width: parent.width
                        title: "Account"
                        subtitle: "The current reset request will apply to this account identifier."
                        child: Component {
                            AccountBox { text: page.security.accountLabel; large: false }
                        }
                    }
                }
            }
        }
    }
}
