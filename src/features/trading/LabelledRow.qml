import QtQuick
import QtQuick.Layouts
import Quorvi.Ui

// One row of the order sheet: an icon and a title in the order-type tint,
// then an optional trailing control. With infoTapped connected the title is
// followed by an info icon.
RowLayout {
    id: row
    property string glyph
    property string title
    property color tint: TradeColors.market
    property bool hasInfo: false
    property real iconSize: 18
    property real titleWidth: -1
    default property alias trailing: trailingBox.data
    signal infoTapped()

    spacing: 8
    AppIcon {
        glyph: row.glyph
        size: row.iconSize
        color: row.tint
        Layout.alignment: Qt.AlignVCenter
    }
    Row {
        spacing: 4
        Layout.fillWidth: row.titleWidth < 0
        Layout.preferredWidth: row.titleWidth < 0 ? -1 : row.titleWidth
        Layout.alignment: Qt.AlignVCenter
        AppText {
            id: titleText
            width: Math.min(implicitWidth, parent.width - (info.visible ? info.width + 4 : 0))
            text: row.title
            elide: Text.ElideRight
            maximumLineCount: 1
            textStyle: Theme.bodyMediumStyle.withWeight(600).withColor(row.tint)
        }
        AppIcon {
            id: info
            visible: row.hasInfo
            glyph: TradeGlyphs.info
            size: 14
            color: row.tint
            anchors.verticalCenter: titleText.verticalCenter
            TapHandler { onTapped: row.infoTapped() }
        }
    }
    Row {
        id: trailingBox
        visible: children.length > 0
        Layout.alignment: Qt.AlignVCenter | Qt.AlignRight
    }
}
