import QtQuick
import QtQuick.Layouts
import Quorvi.Core
import Quorvi.Ui
import Quorvi.Auth
import Quorvi.Account

// The editor of the account's mobile number, with its country. It starts
// from the stored number read by the phone field's number model (empty
// when the model refuses it). OK checks the number and starts the contact
// change; the page closes when the change succeeds (an unchanged number
// counts as one). One change at a time: OK waits while one runs.
Item {
    id: page
    objectName: "profilePhoneEditor"

    property string title
    property string currentPhone

    readonly property ProfileSettingsController controller: AccountPages.profileController()
    readonly property bool desktop: ScreenAdapter.desktop
    readonly property var starting: AccountPages.startingPhone(currentPhone)
    readonly property bool busy: controller !== null && controller.contactChangeBusy

    function submit(field) {
        if (page.busy)
            return
        const value = field.phoneValue()
        const fine = field.validate()
        if (!fine || CredentialValidators.validatePhoneRequired(value) !== "" || !page.controller)
            return
        page.controller.changePhone(value)
    }

    Connections {
        target: page.controller
        function onContactChangeFinished(changed) {
            if (changed)
                AppNavigator.closePage(page)
        }
    }

    Rectangle { anchors.fill: parent; color: Theme.scaffoldBackground }

    Loader {
        anchors.fill: parent
        sourceComponent: page.desktop ? desktopLayout : compactLayout
    }

    component PhoneInput: PhoneNumberField {
        objectName: "phoneField"
        label: qsTrId("login_loginPage_phone")
        table: CountryTables.PhoneField
        initialIsoCode: page.starting.isoCode
        text: page.starting.number
        languageCode: AppStateController.localeName.split("_")[0]
        invalidNumberText: qsTrId("errorTip_mobileFormat")
    }
    component OkButton: BusyButton {
        id: ok
        property PhoneNumberField field
        objectName: "phoneOk"
        busy: page.busy
        label: qsTrId("OK")
        onClicked: page.submit(ok.field)
    }

    Component {
        id: compactLayout
        CompactSettingsScaffold {
            title: page.title
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: compactField.implicitHeight + 32
                radius: DesignSize.bySmaller(24)
                color: Theme.alpha(Theme.appCanvasColor, 42)
                border.width: 1
                border.color: Theme.alpha(Theme.outlineVariantColor, 16)
                PhoneInput {
                    id: compactField
                    x: 16
                    y: 16
                    width: parent.width - 32
                }
            }
            OkButton { Layout.fillWidth: true; field: compactField }
        }
    }

    Component {
        id: desktopLayout
        DesktopWorkspacePage {
            title: page.title
            subtitle: "Update the linked phone number from the desktop security workspace."
            icon: Glyphs.phone
            body: Component {
                Item {
                    WorkspaceGroupCard {
                        width: parent.width
                        title: page.title
                        subtitle: "Enter the updated phone number below."
                        child: Component {
                            ColumnLayout {
                                spacing: 20
                                PhoneInput { id: deskField; Layout.fillWidth: true }
                                OkButton {
                                    field: deskField
                                    Layout.preferredWidth: 220
                                    Layout.preferredHeight: 52
                                }
                            }
                        }
                    }
                }
            }
            sidePanel: Component {
                Item {
                    WorkspaceGroupCard {
                        width: parent.width
                        title: "Current phone"
                        subtitle: "The current value attached to this account."
                        child: Component {
                            AppText {
                                objectName: "currentPhone"
                                textStyle: Theme.titleMediumStyle.withWeight(800).withColor(Theme.onSurfaceColor)
                                text: page.currentPhone !== "" ? page.currentPhone : "--"
                                wrapMode: Text.Wrap
                            }
                        }
                    }
                }
            }
        }
    }
}
