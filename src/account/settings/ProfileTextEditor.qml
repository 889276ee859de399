import QtQuick
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.Auth
import Quorvi.Account

// The editor of one profile text: the user name, the description or the
// account's e-mail. OK checks the text (it must not be empty) and hands it
// on: a name or description is saved and the page closes at once; a new
// e-mail starts the contact change, and the page closes when it succeeds.
Item {
    id: page
    objectName: "profileTextEditor"

    property string title
    property string label
    property string currentValue
    // "nickName", "description" or "email".
    property string editKind
    property bool closeOnSave: true

    readonly property ProfileSettingsController controller: AccountPages.profileController()
    readonly property bool desktop: ScreenAdapter.desktop
    readonly property bool isEmail: editKind === "email"
    // One contact change at a time: OK waits while one runs.
    readonly property bool busy: isEmail && controller !== null && controller.contactChangeBusy
    property string edited: currentValue
    // Set by OK: from then on the field shows its error.
    property bool checked: false

    function submit() {
        if (page.busy)
            return
        page.checked = true
        if (CredentialValidators.validateRequired(page.edited) !== "")
            return
        if (!page.controller)
            return
        if (page.isEmail)
            page.controller.changeEmail(page.edited)
        else if (page.editKind === "description")
            page.controller.startSave(ProfileSettingsController.Description, page.edited)
        else
            page.controller.startSave(ProfileSettingsController.NickName, page.edited)
        if (page.closeOnSave)
            AppNavigator.closePage(page)
    }

    Connections {
        target: page.isEmail ? page.controller : null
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

    component EditorField: FormTextField {
        objectName: "editorField"
        label: page.label
        text: page.edited
        checkRevision: page.checked ? 1 : 0
        validator: (value) => page.checked ? CredentialValidators.validateRequired(value) : ""
        onTextEdited: (value) => page.edited = value
    }
    component OkButton: BusyButton {
        objectName: "editorOk"
        busy: page.busy
        label: qsTrId("OK")
        onClicked: page.submit()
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
                EditorField {
                    id: compactField
                    x: 16
                    y: 16
                    width: parent.width - 32
                }
            }
            OkButton { Layout.fillWidth: true }
        }
    }

    Component {
        id: desktopLayout
        DesktopWorkspacePage {
            title: page.title
            subtitle: "Edit this profile field in a desktop workspace and save the updated value."
            icon: Glyphs.edit
            body: Component {
                Item {
                    WorkspaceGroupCard {
                        width: parent.width
                        title: page.title
                        subtitle: "Update the field below and confirm the change."
                        child: Component {
                            ColumnLayout {
                                spacing: 20
                                EditorField { Layout.fillWidth: true }
                                OkButton {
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
                        title: "Current value"
                        subtitle: "Preview the value currently stored on your profile."
                        child: Component {
                            ColumnLayout {
                                spacing: 6
                                AppText {
                                    objectName: "currentValue"
                                    Layout.fillWidth: true
                                    textStyle: Theme.titleMediumStyle.withWeight(800).withColor(Theme.onSurfaceColor)
                                    text: page.currentValue !== "" ? page.currentValue : "--"
                                    wrapMode: Text.Wrap
                                }
                                AppText {
                                    Layout.fillWidth: true
                                    textStyle: Theme.bodySmallStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 58))
                                    text: page.label
                                    wrapMode: Text.Wrap
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
