import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.Chat

// A group's three permission switches: anyone may join, joining needs
// approval, members may chat privately. A switch moves at once; while its
// save runs every switch is disabled; one the server did not take goes
// back (the controller says why). One layout for every width.
//
// The route's binding makes the controller, one per opening.
Item {
    id: page
    objectName: "groupPermissionPage"

    property GroupPermissionController controller: AppNavigator.controllerOf(page) as GroupPermissionController
    readonly property string status: page.controller ? page.controller.status : "loading"

    function close() { AppNavigator.closePage(page) }

    Rectangle { anchors.fill: parent; color: Theme.backgroundColor }

    component SwitchRow: RowLayout {
        id: row
        property string name
        property string title
        property bool on: false
        Layout.fillWidth: true
        Layout.fillHeight: false
        Layout.preferredHeight: 60
        spacing: 12
        AppText {
            Layout.fillWidth: true
            textStyle: Theme.bodyLargeStyle.withWeight(600)
            text: row.title
            wrapMode: Text.Wrap
        }
        Switch {
            id: toggle
            objectName: "permission_" + row.name
            checked: row.on
            enabled: page.controller !== null && !page.controller.saving
            onToggled: {
                const wanted = toggle.checked
                // The switch shows the controller's value, also after a failed save.
                toggle.checked = Qt.binding(function() { return row.on })
                if (page.controller)
                    page.controller.startToggle(row.name, wanted)
            }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        RowLayout {
            Layout.fillWidth: true
            Layout.fillHeight: false
            Layout.preferredHeight: 56
            spacing: 4
            Tappable {
                objectName: "permissionBack"
                Layout.preferredWidth: 56
                Layout.fillHeight: true
                onClicked: page.close()
                AppIcon { anchors.centerIn: parent; glyph: Glyphs.back; size: 22; color: Theme.onSurfaceColor }
            }
            AppText {
                Layout.fillWidth: true
                textStyle: Theme.titleMediumStyle.withWeight(700)
                text: qsTrId("chat_groupPage_permissionSetting")
            }
        }
        BusyIndicator {
            Layout.alignment: Qt.AlignHCenter
            running: page.status === "loading"
            visible: running
        }
        ChatPanel {
            objectName: "permissionRows"
            visible: page.status === "success"
            Layout.fillWidth: true
            Layout.maximumWidth: 720
            Layout.alignment: Qt.AlignHCenter
            Layout.margins: 16
            implicitHeight: rows.implicitHeight + 8
            ColumnLayout {
                id: rows
                x: 20
                y: 4
                width: parent.width - 40
                spacing: 0
                SwitchRow {
                    name: "canJoin"
                    title: qsTrId("chat_groupPage_allowJoin")
                    on: page.controller !== null && page.controller.canJoin
                }
                Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: Theme.outlineVariantColor }
                SwitchRow {
                    name: "joinApproval"
                    title: qsTrId("chat_groupPage_joinAudit")
                    on: page.controller !== null && page.controller.joinApproval
                }
                Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: Theme.outlineVariantColor }
                SwitchRow {
                    name: "allowPrivateChat"
                    title: qsTrId("chat_groupPage_allowPrivateChat")
                    on: page.controller !== null && page.controller.allowPrivateChat
                }
            }
        }
        Item { Layout.fillHeight: true }
    }
}
