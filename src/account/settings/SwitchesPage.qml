import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.Account

// The page of a set of the profile's switches (the notice or the social
// switches): one row per switch, bound to the session's controller. A row
// tap and a switch tap both flip the switch once; while a change is on its
// way to the server every switch waits (the controller's socialBusy).
Item {
    id: page

    property string titleKey
    property string icon
    property string deskSubtitle
    property string mainDescription
    property string sideTitle
    property string sideDescription
    // The rows: {name, label (key), description, icon}.
    property var rows: []
    // The label keys of the side card's tiles.
    property var sideLabels: []

    signal flipRequested(string name)

    readonly property ProfileSettingsController controller: AccountPages.profileController()
    readonly property bool desktop: ScreenAdapter.desktop
    readonly property bool busy: controller !== null && controller.socialBusy

    function valueOf(name) { return page.controller ? page.controller[name] === true : false }

    Rectangle { anchors.fill: parent; color: Theme.scaffoldBackground }

    Loader {
        anchors.fill: parent
        sourceComponent: page.desktop ? desktopLayout : compactLayout
    }

    Component {
        id: compactLayout
        CompactSettingsScaffold {
            title: qsTrId(page.titleKey)
            SettingsSectionCard {
                Layout.fillWidth: true
                title: qsTrId(page.titleKey)
                icon: page.icon
                Repeater {
                    model: page.rows
                    SettingsOptionRow {
                        id: row
                        required property var modelData
                        objectName: "switchRow_" + modelData.name
                        enabled: !page.busy
                        icon: modelData.icon
                        title: qsTrId(modelData.label)
                        onClicked: page.flipRequested(row.modelData.name)
                        trailing: Component {
                            ValueSwitch {
                                objectName: "switch_" + row.modelData.name
                                enabled: !page.busy
                                value: page.valueOf(row.modelData.name)
                                onFlipRequested: page.flipRequested(row.modelData.name)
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
            title: qsTrId(page.titleKey)
            subtitle: page.deskSubtitle
            icon: page.icon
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
                        title: qsTrId(page.titleKey)
                        subtitle: page.mainDescription
                        child: Component {
                            ColumnLayout {
                                spacing: 12
                                Repeater {
                                    model: page.rows
                                    WorkspaceTileCard {
                                        id: deskRow
                                        required property var modelData
                                        objectName: "deskSwitchRow_" + modelData.name
                                        Layout.fillWidth: true
                                        enabled: !page.busy
                                        accent: Theme.primaryColor
                                        icon: modelData.icon
                                        title: qsTrId(modelData.label)
                                        subtitle: modelData.description
                                        onClicked: page.flipRequested(deskRow.modelData.name)
                                        trailing: Component {
                                            ValueSwitch {
                                                objectName: "deskSwitch_" + deskRow.modelData.name
                                                enabled: !page.busy
                                                value: page.valueOf(deskRow.modelData.name)
                                                onFlipRequested: page.flipRequested(deskRow.modelData.name)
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
                        title: page.sideTitle
                        subtitle: page.sideDescription
                        child: Component {
                            ColumnLayout {
                                spacing: 12
                                Repeater {
                                    model: page.sideLabels
                                    Rectangle {
                                        id: labelTile
                                        required property string modelData
                                        Layout.fillWidth: true
                                        implicitHeight: tileText.implicitHeight + 32
                                        radius: 18
                                        color: Theme.alpha(Theme.surfaceColor, 46)
                                        border.width: 1
                                        border.color: Theme.alpha(Theme.outlineVariantColor, 12)
                                        AppText {
                                            id: tileText
                                            anchors.fill: parent
                                            anchors.margins: 16
                                            verticalAlignment: Text.AlignVCenter
                                            textStyle: Theme.titleSmallStyle.withWeight(800).withColor(Theme.onSurfaceColor)
                                            text: qsTrId(labelTile.modelData)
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
    }
}
