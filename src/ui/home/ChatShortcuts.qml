import QtQuick
import QtQuick.Layouts
import Quorvi.Ui

// The tools of the Chat section: add a friend, and the contacts.
RowLayout {
    id: shortcuts
    property HomeController home

    spacing: 10

    DesktopActionTile {
        objectName: "addFriend"
        glyph: Glyphs.addFriend
        label: qsTrId("chat_addFriend")
        onClicked: if (shortcuts.home) shortcuts.home.openPage("AddFriendPage")
    }
    DesktopActionTile {
        objectName: "contacts"
        glyph: Glyphs.contacts
        label: qsTrId("Contacts")
        onClicked: if (shortcuts.home) shortcuts.home.openPage("ContactsPage")
    }
}
