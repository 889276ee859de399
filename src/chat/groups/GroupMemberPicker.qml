import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Quorvi.Ui
import Quorvi.Chat

// Members of one group to pick one from, over the whole window, slid in
// from the bottom. A member in addedIds shows "Added" and cannot be picked;
// a tap on any other calls picked and leaves the picker open (the opener
// asks, acts and closes it). The back arrow closes it without a pick.
T.Popup {
    id: picker

    // rosterRowMap's of the members with a profile, in the order to show.
    property var candidates: []
    property var addedIds: []
    signal picked(var row)

    parent: T.Overlay.overlay
    x: 0
    y: 0
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    modal: true
    focus: true
    padding: 0
    closePolicy: T.Popup.CloseOnEscape
    enter: Transition { NumberAnimation { property: "y"; from: picker.height; to: 0; duration: 220 } }
    background: Rectangle { color: Theme.surfaceColor }
    contentItem: PickerBody {}

    component PickerRow: Tappable {
        id: row
        required property var modelData
        required property int index
        readonly property bool added: picker.addedIds.indexOf(row.modelData.userId) >= 0
        objectName: "pickerMember_" + row.modelData.userId
        width: ListView.view ? ListView.view.width : 0
        height: 64
        enabled: !row.added
        onClicked: picker.picked(row.modelData)
        InkOverlay { button: row }
        Rectangle {
            visible: row.index > 0
            width: parent.width
            height: 1
            color: Theme.outlineVariantColor
        }
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 16
            anchors.rightMargin: 16
            spacing: 12
            opacity: row.added ? 0.5 : 1
            ChatAvatar {
                size: 40
                url: row.modelData.avatarUrl
                initial: row.modelData.initial
            }
            AppText {
                Layout.fillWidth: true
                textStyle: Theme.bodyLargeStyle.withWeight(600)
                text: row.modelData.nickName
                elide: Text.ElideRight
            }
            Text {
                objectName: "pickerAdded_" + row.modelData.userId
                visible: row.added
                textFormat: Text.PlainText
                font.family: Theme.bodyMediumStyle.font.family
                font.pixelSize: Theme.bodyMediumStyle.font.pixelSize
                font.italic: true
                color: Theme.onSurfaceVariantColor
                text: qsTrId("Added")
            }
        }
    }

    component PickerBody: ColumnLayout {
        spacing: 0
        RowLayout {
            Layout.fillWidth: true
            Layout.fillHeight: false
            Layout.preferredHeight: 56
            spacing: 4
            Tappable {
                objectName: picker.objectName + "Back"
                Layout.preferredWidth: 56
                Layout.fillHeight: true
                onClicked: picker.close()
                AppIcon { anchors.centerIn: parent; glyph: Glyphs.back; size: 22; color: Theme.onSurfaceColor }
            }
            AppText {
                Layout.fillWidth: true
                textStyle: Theme.titleMediumStyle.withWeight(700)
                text: qsTrId("chat_selectMember")
            }
        }
        ListView {
            objectName: picker.objectName + "List"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: picker.candidates
            delegate: PickerRow {}
        }
    }
}
