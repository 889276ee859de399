import QtQuick
import QtQuick.Controls
import Quorvi.Ui

// The top bar of a compact settings page: a back button that closes the
// page and the centred title. `titleItem` takes the place of the title
// text (the workspace wraps its title in the developer gate).
Item {
    id: bar
    property string title
    property Component titleItem

    implicitHeight: 56

    ToolButton {
        objectName: "settingsBack"
        anchors.left: parent.left
        anchors.leftMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        contentItem: AppIcon { glyph: Glyphs.back; size: 22; mirrored: true; color: Theme.onSurfaceColor }
        onClicked: AppNavigator.closePage(bar)
    }
    AppText {
        objectName: "settingsTitle"
        visible: bar.titleItem === null
        anchors.centerIn: parent
        width: Math.max(0, Math.min(implicitWidth, bar.width - 2 * 64))
        horizontalAlignment: Text.AlignHCenter
        textStyle: Theme.titleMediumStyle.withWeight(700).withColor(Theme.onSurfaceColor)
        text: bar.title
        elide: Text.ElideRight
    }
    Loader {
        anchors.centerIn: parent
        active: bar.titleItem !== null
        sourceComponent: bar.titleItem
    }
}
