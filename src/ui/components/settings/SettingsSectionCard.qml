import QtQuick
import QtQuick.Layouts
import Quorvi.Ui

// A card of the settings workspace: an icon and a title over its rows, with
// a divider between each two rows. The rows are the card's children:
//   SettingsSectionCard { title: qsTrId("..."); icon: Glyphs.person
//       SettingsOptionRow { ... }  SettingsOptionRow { ... } }
// A card needs at least one row.
Rectangle {
    id: card
    property string title
    property string icon
    default property alias rows: rowColumn.data

    implicitWidth: content.implicitWidth + leftPad * 2
    implicitHeight: content.implicitHeight + topPad * 2
    readonly property real leftPad: DesignSize.byWidth(32)
    readonly property real topPad: DesignSize.byHeight(32)

    color: Theme.alpha(Theme.appCanvasColor, 42)
    radius: DesignSize.bySmaller(24)
    border.width: 1
    border.color: Theme.alpha(Theme.outlineVariantColor, 16)

    Component.onCompleted: {
        if (rowColumn.children.length === 0)
            console.error("SettingsSectionCard '" + title + "' needs at least one row")
    }

    ColumnLayout {
        id: content
        anchors.fill: parent
        anchors.leftMargin: card.leftPad
        anchors.rightMargin: card.leftPad
        anchors.topMargin: card.topPad
        anchors.bottomMargin: card.topPad
        spacing: 0

        RowLayout {
            spacing: DesignSize.byWidth(20)
            AppIcon { glyph: card.icon; size: DesignSize.byText(36); color: Theme.onSurfaceColor }
            AppText {
                Layout.fillWidth: true
                textStyle: Theme.titleMediumStyle.withColor(Theme.onSurfaceColor)
                text: card.title
                elide: Text.ElideRight
            }
        }
        Item { implicitHeight: DesignSize.byHeight(10) }
        Item {
            Layout.fillWidth: true
            implicitHeight: rowColumn.implicitHeight
            Column {
                id: rowColumn
                width: parent.width
                spacing: 1
                // Rows take the card's width.
                onChildrenChanged: {
                    for (let i = 0; i < children.length; ++i)
                        children[i].width = Qt.binding(() => rowColumn.width)
                }
            }
            // A divider above every row but the first.
            Repeater {
                model: Math.max(0, rowColumn.children.length - 1)
                Rectangle {
                    readonly property Item below: rowColumn.children[index + 1]
                    width: rowColumn.width
                    height: 1
                    y: below ? below.y - 1 : 0
                    color: Theme.alpha(Theme.outlineVariantColor, 24)
                }
            }
        }
    }
}
