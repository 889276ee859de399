import QtQuick
import QtQuick.Controls
import Quorvi.Ui

// A long press on the child (the item's children) opens a bar of icon
// actions over it; choosing one hides the bar, then runs the action.
Item {
    id: root
    default property alias content: holder.data
    property list<MenuAction> actions
    property int alignment: Qt.AlignLeft
    readonly property bool menuOpen: bar.opened

    function openMenu() { if (actions.length > 0) bar.open() }

    implicitWidth: parent ? parent.width : holder.childrenRect.width
    implicitHeight: holder.childrenRect.height

    Item {
        id: holder
        width: childrenRect.width
        height: childrenRect.height
        x: root.alignment & Qt.AlignRight ? root.width - width
           : root.alignment & Qt.AlignHCenter ? (root.width - width) / 2 : 0

        TapHandler { onLongPressed: root.openMenu() }
    }

    Popup {
        id: bar
        modal: true
        dim: false
        padding: 0
        // Above the child, kept inside the window.
        readonly property point anchor: holder.mapToItem(root, holder.width / 2, 0)
        x: Math.max(-root.mapToItem(null, 0, 0).x, anchor.x - width / 2)
        y: anchor.y - height - 6
        background: Rectangle { color: Theme.components.actionMenu.background; radius: 10 }
        Row {
            anchors.fill: parent
            Repeater {
                model: root.actions.length
                Tappable {
                    id: action
                    required property int index
                    readonly property MenuAction entry: root.actions[index]
                    width: column.implicitWidth + 20
                    height: column.implicitHeight + 20
                    onClicked: {
                        bar.close()
                        entry.tapped()
                    }
                    // Ink rounded on the bar's outer corners only.
                    SegmentBox {
                        anchors.fill: parent
                        radius: 10
                        first: action.index === 0
                        last: action.index === root.actions.length - 1
                        color: Theme.components.actionMenu.foreground
                        opacity: action.pressed ? 0.16 : action.hovered ? 0.08 : 0
                    }
                    Column {
                        id: column
                        anchors.centerIn: parent
                        spacing: 2
                        AppIcon {
                            anchors.horizontalCenter: parent.horizontalCenter
                            glyph: action.entry ? action.entry.icon : ""
                            size: 20
                            color: Theme.components.actionMenu.foreground
                        }
                        Text {
                            textFormat: Text.PlainText
                            anchors.horizontalCenter: parent.horizontalCenter
                            font.family: Theme.fontFamily
                            font.pixelSize: 12
                            color: Theme.components.actionMenu.foreground
                            text: action.entry ? action.entry.label : ""
                        }
                    }
                }
            }
        }
    }
}
