import QtQuick
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.Chat

// The contacts page: the friends in letter sections under an add-friend
// row; a tap opens the friend's user page. On a wide window the list keeps
// a readable width in the middle.
Item {
    id: page
    objectName: "contactsPage"

    Rectangle { anchors.fill: parent; color: Theme.surfaceColor }

    ContactIndexList {
        id: contacts
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: ScreenAdapter.desktop ? Math.min(parent.width, 760) : parent.width
        title: qsTrId("Contacts")
        showTopEntry: true
        closesItself: false
        header: addFriendRow
        onCloseRequested: AppNavigator.closePage(page)
        onSelected: (entry) => ChatPages.openContactPage(entry.contactId, false)
    }

    Component {
        id: addFriendRow
        Tappable {
            objectName: "addFriendRow"
            height: 60
            onClicked: ChatPages.openAddFriend()
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: DesignSize.byWidth(15)
                anchors.rightMargin: 40
                spacing: 12
                Rectangle {
                    implicitWidth: 40
                    implicitHeight: 40
                    radius: 20
                    color: Theme.components.chat.addFriendMark
                    AppIcon {
                        anchors.centerIn: parent
                        glyph: Glyphs.addFriend
                        size: 22
                        color: Theme.components.chat.onAction
                    }
                }
                AppText {
                    Layout.fillWidth: true
                    textStyle: Theme.bodyLargeStyle
                    text: qsTrId("chat_addFriend")
                    elide: Text.ElideRight
                }
            }
        }
    }
}
