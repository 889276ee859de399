import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.Trading
import Quorvi.Instrument

AbstractButton {
    id: menuButton
    property string label
    property var items: []
    property color tint: Theme.onSurfaceColor
    property real arrowSize: 18
    signal chosen(int index)
    implicitHeight: 36
    implicitWidth: contentItem.implicitWidth + 8
    onClicked: menu.open()
    contentItem: Row {
        spacing: 2
        AppText {
            text: menuButton.label
            anchors.verticalCenter: parent.verticalCenter
            textStyle: Theme.bodyMediumStyle.withWeight(600)
        }
        AppIcon {
            glyph: TradeGlyphs.dropDown
            size: menuButton.arrowSize
            color: menuButton.tint
            anchors.verticalCenter: parent.verticalCenter
        }
    }
    background: null
    Menu {
        id: menu
        y: menuButton.height + 20
        Repeater {
            model: menuButton.items
            delegate: MenuItem {
                required property int index
                required property var modelData
                text: String(modelData)
                height: 48
                onTriggered: menuButton.chosen(index)
            }
        }
    }
}
