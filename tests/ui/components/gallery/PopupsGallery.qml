import QtQuick
import QtQuick.Layouts
import Quorvi.Ui

GalleryPage {
    title: "Menus"
    Item { implicitHeight: 90 }
    ActionMenu {
        id: menu
        Layout.fillWidth: true
        actions: [
            MenuAction { label: "Copy"; icon: Glyphs.copy },
            MenuAction { label: "Reply"; icon: Glyphs.reply },
            MenuAction { label: "Delete"; icon: Glyphs.deleteItem }
        ]
        Rectangle {
            width: 220; height: 44; radius: 14
            color: Theme.alpha(Theme.primaryColor, 20)
            AppText { anchors.centerIn: parent; text: "Hold me for actions" }
        }
    }
    Item { implicitHeight: 40 }
    DateRangePicker { id: picker }
    Component.onCompleted: Qt.callLater(() => {
        menu.openMenu()
        picker.openWith({ start: new Date(2024, 2, 5), end: new Date(2024, 2, 19) })
    })
}
