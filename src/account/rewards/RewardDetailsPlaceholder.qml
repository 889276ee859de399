import QtQuick
import QtQuick.Layouts
import Quorvi.Ui

// What the details list shows without a row: a gold icon, the title and
// the description, centred in a rounded translucent card.
Rectangle {
    id: box
    objectName: "rewardDetailsPlaceholder"
    readonly property bool desktop: ScreenAdapter.desktop
    readonly property real pad: desktop ? 24 : ScreenAdapter.w(20)

    implicitWidth: 360
    implicitHeight: column.implicitHeight + 2 * pad
    radius: desktop ? 20 : ScreenAdapter.r(18)
    color: Theme.alpha(Theme.appCanvasColor, 42)
    border.width: 1
    border.color: Theme.alpha(Theme.outlineVariantColor, 16)

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: box.pad
        spacing: box.desktop ? 10 : ScreenAdapter.h(8)
        AppIcon {
            Layout.alignment: Qt.AlignHCenter
            glyph: Glyphs.rewards
            size: box.desktop ? 40 : ScreenAdapter.r(36)
            color: Theme.components.rewards.gold
        }
        AppText {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            textStyle: Theme.titleSmallStyle.withWeight(700).withColor(Theme.onSurfaceColor)
            text: qsTrId("commissionPage_detailsPlaceholderTitle")
            wrapMode: Text.Wrap
        }
        AppText {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            textStyle: Theme.bodySmallStyle.withLineHeight(1.5).withColor(Theme.onSurfaceVariantColor)
            text: qsTrId("commissionPage_detailsPlaceholderDesc")
            wrapMode: Text.Wrap
        }
    }
}
