import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Quorvi.Ui
import Quorvi.Chat
import Quorvi.Community

// Sharing a post to chat: the user's friends slide in from the bottom; a
// tapped friend asks "Share To :" with the friend and "[Moments]"; OK sends
// the post to that friend (not waited for) and closes the question and the
// picker, Cancel leaves the picker open for another choice.
T.Popup {
    id: picker
    objectName: "sharePostPicker"

    // The moments feed whose post is shared; without one, `confirmedFor`
    // alone tells the owner (a user's flash feed sends it itself).
    property MomentsController controller: null
    property string postId

    signal confirmedFor(string postId, string friendId)

    function openFor(id) {
        postId = id
        open()
    }

    parent: T.Overlay.overlay
    x: 0
    y: 0
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    modal: true
    focus: true
    padding: 0
    closePolicy: T.Popup.CloseOnEscape

    enter: Transition {
        NumberAnimation { property: "y"; from: picker.height; to: 0; duration: 220; easing.type: Easing.OutCubic }
    }
    exit: Transition {
        NumberAnimation { property: "y"; from: 0; to: picker.height; duration: 180; easing.type: Easing.InCubic }
    }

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
                confirm.friendId = String(entry.contactId)
                confirm.friendName = entry.name !== undefined ? String(entry.name) : ""
                confirm.friendAvatar = entry.avatarUrl !== undefined ? String(entry.avatarUrl) : ""
                confirm.friendInitial = entry.initial !== undefined ? String(entry.initial) : ""
                confirm.open()
            }
        }
    }

    CommunityConfirmDialog {
        id: confirm
        objectName: "sharePostDialog"
        buttonPrefix: "sharePost"

        property string friendId
        property string friendName
        property string friendAvatar
        property string friendInitial

        title: qsTrId("ShareTo") + " :"
        body: Component {
            RowLayout {
                spacing: 10
                ChatAvatar {
                    visible: confirm.friendAvatar !== ""
                    size: 36
                    url: confirm.friendAvatar
                    initial: confirm.friendInitial
                }
                AppText {
                    objectName: "sharePostFriend"
                    Layout.fillWidth: true
                    textStyle: Theme.bodyLargeStyle
                    text: "[" + qsTrId("Moments") + "] " + confirm.friendName
                    elide: Text.ElideRight
                }
            }
        }
        onConfirmed: {
            if (picker.controller)
                picker.controller.sharePostToChat(picker.postId, confirm.friendId)
            picker.confirmedFor(picker.postId, confirm.friendId)
            picker.close()
        }
    }
}
