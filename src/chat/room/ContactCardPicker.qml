import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Quorvi.Ui
import Quorvi.Chat

// The contact picker of the room's card entry: the user's friends over the
// whole window; a tapped friend asks "Send To" with this room's name, and OK
// sends that friend's card here. Back or Cancel changes nothing.
T.Popup {
    id: picker
    objectName: "contactCardPicker"

    property ChatRoomController controller: null

    parent: T.Overlay.overlay
    x: 0
    y: 0
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    modal: true
    focus: true
    padding: 0
    closePolicy: T.Popup.CloseOnEscape

    background: Rectangle { color: Theme.surfaceColor }

    contentItem: Loader {
        // Made on opening so the list loads the friends as they are now.
        active: picker.opened || picker.visible
        sourceComponent: ContactIndexList {
            title: qsTrId("chat_selectContact")
            showTopEntry: true
            closesItself: false
            onCloseRequested: picker.close()
            onSelected: (entry) => {
                confirm.contactId = String(entry.contactId)
                confirm.contactName = entry.name !== undefined ? String(entry.name) : ""
                confirm.contactAvatar = entry.avatarUrl !== undefined ? String(entry.avatarUrl) : ""
                confirm.open()
            }
        }
    }

    SendCardDialog {
        id: confirm
        roomName: picker.controller ? picker.controller.title : ""
        roomAvatar: picker.controller ? picker.controller.avatarUrl : ""
        onConfirmed: {
            if (picker.controller)
                picker.controller.startSendContactCard(confirm.contactAvatar, confirm.contactId, false,
                                                       confirm.contactName)
            picker.close()
        }
    }
}
