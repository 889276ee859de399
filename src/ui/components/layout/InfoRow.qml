import QtQuick
import QtQuick.Layouts
import Quorvi.Ui

// A label and its value pushed apart on one row; the value is the item's
// `valueWidget` when it has one.
Item {
    id: row
    property InfoItem item

    implicitWidth: content.implicitWidth + 2 * DesignSize.byWidth(16)
    implicitHeight: content.implicitHeight + 2 * DesignSize.byHeight(4)

    RowLayout {
        id: content
        anchors.fill: parent
        anchors.leftMargin: DesignSize.byWidth(16)
        anchors.rightMargin: DesignSize.byWidth(16)
        anchors.topMargin: DesignSize.byHeight(4)
        anchors.bottomMargin: DesignSize.byHeight(4)
        AppText {
            textStyle: Theme.labelSmallStyle.withColor(Theme.components.caption.text)
            text: row.item ? row.item.label : ""
        }
        Item { Layout.fillWidth: true }
        Loader {
            active: row.item !== null && row.item.valueWidget !== null
            visible: active
            sourceComponent: row.item ? row.item.valueWidget : null
        }
        AppText {
            visible: !row.item || row.item.valueWidget === null
            textStyle: Theme.bodyMediumStyle.withWeight(600).withColor(Theme.onSurfaceColor)
            text: row.item ? row.item.value : ""
        }
    }
}
