import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.Account

// The choice of one profile option from a short list (the gender). A tap
// selects; OK saves the selected option (also when unchanged) and closes.
Item {
    id: page
    objectName: "profileOptionPicker"

    property string title
    // Option texts, each shown translated as a key.
    property var options: []
    property string currentValue
    property string selected: currentValue

    readonly property ProfileSettingsController controller: AccountPages.profileController()
    readonly property bool desktop: ScreenAdapter.desktop

    function submit() {
        if (page.controller)
            page.controller.startSave(ProfileSettingsController.Gender, page.selected)
        AppNavigator.closePage(page)
    }

    Rectangle { anchors.fill: parent; color: Theme.scaffoldBackground }

    Loader {
        anchors.fill: parent
        sourceComponent: page.desktop ? desktopLayout : compactLayout
    }

    component OkButton: Button {
        objectName: "pickerOk"
        text: qsTrId("OK")
        onClicked: page.submit()
    }

    Component {
        id: compactLayout
        CompactSettingsScaffold {
            title: page.title
            SettingsSectionCard {
                Layout.fillWidth: true
                title: page.title
                icon: Glyphs.gender
                Repeater {
                    model: page.options
                    Tappable {
                        id: option
                        required property string modelData
                        readonly property bool isSelected: page.selected === modelData
                        objectName: "option_" + modelData
                        implicitHeight: optionRow.implicitHeight + 2 * DesignSize.byHeight(28)
                        onClicked: page.selected = option.modelData
                        Rectangle {
                            anchors.fill: parent
                            radius: DesignSize.bySmaller(16)
                            color: "transparent"
                            InkOverlay { button: option }
                        }
                        RowLayout {
                            id: optionRow
                            anchors.fill: parent
                            anchors.topMargin: DesignSize.byHeight(28)
                            anchors.bottomMargin: DesignSize.byHeight(28)
                            AppText {
                                Layout.fillWidth: true
                                textStyle: Theme.labelMediumStyle.withWeight(option.isSelected ? 800 : 500).withColor(Theme.onSurfaceColor)
                                text: qsTrId(option.modelData)
                                elide: Text.ElideRight
                            }
                            SelectionMark { selected: option.isSelected }
                        }
                    }
                }
            }
            OkButton { Layout.fillWidth: true }
        }
    }

    Component {
        id: desktopLayout
        DesktopWorkspacePage {
            title: page.title
            subtitle: "Choose one profile option from the available desktop selection list."
            icon: Glyphs.gender
            body: Component {
                Item {
                    WorkspaceGroupCard {
                        width: parent.width
                        title: page.title
                        subtitle: "Select one option below."
                        child: Component {
                            ColumnLayout {
                                spacing: 12
                                Repeater {
                                    model: page.options
                                    WorkspaceTileCard {
                                        id: deskOption
                                        required property string modelData
                                        readonly property bool isSelected: page.selected === modelData
                                        objectName: "deskOption_" + modelData
                                        Layout.fillWidth: true
                                        icon: Glyphs.gender
                                        accent: Theme.primaryColor
                                        title: qsTrId(modelData)
                                        subtitle: isSelected ? "Selected option" : "Tap to use this option"
                                        trailing: Component { SelectionMark { selected: deskOption.isSelected } }
                                        onClicked: page.selected = deskOption.modelData
                                    }
                                }
                                OkButton {
                                    Layout.topMargin: 8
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
                        title: "Selection"
                        subtitle: "The active value will be applied once you confirm."
                        child: Component {
                            AppText {
                                objectName: "selectionValue"
                                textStyle: Theme.titleMediumStyle.withWeight(800).withColor(Theme.onSurfaceColor)
                                text: page.selected !== "" ? qsTrId(page.selected) : ""
                                wrapMode: Text.Wrap
                            }
                        }
                    }
                }
            }
        }
    }
}
