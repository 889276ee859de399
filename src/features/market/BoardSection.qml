import QtQuick
import Quorvi.Ui

// A section of the market overview: a header band with the title, then the
// content with `inset` at both sides.
Column {
    id: section
    property string title
    property real inset: 6
    default property alias content: body.data
    spacing: 10

    AppText {
        visible: section.title !== ""
        x: 6
        width: section.width - 12
        text: section.title
        elide: Text.ElideRight
        textStyle: Theme.titleMediumStyle.withWeight(800)
    }
    Item {
        id: body
        x: section.inset
        width: section.width - 2 * section.inset
        implicitHeight: childrenRect.height
        height: implicitHeight
    }
}
