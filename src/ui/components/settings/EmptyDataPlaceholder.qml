import QtQuick
import Quorvi.Ui

// The block a list shows when it has nothing: a card with an empty-box icon
// and "emptyData", centred in a third of the window height.
Item {
    implicitWidth: card.implicitWidth
    implicitHeight: ScreenAdapter.windowHeight * 0.34

    Rectangle {
        id: card
        anchors.centerIn: parent
        implicitWidth: column.implicitWidth + 48
        implicitHeight: column.implicitHeight + 48
        color: Theme.alpha(Theme.appCanvasColor, 42)
        radius: DesignSize.bySmaller(24)
        border.width: 1
        border.color: Theme.alpha(Theme.outlineVariantColor, 16)

        Column {
            id: column
            anchors.centerIn: parent
            spacing: DesignSize.byHeight(12)
            AppIcon {
                anchors.horizontalCenter: parent.horizontalCenter
                glyph: Glyphs.emptyBox
                size: DesignSize.byText(64)
                color: Theme.outlineColor
            }
            AppText {
                anchors.horizontalCenter: parent.horizontalCenter
                textStyle: Theme.bodyMediumStyle.withColor(Theme.outlineColor)
                text: qsTrId("emptyData")
            }
        }
    }
}
