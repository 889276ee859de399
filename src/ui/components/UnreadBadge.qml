import QtQuick
import Quorvi.Ui

// A count badge on its child (the item's children), at the top end corner.
// Shown only for a count above 0; "99+" above 99; a circle up to 9, a
// rounded box beyond. It does not change the child's size.
Item {
    id: root
    property int count: 0
    // On a primary-coloured fill, pass the on-primary colour so the badge shows.
    property color color: Theme.primaryColor
    property color textColor: Theme.onPrimaryColor
    default property alias content: holder.data

    implicitWidth: holder.childrenRect.width
    implicitHeight: holder.childrenRect.height

    Item { id: holder; anchors.fill: parent }

    BoxShadow { target: badge; color: Theme.components.shadow.badge; offsetY: 1; blur: 3 }
    Rectangle {
        id: badge
        visible: root.count > 0
        readonly property bool round: root.count <= 9
        height: label.implicitHeight + 4
        width: round ? height : Math.max(height, label.implicitWidth + 8)
        radius: round ? height / 2 : 9
        color: root.color
        x: root.width - width * 0.6
        y: -height * 0.4
        AppText {
            id: label
            anchors.centerIn: parent
            textStyle: Theme.labelSmallStyle.withSize(9).withWeight(700).withLineHeight(1.0)
                           .withColor(root.textColor)
            text: root.count > 99 ? "99+" : String(root.count)
        }
    }
}
