import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvi.Ui

// The standard controls in the app's style, for looking at them.
Rectangle {
    id: root
    color: Theme.scheme.background

    Flickable {
        anchors.fill: parent
        anchors.margins: 24
        contentHeight: column.implicitHeight
        clip: true

        ColumnLayout {
            id: column
            width: Math.min(root.width - 48, 640)
            spacing: 16

            Label { text: "Controls"; font: Theme.titleMediumStyle.font }
            Flow {
                Layout.fillWidth: true
                spacing: 12
                Button { objectName: "filledButton"; text: "Submit" }
                Button { text: "Disabled"; enabled: false }
                Button { text: "Text button"; flat: true }
                ToolButton { text: "Tool" }
            }
            TextField { Layout.fillWidth: true; placeholderText: "E-mail address" }
            TextField { Layout.fillWidth: true; text: "not-an-address"; error: true }
            TextField { Layout.fillWidth: true; text: "focused@example.com"; focus: true }
            ComboBox { Layout.fillWidth: true; model: ["USD", "USDT"] }
            Flow {
                Layout.fillWidth: true
                spacing: 20
                Switch { checked: true; text: "On" }
                Switch { text: "Off" }
                CheckBox { checked: true; text: "Agree" }
                CheckBox { text: "Later" }
            }
            RowLayout {
                spacing: 20
                RadioButton { checked: true; text: "Light" }
                RadioButton { text: "Dark" }
                BusyIndicator { running: true }
            }
            ProgressBar { Layout.fillWidth: true; value: 0.6 }
            Frame {
                Layout.fillWidth: true
                ColumnLayout {
                    anchors.fill: parent
                    Label { text: "A card"; font: Theme.titleSmallStyle.font }
                    Label { text: "Cards are translucent over the route background."; color: Theme.onSurfaceVariantColor }
                }
            }
            TabBar {
                Layout.fillWidth: true
                TabButton { text: "Market" }
                TabButton { text: "Community" }
                TabButton { text: "Trade" }
                TabButton { text: "My" }
            }
            ItemDelegate { Layout.fillWidth: true; text: "A row of a list" }
        }
    }
}
