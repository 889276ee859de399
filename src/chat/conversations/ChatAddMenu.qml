import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Quorvi.Ui

// The compact list's add menu: a small menu hanging from the add tile (its
// parent) with a pointer, over a light dimming; one entry, Add Friend.
// Choosing it, or tapping beside the menu, closes it.
T.Popup {
    id: menu
    objectName: "chatAddMenu"

    signal addFriendChosen()

    modal: true
    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside
    x: parent ? parent.width - width : 0
    y: parent ? parent.height + 10 : 0
    padding: 6
    // A template popup has no size of its own: the content's and the padding.
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding

    T.Overlay.modal: Rectangle { color: Theme.components.chat.menuScrim }

    background: Item {
        Rectangle {
            // The pointer towards the tile.
            width: 14
            height: 14
            rotation: 45
            x: parent.width - 30
            y: -6
            color: Theme.surfaceColor
        }
        Rectangle {
            anchors.fill: parent
            radius: 12
            color: Theme.surfaceColor
        }
    }

    contentItem: MenuEntry {}

    component MenuEntry: Tappable {
        id: entry
        objectName: "addMenuAddFriend"
        implicitWidth: entryRow.implicitWidth + 28
        implicitHeight: 44
        onClicked: {
            menu.close()
            menu.addFriendChosen()
        }
        InkOverlay { button: entry }
        RowLayout {
            id: entryRow
            anchors.fill: parent
            anchors.leftMargin: 14
            anchors.rightMargin: 14
            spacing: 10
            AppIcon { glyph: Glyphs.addFriend; size: 20; color: Theme.primaryColor }
            AppText {
                textStyle: Theme.labelLargeStyle.withWeight(600)
                text: qsTrId("chat_addFriend")
            }
        }
    }
}
