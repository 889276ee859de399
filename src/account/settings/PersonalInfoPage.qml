import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.Auth
import Quorvi.Account

// The signed-in user's profile and contacts, each editable row opening its
// editor page; the entry to the account closure. Every value follows the
// session's controller, so a confirmed save shows at once.
Item {
    id: page
    objectName: "personalInfoPage"

    readonly property ProfileSettingsController controller: AccountPages.profileController()
    readonly property bool desktop: ScreenAdapter.desktop
    readonly property string nickName: controller ? controller.nickName : ""
    readonly property string avatar: controller ? controller.avatar : ""
    readonly property string background: controller ? controller.backgroundImg : ""
    readonly property string descriptionText: controller ? controller.description : ""
    readonly property string genderText: controller && controller.gender !== "" ? qsTrId(controller.gender) : ""
    readonly property string email: controller ? controller.email : ""
    readonly property string mobile: controller ? controller.mobile : ""
    readonly property string birth: controller ? controller.birth : ""
    readonly property string place: controller
        ? ((controller.countryText !== "" ? controller.countryText : controller.country) + " "
           + (controller.cityText !== "" ? controller.cityText : controller.city)).trim()
        : ""
    readonly property string headerLine: controller ? controller.headerLine : ""

    // The editors of the rows, each with what it is handed.
    function openEditor(kind) {
        switch (kind) {
        case "nickName":
            return push("ProfileTextEditor.qml", { title: qsTrId("settingPage_username"), label: qsTrId("settingPage_inputUsername"),
                                                  currentValue: page.nickName, editKind: kind, closeOnSave: true })
        case "description":
            return push("ProfileTextEditor.qml", { title: qsTrId("settingPage_desc"), label: qsTrId("settingPage_inputDesc"),
                                                  currentValue: page.descriptionText, editKind: kind, closeOnSave: true })
        case "email":
            return push("ProfileTextEditor.qml", { title: qsTrId("Email"), label: qsTrId("settingPage_inputEmail"),
                                                  currentValue: page.email, editKind: kind, closeOnSave: false })
        case "avatar":
            return push("ProfileImageEditor.qml", { title: qsTrId("settingPage_avatarEditor"), imageUrl: page.avatar,
                                                   actionLabel: qsTrId("settingPage_changeAvatar"), background: false })
        case "background":
            return push("ProfileImageEditor.qml", { title: qsTrId("settingPage_bkEditor"), imageUrl: page.background,
                                                   actionLabel: qsTrId("settingPage_changeBk"), background: true })
        case "gender":
            return push("ProfileOptionPicker.qml", { title: qsTrId("settingPage_genderEditor"), options: ["Male", "Female"],
                                                    currentValue: page.controller ? page.controller.gender : "Male" })
        case "phone":
            return push("ProfilePhoneEditor.qml", { title: qsTrId("login_loginPage_phone"), currentPhone: page.mobile })
        }
    }
    function push(file, properties) {
        AppNavigator.pushPage(Qt.resolvedUrl(file), properties, file.replace(".qml", ""))
    }
    // An opened account is told first what closing it means; any other
    // account verifies its e-mail or mobile first.
    function openAccountClosure() {
        if (AccountPages.accountOpened())
            closureNotice.open()
        else
            AccountPages.openRoute(AccountPages.closureAccountRoute)
    }

    Rectangle { anchors.fill: parent; color: Theme.scaffoldBackground }

    Loader {
        anchors.fill: parent
        sourceComponent: page.desktop ? desktopLayout : compactLayout
    }

    // The code sheet of a contact change shows over this page.
    AuthFlowLayer { id: flowLayer }

    Popup {
        id: closureNotice
        objectName: "closureNotice"
        parent: Overlay.overlay
        modal: true
        anchors.centerIn: parent
        width: Math.min(400, parent ? parent.width - 48 : 400)
        padding: 24
        background: Rectangle { radius: 24; color: Theme.appPanelColor }
        onClosed: AccountPages.openRoute(AccountPages.closureReasonRoute)
        ColumnLayout {
            width: parent.width
            spacing: 20
            AppText {
                Layout.fillWidth: true
                textStyle: Theme.bodyLargeStyle.withColor(Theme.onSurfaceColor)
                text: qsTrId("deleteAccount_tip_opened")
                wrapMode: Text.Wrap
            }
            Button {
                objectName: "closureNoticeConfirm"
                Layout.fillWidth: true
                text: qsTrId("Confirm")
                onClicked: closureNotice.close()
            }
        }
    }

    // ---- values at the end of the rows --------------------------------------------

    component ValueText: RowValue {
        // The design's widest value; the row gives it less when the title needs the room.
        property real boxWidth: 0
        maxWidth: boxWidth > 0 ? boxWidth : page.width
    }
    component AvatarThumb: NetworkAvatar {
        radius: 18
        url: AccountPages.pictureUrl(page.avatar)
        fallbackText: page.nickName.trim().charAt(0).toUpperCase()
        backgroundColor: Theme.alpha(Theme.primaryColor, 14)
    }
    component BackgroundThumb: Rectangle {
        implicitWidth: 72
        implicitHeight: 40
        radius: 10
        color: Theme.alpha(Theme.onSurfaceColor, 8)
        clip: true
        ServerPicture {
            anchors.fill: parent
            address: AccountPages.pictureUrl(page.background)
            cornerRadius: parent.radius
        }
    }

    // ---- compact ----------------------------------------------------------------

    component InfoRow: SettingsOptionRow {
        id: infoRow
        property string kind
        objectName: "row_" + kind
        showChevron: kind !== ""
        onClicked: if (infoRow.kind !== "") page.openEditor(infoRow.kind)
    }

    Component {
        id: compactLayout
        CompactSettingsScaffold {
            title: qsTrId("settingPage_personalInfo")

            Rectangle {
                objectName: "personalHeader"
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
                    NetworkAvatar {
                        radius: DesignSize.bySmaller(36)
                        url: AccountPages.pictureUrl(page.avatar)
                        fallbackText: page.nickName.trim().charAt(0).toUpperCase()
                        fallbackStyle: Theme.titleLargeStyle.withWeight(800).withColor(Theme.primaryColor)
                        backgroundColor: Theme.alpha(Theme.primaryColor, 14)
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: DesignSize.byHeight(6)
                        AppText {
                            Layout.fillWidth: true
                            textStyle: Theme.titleMediumStyle.withWeight(800).withColor(Theme.onSurfaceColor)
                            text: page.nickName
                            elide: Text.ElideRight
                        }
                        AppText {
                            objectName: "headerLine"
                            Layout.fillWidth: true
                            textStyle: Theme.bodySmallStyle.withColor(Theme.outlineColor)
                            text: page.headerLine
                            wrapMode: Text.Wrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                        }
                    }
                }
            }

            SettingsSectionCard {
                Layout.fillWidth: true
                title: qsTrId("settingPage_personalInfo")
                icon: Glyphs.person
                InfoRow {
                    kind: "nickName"; icon: Glyphs.badge; title: qsTrId("settingPage_username")
                    trailing: Component { ValueText { boxWidth: DesignSize.byWidth(280); text: page.nickName } }
                }
                InfoRow {
                    kind: "avatar"; icon: Glyphs.image; title: qsTrId("settingPage_avatar")
                    trailing: Component { AvatarThumb {} }
                }
                InfoRow {
                    kind: "background"; icon: Glyphs.wallpaper; title: qsTrId("settingPage_bk")
                    trailing: Component { BackgroundThumb {} }
                }
                InfoRow {
                    kind: "description"; icon: Glyphs.description; title: qsTrId("settingPage_desc")
                    trailing: Component { ValueText { boxWidth: DesignSize.byWidth(280); text: page.descriptionText } }
                }
                InfoRow {
                    kind: "gender"; icon: Glyphs.gender; title: qsTrId("settingPage_gender")
                    trailing: Component { ValueText { text: page.genderText } }
                }
            }
            SettingsSectionCard {
                Layout.fillWidth: true
                title: qsTrId("settingPage_account")
                icon: Glyphs.contacts
                InfoRow {
                    kind: "email"; icon: Glyphs.email; title: qsTrId("Email")
                    trailing: Component { ValueText { boxWidth: DesignSize.byWidth(360); text: page.email } }
                }
                InfoRow {
                    kind: "phone"; icon: Glyphs.phone; title: qsTrId("login_loginPage_phone")
                    trailing: Component { ValueText { text: page.mobile } }
                }
                InfoRow {
                    kind: ""; icon: Glyphs.cake; title: qsTrId("settingPage_birth")
                    trailing: Component { ValueText { text: page.birth } }
                }
                InfoRow {
                    kind: ""; icon: Glyphs.place; title: qsTrId("settingPage_country")
                    trailing: Component { ValueText { boxWidth: DesignSize.byWidth(360); text: page.place } }
                }
            }
            SettingsSectionCard {
                Layout.fillWidth: true
                title: qsTrId("deleteAccount_title")
                icon: Glyphs.deleteForever
                SettingsOptionRow {
                    objectName: "row_closure"
                    icon: Glyphs.deleteForever
                    title: qsTrId("deleteAccount_title")
                    color: Theme.components.settings.destructive
                    onClicked: page.openAccountClosure()
                }
            }
        }
    }

    // ---- desktop ----------------------------------------------------------------

    component DeskRow: WorkspaceTileCard {
        id: deskRow
        property string kind
        objectName: "deskRow_" + kind
        Layout.fillWidth: true
        accent: Theme.primaryColor
        showChevron: kind !== ""
        onClicked: if (deskRow.kind !== "") page.openEditor(deskRow.kind)
    }
    component CaptionTile: Rectangle {
        id: captionTile
        property string caption
        property string value
        Layout.fillWidth: true
        implicitHeight: tileColumn.implicitHeight + 28
        radius: 16
        color: Theme.alpha(Theme.surfaceColor, 46)
        border.width: 1
        border.color: Theme.alpha(Theme.outlineVariantColor, 12)
        ColumnLayout {
            id: tileColumn
            anchors.fill: parent
            anchors.margins: 14
            spacing: 4
            AppText {
                Layout.fillWidth: true
                textStyle: Theme.labelSmallStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 58))
                text: captionTile.caption
                elide: Text.ElideRight
            }
            AppText {
                Layout.fillWidth: true
                textStyle: Theme.bodyLargeStyle.withWeight(700).withColor(Theme.onSurfaceColor)
                text: captionTile.value
                elide: Text.ElideRight
            }
        }
    }

    Component {
        id: desktopLayout
        DesktopWorkspacePage {
            title: qsTrId("settingPage_personalInfo")
            subtitle: "Update avatar, profile text and account contact details from a desktop profile editor."
            icon: Glyphs.person
            sidePanel: Component {
                WorkspaceGroupCard {
                    title: "Profile"
                    subtitle: "Current identity snapshot for this account."
                    child: Component {
                        ColumnLayout {
                            spacing: 12
                            RowLayout {
                                Layout.fillWidth: true
                                spacing: 14
                                NetworkAvatar {
                                    radius: 28
                                    url: AccountPages.pictureUrl(page.avatar)
                                    fallbackText: page.nickName.trim().charAt(0).toUpperCase()
                                    fallbackStyle: Theme.titleLargeStyle.withWeight(800).withColor(Theme.primaryColor)
                                    backgroundColor: Theme.alpha(Theme.primaryColor, 14)
                                }
                                ColumnLayout {
                                    Layout.fillWidth: true
                                    spacing: 4
                                    AppText {
                                        Layout.fillWidth: true
                                        textStyle: Theme.titleMediumStyle.withWeight(800).withColor(Theme.onSurfaceColor)
                                        text: page.nickName
                                        elide: Text.ElideRight
                                    }
                                    AppText {
                                        objectName: "deskHeaderLine"
                                        Layout.fillWidth: true
                                        textStyle: Theme.bodySmallStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 62))
                                        text: page.headerLine
                                        wrapMode: Text.Wrap
                                        maximumLineCount: 2
                                        elide: Text.ElideRight
                                    }
                                }
                            }
                            CaptionTile { caption: qsTrId("Email"); value: page.email }
                            CaptionTile { caption: qsTrId("login_loginPage_phone"); value: page.mobile }
                            Item { Layout.fillHeight: true }
                        }
                    }
                }
            }
            body: Component {
                Flickable {
                    id: mainScroll
                    contentWidth: width
                    contentHeight: mainColumn.implicitHeight + 8
                    boundsBehavior: Flickable.StopAtBounds
                    clip: true
                    ScrollBar.vertical: ScrollBar {}
                    ColumnLayout {
                        id: mainColumn
                        width: mainScroll.width
                        spacing: 18
                        WorkspaceGroupCard {
                            Layout.fillWidth: true
                            title: qsTrId("settingPage_personalInfo")
                            subtitle: "Core identity and profile presentation settings."
                            child: Component {
                                ColumnLayout {
                                    spacing: 12
                                    DeskRow {
                                        kind: "nickName"; icon: Glyphs.badge; title: qsTrId("settingPage_username")
                                        subtitle: "Edit the public display name used across the app."
                                        trailing: Component { ValueText { boxWidth: 220; text: page.nickName } }
                                    }
                                    DeskRow {
                                        kind: "avatar"; icon: Glyphs.image; title: qsTrId("settingPage_avatar")
                                        subtitle: "Replace the profile avatar used in social and settings views."
                                        trailing: Component { AvatarThumb {} }
                                    }
                                    DeskRow {
                                        kind: "background"; icon: Glyphs.wallpaper; title: qsTrId("settingPage_bk")
                                        subtitle: "Change the profile background shown in account surfaces."
                                        trailing: Component { BackgroundThumb {} }
                                    }
                                    DeskRow {
                                        kind: "description"; icon: Glyphs.description; title: qsTrId("settingPage_desc")
                                        subtitle: "Control the public biography and profile description."
                                        trailing: Component { ValueText { boxWidth: 180; text: page.descriptionText } }
                                    }
                                    DeskRow {
                                        kind: "gender"; icon: Glyphs.gender; title: qsTrId("settingPage_gender")
                                        subtitle: "Set the account gender field used in profile data."
                                        trailing: Component { ValueText { text: page.genderText } }
                                    }
                                }
                            }
                        }
                        WorkspaceGroupCard {
                            Layout.fillWidth: true
                            title: qsTrId("settingPage_account")
                            subtitle: "Primary contact details and account identity records."
                            child: Component {
                                ColumnLayout {
                                    spacing: 12
                                    DeskRow {
                                        kind: "email"; icon: Glyphs.email; title: qsTrId("Email")
                                        subtitle: "Update the account email and verification target."
                                        trailing: Component { ValueText { boxWidth: 260; text: page.email } }
                                    }
                                    DeskRow {
                                        kind: "phone"; icon: Glyphs.phone; title: qsTrId("login_loginPage_phone")
                                        subtitle: "Maintain the phone number used for account access."
                                        trailing: Component { ValueText { text: page.mobile } }
                                    }
                                    DeskRow {
                                        kind: ""; icon: Glyphs.cake; title: qsTrId("settingPage_birth")
                                        subtitle: "Birth information currently stored on the account."
                                        trailing: Component { ValueText { text: page.birth } }
                                    }
                                    DeskRow {
                                        kind: ""; icon: Glyphs.place; title: qsTrId("settingPage_country")
                                        subtitle: "Country and city associated with the profile."
                                        trailing: Component { ValueText { boxWidth: 260; text: page.place } }
                                    }
                                }
                            }
                        }
                        WorkspaceGroupCard {
                            Layout.fillWidth: true
                            title: qsTrId("deleteAccount_title")
                            subtitle: "This action is destructive and should be used carefully."
                            child: Component {
                                WorkspaceTileCard {
                                    objectName: "deskRow_closure"
                                    icon: Glyphs.deleteForever
                                    title: qsTrId("deleteAccount_title")
                                    subtitle: "Start the cancellation flow and submit the reason."
                                    accent: Theme.components.settings.destructive
                                    onClicked: page.openAccountClosure()
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
