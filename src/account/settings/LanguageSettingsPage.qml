import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.Account

// The app language: follow the system or one of the four languages. A tap
// on an option, also on the current one, applies it at once and sends it
// as the profile's language; the page stays open and shows the new choice
// from the system settings' controller.
Item {
    id: page
    objectName: "languageSettingsPage"

    required property SystemSettingsController controller
    readonly property bool desktop: ScreenAdapter.desktop

    function isCurrent(code) { return page.controller.language === code }

    Rectangle { anchors.fill: parent; color: Theme.scaffoldBackground }

    Loader {
        anchors.fill: parent
        sourceComponent: page.desktop ? desktopLayout : compactLayout
    }

    Component {
        id: compactLayout
        CompactSettingsScaffold {
            title: qsTrId("lang_setting")
            SettingsSectionCard {
                Layout.fillWidth: true
                title: qsTrId("lang_setting")
                icon: Glyphs.language
                Repeater {
                    model: page.controller.languageOptions
                    Tappable {
                        id: option
                        required property var modelData
                        readonly property bool current: page.isCurrent(modelData.code)
                        objectName: "language_" + modelData.code
                        implicitHeight: optionRow.implicitHeight + 2 * DesignSize.byHeight(28)
                        onClicked: page.controller.selectAppLanguage(option.modelData.code)
                        Rectangle {
                            anchors.fill: parent
                            color: "transparent"
                            radius: DesignSize.bySmaller(16)
                            InkOverlay { button: option }
                        }
                        RowLayout {
                            id: optionRow
                            anchors.fill: parent
                            spacing: DesignSize.byWidth(24)
                            AppText {
                                Layout.fillWidth: true
                                textStyle: Theme.labelMediumStyle.withWeight(option.current ? 800 : 400)
                                                                 .withColor(Theme.onSurfaceColor)
                                text: qsTrId(option.modelData.labelKey)
                                elide: Text.ElideRight
                            }
                            SelectionMark {
                                objectName: "mark_" + option.modelData.code
                                selected: option.current
                            }
                        }
                    }
                }
            }
        }
    }

    Component {
        id: desktopLayout
        DesktopWorkspacePage {
            title: qsTrId("lang_setting")
            subtitle: "Choose the desktop language used by the application shell and settings workspace."
            icon: Glyphs.language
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
                        title: qsTrId("lang_setting")
                        subtitle: "Select one language option below."
                        child: Component {
                            ColumnLayout {
                                spacing: 12
                                Repeater {
                                    model: page.controller.languageOptions
                                    WorkspaceTileCard {
                                        id: deskOption
                                        required property var modelData
                                        readonly property bool current: page.isCurrent(modelData.code)
                                        objectName: "deskLanguage_" + modelData.code
                                        Layout.fillWidth: true
                                        accent: Theme.primaryColor
                                        icon: current ? Glyphs.checkCircle : Glyphs.language
                                        title: qsTrId(modelData.labelKey)
                                        subtitle: current ? "Current language" : "Tap to switch language"
                                        onClicked: page.controller.selectAppLanguage(deskOption.modelData.code)
                                        trailing: Component {
                                            SelectionMark { selected: deskOption.current }
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
