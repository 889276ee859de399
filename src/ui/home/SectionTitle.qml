import QtQuick
import QtQuick.Layouts
import Quorvi.Ui

// The title row of a section header: an optional icon box, the heavy title
// on one line and an optional pill after it.
RowLayout {
    id: row
    property string glyph
    property real boxSize: 38
    property string title
    property real titleSize: 28
    property string pill

    spacing: 12

    SectionIconBox {
        visible: row.glyph !== ""
        glyph: row.glyph
        boxSize: row.boxSize
    }
    AppText {
        Layout.fillWidth: row.pill === ""
        Layout.maximumWidth: row.width
        textStyle: Theme.headlineSmallStyle.withWeight(800).withSize(row.titleSize).withLineHeight(1.15)
                       .withColor(Theme.onSurfaceColor)
        text: row.title
        elide: Text.ElideRight
        maximumLineCount: 1
    }
    Rectangle {
        visible: row.pill !== ""
        implicitWidth: pillText.implicitWidth + 24
        implicitHeight: pillText.implicitHeight + 14
        radius: height / 2
        color: Theme.alpha(Theme.primaryColor, 10)
        AppText {
            id: pillText
            anchors.centerIn: parent
            textStyle: Theme.labelMediumStyle.withWeight(700).withColor(Theme.primaryColor)
            text: row.pill
        }
    }
    Item {
        visible: row.pill !== ""
        Layout.fillWidth: true
    }
}
