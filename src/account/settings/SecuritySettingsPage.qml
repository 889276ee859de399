import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.Account

// The password matters of the account: one action, the password change
// (its own page). The page's controller sends the change; once the server
// has confirmed it, a dialog says so and its closing, however, signs the
// user out.
Item {
    id: page
    objectName: "securitySettingsPage"

    readonly property SecuritySettingsController controller: SecuritySettingsController {}
    readonly property bool desktop: ScreenAdapter.desktop
    readonly property string accountLabel: controller.accountLabel

    function openPasswordChange() {
        AppNavigator.pushPage(Qt.resolvedUrl("PasswordChangePage.qml"), { security: page.controller },
                              "PasswordChangePage")
    }

    Connections {
        target: page.controller
        function onChangeConfirmed() { successDialog.open() }
    }

    Rectangle { anchors.fill: parent; color: Theme.scaffoldBackground }

    Loader {
        anchors.fill: parent
        sourceComponent: page.desktop ? desktopLayout : compactLayout
    }

    Popup {
        id: successDialog
        objectName: "passwordChangedDialog"
        parent: Overlay.overlay
        modal: true
        closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
        anchors.centerIn: parent
        width: Math.min(400, parent ? parent.width - 48 : 400)
        padding: 24
        background: Rectangle { radius: 24; color: Theme.appPanelColor }
        onClosed: page.controller.finishPasswordChange()
        ColumnLayout {
            width: parent.width
            spacing: 20
            AppText {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                textStyle: Theme.titleMediumStyle.withWeight(800).withColor(Theme.onSurfaceColor)
                text: qsTrId("settingPage_setPasswordSuccess")
                wrapMode: Text.Wrap
            }
            Button {
                objectName: "passwordChangedOk"
                Layout.fillWidth: true
                highlighted: true
                text: qsTrId("OK")
                onClicked: successDialog.close()
            }
        }
    }

    Component {
        id: compactLayout
        CompactSettingsScaffold {
            title: qsTrId("settingPage_security")
            SettingsSectionCard {
                Layout.fillWidth: true
                title: qsTrId("settingPage_security")
                icon: Glyphs.lock
                SettingsOptionRow {
                    objectName: "passwordRow"
                    icon: Glyphs.key
                    title: qsTrId("resetPassword_title")
                    showChevron: true
                    onClicked: page.openPasswordChange()
                }
            }
        }
    }

    Component {
        id: desktopLayout
        DesktopWorkspacePage {
            title: qsTrId("settingPage_security")
            subtitle: "Manage password flows and account protection from a desktop security console."
            icon: Glyphs.lock
            body: Component {
                Item {
                    WorkspaceGroupCard {
                        width: parent.width
                        title: qsTrId("settingPage_security")
                        subtitle: "Use the action below to reset your password or start a recovery flow."
                        child: Component {
                            WorkspaceTileCard {
                                objectName: "deskPasswordRow"
                                accent: Theme.primaryColor
                                icon: Glyphs.key
                                title: qsTrId("resetPassword_title")
                                subtitle: "Change the current password and review recovery options."
                                showChevron: true
                                onClicked: page.openPasswordChange()
                            }
                        }
                    }
                }
            }
            sidePanel: Component {
                Item {
                    WorkspaceGroupCard {
                        width: parent.width
                        title: "Protection"
                        subtitle: "Security actions in this panel affect your login access immediately."
                        child: Component {
                            AccountBox { text: page.accountLabel }
                        }
                    }
                }
            }
        }
    }
}
