import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.Auth
import Quorvi.Account

// The settings workspace ("/settings"): who is signed in and the six
// section pages (system, notices, personal information, security, social,
// about), each pushed on top of it. Compact: the section cards under a
// title that carries the developer gate; desktop ("Settings Desk"): the
// account summary and three overview cards.
Item {
    id: page
    objectName: "settingsPage"

    // The session's controller: found or registered, never removed here.
    readonly property ProfileSettingsController controller: AccountPages.profileController()
    readonly property bool desktop: ScreenAdapter.desktop
    readonly property string contactLine: controller ? controller.contactLine : ""
    readonly property bool verified: AccountPages.accountVerified()

    // The section pages, by the file that holds each.
    readonly property var sections: ({
        system: { file: "SystemSettingsPage.qml", label: "settingPage_system", icon: Glyphs.tune },
        notices: { file: "NoticeSettingsPage.qml", label: "settingPage_notice_title", icon: Glyphs.notificationsOn },
        personalInfo: { file: "PersonalInfoPage.qml", label: "settingPage_personalInfo", icon: Glyphs.person },
        security: { file: "SecuritySettingsPage.qml", label: "settingPage_security", icon: Glyphs.lock },
        social: { file: "SocialSettingsPage.qml", label: "settingPage_social", icon: Glyphs.publicVisibility },
        about: { file: "AboutPage.qml", label: "settingPage_about", icon: Glyphs.info }
    })
    function openSection(key) {
        const section = page.sections[key]
        AppNavigator.pushPage(Qt.resolvedUrl(section.file), {}, section.file.replace(".qml", ""))
    }

    Rectangle { anchors.fill: parent; color: Theme.scaffoldBackground }

    Loader {
        anchors.fill: parent
        sourceComponent: page.desktop ? desktopLayout : compactLayout
    }

    // ---- compact ----------------------------------------------------------------

    component SectionRow: SettingsOptionRow {
        id: sectionRow
        property string key
        objectName: "section_" + key
        title: qsTrId(page.sections[key].label)
        icon: page.sections[key].icon
        showChevron: true
        onClicked: page.openSection(sectionRow.key)
    }

    Component {
        id: compactLayout
        CompactSettingsScaffold {
            titleItem: Component {
                DeveloperModeGate {
                    objectName: "settingsTitleGate"
                    AppText {
                        objectName: "settingsTitle"
                        textStyle: Theme.titleMediumStyle.withWeight(700).withColor(Theme.onSurfaceColor)
                        text: qsTrId("Setting")
                    }
                }
            }

            Tappable {
                id: header
                objectName: "profileHeader"
                Layout.fillWidth: true
                implicitHeight: headerRow.implicitHeight + 2 * DesignSize.byHeight(32)
                onClicked: page.openSection("personalInfo")
                Rectangle {
                    anchors.fill: parent
                    radius: DesignSize.bySmaller(24)
                    color: Theme.alpha(Theme.appCanvasColor, 42)
                    border.width: 1
                    border.color: Theme.alpha(Theme.outlineVariantColor, 16)
                    InkOverlay { button: header }
                }
                RowLayout {
                    id: headerRow
                    anchors.fill: parent
                    anchors.margins: DesignSize.byWidth(32)
                    spacing: DesignSize.byWidth(24)
                    NetworkAvatar {
                        radius: DesignSize.bySmaller(36)
                        url: AccountPages.pictureUrl(page.controller ? page.controller.avatar : "")
                        fallbackText: page.controller ? page.controller.nickName.trim().charAt(0).toUpperCase() : ""
                        fallbackStyle: Theme.titleLargeStyle.withWeight(800).withColor(Theme.primaryColor)
                        backgroundColor: Theme.alpha(Theme.primaryColor, 14)
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: DesignSize.byHeight(6)
                        AppText {
                            objectName: "headerName"
                            Layout.fillWidth: true
                            textStyle: Theme.titleMediumStyle.withWeight(800).withColor(Theme.onSurfaceColor)
                            text: page.controller ? page.controller.nickName : ""
                            elide: Text.ElideRight
                        }
                        AppText {
                            objectName: "headerContact"
                            Layout.fillWidth: true
                            textStyle: Theme.bodySmallStyle.withColor(Theme.outlineColor)
                            text: page.contactLine
                            elide: Text.ElideRight
                        }
                        AppText {
                            Layout.fillWidth: true
                            textStyle: Theme.labelMediumStyle.withColor(Theme.primaryColor)
                            text: qsTrId("settingPage_personalInfoSetting")
                            elide: Text.ElideRight
                        }
                    }
                    AppIcon {
                        glyph: Glyphs.forward
                        mirrored: true
                        size: DesignSize.byText(32)
                        color: Theme.alpha(Theme.onSurfaceColor, 70)
                    }
                }
            }

            SettingsSectionCard {
                objectName: "systemCard"
                Layout.fillWidth: true
                title: qsTrId("settingPage_system")
                icon: Glyphs.tune
                SectionRow { key: "system" }
                SectionRow { key: "notices" }
            }
            SettingsSectionCard {
                objectName: "securityCard"
                Layout.fillWidth: true
                title: qsTrId("settingPage_security")
                icon: Glyphs.lock
                SectionRow { key: "personalInfo" }
                SectionRow { key: "security" }
                SectionRow { key: "social" }
                SectionRow { key: "about" }
            }
        }
    }

    // ---- desktop ----------------------------------------------------------------

    component SectionTile: WorkspaceTileCard {
        id: tile
        property string key
        objectName: "tile_" + key
        Layout.fillWidth: true
        title: qsTrId(page.sections[key].label)
        icon: page.sections[key].icon
        accent: Theme.primaryColor
        showChevron: true
        onClicked: page.openSection(tile.key)
    }

    component OverviewCard: WorkspaceGroupCard {
        id: overview
        property string firstKey
        property string firstText
        property string secondKey
        property string secondText
        Layout.fillWidth: true
        child: Component {
            ColumnLayout {
                spacing: 12
                SectionTile { key: overview.firstKey; subtitle: overview.firstText }
                SectionTile { key: overview.secondKey; subtitle: overview.secondText }
            }
        }
    }

    Component {
        id: desktopLayout
        Item {
            id: desk
            readonly property real workspaceWidth: Math.min(1420, width - 48)

            ColumnLayout {
                x: (desk.width - width) / 2
                y: 24
                width: desk.workspaceWidth
                height: desk.height - 24 - 28
                spacing: 18

                Rectangle {
                    objectName: "deskHeader"
                    Layout.fillWidth: true
                    implicitHeight: headerRow.implicitHeight + 40
                    radius: 28
                    color: Theme.alpha(Theme.appCanvasColor, 34)
                    border.width: 1
                    border.color: Theme.alpha(Theme.outlineVariantColor, 16)

                    RowLayout {
                        id: headerRow
                        anchors.fill: parent
                        anchors.margins: 20
                        anchors.leftMargin: 22
                        anchors.rightMargin: 22
                        spacing: 18
                        AbstractButton {
                            id: back
                            objectName: "deskBack"
                            implicitWidth: 52
                            implicitHeight: 52
                            hoverEnabled: true
                            onClicked: AppNavigator.closePage(page)
                            background: Rectangle {
                                radius: 16
                                color: Theme.alpha(Theme.appCanvasColor, 34)
                                InkOverlay { button: back }
                            }
                            contentItem: AppIcon { glyph: Glyphs.back; mirrored: true; size: 20 }
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 6
                            AppText {
                                Layout.fillWidth: true
                                textStyle: Theme.headlineSmallStyle.withSize(30).withWeight(900).withColor(Theme.onSurfaceColor)
                                text: "Settings Desk"
                                elide: Text.ElideRight
                            }
                            AppText {
                                Layout.fillWidth: true
                                textStyle: Theme.bodyMediumStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 64))
                                text: "Control account, security and system preferences from one desktop settings workspace."
                                wrapMode: Text.Wrap
                            }
                        }
                        Rectangle {
                            implicitWidth: pillText.implicitWidth + 28
                            implicitHeight: 34
                            radius: 17
                            color: Theme.alpha(Theme.primaryColor, 12)
                            border.width: 1
                            border.color: Theme.alpha(Theme.primaryColor, 24)
                            AppText {
                                id: pillText
                                anchors.centerIn: parent
                                textStyle: Theme.labelLargeStyle.withWeight(700).withColor(Theme.primaryColor)
                                text: "Workspace"
                            }
                        }
                    }
                }

                Flickable {
                    id: body
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    contentWidth: width
                    contentHeight: bodyColumn.implicitHeight + 8
                    boundsBehavior: Flickable.StopAtBounds
                    clip: true
                    ScrollBar.vertical: ScrollBar {}

                    ColumnLayout {
                        id: bodyColumn
                        width: body.width
                        spacing: 18

                        // Two rows split 7 : 5 and 6 : 5 of the width (plain rows: the
                        // shares are widths, not the layout's preferences).
                        Row {
                            id: summary
                            objectName: "accountSummary"
                            Layout.fillWidth: true
                            spacing: 18
                            readonly property real share: (width - spacing) / 12
                            readonly property real rowHeight: Math.max(accountColumn.implicitHeight + 40, 112)

                            Rectangle {
                                width: summary.share * 7
                                height: summary.rowHeight
                                radius: 28
                                color: Theme.alpha(Theme.appCanvasColor, 34)
                                border.width: 1
                                border.color: Theme.alpha(Theme.outlineVariantColor, 16)
                                ColumnLayout {
                                    id: accountColumn
                                    anchors.fill: parent
                                    anchors.margins: 20
                                    spacing: 12
                                    AppText {
                                        textStyle: Theme.labelMediumStyle.withWeight(700).withColor(Theme.alpha(Theme.onSurfaceColor, 58))
                                        text: "Account"
                                    }
                                    AccountCard {
                                        objectName: "deskIdentity"
                                        Layout.fillWidth: true
                                        avatarRadius: 30
                                        nameSize: 30
                                        avatar: page.controller ? page.controller.avatar : ""
                                        name: page.controller ? page.controller.nickName : ""
                                        title: page.controller ? page.controller.title : ""
                                        titleIcon: page.controller ? page.controller.titleIcon : ""
                                        verified: page.verified
                                        avatarTappable: true
                                        onAvatarTapped: page.openSection("personalInfo")
                                    }
                                    Item { Layout.fillHeight: true }
                                }
                            }
                            RowLayout {
                                width: summary.share * 5
                                height: summary.rowHeight
                                spacing: 12
                                StatTile {
                                    objectName: "contactTile"
                                    Layout.fillWidth: true
                                    Layout.fillHeight: true
                                    Layout.preferredWidth: 1
                                    label: "Contact"
                                    value: page.contactLine !== "" ? page.contactLine : "--"
                                }
                                StatTile {
                                    objectName: "languageTile"
                                    Layout.fillWidth: true
                                    Layout.fillHeight: true
                                    Layout.preferredWidth: 1
                                    label: "Language"
                                    value: page.controller ? page.controller.language.toUpperCase() : ""
                                }
                                StatTile {
                                    objectName: "visibilityTile"
                                    Layout.fillWidth: true
                                    Layout.fillHeight: true
                                    Layout.preferredWidth: 1
                                    label: "Visibility"
                                    value: page.controller && page.controller.publicInfo ? "Public" : "Private"
                                }
                            }
                        }

                        Row {
                            id: overviews
                            Layout.fillWidth: true
                            spacing: 18
                            readonly property real share: (width - spacing) / 11

                            ColumnLayout {
                                width: overviews.share * 6
                                spacing: 18
                                OverviewCard {
                                    objectName: "accountCenterCard"
                                    title: "Account Center"
                                    subtitle: "Identity, profile and social visibility settings."
                                    firstKey: "personalInfo"
                                    firstText: "Edit avatar, nickname, bio and public information."
                                    secondKey: "social"
                                    secondText: "Manage searchability, follow permissions and social visibility."
                                }
                                OverviewCard {
                                    objectName: "deskSecurityCard"
                                    title: "Security"
                                    subtitle: "Login protection, verification and access controls."
                                    firstKey: "security"
                                    firstText: "Two-step verification, login controls and recovery flows."
                                    secondKey: "notices"
                                    secondText: "Tune notice preferences for bill, wave and trade alerts."
                                }
                            }
                            ColumnLayout {
                                width: overviews.share * 5
                                spacing: 18
                                OverviewCard {
                                    objectName: "deskSystemCard"
                                    title: "System"
                                    subtitle: "Language, app behavior and device-level preferences."
                                    firstKey: "system"
                                    firstText: "Language, flash intensity and general app behavior."
                                    secondKey: "about"
                                    secondText: "Version information, legal pages and product details."
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
