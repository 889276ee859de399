import QtQuick
import QtQuick.Layouts
import Quorvi.Ui

// A tappable row of a settings card: icon, title and optional subtitle,
// then an optional control and an optional chevron. Destructive rows pass
// the error colour. The control has the width the title leaves: a value
// that needs more is given less and cuts itself, the title never.
Tappable {
    id: row
    property string title
    property string subtitle
    property string icon
    property color color: Theme.onSurfaceColor
    property Component trailing
    property bool showChevron: false

    readonly property real verticalPadding: DesignSize.byHeight(28)
    implicitWidth: content.implicitWidth
    implicitHeight: content.implicitHeight + 2 * verticalPadding

    Rectangle {
        anchors.fill: parent
        color: "transparent"
        radius: DesignSize.bySmaller(16)
        InkOverlay { button: row; tint: row.color }
    }
    RowLayout {
        id: content
        anchors.fill: parent
        anchors.topMargin: row.verticalPadding
        anchors.bottomMargin: row.verticalPadding
        spacing: 0
        AppIcon { id: iconItem; glyph: row.icon; size: DesignSize.byText(44); color: row.color }
        Item { id: iconGap; implicitWidth: DesignSize.byWidth(28) }
        ColumnLayout {
            id: titleColumn
            Layout.fillWidth: true
            spacing: 0
            AppText {
                objectName: "rowTitle"
                Layout.fillWidth: true
                textStyle: Theme.labelMediumStyle.withColor(row.color)
                text: row.title
                elide: Text.ElideRight
            }
            Item { visible: row.subtitle !== ""; implicitHeight: DesignSize.byHeight(4) }
            AppText {
                Layout.fillWidth: true
                visible: row.subtitle !== ""
                textStyle: Theme.bodySmallStyle.withColor(Theme.outlineColor)
                text: row.subtitle
                wrapMode: Text.Wrap
            }
        }
        Item { id: trailingGap; visible: row.trailing !== null; implicitWidth: DesignSize.byWidth(24) }
        Loader {
            sourceComponent: row.trailing
            Layout.alignment: Qt.AlignRight | Qt.AlignVCenter
            // Each item is laid out on whole pixels, so each counts rounded up.
            Layout.maximumWidth: {
                const used = [iconItem, iconGap, titleColumn, trailingGap]
                    .concat(row.showChevron ? [chevronGap, chevron] : [])
                    .reduce((sum, item) => sum + Math.ceil(item.implicitWidth), 0)
                return Math.max(0, Math.floor(content.width - used) - 1)
            }
        }
        Item { id: chevronGap; visible: row.showChevron; implicitWidth: DesignSize.byWidth(24) }
        AppIcon {
            id: chevron
            visible: row.showChevron
            glyph: Glyphs.forward
            mirrored: true
            size: DesignSize.byText(32)
            color: Theme.alpha(row.color, 85)
        }
    }
}
