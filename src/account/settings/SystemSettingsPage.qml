import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.Account

// The device-level preferences: theme, app language (its own page), sound
// effects and the strength of the quote rows' price flash. The page's
// controller is made with it, so each opening reads the stored values
// afresh; every change is written at once.
Item {
    id: page
    objectName: "systemSettingsPage"

    readonly property SystemSettingsController controller: SystemSettingsController {}
    readonly property bool desktop: ScreenAdapter.desktop
    readonly property string languageLabel: qsTrId(controller.languageLabelKey)

    function flashText(value) { return Number(value).toFixed(2) }

    function openLanguages() {
        AppNavigator.pushPage(Qt.resolvedUrl("LanguageSettingsPage.qml"), { controller: page.controller },
                              "LanguageSettingsPage")
    }

    Rectangle { anchors.fill: parent; color: Theme.scaffoldBackground }

    Loader {
        anchors.fill: parent
        sourceComponent: page.desktop ? desktopLayout : compactLayout
    }

    // The flash slider, 0 .. 1 in steps of 0.01; while dragged it shows its
    // value above the thumb, and every new value is written.
    component FlashSlider: T.Slider {
        id: slider
        from: 0
        to: 1
        stepSize: 0.01
        snapMode: T.Slider.SnapAlways
        value: page.controller.marketFlashIntensity
        implicitWidth: 240
        implicitHeight: 36
        onMoved: page.controller.setMarketFlashIntensity(slider.value)

        background: Rectangle {
            x: slider.leftPadding
            y: slider.topPadding + slider.availableHeight / 2 - height / 2
            width: slider.availableWidth
            height: 4
            radius: 2
            color: Theme.alpha(Theme.onSurfaceColor, 14)
            Rectangle {
                width: slider.visualPosition * parent.width
                height: parent.height
                radius: 2
                color: Theme.primaryColor
            }
        }
        handle: Rectangle {
            x: slider.leftPadding + slider.visualPosition * (slider.availableWidth - width)
            y: slider.topPadding + slider.availableHeight / 2 - height / 2
            width: 20
            height: 20
            radius: 10
            color: Theme.primaryColor
            // The value above the thumb while it is dragged.
            AppText {
                objectName: "flashBubble"
                visible: slider.pressed
                anchors.bottom: parent.top
                anchors.bottomMargin: 6
                anchors.horizontalCenter: parent.horizontalCenter
                leftPadding: 8
                rightPadding: 8
                topPadding: 4
                bottomPadding: 4
                textStyle: Theme.labelMediumStyle.withWeight(700).withColor(Theme.components.settings.onFilledButton)
                text: page.flashText(slider.value)
                Rectangle { anchors.fill: parent; z: -1; radius: 8; color: Theme.primaryColor }
            }
        }
    }

    // ---- compact ----------------------------------------------------------------

    Component {
        id: compactLayout
        CompactSettingsScaffold {
            title: qsTrId("settingPage_system")
            SettingsSectionCard {
                Layout.fillWidth: true
                title: qsTrId("settingPage_system")
                icon: Glyphs.tune

                SettingsOptionRow {
                    objectName: "themeRow"
                    icon: Glyphs.darkMode
                    title: qsTrId("settingPage_theme")
                    onClicked: page.controller.setDarkTheme(!page.controller.isDark)
                    trailing: Component {
                        ValueSwitch {
                            objectName: "themeSwitch"
                            value: page.controller.isDark
                            onFlipRequested: page.controller.setDarkTheme(!page.controller.isDark)
                        }
                    }
                }
                SettingsOptionRow {
                    objectName: "languageRow"
                    icon: Glyphs.language
                    title: qsTrId("lang_title")
                    showChevron: true
                    onClicked: page.openLanguages()
                    trailing: Component {
                        RowValue {
                            objectName: "languageValue"
                            maxWidth: page.width
                            textStyle: Theme.bodyMediumStyle.withColor(Theme.outlineColor)
                            text: page.languageLabel
                        }
                    }
                }
                SettingsOptionRow {
                    objectName: "soundRow"
                    icon: Glyphs.volumeUp
                    title: qsTrId("settingPage_soundEffects")
                    onClicked: page.controller.setSoundEffects(!page.controller.soundEffects)
                    trailing: Component {
                        ValueSwitch {
                            objectName: "soundSwitch"
                            value: page.controller.soundEffects
                            onFlipRequested: page.controller.setSoundEffects(!page.controller.soundEffects)
                        }
                    }
                }
                ColumnLayout {
                    objectName: "flashBlock"
                    spacing: DesignSize.byHeight(8)
                    RowLayout {
                        Layout.fillWidth: true
                        Layout.topMargin: DesignSize.byHeight(28)
                        spacing: 0
                        AppIcon { glyph: Glyphs.flash; size: DesignSize.byText(44); color: Theme.onSurfaceColor }
                        Item { implicitWidth: DesignSize.byWidth(28) }
                        AppText {
                            Layout.fillWidth: true
                            textStyle: Theme.labelMediumStyle.withColor(Theme.onSurfaceColor)
                            text: qsTrId("settingPage_marketFlash")
                            elide: Text.ElideRight
                        }
                        AppText {
                            objectName: "flashValue"
                            textStyle: Theme.labelMediumStyle.withWeight(700).withColor(Theme.primaryColor)
                            text: page.flashText(page.controller.marketFlashIntensity)
                        }
                    }
                    FlashSlider {
                        objectName: "flashSlider"
                        Layout.fillWidth: true
                        Layout.bottomMargin: DesignSize.byHeight(12)
                    }
                }
            }
        }
    }

    // ---- desktop ----------------------------------------------------------------

    Component {
        id: desktopLayout
        DesktopWorkspacePage {
            title: qsTrId("settingPage_system")
            subtitle: "Adjust language, theme and market behavior with desktop-friendly controls."
            icon: Glyphs.tune
            body: Component {
                Flickable {
                    id: mainScroll
                    contentWidth: width
                    contentHeight: mainCard.implicitHeight
                    boundsBehavior: Flickable.StopAtBounds
                    clip: true
                    ScrollBar.vertical: ScrollBar {}
                    WorkspaceGroupCard {
                        id: mainCard
                        width: mainScroll.width
                        title: qsTrId("settingPage_system")
                        subtitle: "Update app behavior and presentation settings below."
                        child: Component {
                            ColumnLayout {
                                spacing: 12
                                WorkspaceTileCard {
                                    objectName: "deskThemeRow"
                                    Layout.fillWidth: true
                                    accent: Theme.primaryColor
                                    icon: Glyphs.darkMode
                                    title: qsTrId("settingPage_theme")
                                    subtitle: "Switch between light and dark themes."
                                    onClicked: page.controller.setDarkTheme(!page.controller.isDark)
                                    trailing: Component {
                                        ValueSwitch {
                                            objectName: "deskThemeSwitch"
                                            value: page.controller.isDark
                                            onFlipRequested: page.controller.setDarkTheme(!page.controller.isDark)
                                        }
                                    }
                                }
                                WorkspaceTileCard {
                                    objectName: "deskLanguageRow"
                                    Layout.fillWidth: true
                                    accent: Theme.primaryColor
                                    icon: Glyphs.language
                                    title: qsTrId("lang_title")
                                    subtitle: "Choose the app language for the current session."
                                    showChevron: true
                                    onClicked: page.openLanguages()
                                    trailing: Component {
                                        AppText {
                                            objectName: "deskLanguageValue"
                                            textStyle: Theme.bodyMediumStyle.withWeight(700).withColor(Theme.alpha(Theme.onSurfaceColor, 70))
                                            text: page.languageLabel
                                        }
                                    }
                                }
                                WorkspaceTileCard {
                                    objectName: "deskSoundRow"
                                    Layout.fillWidth: true
                                    accent: Theme.primaryColor
                                    icon: Glyphs.volumeUp
                                    title: qsTrId("settingPage_soundEffects")
                                    subtitle: "Enable or disable sound feedback inside the app."
                                    onClicked: page.controller.setSoundEffects(!page.controller.soundEffects)
                                    trailing: Component {
                                        ValueSwitch {
                                            objectName: "deskSoundSwitch"
                                            value: page.controller.soundEffects
                                            onFlipRequested: page.controller.setSoundEffects(!page.controller.soundEffects)
                                        }
                                    }
                                }
                                Rectangle {
                                    objectName: "deskFlashPanel"
                                    Layout.fillWidth: true
                                    implicitHeight: flashColumn.implicitHeight + 32
                                    radius: 20
                                    color: Theme.alpha(Theme.surfaceColor, 46)
                                    border.width: 1
                                    border.color: Theme.alpha(Theme.outlineVariantColor, 12)
                                    ColumnLayout {
                                        id: flashColumn
                                        anchors.fill: parent
                                        anchors.margins: 16
                                        spacing: 6
                                        RowLayout {
                                            Layout.fillWidth: true
                                            spacing: 12
                                            AppIcon { glyph: Glyphs.flash; size: 20; color: Theme.primaryColor }
                                            AppText {
                                                Layout.fillWidth: true
                                                textStyle: Theme.titleSmallStyle.withWeight(800).withColor(Theme.onSurfaceColor)
                                                text: qsTrId("settingPage_marketFlash")
                                                elide: Text.ElideRight
                                            }
                                        }
                                        AppText {
                                            Layout.fillWidth: true
                                            textStyle: Theme.bodySmallStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 62))
                                            text: "Adjust the visual intensity of price flash feedback."
                                            wrapMode: Text.Wrap
                                        }
                                        RowLayout {
                                            Layout.fillWidth: true
                                            spacing: 12
                                            FlashSlider {
                                                objectName: "deskFlashSlider"
                                                Layout.fillWidth: true
                                            }
                                            AppText {
                                                objectName: "deskFlashValue"
                                                textStyle: Theme.titleSmallStyle.withWeight(800).withColor(Theme.primaryColor)
                                                text: page.flashText(page.controller.marketFlashIntensity)
                                            }
                                        }
                                    }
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
                        title: "Environment"
                        subtitle: "Core app behavior and visual defaults are controlled here."
                        child: Component {
                            ColumnLayout {
                                spacing: 12
                                StatTile {
                                    objectName: "languageStat"
                                    Layout.fillWidth: true
                                    label: qsTrId("lang_title")
                                    value: page.languageLabel
                                }
                                StatTile {
                                    objectName: "themeStat"
                                    Layout.fillWidth: true
                                    label: qsTrId("settingPage_theme")
                                    value: page.controller.isDark ? "Dark" : "Light"
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
